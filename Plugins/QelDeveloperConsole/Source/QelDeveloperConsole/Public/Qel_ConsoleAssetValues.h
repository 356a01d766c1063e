// Shared mechanics for value providers whose values are primary assets: one option per primary asset id of
// a type, and the in-memory object of an option. Nothing here loads an asset. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Qel_ConsoleTypes.h"

struct FPrimaryAssetType;

UCLASS()
class UQel_ConsoleAssetValues : public UBlueprintFunctionLibrary
{
	GENERATED_BODY(UQel_ConsoleAssetValues, UBlueprintFunctionLibrary)

public:
	// In the asset manager's order; Resolution is Resolved when the asset path names a package, else Missing.
	UFUNCTION(BlueprintCallable)
	static TArray<FQel_ConsoleOption> Enumerate(FPrimaryAssetType Type);

	// The object the option's AssetPath refers to when it is already in memory; none otherwise.
	UFUNCTION(BlueprintCallable)
	static UObject* LoadedObject(const FQel_ConsoleOption& Option);
};
