// SEAM (being replaced): suggestions and completion.
#include "Qel_ConsoleSubsystem.h"

void UQel_ConsoleSubsystem::UpdateSuggestions()
{
}

void UQel_ConsoleSubsystem::RequestOptionsUpdate()
{
}
