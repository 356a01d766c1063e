// SNullWidget::NullWidget: the one shared widget that stands for "no widget" in a slot.
// It has no children, takes no focus and never records a parent, so any number of slots can hold it.
#pragma once

#include "CoreMinimal.h"

class SWidget;

class SNullWidget
{
public:
	static const TSharedRef<SWidget> NullWidget;

private:
	static TSharedRef<SWidget> MakeNullWidget();
};

inline const TSharedRef<SWidget> SNullWidget::NullWidget = SNullWidget::MakeNullWidget();
