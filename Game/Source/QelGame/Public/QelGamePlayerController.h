// The sample game's player controller, made for every player on the server and copied to its owning client.
// The game's per-player components are made in its constructor, so that both copies have them: among them
// the console's transport, without which a player can browse the console but not run commands.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

class UQel_ConsoleTransport;

UCLASS()
class AQelGamePlayerController : public APlayerController
{
	GENERATED_BODY(AQelGamePlayerController, APlayerController)

public:
	AQelGamePlayerController();

	UPROPERTY()
	TObjectPtr<UQel_ConsoleTransport> ConsoleTransport;
};
