// USoundBase: a sound, as an asset that something can point at; it makes no sound here.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

UCLASS()
class USoundBase : public UObject
{
	GENERATED_BODY(USoundBase, UObject)
};
