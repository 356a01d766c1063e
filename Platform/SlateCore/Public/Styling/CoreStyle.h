// FCoreStyle: the default font. Typeface names the Parts use are "Regular" and "Bold"; any name is kept.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

class FCoreStyle
{
public:
	static FSlateFontInfo GetDefaultFontStyle(const FName TypefaceFontName, const float Size, const FFontOutlineSettings& OutlineSettings = FFontOutlineSettings())
	{
		return FSlateFontInfo(TypefaceFontName, Size, OutlineSettings);
	}
};
