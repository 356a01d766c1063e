// FArrangedWidget: a widget together with the geometry it was given, as one step of a widget path.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"

class SWidget;

class FArrangedWidget
{
public:
	FArrangedWidget(const TSharedRef<SWidget>& InWidget, const FGeometry& InGeometry) : Geometry(InGeometry), Widget(InWidget) {}

	SWidget* GetWidgetPtr() const { return &Widget.Get(); }

	FGeometry Geometry;
	TSharedRef<SWidget> Widget;
};
