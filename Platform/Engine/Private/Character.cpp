/*
 * Gives a character its movement component and the three cheat modes that UCheatManager switches
 * between. Each mode sets actor collision first, then the flying flag and movement mode on the
 * component if there is one.
 */
#include "GameFramework/Character.h"

#include "GameFramework/CharacterMovementComponent.h"

IMPLEMENT_CLASS(ACharacter)
{
	Class.Property(TEXT("CharacterMovement"), &ThisClass::CharacterMovement);
}

IMPLEMENT_CLASS(UCharacterMovementComponent)
{
}

FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

ACharacter::ACharacter()
{
	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
}

void ACharacter::ClientCheatFly()
{
	SetActorEnableCollision(true);
	if (CharacterMovement)
	{
		CharacterMovement->bCheatFlying = true;
		CharacterMovement->SetMovementMode(MOVE_Flying);
	}
}

// Differs from ClientCheatFly in turning collision off, so the character can pass through
// geometry.
void ACharacter::ClientCheatGhost()
{
	SetActorEnableCollision(false);
	if (CharacterMovement)
	{
		CharacterMovement->bCheatFlying = true;
		CharacterMovement->SetMovementMode(MOVE_Flying);
	}
}

void ACharacter::ClientCheatWalk()
{
	SetActorEnableCollision(true);
	if (CharacterMovement)
	{
		CharacterMovement->bCheatFlying = false;
		// Falling rather than walking, since the character may be in mid-air when the cheat ends.
		CharacterMovement->SetMovementMode(MOVE_Falling);
	}
}

ACharacter* UCharacterMovementComponent::GetCharacterOwner() const
{
	return Cast<ACharacter>(GetOwner());
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode)
{
	MovementMode = NewMovementMode;
}
