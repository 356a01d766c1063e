// What the benchmarks of the real-scale game share: a run that cannot measure the real scale says why and
// measures nothing. Header only; benchmarks only (it needs Google Benchmark).
#pragma once

#include "Qel_ConsoleRegistryAccess.h"
#include "RealScaleGame.h"

#include <benchmark/benchmark.h>

// True when the game started with its client player and the console's registry; otherwise the run is
// skipped with the game's start-up error. The game is made for each run, outside the timed loop.
inline bool StartOrSkip(const FRealScaleGame& Game, benchmark::State& State)
{
	if (!Game.IsStarted() || !Game.GetPlayer() || !QelConsole::CurrentRegistry())
	{
		State.SkipWithError(("the sample game did not start: " + Game.GetError().ToUtf8()).c_str());
		return false;
	}
	return true;
}
