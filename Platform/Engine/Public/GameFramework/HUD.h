// AHUD: the heads-up display of a local player controller (its owner), spawned where that controller is
// local. Not replicated.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APlayerController;

UCLASS()
class AHUD : public AActor
{
	GENERATED_BODY(AHUD, AActor)

public:
	APlayerController* GetOwningPlayerController() const { return PlayerOwner; }

	UPROPERTY()
	TObjectPtr<APlayerController> PlayerOwner;
};
