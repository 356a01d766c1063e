// FSlateRenderer: what the application paints with. Headless, it only serves the font measure.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/FontMeasure.h"

class FSlateRenderer
{
public:
	TSharedRef<FSlateFontMeasure> GetFontMeasureService() const { return FSlateFontMeasure::Get(); }
};
