// SCompoundWidget: a widget made of exactly one child, held in ChildSlot (the null widget until set).
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/SlotBase.h"
#include "Widgets/SWidget.h"

// The one slot of a compound widget is also its children: ChildSlot[ Widget ] sets the child.
class FCompoundWidgetOneChildSlot final : public FChildren, public TSlotBase<FCompoundWidgetOneChildSlot>
{
public:
	explicit FCompoundWidgetOneChildSlot(SWidget* InOwner)
		: FChildren(InOwner), TSlotBase<FCompoundWidgetOneChildSlot>(static_cast<FChildren&>(*this))
	{
	}

	int32 Num() const override { return 1; }
	TSharedRef<SWidget> GetChildAt(int32 Index) override;
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override;
};

class SCompoundWidget : public SWidget
{
public:
	FChildren* GetChildren() override { return &ChildSlot; }

protected:
	SCompoundWidget() : ChildSlot(this) {}

	FCompoundWidgetOneChildSlot ChildSlot;
};
