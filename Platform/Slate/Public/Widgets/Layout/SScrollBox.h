// SScrollBox: slots stacked along the box's orientation (vertical by default), shown through a view that
// scrolls, with a scroll bar at the far side.
// - The scroll offset (units along the axis) is held within 0..max(0, content − view) at each arrangement;
//   SetScrollOffset asks for one, ScrollToEnd for the last.
// - The scroll bar (an SScrollBar of ScrollBarThickness, inside ScrollBarPadding) takes its space only
//   while ScrollBarVisibility is Visible and the content is longer than the view; dragging it scrolls.
// - The wheel scrolls 48 units a notch (up is towards the start) and is handled only while the content is
//   longer than the view.
// - The content is clipped to the view. Desired size: the content's (the slots' sum along the axis and the
//   largest across it, padding included), plus the bar's thickness across while it shows.
#pragma once

#include "CoreMinimal.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SScrollBar.h"
#include "Widgets/SPanel.h"

class SScrollBox : public SPanel
{
public:
	static constexpr float WheelScrollAmount = 48.0f;

	class FSlot : public TBasicLayoutWidgetSlot<FSlot>
	{
	public:
		using TBasicLayoutWidgetSlot<FSlot>::TBasicLayoutWidgetSlot;
	};

	using FScopedWidgetSlotArguments = TScopedWidgetSlotArguments<FSlot>;

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(); }

	SLATE_BEGIN_ARGS(SScrollBox)
		: _Style(&FScrollBarStyle::GetDefault()), _Orientation(Orient_Vertical), _ScrollBarVisibility(EVisibility::Visible), _ScrollBarThickness(FVector2D(8.0, 8.0)),
		  _ScrollBarPadding(FMargin(2.0f))
	{}
		SLATE_SLOT_ARGUMENT(FSlot, Slots)
		SLATE_ARGUMENT(const FScrollBarStyle*, Style)
		SLATE_ARGUMENT(EOrientation, Orientation)
		SLATE_ARGUMENT(EVisibility, ScrollBarVisibility)
		SLATE_ARGUMENT(FVector2D, ScrollBarThickness)
		SLATE_ARGUMENT(FMargin, ScrollBarPadding)
	SLATE_END_ARGS()

	SScrollBox();
	void Construct(const FArguments& InArgs);

	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(Slots); }
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren();
	int32 NumSlots() const { return Slots.Num(); }
	FSlot& GetSlot(int32 SlotIndex) { return Slots[SlotIndex]; }

	float GetScrollOffset() const { return ScrollOffset; }
	void SetScrollOffset(float NewScrollOffset);
	void ScrollToEnd();
	void SetScrollBarVisibility(EVisibility InVisibility) { ScrollBarVisibility = InVisibility; }
	EVisibility GetScrollBarVisibility() const { return ScrollBarVisibility; }
	void SetScrollBarThickness(FVector2D InThickness);
	void SetScrollBarPadding(const FMargin& InPadding) { ScrollBarPadding = InPadding; }
	// Whether the bar took its space at the last arrangement.
	bool IsScrollBarShown() const { return bScrollBarShown; }
	TSharedRef<SScrollBar> GetScrollBar() const { return ScrollBar.ToSharedRef(); }

	FChildren* GetChildren() override { return &AllChildren; }
	FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	// The slots, then the scroll bar.
	class FScrollBoxChildren final : public FChildren
	{
	public:
		explicit FScrollBoxChildren(SScrollBox& InBox) : FChildren(&InBox), Box(InBox) {}
		int32 Num() const override { return Box.Slots.Num() + (Box.ScrollBar ? 1 : 0); }
		TSharedRef<SWidget> GetChildAt(int32 Index) override { return Index < Box.Slots.Num() ? Box.Slots[Index].GetWidget() : TSharedRef<SWidget>(Box.ScrollBar.ToSharedRef()); }
		TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return const_cast<FScrollBoxChildren*>(this)->GetChildAt(Index); }

	private:
		SScrollBox& Box;
	};

	FVector2D ContentDesiredSize() const;
	float Along(const FVector2D& V) const { return static_cast<float>(Orientation == Orient_Vertical ? V.Y : V.X); }
	float Across(const FVector2D& V) const { return static_cast<float>(Orientation == Orient_Vertical ? V.X : V.Y); }
	float BarAcross() const;
	void HandleScrollBarScrolled(float OffsetFraction);

	TPanelChildren<FSlot> Slots;
	TSharedPtr<SScrollBar> ScrollBar;
	FScrollBoxChildren AllChildren;
	EOrientation Orientation = Orient_Vertical;
	EVisibility ScrollBarVisibility = EVisibility::Visible;
	FVector2D ScrollBarThickness = FVector2D(8.0, 8.0);
	FMargin ScrollBarPadding;
	mutable float ScrollOffset = 0.0f;
	mutable bool bScrollToEnd = false;
	mutable float LastContentLength = 0.0f;
	mutable float LastViewLength = 0.0f;
	mutable bool bScrollBarShown = false;
};
