#include "Qel_ConsoleSubsystem.h"

#include "UObject/ReflectionRegistration.h"

// The console session is built by the session layer; until then there is no console to open or close, and
// no preferences popup.
void UQel_ConsoleSubsystem::Toggle()
{
}

bool UQel_ConsoleSubsystem::HasOpenPreferences() const
{
	return false;
}

IMPLEMENT_CLASS(UQel_ConsoleSubsystem)
{
	Class.Function(TEXT("Toggle"), &ThisClass::Toggle).Flags(FUNC_BlueprintCallable);
}
