/*
 * Tests how a player controller is turned into the ordered list of objects that may receive an
 * exec command, and how a function or a typed name is then matched against that list. The fixture
 * hosts a standalone game, and its helper rebuilds the expected list from engine state, so whole
 * arrays can be compared. The debug camera tests swap the local player's controller and check the
 * mapping in both directions, because the list joins the receivers of both controllers. The lookup
 * tests rely on several receivers having a function of the same name, so that order and class
 * decide the result.
 */
#include "Qel_ConsoleRun.h"
#include "RunTestTypes.h"

#include "EngineTypePrinters.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerState.h"

#include <gtest/gtest.h>

namespace
{
	// Host must stay declared before Game: members are initialised in declaration order, and Game
	// is a reference obtained from Host. The destructor clears the static run log so that one
	// test's entries do not reach the next.
	class ExecTargets : public ::testing::Test
	{
	protected:
		ExecTargets()
			: Host(MakeRunTestOptions())
			, Game(Host.StartStandalone())
		{
		}
		~ExecTargets() override { FRunTestLog::Reset(); }

		APlayerController* Controller() const { return Game.GetPlayerController(); }
		UCheatManager* CheatManager() const { return Controller()->CheatManager; }
		// Needs a live cheat manager with at least one extension, so it cannot be used once a test
		// has cleared the cheat manager.
		UObject* Extension() const { return CheatManager()->CheatManagerExtensions[0]; }

		// What ExecTargets must give for one controller, in the engine's order.
		static TArray<UObject*> ExpectedTargets(APlayerController* Controller)
		{
			UWorld* World = Controller->GetWorld();
			// Missing objects stay in the list as null entries, which keeps these five at indices
			// 0 to 4.
			TArray<UObject*> Expected = {Controller->PlayerInput, Controller, Controller->GetPawnOrSpectator(), Controller->GetHUD(), World->GetAuthGameMode()};
			if (UCheatManager* Cheats = Controller->CheatManager)
			{
				// Extensions come before the cheat manager that owns them, so an extension wins
				// when both have a function of the same name.
				for (UCheatManagerExtension* Each : Cheats->CheatManagerExtensions)
				{
					Expected.Add(Each);
				}
				Expected.Add(Cheats);
			}
			Expected.Add(World->GetGameState());
			Expected.Add(Controller->PlayerState);
			return Expected;
		}

		// Flies the debug camera for the game's player and returns its controller.
		ADebugCameraController* FlyDebugCamera()
		{
			APlayerController* Original = Controller();
			// The toggle moves the local player to the debug camera controller. The checks below
			// are expectations, not assertions, because a fatal assertion cannot be used in a
			// function that returns a value.
			Original->CheatManager->ToggleDebugCamera();
			ADebugCameraController* DebugCamera = Original->CheatManager->DebugCameraControllerRef;
			EXPECT_TRUE(DebugCamera);
			EXPECT_EQ(Game.GetLocalPlayer()->PlayerController, DebugCamera);
			return DebugCamera;
		}

		FQelGameHost Host;
		FQelHostedGame& Game;
	};

	TEST_F(ExecTargets, TheReceiversComeInTheEngineOrder)
	{
		const TArray<UObject*> Targets = QelConsole::ExecTargets(Controller());
		// Five fixed entries, one extension, the cheat manager, the game state and the player
		// state make 9. The assertion stops the test before a shorter list is indexed.
		ASSERT_EQ(Targets.Num(), 9);
		EXPECT_TRUE(Cast<UPlayerInput>(Targets[0]));
		EXPECT_EQ(Targets[1], Controller());
		EXPECT_TRUE(Cast<ARunTestCharacter>(Targets[2]));
		EXPECT_TRUE(Cast<AHUD>(Targets[3]));
		EXPECT_TRUE(Cast<AGameModeBase>(Targets[4]));
		EXPECT_TRUE(Cast<URunTestCheatExtension>(Targets[5]));
		EXPECT_TRUE(Cast<URunTestCheatManager>(Targets[6]));
		EXPECT_TRUE(Cast<AGameStateBase>(Targets[7]));
		EXPECT_TRUE(Cast<APlayerState>(Targets[8]));
		EXPECT_EQ(Targets, ExpectedTargets(Controller()));
	}

	TEST_F(ExecTargets, AMissingReceiverKeepsItsPlaceAndACheatlessControllerHasNoCheatEntries)
	{
		// Dropping the cheat manager removes two entries, itself and its extension, so 9 becomes 7
		// and the game state moves from index 7 to 5. The missing HUD still occupies index 3 as
		// null.
		Controller()->MyHUD = nullptr;
		Controller()->CheatManager = nullptr;
		const TArray<UObject*> Targets = QelConsole::ExecTargets(Controller());
		ASSERT_EQ(Targets.Num(), 7);
		EXPECT_EQ(Targets[3], nullptr);
		EXPECT_TRUE(Cast<AGameStateBase>(Targets[5]));
	}

