/*
 * Links controllers to pawns and tells which controllers are local. Possess and UnPossess keep one
 * controller per pawn by releasing both old links before making the new one.
 */
#include "GameFramework/Controller.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"

IMPLEMENT_CLASS(AController)
{
	Class.Property(TEXT("PlayerState"), &ThisClass::PlayerState);
	Class.Property(TEXT("Pawn"), &ThisClass::Pawn);
}

// Passing null just releases the current pawn.
void AController::Possess(APawn* InPawn)
{
	if (Pawn == InPawn)
	{
		return;
	}
	if (Pawn)
	{
		UnPossess();
	}
	if (!InPawn)
	{
		return;
	}
	if (AController* Previous = InPawn->GetController())
	{
		Previous->UnPossess();
	}
	Pawn = InPawn;
	InPawn->PossessedBy(this);
}

void AController::UnPossess()
{
	if (APawn* Previous = Pawn)
	{
		// Cleared before the pawn is told, so a nested UnPossess finds nothing to do.
		Pawn = nullptr;
		Previous->UnPossessed();
	}
}

bool AController::IsLocalController() const
{
	const ENetMode NetMode = GetNetMode();
	if (NetMode == NM_Standalone)
	{
		return true;
	}
	if (NetMode == NM_Client && GetLocalRole() == ROLE_AutonomousProxy)
	{
		return true;
	}
	// Covers a listen server's own player: it has authority here, and its remote role is not
	// autonomous proxy as a remote client's would be.
	return GetRemoteRole() != ROLE_AutonomousProxy && GetLocalRole() == ROLE_Authority;
}

bool AController::IsPlayerController() const
{
	return IsA(APlayerController::StaticClass());
}
