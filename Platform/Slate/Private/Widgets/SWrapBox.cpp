/*
 * Places children from left to right and starts a new line when the next one would pass the wrap
 * width. Place does the walk for both passes: ComputeDesiredSize takes just the total size, while
 * OnArrangeChildren also collects positions and line heights. With bUseAllottedSize the width
 * comes from the last arrange, so the desired size follows it one pass later.
 */
#include "Widgets/Layout/SWrapBox.h"

#include "Layout/LayoutUtils.h"
#include "Widgets/SNullWidget.h"

#include <algorithm>

void SWrapBox::FSlot::Construct(const FSlotArguments& InArgs)
{
	// An empty slot gets the null widget, so the layout code can use GetWidget unchecked.
	AttachWidget(InArgs.Widget ? InArgs.Widget.ToSharedRef() : SNullWidget::NullWidget);
	SlotPadding = InArgs.SlotPadding;
	VAlignment = InArgs.VAlignment;
}

SWrapBox::SWrapBox()
	: Children(this)
{
}

void SWrapBox::Construct(const FArguments& InArgs)
{
	WrapSize = InArgs._WrapSize;
	InnerSlotPadding = InArgs._InnerSlotPadding;
	bUseAllottedSize = InArgs._UseAllottedSize;
	for (const FSlot::FSlotArguments& SlotArgs : InArgs._Slots)
	{
		Children.AddSlot().Construct(SlotArgs);
	}
}

int32 SWrapBox::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	return Children.Remove(*SlotWidget);
}

void SWrapBox::ClearChildren()
{
	Children.Empty();
}

float SWrapBox::GetEffectiveWrapWidth() const
{
	// WrapSize stands in until the first arrange has stored a width.
	return bUseAllottedSize && LastAllottedWidth.IsSet() ? LastAllottedWidth.GetValue() : WrapSize.Get();
}

FVector2D SWrapBox::Place(float WrapWidth, TArray<FPlacement>* OutPlacements, TArray<float>* OutLineHeights) const
{
	const float GapX = static_cast<float>(InnerSlotPadding.X);
	const float GapY = static_cast<float>(InnerSlotPadding.Y);
	float LineWidth = 0.0f;
	float LineHeight = 0.0f;
	float LineTop = 0.0f;
	float Widest = 0.0f;
	int32 Line = 0;
	bool bLineEmpty = true;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		if (Child->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D Size = Child->GetDesiredSize() + Slot.SlotPadding.GetDesiredSize();
		const float Width = static_cast<float>(Size.X);
		// With widths of 40, a gap of 10 and a wrap width of 100, two children end at 90 and the
		// third would reach 140, so it wraps. The first child of a line is placed even if it is
		// too wide, which avoids empty lines.
		if (!bLineEmpty && LineWidth + GapX + Width > WrapWidth)
		{
			if (OutLineHeights)
			{
				OutLineHeights->Add(LineHeight);
			}
			LineTop += LineHeight + GapY;
			LineWidth = 0.0f;
			LineHeight = 0.0f;
			bLineEmpty = true;
			++Line;
		}
		const float X = bLineEmpty ? 0.0f : LineWidth + GapX;
		if (OutPlacements)
		{
			OutPlacements->Add(FPlacement{Index, FVector2D(X, LineTop), Size, Line});
		}
		LineWidth = X + Width;
		LineHeight = std::max(LineHeight, static_cast<float>(Size.Y));
		Widest = std::max(Widest, LineWidth);
		bLineEmpty = false;
	}
	if (bLineEmpty && Line == 0)
	{
		return FVector2D::ZeroVector;
	}
	// The loop stores a line's height on leaving it, so the last line is added here.
	if (OutLineHeights)
	{
		OutLineHeights->Add(LineHeight);
	}
	return FVector2D(Widest, LineTop + LineHeight);
}

FVector2D SWrapBox::ComputeDesiredSize(float) const
{
	return Place(GetEffectiveWrapWidth(), nullptr, nullptr);
}

void SWrapBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	// Stored first because GetEffectiveWrapWidth reads it.
	LastAllottedWidth = static_cast<float>(AllottedGeometry.GetLocalSize().X);
	TArray<FPlacement> Placements;
	TArray<float> LineHeights;
	Place(GetEffectiveWrapWidth(), &Placements, &LineHeights);
	for (const FPlacement& Placement : Placements)
	{
		const FSlot& Slot = Children[Placement.SlotIndex];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		// A line's height is known once its last child is placed, hence the separate pass;
		// vertical alignment works within that height.
		const FVector2D Box(Placement.Size.X, LineHeights[Placement.Line]);
		FVector2D Offset;
		FVector2D Size;
		AlignChild(Box, Child->GetDesiredSize(), Slot.SlotPadding, HAlign_Fill, Slot.VAlignment, Offset, Size);
		ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Size, FSlateLayoutTransform(Placement.Offset + Offset))));
	}
}
