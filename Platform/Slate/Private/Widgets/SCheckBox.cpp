#include "Widgets/Input/SCheckBox.h"

#include "Layout/LayoutUtils.h"
#include "Rendering/DrawElements.h"

#include <algorithm>

void SCheckBox::Construct(const FArguments& InArgs)
{
	SetStyle(InArgs._Style);
	IsCheckboxChecked = InArgs._IsChecked;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	bIsFocusable = InArgs._IsFocusable;
	ChildSlot.VAlign(VAlign_Center)[InArgs._Content.Widget];
}

void SCheckBox::ToggleCheckedState()
{
	const ECheckBoxState NewState = IsChecked() ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	// A getter belongs to the owner, who learns of the click and decides.
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

const FSlateBrush& SCheckBox::GetImage() const
{
	if (IsChecked())
	{
		return IsHovered() ? Style->CheckedHoveredImage : Style->CheckedImage;
	}
	return IsHovered() ? Style->UncheckedHoveredImage : Style->UncheckedImage;
}

float SCheckBox::ContentStart() const
{
	return static_cast<float>(Style->CheckedImage.ImageSize.X) + Style->Padding.Left;
}

FVector2D SCheckBox::ComputeDesiredSize(float) const
{
	const FVector2D Image = Style->CheckedImage.ImageSize;
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	const FVector2D ContentSize = Content->GetVisibility() == EVisibility::Collapsed ? FVector2D::ZeroVector : Content->GetDesiredSize();
	return FVector2D(ContentStart() + ContentSize.X + Style->Padding.Right, std::max(Image.Y, ContentSize.Y + Style->Padding.Top + Style->Padding.Bottom));
}

void SCheckBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	const float Start = ContentStart();
	const FVector2D Box(std::max(0.0, Allotted.X - Start), Allotted.Y);
	FVector2D Offset;
	FVector2D Size;
	AlignChild(Box, ChildSlot.GetWidget()->GetDesiredSize(), FMargin(0.0f, Style->Padding.Top, Style->Padding.Right, Style->Padding.Bottom), HAlign_Fill,
		ChildSlot.GetVerticalAlignment(), Offset, Size);
	ArrangedChildren.AddWidget(FArrangedWidget(ChildSlot.GetWidget(), AllottedGeometry.MakeChild(Size, FSlateLayoutTransform(FVector2D(Start + Offset.X, Offset.Y)))));
}

int32 SCheckBox::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const FSlateBrush& Image = GetImage();
	const FVector2D ImageSize = Style->CheckedImage.ImageSize;
	const float Top = static_cast<float>(std::max(0.0, (AllottedGeometry.GetLocalSize().Y - ImageSize.Y) * 0.5));
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(ImageSize, FSlateLayoutTransform(FVector2D(0.0, Top))), &Image,
		bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect, Image.GetTint(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint());
	FWidgetStyle ContentStyle = InWidgetStyle;
	ContentStyle.SetForegroundColor(Style->ForegroundColor);
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, ContentStyle, bParentEnabled);
}

FReply SCheckBox::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsEnabled())
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	bIsPressed = false;
	FReply Reply = FReply::Handled();
	if (HasMouseCapture())
	{
		Reply.ReleaseMouseCapture();
	}
	if (MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition()) && IsEnabled())
	{
		ToggleCheckedState();
	}
	return Reply;
}

void SCheckBox::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	bIsPressed = false;
}

FReply SCheckBox::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.GetKey() == EKeys::SpaceBar && IsEnabled())
	{
		ToggleCheckedState();
		return FReply::Handled();
	}
	return FReply::Unhandled();
}
