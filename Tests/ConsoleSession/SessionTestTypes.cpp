/*
 * Creates the transport as a default subobject and registers it, with the flags that make
 * ServerWave an Exec call routed to the server.
 */
#include "SessionTestTypes.h"

#include "Qel_ConsoleTransport.h"
#include "UObject/ReflectionRegistration.h"

ASessionTestController::ASessionTestController()
{
	Transport = CreateDefaultSubobject<UQel_ConsoleTransport>(TEXT("ConsoleTransport"));
}

IMPLEMENT_CLASS(ASessionTestController)
{
	Class.Property(TEXT("Transport"), &ThisClass::Transport);
	Class.Function(TEXT("ServerWave"), &ThisClass::ServerWave).Flags(FUNC_Exec | FUNC_Net | FUNC_NetServer);
}
