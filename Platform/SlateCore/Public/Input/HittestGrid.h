// FHittestGrid: the widgets one paint of a window entered, in paint order, each with the geometry it was
// painted with, the clip rectangle in force and the entry of its nearest painted ancestor. Pointer events
// are routed against the grid of the last frame: the last entry under the point that is hit-test visible
// (and not under a HitTestInvisible ancestor) is the leaf; its chain of ancestors is the path. A disabled
// widget (or one under a disabled ancestor) takes no pointer input: the path ends above the outermost
// disabled widget on it, so the event goes to the enabled widgets around it.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"
#include "Layout/SlateRect.h"
#include "Layout/WidgetPath.h"

class SWidget;
class SWindow;

class FHittestGrid
{
public:
	struct FEntry
	{
		TWeakPtr<SWidget> Widget;
		FGeometry Geometry;
		FSlateRect ClipRect;
		int32 ParentIndex = INDEX_NONE;
		bool bHitTestable = false;
		// The widget and all its ancestors were enabled when it was painted.
		bool bEnabled = true;
	};

	void Clear() { Entries.Reset(); }
	int32 AddEntry(FEntry&& Entry) { return Entries.Add(std::move(Entry)); }
	const TArray<FEntry>& GetEntries() const { return Entries; }
	// INDEX_NONE when no hit-testable widget lies under the point.
	int32 FindTopmost(const FVector2D& AbsolutePoint) const;
	// The entry's path from the window down to it, cut above the first disabled widget; false when a widget
	// on it no longer exists or the window itself is disabled.
	bool BuildPath(int32 EntryIndex, const TSharedRef<SWindow>& Window, FWidgetPath& OutPath) const;
	// The last entry of the widget, INDEX_NONE when it was not painted.
	int32 FindEntry(const SWidget& Widget) const;

private:
	TArray<FEntry> Entries;
};
