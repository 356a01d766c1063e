/*
 * Lays its slots end to end along one axis, shifts them by a scroll offset and adds a scroll bar
 * when they do not fit. OnArrangeChildren is the centre: it measures the content, settles the
 * offset, decides on the bar and records the lengths that wheel and bar input use afterwards.
 * Input just changes the wanted offset through SetScrollOffset, and the next arrange brings it
 * into range. Though const, arranging writes that shared state, so desired size and input follow
 * the last arrange.
 */
#include "Widgets/Layout/SScrollBox.h"

#include "Layout/LayoutUtils.h"
#include "Rendering/DrawElements.h"

#include <algorithm>

SScrollBox::SScrollBox()
	: Slots(this), AllChildren(*this)
{
}

void SScrollBox::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	ScrollBarVisibility = InArgs._ScrollBarVisibility;
	ScrollBarThickness = InArgs._ScrollBarThickness;
	ScrollBarPadding = InArgs._ScrollBarPadding;
	ScrollBar = SNew(SScrollBar)
		.Style(InArgs._Style)
		.Orientation(Orientation)
		.Thickness(ScrollBarThickness)
		.OnUserScrolled(FOnUserScrolled::CreateSP(this, &SScrollBox::HandleScrollBarScrolled));
	// The bar is not in Slots, so it needs its parent set here for a parent chain up to the
	// window.
	ScrollBar->AssignParentWidget(AsShared());
	for (const FSlot::FSlotArguments& SlotArgs : InArgs._Slots)
	{
		Slots.AddSlot().Construct(SlotArgs);
	}
}

int32 SScrollBox::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	return Slots.Remove(*SlotWidget);
}

void SScrollBox::ClearChildren()
{
	Slots.Empty();
}

void SScrollBox::SetScrollOffset(float NewScrollOffset)
{
	ScrollOffset = std::max(0.0f, NewScrollOffset);
	bScrollToEnd = false;
}

void SScrollBox::ScrollToEnd()
{
	// Stays set across arranges, so the view follows growing content until SetScrollOffset is
	// called.
	bScrollToEnd = true;
}

void SScrollBox::SetScrollBarThickness(FVector2D InThickness)
{
	ScrollBarThickness = InThickness;
}

void SScrollBox::HandleScrollBarScrolled(float OffsetFraction)
{
	// The fraction is of the whole content: 0.25 of 800 is an offset of 200. The call also cancels
	// an earlier ScrollToEnd.
	SetScrollOffset(OffsetFraction * LastContentLength);
}

FVector2D SScrollBox::ContentDesiredSize() const
{
	float AlongSum = 0.0f;
	float AcrossMax = 0.0f;
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		const FSlot& Slot = Slots[Index];
		// Must skip the same children as OnArrangeChildren, or the scroll range would not match
		// what is laid out.
		if (Slot.GetWidget()->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D Size = Slot.GetWidget()->GetDesiredSize() + Slot.SlotPadding.GetDesiredSize();
		AlongSum += Along(Size);
		AcrossMax = std::max(AcrossMax, Across(Size));
	}
	return Orientation == Orient_Vertical ? FVector2D(AcrossMax, AlongSum) : FVector2D(AlongSum, AcrossMax);
}

float SScrollBox::BarAcross() const
{
	const float Padding = Orientation == Orient_Vertical ? ScrollBarPadding.Left + ScrollBarPadding.Right : ScrollBarPadding.Top + ScrollBarPadding.Bottom;
	return static_cast<float>(ScrollBarThickness.X) + Padding;
}

FVector2D SScrollBox::ComputeDesiredSize(float) const
{
	FVector2D Size = ContentDesiredSize();
	// Reads the last arrange's decision, so a bar that appears widens the desired size one pass
	// later.
	if (bScrollBarShown)
	{
		(Orientation == Orient_Vertical ? Size.X : Size.Y) += BarAcross();
	}
	return Size;
}

void SScrollBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const bool bVertical = Orientation == Orient_Vertical;
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	const float ViewLength = Along(Allotted);
	const float ContentLength = Along(ContentDesiredSize());
	// Other visibilities hide the bar and give its room to the content; the wheel still scrolls.
	bScrollBarShown = ScrollBarVisibility == EVisibility::Visible && ContentLength > ViewLength;
	const float ContentAcross = std::max(0.0f, Across(Allotted) - (bScrollBarShown ? BarAcross() : 0.0f));
	LastContentLength = ContentLength;
	LastViewLength = ViewLength;
	const float MaxOffset = std::max(0.0f, ContentLength - ViewLength);
	// Content of 800 in a view of 200 gives a limit of 600; content that fits gives 0.
	ScrollOffset = bScrollToEnd ? MaxOffset : std::clamp(ScrollOffset, 0.0f, MaxOffset);

	// Starting below zero is what scrolls: at offset 50, two children 40 long start at -50 and
	// -10.
	float Cursor = -ScrollOffset;
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		const FSlot& Slot = Slots[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		if (Child->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D Desired = Child->GetDesiredSize();
		const float SlotLength = Along(Desired) + (bVertical ? Slot.SlotPadding.Top + Slot.SlotPadding.Bottom : Slot.SlotPadding.Left + Slot.SlotPadding.Right);
		const FVector2D Box = bVertical ? FVector2D(ContentAcross, SlotLength) : FVector2D(SlotLength, ContentAcross);
		FVector2D Offset;
		FVector2D Size;
		AlignChild(Box, Desired, Slot.SlotPadding, Slot.HAlignment, Slot.VAlignment, Offset, Size);
		const FVector2D Start = bVertical ? FVector2D(0.0, Cursor) : FVector2D(Cursor, 0.0);
		ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Size, FSlateLayoutTransform(Start + Offset))));
		Cursor += SlotLength;
	}

	if (bScrollBarShown)
	{
		// With content 800, view 200 and offset 600 these are 0.75 and 0.25, so the thumb touches
		// the track's end.
		ScrollBar->SetState(ContentLength > 0.0f ? ScrollOffset / ContentLength : 0.0f, ContentLength > 0.0f ? ViewLength / ContentLength : 1.0f);
		const float Thickness = static_cast<float>(ScrollBarThickness.X);
		const FVector2D BarOffset = bVertical ? FVector2D(Allotted.X - Thickness - ScrollBarPadding.Right, ScrollBarPadding.Top)
											  : FVector2D(ScrollBarPadding.Left, Allotted.Y - Thickness - ScrollBarPadding.Bottom);
		const FVector2D BarSize = bVertical ? FVector2D(Thickness, std::max(0.0, Allotted.Y - ScrollBarPadding.Top - ScrollBarPadding.Bottom))
											: FVector2D(std::max(0.0, Allotted.X - ScrollBarPadding.Left - ScrollBarPadding.Right), Thickness);
		ArrangedChildren.AddWidget(FArrangedWidget(ScrollBar.ToSharedRef(), AllottedGeometry.MakeChild(BarSize, FSlateLayoutTransform(BarOffset))));
	}
}

int32 SScrollBox::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged;
	ArrangeChildren(AllottedGeometry, Arranged);
	// Children scrolled partly or wholly out of view are still arranged, so the clip is what hides
	// them.
	OutDrawElements.PushClip(FSlateClippingZone(AllottedGeometry));
	const int32 MaxLayer = PaintArrangedChildren(Args, Arranged, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
	OutDrawElements.PopClip();
	return MaxLayer;
}

FReply SScrollBox::OnMouseWheel(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// Content that fits leaves the wheel to others; otherwise the event is handled even at either
	// end.
	if (LastContentLength <= LastViewLength)
	{
		return FReply::Unhandled();
	}
	SetScrollOffset(ScrollOffset - MouseEvent.GetWheelDelta() * WheelScrollAmount);
	return FReply::Handled();
}
