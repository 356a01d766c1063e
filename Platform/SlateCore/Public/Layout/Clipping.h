// EWidgetClipping: whether a widget cuts what it and its children paint to its own bounds. The clip is
// pushed by SWidget::Paint and folded into every element painted inside it as its clip rectangle.
#pragma once

#include "CoreMinimal.h"

enum class EWidgetClipping : uint8
{
	Inherit,
	ClipToBounds,
	ClipToBoundsWithoutIntersecting,
	ClipToBoundsAlways,
	OnDemand,
};
