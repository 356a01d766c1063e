// ASpectatorPawn: the pawn a player controller flies while it has no pawn of its own. It exists only on the
// machine where the controller is local and is never replicated.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"

UCLASS()
class ASpectatorPawn : public APawn
{
	GENERATED_BODY(ASpectatorPawn, APawn)

public:
	ASpectatorPawn();
};
