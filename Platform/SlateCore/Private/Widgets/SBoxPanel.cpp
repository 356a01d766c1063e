/*
 * Fills a vertical box with slots, either from declared arguments or one at a time later.
 */
#include "Widgets/SBoxPanel.h"

#include "Widgets/SNullWidget.h"

void SVerticalBox::FSlot::Construct(const FSlotArguments& InArgs)
{
	AttachWidget(InArgs.Widget ? InArgs.Widget.ToSharedRef() : SNullWidget::NullWidget);
}

SVerticalBox::FScopedWidgetSlotArguments::~FScopedWidgetSlotArguments()
{
	// The slot is added when the temporary arguments die, after chained calls have filled them in,
	// so the box must still be alive.
	Box.Children.AddSlot().Construct(*this);
}

SVerticalBox::SVerticalBox()
	: Children(this)
{
}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	for (const FSlot::FSlotArguments& SlotArgs : InArgs._Slots)
	{
		Children.AddSlot().Construct(SlotArgs);
	}
}

int32 SVerticalBox::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	return Children.Remove(*SlotWidget);
}

void SVerticalBox::ClearChildren()
{
	// Destroying the slots also clears their widgets' parent links.
	Children.Empty();
}
