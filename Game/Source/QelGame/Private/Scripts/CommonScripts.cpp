/*
 * Builds the sample's general cheats as script classes and appends them to the caller's list. Each
 * class pairs a Define override, which declares the command's name, help, route and arguments,
 * with a Run method that the command finds by name. Cheats without arguments share one builder and
 * differ in their texts, route and handler body. The stamina and god mode handlers change
 * characters; the others just write a line to the execution.
 */
#include "Scripts/QelGameScriptThemes.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "QelGameCheats.h"
#include "Qel_ConsoleSchema.h"

#include <functional>

namespace
{
	// Copes with a null execution and with a missing player, so messages can be formatted without
	// a check first.
	FString PlayerName(const UQel_ConsoleExecution* Execution)
	{
		const APlayerController* Player = Execution ? Execution->Player.Get() : nullptr;
		return Player ? Player->GetName() : FString(TEXT("nobody"));
	}

	// The running player's character on the machine that runs the command; writes the refusal when there is none.
	AQelGameCharacter* CharacterOf(UQel_ConsoleExecution* Execution)
	{
		const APlayerController* Player = Execution->Player.Get();
		// The cast also gives null for a pawn of another class, so the refusal covers a missing
		// player, a missing pawn and a pawn of the wrong kind.
		AQelGameCharacter* Character = Player ? Cast<AQelGameCharacter>(Player->GetPawn()) : nullptr;
		if (!Character)
		{
			// The failure is reported here, so callers just test for null and write nothing
			// themselves.
			Execution->Fail(FString::Printf(TEXT("%s has no character."), *PlayerName(Execution)));
		}
		return Character;
	}

	// A cheat without arguments whose handler writes one line: on the server, or where it was typed.
	FAngelscriptClassBuilder OneLineCheat(const TCHAR* ClassName, const TCHAR* CommandName, const TCHAR* Help, bool bOnServer,
		std::function<void(UQel_ConsoleExecution*)> Body)
	{
		FAngelscriptClassBuilder Class(ClassName, UQel_ConsoleCheat::StaticClass());
		// The texts are copied into the lambda because Define can run after this function has
		// returned.
		Class.Override(TEXT("Define"), [Name = FString(CommandName), HelpText = FString(Help), bOnServer](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				// The name given here must match the Method registered below; nothing but the text
				// links the two.
				Command->Name(Name)->Help(HelpText)->ExecuteByName(TEXT("Run"));
				if (bOnServer)
				{
					Command->OnServer();
				}
				else
				{
					Command->Local();
				}
			});
		// The body is moved into the handler, which owns it from then on along with anything it
		// captured.
		Class.Method(TEXT("Run"), [Body = std::move(Body)](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution) { Body(Execution); }, TEXT("Execution"));
		return Class;
	}

	// Every character of the world gets the flag; the line counts the players.
	FAngelscriptClassBuilder InfiniteStaminaCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("InfiniteStaminaCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				// With the default of true, typing the command alone switches stamina on;
				// switching it off takes an explicit value.
				Command->Name(TEXT("pw.Cheat.InfiniteStamina"))
					->Help(TEXT("Switches infinite stamina on or off for every player."))
					->OnServer()
					->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("bOn"), UQel_ConsoleArgs::Bool()->Default(true));
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution, bool bOn)
			{
				const APlayerController* Runner = Execution->Player.Get();
				// The world is reached through the player who runs the command, so without a
				// player the command is refused even if a game is running.
				const UWorld* World = Runner ? Runner->GetWorld() : nullptr;
				if (!World)
				{
					Execution->Fail(TEXT("There is no game to give stamina in."));
					return;
				}
				int32 Players = 0;
				for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
				{
					// The iterator's entry can be null and a controller may have no character of
					// this class; both are passed over without setting the flag.
					if (AQelGameCharacter* Character = *It ? Cast<AQelGameCharacter>((*It)->GetPawn()) : nullptr)
					{
						Character->bInfiniteStamina = bOn;
					}
					// Counts controllers, not characters: with three controllers of which one has
					// no character, two flags are set and the line says 3.
					++Players;
				}
				Execution->Write(FString::Printf(TEXT("Infinite stamina is %s for all %d players."), bOn ? TEXT("on") : TEXT("off"), Players));
			}, TEXT("Execution"), TEXT("bOn"));
		return Class;
	}

	FAngelscriptClassBuilder TimeDilationCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("TimeDilationCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				// The scale is declared from 0.1 to 20; the two examples are suggestions within
				// that range and do not limit the choice to them.
				Command->Name(TEXT("pw.Time.Dilation"))
					->Help(TEXT("How fast the game's time runs: 1 is normal."))
					->OnServer()
					->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Scale"), UQel_ConsoleArgs::Float()->Range(0.1, 20)->Example(10, TEXT("Fast"))->Example(1, TEXT("Normal")));
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution, float Scale)
			{
				// Exactly 1 gets its own wording, and a typed 1 compares equal because a float
				// holds it exactly. Otherwise %g drops trailing zeros: 10 gives "10x" and 0.5
				// gives "0.5x".
				Execution->Write(Scale == 1.0f ? FString(TEXT("Time runs at normal speed.")) : FString::Printf(TEXT("Time runs at %gx."), Scale));
			}, TEXT("Execution"), TEXT("Scale"));
		return Class;
	}
}

