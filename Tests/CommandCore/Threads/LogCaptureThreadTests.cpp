/*
 * Checks that log capture follows the thread: one capture device serves all threads, yet a line
 * goes to the run whose scope is open on the thread that logged it. Four workers and the main
 * thread log at the same time, and each run must end up with its own lines alone.
 */
#include "Qel_ConsoleOutput.h"

#include "EngineTypePrinters.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
	TSharedRef<FQel_ConsoleExecution> MakeRun()
	{
		TSharedRef<FQel_ConsoleExecution> Execution = MakeShared<FQel_ConsoleExecution>();
		Execution->OnOutput = [](const TArray<FQel_ConsoleOutputMessage>&, const FString&) {};
		return Execution;
	}

	int32 CountLines(const FQel_ConsoleExecution& Execution)
	{
		int32 Lines = 0;
		for (const FQel_ConsoleOutputMessage& Message : Execution.Messages)
		{
			for (const TCHAR Character : Message.Text)
			{
				// Counts line ends instead of messages, since consecutive lines of one level and
				// category are joined: 50 lines arrive as one message.
				Lines += Character == TEXT('\n') ? 1 : 0;
			}
		}
		return Lines;
	}
}

TEST(LogCaptureThreads, EachThreadCapturesOnlyIntoItsOwnCurrentRun)
{
	FQel_ConsoleLogCapture Capture;
	GLog->AddOutputDevice(&Capture);

	TSharedRef<FQel_ConsoleExecution> Main = MakeRun();
	std::vector<TSharedRef<FQel_ConsoleExecution>> Runs;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Runs.push_back(MakeRun());
	}
	{
		FQel_ConsoleOutputScope MainScope(&*Main);
		std::vector<std::thread> Workers;
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Workers.emplace_back([&Runs, Index]
				{
					// Logged with no scope open on this thread, so it must appear in no run, not
					// even in the main thread's open one.
					UE_LOG(LogTemp, Display, TEXT("worker %d before its scope"), Index);
					FQel_ConsoleOutputScope Scope(&*Runs[static_cast<size_t>(Index)]);
					for (int32 Line = 0; Line < 50; ++Line)
					{
						UE_LOG(LogTemp, Display, TEXT("worker %d line %d"), Index, Line);
					}
				});
		}
		UE_LOG(LogTemp, Display, TEXT("main line"));
		for (std::thread& Worker : Workers)
		{
			Worker.join();
		}
	}
	// All workers have been joined by now, so none of them can still be logging into the device.
	GLog->RemoveOutputDevice(&Capture);

	EXPECT_EQ(CountLines(*Main), 1);
	EXPECT_EQ(Main->Messages[0].Text, FString(TEXT("[LogTemp] main line\n")));
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const FQel_ConsoleExecution& Run = *Runs[static_cast<size_t>(Index)];
		EXPECT_EQ(CountLines(Run), 50);
		ASSERT_EQ(Run.Messages.Num(), 1);
		EXPECT_TRUE(Run.Messages[0].Text.StartsWith(FString::Printf(TEXT("[LogTemp] worker %d line 0\n"), Index)));
	}
}
