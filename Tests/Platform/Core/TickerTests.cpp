/*
 * Drives tickers by hand and checks which steps ran, mostly by letting each step append a letter
 * to a log, so one string shows both the set and the order. Time moves only by the delta passed to
 * Tick, never by a real clock. A step's return value decides whether it stays, and its handle
 * turns invalid once the step is gone, whether it finished, was removed, lost its owner or lost
 * its ticker.
 */
#include "Containers/Ticker.h"
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	// A local ticker per test: the core ticker is process-wide.
	class TickerTest : public ::testing::Test
	{
	protected:
		FTSTicker Ticker;
		std::string Log;

		FTSTicker::FDelegateHandle Add(char Name, float Delay, bool bRepeat = false)
		{
			// bRepeat is handed back as the step's return value, so the default of false makes a
			// step that runs once.
			return Ticker.AddTicker(FTickerDelegate::CreateLambda([this, Name, bRepeat](float) { Log += Name; return bRepeat; }), Delay);
		}
	};

	struct FStepOwner
	{
		int32 Runs = 0;
		// Returns true so that only the loss of the owner can end the step.
		bool Step(float) { ++Runs; return true; }
	};
}

TEST_F(TickerTest, DueStepsRunInTheOrderTheyWereAdded)
{
	Add('A', 0.0f, true);
	Add('B', 0.0f, true);
	Add('C', 0.0f, true);
	Ticker.Tick(0.016f);
	Ticker.Tick(0.016f);
	EXPECT_EQ(Log, "ABCABC");
}

TEST_F(TickerTest, ZeroDelayStepRunsOnTheNextTickNeverInsideAddTicker)
{
	const FTSTicker::FDelegateHandle Handle = Add('A', 0.0f);
	EXPECT_EQ(Log, "");
	EXPECT_TRUE(Handle.IsValid());
	Ticker.Tick(0.0f);
	EXPECT_EQ(Log, "A");
	// The handle is const and still changes its answer, because validity reflects the ticker's
	// state and not a flag in the handle.
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(TickerTest, StepAddedByARunningStepWaitsForTheNextTick)
{
	Ticker.AddTicker(FTickerDelegate::CreateLambda([this](float)
		{
			Log += 'A';
			Add('B', 0.0f);
			// A negative delay behaves like zero and does not make the step run in the current
			// tick. The first tick gives A and D, which both finish, and the second gives B and C.
			Add('C', -1.0f);
			return false;
		}));
	Add('D', 0.0f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Log, "AD");
	Ticker.Tick(0.1f);
	EXPECT_EQ(Log, "ADBC");
}

TEST_F(TickerTest, DelayedStepFirstRunsWhenTickerTimeReachesItsDelay)
{
	struct FCase
	{
		float Delay;
		float Step;
		// The first tick at which the summed steps reach the delay: for 0.5 with steps of 0.2 the
		// sums are 0.2, 0.4 and 0.6, so the third.
		int32 TicksToFire;
	};
	// Float steps that add up to the delay as written must reach it, whatever float rounding does.
	const FCase Cases[] = {
		{0.3f, 0.1f, 3},
		{0.5f, 0.2f, 3},
		{1.0f, 1.0f, 1},
		{0.05f, 0.01f, 5},
		{1.0f / 60.0f, 1.0f / 60.0f, 1},
		{2.0f, 0.7f, 3},
	};
	for (const FCase& Case : Cases)
	{
		FTSTicker Local;
		int32 Runs = 0;
		Local.AddTicker(TEXT("Delayed"), Case.Delay, [&Runs](float) { ++Runs; return false; });
		int32 Ticks = 0;
		// The cap keeps a step that never fires from hanging the test; Ticks then ends at 100 and
		// fails the comparison.
		while (Runs == 0 && Ticks < 100)
		{
			Local.Tick(Case.Step);
			++Ticks;
		}
		EXPECT_EQ(Ticks, Case.TicksToFire) << "delay " << Case.Delay << " step " << Case.Step;
		EXPECT_EQ(Runs, 1);
	}
}

TEST_F(TickerTest, RepeatingStepRunsEveryTickOrEveryDelaySeconds)
{
	Add('E', 0.0f, true);
	// With ticks of 0.25 this step is due at 0.5, 1.0 and 1.5, which are ticks 2, 4 and 6, and it
	// follows E in each of them.
	Add('H', 0.5f, true);
	for (int32 I = 0; I < 6; ++I)
	{
		Ticker.Tick(0.25f);
	}
	EXPECT_EQ(Log, "EEHEEHEEH");
}

TEST_F(TickerTest, EachRunIsGivenTheTicksDeltaTime)
{
	std::vector<float> Deltas;
	Ticker.AddTicker(TEXT("Deltas"), 0.0f, [&Deltas](float Delta) { Deltas.push_back(Delta); return true; });
	Ticker.Tick(0.25f);
	Ticker.Tick(0.5f);
	// Each call gets the delta of its own tick, not the running total of 0.75.
	EXPECT_EQ(Deltas, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(TickerTest, ReturningFalseRemovesTheStep)
{
	const FTSTicker::FDelegateHandle Once = Add('A', 0.0f, false);
	const FTSTicker::FDelegateHandle Again = Add('B', 0.0f, true);
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Log, "ABB");
	EXPECT_FALSE(Once.IsValid());
	EXPECT_TRUE(Again.IsValid());
}

TEST_F(TickerTest, StepThatRemovesItselfNeverRunsAgain)
{
	FTSTicker::FDelegateHandle Self;
	// Self is captured by reference because it is assigned only after AddTicker returns. The
	// removal inside the step outweighs its return value of true.
	Self = Ticker.AddTicker(FTickerDelegate::CreateLambda([this, &Self](float)
		{
			Log += 'A';
			FTSTicker::RemoveTicker(Self);
			return true;
		}));
	Ticker.Tick(0.1f);
	EXPECT_FALSE(Self.IsValid());
	Ticker.Tick(0.1f);
	EXPECT_EQ(Log, "A");
}

TEST_F(TickerTest, StepRemovedByAnotherStepDoesNotRunEvenInTheSameTick)
{
	FTSTicker::FDelegateHandle Before = Add('B', 0.0f, true);
	// Filled in after the removing step is added, so this step comes later in the same tick. The
	// first tick logs B and R, and A is skipped although it was due.
	FTSTicker::FDelegateHandle After;
	Ticker.AddTicker(FTickerDelegate::CreateLambda([this, &Before, &After](float)
		{
			Log += 'R';
			FTSTicker::RemoveTicker(Before);
			FTSTicker::RemoveTicker(After);
			return true;
		}));
	After = Add('A', 0.0f, true);
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Log, "BRR");
	EXPECT_FALSE(Before.IsValid());
	EXPECT_FALSE(After.IsValid());
}

TEST_F(TickerTest, RemoveTickerIsSafeForEmptyFinishedAndOrphanedHandles)
{
	FTSTicker::RemoveTicker(FTSTicker::FDelegateHandle());
	const FTSTicker::FDelegateHandle Finished = Add('A', 0.0f);
	Ticker.Tick(0.1f);
	FTSTicker::RemoveTicker(Finished);
	FTSTicker::RemoveTicker(Finished);

	// Its ticker is destroyed at the end of the block. RemoveTicker is called without a ticker
	// object, so the handle alone must reveal that nothing is left to remove.
	FTSTicker::FDelegateHandle Orphan;
	{
		FTSTicker Gone;
		Orphan = Gone.AddTicker(TEXT("Orphan"), 0.0f, [](float) { return true; });
	}
	EXPECT_FALSE(Orphan.IsValid());
	FTSTicker::RemoveTicker(Orphan);

	const FTSTicker::FDelegateHandle Kept = Add('K', 0.0f, true);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Log, "AK");
	EXPECT_TRUE(Kept.IsValid());
}

