/*
 * Lays out children one after another in a row or a column. The same code serves both directions:
 * Along reads the stacking axis and Across the other one. The desired size is the sum along and
 * the maximum across. Arranging first totals the space that is spoken for, then shares the rest
 * among the fill slots by weight. Both steps rely on child desired sizes computed by an earlier
 * prepass.
 */
#include "Widgets/SBoxPanel.h"

#include "Layout/LayoutUtils.h"
#include "Widgets/SNullWidget.h"

#include <algorithm>

void SBoxPanel::FSlot::Construct(const FSlotArguments& InArgs)
{
	// A slot given no widget holds the null widget, so the layout code can use GetWidget without a
	// check.
	AttachWidget(InArgs.Widget ? InArgs.Widget.ToSharedRef() : SNullWidget::NullWidget);
	SizeRule = InArgs.SizeRule;
	FillValue = InArgs.FillValue;
	MaxSize = InArgs.MaxSize;
	SlotPadding = InArgs.SlotPadding;
	HAlignment = InArgs.HAlignment;
	VAlignment = InArgs.VAlignment;
}

// The slot is added when the arguments object is destroyed, so settings chained onto a temporary
// are complete by the time they are copied. The panel must still exist at that point.
SBoxPanel::FScopedWidgetSlotArguments::~FScopedWidgetSlotArguments()
{
	FSlot& NewSlot = Box.Children.AddSlot();
	NewSlot.Construct(*this);
	// The new slot is appended and then moved into place. With three existing children and Index
	// 1, it moves from 3 to 1. INDEX_NONE or an index past the end leaves it last, and other
	// negative values go to the front.
	if (Index != INDEX_NONE && Index < Box.Children.Num() - 1)
	{
		Box.Children.Move(Box.Children.Num() - 1, std::max(Index, 0));
	}
}

SBoxPanel::SBoxPanel(EOrientation InOrientation)
	: Children(this), Orientation(InOrientation)
{
}

void SBoxPanel::ConstructSlots(const TArray<FSlot::FSlotArguments>& InSlots)
{
	for (const FSlot::FSlotArguments& SlotArgs : InSlots)
	{
		Children.AddSlot().Construct(SlotArgs);
	}
}

int32 SBoxPanel::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	return Children.Remove(*SlotWidget);
}

void SBoxPanel::ClearChildren()
{
	Children.Empty();
}

namespace
{
	float Along(const FVector2D& V, bool bHorizontal) { return static_cast<float>(bHorizontal ? V.X : V.Y); }
	float Across(const FVector2D& V, bool bHorizontal) { return static_cast<float>(bHorizontal ? V.Y : V.X); }

	float AutoSize(const SBoxPanel::FSlot& Slot, bool bHorizontal)
	{
		const float Desired = Along(Slot.GetWidget()->GetDesiredSize(), bHorizontal);
		// A MaxSize of zero or less means no limit.
		return Slot.MaxSize > 0.0f ? std::min(Desired, Slot.MaxSize) : Desired;
	}
}

FVector2D SBoxPanel::ComputeDesiredSize(float) const
{
	const bool bHorizontal = Orientation == Orient_Horizontal;
	float AlongSum = 0.0f;
	float AcrossMax = 0.0f;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D Padding = Slot.SlotPadding.GetDesiredSize();
		// Fill slots count with their desired length too, since the size rule only matters when
		// arranging.
		AlongSum += AutoSize(Slot, bHorizontal) + Along(Padding, bHorizontal);
		// MaxSize limits the stacking axis only, so the child's full size counts across.
		AcrossMax = std::max(AcrossMax, Across(Slot.GetWidget()->GetDesiredSize(), bHorizontal) + Across(Padding, bHorizontal));
	}
	return bHorizontal ? FVector2D(AlongSum, AcrossMax) : FVector2D(AcrossMax, AlongSum);
}

void SBoxPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const bool bHorizontal = Orientation == Orient_Horizontal;
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	const float AlongTotal = Along(Allotted, bHorizontal);
	const float AcrossTotal = Across(Allotted, bHorizontal);

	// First pass: padding counts as fixed for every slot that isn't collapsed, but a fill slot's
	// content adds only its weight.
	float Fixed = 0.0f;
	float FillSum = 0.0f;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		Fixed += Slot.SlotPadding.GetTotalSpaceAlong(bHorizontal);
		if (Slot.SizeRule == ESizeRule::Auto)
		{
			Fixed += AutoSize(Slot, bHorizontal);
		}
		else
		{
			FillSum += Slot.FillValue;
		}
	}
	// With 100 units, an auto slot of 20 and fill weights 1 and 3 without padding, 80 units remain
	// and the fills get 20 and 60. If the fixed part is larger than the panel, fill slots get
	// nothing and auto slots keep their length, running past the end.
	const float FillSpace = std::max(0.0f, AlongTotal - Fixed);

	float Cursor = 0.0f;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		if (Child->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		// The FillSum test avoids dividing by zero when all weights are zero.
		float Content = Slot.SizeRule == ESizeRule::Auto ? AutoSize(Slot, bHorizontal) : (FillSum > 0.0f ? FillSpace * Slot.FillValue / FillSum : 0.0f);
		if (Slot.SizeRule != ESizeRule::Auto && Slot.MaxSize > 0.0f)
		{
			// Space cut off by this limit is not handed to the other fill slots. Auto slots were
			// already limited in AutoSize.
			Content = std::min(Content, Slot.MaxSize);
		}
		const FMargin& Pad = Slot.SlotPadding;
		const float PadStart = bHorizontal ? Pad.Left : Pad.Top;
		const float PadEnd = bHorizontal ? Pad.Right : Pad.Bottom;
		const float AcrossStart = bHorizontal ? Pad.Top : Pad.Left;
		const float AcrossEnd = bHorizontal ? Pad.Bottom : Pad.Right;
		const uint8 AlongAlign = bHorizontal ? static_cast<uint8>(Slot.HAlignment) : static_cast<uint8>(Slot.VAlignment);
		const uint8 AcrossAlign = bHorizontal ? static_cast<uint8>(Slot.VAlignment) : static_cast<uint8>(Slot.HAlignment);

		// The cell passed along the stacking axis includes its padding; across, the cell is the
		// panel's whole extent.
		const FAlignmentArrangeResult AlongPlace = AlignAlongAxis(Content + PadStart + PadEnd, Along(Child->GetDesiredSize(), bHorizontal), PadStart, PadEnd, AlongAlign);
		const FAlignmentArrangeResult AcrossPlace = AlignAlongAxis(AcrossTotal, Across(Child->GetDesiredSize(), bHorizontal), AcrossStart, AcrossEnd, AcrossAlign);
		const FVector2D Offset = bHorizontal ? FVector2D(Cursor + AlongPlace.Offset, AcrossPlace.Offset) : FVector2D(AcrossPlace.Offset, Cursor + AlongPlace.Offset);
		const FVector2D Size = bHorizontal ? FVector2D(AlongPlace.Size, AcrossPlace.Size) : FVector2D(AcrossPlace.Size, AlongPlace.Size);
		ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Size, FSlateLayoutTransform(Offset))));
		// The cursor moves by the whole cell, even where alignment makes the child smaller, so
		// later slots do not shift.
		Cursor += Content + PadStart + PadEnd;
	}
}
