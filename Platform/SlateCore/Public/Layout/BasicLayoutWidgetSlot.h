// TBasicLayoutWidgetSlot: a panel slot with padding and a horizontal and vertical alignment, for panels whose
// slots hold nothing more. Its FSlotArguments chain the same settings; Construct puts them and the widget
// (the null widget when none was given) in the slot.
// TScopedWidgetSlotArguments: what a panel's AddSlot() hands back; the slot joins the panel's children, with
// every setting chained onto it, at the end of the statement that made it.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Margin.h"
#include "Layout/SlotBase.h"
#include "Types/SlateEnums.h"
#include "Widgets/SNullWidget.h"

template <typename SlotType>
class TBasicLayoutWidgetSlot : public TSlotBase<SlotType>
{
public:
	using TSlotBase<SlotType>::TSlotBase;

	struct FSlotArguments
	{
		TSharedPtr<SWidget> Widget;
		FMargin SlotPadding;
		EHorizontalAlignment HAlignment = HAlign_Fill;
		EVerticalAlignment VAlignment = VAlign_Fill;

		FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget) { Widget = InWidget; return *this; }
		FSlotArguments& Padding(const FMargin& InPadding) { SlotPadding = InPadding; return *this; }
		FSlotArguments& HAlign(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; return *this; }
		FSlotArguments& VAlign(EVerticalAlignment InVAlign) { VAlignment = InVAlign; return *this; }
	};

	void Construct(const FSlotArguments& InArgs)
	{
		this->AttachWidget(InArgs.Widget ? InArgs.Widget.ToSharedRef() : SNullWidget::NullWidget);
		SlotPadding = InArgs.SlotPadding;
		HAlignment = InArgs.HAlignment;
		VAlignment = InArgs.VAlignment;
	}
	void SetPadding(const FMargin& InPadding) { SlotPadding = InPadding; }
	void SetHorizontalAlignment(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; }
	void SetVerticalAlignment(EVerticalAlignment InVAlign) { VAlignment = InVAlign; }

	FMargin SlotPadding;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
};

template <typename SlotType>
class TScopedWidgetSlotArguments : public SlotType::FSlotArguments
{
public:
	explicit TScopedWidgetSlotArguments(TPanelChildren<SlotType>& InChildren) : Children(InChildren) {}
	TScopedWidgetSlotArguments(const TScopedWidgetSlotArguments&) = delete;
	TScopedWidgetSlotArguments& operator=(const TScopedWidgetSlotArguments&) = delete;
	~TScopedWidgetSlotArguments() { Children.AddSlot().Construct(*this); }

private:
	TPanelChildren<SlotType>& Children;
};