TEST_F(TickerTest, RemovedStepReleasesItsCallableAtOnce)
{
	const TSharedRef<int32> Captured = MakeShared<int32>(7);
	const FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(TEXT("Holds"), 10.0f, [Captured](float) { return true; });
	// One reference is the local and one belongs to the stored callable. No Tick follows, so the
	// removal itself must release the second.
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 2);
	FTSTicker::RemoveTicker(Handle);
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 1);
	EXPECT_FALSE(Handle.IsValid());
}

TEST_F(TickerTest, WeakStepDoesNothingOnceItsOwnerIsGone)
{
	TSharedPtr<FStepOwner> Owner = MakeShared<FStepOwner>();
	// CreateSP refers to its owner weakly, so Owner.Reset() below destroys it. The next tick then
	// drops the step instead of calling it.
	const FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(FTickerDelegate::CreateSP(Owner.ToSharedRef(), &FStepOwner::Step));
	Ticker.Tick(0.1f);
	EXPECT_EQ(Owner->Runs, 1);
	Owner.Reset();
	Add('A', 0.0f, true);
	Ticker.Tick(0.1f);
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Log, "A");
}

TEST_F(TickerTest, StepsAddedWithUnboundDelegatesAreRefused)
{
	EXPECT_FALSE(Ticker.AddTicker(FTickerDelegate()).IsValid());
	EXPECT_FALSE(Ticker.AddTicker(TEXT("Empty"), 0.0f, TFunction<bool(float)>()).IsValid());
	Ticker.Tick(0.1f);
}

TEST_F(TickerTest, ResetRemovesEveryStepEvenDuringATick)
{
	const FTSTicker::FDelegateHandle First = Add('A', 0.0f, true);
	// Returning true after Reset does not bring the step back, and Z, which was due later in the
	// same tick, no longer runs.
	Ticker.AddTicker(FTickerDelegate::CreateLambda([this](float) { Log += 'R'; Ticker.Reset(); return true; }));
	const FTSTicker::FDelegateHandle Last = Add('Z', 0.0f, true);
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Log, "AR");
	EXPECT_FALSE(First.IsValid());
	EXPECT_FALSE(Last.IsValid());
}

TEST(CoreTicker, IsOneProcessWideTicker)
{
	FTSTicker& Core = FTSTicker::GetCoreTicker();
	EXPECT_EQ(&Core, &FTSTicker::GetCoreTicker());
	int32 Runs = 0;
	const FTSTicker::FDelegateHandle Handle = Core.AddTicker(TEXT("Core"), 0.0f, [&Runs](float) { ++Runs; return true; });
	FTSTicker::GetCoreTicker().Tick(0.1f);
	// The step captures the local Runs by reference and the core ticker outlives this test, so the
	// step must be removed before returning.
	FTSTicker::GetCoreTicker().RemoveTicker(Handle);
	FTSTicker::GetCoreTicker().Tick(0.1f);
	EXPECT_EQ(Runs, 1);
}
