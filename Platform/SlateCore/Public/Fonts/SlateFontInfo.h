// FSlateFontInfo: a typeface name and a size. Both are kept on every text element so that tests can assert
// them, but neither changes a measure: every font has the same fixed metrics (Fonts/FontMeasure.h).
#pragma once

#include "CoreMinimal.h"

struct FFontOutlineSettings
{
	int32 OutlineSize = 0;
	bool operator==(const FFontOutlineSettings&) const = default;
};

struct FSlateFontInfo
{
	FSlateFontInfo() = default;
	FSlateFontInfo(FName InTypefaceFontName, float InSize, const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings())
		: TypefaceFontName(InTypefaceFontName), Size(InSize), OutlineSettings(InOutlineSettings)
	{
	}

	FName TypefaceFontName = FName(TEXT("Regular"));
	float Size = 10.0f;
	FFontOutlineSettings OutlineSettings;

	bool operator==(const FSlateFontInfo& Other) const
	{
		return TypefaceFontName.ToString().Equals(Other.TypefaceFontName.ToString(), ESearchCase::CaseSensitive) && Size == Other.Size && OutlineSettings == Other.OutlineSettings;
	}
};
