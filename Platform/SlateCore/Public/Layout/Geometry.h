// FGeometry: where a widget sits. A geometry is a local size plus the accumulated uniform scale and
// translation that map the widget's local units to absolute (window) units:
//   absolute = local × Scale + AbsolutePosition.
// MakeChild(LocalSize, FSlateLayoutTransform(S, T)) gives a child whose point p lies at p × S + T in this
// widget's local units (T is in parent units, not scaled by S). Geometry is handed to every handler; the one
// a widget got at its last paint is cached on the widget (GetCachedGeometry, GetTickSpaceGeometry).
#pragma once

#include "CoreMinimal.h"
#include "Layout/SlateRect.h"
#include "Math/Vector2D.h"

struct FSlateLayoutTransform
{
	float Scale = 1.0f;
	FVector2D Translation;

	constexpr FSlateLayoutTransform() = default;
	constexpr explicit FSlateLayoutTransform(float InScale) : Scale(InScale) {}
	constexpr explicit FSlateLayoutTransform(const FVector2D& InTranslation) : Translation(InTranslation) {}
	constexpr FSlateLayoutTransform(float InScale, const FVector2D& InTranslation) : Scale(InScale), Translation(InTranslation) {}

	float GetScale() const { return Scale; }
	const FVector2D& GetTranslation() const { return Translation; }
	FVector2D TransformPoint(const FVector2D& Point) const { return Point * Scale + Translation; }
	bool operator==(const FSlateLayoutTransform&) const = default;
};

// What a draw element is placed with: absolute position, local size and the scale from local to absolute.
struct FPaintGeometry
{
	FVector2D DrawPosition;
	FVector2D DrawSize;
	float DrawScale = 1.0f;

	FPaintGeometry() = default;
	FPaintGeometry(const FVector2D& InPosition, const FVector2D& InSize, float InScale) : DrawPosition(InPosition), DrawSize(InSize), DrawScale(InScale) {}
	FVector2D GetLocalSize() const { return DrawSize; }
	FVector2D GetAbsoluteSize() const { return DrawSize * DrawScale; }
};

struct FGeometry
{
	FVector2D Size;
	float Scale = 1.0f;
	FVector2D AbsolutePosition;
	// Where this geometry sits in its parent's local units (its layout transform's translation).
	FVector2D Position;

	FGeometry() = default;

	// The root of a window: local size in units, at the application's scale.
	static FGeometry MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& Transform)
	{
		FGeometry Root;
		Root.Size = LocalSize;
		Root.Scale = Transform.Scale;
		Root.AbsolutePosition = Transform.Translation;
		Root.Position = Transform.Translation;
		return Root;
	}

	FGeometry MakeChild(const FVector2D& ChildLocalSize, const FSlateLayoutTransform& LayoutTransform) const
	{
		FGeometry Child;
		Child.Size = ChildLocalSize;
		Child.Scale = Scale * LayoutTransform.Scale;
		Child.AbsolutePosition = LocalToAbsolute(LayoutTransform.Translation);
		Child.Position = LayoutTransform.Translation;
		return Child;
	}
	FGeometry MakeChild(const FVector2D& LocalOffset, const FVector2D& ChildLocalSize, float ChildScale = 1.0f) const
	{
		return MakeChild(ChildLocalSize, FSlateLayoutTransform(ChildScale, LocalOffset));
	}

	FPaintGeometry ToPaintGeometry() const { return FPaintGeometry(AbsolutePosition, Size, Scale); }
	FPaintGeometry ToPaintGeometry(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const
	{
		return FPaintGeometry(LocalToAbsolute(LayoutTransform.Translation), LocalSize, Scale * LayoutTransform.Scale);
	}
	FPaintGeometry ToOffsetPaintGeometry(const FVector2D& LocalOffset) const { return ToPaintGeometry(Size, FSlateLayoutTransform(LocalOffset)); }

	const FVector2D& GetLocalSize() const { return Size; }
	FVector2D GetAbsoluteSize() const { return Size * Scale; }
	const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }
	FVector2D GetAbsolutePositionAtCoordinates(const FVector2D& NormalCoordinates) const { return LocalToAbsolute(Size * NormalCoordinates); }
	float GetAccumulatedLayoutTransformScale() const { return Scale; }
	float GetAccumulatedRenderTransformScale() const { return Scale; }
	FVector2D LocalToAbsolute(const FVector2D& LocalPoint) const { return LocalPoint * Scale + AbsolutePosition; }
	FVector2D AbsoluteToLocal(const FVector2D& AbsolutePoint) const { return (AbsolutePoint - AbsolutePosition) / Scale; }
	FSlateRect GetLayoutBoundingRect() const { return FSlateRect(AbsolutePosition, AbsolutePosition + GetAbsoluteSize()); }
	bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const { return GetLayoutBoundingRect().ContainsPoint(AbsoluteCoordinate); }

	bool operator==(const FGeometry&) const = default;
};
