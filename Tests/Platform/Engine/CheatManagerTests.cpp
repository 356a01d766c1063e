/*
 * Runs console cheats through the player controller of a hosted standalone game and checks what
 * they leave on the character's movement component, the world and the cheat manager. The fixture
 * gives each test its own host and game built from the tests' gameplay classes, so the text passed
 * to ConsoleCommand reaches UEngineTestCheatManager. A change that waits for the world is looked
 * at only after Host.Step().
 */
#include "EngineTestHost.h"

#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <gtest/gtest.h>

namespace
{
	class CheatManagerTest : public ::testing::Test
	{
	protected:
		CheatManagerTest()
			: Host(MakeEngineTestOptions())
			, Game(Host.StartStandalone())
		{
		}
		// The log is one static list for the whole process, so entries left here would show up in
		// the next test.
		~CheatManagerTest() override { FEngineTestLog::Reset(); }

		ACharacter* Character() const { return Cast<ACharacter>(Game.GetPlayerController()->GetPawn()); }

		// Must stay declared before Game: members are initialised in declaration order, and Game
		// is a reference obtained from Host.
		FQelGameHost Host;
		FQelHostedGame& Game;
	};

	struct FMovementCase
	{
		const TCHAR* Cheat;
		bool bCheatFlying;
		bool bCollision;
		EMovementMode Mode;
	};

	TEST_F(CheatManagerTest, MovementCheatsSetFlyingAndCollisionOfTheCharacter)
	{
		ASSERT_TRUE(Character());
		UCharacterMovementComponent* Movement = Character()->GetCharacterMovement();
		ASSERT_TRUE(Movement);
		EXPECT_EQ(Movement->GetFName(), FName(TEXT("CharMoveComp")));
		EXPECT_FALSE(Movement->bCheatFlying);

		// The rows run in order on one character, each starting from the state the last one left.
		// The second Fly therefore proves that collision comes back after Ghost, and Walk has to
		// undo a flying state; it ends in MOVE_Falling, not in a walking mode.
		const FMovementCase Cases[] = {
			{TEXT("Fly"), true, true, MOVE_Flying},
			{TEXT("Ghost"), true, false, MOVE_Flying},
			{TEXT("Fly"), true, true, MOVE_Flying},
			{TEXT("Walk"), false, true, MOVE_Falling},
		};
		for (const FMovementCase& Case : Cases)
		{
			EXPECT_EQ(Game.GetPlayerController()->ConsoleCommand(Case.Cheat, false), FString()) << FString(Case.Cheat).ToUtf8();
			EXPECT_EQ(Movement->bCheatFlying, Case.bCheatFlying) << FString(Case.Cheat).ToUtf8();
			EXPECT_EQ(Character()->GetActorEnableCollision(), Case.bCollision) << FString(Case.Cheat).ToUtf8();
			EXPECT_EQ(Movement->MovementMode, Case.Mode) << FString(Case.Cheat).ToUtf8();
		}
	}

	TEST_F(CheatManagerTest, MovementCheatsWithoutACharacterDoNothing)
	{
		// Fetched before UnPossess, because Character() goes through the controller's pawn and
		// could not find it afterwards.
		AActor* Pawn = Character();
		Game.GetPlayerController()->UnPossess();
		Pawn->Destroy();
		EXPECT_EQ(Game.GetPlayerController()->ConsoleCommand(TEXT("Ghost"), false), FString());
	}

	TEST_F(CheatManagerTest, PlayersOnlyIsPendingUntilTheWorldTicksAndTogglesOff)
	{
		UWorld* World = Game.GetWorld();
		Game.GetPlayerController()->ConsoleCommand(TEXT("PlayersOnly"), false);
		EXPECT_TRUE(World->bPlayersOnlyPending);
		EXPECT_FALSE(World->bPlayersOnly);

		// The command only raises the pending flag; the tick turns it into bPlayersOnly and clears
		// the request.
		Host.Step();
		EXPECT_TRUE(World->bPlayersOnly);
		EXPECT_FALSE(World->bPlayersOnlyPending);

		// Switching off does not wait for a tick: both flags are already false without another
		// step.
		Game.GetPlayerController()->ConsoleCommand(TEXT("PlayersOnly"), false);
		EXPECT_FALSE(World->bPlayersOnly);
		EXPECT_FALSE(World->bPlayersOnlyPending);

		// Asked twice before a tick, the pending switch is taken back.
		Game.GetPlayerController()->ConsoleCommand(TEXT("PlayersOnly"), false);
		Game.GetPlayerController()->ConsoleCommand(TEXT("PlayersOnly"), false);
		Host.Step();
		EXPECT_FALSE(World->bPlayersOnly);
	}

	TEST_F(CheatManagerTest, TheCheatManagerReflectsItsExtensionsAndExecFunctions)
	{
		UCheatManager* CheatManager = Game.GetPlayerController()->CheatManager;
		ASSERT_TRUE(CheatManager);
		const FArrayProperty* Extensions = FindFProperty<FArrayProperty>(CheatManager->GetClass(), TEXT("CheatManagerExtensions"));
		ASSERT_TRUE(Extensions);
		// Reads the array through its reflected property instead of the C++ member, so the
		// property's registration is tested too. The one element is the extension added by
		// InitCheatManager.
		FScriptArrayHelper Helper(Extensions, Extensions->ContainerPtrToValuePtr<void>(CheatManager));
		ASSERT_EQ(Helper.Num(), 1);
		EXPECT_TRUE(Cast<UEngineTestCheatExtension>(CastField<FObjectPropertyBase>(Extensions->Inner)->GetObjectPropertyValue(Helper.GetRawPtr(0))));

		for (const TCHAR* Name : {TEXT("Fly"), TEXT("Ghost"), TEXT("Walk"), TEXT("PlayersOnly"), TEXT("ToggleDebugCamera")})
		{
			const UFunction* Function = UCheatManager::StaticClass()->FindFunctionByName(Name);
			ASSERT_TRUE(Function) << FString(Name).ToUtf8();
			EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Exec)) << FString(Name).ToUtf8();
		}
		EXPECT_EQ(CheatManager->GetWorld(), Game.GetWorld());
		EXPECT_EQ(CheatManager->CheatManagerExtensions[0]->GetPlayerController(), Game.GetPlayerController());
		// Adding an extension object that is already in the list is refused with false.
		EXPECT_FALSE(CheatManager->AddCheatManagerExtension(CheatManager->CheatManagerExtensions[0]));
	}
}
