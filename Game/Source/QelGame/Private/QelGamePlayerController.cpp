/*
 * Gives the player controller a console transport as a default subobject and exposes that member
 * to reflection by name.
 */
#include "QelGamePlayerController.h"

#include "Qel_ConsoleTransport.h"
#include "UObject/ReflectionRegistration.h"

AQelGamePlayerController::AQelGamePlayerController()
{
	ConsoleTransport = CreateDefaultSubobject<UQel_ConsoleTransport>(TEXT("ConsoleTransport"));
}

IMPLEMENT_CLASS(AQelGamePlayerController)
{
	Class.Property(TEXT("ConsoleTransport"), &ThisClass::ConsoleTransport);
}
