// FSlateColor: a colour that is either specified (a linear colour) or taken from the painting widget's
// foreground colour (UseForeground). Colours are linear RGBA throughout the layer.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"

class FWidgetStyle;

struct FSlateColor
{
	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor), bSpecified(true) {}

	static FSlateColor UseForeground() { return FSlateColor(); }

	bool IsColorSpecified() const { return bSpecified; }
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	// The specified colour, or the style's foreground colour.
	FLinearColor GetColor(const FWidgetStyle& InWidgetStyle) const;

	bool operator==(const FSlateColor&) const = default;

private:
	FLinearColor SpecifiedColor = FLinearColor::White;
	bool bSpecified = false;
};

// Component-wise product, the way tints combine.
inline FLinearColor operator*(const FLinearColor& A, const FLinearColor& B)
{
	return FLinearColor(A.R * B.R, A.G * B.G, A.B * B.B, A.A * B.A);
}
