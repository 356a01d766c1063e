/*
 * Sends console lines through player controllers and checks which receivers are asked, in what
 * order, and what text comes back. Receivers write their names to the static log of
 * FEngineTestLog, and the tests compare it with a prefix of one full chain, or with a shorter list
 * for remote and debug camera controllers. The log is emptied after the host has started and
 * before the line under test, so that only that line's trace remains. The debug camera tests
 * follow ToggleDebugCamera, which swaps the controller a local player drives.
 */
#include "EngineTestHost.h"

#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

namespace
{
	// The order matters as much as the names, because tests cut prefixes from it: a line the pawn
	// handles leaves the first three entries and nothing after them.
	const TArray<FString> FullChain = {TEXT("PlayerInput"), TEXT("Controller"), TEXT("Pawn"), TEXT("HUD"), TEXT("GameMode"),
		TEXT("Extension"), TEXT("CheatManager"), TEXT("GameState"), TEXT("PlayerState")};

	// Takes the first Count names and appends what the handler wrote, so ChainUpTo(3, {"pawn
	// ran"}) gives PlayerInput, Controller, Pawn, pawn ran. Count must stay within 0 to 9, the
	// length of FullChain, since the array is copied from a bare pointer.
	TArray<FString> ChainUpTo(int32 Count, std::initializer_list<const TCHAR*> Then = {})
	{
		TArray<FString> Result(FullChain.GetData(), Count);
		for (const TCHAR* Entry : Then)
		{
			Result.Add(Entry);
		}
		return Result;
	}

