// STextBlock: plain text in one style, laid out as Framework/Text/SlateTextLayout.h says. The font and
// colour arguments, when given, override the text style's. Desired size: the laid-out lines at the wrap
// width (see FSlateTextWrapSettings); an empty text is one line high. Paints one Text element per line.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/SlateTextLayout.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock) : _TextStyle(&FTextBlockStyle::GetDefault()), _WrapTextAt(0.0f), _AutoWrapText(false) {}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ARGUMENT(const FTextBlockStyle*, TextStyle)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
		SLATE_ATTRIBUTE(float, WrapTextAt)
		SLATE_ATTRIBUTE(bool, AutoWrapText)
		SLATE_ARGUMENT(TOptional<ETextWrappingPolicy>, WrappingPolicy)
		SLATE_ARGUMENT(TOptional<ETextOverflowPolicy>, OverflowPolicy)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FText GetText() const { return BoundText.Get(); }
	void SetText(const TAttribute<FText>& InText) { BoundText = InText; }
	void SetFont(const TAttribute<FSlateFontInfo>& InFont) { Font = InFont; }
	FSlateFontInfo GetFont() const;
	void SetColorAndOpacity(const TAttribute<FSlateColor>& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	void SetTextStyle(const FTextBlockStyle* InTextStyle) { TextStyle = InTextStyle ? *InTextStyle : FTextBlockStyle::GetDefault(); }
	void SetWrapTextAt(const TAttribute<float>& InWrapTextAt) { Wrap.WrapTextAt = InWrapTextAt; }
	void SetAutoWrapText(const TAttribute<bool>& InAutoWrapText) { Wrap.AutoWrapText = InAutoWrapText; }
	void SetWrappingPolicy(ETextWrappingPolicy InPolicy) { Wrap.WrappingPolicy = InPolicy; }
	void SetOverflowPolicy(TOptional<ETextOverflowPolicy> InPolicy) { Wrap.OverflowPolicy = InPolicy.Get(ETextOverflowPolicy::Clip); }
	// The lines as laid out for the last paint's width.
	const TArray<FSlateLaidOutLine>& GetLaidOutLines() const;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	void UpdateLayout() const;

	TAttribute<FText> BoundText;
	FTextBlockStyle TextStyle;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	FSlateTextWrapSettings Wrap;
	mutable FSlateTextBlockLayout TextLayout;
};
