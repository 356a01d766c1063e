// Resolution of typical lines at the size a real game has (the engine's 7,208 console objects and the sample
// game's declarations). A submitted command is resolved about three times (the pre-check, the session's
// Execute and the machine that runs it), and the input line is pre-checked as it is typed, so one resolution
// should cost a few microseconds.
#include "RealScaleBenchmark.h"

#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleResolve.h"

namespace
{
	void ResolveLine(benchmark::State& State, const TCHAR* Line)
	{
		FRealScaleGame Game;
		if (!StartOrSkip(Game, State))
		{
			return;
		}
		APlayerController* Player = Game.GetPlayer();
		FString Resolved;
		FString Error;
		bool bServer = false;
		if (!QelConsole::Resolve(Player, Line, Resolved, bServer, Error))
		{
			State.SkipWithError(("the line is refused: " + Error.ToUtf8()).c_str());
			return;
		}
		for (auto _ : State)
		{
			const bool bResolved = QelConsole::Resolve(Player, Line, Resolved, bServer, Error);
			benchmark::DoNotOptimize(bResolved);
			benchmark::DoNotOptimize(Resolved.Len());
		}
	}

	// An engine console variable set to a value that validation normalises.
	void BM_ResolveConsoleVariableSet(benchmark::State& State)
	{
		ResolveLine(State, TEXT("r.ScreenPercentage +075"));
	}
	BENCHMARK(BM_ResolveConsoleVariableSet)->Unit(benchmark::kMicrosecond);

	// A declared handler with three typed arguments: a choice, a ranged integer and a ranged number.
	void BM_ResolveDeclaredCommand(benchmark::State& State)
	{
		ResolveLine(State, TEXT("SetSky dusk 007 0.5"));
	}
	BENCHMARK(BM_ResolveDeclaredCommand)->Unit(benchmark::kMicrosecond);

	// Two provider arguments, each resolved by a script provider, the second depending on the first.
	void BM_ResolveProviderArguments(benchmark::State& State)
	{
		ResolveLine(State, TEXT("JoinSquad red alpha"));
	}
	BENCHMARK(BM_ResolveProviderArguments)->Unit(benchmark::kMicrosecond);

	// An engine console command: the rest of the line goes to the engine as typed.
	void BM_ResolvePassThroughCommand(benchmark::State& State)
	{
		ResolveLine(State, TEXT("DumpConsoleCommands r.Shadow"));
	}
	BENCHMARK(BM_ResolvePassThroughCommand)->Unit(benchmark::kMicrosecond);

	// The same line forwarded with "ServerExec": one more level of resolution.
	void BM_ResolveForwardedLine(benchmark::State& State)
	{
		ResolveLine(State, TEXT("ServerExec r.ScreenPercentage 75"));
	}
	BENCHMARK(BM_ResolveForwardedLine)->Unit(benchmark::kMicrosecond);
}
