// SLeafWidget: a widget that never has children; it computes its own desired size and paints itself (by
// default it wants no space and paints nothing).
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/SWidget.h"

class SLeafWidget : public SWidget
{
public:
	FChildren* GetChildren() override { return &FNoChildren::NoChildrenInstance; }

protected:
	SLeafWidget() = default;

	void OnArrangeChildren(const FGeometry&, FArrangedChildren&) const final {}
	FVector2D ComputeDesiredSize(float) const override { return FVector2D::ZeroVector; }
	int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId, const FWidgetStyle&, bool) const override
	{
		return LayerId;
	}
};
