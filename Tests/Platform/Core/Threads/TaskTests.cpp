/*
 * Runs work on the task pool, through pipes that serialise it, and through the queue that carries
 * work back to the game thread, and checks GUID creation from several threads. Most lambdas record
 * into locals captured by reference, so a test must wait, join or pump before it reads them. Work
 * sent to ENamedThreads::GameThread sits in a shared queue until PumpQueue runs it and returns how
 * many entries ran. Where a test needs a task to be unfinished, a promise holds it at a known
 * point instead of relying on timing.
 */
#include "Async/Async.h"
#include "CoreGlobals.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Guid.h"
#include "Tasks/Pipe.h"
#include "Tasks/Task.h"
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace UE::Tasks;

namespace
{
	// Pumps nothing and drops whatever a failed test left queued.
	class GameThreadQueueTest : public ::testing::Test
	{
	protected:
		// Clearing before as well as after keeps the exact PumpQueue counts right even if a test
		// outside this fixture left work queued.
		void SetUp() override { QelGameThread::DiscardQueue(); }
		void TearDown() override { QelGameThread::DiscardQueue(); }
	};
}

TEST(Tasks, LaunchRunsOffTheCallingThreadAndGivesTheResult)
{
	// The lambda turns the thread check into its result: 42 can only come back if it ran off the
	// game thread.
	TTask<int32> Task = Launch(TEXT("Answer"), [] { return IsInGameThread() ? -1 : 42; });
	EXPECT_TRUE(Task.IsValid());
	EXPECT_EQ(Task.GetResult(), 42);
	EXPECT_TRUE(Task.IsCompleted());

	FTask Void = Launch(TEXT("Void"), [] {}, ETaskPriority::BackgroundLow);
	EXPECT_TRUE(Void.Wait());
	EXPECT_TRUE(Void.IsCompleted());
}

TEST(Tasks, DefaultTaskIsInvalidAndCountsAsCompleted)
{
	FTask Task;
	EXPECT_FALSE(Task.IsValid());
	EXPECT_TRUE(Task.IsCompleted());
	EXPECT_TRUE(Task.Wait());
	// Even a zero timeout succeeds, because an empty task has nothing left to wait for.
	EXPECT_TRUE(Task.Wait(FTimespan::Zero()));
}

TEST(Tasks, WaitWithATimeoutReportsAnUnfinishedTask)
{
	// The task cannot finish before set_value, so the 20 ms wait below must time out however slow
	// or fast the machine is.
	std::promise<void> Release;
	std::shared_future<void> Released = Release.get_future().share();
	FTask Task = Launch(TEXT("Blocked"), [Released] { Released.wait(); });
	EXPECT_FALSE(Task.Wait(FTimespan::FromMilliseconds(20)));
	EXPECT_FALSE(Task.IsCompleted());
	Release.set_value();
	EXPECT_TRUE(Task.Wait(FTimespan::FromSeconds(30)));
	EXPECT_TRUE(Task.IsCompleted());
}

