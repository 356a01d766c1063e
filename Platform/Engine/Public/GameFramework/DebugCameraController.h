// ADebugCameraController: a player controller that flies a spectator pawn in place of the player's own
// controller. While it is active (OnActivate) it is the player controller of the original controller's local
// player, in the same world; OriginalControllerRef names the controller it stands in for and stays set until
// OnDeactivate gives the player back.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

UCLASS()
class ADebugCameraController : public APlayerController
{
	GENERATED_BODY(ADebugCameraController, APlayerController)

public:
	UPROPERTY()
	TObjectPtr<APlayerController> OriginalControllerRef;
	UPROPERTY()
	TObjectPtr<UPlayer> OriginalPlayer;

	virtual void OnActivate(APlayerController* OriginalPC);
	virtual void OnDeactivate(APlayerController* RestoredPC);
};
