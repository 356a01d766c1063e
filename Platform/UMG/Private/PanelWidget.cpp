/*
 * Keeps the ordered slot list that links a panel to its children. Adding or removing a child
 * updates the list and both ends of the link, and the OnSlotAdded and OnSlotRemoved hooks let
 * derived panels mirror the change in their live widget. The links are complete before the add
 * hook runs and are cut only after the remove hook, so both can still reach the content.
 */
#include "Components/PanelWidget.h"

#include "Widgets/SWidget.h"

IMPLEMENT_CLASS(UPanelWidget)
{
	Class.ClassFlags(CLASS_Abstract);
	Class.Property(TEXT("Slots"), &ThisClass::Slots);
}

IMPLEMENT_CLASS(UContentWidget)
{
	Class.ClassFlags(CLASS_Abstract);
}

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
	return Slots.IsValidIndex(Index) && Slots[Index] ? Slots[Index]->Content : nullptr;
}

TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
	TArray<UWidget*> Children;
	for (UPanelSlot* PanelSlot : Slots)
	{
		if (PanelSlot && PanelSlot->Content)
		{
			Children.Add(PanelSlot->Content);
		}
	}
	return Children;
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
	return Content ? Slots.IndexOfByPredicate([Content](const UPanelSlot* PanelSlot) { return PanelSlot && PanelSlot->Content == Content; }) : INDEX_NONE;
}

UClass* UPanelWidget::GetSlotClass() const
{
	// Panels that cast their slots to a type of their own must override this.
	return UPanelSlot::StaticClass();
}

UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
	// Tested before RemoveFromParent, so a refused child stays with its current parent.
	if (!Content || (!bCanHaveMultipleChildren && !Slots.IsEmpty()))
	{
		return nullptr;
	}
	Content->RemoveFromParent();
	UPanelSlot* NewSlot = NewObject<UPanelSlot>(this, GetSlotClass());
	NewSlot->Parent = this;
	NewSlot->Content = Content;
	Content->Slot = NewSlot;
	Slots.Add(NewSlot);
	OnSlotAdded(NewSlot);
	return NewSlot;
}

UPanelSlot* UPanelWidget::InsertChildAt(int32 Index, UWidget* Content)
{
	UPanelSlot* NewSlot = AddChild(Content);
	if (NewSlot)
	{
		// AddChild appends. With three children and Index 1, the new one lands at 3 and moves to
		// 1; Index 10 clamps to 3 and it stays.
		ShiftChild(Index, Content);
	}
	return NewSlot;
}

void UPanelWidget::ShiftChild(int32 Index, UWidget* Child)
{
	const int32 From = GetChildIndex(Child);
	if (From == INDEX_NONE)
	{
		return;
	}
	const int32 To = FMath::Clamp(Index, 0, Slots.Num() - 1);
	if (To == From)
	{
		return;
	}
	UPanelSlot* Moved = Slots[From];
	Slots.RemoveAt(From);
	// To is the final index: moving A to 2 in A, B, C, D gives B, C, A, D.
	Slots.Insert(Moved, To);
	SynchronizeSlotOrder();
}

void UPanelWidget::SynchronizeSlotOrder()
{
	// Held while the slots go and come back: a child whose only strong holder is its live slot would
	// otherwise be destroyed and rebuilt, losing its state.
	TArray<TSharedPtr<SWidget>> Kept;
	for (UPanelSlot* PanelSlot : Slots)
	{
		Kept.Add(PanelSlot && PanelSlot->Content ? PanelSlot->Content->GetCachedWidget() : nullptr);
	}
	for (UPanelSlot* PanelSlot : Slots)
	{
		OnSlotRemoved(PanelSlot);
	}
	// Adding in Slots order gives the live widget the new order, since the panels append.
	for (UPanelSlot* PanelSlot : Slots)
	{
		OnSlotAdded(PanelSlot);
	}
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
	if (!Slots.IsValidIndex(Index))
	{
		return false;
	}
	UPanelSlot* Removed = Slots[Index];
	Slots.RemoveAt(Index);
	OnSlotRemoved(Removed);
	if (Removed->Content)
	{
		Removed->Content->Slot = nullptr;
	}
	Removed->Parent = nullptr;
	Removed->Content = nullptr;
	return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
	// An unknown or null child gives INDEX_NONE, which RemoveChildAt rejects with false.
	return RemoveChildAt(GetChildIndex(Content));
}

void UPanelWidget::ClearChildren()
{
	while (!Slots.IsEmpty())
	{
		RemoveChildAt(Slots.Num() - 1);
	}
}

void UPanelWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	if (bReleaseChildren)
	{
		for (UPanelSlot* PanelSlot : Slots)
		{
			if (PanelSlot)
			{
				PanelSlot->ReleaseSlateResources(true);
			}
		}
	}
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
	// Emptied first, because a single-child panel refuses a second child. Null content just leaves
	// it empty.
	ClearChildren();
	return AddChild(Content);
}
