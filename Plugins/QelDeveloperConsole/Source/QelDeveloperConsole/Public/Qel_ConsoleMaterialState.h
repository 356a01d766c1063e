// Reads one scalar of a material parameter collection for a state reader: the value of the collection's
// instance in the reader's world (the collection's default when the world has no instance), reported with
// that default.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UMaterialParameterCollection;
class UQel_ConsoleStateContext;

UCLASS(meta = (ToolTip = "Engine-specific read helper, separate from generic sampling, contexts and game cheat definitions."))
class UQel_ConsoleMaterialState : public UBlueprintFunctionLibrary
{
	GENERATED_BODY(UQel_ConsoleMaterialState, UBlueprintFunctionLibrary)

public:
	UFUNCTION(BlueprintCallable)
	static void ReadScalar(UQel_ConsoleStateContext* Context, UMaterialParameterCollection* Collection, FName Parameter);
};
