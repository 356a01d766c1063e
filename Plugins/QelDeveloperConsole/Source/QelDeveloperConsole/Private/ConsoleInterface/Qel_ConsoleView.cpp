#include "Qel_ConsoleView.h"

#include "UObject/ReflectionRegistration.h"

IMPLEMENT_CLASS(UQel_ConsoleThumbnail)
{
}
