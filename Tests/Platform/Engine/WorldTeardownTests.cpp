/*
 * Pins down the sequence in which a game world is torn down and what is still usable at each step.
 * Tests start games through a host, listen to the engine's teardown broadcast, then end the games
 * and compare what the listener saw with the state afterwards. The event log, the subsystem
 * creation switch and the broadcast delegate are shared by the whole process, so the fixture sets
 * or resets them around each test.
 */
#include "EngineTestHost.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

namespace
{
	class WorldTeardownTest : public ::testing::Test
	{
	protected:
		WorldTeardownTest()
		{
			FEngineTestLog::Reset();
			UEngineTestSubsystem::bCreate = true;
		}
		// Unbinds the listener before the next test runs, because the lambdas capture locals of a
		// test body that has ended by now.
		~WorldTeardownTest() override
		{
			FWorldDelegates::OnWorldBeginTearDown.Remove(Handle);
			UEngineTestSubsystem::bCreate = false;
			FEngineTestLog::Reset();
		}

		// Binds one listener and remembers its handle. A second call in the same test would
		// overwrite the handle and leave the first listener bound. Functions that capture locals
		// by reference must have their worlds torn down before those locals go out of scope.
		template <typename Functor>
		void Listen(Functor&& Function)
		{
			Handle = FWorldDelegates::OnWorldBeginTearDown.AddLambda(std::forward<Functor>(Function));
		}

		FDelegateHandle Handle;
	};

	TEST_F(WorldTeardownTest, TheWorldIsFlaggedBeforeTheBroadcastAndPlayEndsAfterIt)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartStandalone();
		UWorld* World = Game.GetWorld();
		auto* Actor = World->SpawnActor<AEngineTestActor>(AEngineTestActor::StaticClass());
		ULocalPlayer* Player = Game.GetLocalPlayer();
		// Names are copied now because the expected log needs them after the objects are gone.
		const FString PlayerName = Player->GetName();
		const FString ActorName = Actor->GetName();

		bool bFlagged = false;
		bool bPlaying = false;
		bool bPlayerStillThere = false;
		UWorld* Broadcast = nullptr;
		// The state is recorded inside the broadcast and checked later, since the actor and player
		// can only be examined while the teardown has not yet reached them.
		Listen([&](UWorld* TornDown)
			{
				Broadcast = TornDown;
				bFlagged = TornDown->bIsTearingDown;
				bPlaying = Actor->HasActorBegunPlay() && IsValid(Actor);
				bPlayerStillThere = TornDown->GetGameInstance()->GetLocalPlayers().Contains(Player) && Player->GetSubsystem<UEngineTestSubsystem>();
				FEngineTestLog::Entries().Add(TEXT("Broadcast"));
			});
		// Drops what startup and spawning logged, so the final comparison can cover the entire
		// list.
		FEngineTestLog::Reset();

