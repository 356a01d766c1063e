// SButton: a border drawn with the button style's brush (the application's "Button" unless given one) (normal, hovered, pressed), content with the style's
// padding, and a click. The click method decides what a left press and release do:
//   DownAndUp / PreciseClick  the press captures the mouse; the release over the button clicks
//   MouseDown                 the press clicks
//   MouseUp                   a release over the button clicks, wherever the press was
// A click calls OnClicked and answers with its reply. The button takes keyboard focus when IsFocusable
// (the default). Text, when given, makes an STextBlock as the content.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

DECLARE_DELEGATE_RetVal(FReply, FOnClicked);

class SButton : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("Button"))), _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _ClickMethod(EButtonClickMethod::DownAndUp), _IsFocusable(true)
	{}
		SLATE_ARGUMENT(const FButtonStyle*, ButtonStyle)
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ARGUMENT(const FTextBlockStyle*, TextStyle)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		SLATE_EVENT(FOnClicked, OnClicked)
		SLATE_ARGUMENT(EButtonClickMethod::Type, ClickMethod)
		SLATE_ARGUMENT(bool, IsFocusable)
		SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetOnClicked(FOnClicked InOnClicked) { OnClicked = InOnClicked; }
	void SetClickMethod(EButtonClickMethod::Type InClickMethod) { ClickMethod = InClickMethod; }
	EButtonClickMethod::Type GetClickMethod() const { return ClickMethod; }
	void SetButtonStyle(const FButtonStyle* InButtonStyle) { Style = InButtonStyle ? InButtonStyle : &FButtonStyle::GetDefault(); }
	bool IsPressed() const { return bIsPressed; }
	// What a click does, without the mouse: OnClicked's reply (unhandled when unbound).
	FReply SimulateClick() { return ExecuteOnClick(); }

	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;

protected:
	FReply ExecuteOnClick();
	const FSlateBrush* GetBorderBrush() const;

	FOnClicked OnClicked;
	const FButtonStyle* Style = &FButtonStyle::GetDefault();
	EButtonClickMethod::Type ClickMethod = EButtonClickMethod::DownAndUp;
	bool bIsFocusable = true;
	bool bIsPressed = false;
};
