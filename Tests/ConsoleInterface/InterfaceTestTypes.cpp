/*
 * Gives the test controller its transport subobject on construction and registers that member with
 * the reflection system.
 */
#include "InterfaceTestTypes.h"

#include "Qel_ConsoleTransport.h"
#include "UObject/ReflectionRegistration.h"

AInterfaceTestController::AInterfaceTestController()
{
	Transport = CreateDefaultSubobject<UQel_ConsoleTransport>(TEXT("ConsoleTransport"));
}

IMPLEMENT_CLASS(AInterfaceTestController)
{
	Class.Property(TEXT("Transport"), &ThisClass::Transport);
}
