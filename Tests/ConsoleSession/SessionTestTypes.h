// A player controller that carries the console's transport, as a game adds it to its controllers, and an
// Exec function of its own that runs on the server.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

class UQel_ConsoleTransport;

UCLASS()
class ASessionTestController : public APlayerController
{
	GENERATED_BODY(ASessionTestController, APlayerController)

public:
	ASessionTestController();

	UPROPERTY()
	TObjectPtr<UQel_ConsoleTransport> Transport;

	UFUNCTION(Exec, Server)
	void ServerWave() {}
};
