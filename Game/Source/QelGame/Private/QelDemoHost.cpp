/*
 * Takes the demo from its arguments to an exit code. RunDemo checks arguments, project folder and
 * scene, sets up the log, the process-wide state and, for a scene or the front end, a manual
 * clock, then starts the game and hands it to one of four modes: exec lines, scene, front end or
 * line shell. Exec lines and shell lines both go through StartLine, which asks FDemoRuns whether
 * the console took the line. FDemoLog collects the log throughout, so that a line that was not
 * taken can still show what it logged.
 */
#include "QelDemoHost.h"

#include "CoreGlobals.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/DateTime.h"
#include "Misc/LexFromString.h"
#include "Misc/Paths.h"
#include "HAL/PlatformTime.h"
#include "QelDemoRuns.h"
#include "QelDemoScreens.h"
#include "QelSampleGame.h"
#include "QelTerminalText.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleSubsystem.h"

#include <cerrno>
#include <cmath>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace QelGame
{
	namespace
	{
		// The defaults in brackets, 30 and 60, are plain text: they do not follow the values in
		// FDemoOptions and have to be changed along with them.
		const char* const Usage =
			"Usage: QelDemo [--shell | --exec \"LINE\"... [--timeout SECONDS] | --screen-script FILE [--png FILE]]\n"
			"               [--project-dir DIR] [--repeat-ms MS]\n"
			"  (none)               on a terminal: the client's game window with its console; Ctrl+C quits\n"
			"  --shell              a line shell instead: each line runs as the client's player; \"quit\" leaves\n"
			"  --exec LINE          run LINE as the remote client's player and print its output, one line each;\n"
			"                       repeatable: each line runs once the one before has finished; the demo exits\n"
			"                       when the lines are done, 1 when one was refused or failed\n"
			"  --timeout SECONDS    how long a line may run, in game seconds (30)\n"
			"  --screen-script FILE play a scene without a terminal (size, key, type, mouse, wheel, wait,\n"
			"                       snapshot); each snapshot prints the screen\n"
			"  --png FILE           and write the scene's last frame as a picture\n"
			"  --project-dir DIR    the project folder for saved settings, key bindings and history\n"
			"  --repeat-ms MS       a key pressed again within MS milliseconds is a repeat (60; 0: never)\n"
			"  --help               this text\n"
			"Without a terminal the demo is the line shell.\n";

		// Every log line of the session, kept in order and, when asked, printed as it is written.
		class FDemoLog final : public FOutputDevice
		{
		public:
			void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
			{
				const FString Line = FormatLogLine(Text, Verbosity, Category);
				// Storing and echoing share one lock, so lines from several threads are echoed
				// whole and in the order they have in Lines. The stored line stays as it was
				// written; only the echo is made printable.
				std::lock_guard Lock(Mutex);
				Lines.Add(Line);
				if (Echo)
				{
					*Echo << QelTerminal::MakePrintable(Line).ToUtf8() << '\n' << std::flush;
				}
			}
			bool CanBeUsedOnAnyThread() const override { return true; }
			bool CanBeUsedOnMultipleThreads() const override { return true; }

			int32 Num() const
			{
				std::lock_guard Lock(Mutex);
				return Lines.Num();
			}
			// Lines only ever grows, so a count taken earlier with Num stays a valid start: with
			// 10 lines before and 12 now, Since(10) gives the last two. The result is a copy,
			// which the caller can walk without the lock while other threads go on logging.
			TArray<FString> Since(int32 First) const
			{
				std::lock_guard Lock(Mutex);
				TArray<FString> Result;
				for (int32 Index = First; Index < Lines.Num(); ++Index)
				{
					Result.Add(Lines[Index]);
				}
				return Result;
			}
			void SetEcho(std::ostream* Stream)
			{
				// Once this returns, no thread is still writing to the former stream, since
				// Serialize writes under the same lock.
				std::lock_guard Lock(Mutex);
				Echo = Stream;
			}

		private:
			// Guards Lines and Echo; mutable because the const readers lock it too.
			mutable std::mutex Mutex;
			TArray<FString> Lines;
			std::ostream* Echo = nullptr;
		};

		// The process-wide state the demo sets up around the game: the project folder, the configuration
		// and its log device, put back in reverse order.
		class FDemoProcess
		{
		public:
			FDemoProcess(const FString& ProjectDir, FDemoLog& InLog)
				: Log(InLog)
			{
				// The folder is set first so that the configuration system starts with it in
				// place.
				FPaths::SetProjectDir(ProjectDir);
				FConfigCacheIni::InitializeConfigSystem();
				GLog->AddOutputDevice(&Log);
			}
			~FDemoProcess()
			{
				// GLog holds a bare pointer to Log, so it has to be taken out before RunDemo
				// destroys the log, which outlives this object only briefly.
				GLog->RemoveOutputDevice(&Log);
				FConfigCacheIni::DestroyConfigSystem(true);
				FPaths::SetProjectDir(FString());
			}
			FDemoProcess(const FDemoProcess&) = delete;
			FDemoProcess& operator=(const FDemoProcess&) = delete;

		private:
			FDemoLog& Log;
		};

		void PrintLoaded(const FQelSampleGame& Game, std::ostream& Stream)
		{
			const FQelSampleGameCounts& Counts = Game.GetCounts();
			const FString Text = FString::Printf(TEXT("QelDemo: %d engine console objects (%d skipped), %d project console objects, %d scripts, %d primary assets, %d worlds (a listen server and a remote client), console module %s."),
				Counts.EngineConsoleObjects, Counts.SkippedEngineConsoleObjects, Counts.ProjectConsoleObjects, Counts.Scripts, Counts.PrimaryAssets, Counts.Worlds,
				Counts.bConsoleModule ? TEXT("loaded") : TEXT("not loaded"));
			Stream << Text.ToUtf8() << '\n' << std::flush;
		}

		constexpr float FrameSeconds = 1.0f / 60.0f;

		// The lines' runs as the client's console session reports them; none without a console.
		TUniquePtr<FDemoRuns> WatchRuns(FQelSampleGame& Game, FDemoPrinter& Printer, FDemoRuns::EShow Show)
		{
			UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Game.GetClientPlayer());
			return Session ? MakeUnique<FDemoRuns>(*Session, Printer, Show) : TUniquePtr<FDemoRuns>();
		}

		// Runs one line as the client player and lets remote calls settle, so that a server command's first
		// answer is back. Returns whether the console took the line; one it did not take (refused before it
		// runs, or no console) prints the log lines it produced instead.
		bool StartLine(FQelSampleGame& Game, FDemoLog& Log, FDemoRuns* Runs, const FString& Line, FDemoPrinter& Printer)
		{
			// Marks where this line's own log output begins.
			const int32 First = Log.Num();
			APlayerController* Player = Game.GetClientPlayer();
			bool bTaken = false;
			if (Runs)
			{
				// Comes before Execute so that IsLineTaken, asked after Settle, answers for this
				// line and not for the one before.
				Runs->BeginLine();
				UQel_ConsoleRegistry::Execute(Player, Line);
				Game.Settle();
				bTaken = Runs->IsLineTaken();
			}
			else
			{
				if (Player)
				{
					Player->ConsoleCommand(Line, true);
				}
				Game.Settle();
			}
			// Without a console bTaken stays false, so the line's log output is its answer in that
			// case as well.
			if (!bTaken)
			{
				for (const FString& Produced : Log.Since(First))
				{
					Printer.Print(Produced);
				}
			}
			return bTaken;
		}

		// The `--exec` lines, one after another, each waited for until its runs have reached their final
		// states. Returns the exit code.
		int RunExecLines(FQelSampleGame& Game, FDemoLog& Log, const FDemoOptions& Options, FDemoPrinter& Printer, std::ostream& Err)
		{
			const TUniquePtr<FDemoRuns> Runs = WatchRuns(Game, Printer, FDemoRuns::EShow::CurrentLine);
			// The timeout counts game frames, not wall time: 30 seconds at 1/60 s make 1800 steps,
			// however long they take to compute. Rounding up gives even the shortest timeout one
			// frame.
			const int64 MaxFrames = static_cast<int64>(std::ceil(Options.TimeoutSeconds / FrameSeconds));
			bool bFailed = false;
			for (int32 Index = 0; Index < Options.ExecLines.Num(); ++Index)
			{
				const FString& Line = Options.ExecLines[Index];
				if (!StartLine(Game, Log, Runs.Get(), Line, Printer))
				{
					// Without a console nothing says whether the line worked.
					bFailed = bFailed || Runs.IsValid();
					continue;
				}
				// Runs is not null here: without a console StartLine returns false and the loop
				// has already moved on. A line that finished while settling takes no step at all.
				for (int64 Frame = 0; Frame < MaxFrames && !Runs->IsLineFinished(); ++Frame)
				{
					Game.Step(FrameSeconds);
				}
				if (!Runs->IsLineFinished())
				{
					const FString State = Runs->UnfinishedState();
					FString Message = FString::Printf(TEXT("QelDemo: \"%s\" has not finished after %g seconds of game time"), *Line, Options.TimeoutSeconds);
					if (!State.IsEmpty())
					{
						Message += FString::Printf(TEXT(" (state \"%s\")"), *State);
					}
					if (Index + 1 < Options.ExecLines.Num())
					{
						Message += TEXT("; the lines after it were not run");
					}
					Err << QelTerminal::MakePrintable(Message).ToUtf8() << ".\n" << std::flush;
					// A line that ran out of time ends the whole sequence, while a refused or
					// failed one is only remembered in bFailed and the next line still runs.
					return 1;
				}
				bFailed = bFailed || Runs->HasLineFailed();
			}
			return bFailed ? 1 : 0;
		}

		// The line shell. While it waits for a line the game runs on at 1/60 s per frame of the wall
		// clock, so what a running command writes later is printed as it comes (on a line of its own,
		// the prompt shown again after it).
		void RunShell(FQelSampleGame& Game, FDemoLog& Log, IDemoLineSource& Lines, FDemoPrinter& Printer)
		{
			// A slow frame makes the game fall behind rather than race to catch up.
			constexpr int32 MaxCatchUpFrames = 5;
			const TUniquePtr<FDemoRuns> Runs = WatchRuns(Game, Printer, FDemoRuns::EShow::Everything);
			double NextFrame = FPlatformTime::Seconds() + FrameSeconds;
			while (true)
			{
				if (!Printer.IsPromptShown())
				{
					Printer.Prompt();
				}
				FString Line;
				// Waits no longer than until the next frame is due, so input and game share this
				// one thread; an overdue frame makes the wait zero.
				const IDemoLineSource::EPoll Polled = Lines.Poll(FMath::Max(0.0, NextFrame - FPlatformTime::Seconds()), Line);
				if (Polled == IDemoLineSource::EPoll::End)
				{
					Printer.EndPromptLine();
					return;
				}
				if (Polled == IDemoLineSource::EPoll::Line)
				{
					Printer.PromptAnswered();
					Line.TrimStartAndEndInline();
					if (Line.Equals(TEXT("quit"), ESearchCase::IgnoreCase))
					{
						return;
					}
					if (!Line.IsEmpty())
					{
						StartLine(Game, Log, Runs.Get(), Line, Printer);
					}
					// The frame clock starts anew after a line, so the time spent running it is
					// not made up with extra frames.
					NextFrame = FPlatformTime::Seconds() + FrameSeconds;
					continue;
				}
				// The frame's time has come: at least one frame, more when the clock ran ahead.
				int32 Frames = 0;
				// If the clock is three frames ahead, the loop steps until NextFrame lies in the
				// future; if it is twenty ahead, it stops after five.
				do
				{
					Game.Step(FrameSeconds);
					NextFrame += FrameSeconds;
				} while (++Frames < MaxCatchUpFrames && NextFrame <= FPlatformTime::Seconds());
				// Drops what five frames could not make up; otherwise the backlog would carry over
				// into the following turns.
				NextFrame = FMath::Max(NextFrame, FPlatformTime::Seconds());
			}
		}
	}

	// Blocks until the stream gives a line or ends, so TimeoutSeconds has no effect and Waiting is
	// never returned.
	IDemoLineSource::EPoll FDemoStreamLines::Poll(double TimeoutSeconds, FString& OutLine)
	{
		std::string Line;
		if (!std::getline(Stream, Line))
		{
			return EPoll::End;
		}
		OutLine = FString::FromUtf8(Line);
		return EPoll::Line;
	}

	// Cuts the first complete line off Buffer, without its line feed. From "a\nb" it takes "a" and
	// leaves "b", which is held back until its line feed arrives or bEnd says that none will come.
	bool FDemoDescriptorLines::TakeLine(FString& OutLine)
	{
		const size_t Break = Buffer.find('\n');
		if (Break == std::string::npos)
		{
			// The last line of an input without a final line feed.
			if (!bEnd || Buffer.empty())
			{
				return false;
			}
			OutLine = FString::FromUtf8(Buffer);
			Buffer.clear();
			return true;
		}
		OutLine = FString::FromUtf8(std::string_view(Buffer).substr(0, Break));
		Buffer.erase(0, Break + 1);
		return true;
	}

	IDemoLineSource::EPoll FDemoDescriptorLines::Poll(double TimeoutSeconds, FString& OutLine)
	{
		// One read can bring several lines. Those already in Buffer have to be given out first,
		// since poll knows only about bytes still in the descriptor and would wait for new ones.
		if (TakeLine(OutLine))
		{
			return EPoll::Line;
		}
		if (bEnd)
		{
			return EPoll::End;
		}
		pollfd Wanted{Descriptor, POLLIN, 0};
		// Rounded up, so that a remaining 0.4 ms waits 1 ms; rounded down it would be 0 and the
		// caller would spin until its time came.
		const int Milliseconds = static_cast<int>(std::ceil(FMath::Max(0.0, TimeoutSeconds) * 1000.0));
		const int Ready = poll(&Wanted, 1, Milliseconds);
		if (Ready < 0 && errno != EINTR)
		{
			// An interrupted poll is no error: it falls through and is answered with Waiting, so
			// the caller simply asks again.
			bEnd = true;
		}
		if (Ready > 0)
		{
			char Chunk[4096];
			const ssize_t Read = read(Descriptor, Chunk, sizeof(Chunk));
			if (Read > 0)
			{
				Buffer.append(Chunk, static_cast<size_t>(Read));
			}
			else if (Read == 0 || (errno != EINTR && errno != EAGAIN))
			{
				bEnd = true;
			}
		}
		// Asked again even when bEnd was just set, so that a last line without a line feed is
		// returned before End; the call after it reports the end.
		if (TakeLine(OutLine))
		{
			return EPoll::Line;
		}
		return bEnd ? EPoll::End : EPoll::Waiting;
	}

	// Fills OutOptions from the defaults up. On false OutError holds the reason, and OutOptions
	// may already have the values of the arguments before the bad one.
	bool ParseDemoArguments(const TArray<FString>& Args, FDemoOptions& OutOptions, FString& OutError)
	{
		OutOptions = FDemoOptions();
		auto Is = [](const FString& Arg, const TCHAR* Name) { return Arg.Equals(Name, ESearchCase::CaseSensitive); };
		for (int32 Index = 0; Index < Args.Num(); ++Index)
		{
			const FString& Arg = Args[Index];
			if (Is(Arg, TEXT("--help")) || Is(Arg, TEXT("-h")))
			{
				// Parsing goes on, so a wrong argument after --help is still reported as an error.
				OutOptions.bHelp = true;
				continue;
			}
			if (Is(Arg, TEXT("--shell")))
			{
				OutOptions.bShell = true;
				continue;
			}
			const bool bTakesValue = Is(Arg, TEXT("--exec")) || Is(Arg, TEXT("--project-dir")) || Is(Arg, TEXT("--timeout")) || Is(Arg, TEXT("--screen-script"))
				|| Is(Arg, TEXT("--png")) || Is(Arg, TEXT("--repeat-ms"));
			if (!bTakesValue)
			{
				OutError = FString::Printf(TEXT("unknown argument \"%s\""), *Arg);
				return false;
			}
			if (Index + 1 >= Args.Num())
			{
				OutError = FString::Printf(TEXT("%s needs a value"), *Arg);
				return false;
			}
			// The next argument is the value whatever it looks like: after --exec, "--help" is a
			// line to run and not an option.
			const FString& Value = Args[++Index];
			if (Is(Arg, TEXT("--exec")))
			{
				OutOptions.ExecLines.Add(Value);
			}
			else if (Is(Arg, TEXT("--project-dir")))
			{
				OutOptions.ProjectDir = Value;
			}
			else if (Is(Arg, TEXT("--screen-script")))
			{
				OutOptions.ScreenScript = Value;
			}
			else if (Is(Arg, TEXT("--png")))
			{
				OutOptions.PngPath = Value;
			}
			else if (Is(Arg, TEXT("--timeout")))
			{
				// Written as not greater than 0 so that NaN is refused too; infinity needs the
				// separate check, as it would leave no usable frame limit.
				if (!LexTryParseString(OutOptions.TimeoutSeconds, *Value) || !(OutOptions.TimeoutSeconds > 0.0) || !FMath::IsFinite(OutOptions.TimeoutSeconds))
				{
					OutError = FString::Printf(TEXT("--timeout needs a number of seconds above 0, not \"%s\""), *Value);
					return false;
				}
			}
			else
			{
				int64 Milliseconds = 0;
				// Range-checked while still 64 bits wide, which makes the later cast to int32
				// lossless.
				if (!QelParse::TryParseStrictInteger(Value, Milliseconds) || Milliseconds < 0 || Milliseconds > 1000)
				{
					OutError = FString::Printf(TEXT("--repeat-ms needs a whole number of milliseconds from 0 to 1000, not \"%s\""), *Value);
					return false;
				}
				OutOptions.RepeatMilliseconds = static_cast<int32>(Milliseconds);
			}
		}
		// Combinations are checked after the loop, so the order of the arguments does not matter.
		if (!OutOptions.ExecLines.IsEmpty() && !OutOptions.ScreenScript.IsEmpty())
		{
			OutError = TEXT("--exec and --screen-script do not go together");
			return false;
		}
		if (!OutOptions.PngPath.IsEmpty() && OutOptions.ScreenScript.IsEmpty())
		{
			OutError = TEXT("--png draws the last frame of a --screen-script");
			return false;
		}
		return true;
	}

	FString FormatLogLine(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
	{
		// The value can carry flag bits beside the level; without the mask the comparison with Log
		// below could miss.
		const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
		if (Category.IsNone())
		{
			return FString(Text);
		}
		// The plain Log level is not named: "LogTemp: text", but "LogTemp: Warning: text" for a
		// warning.
		if (Level == ELogVerbosity::Log)
		{
			return FString::Printf(TEXT("%s: %s"), *Category.ToString(), Text);
		}
		return FString::Printf(TEXT("%s: %s: %s"), *Category.ToString(), ToString(Level), Text);
	}

	FString FormatOutputLine(EQel_ConsoleOutputLevel Level, const FString& Text)
	{
		// Stands for the Log level and for any value the switch does not list.
		const TCHAR* Name = TEXT("Log");
		switch (Level)
		{
		case EQel_ConsoleOutputLevel::Display: Name = TEXT("Display"); break;
		case EQel_ConsoleOutputLevel::Warning: Name = TEXT("Warning"); break;
		case EQel_ConsoleOutputLevel::Error: Name = TEXT("Error"); break;
		case EQel_ConsoleOutputLevel::Fatal: Name = TEXT("Fatal"); break;
		case EQel_ConsoleOutputLevel::Verbose: Name = TEXT("Verbose"); break;
		case EQel_ConsoleOutputLevel::VeryVerbose: Name = TEXT("VeryVerbose"); break;
		default: break;
		}
		return FString::Printf(TEXT("%s: %s"), Name, *Text);
	}

	FString DefaultDemoProjectDir()
	{
		return FString(TEXT(QEL_DEMO_PROJECT_DIR));
	}

	// Returns 2 for wrong arguments or an unreadable scene, 1 when the project folder or the game
	// cannot be set up, and otherwise the code of the mode that ran; the shell gives 0.
	int RunDemo(const TArray<FString>& Args, IDemoLineSource& Lines, std::ostream& Out, std::ostream& Err, bool bOutIsTerminal, const FDemoFrontEnd& FrontEnd)
	{
		FDemoOptions Options;
		FString ArgumentError;
		if (!ParseDemoArguments(Args, Options, ArgumentError))
		{
			Err << "QelDemo: " << QelTerminal::MakePrintable(ArgumentError).ToUtf8() << '\n' << Usage;
			return 2;
		}
		if (Options.bHelp)
		{
			Out << Usage;
			return 0;
		}

		FString ProjectDir = Options.ProjectDir.IsEmpty() ? DefaultDemoProjectDir() : Options.ProjectDir;
		FPaths::NormalizeDirectoryName(ProjectDir);
		if (!IFileManager::Get().MakeDirectory(*ProjectDir, true))
		{
			Err << "QelDemo: cannot make the project folder " << QelTerminal::MakePrintable(ProjectDir).ToUtf8() << '\n';
			return 1;
		}

		// A script that is no script stops the demo before anything starts.
		TArray<QelTerminal::FScriptStep> Scene;
		const bool bScene = !Options.ScreenScript.IsEmpty();
		if (bScene && !LoadScreenScript(Options.ScreenScript, Scene, ArgumentError))
		{
			Err << "QelDemo: " << QelTerminal::MakePrintable(ArgumentError).ToUtf8() << '\n';
			return 2;
		}

		const bool bExec = !Options.ExecLines.IsEmpty();
		// --shell does no more than rule out the front end: together with --exec or
		// --screen-script, the lines or the scene still run.
		const bool bFrontEnd = FrontEnd && bOutIsTerminal && !bExec && !bScene && !Options.bShell;
		// With --exec or a scene, start-up messages go to the error stream, so that Out carries
		// just the results and can be piped.
		std::ostream& Report = bExec || bScene ? Err : Out;
		// Declared before Process and the game, and so destroyed after both, which hold or use it
		// to the end.
		FDemoLog Log;
		Log.SetEcho(&Report);
		FDemoProcess Process(ProjectDir + TEXT("/"), Log);
		// The front end and a scene step the game in whole frames of the manual clock, so that what runs on
		// time (a toast's fade) follows the game's frames; the wall clock's date is kept for the history.
		TUniquePtr<QelTime::FManualClockScope> Clock;
		if (bFrontEnd || bScene)
		{
			const FDateTime Now = FDateTime::UtcNow();
			Clock = MakeUnique<QelTime::FManualClockScope>(FPlatformTime::Seconds());
			Clock->SetUtcNow(Now);
		}

		int ExitCode = 0;
		{
			// The inner scope ends the game while the clock, the configuration and the log device
			// are still in place.
			FQelSampleGame Game;
			FString StartError;
			FDemoPrinter Printer(Out, bOutIsTerminal);
			if (!Game.Start(StartError))
			{
				Err << "QelDemo: " << QelTerminal::MakePrintable(StartError).ToUtf8() << '\n';
				ExitCode = 1;
			}
			else
			{
				PrintLoaded(Game, Report);
				// From here on a line prints what it produced, and only that.
				Log.SetEcho(nullptr);
				if (bExec)
				{
					ExitCode = RunExecLines(Game, Log, Options, Printer, Err);
				}
				else if (bScene)
				{
					ExitCode = RunScreenScript(Game, Scene, Options, Out, Err);
				}
				else if (bFrontEnd)
				{
					ExitCode = FrontEnd(Game, Options, Err);
				}
				else
				{
					RunShell(Game, Log, Lines, Printer);
				}
				// Switched back on before the scope closes, so that what the game logs while it is
				// torn down reaches Report again.
				Log.SetEcho(&Report);
			}
		}
		return ExitCode;
	}

	int RunDemo(const TArray<FString>& Args, std::istream& In, std::ostream& Out, std::ostream& Err)
	{
		// Lives on this stack frame, which is enough because the call below returns only when the
		// demo is over.
		FDemoStreamLines Lines(In);
		return RunDemo(Args, Lines, Out, Err);
	}
}
