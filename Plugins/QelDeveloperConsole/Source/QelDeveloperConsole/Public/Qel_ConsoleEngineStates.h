// The states the console declares on three Exec commands of the engine's cheat manager (Fly, PlayersOnly,
// ToggleDebugCamera), with their native readers. Discovered and defined by the registry like any script
// declaration class. The readers are found by name through reflection and only read the game.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleSchema.h"

class UQel_ConsoleStateContext;

UCLASS(meta = (ToolTip = "Metadata beside the compatibility readers; discovered just like AS definitions."))
class UQel_ConsoleEngineStates : public UQel_ConsoleDefinitions
{
	GENERATED_BODY(UQel_ConsoleEngineStates, UQel_ConsoleDefinitions)

public:
	void Define_Implementation(UQel_ConsoleRegistry* Registry) const override;

	// "Fly", "Ghost" or "Off" from the pawn's character movement.
	UFUNCTION()
	void ReadMovement(UQel_ConsoleStateContext* Context) const;

	// The world's players-only flag, or its pending one.
	UFUNCTION()
	void ReadPlayersOnly(UQel_ConsoleStateContext* Context) const;

	// Whether the cheat manager's debug camera is active.
	UFUNCTION()
	void ReadDebugCamera(UQel_ConsoleStateContext* Context) const;
};
