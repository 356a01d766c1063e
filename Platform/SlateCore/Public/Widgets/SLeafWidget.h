// SLeafWidget: a widget that never has children.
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
};
