// FChildren: a widget's children as the tree walks them, in order.
// Each concrete form lives inside the widget that owns it: FNoChildren for leaves, one slot for compound
// widgets, TPanelChildren for panels with any number of slots.
#pragma once

#include "CoreMinimal.h"
#include "Layout/SlotBase.h"

class SWidget;

class FChildren
{
public:
	explicit FChildren(SWidget* InOwner) : Owner(InOwner) {}
	FChildren(const FChildren&) = delete;
	FChildren& operator=(const FChildren&) = delete;
	virtual ~FChildren() = default;

	virtual int32 Num() const = 0;
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) = 0;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const = 0;

	// Null only for the shared FNoChildren instance.
	SWidget* GetOwner() const { return Owner; }

private:
	SWidget* Owner;
};

class FNoChildren final : public FChildren
{
public:
	FNoChildren() : FChildren(nullptr) {}

	int32 Num() const override { return 0; }
	TSharedRef<SWidget> GetChildAt(int32 Index) override;
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override;

	static FNoChildren NoChildrenInstance;
};

template <typename SlotType>
class TPanelChildren final : public FChildren
{
public:
	explicit TPanelChildren(SWidget* InOwner) : FChildren(InOwner) {}

	int32 Num() const override { return Slots.Num(); }
	TSharedRef<SWidget> GetChildAt(int32 Index) override { return Slots[Index]->GetWidget(); }
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Slots[Index]->GetWidget(); }

	SlotType& operator[](int32 Index) { return *Slots[Index]; }
	const SlotType& operator[](int32 Index) const { return *Slots[Index]; }

	SlotType& AddSlot()
	{
		Slots.Add(MakeUnique<SlotType>(*this));
		return *Slots.Last();
	}
	void RemoveAt(int32 Index) { Slots.RemoveAt(Index); }
	// Removes the first slot that holds the widget; its index, or INDEX_NONE when no slot holds it.
	int32 Remove(const SWidget& SlotWidget)
	{
		const int32 Index = Slots.IndexOfByPredicate([&SlotWidget](const TUniquePtr<SlotType>& Slot) { return &Slot->GetWidget().Get() == &SlotWidget; });
		if (Index != INDEX_NONE)
		{
			Slots.RemoveAt(Index);
		}
		return Index;
	}
	void Empty() { Slots.Empty(); }
	void Move(int32 From, int32 To)
	{
		TUniquePtr<SlotType> Moved = std::move(Slots[From]);
		Slots.RemoveAt(From);
		Slots.Insert(std::move(Moved), To);
	}

private:
	TArray<TUniquePtr<SlotType>> Slots;
};
