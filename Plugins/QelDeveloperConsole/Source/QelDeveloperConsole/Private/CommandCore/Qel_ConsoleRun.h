// Running a resolved line on this machine, and finding the objects that receive a player's Exec commands.
// A declared command runs as the engine console command it describes, as an Exec function on the first
// receiver that has it, or as a script handler with its arguments converted through reflection; anything
// else is left to the caller, which gives the line to the controller's own console-command path.
// Game thread only, with an execution current so that everything the command logs is captured.
#pragma once

#include "CoreMinimal.h"

class APlayerController;
class UClass;
class UFunction;
class UObject;

namespace QelConsole
{
	// True when the line was a declared command and was carried out, successfully or not; false when the
	// caller should run it through the controller's own console-command path.
	[[nodiscard]] bool RunCommand(APlayerController* Controller, const FString& Line);

	// The objects that may receive Exec commands, in the engine's order (entries may be null): player input,
	// the controller, its pawn or spectator, HUD, game mode, cheat manager extensions, cheat manager, game
	// state, player state; then those of the controller a debug camera stands in for.
	TArray<UObject*> ExecTargets(APlayerController* Controller);

	// The first Exec function of that name among the receivers. bOutAuthorityOnly is set from the cheat
	// manager's function of that name (or its first extension's) and left alone without a cheat manager.
	UFunction* FindExecFunction(APlayerController* Controller, FName FunctionName, bool& bOutAuthorityOnly);

	// The first receiver of Function that derives from Class (or from the function's own class for none).
	UObject* FindExecTarget(APlayerController* Controller, const UFunction* Function, const UClass* Class);

	// The controller on whose behalf commands run: a debug camera controller maps to the controller it
	// stands in for, any other controller to itself; none for a missing or garbage controller.
	APlayerController* ExecutionController(APlayerController* Controller);

	// The controller that currently drives the controller's local player: the flying debug camera
	// controller that stands in for it, else the controller itself.
	APlayerController* ActiveController(APlayerController* Controller);
}
