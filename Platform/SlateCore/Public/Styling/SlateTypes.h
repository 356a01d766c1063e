// The widget styles of the layer's controls. Each has GetDefault (the style a widget uses when none is given)
// and setters that return the style, so styles read as one expression.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"

// Plain value types that bundle the brushes, fonts, colours and spacing a control draws with.
// ISlateStyle::GetWidgetStyle looks a style up by its type's TypeName and falls back to
// GetDefault, so a style type must supply both. Setters copy their argument into the object and
// return that same object; setting one state's brush leaves the other states as they were.
struct FTextBlockStyle : public FSlateWidgetStyle
{
	// GetWidgetStyle hands this name to FindWidgetStyle and then downcasts the result with
	// static_cast, which checks nothing at run time, so two style types must not share a name.
	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }
	static const FTextBlockStyle& GetDefault();

	FSlateFontInfo Font;
	// Initialising from a linear colour marks the colour as specified, so the default is a fixed
	// white; assign FSlateColor::UseForeground() to follow the widget style's foreground instead.
	FSlateColor ColorAndOpacity = FLinearColor::White;
	FVector2D ShadowOffset;
	FLinearColor ShadowColorAndOpacity = FLinearColor::Black;

	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
	// Builds a whole new font, so a size set earlier is lost: SetFontSize(12).SetFont("Regular",
	// 10) ends at 10. SetFontSize changes the size alone.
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

	// A brush left unset is not blank: its default draw type is Image, at 32 by 32. Assign an
	// FSlateNoResource for a state that should draw nothing.
	FSlateBrush Normal;
	FSlateBrush Hovered;
	FSlateBrush Pressed;
	FSlateBrush Disabled;
	FMargin NormalPadding;
	// Equal totals let the content move without changing the space taken: with (4, 2) normal and
	// (4, 3, 4, 1) pressed, both add 8 by 4, but the top inset grows from 2 to 3.
	FMargin PressedPadding;
	FSlateColor NormalForeground = FLinearColor::White;
	FSlateColor HoveredForeground = FLinearColor::White;
	FSlateColor PressedForeground = FLinearColor::White;

	// A chain started on a temporary returns a reference to that temporary, so copy the result
	// into a style object; a reference kept past the expression dangles.
	FButtonStyle& SetNormal(const FSlateBrush& InBrush) { Normal = InBrush; return *this; }
	FButtonStyle& SetHovered(const FSlateBrush& InBrush) { Hovered = InBrush; return *this; }
	FButtonStyle& SetPressed(const FSlateBrush& InBrush) { Pressed = InBrush; return *this; }
	FButtonStyle& SetDisabled(const FSlateBrush& InBrush) { Disabled = InBrush; return *this; }
	FButtonStyle& SetNormalPadding(const FMargin& InPadding) { NormalPadding = InPadding; return *this; }
	FButtonStyle& SetPressedPadding(const FMargin& InPadding) { PressedPadding = InPadding; return *this; }
};

// The track has one brush per orientation, while the thumb has one per interaction state, with no
// separate horizontal and vertical versions.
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

// An editable text field: its font and colour, the colour behind selected text and the caret's brush.
struct FEditableTextStyle : public FSlateWidgetStyle
{
	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }
	static const FEditableTextStyle& GetDefault();

	FSlateFontInfo Font;
	FSlateColor ColorAndOpacity = FLinearColor::White;
	FSlateColor SelectionBackgroundColor = FLinearColor(0.2f, 0.35f, 0.6f, 0.8f);
	FSlateBrush CaretImage;

	FEditableTextStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
	FEditableTextStyle& SetColorAndOpacity(const FSlateColor& InColor) { ColorAndOpacity = InColor; return *this; }
	FEditableTextStyle& SetSelectionBackgroundColor(const FSlateColor& InColor) { SelectionBackgroundColor = InColor; return *this; }
	FEditableTextStyle& SetCaretImage(const FSlateBrush& InBrush) { CaretImage = InBrush; return *this; }
};

// The state of a check box.
enum class ECheckBoxState : uint8
{
	// Being first, this is the state a value-initialised ECheckBoxState has.
	Unchecked,
	Checked,
	Undetermined,
};

// A check box: the box's image in each state (hovered while the pointer is over it) and the space between
// the box and its content.
struct FCheckBoxStyle : public FSlateWidgetStyle
{
	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }
	static const FCheckBoxStyle& GetDefault();

	FSlateBrush UncheckedImage;
	FSlateBrush UncheckedHoveredImage;
	FSlateBrush CheckedImage;
	FSlateBrush CheckedHoveredImage;
	FMargin Padding = FMargin(4.0f, 0.0f, 0.0f, 0.0f);
	FSlateColor ForegroundColor = FLinearColor::White;

	FCheckBoxStyle& SetUncheckedImage(const FSlateBrush& InBrush) { UncheckedImage = InBrush; return *this; }
	FCheckBoxStyle& SetUncheckedHoveredImage(const FSlateBrush& InBrush) { UncheckedHoveredImage = InBrush; return *this; }
	FCheckBoxStyle& SetCheckedImage(const FSlateBrush& InBrush) { CheckedImage = InBrush; return *this; }
	FCheckBoxStyle& SetCheckedHoveredImage(const FSlateBrush& InBrush) { CheckedHoveredImage = InBrush; return *this; }
	// Replaces all four edges, so the default left gap of 4 survives only if passed again:
	// FMargin(0, 2) removes it. A bare float converts to a uniform margin.
	FCheckBoxStyle& SetPadding(const FMargin& InPadding) { Padding = InPadding; return *this; }
	FCheckBoxStyle& SetForegroundColor(const FSlateColor& InColor) { ForegroundColor = InColor; return *this; }
};
