// The console-variable inventory at the size a real game has (the engine's 7,208 console objects and the
// sample game's variables and declarations). The build runs once per registry generation, inside the state
// sampler's first pass, so a player feels it as one spike; each entry is then resolved once, when the sampler
// first meets it, and the cached inventory is fetched on every pass.
#include "RealScaleBenchmark.h"

#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleRegistryAccess.h"

namespace
{
	void BM_BuildCVarInventory(benchmark::State& State)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
		int32 Entries = 0;
		for (auto _ : State)
		{
			FQel_ConsoleCVarInventory::Invalidate();
			Entries = FQel_ConsoleCVarInventory::Get(Registry)->Num();
			benchmark::DoNotOptimize(Entries);
		}
		FQel_ConsoleCVarInventory::Invalidate();
		State.counters["entries"] = static_cast<double>(Entries);
	}
	BENCHMARK(BM_BuildCVarInventory)->Unit(benchmark::kMillisecond);

	// What every sampling pass pays once the inventory exists.
	void BM_GetCachedCVarInventory(benchmark::State& State)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
		FQel_ConsoleCVarInventory::Invalidate();
		FQel_ConsoleCVarInventory::Get(Registry);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(FQel_ConsoleCVarInventory::Get(Registry)->GetData());
		}
		FQel_ConsoleCVarInventory::Invalidate();
	}
	BENCHMARK(BM_GetCachedCVarInventory)->Unit(benchmark::kNanosecond);

	// Every entry of a freshly built inventory resolved once: registry lookup, origin, category, declared
	// state and the engine configuration's value.
	void BM_ResolveEveryCVarInventoryEntry(benchmark::State& State)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
		int32 Entries = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			FQel_ConsoleCVarInventory::Invalidate();
			TSharedRef<TArray<FQel_ConsoleVariableEntry>> Inventory = FQel_ConsoleCVarInventory::Get(Registry);
			State.ResumeTiming();
			for (FQel_ConsoleVariableEntry& Entry : *Inventory)
			{
				benchmark::DoNotOptimize(&FQel_ConsoleCVarInventory::Resolve(Entry, Registry));
			}
			Entries = Inventory->Num();
		}
		FQel_ConsoleCVarInventory::Invalidate();
		State.counters["entries"] = static_cast<double>(Entries);
		State.counters["per_entry"] = benchmark::Counter(static_cast<double>(Entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	}
	BENCHMARK(BM_ResolveEveryCVarInventoryEntry)->Unit(benchmark::kMillisecond);
}
