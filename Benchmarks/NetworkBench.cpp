// The network step of a frame in which a client has queued many remote calls: a modified client can queue
// tens of thousands in one frame, and the in-process network must deliver them in time linear in their
// number (the fitted complexity says so), at a cost per call that does not grow with the queue.
#include "RealScaleBenchmark.h"

#include "Misc/Guid.h"
#include "Qel_ConsoleTransport.h"

namespace
{
	void BM_NetworkDeliversAQueueOfCalls(benchmark::State& State)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		UQel_ConsoleTransport* Transport = UQel_ConsoleTransport::ForPlayer(Game.GetPlayer());
		// Ending a state request the server does not have changes nothing there: the cost is the network's.
		const FGuid NoRequest = FGuid::NewGuid();
		const int32 Calls = static_cast<int32>(State.range(0));
		for (auto _ : State)
		{
			State.PauseTiming();
			for (int32 Index = 0; Index < Calls; ++Index)
			{
				Transport->ServerEndState(NoRequest);
			}
			State.ResumeTiming();
			benchmark::DoNotOptimize(Game.GetGame().GetHost().PumpNetwork());
		}
		State.SetComplexityN(Calls);
		State.counters["per_call"] = benchmark::Counter(static_cast<double>(Calls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	}
	BENCHMARK(BM_NetworkDeliversAQueueOfCalls)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
