// SHorizontalBox and SVerticalBox: panels of any number of children in a row (left to right) or a column
// (top to bottom), in slot order.
//
//   SNew(SVerticalBox)
//       + SVerticalBox::Slot().AutoHeight().Padding(2.f)[ Title ]
//       + SVerticalBox::Slot().FillHeight(1.f)[ Body ];
//   Box->AddSlot().AutoHeight()[ Third ];   // the slot joins the box at the end of the statement
//
// Layout along the box's axis: an auto slot takes its child's desired size (at most MaxSize when set) plus
// its padding; fill slots (the default, weight 1) share what is left in proportion to their weights. Across
// the axis each child is aligned in the box's size less its padding. A collapsed child takes no space and
// its padding counts for nothing. Desired size: the sum along the axis and the largest across it, padding
// included.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Layout/SlotBase.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SBoxPanel : public SPanel
{
public:
	enum class ESizeRule : uint8
	{
		Auto,
		Stretch,
	};

	class FSlot : public TSlotBase<FSlot>
	{
	public:
		using TSlotBase<FSlot>::TSlotBase;

		struct FSlotArguments
		{
			TSharedPtr<SWidget> Widget;
			ESizeRule SizeRule = ESizeRule::Stretch;
			float FillValue = 1.0f;
			float MaxSize = 0.0f;
			FMargin SlotPadding;
			EHorizontalAlignment HAlignment = HAlign_Fill;
			EVerticalAlignment VAlignment = VAlign_Fill;

			FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget) { Widget = InWidget; return *this; }
			FSlotArguments& AutoWidth() { SizeRule = ESizeRule::Auto; return *this; }
			FSlotArguments& AutoHeight() { SizeRule = ESizeRule::Auto; return *this; }
			FSlotArguments& FillWidth(float InValue) { SizeRule = ESizeRule::Stretch; FillValue = InValue; return *this; }
			FSlotArguments& FillHeight(float InValue) { SizeRule = ESizeRule::Stretch; FillValue = InValue; return *this; }
			FSlotArguments& MaxWidth(float InMax) { MaxSize = InMax; return *this; }
			FSlotArguments& MaxHeight(float InMax) { MaxSize = InMax; return *this; }
			FSlotArguments& Padding(const FMargin& InPadding) { SlotPadding = InPadding; return *this; }
			FSlotArguments& Padding(float Left, float Top, float Right, float Bottom) { SlotPadding = FMargin(Left, Top, Right, Bottom); return *this; }
			FSlotArguments& HAlign(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; return *this; }
			FSlotArguments& VAlign(EVerticalAlignment InVAlign) { VAlignment = InVAlign; return *this; }
		};

		void Construct(const FSlotArguments& InArgs);

		void SetAutoWidth() { SizeRule = ESizeRule::Auto; }
		void SetAutoHeight() { SizeRule = ESizeRule::Auto; }
		void SetFillWidth(float InValue) { SizeRule = ESizeRule::Stretch; FillValue = InValue; }
		void SetFillHeight(float InValue) { SizeRule = ESizeRule::Stretch; FillValue = InValue; }
		void SetMaxWidth(float InMax) { MaxSize = InMax; }
		void SetMaxHeight(float InMax) { MaxSize = InMax; }
		void SetPadding(const FMargin& InPadding) { SlotPadding = InPadding; }
		void SetHorizontalAlignment(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; }
		void SetVerticalAlignment(EVerticalAlignment InVAlign) { VAlignment = InVAlign; }
		ESizeRule GetSizeRule() const { return SizeRule; }
		float GetSizeValue() const { return FillValue; }
		const FMargin& GetPadding() const { return SlotPadding; }

		ESizeRule SizeRule = ESizeRule::Stretch;
		float FillValue = 1.0f;
		float MaxSize = 0.0f;
		FMargin SlotPadding;
		EHorizontalAlignment HAlignment = HAlign_Fill;
		EVerticalAlignment VAlignment = VAlign_Fill;
	};

	class FScopedWidgetSlotArguments : public FSlot::FSlotArguments
	{
	public:
		explicit FScopedWidgetSlotArguments(SBoxPanel& InBox, int32 InIndex = INDEX_NONE) : Box(InBox), Index(InIndex) {}
		FScopedWidgetSlotArguments(const FScopedWidgetSlotArguments&) = delete;
		FScopedWidgetSlotArguments& operator=(const FScopedWidgetSlotArguments&) = delete;
		~FScopedWidgetSlotArguments();

	private:
		SBoxPanel& Box;
		int32 Index;
	};

	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(*this); }
	FScopedWidgetSlotArguments InsertSlot(int32 Index) { return FScopedWidgetSlotArguments(*this, Index); }
	// Removes the slot that holds the widget; its former index, or INDEX_NONE.
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren();
	int32 NumSlots() const { return Children.Num(); }
	FSlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }
	const FSlot& GetSlot(int32 SlotIndex) const { return Children[SlotIndex]; }

	FChildren* GetChildren() override { return &Children; }

protected:
	explicit SBoxPanel(EOrientation InOrientation);
	void ConstructSlots(const TArray<FSlot::FSlotArguments>& InSlots);

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	TPanelChildren<FSlot> Children;
	EOrientation Orientation;
};

class SHorizontalBox : public SBoxPanel
{
public:
	using FSlot = SBoxPanel::FSlot;
	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(); }

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
		SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}
	void Construct(const FArguments& InArgs) { ConstructSlots(InArgs._Slots); }
};

class SVerticalBox : public SBoxPanel
{
public:
	using FSlot = SBoxPanel::FSlot;
	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(); }

	SLATE_BEGIN_ARGS(SVerticalBox) {}
		SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SVerticalBox() : SBoxPanel(Orient_Vertical) {}
	void Construct(const FArguments& InArgs) { ConstructSlots(InArgs._Slots); }
};
