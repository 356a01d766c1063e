// The demo's view of the runs its lines started, as the client's console session reports them. A run is
// known by the id its output carries; a line owns every id first reported while it is the current line
// (the programmatic entry does not hand its id out, and the host runs one line at a time, each settled
// before the next, so nothing else can report a new id meanwhile). Output is printed as it arrives, a
// message's lines whole even when a batch cuts one: everything (the shell) or only the current line's runs
// (`--exec`, where a line's output never mixes with another's). Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <ostream>

class UQel_ConsoleSubsystem;

namespace QelGame
{
	// Where the demo prints: each line made printable. A line printed while the shell's prompt waits takes
	// the prompt's place; the shell shows the prompt again after it.
	class FDemoPrinter
	{
	public:
		// bInTerminal: Out is a terminal, where the prompt's line can be cleared.
		FDemoPrinter(std::ostream& InOut, bool bInTerminal) : Out(InOut), bTerminal(bInTerminal) {}

		void Print(const FString& Line);
		void Prompt();
		// The user's Enter ended the prompt's line.
		void PromptAnswered() { bPromptShown = false; }
		// The input ended on the prompt's line.
		void EndPromptLine();
		bool IsPromptShown() const { return bPromptShown; }

	private:
		std::ostream& Out;
		bool bTerminal = false;
		bool bPromptShown = false;
	};

	class FDemoRuns
	{
	public:
		enum class EShow : uint8
		{
			Everything,
			CurrentLine,
		};

		FDemoRuns(UQel_ConsoleSubsystem& InSession, FDemoPrinter& InPrinter, EShow InShow);
		~FDemoRuns();
		FDemoRuns(const FDemoRuns&) = delete;
		FDemoRuns& operator=(const FDemoRuns&) = delete;

		// From now on, ids first reported belong to a new current line.
		void BeginLine();
		// A run of the current line has reported.
		bool IsLineTaken() const;
		// Taken, and every run of the current line has reached its final state.
		bool IsLineFinished() const;
		// A run of the current line ended in a state other than "Dispatched".
		bool HasLineFailed() const;
		// The state last reported by a run of the current line that has not finished ("" when none did).
		FString UnfinishedState() const;

	private:
		struct FRun
		{
			int32 Line = INDEX_NONE;
			// A message's text after its last line feed, printed when the line is whole.
			FString Pending;
			EQel_ConsoleOutputLevel PendingLevel = EQel_ConsoleOutputLevel::Log;
			FString State;
			bool bFinished = false;
		};

		void Receive(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State);
		void Flush(FRun& Run, bool bShown);
		template <typename Predicate>
		bool AnyRunOfLine(Predicate&& Test) const;

		TWeakObjectPtr<UQel_ConsoleSubsystem> Session;
		FDemoPrinter& Printer;
		EShow Show;
		FDelegateHandle Handle;
		TMap<FString, FRun> Runs;
		int32 CurrentLine = INDEX_NONE;
	};
}
