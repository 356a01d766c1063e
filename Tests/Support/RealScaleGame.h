// The console at the size a real game has, for the tests and benchmarks that measure or check it: the sample
// game with the engine's 7,208 console objects, the game's own objects, its scripts with their declarations
// and Exec functions, the show-flag and stat-group tables, and the console module, whose start-up rebuilds
// the registry; a listen server and one remote client, in a project folder of its own. Header only and free
// of any test framework, so that the benchmarks share it. Game thread only; one at a time.
#pragma once

#include "QelSampleGame.h"
#include "ScopedConfigSystem.h"

class FRealScaleGame
{
public:
	FRealScaleGame()
		: Game(MakeOptions())
	{
		bStarted = Game.Start(Error);
	}
	FRealScaleGame(const FRealScaleGame&) = delete;
	FRealScaleGame& operator=(const FRealScaleGame&) = delete;

	bool IsStarted() const { return bStarted; }
	// Why the game did not start.
	const FString& GetError() const { return Error; }

	FQelSampleGame& GetGame() { return Game; }
	// The remote client's own player: the developer at the console of a networked session.
	APlayerController* GetPlayer() const { return Game.GetClientPlayer(); }

private:
	static FQelSampleGameOptions MakeOptions()
	{
		FQelSampleGameOptions Options;
		Options.bEngineConsoleObjects = true;
		return Options;
	}

	FScopedConfigSystem Config;
	FQelSampleGame Game;
	FString Error;
	bool bStarted = false;
};
