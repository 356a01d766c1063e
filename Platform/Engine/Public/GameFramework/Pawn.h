// APawn: an actor a controller can possess. Its controller is also its owner, so the pawn's remote calls
// travel on the controller's connection. Clients other than the owner see the pawn without a controller.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class AController;
class APlayerController;
class APlayerState;

UCLASS()
class APawn : public AActor
{
	GENERATED_BODY(APawn, AActor)

public:
	APawn();

	AController* GetController() const { return Controller; }
	template <class T>
	T* GetController() const { return Cast<T>(GetController()); }
	APlayerState* GetPlayerState() const;
	bool IsPlayerControlled() const;
	// Controlled by a local controller (on this machine).
	bool IsLocallyControlled() const;

	// Called by AController::Possess and UnPossess.
	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();

	UPROPERTY()
	TObjectPtr<AController> Controller;
};
