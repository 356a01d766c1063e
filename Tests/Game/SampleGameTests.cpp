/*
 * Runs a sample game, a listen server and a remote client in one process, and checks what it shows
 * through the engine's global managers. A test builds an FStartedSampleGame on its stack, so the
 * game lives as long as that scope, then reads the two hosted games through it or asks the
 * console, plugin, project and asset managers. Those managers are shared by the whole process,
 * which is why the last test checks that the end of one game clears them for the next start.
 */
#include "GameTestSupport.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/IPluginManager.h"
#include "Interfaces/IProjectManager.h"
#include "Qel_ConsoleOrigin.h"
#include "Qel_ConsoleSchema.h"
#include "QelGamePlayerController.h"
#include "QelGameScripts.h"
#include "UObject/PrimaryAssetId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SampleGame, RunsAListenServerWithARemoteClientWhosePlayerIsLocalWithoutAuthority)
{
	FStartedSampleGame Game;
	ASSERT_TRUE(Game.IsStarted());
	FQelHostedGame* Server = Game->GetServer();
	FQelHostedGame* Client = Game->GetClient();
	ASSERT_NE(Server, nullptr);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(Server->GetNetMode(), NM_ListenServer);
	EXPECT_EQ(Client->GetNetMode(), NM_Client);
	EXPECT_NE(Server->GetWorld(), Client->GetWorld());

	APlayerController* ClientPlayer = Game->GetClientPlayer();
	ASSERT_NE(ClientPlayer, nullptr);
	EXPECT_EQ(ClientPlayer->GetWorld(), Client->GetWorld());
	EXPECT_TRUE(ClientPlayer->IsLocalController());
	EXPECT_FALSE(ClientPlayer->HasAuthority());
	EXPECT_TRUE(ClientPlayer->IsA(AQelGamePlayerController::StaticClass()));

	APlayerController* ServerPlayer = Game->GetServerPlayer();
	ASSERT_NE(ServerPlayer, nullptr);
	EXPECT_TRUE(ServerPlayer->IsLocalController());
	EXPECT_TRUE(ServerPlayer->HasAuthority());
	// Two controllers: the host's own local one and the one that stands in for the remote client.
	EXPECT_EQ(Server->GetWorld()->GetNumPlayerControllers(), 2);
	ASSERT_NE(Client->GetControllerOnServer(), nullptr);
	EXPECT_TRUE(Client->GetControllerOnServer()->IsA(AQelGamePlayerController::StaticClass()));

	const FQelSampleGameCounts& Counts = Game->GetCounts();
	EXPECT_EQ(Counts.Worlds, 2);
	// Compared with the script list itself, so a new script needs no edit here, while the literal
	// 13 and 6 must follow the sample game's registrations.
	EXPECT_EQ(Counts.Scripts, QelGame::ScriptClassNames().Num());
	EXPECT_EQ(Counts.ProjectConsoleObjects, 13);
	// Zero because the default options leave the engine's console objects out; passing true to
	// FStartedSampleGame brings them in.
	EXPECT_EQ(Counts.EngineConsoleObjects, 0);
	EXPECT_EQ(Counts.PrimaryAssets, 6);
	EXPECT_TRUE(Counts.bConsoleModule);
}

TEST(SampleGame, DeclaresItsProjectWithTheConsolePluginLoadedFromIt)
{
	FStartedSampleGame Game;
	const FProjectDescriptor* Project = IProjectManager::Get().GetCurrentProject();
	ASSERT_NE(Project, nullptr);
	ASSERT_EQ(Project->Modules.Num(), 1);
	EXPECT_EQ(Project->Modules[0].Name, FName(TEXT("QelGame")));

	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("QelDeveloperConsole"));
	ASSERT_TRUE(Plugin.IsValid());
	EXPECT_EQ(Plugin->GetLoadedFrom(), EPluginLoadedFrom::Project);
	EXPECT_TRUE(Plugin->GetBaseDir().EndsWith(TEXT("/Plugins/QelDeveloperConsole")));
	ASSERT_EQ(Plugin->GetDescriptor().Modules.Num(), 1);
	EXPECT_EQ(Plugin->GetDescriptor().Modules[0].Name, FName(TEXT("QelDeveloperConsole")));

	struct FCase
	{
		const char* What;
		const UClass* Class;
		bool bProject;
	};
	// Three ways for a class to belong to the project, namely native game code, a generated script
	// class and a project plugin, with an engine class as the counterexample. The script lookup
	// needs Game to be alive.
	const FCase Cases[] = {
		{"the game's controller", AQelGamePlayerController::StaticClass(), true},
		{"a sample script", FAngelscriptClassGenerator::FindClass(TEXT("JoinTeamCheat")), true},
		{"the console's registry", UQel_ConsoleRegistry::StaticClass(), true},
		{"the engine's controller", APlayerController::StaticClass(), false},
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_NE(Case.Class, nullptr) << Case.What;
		EXPECT_EQ(QelConsole::ClassIsProject(Case.Class), Case.bProject) << Case.What;
	}
}

