// A player controller that carries the console's transport, as a game adds it to its controllers.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

class UQel_ConsoleTransport;

UCLASS()
class AInterfaceTestController : public APlayerController
{
	GENERATED_BODY(AInterfaceTestController, APlayerController)

public:
	AInterfaceTestController();

	UPROPERTY()
	TObjectPtr<UQel_ConsoleTransport> Transport;
};
