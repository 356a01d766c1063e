// UPlayer: what drives a player controller: a local player (ULocalPlayer) or, on the server, a remote
// client's connection (UNetConnection).
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class APlayerController;
class FOutputDevice;
class UWorld;

UCLASS()
class UPlayer : public UObject
{
	GENERATED_BODY(UPlayer, UObject)

public:
	UPROPERTY()
	TObjectPtr<APlayerController> PlayerController;

	// The controller when it is in InWorld (or whatever its world with none given).
	APlayerController* GetPlayerController(const UWorld* const InWorld) const;
	// Detaches the current controller (its Player becomes none) and attaches PC.
	virtual void SwitchController(APlayerController* PC);
	// The controller's Exec chain (see APlayerController::ConsoleCommand); without a controller, the engine's.
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar);
};
