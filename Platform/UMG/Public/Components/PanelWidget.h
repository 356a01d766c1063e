// UPanelWidget: a UMG widget with children, each in a slot (UPanelSlot) whose class the panel names.
// AddChild takes the child out of any other panel first and tells the subclass (OnSlotAdded), which puts
// the child's Slate widget into its live Slate panel when that exists; removing does the reverse
// (OnSlotRemoved). A panel that holds one child only refuses a second (AddChild gives null).
// ReleaseSlateResources with bReleaseChildren releases every child's too.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Components/Widget.h"

UCLASS(Abstract)
class UPanelWidget : public UWidget
{
	GENERATED_BODY(UPanelWidget, UWidget)

public:
	int32 GetChildrenCount() const { return Slots.Num(); }
	UWidget* GetChildAt(int32 Index) const;
	TArray<UWidget*> GetAllChildren() const;
	int32 GetChildIndex(const UWidget* Content) const;
	bool HasChild(UWidget* Content) const { return GetChildIndex(Content) != INDEX_NONE; }
	const TArray<UPanelSlot*>& GetSlots() const { return Slots; }

	UPanelSlot* AddChild(UWidget* Content);
	// Adds the child at Index (held to 0..count); null as AddChild.
	UPanelSlot* InsertChildAt(int32 Index, UWidget* Content);
	// Moves a child of this panel to Index (held to the children), in the live Slate panel too.
	void ShiftChild(int32 Index, UWidget* Child);
	bool RemoveChildAt(int32 Index);
	bool RemoveChild(UWidget* Content);
	void ClearChildren();
	bool CanHaveMultipleChildren() const { return bCanHaveMultipleChildren; }

	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual UClass* GetSlotClass() const;
	virtual void OnSlotAdded(UPanelSlot* InSlot) {}
	virtual void OnSlotRemoved(UPanelSlot* InSlot) {}
	// Puts the live Slate panel's children in the order of Slots; the default takes every child out and
	// adds it back, keeping the children's Slate widgets alive meanwhile.
	virtual void SynchronizeSlotOrder();

	UPROPERTY()
	TArray<UPanelSlot*> Slots;
	bool bCanHaveMultipleChildren = true;
};

// UContentWidget: a panel of at most one child, its content.
UCLASS(Abstract)
class UContentWidget : public UPanelWidget
{
	GENERATED_BODY(UContentWidget, UPanelWidget)

public:
	UContentWidget() { bCanHaveMultipleChildren = false; }

	UWidget* GetContent() const { return GetChildAt(0); }
	UPanelSlot* GetContentSlot() const { return Slots.IsEmpty() ? nullptr : Slots[0]; }
	// Replaces the content; null empties it.
	UPanelSlot* SetContent(UWidget* Content);
};
