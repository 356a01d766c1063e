/*
 * Places its children on top of each other in the same area. Each slot is aligned within the full
 * allotted size, independently of the others. Slot order is paint order, so later slots cover
 * earlier ones.
 */
#include "Widgets/SOverlay.h"

#include "Layout/LayoutUtils.h"

#include <algorithm>

SOverlay::SOverlay()
	: Children(this)
{
}

void SOverlay::Construct(const FArguments& InArgs)
{
	for (const FOverlaySlot::FSlotArguments& SlotArgs : InArgs._Slots)
	{
		Children.AddSlot().Construct(SlotArgs);
	}
}

FVector2D SOverlay::ComputeDesiredSize(float) const
{
	FVector2D Max;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetVisibility() != EVisibility::Collapsed)
		{
			const FVector2D Size = Slot.GetWidget()->GetDesiredSize() + Slot.SlotPadding.GetDesiredSize();
			// Each axis takes its own maximum: children of 100 x 20 and 40 x 60 ask for 100 x 60.
			Max = FVector2D(std::max(Max.X, Size.X), std::max(Max.Y, Size.Y));
		}
	}
	return Max;
}

void SOverlay::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		FVector2D Offset;
		FVector2D Size;
		AlignChild(AllottedGeometry.GetLocalSize(), Slot.GetWidget()->GetDesiredSize(), Slot.SlotPadding, Slot.HAlignment, Slot.VAlignment, Offset, Size);
		// Collapsed children are added here too and are filtered out by SWidget::ArrangeChildren.
		ArrangedChildren.AddWidget(FArrangedWidget(Slot.GetWidget(), AllottedGeometry.MakeChild(Size, FSlateLayoutTransform(Offset))));
	}
}

int32 SOverlay::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged;
	ArrangeChildren(AllottedGeometry, Arranged);
	// The stacked variant starts each later child above all layers used so far.
	// PaintArrangedChildren would let neighbours share a layer, which suits only children that do
	// not overlap.
	return PaintArrangedChildrenStacked(Args, Arranged, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}
