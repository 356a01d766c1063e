// The gameplay side of the transport tests: a player controller that carries the console's transport, as a
// game adds it, and one whose transport records the state answers its client receives.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleTransport.h"

#include <vector>

UCLASS()
class ATransportTestController : public APlayerController
{
	GENERATED_BODY(ATransportTestController, APlayerController)

public:
	ATransportTestController();

	UPROPERTY()
	TObjectPtr<UQel_ConsoleTransport> Transport;
};

// One ClientState answer as the owning client received it.
struct FRecordedStateAnswer
{
	FGuid Request;
	TArray<FQel_ConsoleStateEntry> Entries;
	int32 Omitted = 0;
	bool bAvailable = false;
	bool bUnchanged = false;
};

UCLASS()
class UStateRecordingTransport : public UQel_ConsoleTransport
{
	GENERATED_BODY(UStateRecordingTransport, UQel_ConsoleTransport)

public:
	void ClientState_Implementation(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged) override;

	std::vector<FRecordedStateAnswer> Answers;
};

UCLASS()
class AStateRecordingController : public APlayerController
{
	GENERATED_BODY(AStateRecordingController, APlayerController)

public:
	AStateRecordingController();

	UPROPERTY()
	TObjectPtr<UStateRecordingTransport> Transport;
};
