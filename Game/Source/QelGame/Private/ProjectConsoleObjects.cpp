/*
 * Registers the sample project's console variables and commands and puts them all into the
 * caller's FConsoleObjectSet. Variables are rows of a table and go through Register in one call;
 * commands need a lambda each, so they are registered with the console manager directly and handed
 * over with Adopt. The commands reach the variables by name through the console manager and not
 * through the set.
 */
#include "QelGameConsoleObjects.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "QelGameLog.h"

// These names are also listed, lower-cased, in the console module's table of the project's own console
// objects (Qel_ConsoleOrigin.cpp); a name added here goes there too, or the console shows it as the engine's.
namespace QelGame
{
	namespace
	{
		// One or more under each of the prefixes the state summary sorts into categories.
		const FConsoleObjectRow ProjectVariables[] = {
			{EConsoleObjectKind::Float, TEXT("pw.Player.MoveSpeed"), TEXT("600"), TEXT("Walking speed of the player's pawn, in units per second.")},
			{EConsoleObjectKind::Bool, TEXT("pw.Player.InfiniteAmmo"), TEXT("false"), TEXT("Weapons never run out of ammunition.")},
			{EConsoleObjectKind::Int, TEXT("pw.Match.RoundSeconds"), TEXT("300"), TEXT("Length of a round, in seconds.")},
			{EConsoleObjectKind::Bool, TEXT("pw.Render.OutlineEnemies"), TEXT("true"), TEXT("Draws an outline around enemy players.")},
			{EConsoleObjectKind::Float, TEXT("pw.Audio.MusicVolume"), TEXT("0.8"), TEXT("Volume of the music, from 0 to 1.")},
			{EConsoleObjectKind::Int, TEXT("pw.Net.SimulatedLatencyMs"), TEXT("0"), TEXT("Extra latency added to every packet, in milliseconds.")},
			{EConsoleObjectKind::Bool, TEXT("pw.Build.FreeBuilding"), TEXT("false"), TEXT("Building and crafting cost nothing.")},
			{EConsoleObjectKind::Bool, TEXT("pw.Debug.ShowHitboxes"), TEXT("false"), TEXT("Draws the hit boxes of every character.")},
			{EConsoleObjectKind::Bool, TEXT("Qel.FogOfWar.Enabled"), TEXT("true"), TEXT("Hides what no player of the team can see.")},
			{EConsoleObjectKind::String, TEXT("qel.Sample.Greeting"), TEXT("Welcome to the arena"), TEXT("Text shown to players when they join.")},
		};
	}

	void RegisterProjectConsoleObjects(FConsoleObjectSet& Out)
	{
		// Register gets an array, so the constant table is copied into one; a new variable needs
		// only a new row above.
		TArray<FConsoleObjectRow> Variables;
		for (const FConsoleObjectRow& Row : ProjectVariables)
		{
			Variables.Add(Row);
		}
		Out.Register(Variables, TEXT("QelGame"));

		IConsoleManager& Manager = IConsoleManager::Get();
		// Lives until the function returns, so the three commands below are all registered inside
		// it, under the same name that Register was given.
		FConsoleManagerModuleScope Scope(TEXT("QelGame"));

		Out.Adopt(TEXT("pw.Match.Restart"), Manager.RegisterConsoleCommand(TEXT("pw.Match.Restart"), TEXT("Restarts the match with a fresh round."),
			FConsoleCommandDelegate::CreateLambda([]
				{
					// Looked up on each call, so the message has the current value: 300 by
					// default, another number once the variable was changed, 0 if it is not
					// registered.
					const IConsoleVariable* RoundSeconds = IConsoleManager::Get().FindConsoleVariable(TEXT("pw.Match.RoundSeconds"));
					UE_LOG(LogQelGame, Display, TEXT("Match restarted: a round of %d seconds."), RoundSeconds ? RoundSeconds->GetInt() : 0);
				})));

		Out.Adopt(TEXT("pw.Game.ListPlayers"), Manager.RegisterConsoleCommand(TEXT("pw.Game.ListPlayers"), TEXT("Lists the player controllers of the world."),
			FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda([](const TArray<FString>&, UWorld* World, FOutputDevice& Ar)
				{
					if (!World)
					{
						Ar.Log(TEXT("No world to list players of."));
						return;
					}
					// Collected before printing because the count comes ahead of the names;
					// entries that are null are left out of both.
					TArray<APlayerController*> Players;
					for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
					{
						if (APlayerController* Player = *It)
						{
							Players.Add(Player);
						}
					}
					Ar.Logf(TEXT("%d players in %s"), Players.Num(), *World->GetName());
					for (APlayerController* Player : Players)
					{
						Ar.Logf(TEXT("  %s%s"), *Player->GetName(), Player->IsLocalController() ? TEXT(" (local)") : TEXT(""));
					}
				})));

		Out.Adopt(TEXT("qel.Sample.Echo"), Manager.RegisterConsoleCommand(TEXT("qel.Sample.Echo"), TEXT("Prints its arguments back."),
			FConsoleCommandWithArgsAndOutputDeviceDelegate::CreateLambda([](const TArray<FString>& Args, FOutputDevice& Ar)
				{
					// The arguments are joined by single spaces; without arguments an empty line
					// is logged.
					Ar.Log(FString::Join(Args, TEXT(" ")));
				})));
	}
}
