// EInvalidateWidgetReason: why a widget asked to be laid out or painted again. The layer lays out and
// paints every widget every frame, so an invalidation is only recorded (tests read it).
#pragma once

#include "CoreMinimal.h"
#include "Misc/EnumClassFlags.h"

enum class EInvalidateWidgetReason : uint8
{
	None = 0,
	Layout = 1 << 0,
	Paint = 1 << 1,
	Volatility = 1 << 2,
	ChildOrder = 1 << 3,
	RenderTransform = 1 << 4,
	Visibility = 1 << 5,
	Prepass = 1 << 6,
};
ENUM_CLASS_FLAGS(EInvalidateWidgetReason)
