// UVisual: the base of UMG's widgets and slots: something that may hold Slate resources.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

UCLASS(Abstract)
class UVisual : public UObject
{
	GENERATED_BODY(UVisual, UObject)

public:
	// Lets go of the Slate widgets this object made; with bReleaseChildren, its children's too.
	virtual void ReleaseSlateResources(bool bReleaseChildren) {}
};