	class CollectingDevice : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(Text); }
		TArray<FString> Lines;
	};

	class ExecChainTest : public ::testing::Test
	{
	protected:
		ExecChainTest()
			: Host(MakeEngineTestOptions())
			, Game(Host.StartStandalone())
		{
			// Runs after both members are initialised, so entries made while the game started are
			// dropped.
			FEngineTestLog::Reset();
		}
		~ExecChainTest() override { FEngineTestLog::Reset(); }

		APlayerController* Controller() const { return Game.GetPlayerController(); }

		// Declared before Game because members are initialised in declaration order and Game comes
		// from a call on Host.
		FQelGameHost Host;
		FQelHostedGame& Game;
	};

	struct FChainCase
	{
		const TCHAR* Line;
		TArray<FString> Trace;
		const TCHAR* Output;
	};

	TEST_F(ExecChainTest, ALineGoesDownTheChainUntilAReceiverHandlesIt)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(TEXT("qel.enginetest.chain"), 1, TEXT("Exec chain test variable"));
		ASSERT_TRUE(Variable);
		// PlayersOnly stops at the seventh receiver, CheatManager, which adds no entry of its own.
		// The variable's line passes the full chain first and is answered only afterwards, so its
		// trace equals that of an unknown command while its output differs.
		const FChainCase Cases[] = {
			{TEXT("NoSuchCommand"), FullChain, TEXT("Command not recognized: NoSuchCommand\n")},
			{TEXT("PawnOnly"), ChainUpTo(3, {TEXT("pawn ran")}), TEXT("")},
			{TEXT("hudonly 7"), ChainUpTo(4, {TEXT("hud ran 7")}), TEXT("")},
			{TEXT("Shared"), ChainUpTo(6, {TEXT("extension ran")}), TEXT("")},
			{TEXT("PlayersOnly"), ChainUpTo(7), TEXT("")},
			{TEXT("StateOnly"), ChainUpTo(8, {TEXT("game state ran")}), TEXT("")},
			{TEXT("qel.enginetest.chain 5"), FullChain, TEXT("qel.enginetest.chain = \"5\"\n")},
		};
		for (const FChainCase& Case : Cases)
		{
			FEngineTestLog::Reset();
			// With false the output is returned as text, line breaks included, instead of going to
			// the log.
			const FString Output = Controller()->ConsoleCommand(Case.Line, false);
			EXPECT_EQ(FEngineTestLog::Entries(), Case.Trace) << FString(Case.Line).ToUtf8();
			EXPECT_EQ(Output, FString(Case.Output)) << FString(Case.Line).ToUtf8();
		}
		EXPECT_EQ(Variable->GetInt(), 5);
		IConsoleManager::Get().UnregisterConsoleObject(Variable, false);
	}

	TEST_F(ExecChainTest, AChainWrittenToTheLogReturnsNothing)
	{
		CollectingDevice Device;
		// The device lives on the stack, so it has to leave GLog before the test returns.
		GLog->AddOutputDevice(&Device);
		const FString Result = Controller()->ConsoleCommand(TEXT("NoSuchCommand"));
		GLog->RemoveOutputDevice(&Device);

		EXPECT_EQ(Result, FString());
		EXPECT_EQ(Device.Lines, TArray<FString>({TEXT("Command not recognized: NoSuchCommand")}));
	}

	TEST_F(ExecChainTest, ABlankLineAsksNobody)
	{
		EXPECT_EQ(Controller()->ConsoleCommand(TEXT("   "), false), FString());
		EXPECT_TRUE(FEngineTestLog::Entries().IsEmpty());
	}

	TEST_F(ExecChainTest, TheLocalPlayerExecutesThroughTheControllerItDrives)
	{
		CollectingDevice Device;
		EXPECT_TRUE(Game.GetLocalPlayer()->Exec(Game.GetWorld(), TEXT("HudOnly 3"), Device));
		EXPECT_EQ(FEngineTestLog::Entries(), ChainUpTo(4, {TEXT("hud ran 3")}));
		// The return value tells a handled line from one that nobody took.
		EXPECT_FALSE(Game.GetLocalPlayer()->Exec(Game.GetWorld(), TEXT("NoSuchCommand"), Device));
	}

	TEST(ExecChainNetworkTest, TheServersControllerOfARemoteClientHasNoInputOrHudInItsChain)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		Host.StartListenServer();
		FQelHostedGame& Client = Host.AddRemoteClient();
		FEngineTestLog::Reset();

		Client.GetControllerOnServer()->ConsoleCommand(TEXT("NoSuchCommand"), false);
		// PlayerInput and HUD are absent because this controller is not local to the server.
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("Controller"), TEXT("Pawn"), TEXT("GameMode"), TEXT("Extension"), TEXT("CheatManager"), TEXT("GameState"), TEXT("PlayerState")}));

		// On the client the game mode is the server's alone.
		FEngineTestLog::Reset();
		Client.GetPlayerController()->ConsoleCommand(TEXT("NoSuchCommand"), false);
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("PlayerInput"), TEXT("Controller"), TEXT("Pawn"), TEXT("HUD"), TEXT("Extension"), TEXT("CheatManager"), TEXT("GameState"), TEXT("PlayerState")}));
		FEngineTestLog::Reset();
	}

	TEST_F(ExecChainTest, TheDebugCameraStandsInForThePlayersControllerWithItsOwnChain)
	{
		APlayerController* Original = Controller();
		ULocalPlayer* Player = Game.GetLocalPlayer();
		Original->ConsoleCommand(TEXT("ToggleDebugCamera"), false);

		auto* DebugCamera = Cast<AEngineTestDebugCamera>(Player->PlayerController);
		ASSERT_TRUE(DebugCamera);
		EXPECT_EQ(Original->CheatManager->DebugCameraControllerRef, DebugCamera);
		EXPECT_EQ(DebugCamera->OriginalControllerRef, Original);
		EXPECT_EQ(DebugCamera->GetLocalPlayer(), Player);
		// Only one controller holds the local player at a time, so the original gives it up while
		// the camera flies.
		EXPECT_EQ(Original->GetLocalPlayer(), nullptr);
		EXPECT_EQ(DebugCamera->GetWorld(), Game.GetWorld());
		EXPECT_TRUE(DebugCamera->IsLocalController());
		EXPECT_TRUE(Original->CheatManager->IsDebugCameraActive());
		ASSERT_TRUE(DebugCamera->CheatManager);
		EXPECT_TRUE(DebugCamera->CheatManager->IsDebugCameraActive());
		EXPECT_TRUE(DebugCamera->GetSpectatorPawn());
		EXPECT_EQ(Game.GetWorld()->GetFirstPlayerController(), Original);

		FEngineTestLog::Reset();
		EXPECT_EQ(DebugCamera->ConsoleCommand(TEXT("NoSuchCommand"), false), FString(TEXT("Command not recognized: NoSuchCommand\n")));
		// DebugCamera takes the place of Controller, and Pawn, HUD and PlayerState drop out.
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("PlayerInput"), TEXT("DebugCamera"), TEXT("GameMode"), TEXT("Extension"), TEXT("CheatManager"), TEXT("GameState")}));

		// The same command, sent to the camera this time, hands the player back.
		DebugCamera->ConsoleCommand(TEXT("ToggleDebugCamera"), false);
		EXPECT_EQ(Player->PlayerController, Original);
		EXPECT_EQ(Original->GetLocalPlayer(), Player);
		EXPECT_EQ(DebugCamera->OriginalControllerRef, nullptr);
		EXPECT_FALSE(Original->CheatManager->IsDebugCameraActive());
		EXPECT_FALSE(DebugCamera->CheatManager->IsDebugCameraActive());

		// The same debug camera flies again next time.
		Original->ConsoleCommand(TEXT("ToggleDebugCamera"), false);
		EXPECT_EQ(Player->PlayerController, DebugCamera);
	}

	TEST(ExecChainDebugCameraTest, OnlyALocalControllerWithAPlayerGetsADebugCamera)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		Host.StartListenServer();
		FQelHostedGame& Client = Host.AddRemoteClient();
		APlayerController* ServerCopy = Client.GetControllerOnServer();

		ServerCopy->ConsoleCommand(TEXT("ToggleDebugCamera"), false);
		EXPECT_EQ(ServerCopy->CheatManager->DebugCameraControllerRef, nullptr);
		// The player behind the server's copy is a net connection, not a local player, and the
		// refused toggle leaves it in place.
		EXPECT_EQ(ServerCopy->Player.Get(), static_cast<UPlayer*>(Client.GetConnectionOnServer()));
		FEngineTestLog::Reset();
	}
}
