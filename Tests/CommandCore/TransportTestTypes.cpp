/*
 * Builds each test controller with its transport as a default subobject, registers that member for
 * reflection, and records state answers on their way to the base transport.
 */
#include "TransportTestTypes.h"

#include "Qel_ConsoleTransport.h"
#include "UObject/ReflectionRegistration.h"

ATransportTestController::ATransportTestController()
{
	Transport = CreateDefaultSubobject<UQel_ConsoleTransport>(TEXT("ConsoleTransport"));
}

IMPLEMENT_CLASS(ATransportTestController)
{
	Class.Property(TEXT("Transport"), &ThisClass::Transport);
}

// Stores a copy before calling the base, so Answers keeps each answer as it arrived, in order of
// arrival, while normal handling still takes place.
void UStateRecordingTransport::ClientState_Implementation(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged)
{
	Answers.push_back({Request, Entries, Omitted, bAvailable, bUnchanged});
	Super::ClientState_Implementation(Request, Entries, Omitted, bAvailable, bUnchanged);
}

IMPLEMENT_CLASS(UStateRecordingTransport)
{
}

AStateRecordingController::AStateRecordingController()
{
	Transport = CreateDefaultSubobject<UStateRecordingTransport>(TEXT("ConsoleTransport"));
}

IMPLEMENT_CLASS(AStateRecordingController)
{
	Class.Property(TEXT("Transport"), &ThisClass::Transport);
}
