// What the sample-game tests share: the log lines written while a test watches, and a started sample game
// in a project folder of its own.
#pragma once

#include "CoreGlobals.h"
#include "Misc/OutputDeviceRedirector.h"
#include "QelSampleGame.h"
#include "ScopedConfigSystem.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

// Collects every line written to GLog while it lives, as "text" (the category and verbosity dropped).
class FWatchedLog final : public FOutputDevice
{
public:
	FWatchedLog() { GLog->AddOutputDevice(this); }
	~FWatchedLog() override { GLog->RemoveOutputDevice(this); }
	FWatchedLog(const FWatchedLog&) = delete;
	FWatchedLog& operator=(const FWatchedLog&) = delete;

	void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override
	{
		std::lock_guard Lock(Mutex);
		Lines.push_back(FString(Text).ToUtf8());
	}
	bool CanBeUsedOnAnyThread() const override { return true; }
	bool CanBeUsedOnMultipleThreads() const override { return true; }

	std::vector<std::string> Take()
	{
		std::lock_guard Lock(Mutex);
		return std::exchange(Lines, {});
	}

private:
	std::mutex Mutex;
	std::vector<std::string> Lines;
};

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