	TEST_F(ExecTargets, AMissingOrGarbageControllerHasNoReceivers)
	{
		EXPECT_TRUE(QelConsole::ExecTargets(nullptr).IsEmpty());
		// Marking as garbage does not clear the pointer, so a plain null check would not be enough
		// to give the empty list.
		Controller()->MarkAsGarbage();
		EXPECT_TRUE(QelConsole::ExecTargets(Controller()).IsEmpty());
	}

	TEST_F(ExecTargets, AFlyingDebugCameraStandsInForThePlayersController)
	{
		APlayerController* Original = Controller();
		EXPECT_EQ(QelConsole::ActiveController(Original), Original);

		ADebugCameraController* DebugCamera = FlyDebugCamera();
		// The two mappings run in opposite directions: from the original to the controller now in
		// use, and from the debug camera back to the original.
		EXPECT_EQ(QelConsole::ActiveController(Original), DebugCamera);
		EXPECT_EQ(QelConsole::ExecutionController(DebugCamera), Original);
		EXPECT_EQ(QelConsole::ExecutionController(Original), Original);

		// The camera's own receivers come first and the original's follow. Nothing is merged, so
		// the game mode and game state of the shared world appear twice.
		TArray<UObject*> Expected = ExpectedTargets(DebugCamera);
		Expected.Append(ExpectedTargets(Original));
		EXPECT_EQ(QelConsole::ExecTargets(DebugCamera), Expected);
		EXPECT_EQ(QelConsole::ExecTargets(Original), ExpectedTargets(Original));

		// Given back, the debug camera no longer stands in for anyone.
		DebugCamera->CheatManager->ToggleDebugCamera();
		EXPECT_EQ(Game.GetLocalPlayer()->PlayerController, Original);
		EXPECT_EQ(QelConsole::ActiveController(Original), Original);
		// Without an original to map to, the camera's list shrinks to its own receivers but does
		// not become empty.
		EXPECT_EQ(QelConsole::ExecutionController(DebugCamera), nullptr);
		EXPECT_EQ(QelConsole::ExecTargets(DebugCamera), ExpectedTargets(DebugCamera));
	}

	TEST_F(ExecTargets, ControllerMappingsRefuseMissingAndGarbageControllers)
	{
		EXPECT_EQ(QelConsole::ExecutionController(nullptr), nullptr);
		EXPECT_EQ(QelConsole::ActiveController(nullptr), nullptr);

		APlayerController* Original = Controller();
		ADebugCameraController* DebugCamera = FlyDebugCamera();
		// A debug camera whose player was taken back by hand no longer drives it.
		Game.GetLocalPlayer()->SwitchController(Original);
		// The mappings can disagree: the player is back on the original, while the camera still
		// names the original as its execution controller.
		EXPECT_EQ(QelConsole::ActiveController(Original), Original);
		EXPECT_EQ(QelConsole::ExecutionController(DebugCamera), Original);

		// A garbage original must be refused both when passed directly and when reached through
		// the debug camera.
		Original->MarkAsGarbage();
		EXPECT_EQ(QelConsole::ExecutionController(DebugCamera), nullptr);
		EXPECT_EQ(QelConsole::ExecutionController(Original), nullptr);
		EXPECT_EQ(QelConsole::ActiveController(Original), nullptr);
	}

