// SPanel: a widget with any number of children; it paints what OnArrangeChildren placed, in order.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

class SPanel : public SWidget
{
protected:
	SPanel() = default;

	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
	{
		FArrangedChildren Arranged;
		ArrangeChildren(AllottedGeometry, Arranged);
		return PaintArrangedChildren(Args, Arranged, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
	}
};
