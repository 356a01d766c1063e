/*
 * Shows a brush across the whole allotted area. The desired size comes from the override or else
 * the brush, and the tint combines the inherited style, the widget and the brush.
 */
#include "Widgets/Images/SImage.h"

#include "Rendering/DrawElements.h"

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	DesiredSizeOverride = InArgs._DesiredSizeOverride;
}

FVector2D SImage::ComputeDesiredSize(float) const
{
	const TOptional<FVector2D> Override = DesiredSizeOverride.Get();
	// The override wins even when there is no brush.
	if (Override.IsSet())
	{
		return Override.GetValue();
	}
	const FSlateBrush* Brush = Image.Get();
	return Brush ? Brush->ImageSize : FVector2D::ZeroVector;
}

int32 SImage::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const FSlateBrush* Brush = Image.Get();
	if (Brush && Brush->DrawAs != ESlateBrushDrawType::NoDrawType)
	{
		// The factors multiply, so opacities of 0.5, 1 and 0.5 give 0.25.
		const FLinearColor Tint = InWidgetStyle.GetColorAndOpacityTint() * ColorAndOpacity.Get().GetColor(InWidgetStyle) * Brush->GetTint(InWidgetStyle);
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Brush, bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect, Tint);
	}
	// The box is drawn on the incoming layer itself, so no extra layer is reported.
	return LayerId;
}
