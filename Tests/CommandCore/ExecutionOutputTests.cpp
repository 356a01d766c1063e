/*
 * Exercises the record of one console command run from the first written line to its final state.
 * Text enters through Write, through engine log lines captured while an output scope makes the run
 * current, or through the script object. It is stored as merged messages under a size limit, and
 * Finish hands it to OnOutput in batches followed by a state. Finish delivers nothing until
 * bDispatched is set, and deferral handles keep the state pending until they complete. The tests
 * share the engine log and the current run, and the deferral tests also share the registry, so
 * scopes and fixtures must put these back.
 */
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"

#include "EngineTypePrinters.h"
#include "RecordedExecution.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
	// The log capture device installed in the engine log for a test.
	class ExecutionOutput : public ::testing::Test
	{
	protected:
		// The log is given a pointer to a member of the fixture, so TearDown has to remove it
		// before the fixture is destroyed, or the log would write to a dead device.
		void SetUp() override { GLog->AddOutputDevice(&Capture); }
		void TearDown() override { GLog->RemoveOutputDevice(&Capture); }

		FQel_ConsoleLogCapture Capture;
	};

	// The line is 27 characters long with its line feed. The expected totals below count it, so a
	// change to the wording changes those numbers too.
	const FString Truncation(TEXT("[Command output truncated]\n"));
}

// The limit here is on the number of writes, not on their size: 1024 one-letter writes come to
// only 2048 characters, far below the character limit tested next.
TEST_F(ExecutionOutput, WritesPastTheWriteLimitAddOnlyTheTruncationLine)
{
	FRecordedRun Run;
	for (int32 Index = 0; Index < 1024; ++Index)
	{
		Run.Execution->Write(TEXT("x"), EQel_ConsoleOutputLevel::Log, TEXT("LogTemp"));
	}
	// Reaching the limit exactly is not truncation; the flag is set only by the next write.
	EXPECT_FALSE(Run.Execution->bTruncated);
	EXPECT_EQ(Run.Execution->WrittenCharacters, 2048);
	Run.Execution->Write(TEXT("one too many"), EQel_ConsoleOutputLevel::Log, TEXT("LogTemp"));
	// A second write past the limit, even an error, must not add another truncation line or raise
	// the character count.
	Run.Execution->Write(TEXT("later"), EQel_ConsoleOutputLevel::Error, TEXT("LogTemp"));

	EXPECT_TRUE(Run.Execution->bTruncated);
	ASSERT_EQ(Run.Execution->Messages.Num(), 2);
	// Equal level and category merge the 1024 lines into one message, with a line feed after each
	// x.
	EXPECT_EQ(Run.Execution->Messages[0].Text, FString::ChrN(1024, TEXT('x')).Replace(TEXT("x"), TEXT("x\n")));
	EXPECT_EQ(Run.Execution->Messages[1].Text, Truncation);
	// The truncation line has a level and an empty category of its own, so it stays a separate
	// message and does not merge into the output before it.
	EXPECT_EQ(Run.Execution->Messages[1].Level, EQel_ConsoleOutputLevel::Warning);
	EXPECT_TRUE(Run.Execution->Messages[1].Category.IsEmpty());
	// Each accepted write counts its letter and the added line feed, 1024 * 2 = 2048, and the
	// truncation line adds its 27 characters. The dropped writes count nothing.
	EXPECT_EQ(Run.Execution->WrittenCharacters, 2048 + 27);
}

