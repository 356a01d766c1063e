// The sample game's player controller, made for every player on the server and copied to its owning client.
// The game's per-player components are made in its constructor, so that both copies have them; the console's
// transport component belongs there once the console offers it.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

UCLASS()
class AQelGamePlayerController : public APlayerController
{
	GENERATED_BODY(AQelGamePlayerController, APlayerController)

public:
	AQelGamePlayerController();
};
