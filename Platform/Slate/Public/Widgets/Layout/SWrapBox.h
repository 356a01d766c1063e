// SWrapBox: children laid out left to right in slot order, starting a new line when the next child would
// pass the wrap width. InnerSlotPadding is the gap between neighbours on a line (X) and between lines (Y);
// each slot adds its own padding around its child.
// - The wrap width is WrapSize, unless UseAllottedSize is on: then it is the width the box was last arranged
//   with (its desired size follows from the next frame, as wrapped text's does), WrapSize until then.
// - A child goes on the current line when the line is empty or the line's width, the gap and the child
//   (with its padding) fit in the wrap width; a child wider than the wrap width sits alone on its line.
// - A line is as tall as its tallest child; each child is aligned in it by its slot's VAlign (top by
//   default) and given its desired width. Collapsed children take no space.
// - Desired size: the widest line by the lines' heights plus the gaps between them.
#pragma once

#include "CoreMinimal.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Layout/SlotBase.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SWrapBox : public SPanel
{
public:
	class FSlot : public TSlotBase<FSlot>
	{
	public:
		using TSlotBase<FSlot>::TSlotBase;

		struct FSlotArguments
		{
			TSharedPtr<SWidget> Widget;
			FMargin SlotPadding;
			EVerticalAlignment VAlignment = VAlign_Top;

			FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget) { Widget = InWidget; return *this; }
			FSlotArguments& Padding(const FMargin& InPadding) { SlotPadding = InPadding; return *this; }
			FSlotArguments& VAlign(EVerticalAlignment InVAlign) { VAlignment = InVAlign; return *this; }
		};

		void Construct(const FSlotArguments& InArgs);
		void SetPadding(const FMargin& InPadding) { SlotPadding = InPadding; }
		void SetVerticalAlignment(EVerticalAlignment InVAlign) { VAlignment = InVAlign; }
		const FMargin& GetPadding() const { return SlotPadding; }

		FMargin SlotPadding;
		EVerticalAlignment VAlignment = VAlign_Top;
	};

	using FScopedWidgetSlotArguments = TScopedWidgetSlotArguments<FSlot>;

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(); }

	SLATE_BEGIN_ARGS(SWrapBox) : _WrapSize(100.0f), _InnerSlotPadding(FVector2D::ZeroVector), _UseAllottedSize(false) {}
		SLATE_SLOT_ARGUMENT(FSlot, Slots)
		SLATE_ATTRIBUTE(float, WrapSize)
		SLATE_ARGUMENT(FVector2D, InnerSlotPadding)
		SLATE_ARGUMENT(bool, UseAllottedSize)
	SLATE_END_ARGS()

	SWrapBox();
	void Construct(const FArguments& InArgs);

	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(Children); }
	// Removes the slot that holds the widget; its former index, or INDEX_NONE.
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren();
	int32 NumSlots() const { return Children.Num(); }
	FSlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }

	void SetWrapSize(TAttribute<float> InWrapSize) { WrapSize = InWrapSize; }
	float GetWrapSize() const { return WrapSize.Get(); }
	void SetUseAllottedSize(bool bInUseAllottedSize) { bUseAllottedSize = bInUseAllottedSize; }
	void SetInnerSlotPadding(FVector2D InInnerSlotPadding) { InnerSlotPadding = InInnerSlotPadding; }
	FVector2D GetInnerSlotPadding() const { return InnerSlotPadding; }

	FChildren* GetChildren() override { return &Children; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	struct FPlacement
	{
		int32 SlotIndex = 0;
		FVector2D Offset; // of the slot's box, padding included
		FVector2D Size;   // of the slot's box, padding included
		int32 Line = 0;
	};
	float GetEffectiveWrapWidth() const;
	// Where each visible child's box goes, and the total size.
	FVector2D Place(float WrapWidth, TArray<FPlacement>* OutPlacements, TArray<float>* OutLineHeights) const;

	TPanelChildren<FSlot> Children;
	TAttribute<float> WrapSize = 100.0f;
	FVector2D InnerSlotPadding;
	bool bUseAllottedSize = false;
	mutable TOptional<float> LastAllottedWidth;
};
