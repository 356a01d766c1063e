#include "Layout/LayoutUtils.h"
#include "Rendering/DrawElements.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"

#include <algorithm>

void SBox::Construct(const FArguments& InArgs)
{
	Padding = InArgs._Padding;
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

namespace
{
	float SizeRule(float Content, const FOptionalSize& Override, const FOptionalSize& Min, const FOptionalSize& Max)
	{
		if (Override.IsSet())
		{
			return Override.Get();
		}
		float Size = Content;
		if (Min.IsSet())
		{
			Size = std::max(Size, Min.Get());
		}
		if (Max.IsSet())
		{
			Size = std::min(Size, Max.Get());
		}
		return Size;
	}
}

FVector2D SBox::ComputeDesiredSize(float) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	const FVector2D Content = Child->GetVisibility() == EVisibility::Collapsed ? FVector2D::ZeroVector : Child->GetDesiredSize() + Padding.Get().GetDesiredSize();
	return FVector2D(SizeRule(static_cast<float>(Content.X), WidthOverride.Get(), MinDesiredWidth.Get(), MaxDesiredWidth.Get()),
		SizeRule(static_cast<float>(Content.Y), HeightOverride.Get(), MinDesiredHeight.Get(), MaxDesiredHeight.Get()));
}

void SBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	FVector2D Offset;
	FVector2D Size;
	AlignChild(AllottedGeometry.GetLocalSize(), Child->GetDesiredSize(), Padding.Get(), ChildSlot.GetHorizontalAlignment(), ChildSlot.GetVerticalAlignment(), Offset, Size);
	ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Size, FSlateLayoutTransform(Offset))));
}

SBorder::SBorder() = default;

void SBorder::Construct(const FArguments& InArgs)
{
	BorderImage = InArgs._BorderImage;
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	if (InArgs._ForegroundColor.IsSet())
	{
		ForegroundColor = InArgs._ForegroundColor;
	}
	ChildSlot.Padding(InArgs._Padding.Get()).HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

int32 SBorder::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const FSlateBrush* Brush = BorderImage.Get();
	if (Brush && Brush->DrawAs != ESlateBrushDrawType::NoDrawType)
	{
		const FLinearColor Tint = Brush->GetTint(InWidgetStyle) * BorderBackgroundColor.Get().GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Brush, bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect, Tint);
	}
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId + 1, InWidgetStyle, bParentEnabled);
}

void SScaleBox::Construct(const FArguments& InArgs)
{
	Stretch = InArgs._Stretch;
	UserSpecifiedScale = InArgs._UserSpecifiedScale;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

float SScaleBox::ComputeContentScale(const FVector2D& AllottedSize) const
{
	const FVector2D Desired = ChildSlot.GetWidget()->GetDesiredSize();
	if (Desired.X <= 0.0 || Desired.Y <= 0.0)
	{
		return 1.0f;
	}
	const float ScaleX = static_cast<float>(AllottedSize.X / Desired.X);
	const float ScaleY = static_cast<float>(AllottedSize.Y / Desired.Y);
	switch (Stretch.Get(EStretch::ScaleToFit))
	{
		case EStretch::ScaleToFit: return std::min(ScaleX, ScaleY);
		case EStretch::ScaleToFill: return std::max(ScaleX, ScaleY);
		case EStretch::ScaleToFitX: return ScaleX;
		case EStretch::ScaleToFitY: return ScaleY;
		case EStretch::UserSpecified: return UserSpecifiedScale.Get(1.0f);
		default: return 1.0f;
	}
}

void SScaleBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	if (Stretch.Get(EStretch::ScaleToFit) == EStretch::Fill)
	{
		ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Allotted, FSlateLayoutTransform())));
		return;
	}
	const float Scale = ComputeContentScale(Allotted);
	const FVector2D Desired = Child->GetDesiredSize();
	const FVector2D Scaled = Desired * Scale;
	// Alignment of the scaled child; its local size stays its desired size.
	FVector2D Offset;
	FVector2D Unused;
	const EHorizontalAlignment HAlign = ChildSlot.GetHorizontalAlignment() == HAlign_Fill ? HAlign_Center : ChildSlot.GetHorizontalAlignment();
	const EVerticalAlignment VAlign = ChildSlot.GetVerticalAlignment() == VAlign_Fill ? VAlign_Center : ChildSlot.GetVerticalAlignment();
	AlignChild(FVector2D(std::max(Allotted.X, Scaled.X), std::max(Allotted.Y, Scaled.Y)), Scaled, FMargin(), HAlign, VAlign, Offset, Unused);
	if (Scaled.X > Allotted.X || Scaled.Y > Allotted.Y)
	{
		Offset = FVector2D(Scaled.X > Allotted.X ? (Allotted.X - Scaled.X) * 0.5 : Offset.X, Scaled.Y > Allotted.Y ? (Allotted.Y - Scaled.Y) * 0.5 : Offset.Y);
	}
	ArrangedChildren.AddWidget(FArrangedWidget(Child, AllottedGeometry.MakeChild(Desired, FSlateLayoutTransform(Scale, Offset))));
}
