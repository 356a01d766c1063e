// Materials, as assets that something can point at; they have no rendering here.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

UCLASS()
class UMaterialInterface : public UObject
{
	GENERATED_BODY(UMaterialInterface, UObject)
};

UCLASS()
class UMaterial : public UMaterialInterface
{
	GENERATED_BODY(UMaterial, UMaterialInterface)
};
