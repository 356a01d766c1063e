// UMaterialParameterCollectionInstance: one world's values (its outer) of a material parameter collection.
// A parameter that was never set here reads as the collection's default.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class UMaterialParameterCollection;

UCLASS()
class UMaterialParameterCollectionInstance : public UObject
{
	GENERATED_BODY(UMaterialParameterCollectionInstance, UObject)

public:
	void SetCollection(UMaterialParameterCollection* InCollection) { Collection = InCollection; }
	UMaterialParameterCollection* GetCollection() const { return Collection; }

	// False when the collection has no scalar parameter of that name.
	bool SetScalarParameterValue(FName ParameterName, float ParameterValue);
	bool GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const;

private:
	UPROPERTY()
	TObjectPtr<UMaterialParameterCollection> Collection;
	UPROPERTY()
	TMap<FName, float> ScalarParameterValues;
};
