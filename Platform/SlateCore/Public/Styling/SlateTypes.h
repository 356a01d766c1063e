// The widget styles of the layer's controls. Each has GetDefault (the style a widget uses when none is given)
// and setters that return the style, so styles read as one expression.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"

struct FTextBlockStyle : public FSlateWidgetStyle
{
	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }
	static const FTextBlockStyle& GetDefault();

	FSlateFontInfo Font;
	FSlateColor ColorAndOpacity = FLinearColor::White;
	FVector2D ShadowOffset;
	FLinearColor ShadowColorAndOpacity = FLinearColor::Black;

	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
	FTextBlockStyle& SetFont(FName InTypeface, float InSize) { Font = FSlateFontInfo(InTypeface, InSize); return *this; }
	FTextBlockStyle& SetFontSize(float InSize) { Font.Size = InSize; return *this; }
	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColor) { ColorAndOpacity = InColor; return *this; }
	FTextBlockStyle& SetShadowOffset(const FVector2D& InOffset) { ShadowOffset = InOffset; return *this; }
	FTextBlockStyle& SetShadowColorAndOpacity(const FLinearColor& InColor) { ShadowColorAndOpacity = InColor; return *this; }

	bool operator==(const FTextBlockStyle& Other) const { return Font == Other.Font && ColorAndOpacity == Other.ColorAndOpacity && ShadowOffset == Other.ShadowOffset; }
};

struct FButtonStyle : public FSlateWidgetStyle
{
	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }
	static const FButtonStyle& GetDefault();

	FSlateBrush Normal;
	FSlateBrush Hovered;
	FSlateBrush Pressed;
	FSlateBrush Disabled;
	FMargin NormalPadding;
	FMargin PressedPadding;
	FSlateColor NormalForeground = FLinearColor::White;
	FSlateColor HoveredForeground = FLinearColor::White;
	FSlateColor PressedForeground = FLinearColor::White;

	FButtonStyle& SetNormal(const FSlateBrush& InBrush) { Normal = InBrush; return *this; }
	FButtonStyle& SetHovered(const FSlateBrush& InBrush) { Hovered = InBrush; return *this; }
	FButtonStyle& SetPressed(const FSlateBrush& InBrush) { Pressed = InBrush; return *this; }
	FButtonStyle& SetDisabled(const FSlateBrush& InBrush) { Disabled = InBrush; return *this; }
	FButtonStyle& SetNormalPadding(const FMargin& InPadding) { NormalPadding = InPadding; return *this; }
	FButtonStyle& SetPressedPadding(const FMargin& InPadding) { PressedPadding = InPadding; return *this; }
};

struct FScrollBarStyle : public FSlateWidgetStyle
{
	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }
	static const FScrollBarStyle& GetDefault();

	FSlateBrush HorizontalBackgroundImage;
	FSlateBrush VerticalBackgroundImage;
	FSlateBrush NormalThumbImage;
	FSlateBrush HoveredThumbImage;
	FSlateBrush DraggedThumbImage;
	float Thickness = 8.0f;

	FScrollBarStyle& SetVerticalBackgroundImage(const FSlateBrush& InBrush) { VerticalBackgroundImage = InBrush; return *this; }
	FScrollBarStyle& SetHorizontalBackgroundImage(const FSlateBrush& InBrush) { HorizontalBackgroundImage = InBrush; return *this; }
	FScrollBarStyle& SetNormalThumbImage(const FSlateBrush& InBrush) { NormalThumbImage = InBrush; return *this; }
	FScrollBarStyle& SetHoveredThumbImage(const FSlateBrush& InBrush) { HoveredThumbImage = InBrush; return *this; }
	FScrollBarStyle& SetDraggedThumbImage(const FSlateBrush& InBrush) { DraggedThumbImage = InBrush; return *this; }
	FScrollBarStyle& SetThickness(float InThickness) { Thickness = InThickness; return *this; }
};
