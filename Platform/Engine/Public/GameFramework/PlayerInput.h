// UPlayerInput: the input object of a local player controller (its outer). The first receiver of the
// controller's Exec chain; the engine's own has no Exec functions here, game subclasses add them
// (APlayerController::OverridePlayerInputClass).
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class APlayerController;

UCLASS()
class UPlayerInput : public UObject
{
	GENERATED_BODY(UPlayerInput, UObject)

public:
	APlayerController* GetOuterAPlayerController() const;
};
