// SRichTextBlock: markup (Framework/Text/RichTextMarkupParser.h) laid out as Framework/Text/SlateTextLayout.h
// says. A run tagged with a name the decorator style set holds as an FTextBlockStyle is drawn in that style;
// untagged runs and runs of unknown tags use TextStyle. One Text element per run on each line. The markup is
// parsed again only when the text, the style or the style set changed.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/SlateTextLayout.h"
#include "Styling/ISlateStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SRichTextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SRichTextBlock) : _TextStyle(&FTextBlockStyle::GetDefault()), _DecoratorStyleSet(nullptr), _WrapTextAt(0.0f), _AutoWrapText(false) {}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ARGUMENT(const FTextBlockStyle*, TextStyle)
		SLATE_ARGUMENT(const ISlateStyle*, DecoratorStyleSet)
		SLATE_ATTRIBUTE(float, WrapTextAt)
		SLATE_ATTRIBUTE(bool, AutoWrapText)
		SLATE_ARGUMENT(TOptional<ETextWrappingPolicy>, WrappingPolicy)
		SLATE_ARGUMENT(TOptional<ETextOverflowPolicy>, OverflowPolicy)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FText GetText() const { return BoundText.Get(); }
	void SetText(const TAttribute<FText>& InText) { BoundText = InText; }
	void SetTextStyle(const FTextBlockStyle& InTextStyle) { TextStyle = InTextStyle; }
	const FTextBlockStyle& GetTextStyle() const { return TextStyle; }
	void SetDecoratorStyleSet(const ISlateStyle* InDecoratorStyleSet) { DecoratorStyleSet = InDecoratorStyleSet; }
	void SetWrapTextAt(const TAttribute<float>& InWrapTextAt) { Wrap.WrapTextAt = InWrapTextAt; }
	float GetWrapTextAt() const { return Wrap.WrapTextAt.Get(0.0f); }
	void SetAutoWrapText(const TAttribute<bool>& InAutoWrapText) { Wrap.AutoWrapText = InAutoWrapText; }
	bool GetAutoWrapText() const { return Wrap.AutoWrapText.Get(false); }
	void SetWrappingPolicy(ETextWrappingPolicy InPolicy) { Wrap.WrappingPolicy = InPolicy; }
	ETextWrappingPolicy GetWrappingPolicy() const { return Wrap.WrappingPolicy; }
	void SetOverflowPolicy(TOptional<ETextOverflowPolicy> InPolicy) { Wrap.OverflowPolicy = InPolicy.Get(ETextOverflowPolicy::Clip); }
	ETextOverflowPolicy GetOverflowPolicy() const { return Wrap.OverflowPolicy; }
	// The parsed runs with their resolved styles, and the lines as laid out for the last paint's width.
	const FSlateTextBlockLayout& GetTextLayout() const;
	const TArray<FSlateLaidOutLine>& GetLaidOutLines() const;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	void UpdateLayout() const;

	TAttribute<FText> BoundText;
	FTextBlockStyle TextStyle;
	const ISlateStyle* DecoratorStyleSet = nullptr;
	FSlateTextWrapSettings Wrap;
	mutable FSlateTextBlockLayout TextLayout;
	// What the layout was parsed from.
	mutable FString ParsedMarkup;
	mutable FTextBlockStyle ParsedStyle;
	mutable const ISlateStyle* ParsedStyleSet = nullptr;
	mutable bool bParsed = false;
};