// Output may use 65509 units, which leaves 27 for the truncation line within a total of 65536. The
// kept text includes the line feed, so a single line can hold at most 65508 units of its own.
TEST_F(ExecutionOutput, AWriteThatReachesTheCharacterLimitKeepsWhatTheRoomHoldsAndNeverSplitsACharacter)
{
	struct FCase
	{
		const char* Name;
		FString First;
		// Null means that there is no second write, which differs from the empty string: an empty
		// write still records a line feed.
		const TCHAR* Second;
		FString Kept;
		bool bTruncated;
		// Counts the writes that were accepted or cut, including one that found no room at all.
		// Writes made after truncation are not counted.
		int32 WrittenLines;
		int32 WrittenCharacters;
	};
	// This character takes two UTF-16 units, so a cut by unit count alone could leave half of it
	// behind.
	const FString Emoji(TEXT("\U0001F600"));
	// In the first case 65507 + 1 + 1 = 65509 fits exactly, so nothing is truncated. In the
	// second, "xy" finds one unit left and keeps only its line feed, giving 65509 + 27 = 65536. In
	// the last, 65508 units of text would end between the two halves of the emoji, so the cut
	// moves back to 65507 and the total is 65507 + 1 + 27 = 65535.
	const FCase Cases[] = {
		{"an empty line fills the last unit of room", FString::ChrN(65507, TEXT('a')), TEXT(""), FString::ChrN(65507, TEXT('a')) + TEXT("\n\n"), false, 2, 65509},
		{"one unit of room keeps only the line feed", FString::ChrN(65507, TEXT('a')), TEXT("xy"), FString::ChrN(65507, TEXT('a')) + TEXT("\n\n"), true, 2, 65536},
		{"no room keeps nothing of the line", FString::ChrN(65508, TEXT('a')), TEXT("x"), FString::ChrN(65508, TEXT('a')) + TEXT("\n"), true, 2, 65536},
		{"a long write is cut so that the output fills the limit exactly, and later writes are dropped", FString::ChrN(70000, TEXT('a')), TEXT("dropped"),
			FString::ChrN(65508, TEXT('a')) + TEXT("\n"), true, 1, 65536},
		{"a cut one unit short of the limit keeps a character outside the basic plane whole", FString::ChrN(65507, TEXT('a')) + Emoji + TEXT("b"), nullptr,
			FString::ChrN(65507, TEXT('a')) + TEXT("\n"), true, 1, 65535},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FRecordedRun Run;
		Run.Execution->Write(Case.First, EQel_ConsoleOutputLevel::Log, FString());
		if (Case.Second)
		{
			Run.Execution->Write(Case.Second, EQel_ConsoleOutputLevel::Log, FString());
		}
		EXPECT_EQ(Run.Execution->bTruncated, Case.bTruncated);
		EXPECT_EQ(Run.Execution->WrittenLines, Case.WrittenLines);
		// Both writes share a level and an empty category, so the kept text is one message and
		// truncation adds the second.
		ASSERT_EQ(Run.Execution->Messages.Num(), Case.bTruncated ? 2 : 1);
		EXPECT_EQ(Run.Execution->Messages[0].Text, Case.Kept);
		if (Case.bTruncated)
		{
			EXPECT_EQ(Run.Execution->Messages[1].Text, Truncation);
		}
		EXPECT_EQ(Run.Execution->WrittenCharacters, Case.WrittenCharacters);
	}
}

