/*
 * Collects the console session's output by run id and prints it line by line, remembering for each
 * run which input line it belongs to and how it ended. The constructor subscribes to the session,
 * BeginLine opens a new line number, and Receive files each batch under its run; the line queries
 * then scan those runs. The printer's prompt flag keeps output from landing behind a prompt that
 * is already on screen.
 */
#include "QelDemoRuns.h"

#include "QelDemoHost.h"
#include "QelTerminalText.h"
#include "Qel_ConsoleSubsystem.h"

namespace QelGame
{
	namespace
	{
		// The execution states that are not final: a batch of output carries none, a deferred run reports
		// "Pending output" until it completes.
		bool IsFinalState(const FString& State)
		{
			return !State.IsEmpty() && !State.Equals(TEXT("Pending output"), ESearchCase::IgnoreCase);
		}
	}

	void FDemoPrinter::Print(const FString& Line)
	{
		if (bPromptShown)
		{
			// The prompt is taken off its line (on a terminal) or its line is ended, and shown again after.
			Out << (bTerminal ? "\r\x1b[K" : "\n");
			bPromptShown = false;
		}
		Out << QelTerminal::MakePrintable(Line).ToUtf8() << '\n' << std::flush;
	}

	void FDemoPrinter::Prompt()
	{
		Out << "> " << std::flush;
		bPromptShown = true;
	}

	void FDemoPrinter::EndPromptLine()
	{
		if (bPromptShown)
		{
			Out << '\n' << std::flush;
			bPromptShown = false;
		}
	}

	FDemoRuns::FDemoRuns(UQel_ConsoleSubsystem& InSession, FDemoPrinter& InPrinter, EShow InShow)
		: Session(&InSession), Printer(InPrinter), Show(InShow)
	{
		// The lambda holds a bare pointer to this object, so the handle is kept for the destructor
		// to unsubscribe with.
		Handle = InSession.OnOutputReceived.AddLambda([this](const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool)
			{
				Receive(Id, Messages, State);
			});
	}

	FDemoRuns::~FDemoRuns()
	{
		for (TPair<FString, FRun>& Entry : Runs)
		{
			// Text after the last line break is still waiting here and would be lost; it is
			// printed under the same visibility rule as in Receive.
			Flush(Entry.Value, Show == EShow::Everything || Entry.Value.Line == CurrentLine);
		}
		if (UQel_ConsoleSubsystem* Alive = Session.Get())
		{
			Alive->OnOutputReceived.Remove(Handle);
		}
	}

	void FDemoRuns::BeginLine()
	{
		++CurrentLine;
	}

	template <typename Predicate>
	bool FDemoRuns::AnyRunOfLine(Predicate&& Test) const
	{
		for (const TPair<FString, FRun>& Entry : Runs)
		{
			if (Entry.Value.Line == CurrentLine && Test(Entry.Value))
			{
				return true;
			}
		}
		return false;
	}

	bool FDemoRuns::IsLineTaken() const
	{
		return AnyRunOfLine([](const FRun&) { return true; });
	}

	bool FDemoRuns::IsLineFinished() const
	{
		// Without the first test, a line that has started no run would count as finished, because
		// it has no unfinished run either.
		return IsLineTaken() && !AnyRunOfLine([](const FRun& Run) { return !Run.bFinished; });
	}

	bool FDemoRuns::HasLineFailed() const
	{
		return AnyRunOfLine([](const FRun& Run) { return Run.bFinished && !Run.State.Equals(TEXT("Dispatched"), ESearchCase::IgnoreCase); });
	}

	FString FDemoRuns::UnfinishedState() const
	{
		FString State;
		AnyRunOfLine([&State](const FRun& Run) {
			if (!Run.bFinished)
			{
				State = Run.State;
				return true;
			}
			return false;
		});
		// Empty when each run of the line is finished, and also when the unfinished run found has
		// not reported a state yet.
		return State;
	}

	void FDemoRuns::Receive(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State)
	{
		FRun* Run = Runs.Find(Id);
		if (!Run)
		{
			Run = &Runs.Add(Id, FRun());
			// A run keeps the line that was current at its first batch, so late output of a
			// deferred run is not counted for a newer line.
			Run->Line = CurrentLine;
		}
		const bool bShown = Show == EShow::Everything || Run->Line == CurrentLine;
		for (const FQel_ConsoleOutputMessage& Message : Messages)
		{
			if (Message.Level != Run->PendingLevel)
			{
				// A printed line carries one level, so the unfinished text goes out under its old
				// level before the new one is stored.
				Flush(*Run, bShown);
			}
			Run->PendingLevel = Message.Level;
			Run->Pending += Message.Text;
			int32 Break = INDEX_NONE;
			while (Run->Pending.FindChar(TEXT('\n'), Break))
			{
				if (bShown)
				{
					Printer.Print(FormatOutputLine(Run->PendingLevel, Run->Pending.Left(Break)));
				}
				// "ab\ncd" prints "ab" and leaves "cd" for the next message. Hidden runs are cut
				// in the same way, so their text does not pile up.
				Run->Pending.RightChopInline(Break + 1);
			}
		}
		if (!State.IsEmpty())
		{
			Flush(*Run, bShown);
			// A deferred run reports "Pending output" with every batch: a state is printed when it changes.
			if (bShown && !State.Equals(Run->State, ESearchCase::CaseSensitive))
			{
				Printer.Print(FString::Printf(TEXT("State: %s"), *State));
			}
			// An interrupted deferred run reports "Failed" once more; the first final state stands.
			if (!Run->bFinished)
			{
				// "Pending output" is stored as unfinished and "Dispatched" then finishes the run;
				// a "Failed" after that is printed but no longer stored.
				Run->State = State;
				Run->bFinished = IsFinalState(State);
			}
		}
	}

	void FDemoRuns::Flush(FRun& Run, bool bShown)
	{
		if (!Run.Pending.IsEmpty())
		{
			if (bShown)
			{
				Printer.Print(FormatOutputLine(Run.PendingLevel, Run.Pending));
			}
			Run.Pending.Reset();
		}
	}
}
