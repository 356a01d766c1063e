// UMaterialParameterCollection: named scalar parameters with default values, shared by materials. Each
// world has its own values in a UMaterialParameterCollectionInstance (UWorld::GetParameterCollectionInstance).
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

USTRUCT()
struct FCollectionScalarParameter
{
	GENERATED_BODY()

	UPROPERTY()
	FName ParameterName;
	UPROPERTY()
	float DefaultValue = 0.0f;
};

UCLASS()
class UMaterialParameterCollection : public UObject
{
	GENERATED_BODY(UMaterialParameterCollection, UObject)

public:
	UPROPERTY()
	TArray<FCollectionScalarParameter> ScalarParameters;

	// The default of the parameter of that name (names ignore case); 0 with bParameterFound false when there
	// is none.
	float GetScalarParameterDefaultValue(FName ParameterName, bool& bParameterFound) const;
	const FCollectionScalarParameter* GetScalarParameterByName(FName ParameterName) const;
};
