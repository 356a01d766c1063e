// FPaintArgs: what a paint pass carries down the tree: the hit-test grid being filled, the entry of the
// widget whose children are painting, whether those children may be hit, and the frame's time.
#pragma once

#include "CoreMinimal.h"

class FHittestGrid;
class SWidget;

class FPaintArgs
{
public:
	FPaintArgs(FHittestGrid* InGrid, double InCurrentTime, float InDeltaTime) : Grid(InGrid), CurrentTime(InCurrentTime), DeltaTime(InDeltaTime) {}

	FHittestGrid* GetHittestGrid() const { return Grid; }
	int32 GetParentIndex() const { return ParentIndex; }
	bool AreChildrenHitTestable() const { return bChildrenHitTestable; }
	double GetCurrentTime() const { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }

	FPaintArgs WithNewParent(int32 InParentIndex, bool bInChildrenHitTestable) const
	{
		FPaintArgs Args = *this;
		Args.ParentIndex = InParentIndex;
		Args.bChildrenHitTestable = bChildrenHitTestable && bInChildrenHitTestable;
		return Args;
	}

private:
	FHittestGrid* Grid = nullptr;
	int32 ParentIndex = -1;
	bool bChildrenHitTestable = true;
	double CurrentTime = 0.0;
	float DeltaTime = 0.0f;
};
