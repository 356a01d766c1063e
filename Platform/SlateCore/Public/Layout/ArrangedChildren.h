// FArrangedChildren: an ordered list of arranged widgets (the children of one widget, or a widget path).
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedWidget.h"
#include "Layout/Visibility.h"

class FArrangedChildren
{
public:
	void AddWidget(const FArrangedWidget& InWidget) { Array.Add(InWidget); }
	// Adds the widget unless it is collapsed (the visibility given is the child's).
	void AddWidget(EVisibility VisibilityOverride, const FArrangedWidget& InWidget)
	{
		if (VisibilityOverride != EVisibility::Collapsed)
		{
			Array.Add(InWidget);
		}
	}
	template <typename Predicate>
	void RemoveAll(Predicate Pred) { Array.RemoveAll(Pred); }
	void Empty() { Array.Empty(); }
	int32 Num() const { return Array.Num(); }
	bool IsValidIndex(int32 Index) const { return Array.IsValidIndex(Index); }
	FArrangedWidget& operator[](int32 Index) { return Array[Index]; }
	const FArrangedWidget& operator[](int32 Index) const { return Array[Index]; }
	FArrangedWidget& Last() { return Array.Last(); }
	const FArrangedWidget& Last() const { return Array.Last(); }
	void Reverse() { Array.Reverse(); }
	const TArray<FArrangedWidget>& GetInternalArray() const { return Array; }

	auto begin() { return Array.begin(); }
	auto end() { return Array.end(); }
	auto begin() const { return Array.begin(); }
	auto end() const { return Array.end(); }

private:
	// Entries hold their widgets by shared reference, so the list keeps them alive.
	TArray<FArrangedWidget> Array;
};
