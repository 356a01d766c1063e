/*
 * Drives the engine host from outside and compares what it leaves behind with fixed expectations.
 * A probe module appends a line to the shared test log when it is started, stopped or called by a
 * core delegate, and each line notes whether the engine and Slate exist at that moment. Hosts live
 * in inner blocks, so the effects of their destruction can be checked after the closing brace. The
 * remaining tests read the process-wide commandlet flags, the frame counter and the world's clock.
 */
#include "EngineTestHost.h"

#include "Async/Async.h"
#include "Containers/Ticker.h"
#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
	// Writes what the module manager and the core hooks do to it, and whether the engine is there then.
	class FEngineHostTestModule : public IModuleInterface
	{
	public:
		void StartupModule() override
		{
			Log(TEXT("Startup"));
			Loaded = FCoreDelegates::OnAllModuleLoadingPhasesComplete.AddLambda([] { Log(TEXT("AllLoaded")); });
			PreExit = FCoreDelegates::OnPreExit.AddLambda([] { Log(TEXT("PreExit")); });
		}
		void ShutdownModule() override
		{
			// Left bound, these lambdas would still fire after the module has stopped, and a
			// second start would log every event twice.
			FCoreDelegates::OnAllModuleLoadingPhasesComplete.Remove(Loaded);
			FCoreDelegates::OnPreExit.Remove(PreExit);
			Log(TEXT("Shutdown"));
		}

		static void Log(const TCHAR* What)
		{
			FEngineTestLog::Entries().Add(FString::Printf(TEXT("%s engine=%s slate=%s"), What, GEngine ? TEXT("yes") : TEXT("no"), FSlateApplication::IsInitialized() ? TEXT("yes") : TEXT("no")));
		}

	private:
		FDelegateHandle Loaded;
		FDelegateHandle PreExit;
	};
}

IMPLEMENT_MODULE(FEngineHostTestModule, EngineHostTestModule)

namespace
{
	TEST(GameHostTest, ModulesStartWithTheEngineInPlaceAndStopBeforeItGoes)
	{
		FEngineTestLog::Reset();
		{
			FQelGameHost Host;
			EXPECT_TRUE(Host.StartModules({FName(TEXT("EngineHostTestModule"))}));
			EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("EngineHostTestModule")));
			Host.StartStandalone();
		}
		// Order matters here: PreExit precedes Shutdown, and both still see the engine and Slate.
		// The checks below find them gone once the host's block has closed.
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("Startup engine=yes slate=yes"), TEXT("AllLoaded engine=yes slate=yes"),
			TEXT("PreExit engine=yes slate=yes"), TEXT("Shutdown engine=yes slate=yes")}));
		EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("EngineHostTestModule")));
		EXPECT_EQ(GEngine, nullptr);
		EXPECT_FALSE(FSlateApplication::IsInitialized());
		FEngineTestLog::Reset();
	}

	struct FCommandletCase
	{
		bool bCommandlet;
		bool bCook;
		// Kept apart from the inputs because the cook option implies the commandlet flag: the
		// third case sets only bCook and expects both.
		bool bExpectCommandlet;
		bool bExpectCook;
	};

	TEST(GameHostTest, TheCommandletFlagsHoldForTheHostsLife)
	{
		const FCommandletCase Cases[] = {
			{false, false, false, false},
			{true, false, true, false},
			{false, true, true, true},
		};
		for (const FCommandletCase& Case : Cases)
		{
			{
				FQelGameHostOptions Options;
				Options.bCommandlet = Case.bCommandlet;
				Options.bCookCommandlet = Case.bCook;
				FQelGameHost Host(Options);
				EXPECT_EQ(IsRunningCommandlet(), Case.bExpectCommandlet);
				EXPECT_EQ(IsRunningCookCommandlet(), Case.bExpectCook);
			}
			// The flags are read through global functions, so a host that failed to restore them
			// would disturb the next case.
			EXPECT_FALSE(IsRunningCommandlet());
			EXPECT_FALSE(IsRunningCookCommandlet());
		}
	}

	TEST(GameHostTest, TheLoopTicksTheTickerRunsQueuedWorkAndAdvancesWorldTime)
	{
		FQelGameHost Host;
		FQelHostedGame& Game = Host.StartStandalone();
		TArray<FString> Order;
		FTSTicker::FDelegateHandle Ticker = FTSTicker::GetCoreTicker().AddTicker(TEXT("EngineHostTest"), 0.0f, [&Order](float)
			{
				// Returning false makes this ticker fire once. The work it queues has to run
				// within the same Step, as Order is compared right after it.
				Order.Add(TEXT("ticker"));
				AsyncTask(ENamedThreads::GameThread, [&Order] { Order.Add(TEXT("queued by ticker")); });
				return false;
			});

		Host.Step(0.5f);
		EXPECT_EQ(Order, TArray<FString>({TEXT("ticker"), TEXT("queued by ticker")}));
		EXPECT_DOUBLE_EQ(Game.GetWorld()->GetTimeSeconds(), 0.5);
		const uint64 Frames = GFrameCounter;
		Host.Step(0.25f);
		EXPECT_DOUBLE_EQ(Game.GetWorld()->GetTimeSeconds(), 0.75);
		// A frame is counted once it is done; the network pumped on its own is no frame.
		EXPECT_EQ(GFrameCounter, Frames + 1);
		Host.PumpNetwork();
		EXPECT_EQ(GFrameCounter, Frames + 1);
		FTSTicker::RemoveTicker(Ticker);
	}
}
