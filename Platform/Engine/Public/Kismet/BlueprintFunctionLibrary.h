// UBlueprintFunctionLibrary: the base of classes that only hold static reflected functions.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

UCLASS()
class UBlueprintFunctionLibrary : public UObject
{
	GENERATED_BODY(UBlueprintFunctionLibrary, UObject)
};
