// FSlateWidgetStyle: the base of the named widget styles a style set holds (text block, button, scroll bar).
// Each style names its type, so a lookup of the wrong type finds nothing.
#pragma once

#include "CoreMinimal.h"

struct FSlateWidgetStyle
{
	virtual ~FSlateWidgetStyle() = default;
	virtual const FName GetTypeName() const = 0;
};
