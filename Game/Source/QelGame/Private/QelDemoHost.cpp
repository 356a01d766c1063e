/*
 * Runs the sample game as a command-line demo, either for a list of --exec lines or as a prompt
 * that reads lines until "quit" or the end of input. RunDemo parses the arguments, sets up the
 * project folder, configuration and log device, starts the game and passes each line to RunLine. A
 * line's output normally comes from the client player's console session through FDemoOutput; if
 * none arrives, the log lines recorded by FDemoLog since the line began are printed instead. The
 * log must outlive the process state, and the process state must outlive the game.
 */
#include "QelDemoHost.h"

#include "CoreGlobals.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "QelSampleGame.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleSubsystem.h"

#include <istream>
#include <mutex>
#include <ostream>
#include <string>

namespace QelGame
{
	namespace
	{
		const char* const Usage =
			"Usage: QelDemo [--exec \"LINE\"]... [--project DIR]\n"
			"  --exec LINE    run LINE as the remote client's player and print its output, one line each;\n"
			"                 repeatable; the demo exits when the lines are done\n"
			"  --project DIR  the project folder for saved settings and history\n"
			"  --help         this text\n"
			"Without --exec the demo is a line shell: each line runs as the client's player; \"quit\" leaves.\n";

		// Every log line of the session, kept in order and, when asked, printed as it is written.
		class FDemoLog final : public FOutputDevice
		{
		public:
			// The line is stored whether or not it is echoed, because RunLine reads it back later.
			// Storing and printing happen under one lock, so lines from different threads keep the
			// same order in both.
			void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
			{
				const FString Line = FormatLogLine(Text, Verbosity, Category);
				std::lock_guard Lock(Mutex);
				Lines.Add(Line);
				if (Echo)
				{
					*Echo << Line.ToUtf8() << '\n' << std::flush;
				}
			}
			// These two answers allow calls from several threads at once, which is why every
			// access to Lines and Echo takes the mutex.
			bool CanBeUsedOnAnyThread() const override { return true; }
			bool CanBeUsedOnMultipleThreads() const override { return true; }

			// RunLine takes this count as a bookmark before a line runs and passes it to Since to
			// get what was logged after it.
			int32 Num() const
			{
				std::lock_guard Lock(Mutex);
				return Lines.Num();
			}
			// Returns copies, so the caller can print them without holding the lock.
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
			// Null stops the printing but not the recording. The stream is not owned and must live
			// as long as it is set.
			void SetEcho(std::ostream* Stream)
			{
				std::lock_guard Lock(Mutex);
				Echo = Stream;
			}

		private:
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
				FPaths::SetProjectDir(ProjectDir);
				FConfigCacheIni::InitializeConfigSystem();
				GLog->AddOutputDevice(&Log);
			}
			~FDemoProcess()
			{
				GLog->RemoveOutputDevice(&Log);
				FConfigCacheIni::DestroyConfigSystem(true);
				FPaths::SetProjectDir(FString());
			}
			FDemoProcess(const FDemoProcess&) = delete;
			FDemoProcess& operator=(const FDemoProcess&) = delete;

		private:
			// Not owned. RunDemo declares the log before this object, so it still exists when the
			// destructor removes it from GLog.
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

		// The output that reaches the client player's console session, printed as it arrives: one line per
		// line of a message, then each state. A line cut between two batches is printed whole.
		class FDemoOutput
		{
		public:
			FDemoOutput(UQel_ConsoleSubsystem& InSession, std::ostream& InOut)
				: Session(&InSession), Out(InOut)
			{
				// The lambda holds this object's address, so the handler must be removed before
				// the object goes, and the class cannot be copied.
				Handle = InSession.OnOutputReceived.AddLambda([this](const FString&, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool)
					{
						Receive(Messages, State);
					});
			}
			~FDemoOutput()
			{
				// Text that never got its closing line break is printed here, or it would be lost.
				Flush();
				// The session is held weakly because it may be gone by now; then there is no
				// handler left to remove.
				if (UQel_ConsoleSubsystem* Alive = Session.Get())
				{
					Alive->OnOutputReceived.Remove(Handle);
				}
			}
			FDemoOutput(const FDemoOutput&) = delete;
			FDemoOutput& operator=(const FDemoOutput&) = delete;