TEST(Pipe, RunsTasksOneAtATimeInLaunchOrderOnWorkers)
{
	FPipe Pipe(TEXT("Ordered"));
	constexpr int32 Count = 300;
	std::vector<int32> Order; // unguarded on purpose: the pipe alone must serialise access
	// Running counts the tasks inside the body at this moment and MostAtOnce keeps its peak, which
	// stays at 1 if the pipe never overlaps two tasks.
	std::atomic<int32> Running{0};
	std::atomic<int32> MostAtOnce{0};
	std::atomic<int32> OnGameThread{0};
	std::vector<TTask<int32>> Tasks;
	for (int32 I = 0; I < Count; ++I)
	{
		Tasks.push_back(Pipe.Launch(TEXT("Step"), [&, I]
			{
				const int32 Now = ++Running;
				int32 Seen = MostAtOnce.load();
				// A failed exchange reloads Seen, so the loop ends once this value is stored or a
				// peak at least as high is there. With Now 2 and Seen 1 it stores 2; if another
				// task stored 3 first, Seen becomes 3 and the loop stops.
				while (Now > Seen && !MostAtOnce.compare_exchange_weak(Seen, Now)) {}
				OnGameThread += IsInGameThread() ? 1 : 0;
				// Steps 0, 50, 100, 150, 200 and 250 pause before recording, which gives a later
				// step time to overtake them if the pipe allowed it.
				if (I % 50 == 0)
				{
					FPlatformProcess::Sleep(0.002f);
				}
				Order.push_back(I);
				--Running;
				return I * 2;
			}, ETaskPriority::BackgroundLow));
	}
	// This wait has to come before Order is read, since the vector has no lock of its own.
	EXPECT_TRUE(Pipe.WaitUntilEmpty());
	EXPECT_FALSE(Pipe.HasWork());
	// Fatal on a mismatch, because the loop below indexes Order up to Count - 1.
	ASSERT_EQ(Order.size(), static_cast<size_t>(Count));
	for (int32 I = 0; I < Count; ++I)
	{
		EXPECT_EQ(Order[static_cast<size_t>(I)], I);
		EXPECT_TRUE(Tasks[static_cast<size_t>(I)].IsCompleted());
		EXPECT_EQ(Tasks[static_cast<size_t>(I)].GetResult(), I * 2);
	}
	EXPECT_EQ(MostAtOnce.load(), 1);
	EXPECT_EQ(OnGameThread.load(), 0);
}

TEST(Pipe, HasWorkUntilItsLastTaskCompletes)
{
	FPipe Pipe(TEXT("Busy"));
	EXPECT_FALSE(Pipe.HasWork());
	std::promise<void> Release;
	std::shared_future<void> Released = Release.get_future().share();
	FTask First = Pipe.Launch(TEXT("Blocked"), [Released] { Released.wait(); });
	// Second reads First from a worker, so First must stay alive until the pipe is empty. The
	// result is true only if the pipe marks a task completed before it starts the next one.
	TTask<bool> Second = Pipe.Launch(TEXT("After"), [&First] { return First.IsCompleted(); });
	EXPECT_TRUE(Pipe.HasWork());
	EXPECT_FALSE(Pipe.WaitUntilEmpty(FTimespan::FromMilliseconds(20)));
	EXPECT_FALSE(Second.IsCompleted());
	Release.set_value();
	EXPECT_TRUE(Pipe.WaitUntilEmpty());
	EXPECT_FALSE(Pipe.HasWork());
	EXPECT_TRUE(First.IsCompleted());
	EXPECT_TRUE(Second.GetResult());
}

TEST(Pipe, TaskLaunchedFromInsideThePipeRunsAfterTheCurrentOne)
{
	FPipe Pipe(TEXT("Chained"));
	std::vector<int32> Order;
	Pipe.Launch(TEXT("Outer"), [&]
		{
			// Inner is queued while Outer still occupies the pipe. The sleep leaves Inner time to
			// push 2 first if the pipe let it start early, and the wait below must also cover work
			// added after the first launch.
			Pipe.Launch(TEXT("Inner"), [&] { Order.push_back(2); });
			FPlatformProcess::Sleep(0.005f);
			Order.push_back(1);
		});
	EXPECT_TRUE(Pipe.WaitUntilEmpty());
	EXPECT_EQ(Order, (std::vector<int32>{1, 2}));
}

TEST(Pipe, SeparatePipesDoNotWaitForEachOther)
{
	FPipe Left(TEXT("Left"));
	FPipe Right(TEXT("Right"));
	std::promise<void> RightRan;
	std::shared_future<void> RightDone = RightRan.get_future().share();
	TTask<bool> Waiting = Left.Launch(TEXT("WaitsForRight"), [RightDone]
		{
			// The bounded wait makes the test fail with false instead of hanging if Right were
			// held up behind Left. When this task starts first it blocks its worker, so Right
			// needs another one.
			return RightDone.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
		});
	Right.Launch(TEXT("Signals"), [&RightRan] { RightRan.set_value(); });
	EXPECT_TRUE(Waiting.GetResult());
	EXPECT_TRUE(Left.WaitUntilEmpty());
	EXPECT_TRUE(Right.WaitUntilEmpty());
}

