/*
 * Keeps a pawn's link to the controller that drives it. Possession sets the controller and the
 * owner together and unpossession clears both, while the player and locality queries go through
 * that link and answer false when no controller is set.
 */
#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/SpectatorPawn.h"

IMPLEMENT_CLASS(APawn)
{
	Class.Property(TEXT("Controller"), &ThisClass::Controller);
}

IMPLEMENT_CLASS(ASpectatorPawn)
{
}

APawn::APawn()
{
	bReplicates = true;
}

ASpectatorPawn::ASpectatorPawn()
{
	bReplicates = false;
}

APlayerState* APawn::GetPlayerState() const
{
	return Controller ? Controller->PlayerState.Get() : nullptr;
}

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

bool APawn::IsLocallyControlled() const
{
	return Controller && Controller->IsLocalController();
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
	SetOwner(NewController);
}

void APawn::UnPossessed()
{
	Controller = nullptr;
	SetOwner(nullptr);
}
