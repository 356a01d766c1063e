#include "Widgets/Input/SButton.h"

#include "Widgets/Text/STextBlock.h"

void SButton::Construct(const FArguments& InArgs)
{
	SetButtonStyle(InArgs._ButtonStyle);
	OnClicked = InArgs._OnClicked;
	ClickMethod = InArgs._ClickMethod;
	bIsFocusable = InArgs._IsFocusable;

	TSharedRef<SWidget> Content = InArgs._Content.Widget;
	if (InArgs._Text.IsSet())
	{
		Content = SNew(STextBlock).Text(InArgs._Text).TextStyle(InArgs._TextStyle ? InArgs._TextStyle : &FTextBlockStyle::GetDefault());
	}
	SBorder::Construct(SBorder::FArguments()
		.BorderImage(TAttribute<const FSlateBrush*>::CreateLambda([this] { return GetBorderBrush(); }))
		.BorderBackgroundColor(InArgs._ButtonColorAndOpacity.IsSet() ? InArgs._ButtonColorAndOpacity : TAttribute<FSlateColor>(FSlateColor(FLinearColor::White)))
		.Padding(InArgs._ContentPadding.IsSet() ? InArgs._ContentPadding : TAttribute<FMargin>(Style->NormalPadding))
		.HAlign(InArgs._HAlign)
		.VAlign(InArgs._VAlign)
		[Content]);
}

const FSlateBrush* SButton::GetBorderBrush() const
{
	if (bIsPressed)
	{
		return &Style->Pressed;
	}
	return IsHovered() ? &Style->Hovered : &Style->Normal;
}

FReply SButton::ExecuteOnClick()
{
	return OnClicked.IsBound() ? OnClicked.Execute() : FReply::Handled();
}

FReply SButton::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsEnabled())
	{
		return FReply::Unhandled();
	}
	if (ClickMethod == EButtonClickMethod::MouseDown)
	{
		return ExecuteOnClick();
	}
	if (ClickMethod == EButtonClickMethod::MouseUp)
	{
		return FReply::Handled();
	}
	bIsPressed = true;
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SButton::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return OnMouseButtonDown(MyGeometry, MouseEvent);
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	const bool bOver = MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition());
	if (ClickMethod == EButtonClickMethod::MouseUp)
	{
		return bOver && IsEnabled() ? ExecuteOnClick() : FReply::Unhandled();
	}
	if (!bIsPressed)
	{
		return FReply::Unhandled();
	}
	bIsPressed = false;
	FReply Reply = bOver && IsEnabled() ? ExecuteOnClick() : FReply::Handled();
	if (HasMouseCapture())
	{
		Reply.ReleaseMouseCapture();
	}
	return Reply;
}

void SButton::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	bIsPressed = false;
}
