// UCheatManager: the cheats of one player controller (its outer), with extensions that games add.
// - CheatManagerExtensions is a reflected array (the property "CheatManagerExtensions"); the controller's
//   Exec chain tries the extensions, in array order, before the cheat manager itself.
// - Exec functions: Fly, Ghost and Walk change the movement of the controller's character (nothing without
//   one); PlayersOnly toggles the world's players-only mode (pending until the world's next tick);
//   ToggleDebugCamera switches the local player to a debug camera controller and back.
// - The debug camera: on a local controller, ToggleDebugCamera spawns (once, then reuses) a debug camera
//   controller of DebugCameraControllerClass in the same world, kept in DebugCameraControllerRef, and hands
//   it the controller's local player; the debug camera controller gets its own cheat manager, and
//   ToggleDebugCamera on that one gives the local player back. IsDebugCameraActive tells whether the
//   reference drives the local player now.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class ADebugCameraController;
class APlayerController;
class UCheatManagerExtension;
class UWorld;

UCLASS()
class UCheatManager : public UObject
{
	GENERATED_BODY(UCheatManager, UObject)

public:
	UCheatManager();

	UPROPERTY()
	TObjectPtr<ADebugCameraController> DebugCameraControllerRef;
	UPROPERTY()
	TSubclassOf<ADebugCameraController> DebugCameraControllerClass;
	UPROPERTY()
	TArray<TObjectPtr<UCheatManagerExtension>> CheatManagerExtensions;

	APlayerController* GetOuterAPlayerController() const;
	UWorld* GetWorld() const override;

	// Called once the controller has its cheat manager.
	virtual void InitCheatManager();

	// Extensions: AddCheatManagerExtension keeps each once; false when it was already there.
	bool AddCheatManagerExtension(UCheatManagerExtension* CheatObject);
	bool RemoveCheatManagerExtension(UCheatManagerExtension* CheatObject);
	UCheatManagerExtension* FindCheatManagerExtension(const UClass* InClass) const;

	UFUNCTION(Exec)
	virtual void Fly();
	UFUNCTION(Exec)
	virtual void Ghost();
	UFUNCTION(Exec)
	virtual void Walk();
	UFUNCTION(Exec)
	virtual void PlayersOnly();
	UFUNCTION(Exec)
	virtual void ToggleDebugCamera();

	bool IsDebugCameraActive() const;

protected:
	virtual void EnableDebugCamera();
	virtual void DisableDebugCamera();
};

// A game's addition to the cheat manager (its outer): Exec functions declared here are reached through the
// cheat manager's extensions.
UCLASS()
class UCheatManagerExtension : public UObject
{
	GENERATED_BODY(UCheatManagerExtension, UObject)

public:
	UCheatManager* GetCheatManager() const;
	APlayerController* GetPlayerController() const;
	UWorld* GetWorld() const override;
};
