// FSlateRoundedBoxBrush: a box of one fill colour with rounded corners and an optional outline.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"

struct FSlateRoundedBoxBrush : public FSlateBrush
{
	FSlateRoundedBoxBrush(const FSlateColor& InFillColor, float InRadius, const FSlateColor& InOutlineColor = FLinearColor::Transparent, float InOutlineWidth = 0.0f,
		const FVector2D& InImageSize = FVector2D::ZeroVector)
	{
		DrawAs = ESlateBrushDrawType::RoundedBox;
		TintColor = InFillColor;
		ImageSize = InImageSize;
		OutlineSettings.CornerRadii = FVector2D(InRadius, InRadius);
		OutlineSettings.Color = InOutlineColor;
		OutlineSettings.Width = InOutlineWidth;
	}
};
