// The console view's option thumbnail: the image widget that shows an option's icon beside a suggestion or
// in an argument preview. A preview provider may name a subclass as its ThumbnailClass.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Blueprintable)
class UQel_ConsoleThumbnail : public UObject
{
	GENERATED_BODY(UQel_ConsoleThumbnail, UObject)
};
