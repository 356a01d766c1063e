// A native value provider whose options and "still arriving" answer a test sets, for the options that a
// provider delivers over several updates. Its TypeId is None, so registries pass it over unless a test gives
// its class defaults one.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleValueProvider.h"

#include <functional>

UCLASS()
class USuggestionTestPendingValues : public UQel_ConsoleValueProvider
{
	GENERATED_BODY(USuggestionTestPendingValues, UQel_ConsoleValueProvider)

public:
	TArray<FQel_ConsoleOption> Complete_Implementation(const FQel_ConsoleValueContext& Query) const override;
	bool HasPendingOptions(const FQel_ConsoleValueContext& Query) const override;

	// What every instance answers; both reset by the test that sets them.
	static TArray<FString> Values;
	static bool bPending;
	static int32 Queries;
};
