// ACharacter: a pawn with a character movement component, made by its constructor under the name
// "CharMoveComp". The cheat movement calls (Fly, Ghost, Walk) change the movement and the collision on the
// machine where they run.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"

class UCharacterMovementComponent;

UCLASS()
class ACharacter : public APawn
{
	GENERATED_BODY(ACharacter, APawn)

public:
	ACharacter();

	static FName CharacterMovementComponentName;

	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }

	// Collision on, flying.
	virtual void ClientCheatFly();
	// Collision off, flying.
	virtual void ClientCheatGhost();
	// Collision on, falling back to the ground.
	virtual void ClientCheatWalk();

private:
	UPROPERTY()
	TObjectPtr<UCharacterMovementComponent> CharacterMovement;
};
