// Placing a child in the space a slot gives it. Along one axis, with the slot's padding taken off first:
// Fill takes all of the rest; Left/Top, Center and Right/Bottom take the child's desired size (at most the
// rest) at the start, the middle or the end.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Math/Vector2D.h"
#include "Types/SlateEnums.h"

#include <algorithm>

struct FAlignmentArrangeResult
{
	float Offset = 0.0f;
	float Size = 0.0f;
};

// Alignment 0 fills, 1 start, 2 centre, 3 end (the order of both alignment enums).
inline FAlignmentArrangeResult AlignAlongAxis(float AllottedSize, float ChildDesiredSize, float PaddingStart, float PaddingEnd, uint8 Alignment)
{
	const float Available = std::max(0.0f, AllottedSize - PaddingStart - PaddingEnd);
	const float ChildSize = std::min(ChildDesiredSize, Available);
	switch (Alignment)
	{
		case 1: return {PaddingStart, ChildSize};
		case 2: return {PaddingStart + (Available - ChildSize) * 0.5f, ChildSize};
		case 3: return {PaddingStart + Available - ChildSize, ChildSize};
		default: return {PaddingStart, Available};
	}
}

// The child's offset and size within the allotted size.
inline void AlignChild(const FVector2D& AllottedSize, const FVector2D& ChildDesiredSize, const FMargin& Padding, EHorizontalAlignment HAlign, EVerticalAlignment VAlign,
	FVector2D& OutOffset, FVector2D& OutSize)
{
	const FAlignmentArrangeResult X = AlignAlongAxis(static_cast<float>(AllottedSize.X), static_cast<float>(ChildDesiredSize.X), Padding.Left, Padding.Right, HAlign);
	const FAlignmentArrangeResult Y = AlignAlongAxis(static_cast<float>(AllottedSize.Y), static_cast<float>(ChildDesiredSize.Y), Padding.Top, Padding.Bottom, VAlign);
	OutOffset = FVector2D(X.Offset, Y.Offset);
	OutSize = FVector2D(X.Size, Y.Size);
}
