// FIntPoint: a 2D point of int32 (pixel sizes and cells).
#pragma once

#include "CoreTypes.h"

// A plain integer pair with componentwise addition and subtraction and exact equality; a
// default-constructed point equals ZeroValue.
struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}

	// Sums are not range-checked, so callers must keep each component within int32.
	constexpr FIntPoint operator+(const FIntPoint& P) const { return FIntPoint(X + P.X, Y + P.Y); }
	constexpr FIntPoint operator-(const FIntPoint& P) const { return FIntPoint(X - P.X, Y - P.Y); }
	constexpr bool operator==(const FIntPoint&) const = default;

	static const FIntPoint ZeroValue;
};

inline constexpr FIntPoint FIntPoint::ZeroValue{0, 0};
