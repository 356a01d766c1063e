// FPipe: a chain of tasks that run strictly one at a time, in launch order, on worker threads (never on
// the launching thread or the game thread). Launching is thread-safe and never waits for earlier tasks.
// - HasWork is true from a launch until the last launched task has completed.
// - WaitUntilEmpty blocks until the pipe has no work; it needs nothing from the calling thread, so the
//   game thread may wait while the pipe's tasks only queue game-thread work. Without a timeout it waits
//   as long as it takes.
// - The destructor waits until the pipe is empty.
#pragma once

#include "Containers/UnrealString.h"
#include "Tasks/Task.h"

#include <memory>

namespace UE::Tasks
{
	namespace Private
	{
		struct FPipeState;
	}

	class FPipe
	{
	public:
		explicit FPipe(const TCHAR* InDebugName);
		~FPipe();
		FPipe(const FPipe&) = delete;
		FPipe& operator=(const FPipe&) = delete;

		template <typename BodyType>
		TTask<TTaskResult<BodyType>> Launch(const TCHAR* TaskDebugName, BodyType&& Body, ETaskPriority Priority = ETaskPriority::Normal)
		{
			auto [Task, Job] = TTask<TTaskResult<BodyType>>::MakeJob(std::forward<BodyType>(Body));
			Push(std::move(Job), Priority);
			return Task;
		}

		bool HasWork() const;
		// True when the pipe became empty, false when the timeout passed first.
		bool WaitUntilEmpty(FTimespan Timeout = FTimespan::MaxValue());
		const TCHAR* GetDebugName() const { return *DebugName; }

	private:
		void Push(TUniqueFunction<void()> Job, ETaskPriority Priority);

		FString DebugName;
		std::shared_ptr<Private::FPipeState> State;
	};
}
