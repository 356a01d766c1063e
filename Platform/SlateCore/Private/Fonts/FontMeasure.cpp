/*
 * Measures text on a fixed-width cell model. Text is walked as UTF-16, each code point gets a
 * width of zero, one or two cells, and the sum is multiplied by the font scale. The FString
 * overloads end in the string view overload, so they share one loop. The font info passed in does
 * not affect the result.
 */
#include "Fonts/FontMeasure.h"

const TSharedRef<FSlateFontMeasure>& FSlateFontMeasure::Get()
{
	static const TSharedRef<FSlateFontMeasure> Measure = MakeShared<FSlateFontMeasure>();
	return Measure;
}

uint32 FSlateFontMeasure::DecodeCodePoint(std::u16string_view Text, int32 Index, int32& OutUnits)
{
	const uint32 First = Text[static_cast<size_t>(Index)];
	// A high and low surrogate pair joins into one code point: 0xD83D 0xDE00 gives 0x10000 +
	// 0xF400 + 0x200 = 0x1F600.
	if (First >= 0xD800 && First <= 0xDBFF && Index + 1 < static_cast<int32>(Text.size()))
	{
		const uint32 Second = Text[static_cast<size_t>(Index) + 1];
		if (Second >= 0xDC00 && Second <= 0xDFFF)
		{
			OutUnits = 2;
			return 0x10000 + ((First - 0xD800) << 10) + (Second - 0xDC00);
		}
	}
	// An unpaired surrogate is returned as it stands, with one unit, so the loop in MeasureWidth
	// still advances.
	OutUnits = 1;
	return First;
}

float FSlateFontMeasure::GetCodePointAdvance(uint32 CodePoint)
{
	// Control characters, line breaks included, add no width.
	if (CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint < 0xA0))
	{
		return 0.0f;
	}
	// East-Asian wide and full-width ranges take two cells.
	const bool bWide = (CodePoint >= 0x1100 && CodePoint <= 0x115F) || (CodePoint >= 0x2E80 && CodePoint <= 0x303E) || (CodePoint >= 0x3041 && CodePoint <= 0x33FF)
		|| (CodePoint >= 0x3400 && CodePoint <= 0x4DBF) || (CodePoint >= 0x4E00 && CodePoint <= 0x9FFF) || (CodePoint >= 0xA000 && CodePoint <= 0xA4CF)
		|| (CodePoint >= 0xAC00 && CodePoint <= 0xD7A3) || (CodePoint >= 0xF900 && CodePoint <= 0xFAFF) || (CodePoint >= 0xFE30 && CodePoint <= 0xFE4F)
		|| (CodePoint >= 0xFF00 && CodePoint <= 0xFF60) || (CodePoint >= 0xFFE0 && CodePoint <= 0xFFE6) || (CodePoint >= 0x1F300 && CodePoint <= 0x1F64F)
		|| (CodePoint >= 0x1F900 && CodePoint <= 0x1F9FF) || (CodePoint >= 0x20000 && CodePoint <= 0x3FFFD);
	return bWide ? WideCharacterWidth : CharacterWidth;
}

float FSlateFontMeasure::MeasureWidth(std::u16string_view Text)
{
	float Width = 0.0f;
	for (int32 Index = 0; Index < static_cast<int32>(Text.size());)
	{
		int32 Units = 1;
		Width += GetCodePointAdvance(DecodeCodePoint(Text, Index, Units));
		Index += Units;
	}
	return Width;
}

FVector2D FSlateFontMeasure::Measure(std::u16string_view Text, const FSlateFontInfo&, float FontScale) const
{
	// The height is one line whatever the text holds, even when it is empty.
	return FVector2D(MeasureWidth(Text) * FontScale, LineHeight * FontScale);
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& InFontInfo, float FontScale) const
{
	return Measure(Text.View(), InFontInfo, FontScale);
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, int32 StartIndex, int32 EndIndex, const FSlateFontInfo& InFontInfo, float FontScale) const
{
	const int32 Start = std::clamp(StartIndex, 0, Text.Len());
	// End is clamped from Start upwards, so a reversed range measures as empty. With length 5, a
	// range of 4 to 2 becomes 4 to 4.
	const int32 End = std::clamp(EndIndex, Start, Text.Len());
	return Measure(Text.View().substr(static_cast<size_t>(Start), static_cast<size_t>(End - Start)), InFontInfo, FontScale);
}
