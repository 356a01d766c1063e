// SVerticalBox: a panel of any number of children stacked top to bottom, in slot order.
//
//   SNew(SVerticalBox) + SVerticalBox::Slot()[ First ] + SVerticalBox::Slot()[ Second ];
//   Box->AddSlot()[ Third ];   // the slot joins the box at the end of the statement
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/SlotBase.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

class SVerticalBox : public SWidget
{
public:
	class FSlot : public TSlotBase<FSlot>
	{
	public:
		using TSlotBase<FSlot>::TSlotBase;

		// What a slot is declared with; layout settings join the content here.
		struct FSlotArguments
		{
			TSharedPtr<SWidget> Widget;

			FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget)
			{
				Widget = InWidget;
				return *this;
			}
		};

		void Construct(const FSlotArguments& InArgs);
	};

	class FScopedWidgetSlotArguments : public FSlot::FSlotArguments
	{
	public:
		explicit FScopedWidgetSlotArguments(SVerticalBox& InBox) : Box(InBox) {}
		FScopedWidgetSlotArguments(const FScopedWidgetSlotArguments&) = delete;
		FScopedWidgetSlotArguments& operator=(const FScopedWidgetSlotArguments&) = delete;
		~FScopedWidgetSlotArguments();

	private:
		SVerticalBox& Box;
	};

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(); }

	SLATE_BEGIN_ARGS(SVerticalBox) {}
		SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SVerticalBox();
	void Construct(const FArguments& InArgs);

	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(*this); }
	// Removes the slot that holds the widget; its former index, or INDEX_NONE.
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren();
	int32 NumSlots() const { return Children.Num(); }
	FSlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }

	FChildren* GetChildren() override { return &Children; }

private:
	TPanelChildren<FSlot> Children;
};
