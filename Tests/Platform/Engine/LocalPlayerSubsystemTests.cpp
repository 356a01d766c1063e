/*
 * Follows a local player subsystem from its creation to its shutdown in standalone, listen server
 * and client games. The fixture turns creation on through the static
 * UEngineTestSubsystem::bCreate, and each test then builds its own host, so the switch is set
 * before any player exists. Initialize and Deinitialize entries carry the player's name, which
 * lets the shared log show order, repeats and omissions alike.
 */
#include "EngineTestHost.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"

#include <gtest/gtest.h>

namespace
{
	class LocalPlayerSubsystemTest : public ::testing::Test
	{
	protected:
		LocalPlayerSubsystemTest()
		{
			FEngineTestLog::Reset();
			// Set before a host starts, since the subsystem is made along with its player. A host
			// held as a fixture member would be constructed before this line.
			UEngineTestSubsystem::bCreate = true;
		}
		~LocalPlayerSubsystemTest() override
		{
			// The switch is static, so leaving it on would add the subsystem to players of later
			// tests in the same process.
			UEngineTestSubsystem::bCreate = false;
			FEngineTestLog::Reset();
		}

		// Reads the name from the player object, so it suits checks made while the player lives.
		// The tests that compare after a teardown copy the names first.
		static FString Entry(const TCHAR* What, const ULocalPlayer* Player) { return FString::Printf(TEXT("%s %s"), What, *Player->GetName()); }
	};

	TEST_F(LocalPlayerSubsystemTest, EveryLocalPlayerGetsItsOwnSubsystemInitializedOnce)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartStandalone();
		ULocalPlayer* Second = Host.AddLocalPlayer(Game);
		ULocalPlayer* First = Game.GetLocalPlayer(0);

		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({Entry(TEXT("Initialize"), First), Entry(TEXT("Initialize"), Second)}));
		UEngineTestSubsystem* FirstSubsystem = First->GetSubsystem<UEngineTestSubsystem>();
		UEngineTestSubsystem* SecondSubsystem = ULocalPlayer::GetSubsystem<UEngineTestSubsystem>(Second);
		ASSERT_TRUE(FirstSubsystem && SecondSubsystem);
		EXPECT_NE(FirstSubsystem, SecondSubsystem);
		EXPECT_EQ(FirstSubsystem->GetLocalPlayer(), First);
		EXPECT_EQ(SecondSubsystem->GetLocalPlayer(), Second);
		// A lookup by the base class finds the derived instance.
		EXPECT_EQ(First->GetSubsystemBase(ULocalPlayerSubsystem::StaticClass()), FirstSubsystem);
		EXPECT_EQ(FirstSubsystem->GetWorld(), Game.GetWorld());
		EXPECT_NE(Game.GetPlayerController(1), Game.GetPlayerController(0));
	}

	TEST_F(LocalPlayerSubsystemTest, RemovingAPlayerDeinitializesItsSubsystemOnceAndTeardownTheRest)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartStandalone();
		ULocalPlayer* Second = Host.AddLocalPlayer(Game);
		ULocalPlayer* First = Game.GetLocalPlayer(0);
		const FString FirstName = First->GetName();
		const FString SecondName = Second->GetName();
		// A weak pointer lets the test see that the controller is destroyed without keeping it
		// alive.
		TWeakObjectPtr<APlayerController> SecondController = Second->PlayerController.Get();

		EXPECT_TRUE(Host.RemoveLocalPlayer(Second));
		// A second removal reports false and must not add another Deinitialize entry.
		EXPECT_FALSE(Host.RemoveLocalPlayer(Second));
		EXPECT_EQ(Second->GetSubsystem<UEngineTestSubsystem>(), nullptr);
		EXPECT_FALSE(SecondController.IsValid());
		EXPECT_EQ(Game.GetNumLocalPlayers(), 1);

		Host.TearDown(Game);
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("Initialize ") + FirstName, TEXT("Initialize ") + SecondName,
			TEXT("Deinitialize ") + SecondName, TEXT("Deinitialize ") + FirstName}));
	}

	TEST_F(LocalPlayerSubsystemTest, TeardownDeinitializesTheLastPlayerFirst)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartListenServer();
		ULocalPlayer* Second = Host.AddLocalPlayer(Game);
		const FString FirstName = Game.GetLocalPlayer(0)->GetName();
		const FString SecondName = Second->GetName();
		// Drops both Initialize entries, leaving the log to the teardown alone.
		FEngineTestLog::Reset();

		Host.TearDown(Game);
		// Tearing down twice must add nothing: the expected list still has one entry for each
		// player.
		Host.TearDown(Game);
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("Deinitialize ") + SecondName, TEXT("Deinitialize ") + FirstName}));
	}

	TEST_F(LocalPlayerSubsystemTest, AClientsPlayerHasItsSubsystemBeforeItsControllerArrives)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		Host.StartListenServer();
		// Removes the entry of the server's own player, so the one expected below belongs to the
		// client.
		FEngineTestLog::Reset();
		FQelHostedGame& Client = Host.AddRemoteClient();

		ULocalPlayer* Player = Client.GetLocalPlayer();
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({Entry(TEXT("Initialize"), Player)}));
		EXPECT_TRUE(Player->GetSubsystem<UEngineTestSubsystem>());
		EXPECT_EQ(Player->PlayerController, Client.GetPlayerController());
	}

	TEST_F(LocalPlayerSubsystemTest, ASubsystemThatDeclinesIsNotMade)
	{
		// Overrides the fixture's setting before the host creates its player.
		UEngineTestSubsystem::bCreate = false;
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartStandalone();

		EXPECT_EQ(Game.GetLocalPlayer()->GetSubsystem<UEngineTestSubsystem>(), nullptr);
		Host.TearDown(Game);
		EXPECT_TRUE(FEngineTestLog::Entries().IsEmpty());
	}
}
