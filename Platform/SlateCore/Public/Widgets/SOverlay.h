// SOverlay: children stacked on top of each other in slot order, each aligned in the overlay's size less
// its slot's padding; each later slot paints on layers above the earlier ones. Desired size: the largest
// child's plus its padding.
#pragma once

#include "CoreMinimal.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SOverlay : public SPanel
{
public:
	class FOverlaySlot : public TBasicLayoutWidgetSlot<FOverlaySlot>
	{
	public:
		using TBasicLayoutWidgetSlot<FOverlaySlot>::TBasicLayoutWidgetSlot;
	};

	using FScopedWidgetSlotArguments = TScopedWidgetSlotArguments<FOverlaySlot>;

	static FOverlaySlot::FSlotArguments Slot() { return FOverlaySlot::FSlotArguments(); }

	SLATE_BEGIN_ARGS(SOverlay) {}
		SLATE_SLOT_ARGUMENT(FOverlaySlot, Slots)
	SLATE_END_ARGS()

	SOverlay();
	void Construct(const FArguments& InArgs);

	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(Children); }
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget) { return Children.Remove(*SlotWidget); }
	void ClearChildren() { Children.Empty(); }
	int32 GetNumWidgets() const { return Children.Num(); }
	FOverlaySlot& GetSlot(int32 Index) { return Children[Index]; }

	FChildren* GetChildren() override { return &Children; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	TPanelChildren<FOverlaySlot> Children;
};
