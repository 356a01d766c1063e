/*
 * Creates the transport as a default subobject of the controller and registers the property that
 * holds it.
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
