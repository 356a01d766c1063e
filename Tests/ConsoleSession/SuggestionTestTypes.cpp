/*
 * Answers option queries from static state, so a test can change the options or the pending flag
 * between updates without holding an instance.
 */
#include "SuggestionTestTypes.h"

#include "UObject/ReflectionRegistration.h"

TArray<FString> USuggestionTestPendingValues::Values;
bool USuggestionTestPendingValues::bPending = false;
int32 USuggestionTestPendingValues::Queries = 0;

TArray<FQel_ConsoleOption> USuggestionTestPendingValues::Complete_Implementation(const FQel_ConsoleValueContext& Query) const
{
	// Static, so a const method may raise it; it counts the call even when Values is empty.
	++Queries;
	TArray<FQel_ConsoleOption> Options;
	for (const FString& Value : Values)
	{
		// No label: the console shows the value.
		Options.AddDefaulted_GetRef().Value = Value;
	}
	return Options;
}

bool USuggestionTestPendingValues::HasPendingOptions(const FQel_ConsoleValueContext& Query) const
{
	return bPending;
}

IMPLEMENT_CLASS(USuggestionTestPendingValues)
{
}
