// FSlateBrush: how a box is drawn. The layer never loads pixels: a brush keeps its draw type, the name of
// its resource (an image path or an object's name), the object it was made from, its image size, its tint
// and, for rounded boxes, the corner radius. NoDrawType draws nothing (MakeBox records no element).
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Math/Vector2D.h"
#include "Styling/SlateColor.h"

class UObject;

enum class ESlateBrushDrawType : uint8
{
	NoDrawType,
	Box,
	Border,
	Image,
	RoundedBox,
};

enum class ESlateBrushTileType : uint8
{
	NoTile,
	Horizontal,
	Vertical,
	Both,
};

enum class ESlateBrushImageType : uint8
{
	NoImage,
	FullColor,
	Linear,
};

struct FSlateBrushOutlineSettings
{
	FVector2D CornerRadii;
	FSlateColor Color = FLinearColor::Transparent;
	float Width = 0.0f;
	bool operator==(const FSlateBrushOutlineSettings&) const = default;
};

struct FSlateBrush
{
	FSlateBrush() = default;
	virtual ~FSlateBrush() = default;

	FVector2D ImageSize = FVector2D(32.0, 32.0);
	FMargin Margin;
	FSlateColor TintColor = FLinearColor::White;
	ESlateBrushDrawType DrawAs = ESlateBrushDrawType::Image;
	ESlateBrushTileType Tiling = ESlateBrushTileType::NoTile;
	ESlateBrushImageType ImageType = ESlateBrushImageType::NoImage;
	FSlateBrushOutlineSettings OutlineSettings;

	ESlateBrushDrawType GetDrawType() const { return DrawAs; }
	FName GetResourceName() const { return ResourceName; }
	void SetResourceName(FName InName) { ResourceName = InName; }
	UObject* GetResourceObject() const { return ResourceObject; }
	// The object becomes the brush's resource and names it; null clears both.
	void SetResourceObject(UObject* InResourceObject);
	const FVector2D& GetImageSize() const { return ImageSize; }
	void SetImageSize(const FVector2D& InSize) { ImageSize = InSize; }
	FLinearColor GetTint(const class FWidgetStyle& InWidgetStyle) const { return TintColor.GetColor(InWidgetStyle); }
	float GetCornerRadius() const { return static_cast<float>(OutlineSettings.CornerRadii.X); }

	bool operator==(const FSlateBrush& Other) const
	{
		return ImageSize == Other.ImageSize && Margin == Other.Margin && TintColor == Other.TintColor && DrawAs == Other.DrawAs && Tiling == Other.Tiling &&
			ImageType == Other.ImageType && OutlineSettings == Other.OutlineSettings && ResourceName == Other.ResourceName && ResourceObject == Other.ResourceObject;
	}

protected:
	FName ResourceName;
	UObject* ResourceObject = nullptr;
};

// A brush that fills its box with one colour; ResourceName names it in paint records ("WhiteBrush").
struct FSlateColorBrush : public FSlateBrush
{
	explicit FSlateColorBrush(const FLinearColor& InColor, FName InName = NAME_None)
	{
		DrawAs = ESlateBrushDrawType::Box;
		TintColor = InColor;
		ImageSize = FVector2D(16.0, 16.0);
		ResourceName = InName;
	}
};

struct FSlateNoResource : public FSlateBrush
{
	FSlateNoResource() { DrawAs = ESlateBrushDrawType::NoDrawType; ImageSize = FVector2D(0.0, 0.0); }
};
