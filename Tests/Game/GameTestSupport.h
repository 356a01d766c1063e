// What the sample-game tests share: the log lines written while a test watches, and a started sample game
// in a project folder of its own.
#pragma once

#include "QelSampleGame.h"
#include "ScopedConfigSystem.h"
#include "WatchedLog.h"

#include <gtest/gtest.h>

// A sample game started in a fresh project folder; the engine's 7,208 console objects only when asked.
class FStartedSampleGame
{
public:
	explicit FStartedSampleGame(bool bEngineConsoleObjects = false)
		: Game(MakeOptions(bEngineConsoleObjects))
	{
		FString Error;
		bStarted = Game.Start(Error);
		EXPECT_TRUE(bStarted) << Error.ToUtf8();
	}

	FQelSampleGame* operator->() { return &Game; }
	FQelSampleGame& operator*() { return Game; }
	bool IsStarted() const { return bStarted; }

private:
	static FQelSampleGameOptions MakeOptions(bool bEngineConsoleObjects)
	{
		FQelSampleGameOptions Options;
		Options.bEngineConsoleObjects = bEngineConsoleObjects;
		return Options;
	}

	FScopedConfigSystem Config;
	FQelSampleGame Game;
	bool bStarted = false;
};
