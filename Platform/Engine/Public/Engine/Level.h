// ULevel: the actors of a world (its outer). Actors lists them in spawn order; a destroyed actor leaves a
// null in its slot, so that a walk over the list can go on where it stopped.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class AActor;
class UWorld;

UCLASS()
class ULevel : public UObject
{
	GENERATED_BODY(ULevel, UObject)

public:
	UPROPERTY()
	TArray<AActor*> Actors;

	UWorld* GetWorld() const override;
};
