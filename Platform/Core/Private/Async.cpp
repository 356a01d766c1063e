#include "Async/Async.h"

#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"
#include "Tasks/Task.h"

#include <mutex>
#include <utility>
#include <vector>

namespace
{
	struct FGameThreadQueue
	{
		std::mutex Mutex;
		std::vector<TUniqueFunction<void()>> Items;
	};

	// Worker threads queue work here up to process exit (a pipe's destructor lets its last tasks run during
	// static destruction), so it is made on first use and never freed.
	FGameThreadQueue& Queue()
	{
		static FGameThreadQueue* Instance = new FGameThreadQueue();
		return *Instance;
	}

	std::vector<TUniqueFunction<void()>> TakeAll()
	{
		FGameThreadQueue& Q = Queue();
		std::lock_guard Lock(Q.Mutex);
		return std::exchange(Q.Items, {});
	}
}

void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function)
{
	if (!Function.IsSet())
	{
		return;
	}
	if (Thread == ENamedThreads::GameThread)
	{
		FGameThreadQueue& Q = Queue();
		std::lock_guard Lock(Q.Mutex);
		Q.Items.push_back(std::move(Function));
		return;
	}
	UE::Tasks::Launch(TEXT("AsyncTask"), std::move(Function), UE::Tasks::ETaskPriority::Normal);
}

namespace QelGameThread
{
	int32 PumpQueue()
	{
		check(IsInGameThread());
		// Items run outside the lock, so an item may call AsyncTask without deadlock; what it
		// queues waits for the next pump and is not in the returned count.
		std::vector<TUniqueFunction<void()>> Batch = TakeAll();
		for (TUniqueFunction<void()>& Item : Batch)
		{
			Item();
			// Released before the next item runs, as if each had been its own task.
			Item.Reset();
		}
		return static_cast<int32>(Batch.size());
	}

	bool HasPendingWork()
	{
		FGameThreadQueue& Q = Queue();
		std::lock_guard Lock(Q.Mutex);
		return !Q.Items.empty();
	}

	int32 DiscardQueue()
	{
		check(IsInGameThread());
		std::vector<TUniqueFunction<void()>> Dropped = TakeAll();
		return static_cast<int32>(Dropped.size());
	}
}
