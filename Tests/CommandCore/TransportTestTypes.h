// The gameplay side of the transport tests: a player controller that carries the console's transport, as a
// game adds it, and one that carries none.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

class UQel_ConsoleTransport;

UCLASS()
class ATransportTestController : public APlayerController
{
	GENERATED_BODY(ATransportTestController, APlayerController)

public:
	ATransportTestController();

	UPROPERTY()
	TObjectPtr<UQel_ConsoleTransport> Transport;
};
