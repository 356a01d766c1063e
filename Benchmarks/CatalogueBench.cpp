// The catalogue and the description of one typed name, at the size a real game has (the engine's 7,208
// console objects, the sample game's objects, declarations and Exec functions, the show-flag and stat
// catalogues). The session rebuilds the catalogue only when its key changes, but a player feels every
// rebuild: it should stay well under a 60 Hz frame. A description runs for every keystroke's resolution and
// route text, so it should cost microseconds.
#include "RealScaleBenchmark.h"

#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleSchema.h"

namespace
{
	// A session's catalogue built again over itself, as after a change of world, receivers or Refresh.
	void BM_BuildCatalogue(benchmark::State& State)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		APlayerController* Player = Game.GetPlayer();
		FQel_ConsoleCatalogue Catalogue;
		Catalogue.Build(Player);
		for (auto _ : State)
		{
			Catalogue.Build(Player);
			benchmark::DoNotOptimize(Catalogue.GetEntries().GetData());
		}
		State.counters["entries"] = static_cast<double>(Catalogue.Num());
	}
	BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);

	// With nothing kept from an earlier build: a session's first, and the first after a script reload.
	void BM_BuildCatalogueFromScratch(benchmark::State& State)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		APlayerController* Player = Game.GetPlayer();
		TArray<FQel_ConsoleCommand> Catalogue;
		for (auto _ : State)
		{
			QelConsole::BuildCatalogue(Player, Catalogue);
			benchmark::DoNotOptimize(Catalogue.GetData());
		}
		State.counters["entries"] = static_cast<double>(Catalogue.Num());
	}
	BENCHMARK(BM_BuildCatalogueFromScratch)->Unit(benchmark::kMillisecond);

	void DescribeName(benchmark::State& State, const FString& Name)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		APlayerController* Player = Game.GetPlayer();
		if (Name.IsEmpty())
		{
			State.SkipWithError("no such name in the sample game");
			return;
		}
		for (auto _ : State)
		{
			FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, Name);
			benchmark::DoNotOptimize(Entry.Parameters.GetData());
		}
	}

	// A handler command declared by the sample scripts, with six typed arguments.
	void BM_DescribeDeclaredName(benchmark::State& State)
	{
		DescribeName(State, TEXT("SpawnBot"));
	}
	BENCHMARK(BM_DescribeDeclaredName)->Unit(benchmark::kMicrosecond);

	// An Exec function of the cheat manager, found along the player's receivers; its description is cached.
	void BM_DescribeExecFunction(benchmark::State& State)
	{
		DescribeName(State, TEXT("Fly"));
	}
	BENCHMARK(BM_DescribeExecFunction)->Unit(benchmark::kMicrosecond);

	// An engine console variable, whose current value is read at every description.
	void BM_DescribeConsoleVariable(benchmark::State& State)
	{
		DescribeName(State, TEXT("r.ScreenPercentage"));
	}
	BENCHMARK(BM_DescribeConsoleVariable)->Unit(benchmark::kMicrosecond);
}