TEST_F(ExecutionOutput, LinesOfOneLevelAndCategoryMergeIntoOneMessage)
{
	FRecordedRun Run;
	Run.Execution->Write(TEXT("one"), EQel_ConsoleOutputLevel::Display, TEXT("LogTemp"));
	// The category differs only in case and still merges, so categories are compared without
	// regard to case.
	Run.Execution->Write(TEXT("two"), EQel_ConsoleOutputLevel::Display, TEXT("logtemp"));
	Run.Execution->Write(TEXT("careful"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp"));
	// Merging looks only at the last message: the warning in between keeps this line from joining
	// the first one, which preserves the order of the output.
	Run.Execution->Write(TEXT("three"), EQel_ConsoleOutputLevel::Display, TEXT("LogTemp"));
	Run.Execution->Write(FString(), EQel_ConsoleOutputLevel::Display, TEXT("LogNet"));

	ASSERT_EQ(Run.Execution->Messages.Num(), 4);
	EXPECT_EQ(Run.Execution->Messages[0].Text, FString(TEXT("one\ntwo\n")));
	EXPECT_EQ(Run.Execution->Messages[1].Text, FString(TEXT("careful\n")));
	EXPECT_EQ(Run.Execution->Messages[2].Text, FString(TEXT("three\n")));
	EXPECT_EQ(Run.Execution->Messages[3].Text, FString(TEXT("\n")));
	EXPECT_EQ(Run.Execution->Messages[3].Category, FString(TEXT("LogNet")));
}

TEST_F(ExecutionOutput, NothingIsRecordedOrDeliveredWithoutAReceiver)
{
	FQel_ConsoleExecution Execution;
	Execution.Write(TEXT("lost"), EQel_ConsoleOutputLevel::Log, FString());
	// With dispatch set, the missing receiver is the only thing left that can hold the output
	// back.
	Execution.bDispatched = true;
	Execution.Finish();
	EXPECT_TRUE(Execution.Messages.IsEmpty());
	EXPECT_EQ(Execution.WrittenLines, 0);
}

// A copied record is a run of its own: it takes the output so far but not the original's shared ownership.
TEST_F(ExecutionOutput, ACopiedRecordKeepsTheOutputButNotTheSharedOwnership)
{
	FRecordedRun Run;
	Run.Execution->Write(TEXT("kept"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp"));
	Run.Execution->PendingOutputs = 2;
	Run.Execution->bFailed = true;

	const FQel_ConsoleExecution Copy(*Run.Execution);
	// The copy is a plain local object with no shared pointer owning it, and it must not claim the
	// owner of the original.
	EXPECT_FALSE(Copy.DoesSharedInstanceExist());
	ASSERT_EQ(Copy.Messages.Num(), 1);
	EXPECT_EQ(Copy.Messages[0].Text, FString(TEXT("kept\n")));
	EXPECT_EQ(Copy.Messages[0].Level, EQel_ConsoleOutputLevel::Warning);
	// Four letters and the line feed.
	EXPECT_EQ(Copy.WrittenCharacters, 5);
	EXPECT_EQ(Copy.WrittenLines, 1);
	EXPECT_EQ(Copy.PendingOutputs, 2);
	EXPECT_TRUE(Copy.bFailed);

	const TSharedRef<FQel_ConsoleExecution> Owned = MakeShared<FQel_ConsoleExecution>(*Run.Execution);
	// Once a shared pointer owns a copy, AsShared must lead to that copy and not to the record it
	// was made from.
	EXPECT_EQ(&*Owned->AsShared(), &*Owned);
	Owned->bDispatched = true;
	Owned->Finish();
	// The copied failure flag also outranks the two copied pending outputs, so the state is not
	// "Pending output".
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Failed")})) << "the receiver is copied along";
	EXPECT_EQ(Run.Execution->Messages.Num(), 1) << "the original keeps its own output";
}

TEST_F(ExecutionOutput, FinishCutsTheOutputIntoBoundedBatchesThenGivesOneState)
{
	FRecordedRun Long;
	Long.Execution->Write(FString::ChrN(9999, TEXT('z')), EQel_ConsoleOutputLevel::Log, TEXT("LogTemp"));
	Long.Dispatch();
	// The 9999 letters and their line feed make 10000 units, cut as 4096 + 4096 + 1808.
	EXPECT_EQ(Long.BatchLengths(), std::vector<int32>({4096, 4096, 1808}));
	EXPECT_EQ(Long.States(), std::vector<FString>({TEXT("Dispatched")}));
	// The state travels in a last delivery without messages, so a receiver can take it as the end
	// of the output so far.
	EXPECT_TRUE(Long.Deliveries.back().Messages.IsEmpty());
	// A message cut across batches repeats its level and category in the later pieces.
	EXPECT_EQ(Long.Deliveries[1].Messages[0].Level, EQel_ConsoleOutputLevel::Log);
	EXPECT_EQ(Long.Deliveries[1].Messages[0].Category, FString(TEXT("LogTemp")));

	FRecordedRun Many;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// Alternating levels prevent merging, so 40 separate messages reach the limit of 32 per
		// batch long before the character limit.
		const EQel_ConsoleOutputLevel Level = Index % 2 ? EQel_ConsoleOutputLevel::Warning : EQel_ConsoleOutputLevel::Display;
		Many.Execution->Write(TEXT("line"), Level, TEXT("LogTemp"));
	}
	Many.Dispatch();
	// Batches of 32 and 8 messages, then the delivery that carries the state.
	ASSERT_EQ(Many.Deliveries.size(), 3u);
	EXPECT_EQ(Many.Deliveries[0].Messages.Num(), 32);
	EXPECT_EQ(Many.Deliveries[1].Messages.Num(), 8);
	EXPECT_TRUE(Many.Execution->Messages.IsEmpty());

	FRecordedRun Quiet;
	// A run without output still reports its state, so the receiver learns that it ended.
	Quiet.Dispatch();
	ASSERT_EQ(Quiet.Deliveries.size(), 1u);
	EXPECT_EQ(Quiet.States(), std::vector<FString>({TEXT("Dispatched")}));
}

TEST_F(ExecutionOutput, TheStateSaysWhetherTheRunFailedOrWaitsForDeferredOutput)
{
	struct FCase
	{
		bool bFailed;
		int32 PendingOutputs;
		const TCHAR* State;
	};
	// Failure wins over pending output, and only a count above zero waits: -1 reads the same as 0.
	const FCase Cases[] = {
		{false, 0, TEXT("Dispatched")},
		{false, 1, TEXT("Pending output")},
		{false, -1, TEXT("Dispatched")},
		{true, 0, TEXT("Failed")},
		{true, 2, TEXT("Failed")},
	};
	for (const FCase& Case : Cases)
	{
		FRecordedRun Run;
		Run.Execution->bFailed = Case.bFailed;
		Run.Execution->PendingOutputs = Case.PendingOutputs;
		// Finish may be called early; the run keeps its output and state until dispatch.
		Run.Execution->Finish();
		EXPECT_TRUE(Run.Deliveries.empty()) << "nothing before dispatch";
		Run.Dispatch();
		EXPECT_EQ(Run.States(), std::vector<FString>({Case.State}));
	}
}

// A receiver may log while it is being called. If that line were captured, each delivery would
// create new output for this run or for the one around it.
TEST_F(ExecutionOutput, WhatTheReceiverLogsIsCapturedNowhere)
{
	FRecordedRun Outer;
	FRecordedRun Run;
	Run.Execution->OnOutput = [&Run](const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State)
	{
		UE_LOG(LogTemp, Warning, TEXT("received %s"), *State);
		Run.Deliveries.push_back({Messages, State});
	};
	// The outer run stands for a command that runs another one: suspending only the inner run
	// during delivery would let the receiver's line land here.
	FQel_ConsoleOutputScope Current(&*Outer.Execution);
	{
		FQel_ConsoleOutputScope Running(&*Run.Execution);
		UE_LOG(LogTemp, Display, TEXT("Spawned 3 actors"));
		Run.Dispatch();
		// The suspension ends with the delivery, so later log lines of the command are captured
		// again.
		EXPECT_EQ(FQel_ConsoleOutputScope::Current(), &*Run.Execution);
	}
	EXPECT_EQ(Run.Text(), FString(TEXT("[LogTemp] Spawned 3 actors\n")));
	EXPECT_TRUE(Run.Execution->Messages.IsEmpty());
	EXPECT_TRUE(Outer.Execution->Messages.IsEmpty());
	EXPECT_EQ(FQel_ConsoleOutputScope::Current(), &*Outer.Execution);
}

TEST_F(ExecutionOutput, TheLogCaptureWritesCategoryAndTextAtTheLineLevel)
{
	struct FCase
	{
		ELogVerbosity::Type Verbosity;
		EQel_ConsoleOutputLevel Level;
	};
	// The BreakOnLog case checks that flag bits are masked off before the level is chosen.
	// NoLogging has no level of its own and falls back to Log.
	const FCase Cases[] = {
		{ELogVerbosity::Fatal, EQel_ConsoleOutputLevel::Fatal},
		{ELogVerbosity::Error, EQel_ConsoleOutputLevel::Error},
		{ELogVerbosity::Warning, EQel_ConsoleOutputLevel::Warning},
		{ELogVerbosity::Display, EQel_ConsoleOutputLevel::Display},
		{ELogVerbosity::Log, EQel_ConsoleOutputLevel::Log},
		{ELogVerbosity::Verbose, EQel_ConsoleOutputLevel::Verbose},
		{ELogVerbosity::VeryVerbose, EQel_ConsoleOutputLevel::VeryVerbose},
		{static_cast<ELogVerbosity::Type>(ELogVerbosity::Warning | ELogVerbosity::BreakOnLog), EQel_ConsoleOutputLevel::Warning},
		{ELogVerbosity::NoLogging, EQel_ConsoleOutputLevel::Log},
	};
	for (const FCase& Case : Cases)
	{
		FRecordedRun Run;
		FQel_ConsoleOutputScope Running(&*Run.Execution);
		FQel_ConsoleLogCapture Device;
		// The device is called directly because a Fatal line sent through UE_LOG would end the
		// process.
		Device.Serialize(TEXT("Spawned 3 actors"), Case.Verbosity, FName(TEXT("LogSpawn")));
		// SetColor carries a colour change and not a line of text, so it must leave no trace in
		// the message checked below.
		Device.Serialize(TEXT("colour"), ELogVerbosity::SetColor, FName(TEXT("LogSpawn")));
		ASSERT_EQ(Run.Execution->Messages.Num(), 1);
		EXPECT_EQ(Run.Execution->Messages[0].Text, FString(TEXT("[LogSpawn] Spawned 3 actors\n")));
		EXPECT_EQ(Run.Execution->Messages[0].Level, Case.Level);
		EXPECT_EQ(Run.Execution->Messages[0].Category, FString(TEXT("LogSpawn")));
	}
}

TEST_F(ExecutionOutput, TheLogCaptureIgnoresLinesWithoutACurrentRun)
{
	FRecordedRun Run;
	UE_LOG(LogTemp, Display, TEXT("before"));
	{
		FQel_ConsoleOutputScope Running(&*Run.Execution);
		{
			// A null scope suspends capture, and its end restores the run of the enclosing scope.
			FQel_ConsoleOutputScope Nothing(nullptr);
			UE_LOG(LogTemp, Display, TEXT("suspended"));
		}
		UE_LOG(LogTemp, Display, TEXT("inside"));
	}
	UE_LOG(LogTemp, Display, TEXT("after"));
	ASSERT_EQ(Run.Execution->Messages.Num(), 1);
	EXPECT_EQ(Run.Execution->Messages[0].Text, FString(TEXT("[LogTemp] inside\n")));
}

TEST_F(ExecutionOutput, ADeferralKeepsTheRunOpenUntilEveryHandleCompletes)
{
	FRecordedRun Run;
	TOptional<FQel_ConsoleDeferredOutput> First;
	{
		FQel_ConsoleOutputScope Running(&*Run.Execution);
		// The handle picks up the current run in its constructor, so it has to be made inside the
		// scope but can outlive it.
		First.Emplace();
	}
	ASSERT_EQ(First->Get(), &*Run.Execution);
	TOptional<FQel_ConsoleDeferredOutput> Copy(First.GetValue());
	// Copying adds a pending output, while moving passes the existing one on and leaves the source
	// empty: the count goes 1, 2 and stays at 2.
	FQel_ConsoleDeferredOutput Moved(std::move(Copy.GetValue()));
	EXPECT_EQ(Copy->Get(), nullptr);
	EXPECT_EQ(Run.Execution->PendingOutputs, 2);

	Run.Dispatch();
	First->Complete();
	// Completing drops the handle's run, so the second call neither lowers the count again nor
	// delivers another state.
	First->Complete();
	EXPECT_EQ(First->Get(), nullptr);
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Pending output")}));

	Run.Execution->Write(TEXT("late"), EQel_ConsoleOutputLevel::Log, FString());
	// This handle was moved from, so destroying it must not close the deferral that Moved now
	// holds.
	Copy.Reset();
	{
		// Leaving the block destroys the last holder, which brings the count from 1 to 0 and
		// delivers the late line with the final state.
		FQel_ConsoleDeferredOutput Gone = std::move(Moved);
	}
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Pending output"), TEXT("Dispatched")}));
	EXPECT_EQ(Run.Text(), FString(TEXT("late\n")));
	EXPECT_EQ(Run.Execution->PendingOutputs, 0);
}

TEST_F(ExecutionOutput, AssigningAHandleCompletesTheDeferralItHeld)
{
	FRecordedRun First;
	FRecordedRun Second;
	TOptional<FQel_ConsoleDeferredOutput> Handle;
	TOptional<FQel_ConsoleDeferredOutput> Other;
	{
		FQel_ConsoleOutputScope Running(&*First.Execution);
		Handle.Emplace();
	}
	{
		FQel_ConsoleOutputScope Running(&*Second.Execution);
		Other.Emplace();
	}
	First.Execution->bDispatched = true;
	Second.Execution->bDispatched = true;

	// The assignment first gives up the only deferral of the first run, which ends that run, and
	// then adds a second one to the other run.
	Handle.GetValue() = Other.GetValue();
	EXPECT_EQ(First.States(), std::vector<FString>({TEXT("Dispatched")}));
	EXPECT_EQ(Second.Execution->PendingOutputs, 2);
	Other.Reset();
	Handle.Reset();
	EXPECT_EQ(Second.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Dispatched")}));
}

// A handle holds the run that was current when it was made: completing it later, under another run, leaves
// that run alone.
TEST_F(ExecutionOutput, AHandleMadeWithoutACurrentRunDoesNothing)
{
	FQel_ConsoleDeferredOutput Handle;
	EXPECT_EQ(Handle.Get(), nullptr);
	FRecordedRun Run;
	Run.Execution->bDispatched = true;
	{
		FQel_ConsoleOutputScope Running(&*Run.Execution);
		Handle.Complete();
		EXPECT_EQ(Handle.Get(), nullptr);
		{
			FQel_ConsoleDeferredOutput Gone(std::move(Handle));
		}
	}
	EXPECT_EQ(Run.Execution->PendingOutputs, 0);
	EXPECT_TRUE(Run.Deliveries.empty());
	// Shows that the run was able to deliver all along, so the empty list above is due to the
	// handle and not to the setup.
	Run.Execution->Finish();
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Dispatched")}));
}

TEST_F(ExecutionOutput, TheScriptObjectWritesAndFailsIntoItsRun)
{
	FRecordedRun Run;
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Execution = Run.Execution;

	// The %s must come out unchanged, since script text is not a format string. No scope is open
	// here, so the script object has to find its run through its own Execution member.
	Execution->Write(TEXT("Spawned %s"));
	Execution->Fail(TEXT("No such weapon."));
	EXPECT_TRUE(Run.Execution->bFailed);
	EXPECT_TRUE(Run.Deliveries.empty()) << "nothing is delivered before dispatch";
	ASSERT_EQ(Run.Execution->Messages.Num(), 2);
	EXPECT_EQ(Run.Execution->Messages[0].Text, FString(TEXT("[LogTemp] Spawned %s\n")));
	EXPECT_EQ(Run.Execution->Messages[0].Level, EQel_ConsoleOutputLevel::Display);
	EXPECT_EQ(Run.Execution->Messages[1].Text, FString(TEXT("[LogTemp] No such weapon.\n")));
	EXPECT_EQ(Run.Execution->Messages[1].Level, EQel_ConsoleOutputLevel::Error);

	Run.Execution->bDispatched = true;
	// After dispatch a script write delivers at once. This one also brings out the two lines held
	// so far, followed by a single state.
	Execution->Write(TEXT("after dispatch"));
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Failed")}));
	EXPECT_EQ(Run.Text(), FString(TEXT("[LogTemp] Spawned %s\n[LogTemp] No such weapon.\n[LogTemp] after dispatch\n")));
}

TEST_F(ExecutionOutput, ACompletedScriptObjectNoLongerWritesFailsOrDefers)
{
	FRecordedRun Run;
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Execution = Run.Execution;
	Execution->Handler = NewObject<UQel_ConsoleRegistry>();
	// Set so that a write or failure that slipped through after completion would show up as a
	// delivery.
	Run.Execution->bDispatched = true;

	Execution->Complete();
	EXPECT_TRUE(Execution->bCompleted);
	EXPECT_EQ(Execution->Handler.Get(), nullptr);
	EXPECT_FALSE(Execution->IsActive());
	Execution->Write(TEXT("ignored"));
	Execution->Fail(TEXT("ignored"));
	Execution->Defer();
	EXPECT_TRUE(Run.Deliveries.empty());
	EXPECT_FALSE(Run.Execution->bFailed);
	EXPECT_FALSE(Execution->bDeferred);
	EXPECT_EQ(Run.Execution->PendingOutputs, 0);
}

// Failing after dispatch reports "Failed" at once although a deferral is open, and closing that
// deferral reports "Failed" again: the flag stays set for the rest of the run.
TEST_F(ExecutionOutput, AFailureWhileDeferredEndsTheRunFailedWhateverIsStillOpen)
{
	FRecordedRun Run;
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Execution = Run.Execution;
	TOptional<FQel_ConsoleDeferredOutput> Deferral;
	{
		FQel_ConsoleOutputScope Running(&*Run.Execution);
		Deferral.Emplace();
	}
	Run.Dispatch();
	Execution->Fail(TEXT("Target lost."));
	Deferral.Reset();

	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Failed"), TEXT("Failed")}));
	EXPECT_EQ(Run.Text(), FString(TEXT("[LogTemp] Target lost.\n")));
}

TEST_F(ExecutionOutput, ABatchNeverEndsInsideACharacterOutsideTheBasicPlane)
{
	FRecordedRun Run;
	const FString Emoji(TEXT("\U0001F600"));
	// The emoji takes units 4096 and 4097, across the batch limit. The first batch therefore stops
	// at 4095, and the second holds 2 + 10 + 1 = 13 units with the line feed.
	const FString Text = FString::ChrN(4095, TEXT('a')) + Emoji + FString::ChrN(10, TEXT('b'));
	Run.Execution->Write(Text, EQel_ConsoleOutputLevel::Log, FString());
	Run.Dispatch();

	EXPECT_EQ(Run.BatchLengths(), std::vector<int32>({4095, 13}));
	ASSERT_GE(Run.Deliveries.size(), 2u);
	EXPECT_EQ(Run.Deliveries[1].Messages[0].Text, Emoji + FString::ChrN(10, TEXT('b')) + TEXT("\n"));
	EXPECT_EQ(Run.Text(), Text + TEXT("\n"));
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Dispatched")}));
}

// Delivery reaches the transport and the history, which live on the game thread: completing a run from
// another thread is a programming error that stops the game instead of racing it.
TEST(ExecutionOutputDeathTest, DeliveringARunOffTheGameThreadAsserts)
{
	// In this style the child process starts the test binary afresh and runs only this test up to
	// the death statement, which suits statements that start threads.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// Joining at once keeps the locals captured by reference alive for as long as the worker uses
	// them.
	const auto OnWorker = [](auto Work) { std::thread(Work).join(); };
	EXPECT_DEATH(
		{
			FRecordedRun Run;
			OnWorker([&Run] { Run.Dispatch(); });
		},
		"Assertion failed: IsInGameThread");
	// Destroying a handle completes it, so letting one go out of scope on a worker is subject to
	// the same rule as an explicit call.
	EXPECT_DEATH(
		{
			FRecordedRun Run;
			TOptional<FQel_ConsoleDeferredOutput> Deferral;
			{
				FQel_ConsoleOutputScope Running(&*Run.Execution);
				Deferral.Emplace();
			}
			OnWorker([&Deferral] { Deferral.Reset(); });
		},
		"Assertion failed: IsInGameThread");
	// The flag is set by hand because Defer needs a registry, and completing a script object that
	// is not deferred delivers nothing.
	EXPECT_DEATH(
		{
			FRecordedRun Run;
			UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
			Execution->Execution = Run.Execution;
			Execution->bDeferred = true;
			OnWorker([Execution] { Execution->Complete(); });
		},
		"Assertion failed: IsInGameThread");
}

namespace
{
	// A registry to park deferred executions in, released again with the test.
	class DeferredExecution : public ExecutionOutput
	{
	protected:
		void SetUp() override
		{
			ExecutionOutput::SetUp();
			// The registry outlives a single test, so one left by an earlier test would break the
			// checks that none exists or that it holds exactly one execution.
			QelConsole::ResetDefinitions();
		}
		void TearDown() override
		{
			// Parked executions are let go while the log capture is still installed, in the
			// reverse order of SetUp.
			QelConsole::ResetDefinitions();
			ExecutionOutput::TearDown();
		}
	};
}

TEST_F(DeferredExecution, DeferringWithoutARegistryDoesNothing)
{
	ASSERT_EQ(QelConsole::CurrentRegistry(), nullptr);
	FRecordedRun Run;
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Execution = Run.Execution;
	Execution->Defer();
	EXPECT_FALSE(Execution->bDeferred);
	EXPECT_EQ(Run.Execution->PendingOutputs, 0);
	EXPECT_EQ(QelConsole::CurrentRegistry(), nullptr) << "deferring never makes a registry";
}

TEST_F(DeferredExecution, ADeferredRunIsParkedInTheRegistryUntilItCompletes)
{
	// Unlike CurrentRegistry, this call provides a registry after a reset, and Defer needs one to
	// park the execution in.
	UQel_ConsoleRegistry* Registry = QelConsole::DefinitionRegistry();
	FRecordedRun Run;
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Execution = Run.Execution;
	Execution->Defer();
	// Deferring twice counts once, so a single Complete is enough to end the run.
	Execution->Defer();
	EXPECT_TRUE(Execution->bDeferred);
	EXPECT_EQ(Run.Execution->PendingOutputs, 1);
	ASSERT_EQ(Registry->ActiveExecutions.Num(), 1);
	EXPECT_EQ(Registry->ActiveExecutions[0].Get(), Execution);

	Run.Dispatch();
	// The local pointer does not protect the object from collection; only its place in the
	// registry does.
	CollectGarbage();
	ASSERT_EQ(Registry->ActiveExecutions.Num(), 1) << "the registry keeps a parked execution alive";
	Execution->Complete();
	Execution->Complete();
	EXPECT_TRUE(Registry->ActiveExecutions.IsEmpty());
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Dispatched")}));
	EXPECT_EQ(Run.Execution->PendingOutputs, 0);
}

TEST_F(DeferredExecution, AReceiverThatCompletesTheRunAgainClosesTheDeferralOnce)
{
	// Called only so that a registry exists; without one Defer would do nothing.
	QelConsole::DefinitionRegistry();
	FRecordedRun Run;
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Execution = Run.Execution;
	Execution->Defer();
	Run.Dispatch();
	// Replaced after the dispatch, so only the delivery made by Complete calls back into the
	// script object.
	Run.Execution->OnOutput = [&Run, Execution](const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State)
	{
		Run.Deliveries.push_back({Messages, State});
		// This call arrives while the outer Complete is still delivering. The deferral must
		// already count as closed by then, or the pending count would fall below zero and the
		// state would be delivered again.
		Execution->Complete();
	};

	Execution->Complete();
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Dispatched")}));
	EXPECT_EQ(Run.Execution->PendingOutputs, 0);
}

TEST_F(DeferredExecution, ADeferredScriptObjectThatIsDestroyedCompletesItsRun)
{
	UQel_ConsoleRegistry* Registry = QelConsole::DefinitionRegistry();
	FRecordedRun Run;
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Execution = Run.Execution;
	Execution->Defer();
	Run.Dispatch();

	// Starts destruction directly, since a garbage collection would not take an object that the
	// registry still holds.
	Execution->ConditionalBeginDestroy();
	EXPECT_TRUE(Registry->ActiveExecutions.IsEmpty());
	EXPECT_EQ(Execution->Execution.Get(), nullptr);
	EXPECT_EQ(Run.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Dispatched")}));
}

// Being active depends on the player here, not on a run: the Execution member is left unset
// throughout.
TEST_F(DeferredExecution, TheScriptObjectIsActiveWhileItsPlayerLives)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	EXPECT_FALSE(Execution->IsActive()) << "no player";
	EXPECT_EQ(Execution->GetWorld(), nullptr);

	APlayerController* Player = Game.GetPlayerController();
	Execution->Player = Player;
	EXPECT_TRUE(Execution->IsActive());
	EXPECT_EQ(Execution->GetWorld(), Game.GetWorld());

	// A player marked as garbage counts as gone immediately, before any collection has run, and
	// the world is reached through the player, so it goes too.
	Player->MarkAsGarbage();
	EXPECT_FALSE(Execution->IsActive());
	EXPECT_EQ(Execution->GetWorld(), nullptr);
}
