// UCharacterMovementComponent: the movement state of a character. The cheat manager's Fly and Ghost set
// bCheatFlying and the flying mode; Walk clears it.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

class ACharacter;

UCLASS()
class UCharacterMovementComponent : public UActorComponent
{
	GENERATED_BODY(UCharacterMovementComponent, UActorComponent)

public:
	ACharacter* GetCharacterOwner() const;
	virtual void SetMovementMode(EMovementMode NewMovementMode);

	bool bCheatFlying = false;
	EMovementMode MovementMode = MOVE_Walking;
};
