// The state sampler at the size a real game has: the remote client's player over the engine's 7,208 console
// objects and the sample game's declarations. The summary calls Sample every frame while it is shown, so the
// cost of one call is what a player feels; a full pass is how long the summary takes to become complete.
// Each benchmark runs with the settings' default mask (studio categories and engine Gameplay) and with every
// category on (every engine variable read). The inventory is built and resolved before timing: its one-off
// build is measured in CVarInventoryBench.
#include "RealScaleBenchmark.h"

#include "HAL/PlatformTime.h"
#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleStateSampler.h"

#include <algorithm>
#include <chrono>

namespace
{
	constexpr uint32 DefaultMask = 255;
	constexpr uint32 EveryCategory = (1u << 14) - 1;

	bool IsComplete(const FQel_ConsoleStateSampler& Sampler)
	{
		return Sampler.Mask.IsSet() && !Sampler.bBuilding && Sampler.PendingReads == 0;
	}

	// Calls Sample until the pass is complete; the number of calls.
	int32 CompletePass(FQel_ConsoleStateSampler& Sampler, APlayerController* Player, uint32 Mask)
	{
		int32 Calls = 0;
		do
		{
			Sampler.Sample(Player, Mask, false);
			++Calls;
		} while (!IsComplete(Sampler) && Calls < 1000000);
		return Calls;
	}

	// The started game's client player with the inventory built and every entry resolved by a first pass.
	APlayerController* StartWarmOrSkip(FRealScaleGame& Game, benchmark::State& State)
	{
		if (!StartOrSkip(Game, State))
		{
			return nullptr;
		}
		APlayerController* Player = Game.GetPlayer();
		FQel_ConsoleCVarInventory::Invalidate();
		const TSharedRef<FQel_ConsoleStateSampler> Warm = MakeShared<FQel_ConsoleStateSampler>();
		CompletePass(*Warm, Player, EveryCategory);
		return Player;
	}

	void SetPassCounters(benchmark::State& State, const FQel_ConsoleStateSampler& Sampler)
	{
		State.counters["reads"] = static_cast<double>(Sampler.Reads.Num());
		State.counters["rows"] = static_cast<double>(Sampler.Current.Num());
		State.counters["entries"] = static_cast<double>(Sampler.Entries.Num());
		State.counters["omitted"] = static_cast<double>(Sampler.Omitted);
	}

	double MicrosecondsSince(std::chrono::steady_clock::time_point Start)
	{
		return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count();
	}

	// One call while the work list is prepared, on the machine's clock so that the budgets apply: a new
	// pass (as after a change of mask or a script reload) is started whenever the last one is ready.
	void BM_StateSamplerPreparingCall(benchmark::State& State)
	{
		FRealScaleGame Game;
		APlayerController* Player = StartWarmOrSkip(Game, State);
		if (!Player)
		{
			return;
		}
		const uint32 Mask = static_cast<uint32>(State.range(0));
		TSharedRef<FQel_ConsoleStateSampler> Sampler = MakeShared<FQel_ConsoleStateSampler>();
		TSharedPtr<FQel_ConsoleStateSampler> Prepared;
		int64 Passes = 0;
		double Slowest = 0.0;
		for (auto _ : State)
		{
			if (!Sampler->bBuilding && Sampler->Mask.IsSet())
			{
				State.PauseTiming();
				Prepared = Sampler;
				Sampler = MakeShared<FQel_ConsoleStateSampler>();
				++Passes;
				State.ResumeTiming();
			}
			const auto Start = std::chrono::steady_clock::now();
			benchmark::DoNotOptimize(Sampler->Sample(Player, Mask, false));
			Slowest = std::max(Slowest, MicrosecondsSince(Start));
		}
		State.counters["slowest_us"] = Slowest;
		State.counters["calls_per_preparation"] = Passes > 0 ? static_cast<double>(State.iterations()) / static_cast<double>(Passes) : 0.0;
		SetPassCounters(State, Prepared ? *Prepared : *Sampler);
	}
	BENCHMARK(BM_StateSamplerPreparingCall)->Arg(DefaultMask)->Arg(EveryCategory)->Unit(benchmark::kMicrosecond);

	// One call of a prepared pass, as a frame at 60 Hz makes it: the sampler's clock moves on by a frame
	// between calls and stands still inside one, so the millisecond budget never cuts a call short and every
	// due read of its 128 visits is done. That is the most a frame pays.
	void BM_StateSamplerSteadyFrame(benchmark::State& State)
	{
		FRealScaleGame Game;
		APlayerController* Player = StartWarmOrSkip(Game, State);
		if (!Player)
		{
			return;
		}
		const uint32 Mask = static_cast<uint32>(State.range(0));
		QelTime::FManualClockScope Clock(1000.0);
		const TSharedRef<FQel_ConsoleStateSampler> Sampler = MakeShared<FQel_ConsoleStateSampler>();
		CompletePass(*Sampler, Player, Mask);
		double Slowest = 0.0;
		for (auto _ : State)
		{
			Clock.Advance(1.0 / 60.0);
			const auto Start = std::chrono::steady_clock::now();
			benchmark::DoNotOptimize(Sampler->Sample(Player, Mask, false));
			Slowest = std::max(Slowest, MicrosecondsSince(Start));
		}
		State.counters["slowest_us"] = Slowest;
		SetPassCounters(State, *Sampler);
	}
	BENCHMARK(BM_StateSamplerSteadyFrame)->Arg(DefaultMask)->Arg(EveryCategory)->Unit(benchmark::kMicrosecond);

	// Calls back to back on the machine's clock: almost every visit finds its read done less than a second
	// ago, so this is the floor of a call.
	void BM_StateSamplerSteadyBackToBack(benchmark::State& State)
	{
		FRealScaleGame Game;
		APlayerController* Player = StartWarmOrSkip(Game, State);
		if (!Player)
		{
			return;
		}
		const uint32 Mask = static_cast<uint32>(State.range(0));
		const TSharedRef<FQel_ConsoleStateSampler> Sampler = MakeShared<FQel_ConsoleStateSampler>();
		CompletePass(*Sampler, Player, Mask);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Sampler->Sample(Player, Mask, false));
		}
		SetPassCounters(State, *Sampler);
	}
	BENCHMARK(BM_StateSamplerSteadyBackToBack)->Arg(DefaultMask)->Arg(EveryCategory)->Unit(benchmark::kNanosecond);

	// A pass from the first call until the work list is prepared and every read has been visited once, on the
	// machine's clock (the budgets split it into many calls).
	void BM_StateSamplerFullPass(benchmark::State& State)
	{
		FRealScaleGame Game;
		APlayerController* Player = StartWarmOrSkip(Game, State);
		if (!Player)
		{
			return;
		}
		const uint32 Mask = static_cast<uint32>(State.range(0));
		TSharedRef<FQel_ConsoleStateSampler> Sampler = MakeShared<FQel_ConsoleStateSampler>();
		int32 Calls = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Sampler = MakeShared<FQel_ConsoleStateSampler>();
			State.ResumeTiming();
			Calls = CompletePass(*Sampler, Player, Mask);
		}
		State.counters["calls"] = static_cast<double>(Calls);
		SetPassCounters(State, *Sampler);
	}
	BENCHMARK(BM_StateSamplerFullPass)->Arg(DefaultMask)->Arg(EveryCategory)->Unit(benchmark::kMillisecond);
}
