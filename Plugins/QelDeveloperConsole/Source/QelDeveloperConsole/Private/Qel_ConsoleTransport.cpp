#include "Qel_ConsoleSchema.h"

// Programmatic execution goes through the console transport, which is not built yet: until it is, a line
// handed over here is not run.
void UQel_ConsoleRegistry::Execute(APlayerController*, const FString&)
{
}
