// The log capture: every log line of the game passes through its device, so a line logged while no command
// runs must cost next to nothing beyond the log itself; while a command runs, its lines land in one
// execution record (merged by level and category, up to the record's 1024 writes).
#include "Qel_ConsoleOutput.h"

#include "Misc/OutputDeviceRedirector.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 LinesPerRun = 1000;

	// The capture device in the engine log for the benchmark's lifetime, as the module installs it.
	class FInstalledCapture
	{
	public:
		FInstalledCapture() { GLog->AddOutputDevice(&Capture); }
		~FInstalledCapture() { GLog->RemoveOutputDevice(&Capture); }
		FInstalledCapture(const FInstalledCapture&) = delete;
		FInstalledCapture& operator=(const FInstalledCapture&) = delete;

		FQel_ConsoleLogCapture Capture;
	};

	TSharedRef<FQel_ConsoleExecution> MakeRun()
	{
		TSharedRef<FQel_ConsoleExecution> Execution = MakeShared<FQel_ConsoleExecution>();
		Execution->OnOutput = [](const TArray<FQel_ConsoleOutputMessage>&, const FString&) {};
		return Execution;
	}

	// The baseline: a log line with no device in the engine log.
	void BM_LogLineWithoutCapture(benchmark::State& State)
	{
		int32 Count = 0;
		for (auto _ : State)
		{
			UE_LOG(LogTemp, Log, TEXT("Spawned %d actors"), ++Count);
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_LogLineWithoutCapture);

	// The same line with the capture installed and no command running.
	void BM_LogLineWithIdleCapture(benchmark::State& State)
	{
		FInstalledCapture Installed;
		int32 Count = 0;
		for (auto _ : State)
		{
			UE_LOG(LogTemp, Log, TEXT("Spawned %d actors"), ++Count);
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_LogLineWithIdleCapture);

	// The device alone, with no command running.
	void BM_IdleCaptureSerialize(benchmark::State& State)
	{
		FQel_ConsoleLogCapture Capture;
		const FName Category(TEXT("LogTemp"));
		for (auto _ : State)
		{
			Capture.Serialize(TEXT("Spawned 3 actors"), ELogVerbosity::Log, Category);
			benchmark::ClobberMemory();
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_IdleCaptureSerialize);

	// Lines logged while a command runs, each run taking LinesPerRun lines into its own record; items are
	// lines, so the rate is captured lines per second.
	void BM_LogLinesCapturedIntoOneExecution(benchmark::State& State)
	{
		FInstalledCapture Installed;
		const bool bMixedLevels = State.range(0) != 0;
		for (auto _ : State)
		{
			const TSharedRef<FQel_ConsoleExecution> Run = MakeRun();
			FQel_ConsoleOutputScope Running(&*Run);
			for (int32 Line = 0; Line < LinesPerRun; ++Line)
			{
				if (bMixedLevels && (Line % 3) == 0)
				{
					UE_LOG(LogTemp, Warning, TEXT("Line %d of the command"), Line);
				}
				else
				{
					UE_LOG(LogTemp, Display, TEXT("Line %d of the command"), Line);
				}
			}
			benchmark::DoNotOptimize(Run->Messages.Num());
		}
		State.SetItemsProcessed(State.iterations() * LinesPerRun);
	}
	// 0: one level, so every line merges into one message; 1: the level changes, making a message a line.
	BENCHMARK(BM_LogLinesCapturedIntoOneExecution)->Arg(0)->Arg(1);
}
