/*
 * Sizes, places and paints the single child held in ChildSlot. The desired size is the child's
 * plus the slot padding, and the child is aligned within the allotted area. Painting arranges the
 * child and passes it a style carrying this widget's tint.
 */
#include "Widgets/SCompoundWidget.h"

#include "Layout/LayoutUtils.h"

FVector2D SCompoundWidget::ComputeDesiredSize(float) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	if (Child->GetVisibility() == EVisibility::Collapsed)
	{
		// A collapsed child drops its padding as well.
		return FVector2D::ZeroVector;
	}
	return Child->GetDesiredSize() + ChildSlot.GetPadding().GetDesiredSize();
}

void SCompoundWidget::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	FVector2D Offset;
	FVector2D Size;
	AlignChild(AllottedGeometry.GetLocalSize(), Child->GetDesiredSize(), ChildSlot.GetPadding(), ChildSlot.GetHorizontalAlignment(), ChildSlot.GetVerticalAlignment(), Offset, Size);
	// The child is added without a visibility check because SWidget::ArrangeChildren removes
	// collapsed entries afterwards.
	ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Size, FSlateLayoutTransform(Offset))));
}

int32 SCompoundWidget::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged;
	ArrangeChildren(AllottedGeometry, Arranged);
	// The style is copied because the incoming one belongs to the caller.
	FWidgetStyle ChildStyle = InWidgetStyle;
	ChildStyle.BlendColorAndOpacityTint(GetColorAndOpacity());
	// Without its own foreground colour, the widget lets the inherited one through.
	if (ForegroundColor.IsSet())
	{
		ChildStyle.SetForegroundColor(GetForegroundColor());
	}
	return PaintArrangedChildren(Args, Arranged, MyCullingRect, OutDrawElements, LayerId, ChildStyle, bParentEnabled);
}
