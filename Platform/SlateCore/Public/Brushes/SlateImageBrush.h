// FSlateImageBrush: an image named by its file path (the file is never read).
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"

struct FSlateImageBrush : public FSlateBrush
{
	FSlateImageBrush(const FString& InImagePath, const FVector2D& InImageSize, const FSlateColor& InTint = FLinearColor::White,
		ESlateBrushTileType InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType InImageType = ESlateBrushImageType::FullColor)
	{
		DrawAs = ESlateBrushDrawType::Image;
		ResourceName = FName(InImagePath);
		ImageSize = InImageSize;
		TintColor = InTint;
		Tiling = InTiling;
		ImageType = InImageType;
	}
};
