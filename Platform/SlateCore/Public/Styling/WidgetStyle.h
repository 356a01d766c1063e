// FWidgetStyle: what a parent passes down to the widgets it paints: the colour-and-opacity tint that every
// element multiplies in (render opacity is folded into its alpha) and the foreground colour for colours
// that use it.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Styling/SlateColor.h"

class FWidgetStyle
{
public:
	const FLinearColor& GetColorAndOpacityTint() const { return ColorAndOpacityTint; }
	const FLinearColor& GetForegroundColor() const { return ForegroundColor; }
	const FLinearColor& GetSubduedForegroundColor() const { return ForegroundColor; }

	FWidgetStyle& SetColorAndOpacityTint(const FLinearColor& InTint) { ColorAndOpacityTint = InTint; return *this; }
	FWidgetStyle& BlendColorAndOpacityTint(const FLinearColor& InTint) { ColorAndOpacityTint = ColorAndOpacityTint * InTint; return *this; }
	FWidgetStyle& BlendOpacity(float InOpacity) { ColorAndOpacityTint.A *= InOpacity; return *this; }
	FWidgetStyle& SetForegroundColor(const FLinearColor& InForeground) { ForegroundColor = InForeground; return *this; }
	FWidgetStyle& SetForegroundColor(const FSlateColor& InForeground) { ForegroundColor = InForeground.GetColor(*this); return *this; }

private:
	FLinearColor ColorAndOpacityTint = FLinearColor::White;
	FLinearColor ForegroundColor = FLinearColor::White;
};

inline FLinearColor FSlateColor::GetColor(const FWidgetStyle& InWidgetStyle) const
{
	return bSpecified ? SpecifiedColor : InWidgetStyle.GetForegroundColor();
}
