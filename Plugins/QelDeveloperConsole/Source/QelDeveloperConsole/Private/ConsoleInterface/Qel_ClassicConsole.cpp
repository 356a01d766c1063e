/*
 * Passes a line typed into the engine's console to the player's console subsystem, or to the
 * engine's own handling when no subsystem can take it.
 */
#include "Qel_ClassicConsole.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleRecordStates.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleTransport.h"
#include "UObject/ReflectionRegistration.h"

IMPLEMENT_CLASS(UQel_ClassicConsole)
{
	// Puts the config properties, and with them what SaveConfig writes, in the Input ini.
	Class.Config(TEXT("Input"));
}

namespace
{
	// The console session that takes the line, or none when the engine's own handling should run.
	UQel_ConsoleSubsystem* EnhancedConsoleFor(APlayerController* Controller)
	{
		if (!FQel_ConsoleRuntime::IsEnabled() || !Controller || !UQel_ConsoleTransport::ForPlayer(Controller))
		{
			return nullptr;
		}
		// The active controller may differ from the one passed in, and the subsystem belongs to
		// its local player; a controller without one ends in null.
		const APlayerController* Active = QelConsole::ActiveController(Controller);
		ULocalPlayer* Player = Active ? Active->GetLocalPlayer() : nullptr;
		return Player ? Player->GetSubsystem<UQel_ConsoleSubsystem>() : nullptr;
	}
}

void UQel_ClassicConsole::ConsoleCommand(const FString& Command)
{
	APlayerController* Controller = nullptr;
	// A target player wins even when it has no controller yet: the result is then null and the
	// engine handles the line, with no fall back to the first local player.
	if (ConsoleTargetPlayer)
	{
		Controller = ConsoleTargetPlayer->PlayerController;
	}
	else if (const UGameViewportClient* Viewport = GetOuterUGameViewportClient(); Viewport && Viewport->GetGameInstance())
	{
		Controller = Viewport->GetGameInstance()->GetFirstLocalPlayerController();
	}

	UQel_ConsoleSubsystem* Console = EnhancedConsoleFor(Controller);
	if (!Console)
	{
		// Returns before the history code below, since the engine's version keeps the history
		// itself.
		Super::ConsoleCommand(Command);
		return;
	}

	// The engine console's own history: newest last, each line once in the case typed last.
	HistoryBuffer.RemoveAll([&Command](const FString& Entry) { return Entry.Equals(Command, ESearchCase::IgnoreCase); });
	HistoryBuffer.Add(Command);
	// Drops from the front, where the oldest lines are: 3 entries over the limit remove indices 0
	// to 2.
	if (HistoryBuffer.Num() > MaxHistoryEntries)
	{
		HistoryBuffer.RemoveAt(0, HistoryBuffer.Num() - MaxHistoryEntries);
	}
	SaveConfig();

	OutputText(TEXT(">>> ") + Command);
	Console->Execute(Command, QelConsole::SourceOriginalConsole, false);
}
