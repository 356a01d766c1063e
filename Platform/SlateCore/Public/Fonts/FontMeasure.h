// FSlateFontMeasure: the fixed text metrics of the layer. Every font, whatever its typeface and size,
// advances 8 units per code point (a surrogate pair is one code point; East-Asian wide and full-width code
// points advance 16; control characters 0) and has a line height of 16 units. At scale 1 a character is one
// terminal cell of 8 × 16 units, so layout and terminal agree.
//   Measure(Text, Font, Scale)          the unscaled size of one line of text × Scale (line feeds are not
//                                       breaks here: text layout splits lines first)
//   GetMaxCharacterHeight(Font, Scale)  16 × Scale
// Reached as FSlateApplication::Get().GetRenderer()->GetFontMeasureService() or FSlateFontMeasure::Get().
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Math/Vector2D.h"

#include <string_view>

class FSlateFontMeasure
{
public:
	static constexpr float CharacterWidth = 8.0f;
	static constexpr float WideCharacterWidth = 16.0f;
	static constexpr float LineHeight = 16.0f;

	static const TSharedRef<FSlateFontMeasure>& Get();

	FVector2D Measure(const FString& Text, const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	FVector2D Measure(std::u16string_view Text, const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	// The width of Text[StartIndex, EndIndex).
	FVector2D Measure(const FString& Text, int32 StartIndex, int32 EndIndex, const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	float GetMaxCharacterHeight(const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const { return LineHeight * FontScale; }

	// The advance of one code point, unscaled.
	static float GetCodePointAdvance(uint32 CodePoint);
	// The code point at Index and the number of code units it takes (2 for a surrogate pair).
	static uint32 DecodeCodePoint(std::u16string_view Text, int32 Index, int32& OutUnits);
	static float MeasureWidth(std::u16string_view Text);
};
