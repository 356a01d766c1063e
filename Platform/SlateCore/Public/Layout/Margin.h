// FMargin: space around content, in the widget's local units.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"

// Keeps four independent edge distances and sums opposite edges, so a layout can learn how much
// room the margin takes along each axis.
struct FMargin
{
	float Left = 0.0f;
	float Top = 0.0f;
	float Right = 0.0f;
	float Bottom = 0.0f;

	constexpr FMargin() = default;
	constexpr FMargin(float Uniform) : Left(Uniform), Top(Uniform), Right(Uniform), Bottom(Uniform) {}
	// Each value goes to both opposite edges and is not split between them: (4, 2) gives a
	// GetDesiredSize of (8, 4).
	constexpr FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
	constexpr FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}

	FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
	float GetTotalSpaceAlong(bool bHorizontal) const { return bHorizontal ? Left + Right : Top + Bottom; }
	bool operator==(const FMargin&) const = default;
};
