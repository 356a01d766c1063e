/*
 * Keeps a slot's held widget and that widget's parent link in step through attach, detach and
 * destruction. The child lists for leaves and single-slot widgets reject an index they cannot
 * serve.
 */
#include "Layout/Children.h"

#include "Widgets/SCompoundWidget.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

FNoChildren FNoChildren::NoChildrenInstance;

TSharedRef<SWidget> FNoChildren::GetChildAt(int32)
{
	checkNoEntry();
}

TSharedRef<const SWidget> FNoChildren::GetChildAt(int32) const
{
	checkNoEntry();
}

TSharedRef<SWidget> FCompoundWidgetOneChildSlot::GetChildAt(int32 Index)
{
	check(Index == 0);
	return GetWidget();
}

TSharedRef<const SWidget> FCompoundWidgetOneChildSlot::GetChildAt(int32 Index) const
{
	check(Index == 0);
	return GetWidget();
}

FSlotBase::FSlotBase(FChildren& InOwner)
	: Owner(&InOwner), Widget(SNullWidget::NullWidget)
{
}

FSlotBase::~FSlotBase()
{
	// The owner pointer is only compared here, but the FChildren itself must outlive its slots.
	Widget->ConditionallyDetatchParentWidget(Owner->GetOwner());
}

void FSlotBase::AttachWidget(const TSharedRef<SWidget>& InWidget)
{
	SWidget* OwnerWidget = Owner->GetOwner();
	// Putting the same widget back skips the detach, yet its parent is still assigned below.
	if (&Widget.Get() != &InWidget.Get())
	{
		Widget->ConditionallyDetatchParentWidget(OwnerWidget);
	}
	Widget = InWidget;
	if (OwnerWidget)
	{
		// Widgets are shared objects before they take children (SNew makes them so before Construct).
		check(OwnerWidget->DoesSharedInstanceExist());
		InWidget->AssignParentWidget(OwnerWidget->AsShared());
	}
}

TSharedRef<SWidget> FSlotBase::DetachWidget()
{
	// This copy keeps the widget alive once the slot lets go of it.
	TSharedRef<SWidget> Old = Widget;
	Old->ConditionallyDetatchParentWidget(Owner->GetOwner());
	Widget = SNullWidget::NullWidget;
	return Old;
}
