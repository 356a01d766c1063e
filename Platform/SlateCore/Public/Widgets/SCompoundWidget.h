// SCompoundWidget: a widget made of exactly one child, held in ChildSlot (the null widget until set). The
// child is placed with the slot's padding and alignment (fill by default); the desired size is the child's
// plus the padding. ColorAndOpacity tints everything the widget paints; ForegroundColor is handed down for
// colours that use the foreground.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Layout/SlotBase.h"
#include "Styling/SlateColor.h"
#include "Types/SlateEnums.h"
#include "Widgets/SWidget.h"

// The one slot of a compound widget is also its children: ChildSlot[ Widget ] sets the child.
class FCompoundWidgetOneChildSlot final : public FChildren, public TSlotBase<FCompoundWidgetOneChildSlot>
{
public:
	explicit FCompoundWidgetOneChildSlot(SWidget* InOwner)
		: FChildren(InOwner), TSlotBase<FCompoundWidgetOneChildSlot>(static_cast<FChildren&>(*this))
	{
	}

	int32 Num() const override { return 1; }
	TSharedRef<SWidget> GetChildAt(int32 Index) override;
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override;

	FCompoundWidgetOneChildSlot& Padding(const FMargin& InPadding) { SlotPadding = InPadding; return *this; }
	FCompoundWidgetOneChildSlot& HAlign(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; return *this; }
	FCompoundWidgetOneChildSlot& VAlign(EVerticalAlignment InVAlign) { VAlignment = InVAlign; return *this; }
	void SetPadding(const FMargin& InPadding) { SlotPadding = InPadding; }
	void SetHorizontalAlignment(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; }
	void SetVerticalAlignment(EVerticalAlignment InVAlign) { VAlignment = InVAlign; }
	const FMargin& GetPadding() const { return SlotPadding; }
	EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
	EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

private:
	FMargin SlotPadding;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
};

class SCompoundWidget : public SWidget
{
public:
	FChildren* GetChildren() override { return &ChildSlot; }

	void SetColorAndOpacity(const TAttribute<FLinearColor>& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	FLinearColor GetColorAndOpacity() const { return ColorAndOpacity.Get(FLinearColor::White); }
	void SetForegroundColor(const TAttribute<FSlateColor>& InForegroundColor) { ForegroundColor = InForegroundColor; }
	FSlateColor GetForegroundColor() const { return ForegroundColor.Get(FSlateColor::UseForeground()); }

protected:
	SCompoundWidget() : ChildSlot(this) {}

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

	FCompoundWidgetOneChildSlot ChildSlot;
	TAttribute<FLinearColor> ColorAndOpacity;
	TAttribute<FSlateColor> ForegroundColor;
};
