// Tasks on the process's worker threads (namespace UE::Tasks).
// - Launch runs a callable on a worker thread, never on the calling thread, and returns its task.
// - A task is completed once its callable has returned; its result is then readable from any thread.
//   A default-constructed task is invalid and counts as completed.
// - The workers are a small fixed pool started on first use. Priority is accepted for the engine's
//   signature and does not reorder work. A task that blocks a worker waiting for another task can
//   starve the pool: wait from outside the pool.
// - At process exit the pool runs what is queued, then joins its workers; work launched after that runs
//   on the launching thread, so that nothing is lost and nothing hangs.
// Everything here is thread-safe.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Misc/Timespan.h"
#include "Templates/Function.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace UE::Tasks
{
	enum class ETaskPriority : int8
	{
		High,
		Normal,
		Default = Normal,
		BackgroundHigh,
		BackgroundNormal,
		BackgroundLow,
		Count,
	};

	namespace Private
	{
		class FTaskStateBase
		{
		public:
			bool IsCompleted() const { return bCompleted.load(std::memory_order_acquire); }
			void Wait() const;
			bool Wait(FTimespan Timeout) const;
			void MarkCompleted();

		private:
			std::atomic<bool> bCompleted{false};
			mutable std::mutex Mutex;
			mutable std::condition_variable Completed;
		};

		template <typename ResultType>
		class TTaskState : public FTaskStateBase
		{
		public:
			std::optional<ResultType> Result;
		};

		template <>
		class TTaskState<void> : public FTaskStateBase
		{
		};

		// Runs Job on a worker thread (see the header's contract for process exit).
		void SubmitToWorkers(TUniqueFunction<void()> Job, ETaskPriority Priority);
	}

	template <typename ResultType>
	class TTask
	{
	public:
		TTask() = default;

		bool IsValid() const { return State != nullptr; }
		bool IsCompleted() const { return !State || State->IsCompleted(); }
		// Blocks until the task has completed; true once it has (always, without a time limit).
		bool Wait() const
		{
			if (State)
			{
				State->Wait();
			}
			return true;
		}
		bool Wait(FTimespan Timeout) const { return !State || State->Wait(Timeout); }
		void Reset() { State.reset(); }

		// Waits for completion first, then gives the callable's result.
		std::add_lvalue_reference_t<ResultType> GetResult() const
			requires(!std::is_void_v<ResultType>)
		{
			check(IsValid());
			State->Wait();
			return *State->Result;
		}

		// Pairs a new task with the job that runs Body and completes it.
		template <typename BodyType>
		static std::pair<TTask, TUniqueFunction<void()>> MakeJob(BodyType&& Body)
		{
			TTask Task;
			Task.State = std::make_shared<Private::TTaskState<ResultType>>();
			TUniqueFunction<void()> Job(
				[State = Task.State, Callable = std::decay_t<BodyType>(std::forward<BodyType>(Body))]() mutable
				{
					if constexpr (std::is_void_v<ResultType>)
					{
						Callable();
					}
					else
					{
						State->Result.emplace(Callable());
					}
					State->MarkCompleted();
				});
			return {std::move(Task), std::move(Job)};
		}

	private:
		std::shared_ptr<Private::TTaskState<ResultType>> State;
	};

	using FTask = TTask<void>;

	template <typename BodyType>
	using TTaskResult = std::decay_t<std::invoke_result_t<std::decay_t<BodyType>&>>;

	template <typename BodyType>
	TTask<TTaskResult<BodyType>> Launch(const TCHAR* DebugName, BodyType&& Body, ETaskPriority Priority = ETaskPriority::Normal)
	{
		auto [Task, Job] = TTask<TTaskResult<BodyType>>::MakeJob(std::forward<BodyType>(Body));
		Private::SubmitToWorkers(std::move(Job), Priority);
		return Task;
	}
}