			// True after any batch, even one with no messages or only a state.
			bool HasArrived() const { return bArrived; }

		private:
			// Pending carries an unfinished line from one message or batch to the next. At one
			// level, "ab" followed by "c\nd" prints "abc" and keeps "d" for later.
			void Receive(const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State)
			{
				bArrived = true;
				for (const FQel_ConsoleOutputMessage& Message : Messages)
				{
					// One printed line has one level, so a change of level ends the unfinished
					// line before the new level replaces it.
					if (Message.Level != PendingLevel)
					{
						Flush();
					}
					PendingLevel = Message.Level;
					Pending += Message.Text;
					int32 Break = INDEX_NONE;
					// Each pass prints the text before the first line break and drops it with the
					// break, so the loop ends when no break is left. Two breaks in a row print a
					// line with a level and no text.
					while (Pending.FindChar(TEXT('\n'), Break))
					{
						Print(FormatOutputLine(PendingLevel, Pending.Left(Break)));
						Pending.RightChopInline(Break + 1);
					}
				}
				if (!State.IsEmpty())
				{
					// Keeps the order: unfinished output comes before the state that follows it.
					Flush();
					Print(FString::Printf(TEXT("State: %s"), *State));
				}
			}
			void Flush()
			{
				if (!Pending.IsEmpty())
				{
					Print(FormatOutputLine(PendingLevel, Pending));
					Pending.Reset();
				}
			}
			void Print(const FString& Line) { Out << Line.ToUtf8() << '\n' << std::flush; }

			TWeakObjectPtr<UQel_ConsoleSubsystem> Session;
			std::ostream& Out;
			FDelegateHandle Handle;
			FString Pending;
			EQel_ConsoleOutputLevel PendingLevel = EQel_ConsoleOutputLevel::Log;
			bool bArrived = false;
		};