	TEST_F(ExecTargets, TheReceiverIsTheFirstTargetOfTheRequiredClassWithThatExecFunction)
	{
		// The two functions called Shared are distinct objects with different owner classes, which
		// lets the cases tell a match by name from a match by function.
		UFunction* ExtensionShared = URunTestCheatExtension::StaticClass()->FindFunctionByName(TEXT("Shared"));
		UFunction* ManagerShared = URunTestCheatManager::StaticClass()->FindFunctionByName(TEXT("Shared"));
		UFunction* Jetpack = ARunTestCharacter::StaticClass()->FindFunctionByName(TEXT("Jetpack"));
		UFunction* Quiet = URunTestCheatManager::StaticClass()->FindFunctionByName(TEXT("Quiet"));
		APawn* Pawn = Controller()->GetPawn();
		struct FCase
		{
			const char* Name;
			UFunction* Function;
			const UClass* Class;
			UObject* Receiver;
		};
		// With UObject as the class, ManagerShared goes to the pawn: the pawn sits at index 2,
		// before the extension at 5 and the cheat manager at 6, and has a function of that name.
		const FCase Cases[] = {
			{"the function's own class decides without a class", ExtensionShared, nullptr, Extension()},
			{"a cheat manager function goes to the cheat manager", ManagerShared, nullptr, CheatManager()},
			{"a class given replaces the function's own", ExtensionShared, UCheatManager::StaticClass(), CheatManager()},
			{"any object class takes the first target that has the name", ManagerShared, UObject::StaticClass(), Pawn},
			{"a pawn function", Jetpack, nullptr, Pawn},
			{"a class no target derives from", Jetpack, URunTestCheatExtension::StaticClass(), nullptr},
			{"a function without the Exec flag", Quiet, nullptr, nullptr},
			{"no function", nullptr, UObject::StaticClass(), nullptr},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(QelConsole::FindExecTarget(Controller(), Case.Function, Case.Class), Case.Receiver) << Case.Name;
		}

		// The pawn stays in the list's third place, but a garbage object must not be returned as a
		// receiver.
		Pawn->MarkAsGarbage();
		EXPECT_EQ(QelConsole::FindExecTarget(Controller(), Jetpack, nullptr), nullptr);
	}

	TEST_F(ExecTargets, WithTheDebugCameraFlyingAFunctionOfTheOriginalPawnIsStillFound)
	{
		APawn* Pawn = Controller()->GetPawn();
		ADebugCameraController* DebugCamera = FlyDebugCamera();
		UFunction* Jetpack = ARunTestCharacter::StaticClass()->FindFunctionByName(TEXT("Jetpack"));
		EXPECT_EQ(QelConsole::FindExecTarget(DebugCamera, Jetpack, ARunTestCharacter::StaticClass()), Pawn);

		// Starts as true so that the false below proves the lookup wrote it. The lower-case name
		// shows that case does not matter.
		bool bAuthorityOnly = true;
		EXPECT_EQ(QelConsole::FindExecFunction(DebugCamera, TEXT("jetpack"), bAuthorityOnly), Jetpack);
		EXPECT_FALSE(bAuthorityOnly);
	}

	TEST_F(ExecTargets, FindExecFunctionTakesTheFirstExecFunctionAndTheAuthorityFlagFromTheCheatManager)
	{
		struct FCase
		{
			const TCHAR* Name;
			const UClass* FoundOn;
			bool bAuthorityOnly;
		};
		// The flag does not depend on what is found: Quiet yields no function but still sets it,
		// and ServerSpell is found on the extension while the cheat manager supplies the flag.
		const FCase Cases[] = {
			{TEXT("Jetpack"), ARunTestCharacter::StaticClass(), false},
			{TEXT("shared"), ARunTestCharacter::StaticClass(), false},
			{TEXT("GrantGold"), URunTestCheatExtension::StaticClass(), false},
			{TEXT("Smite"), URunTestCheatManager::StaticClass(), true},
			{TEXT("ServerSpell"), URunTestCheatExtension::StaticClass(), true},
			{TEXT("Quiet"), nullptr, true},
			{TEXT("Fly"), UCheatManager::StaticClass(), false},
			{TEXT("NoSuchCheat"), nullptr, false},
		};
		for (const FCase& Case : Cases)
		{
			// Both starting values are tried, so a lookup that only ever set or only ever cleared
			// the flag would fail.
			for (const bool bBefore : {false, true})
			{
				bool bAuthorityOnly = bBefore;
				UFunction* Function = QelConsole::FindExecFunction(Controller(), Case.Name, bAuthorityOnly);
				EXPECT_EQ(Function ? Function->GetOwnerClass() : nullptr, Case.FoundOn) << FString(Case.Name).ToUtf8();
				EXPECT_EQ(bAuthorityOnly, Case.bAuthorityOnly) << FString(Case.Name).ToUtf8();
			}
		}
	}

	TEST_F(ExecTargets, WithoutACheatManagerTheAuthorityFlagIsLeftAlone)
	{
		Controller()->CheatManager = nullptr;
		// With no cheat manager to ask, the caller's value survives, whether the lookup finds a
		// function or not.
		for (const bool bBefore : {false, true})
		{
			bool bAuthorityOnly = bBefore;
			EXPECT_TRUE(QelConsole::FindExecFunction(Controller(), TEXT("Jetpack"), bAuthorityOnly));
			EXPECT_EQ(bAuthorityOnly, bBefore);
			EXPECT_EQ(QelConsole::FindExecFunction(Controller(), TEXT("Smite"), bAuthorityOnly), nullptr);
		}
		bool bUnused = false;
		EXPECT_EQ(QelConsole::FindExecFunction(nullptr, TEXT("Jetpack"), bUnused), nullptr);
	}
}
