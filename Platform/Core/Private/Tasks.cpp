/*
 * Runs jobs on a small shared worker pool and provides pipes, which run their own jobs one after
 * another. A pipe queues jobs in its shared state and submits a single chain to the pool; the
 * chain drains the queue and then marks the pipe idle. Waiting uses condition variables whose
 * predicates are changed under the matching mutex. Once the pool is shutting down, submitted work
 * runs on the submitting thread.
 */
#include "Tasks/Pipe.h"
#include "Tasks/Task.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

namespace UE::Tasks::Private
{
	namespace
	{
		std::chrono::nanoseconds ToDuration(FTimespan Timeout)
		{
			const int64 Ticks = std::max<int64>(Timeout.GetTicks(), 0);
			// Beyond a century is "forever" and must not overflow the clock's arithmetic.
			constexpr int64 Century = 100LL * 365 * ETimespan::TicksPerDay;
			// A tick is 100 ns. The cap is 3.1536e16 ticks, or about 3.15e18 ns, which fits in 64
			// bits with room to add the current time. Negative timeouts have become 0 above and
			// just poll.
			return std::chrono::nanoseconds(std::min(Ticks, Century) * 100);
		}

		bool IsUnlimited(FTimespan Timeout)
		{
			return Timeout == FTimespan::MaxValue();
		}

		class FWorkerPool
		{
		public:
			FWorkerPool()
			{
				const uint32 Hardware = std::thread::hardware_concurrency();
				// hardware_concurrency may return 0 when the count is unknown; the clamp then
				// gives two workers.
				const uint32 Count = std::clamp<uint32>(Hardware, 2, 8);
				Workers.reserve(Count);
				for (uint32 I = 0; I < Count; ++I)
				{
					Workers.emplace_back([this] { Run(); });
				}
				Alive = static_cast<int32>(Count);
			}

			~FWorkerPool()
			{
				{
					std::lock_guard Lock(Mutex);
					bStopping = true;
				}
				Wake.notify_all();
				for (std::thread& Worker : Workers)
				{
					Worker.join();
				}
			}

			// False once every worker has left; the caller then runs the job itself.
			bool TrySubmit(TUniqueFunction<void()>& Job)
			{
				{
					// Job is moved from only on success, so after false the caller still owns it.
					// Alive falls under this same lock once the queue is seen empty, so an
					// accepted job has a worker left to take it.
					std::lock_guard Lock(Mutex);
					if (Alive == 0)
					{
						return false;
					}
					Queue.push_back(std::move(Job));
				}
				Wake.notify_one();
				return true;
			}

		private:
			void Run()
			{
				std::unique_lock Lock(Mutex);
				for (;;)
				{
					Wake.wait(Lock, [this] { return bStopping || !Queue.empty(); });
					if (Queue.empty())
					{
						// Stopping, and the queue is drained: queued work is never dropped.
						--Alive;
						return;
					}
					TUniqueFunction<void()> Job = std::move(Queue.front());
					Queue.pop_front();
					// Jobs run unlocked so that they can submit more work, and Reset destroys
					// their captures before the lock is taken again.
					Lock.unlock();
					Job();
					Job.Reset();
					Lock.lock();
				}
			}

			std::mutex Mutex;
			std::condition_variable Wake;
			std::deque<TUniqueFunction<void()>> Queue;
			std::vector<std::thread> Workers;
			int32 Alive = 0;
			bool bStopping = false;
		};

		// Constant-initialised, so it can be read during and after static destruction.
		std::atomic<bool> GPoolDestroyed{false};

		struct FPoolHolder
		{
			FWorkerPool Pool;
			// This body runs before the Pool member is destroyed, so the flag is already set while
			// the workers drain and join.
			~FPoolHolder() { GPoolDestroyed.store(true); }
		};

		FWorkerPool& Pool()
		{
			static FPoolHolder Holder;
			return Holder.Pool;
		}
	}

	void FTaskStateBase::Wait() const
	{
		std::unique_lock Lock(Mutex);
		Completed.wait(Lock, [this] { return IsCompleted(); });
	}

	bool FTaskStateBase::Wait(FTimespan Timeout) const
	{
		if (IsUnlimited(Timeout))
		{
			Wait();
			return true;
		}
		std::unique_lock Lock(Mutex);
		return Completed.wait_for(Lock, ToDuration(Timeout), [this] { return IsCompleted(); });
	}

	void FTaskStateBase::MarkCompleted()
	{
		{
			std::lock_guard Lock(Mutex);
			// Set under the mutex so that a waiter can't test the flag, miss the notification and
			// then sleep on.
			bCompleted.store(true, std::memory_order_release);
		}
		Completed.notify_all();
	}

	void SubmitToWorkers(TUniqueFunction<void()> Job, ETaskPriority Priority)
	{
		if (GPoolDestroyed.load() || !Pool().TrySubmit(Job))
		{
			Job();
		}
	}

	struct FPipeState
	{
		std::mutex Mutex;
		std::condition_variable Emptied;
		std::deque<TUniqueFunction<void()>> Queue;
		bool bRunning = false; // a worker owns the chain: it runs queued tasks until none is left
	};

	namespace
	{
		// Takes the state, not the pipe: a waiter may destroy the pipe as soon as bRunning is
		// false, yet the notification below still needs the condition variable.
		void RunChain(const std::shared_ptr<FPipeState>& State)
		{
			std::unique_lock Lock(State->Mutex);
			while (!State->Queue.empty())
			{
				TUniqueFunction<void()> Job = std::move(State->Queue.front());
				State->Queue.pop_front();
				Lock.unlock();
				Job();
				Job.Reset();
				Lock.lock();
			}
			// Cleared under the lock that saw the queue empty, so a concurrent Push either has its
			// job taken by this chain or starts a new one.
			State->bRunning = false;
			Lock.unlock();
			State->Emptied.notify_all();
		}
	}
}

namespace UE::Tasks
{
	FPipe::FPipe(const TCHAR* InDebugName)
		: DebugName(InDebugName)
		, State(std::make_shared<Private::FPipeState>())
	{
	}

	FPipe::~FPipe()
	{
		WaitUntilEmpty();
	}

	void FPipe::Push(TUniqueFunction<void()> Job, ETaskPriority Priority)
	{
		bool bStartChain = false;
		{
			std::lock_guard Lock(State->Mutex);
			State->Queue.push_back(std::move(Job));
			if (!State->bRunning)
			{
				State->bRunning = true;
				bStartChain = true;
			}
		}
		if (bStartChain)
		{
			// Submitted after unlocking, because the chain may run right here and locks the same
			// mutex.
			Private::SubmitToWorkers([State = State] { Private::RunChain(State); }, Priority);
		}
	}

	bool FPipe::HasWork() const
	{
		std::lock_guard Lock(State->Mutex);
		return State->bRunning;
	}

	// Returns false if the timeout passes first. A task of this pipe must not wait here without
	// limit, since bRunning stays true until that task returns.
	bool FPipe::WaitUntilEmpty(FTimespan Timeout)
	{
		std::unique_lock Lock(State->Mutex);
		const auto IsEmpty = [this] { return !State->bRunning; };
		if (Private::IsUnlimited(Timeout))
		{
			State->Emptied.wait(Lock, IsEmpty);
			return true;
		}
		return State->Emptied.wait_for(Lock, Private::ToDuration(Timeout), IsEmpty);
	}
}
