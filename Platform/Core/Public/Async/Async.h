// AsyncTask: run a callable on a named thread.
// - ENamedThreads::GameThread queues it on the game-thread queue. Queued work runs only when the host's
//   loop calls QelGameThread::PumpQueue on the game thread, in the order it was queued. Work queued
//   while the queue is being pumped waits for the next pump, so one pump always ends.
// - Every other thread name runs it on a worker thread of the task pool (Tasks/Task.h).
// AsyncTask may be called from any thread.
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

namespace ENamedThreads
{
	enum Type : int32
	{
		GameThread,
		AnyThread,
		AnyHiPriThreadNormalTask,
		AnyHiPriThreadHiPriTask,
		AnyNormalThreadNormalTask,
		AnyNormalThreadHiPriTask,
		AnyBackgroundThreadNormalTask,
		AnyBackgroundHiPriTask,
	};
}

void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function);

namespace QelGameThread
{
	// Runs the work queued before the call; returns how many ran. Game thread only.
	int32 PumpQueue();
	// Any thread.
	bool HasPendingWork();
	// Drops the queued work without running it (a host giving up at shut-down); returns how many.
	// Game thread only, because the dropped callables are destroyed here.
	int32 DiscardQueue();
}
