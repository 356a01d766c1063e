// FSlotBase: one place in a parent widget that holds one child widget.
// A slot always holds a widget (the null widget when empty). Putting a widget in a slot makes the slot's
// owner its parent; taking it out, or replacing it, clears that parent again when it is still this owner.
// When one widget is put in two slots, the last one to take it is its parent.
#pragma once

#include "CoreMinimal.h"

class FChildren;
class SWidget;

class FSlotBase
{
public:
	explicit FSlotBase(FChildren& InOwner);
	FSlotBase(const FSlotBase&) = delete;
	FSlotBase& operator=(const FSlotBase&) = delete;
	virtual ~FSlotBase();

	void AttachWidget(const TSharedRef<SWidget>& InWidget);
	// Empties the slot and hands back what it held.
	TSharedRef<SWidget> DetachWidget();
	const TSharedRef<SWidget>& GetWidget() const { return Widget; }
	FChildren& GetOwner() const { return *Owner; }

private:
	FChildren* Owner;
	TSharedRef<SWidget> Widget;
};

template <typename SlotType>
class TSlotBase : public FSlotBase
{
public:
	using FSlotBase::FSlotBase;

	SlotType& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		AttachWidget(InChildWidget);
		return static_cast<SlotType&>(*this);
	}
	SlotType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = static_cast<SlotType*>(this);
		return static_cast<SlotType&>(*this);
	}
};
