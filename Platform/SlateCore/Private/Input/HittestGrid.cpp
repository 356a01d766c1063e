/*
 * Finds the painted widget under a point and turns its entry into a widget path from root to leaf.
 * Entries link to their parents by index, and SWidget::Paint adds a parent before its children.
 */
#include "Input/HittestGrid.h"

#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"

int32 FHittestGrid::FindTopmost(const FVector2D& AbsolutePoint) const
{
	// Later entries were painted over earlier ones.
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		const FEntry& Entry = Entries[Index];
		if (Entry.bHitTestable && Entry.Geometry.IsUnderLocation(AbsolutePoint) && Entry.ClipRect.ContainsPoint(AbsolutePoint) && Entry.Widget.IsValid())
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool FHittestGrid::BuildPath(int32 EntryIndex, const TSharedRef<SWindow>& Window, FWidgetPath& OutPath) const
{
	OutPath = FWidgetPath();
	TArray<int32> Chain;
	for (int32 Index = EntryIndex; Index != INDEX_NONE; Index = Entries[Index].ParentIndex)
	{
		Chain.Add(Index);
	}
	FArrangedChildren Arranged;
	// Chain was gathered from leaf to root, so it is read backwards.
	for (int32 Step = Chain.Num() - 1; Step >= 0; --Step)
	{
		const FEntry& Entry = Entries[Chain[Step]];
		const TSharedPtr<SWidget> Widget = Entry.Widget.Pin();
		if (!Widget)
		{
			return false;
		}
		// A disabled entry ends the path at its parent. If the root is disabled, the path is empty
		// and the result is false.
		if (!Entry.bEnabled)
		{
			break;
		}
		Arranged.AddWidget(FArrangedWidget(Widget.ToSharedRef(), Entry.Geometry));
	}
	OutPath = FWidgetPath(Window, Arranged);
	return Arranged.Num() > 0;
}

int32 FHittestGrid::FindEntry(const SWidget& Widget) const
{
	// A widget painted more than once yields its latest entry.
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (Entries[Index].Widget.Pin().Get() == &Widget)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