		// Runs one line as the client player and lets remote calls settle. Through the console, the output
		// goes to Out as it arrives; a line the console does not take (it is refused before it runs, or the
		// console is not there) prints the log lines it produced instead.
		void RunLine(FQelSampleGame& Game, FDemoLog& Log, const FString& Line, std::ostream& Out)
		{
			// Taken before anything runs, so that the fallback below prints this line's log and
			// nothing earlier.
			const int32 First = Log.Num();
			APlayerController* Player = Game.GetClientPlayer();
			UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Player);
			bool bTaken = false;
			if (Session)
			{
				// Must exist before Execute, or output sent at once would be missed, and must last
				// through Settle, when replies from the server arrive. HasArrived is read before
				// the block ends and destroys it.
				FDemoOutput Output(*Session, Out);
				UQel_ConsoleRegistry::Execute(Player, Line);
				Game.Settle();
				bTaken = Output.HasArrived();
			}
			else
			{
				if (Player)
				{
					Player->ConsoleCommand(Line, true);
				}
				Game.Settle();
			}
			if (!bTaken)
			{
				for (const FString& Produced : Log.Since(First))
				{
					Out << Produced.ToUtf8() << '\n';
				}
				Out << std::flush;
			}
		}
	}

	// Starts from default options, so earlier contents of OutOptions are lost. Lines given with
	// --exec keep their order, while a repeated --project keeps the last value.
	bool ParseDemoArguments(const TArray<FString>& Args, FDemoOptions& OutOptions, FString& OutError)
	{
		OutOptions = FDemoOptions();
		for (int32 Index = 0; Index < Args.Num(); ++Index)
		{
			const FString& Arg = Args[Index];
			if (Arg.Equals(TEXT("--exec")) || Arg.Equals(TEXT("--project")))
			{
				if (Index + 1 >= Args.Num())
				{
					OutError = FString::Printf(TEXT("%s needs a value"), *Arg);
					return false;
				}
				// Steps over the value so that the loop does not read it as an argument. It is
				// taken as it stands, even if it begins with dashes.
				const FString& Value = Args[++Index];
				if (Arg.Equals(TEXT("--exec")))
				{
					OutOptions.ExecLines.Add(Value);
				}
				else
				{
					OutOptions.ProjectDir = Value;
				}
			}
			else if (Arg.Equals(TEXT("--help")) || Arg.Equals(TEXT("-h")))
			{
				OutOptions.bHelp = true;
			}
			else
			{
				OutError = FString::Printf(TEXT("unknown argument \"%s\""), *Arg);
				return false;
			}
		}
		return true;
	}

	FString FormatLogLine(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
	{
		// The verbosity can carry flag bits above the level; without the mask a flagged Log line
		// would not compare equal to Log.
		const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
		if (Category.IsNone())
		{
			return FString(Text);
		}
		if (Level == ELogVerbosity::Log)
		{
			return FString::Printf(TEXT("%s: %s"), *Category.ToString(), Text);
		}
		// Plain Log lines leave the level out, so a warning reads "LogTemp: Warning: text" and a
		// log line "LogTemp: text".
		return FString::Printf(TEXT("%s: %s: %s"), *Category.ToString(), ToString(Level), Text);
	}

	FString FormatOutputLine(EQel_ConsoleOutputLevel Level, const FString& Text)
	{
		// Covers the Log level and any value the switch does not name.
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

	// Returns 2 for bad arguments, 1 when the project folder or the game cannot be set up, and 0
	// otherwise. A console line that is refused does not change the code.
	int RunDemo(const TArray<FString>& Args, std::istream& In, std::ostream& Out, std::ostream& Err)
	{
		FDemoOptions Options;
		FString ArgumentError;
		if (!ParseDemoArguments(Args, Options, ArgumentError))
		{
			Err << "QelDemo: " << ArgumentError.ToUtf8() << '\n' << Usage;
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
			Err << "QelDemo: cannot make the project folder " << ProjectDir.ToUtf8() << '\n';
			return 1;
		}

		const bool bExec = !Options.ExecLines.IsEmpty();
		// With --exec, the load report and the log go to Err, so that Out holds nothing but what
		// the lines produced.
		std::ostream& Report = bExec ? Err : Out;
		FDemoLog Log;
		Log.SetEcho(&Report);
		// The folder name was normalised above, so the slash is added back here for the project
		// directory.
		FDemoProcess Process(ProjectDir + TEXT("/"), Log);

		int ExitCode = 0;
		{
			// The inner block destroys the game before Process removes the log device and the
			// configuration, so shutdown still has both.
			FQelSampleGame Game;
			FString StartError;
			if (!Game.Start(StartError))
			{
				Err << "QelDemo: " << StartError.ToUtf8() << '\n';
				ExitCode = 1;
			}
			else if (bExec)
			{
				PrintLoaded(Game, Err);
				Log.SetEcho(nullptr);
				for (const FString& Line : Options.ExecLines)
				{
					RunLine(Game, Log, Line, Out);
				}
				// Echo comes back on so that what the game logs while shutting down is seen.
				Log.SetEcho(&Err);
			}
			else
			{
				PrintLoaded(Game, Out);
				// From here on a line prints what it produced, and only that.
				Log.SetEcho(nullptr);
				std::string Input;
				while (true)
				{
					Out << "> " << std::flush;
					// End of input leaves like "quit"; the line break finishes the prompt's line.
					if (!std::getline(In, Input))
					{
						Out << '\n';
						break;
					}
					// Trimmed first, so " quit " still leaves and a line of spaces just brings the
					// prompt back.
					const FString Line = FString::FromUtf8(Input).TrimStartAndEnd();
					if (Line.Equals(TEXT("quit"), ESearchCase::IgnoreCase))
					{
						break;
					}
					if (!Line.IsEmpty())
					{
						RunLine(Game, Log, Line, Out);
					}
				}
				Log.SetEcho(&Out);
			}
		}
		return ExitCode;
	}
}
