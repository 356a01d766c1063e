// FSlateRect: an axis-aligned rectangle in absolute (window) units, edges inclusive of Left/Top and
// exclusive of Right/Bottom for point tests.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"

#include <algorithm>

struct FSlateRect
{
	double Left = 0.0;
	double Top = 0.0;
	double Right = 0.0;
	double Bottom = 0.0;

	constexpr FSlateRect() = default;
	constexpr FSlateRect(double InLeft, double InTop, double InRight, double InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}
	FSlateRect(const FVector2D& TopLeft, const FVector2D& BottomRight) : Left(TopLeft.X), Top(TopLeft.Y), Right(BottomRight.X), Bottom(BottomRight.Y) {}

	FVector2D GetTopLeft() const { return FVector2D(Left, Top); }
	FVector2D GetBottomRight() const { return FVector2D(Right, Bottom); }
	FVector2D GetSize() const { return FVector2D(Right - Left, Bottom - Top); }
	bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
	bool ContainsPoint(const FVector2D& Point) const { return Point.X >= Left && Point.X < Right && Point.Y >= Top && Point.Y < Bottom; }
	// The overlap of the two; an empty rectangle (not a negative one) when they do not meet.
	FSlateRect IntersectionWith(const FSlateRect& Other) const
	{
		FSlateRect Result(std::max(Left, Other.Left), std::max(Top, Other.Top), std::min(Right, Other.Right), std::min(Bottom, Other.Bottom));
		Result.Right = std::max(Result.Right, Result.Left);
		Result.Bottom = std::max(Result.Bottom, Result.Top);
		return Result;
	}
	bool operator==(const FSlateRect&) const = default;
};