TEST(Pipe, DestructionWaitsForQueuedTasks)
{
	// Declared outside the inner scope so that it outlives the pipe, whose destructor is the only
	// thing that waits for the steps.
	std::atomic<int32> Ran{0};
	{
		FPipe Pipe(TEXT("Doomed"));
		for (int32 I = 0; I < 20; ++I)
		{
			// The count rises after the sleep, so a destructor that returned early would leave Ran
			// below 20.
			Pipe.Launch(TEXT("Step"), [&Ran] { FPlatformProcess::Sleep(0.0005f); ++Ran; });
		}
	}
	EXPECT_EQ(Ran.load(), 20);
}

TEST_F(GameThreadQueueTest, PipeResultsReachTheGameThreadOnlyWhenPumped)
{
	FPipe Pipe(TEXT("Storage"));
	std::vector<int32> Delivered;
	std::vector<bool> DeliveredOnGameThread;
	for (int32 I = 0; I < 10; ++I)
	{
		// Each result makes two hops: the worker only queues the inner lambda, and the pump later
		// runs it on this thread. The two vectors are therefore touched by one thread and need no
		// lock.
		Pipe.Launch(TEXT("Write"), [&Delivered, &DeliveredOnGameThread, I]
			{
				AsyncTask(ENamedThreads::GameThread, [&Delivered, &DeliveredOnGameThread, I]
					{
						Delivered.push_back(I);
						DeliveredOnGameThread.push_back(IsInGameThread());
					});
			});
	}
	// The game thread waits without pumping: the pipe must not need it.
	EXPECT_TRUE(Pipe.WaitUntilEmpty());
	EXPECT_TRUE(QelGameThread::HasPendingWork());
	EXPECT_TRUE(Delivered.empty());

	// The first pump drains all ten entries in pipe order, so the second one below finds nothing
	// and returns 0.
	EXPECT_EQ(QelGameThread::PumpQueue(), 10);
	EXPECT_EQ(Delivered, (std::vector<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
	EXPECT_EQ(DeliveredOnGameThread, std::vector<bool>(10, true));
	EXPECT_FALSE(QelGameThread::HasPendingWork());
	EXPECT_EQ(QelGameThread::PumpQueue(), 0);
}

TEST_F(GameThreadQueueTest, WorkQueuedWhilePumpingWaitsForTheNextPump)
{
	std::vector<int32> Ran;
	AsyncTask(ENamedThreads::GameThread, [&Ran]
		{
			Ran.push_back(1);
			// A pump runs only what was queued before it began. Without that rule, work that
			// queues itself again would keep a single pump going forever.
			AsyncTask(ENamedThreads::GameThread, [&Ran] { Ran.push_back(2); });
		});
	EXPECT_EQ(QelGameThread::PumpQueue(), 1);
	EXPECT_EQ(Ran, (std::vector<int32>{1}));
	EXPECT_TRUE(QelGameThread::HasPendingWork());
	EXPECT_EQ(QelGameThread::PumpQueue(), 1);
	EXPECT_EQ(Ran, (std::vector<int32>{1, 2}));
}

TEST_F(GameThreadQueueTest, DiscardDropsQueuedWorkWithoutRunningIt)
{
	// The shared count is the probe: each queued lambda holds a reference, so a count of 1 after
	// the discard shows both callables were destroyed, and a value of 0 shows neither ran.
	const TSharedRef<int32> Captured = MakeShared<int32>(0);
	AsyncTask(ENamedThreads::GameThread, [Captured] { *Captured = 1; });
	AsyncTask(ENamedThreads::GameThread, [Captured] { *Captured = 2; });
	EXPECT_EQ(QelGameThread::DiscardQueue(), 2);
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 1);
	EXPECT_EQ(QelGameThread::PumpQueue(), 0);
	EXPECT_EQ(*Captured, 0);
}

TEST_F(GameThreadQueueTest, QueueAcceptsWorkFromManyThreadsAtOnce)
{
	constexpr int32 Threads = 4;
	constexpr int32 PerThread = 250;
	std::vector<std::vector<int32>> Seen(Threads);
	std::vector<std::thread> Producers;
	for (int32 T = 0; T < Threads; ++T)
	{
		Producers.emplace_back([&Seen, T]
			{
				for (int32 I = 0; I < PerThread; ++I)
				{
					AsyncTask(ENamedThreads::GameThread, [&Seen, T, I] { Seen[static_cast<size_t>(T)].push_back(I); });
				}
			});
	}
	for (std::thread& Producer : Producers)
	{
		Producer.join();
	}
	// All producers are joined first, so one pump finds the full 4 * 250 = 1000 entries. Order is
	// checked per producer, as the interleaving between them is not fixed.
	EXPECT_EQ(QelGameThread::PumpQueue(), Threads * PerThread);
	for (const std::vector<int32>& FromOne : Seen)
	{
		ASSERT_EQ(FromOne.size(), static_cast<size_t>(PerThread));
		for (int32 I = 0; I < PerThread; ++I)
		{
			EXPECT_EQ(FromOne[static_cast<size_t>(I)], I);
		}
	}
}

TEST(AsyncTask, BackgroundThreadNamesRunOnTheWorkers)
{
	for (ENamedThreads::Type Thread : {ENamedThreads::AnyThread, ENamedThreads::AnyBackgroundThreadNormalTask})
	{
		std::promise<bool> OnGameThread;
		std::future<bool> Result = OnGameThread.get_future();
		AsyncTask(Thread, [&OnGameThread] { OnGameThread.set_value(IsInGameThread()); });
		// Checked before get(), which would block without limit if the task never ran.
		ASSERT_EQ(Result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
		EXPECT_FALSE(Result.get());
	}
	EXPECT_FALSE(QelGameThread::HasPendingWork());
}

TEST(Guid, NewGuidIsDistinctAcrossThreads)
{
	constexpr int32 Threads = 4;
	constexpr int32 PerThread = 2000;
	// The outer vector has its full size before any thread starts and each maker appends only to
	// its own element, so no lock is needed.
	std::vector<std::vector<FGuid>> Made(Threads);
	std::vector<std::thread> Makers;
	for (int32 T = 0; T < Threads; ++T)
	{
		Makers.emplace_back([&Made, T]
			{
				for (int32 I = 0; I < PerThread; ++I)
				{
					Made[static_cast<size_t>(T)].push_back(FGuid::NewGuid());
				}
			});
	}
	for (std::thread& Maker : Makers)
	{
		Maker.join();
	}
	// A set drops duplicates, so its size reaches 4 * 2000 = 8000 only if every GUID differs.
	std::set<FGuid> All;
	for (const std::vector<FGuid>& FromOne : Made)
	{
		for (const FGuid& Guid : FromOne)
		{
			EXPECT_TRUE(Guid.IsValid());
			All.insert(Guid);
		}
	}
	EXPECT_EQ(All.size(), static_cast<size_t>(Threads * PerThread));
}

namespace
{
	// Exits the process with a pipe still full of work, the pool created before or after the pipe.
	[[noreturn]] void ExitWithQueuedPipeWork(bool bPoolFirst)
	{
		// Static objects are destroyed in reverse order of construction, so running a task before
		// the pipe exists lets the two calls cover both teardown orders.
		if (bPoolFirst)
		{
			Launch(TEXT("StartsThePool"), [] {}).Wait();
		}
		// Static because std::exit destroys static objects but does not unwind the stack: a local
		// pipe would never have its destructor run.
		static FPipe Pipe(TEXT("AtExit"));
		static std::atomic<int32> Ran{0};
		for (int32 I = 0; I < 20; ++I)
		{
			Pipe.Launch(TEXT("Step"), []
				{
					FPlatformProcess::Sleep(0.001f);
					// Only the twentieth increment prints, so the text on stderr proves that every
					// step ran.
					if (++Ran == 20)
					{
						std::fprintf(stderr, "all 20 ran\n");
					}
				});
		}
		std::exit(0);
	}
}

TEST(TasksDeathTest, ProcessExitRunsQueuedPipeWorkAndJoinsTheWorkers)
{
	// The threadsafe style starts the test binary afresh for the child. A plain fork would copy
	// only the calling thread, not pool workers that earlier tests started.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(ExitWithQueuedPipeWork(false), ::testing::ExitedWithCode(0), "all 20 ran");
	EXPECT_EXIT(ExitWithQueuedPipeWork(true), ::testing::ExitedWithCode(0), "all 20 ran");
}