namespace QelGameScripts
{
	void AddCommonScripts(TArray<FAngelscriptClassBuilder>& Out)
	{
		Out.Add(OneLineCheat(TEXT("GiveToolsCheat"), TEXT("pw.Cheat.GiveTools"), TEXT("Gives you the developer tools and equips them."), true,
			[](UQel_ConsoleExecution* Execution)
			{
				Execution->Write(FString::Printf(TEXT("%s got the developer tools and equipped the hammer."), *PlayerName(Execution)));
			}));
		Out.Add(InfiniteStaminaCheat());
		Out.Add(OneLineCheat(TEXT("UnstuckCheat"), TEXT("pw.Cheat.Unstuck"), TEXT("Frees your character when it is stuck."), true,
			[](UQel_ConsoleExecution* Execution)
			{
				// When there is no character, CharacterOf has already failed the execution, so the
				// handler ends without a line of its own.
				if (const AQelGameCharacter* Character = CharacterOf(Execution))
				{
					Execution->Write(FString::Printf(TEXT("%s moved to the nearest free spot."), *Character->GetName()));
				}
			}));
		Out.Add(OneLineCheat(TEXT("GodCheat"), TEXT("pw.Cheat.God"), TEXT("Switches god mode on or off for your character."), true,
			[](UQel_ConsoleExecution* Execution)
			{
				if (AQelGameCharacter* Character = CharacterOf(Execution))
				{
					// The flag is flipped before the message reads it, so the line reports the new
					// state: from false it becomes true and prints "on".
					Character->bGodMode = !Character->bGodMode;
					Execution->Write(FString::Printf(TEXT("God mode is %s for %s."), Character->bGodMode ? TEXT("on") : TEXT("off"), *PlayerName(Execution)));
				}
			}));
		Out.Add(OneLineCheat(TEXT("ReviveCheat"), TEXT("pw.Cheat.Revive"), TEXT("Restores your life, reviving you when you are down."), true,
			[](UQel_ConsoleExecution* Execution)
			{
				Execution->Write(FString::Printf(TEXT("%s is back on full health."), *PlayerName(Execution)));
			}));
		Out.Add(OneLineCheat(TEXT("RespawnAtBaseCheat"), TEXT("pw.Cheat.RespawnAtBase"), TEXT("Respawns you at your team's base."), true,
			[](UQel_ConsoleExecution* Execution)
			{
				Execution->Write(FString::Printf(TEXT("%s respawned at the base."), *PlayerName(Execution)));
			}));
		// The false here picks the local route, so the handler runs where the line was typed and
		// not on the server.
		Out.Add(OneLineCheat(TEXT("TeleportToViewCheat"), TEXT("pw.Cheat.TeleportToView"), TEXT("Teleports you to the point under your view."), false,
			[](UQel_ConsoleExecution* Execution)
			{
				Execution->Write(FString::Printf(TEXT("%s teleported to where the view points."), *PlayerName(Execution)));
			}));
		Out.Add(TimeDilationCheat());
		Out.Add(OneLineCheat(TEXT("HUDOverlayCheat"), TEXT("pw.Debug.HUDOverlay"), TEXT("Brings up the HUD visibility overlay."), false,
			[](UQel_ConsoleExecution* Execution)
			{
				Execution->Write(FString::Printf(TEXT("HUD visibility overlay shown for %s."), *PlayerName(Execution)));
			}));
	}
}