TEST(SampleGame, TheOriginOfAConsoleObjectFollowsTheModuleThatRegisteredIt)
{
	FStartedSampleGame Game(true);
	int32 ProjectObjects = 0;
	int32 EngineObjects = 0;
	IConsoleManager::Get().ForEachConsoleObjectThatStartsWith([&](const TCHAR* Name, IConsoleObject* Object)
		{
			// Unregistered entries can still be enumerated, so they are passed over to keep them
			// out of both counts.
			if (Object->TestFlags(ECVF_Unregistered))
			{
				return;
			}
			const FString& Module = Object->GetRegisteringModuleName();
			if (Module == TEXT("QelGame"))
			{
				++ProjectObjects;
				EXPECT_TRUE(QelConsole::RegisteredByProject(Name)) << FString(Name).ToUtf8();
			}
			else if (Module == TEXT("Engine"))
			{
				++EngineObjects;
				EXPECT_FALSE(QelConsole::RegisteredByProject(Name)) << FString(Name).ToUtf8();
			}
		});
	EXPECT_EQ(ProjectObjects, 13);
	// A lower bound, so that further objects registered under Engine do not break the test; the
	// project's count above is exact.
	EXPECT_GE(EngineObjects, 7208);

	// The console module's own two.
	for (const TCHAR* Name : {TEXT("pw.Debug.Console.Toggle"), TEXT("pw.Debug.Console.ProfileValidation")})
	{
		IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(Name);
		ASSERT_NE(Object, nullptr) << FString(Name).ToUtf8();
		EXPECT_EQ(Object->GetRegisteringModuleName(), FString(TEXT("QelDeveloperConsole")));
		EXPECT_TRUE(QelConsole::RegisteredByProject(Name));
	}
}

TEST(SampleGame, TheProjectsConsoleCommandsRunOnTheirPlayersWorld)
{
	FStartedSampleGame Game;
	APlayerController* ServerPlayer = Game->GetServerPlayer();
	ASSERT_NE(ServerPlayer, nullptr);
	// The two spaces come back as one, so the command echoes its parsed arguments and not the raw
	// text.
	EXPECT_EQ(ServerPlayer->ConsoleCommand(TEXT("qel.Sample.Echo two  words"), false), FString(TEXT("two words\n")));
	// The order matters: the host's player comes first and is marked local, then the server's
	// controller for the client, without the mark.
	EXPECT_EQ(ServerPlayer->ConsoleCommand(TEXT("pw.Game.ListPlayers"), false),
		FString::Printf(TEXT("2 players in %s\n  %s (local)\n  %s\n"), *Game->GetServer()->GetWorld()->GetName(), *ServerPlayer->GetName(),
			*Game->GetClient()->GetControllerOnServer()->GetName()));
	EXPECT_EQ(ServerPlayer->ConsoleCommand(TEXT("pw.Player.MoveSpeed"), false), FString(TEXT("pw.Player.MoveSpeed = \"600.0\"\n")));

	// Created after the earlier commands, so that Take returns just what the restart logs.
	FWatchedLog Log;
	ServerPlayer->ConsoleCommand(TEXT("pw.Match.Restart"), true);
	EXPECT_EQ(Log.Take(), std::vector<std::string>({"Match restarted: a round of 300 seconds."}));
}

TEST(SampleGame, GoingAwayTakesItsObjectsScriptsAssetsAndProjectWithIt)
{
	{
		// The inner scope ends the game before the checks below. Finding the objects here first
		// proves that the later null results come from the teardown and not from a wrong name.
		FStartedSampleGame Game(true);
		ASSERT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("r.ScreenPercentage")), nullptr);
		ASSERT_NE(FAngelscriptClassGenerator::FindClass(TEXT("TeamValues")), nullptr);
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("r.ScreenPercentage")), nullptr);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("pw.Player.MoveSpeed")), nullptr);
	for (const FString& Name : QelGame::ScriptClassNames())
	{
		EXPECT_EQ(FAngelscriptClassGenerator::FindClass(Name), nullptr) << Name.ToUtf8();
	}
	TArray<FPrimaryAssetId> Maps;
	// False means that the asset manager no longer lists the Map type, not merely that its list is
	// empty.
	EXPECT_FALSE(UAssetManager::Get().GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("Map")), Maps));
	EXPECT_EQ(IProjectManager::Get().GetCurrentProject(), nullptr);

	// The sample game can start again in the same process.
	FStartedSampleGame Again;
	EXPECT_TRUE(Again.IsStarted());
}