		Host.TearDown(Game);
		EXPECT_EQ(Broadcast, World);
		EXPECT_TRUE(bFlagged);
		EXPECT_TRUE(bPlaying);
		EXPECT_TRUE(bPlayerStillThere);
		// The listener's entry must come first, then both EndPlay entries, and the player's
		// Deinitialize entry last.
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("Broadcast"), TEXT("EndPlay Logged EndPlayInEditor"), TEXT("EndPlay ") + ActorName + TEXT(" EndPlayInEditor"), TEXT("Deinitialize ") + PlayerName}));
	}

	TEST_F(WorldTeardownTest, ATornDownWorldsObjectsStopResolvingAtOnce)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartStandalone();
		// Weak pointers can be asked about their object after it is destroyed, which raw pointers
		// could not.
		TWeakObjectPtr<UWorld> World = Game.GetWorld();
		TWeakObjectPtr<APlayerController> Controller = Game.GetPlayerController();
		TWeakObjectPtr<ULocalPlayer> Player = Game.GetLocalPlayer();
		TWeakObjectPtr<UEngineTestSubsystem> Subsystem = Player->GetSubsystem<UEngineTestSubsystem>();
		TWeakObjectPtr<UGameViewportClient> Viewport = Game.GetViewportClient();

		Host.TearDown(Game);
		EXPECT_FALSE(Game.IsRunning());
		EXPECT_FALSE(World.IsValid());
		EXPECT_FALSE(Controller.IsValid());
		EXPECT_FALSE(Player.IsValid());
		EXPECT_FALSE(Subsystem.IsValid());
		EXPECT_FALSE(Viewport.IsValid());
		EXPECT_TRUE(GEngine->GetWorldContexts().IsEmpty());
		CollectGarbage();
		// Passing true also accepts objects merely marked for destruction, so a false result after
		// collection shows that the world is really gone.
		EXPECT_FALSE(World.IsValid(true));
	}

	TEST_F(WorldTeardownTest, NothingSpawnsInAWorldBeingTornDownAndTheBroadcastHappensOnce)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartStandalone();
		int32 Broadcasts = 0;
		AActor* SpawnedDuringTeardown = nullptr;
		Listen([&](UWorld* TornDown)
			{
				++Broadcasts;
				SpawnedDuringTeardown = TornDown->SpawnActor<AEngineTestActor>(AEngineTestActor::StaticClass());
			});

		UWorld* World = Game.GetWorld();
		// Three teardown requests reach this world, two direct and one through the host, yet the
		// listener must run once.
		World->BeginTearDown();
		World->BeginTearDown();
		Host.TearDown(Game);
		EXPECT_EQ(Broadcasts, 1);
		EXPECT_EQ(SpawnedDuringTeardown, nullptr);
	}

	TEST_F(WorldTeardownTest, AServersClientsAreTornDownFirst)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Server = Host.StartListenServer();
		FQelHostedGame& First = Host.AddRemoteClient();
		FQelHostedGame& Second = Host.AddRemoteClient();
		TArray<UWorld*> Order;
		Listen([&](UWorld* TornDown) { Order.Add(TornDown); });
		// Worlds are read before the teardown, while the games still run. The client that joined
		// last goes first, and the server's own world goes last.
		const TArray<UWorld*> Expected = {Second.GetWorld(), First.GetWorld(), Server.GetWorld()};

		Host.TearDown(Server);
		EXPECT_EQ(Order, Expected);
		EXPECT_FALSE(First.IsRunning());
		EXPECT_FALSE(Second.IsRunning());
	}

	struct FContextNameCase
	{
		bool bPlayInEditor;
		EWorldType::Type WorldType;
		const TCHAR* FirstWorld;
		const TCHAR* SecondWorld;
	};

	TEST_F(WorldTeardownTest, WorldContextsKeepTheOrderTheirGamesStartedIn)
	{
		// Two games on the same map need different world names: play-in-editor numbers both from 0
		// in a prefix, while a plain game adds a suffix to the second alone.
		const FContextNameCase Cases[] = {
			{true, EWorldType::PIE, TEXT("UEDPIE_0_Arena"), TEXT("UEDPIE_1_Arena")},
			{false, EWorldType::Game, TEXT("Arena"), TEXT("Arena_1")},
		};
		for (const FContextNameCase& Case : Cases)
		{
			FQelGameHostOptions Options = MakeEngineTestOptions();
			Options.bPlayInEditor = Case.bPlayInEditor;
			// The host lives for one iteration, so its games must be gone before the next case
			// expects exactly two contexts.
			FQelGameHost Host(Options);
			FQelHostedGame& First = Host.StartStandalone();
			FQelHostedGame& Second = Host.StartStandalone();

			const TIndirectArray<FWorldContext>& Contexts = GEngine->GetWorldContexts();
			ASSERT_EQ(Contexts.Num(), 2);
			EXPECT_EQ(Contexts[0].World(), First.GetWorld());
			EXPECT_EQ(Contexts[1].World(), Second.GetWorld());
			EXPECT_EQ(Contexts[0].World()->GetName(), FString(Case.FirstWorld));
			EXPECT_EQ(Contexts[1].World()->GetName(), FString(Case.SecondWorld));
			EXPECT_EQ(Contexts[1].WorldType, Case.WorldType);
			// Instances count from 0 in play-in-editor, so the second game has 1; outside it the
			// value is -1.
			EXPECT_EQ(Contexts[1].PIEInstance, Case.bPlayInEditor ? 1 : -1);
			EXPECT_EQ(Contexts[1].OwningGameInstance, Second.GetGameInstance());
			EXPECT_EQ(Contexts[1].GameViewport, Second.GetViewportClient());
			EXPECT_TRUE(Second.GetWorld()->IsGameWorld());
			EXPECT_EQ(GEngine->GameViewport, First.GetViewportClient());
			EXPECT_EQ(GEngine->GetWorldContextFromWorld(Second.GetWorld()), &Contexts[1]);

			// Ending the first game shifts the second context to index 0 and hands the engine's
			// main viewport to the second game.
			Host.TearDown(First);
			ASSERT_EQ(GEngine->GetWorldContexts().Num(), 1);
			EXPECT_EQ(GEngine->GetWorldContexts()[0].World(), Second.GetWorld());
			EXPECT_EQ(GEngine->GameViewport, Second.GetViewportClient());
		}
	}
}
