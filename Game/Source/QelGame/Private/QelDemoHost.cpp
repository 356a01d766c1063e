#include "QelDemoHost.h"

#include "CoreGlobals.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "QelSampleGame.h"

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
			"  --exec LINE    run LINE on the remote client's player and print the log lines it produced;\n"
			"                 repeatable; the demo exits when the lines are done\n"
			"  --project DIR  the project folder for saved settings and history\n"
			"  --help         this text\n"
			"Without --exec the demo is a line shell: each line goes to the client player's console; \"quit\" leaves.\n";

		// Every log line of the session, kept in order and, when asked, printed as it is written.
		class FDemoLog final : public FOutputDevice
		{
		public:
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
			bool CanBeUsedOnAnyThread() const override { return true; }
			bool CanBeUsedOnMultipleThreads() const override { return true; }

			int32 Num() const
			{
				std::lock_guard Lock(Mutex);
				return Lines.Num();
			}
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

		// Runs one line on the client player and lets remote calls settle; returns the log lines it produced.
		TArray<FString> RunLine(FQelSampleGame& Game, FDemoLog& Log, const FString& Line)
		{
			const int32 First = Log.Num();
			if (APlayerController* Player = Game.GetClientPlayer())
			{
				Player->ConsoleCommand(Line, true);
			}
			Game.Settle();
			return Log.Since(First);
		}
	}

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
		const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
		if (Category.IsNone())
		{
			return FString(Text);
		}
		if (Level == ELogVerbosity::Log)
		{
			return FString::Printf(TEXT("%s: %s"), *Category.ToString(), Text);
		}
		return FString::Printf(TEXT("%s: %s: %s"), *Category.ToString(), ToString(Level), Text);
	}

	FString DefaultDemoProjectDir()
	{
		return FString(TEXT(QEL_DEMO_PROJECT_DIR));
	}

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
		std::ostream& Report = bExec ? Err : Out;
		FDemoLog Log;
		Log.SetEcho(&Report);
		FDemoProcess Process(ProjectDir + TEXT("/"), Log);

		int ExitCode = 0;
		{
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
					for (const FString& Produced : RunLine(Game, Log, Line))
					{
						Out << Produced.ToUtf8() << '\n';
					}
				}
				Out << std::flush;
				Log.SetEcho(&Err);
			}
			else
			{
				PrintLoaded(Game, Out);
				std::string Input;
				while (true)
				{
					Out << "> " << std::flush;
					if (!std::getline(In, Input))
					{
						Out << '\n';
						break;
					}
					const FString Line = FString::FromUtf8(Input).TrimStartAndEnd();
					if (Line.Equals(TEXT("quit"), ESearchCase::IgnoreCase))
					{
						break;
					}
					if (!Line.IsEmpty())
					{
						RunLine(Game, Log, Line);
					}
				}
			}
		}
		return ExitCode;
	}
}
