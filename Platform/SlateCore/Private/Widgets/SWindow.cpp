/*
 * A top-level widget with one content child and a list of popups at their own positions. The
 * content fills the window, and popups follow in the order they were added. Layout works in
 * unscaled units, and the root geometry applies the application scale.
 */
#include "Widgets/SWindow.h"

SWindow::SWindow()
	: Popups(this), AllChildren(*this)
{
}

void SWindow::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	ClientSize = InArgs._ClientSize;
	ChildSlot[InArgs._Content.Widget];
}

FGeometry SWindow::GetWindowGeometryInScreen(float ApplicationScale) const
{
	// A zero or negative scale counts as 1, which also avoids a division by zero. With a client
	// size of 800 x 600 and scale 2, the local size is 400 x 300, drawn at twice the size.
	const float Scale = ApplicationScale > 0.0f ? ApplicationScale : 1.0f;
	return FGeometry::MakeRoot(ClientSize / Scale, FSlateLayoutTransform(Scale));
}

void SWindow::AddPopup(const TSharedRef<SWidget>& InPopup, const FVector2D& InPosition)
{
	FPopupSlot& Slot = Popups.AddSlot();
	Slot.AttachWidget(InPopup);
	Slot.Position = InPosition;
}

bool SWindow::RemovePopup(const SWidget& InPopup)
{
	// Returns false when the widget is not one of the popups.
	return Popups.Remove(InPopup) != INDEX_NONE;
}

FVector2D SWindow::ComputeDesiredSize(float) const
{
	// The client size decides, not the content.
	return ClientSize;
}

void SWindow::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	ArrangedChildren.AddWidget(FArrangedWidget(ChildSlot.GetWidget(), AllottedGeometry.MakeChild(AllottedGeometry.GetLocalSize(), FSlateLayoutTransform())));
	for (int32 Index = 0; Index < Popups.Num(); ++Index)
	{
		const TSharedRef<SWidget>& Popup = Popups[Index].GetWidget();
		// A popup gets its desired size at its stored position and is not fitted to the window, so
		// it needs a prepass before it is arranged.
		ArrangedChildren.AddWidget(FArrangedWidget(Popup, AllottedGeometry.MakeChild(Popup->GetDesiredSize(), FSlateLayoutTransform(Popups[Index].Position))));
	}
}

int32 SWindow::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged;
	ArrangeChildren(AllottedGeometry, Arranged);
	// The content first; each popup above everything painted before it.
	return PaintArrangedChildrenStacked(Args, Arranged, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}
