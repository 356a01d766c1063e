#include "QelGamePlayerController.h"

#include "UObject/ReflectionRegistration.h"

AQelGamePlayerController::AQelGamePlayerController()
{
}

IMPLEMENT_CLASS(AQelGamePlayerController)
{
}
