// SCheckBox: a box that shows whether it is checked, followed by its content (a label). A left press
// captures the mouse and the release over the widget toggles it; the Space key toggles it while it has
// focus. Toggling calls OnCheckStateChanged with the new state, and, unless IsChecked is bound to a
// getter (the owner then decides), keeps that state. The box is the style's image for the state (the
// hovered one while the pointer is over the widget), at its image size, centred against the content; the
// content follows after the style's padding. Desired size: the image's width, the padding and the
// content's width by the taller of the image and the content. Focusable unless told otherwise.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState);

class SCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCheckBox) : _Style(&FCheckBoxStyle::GetDefault()), _IsChecked(ECheckBoxState::Unchecked), _IsFocusable(true) {}
		SLATE_ARGUMENT(const FCheckBoxStyle*, Style)
		SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
		SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
		SLATE_ARGUMENT(bool, IsFocusable)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	ECheckBoxState GetCheckedState() const { return IsCheckboxChecked.Get(ECheckBoxState::Unchecked); }
	bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
	void SetStyle(const FCheckBoxStyle* InStyle) { Style = InStyle ? InStyle : &FCheckBoxStyle::GetDefault(); }
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	// Toggles as a click would.
	void ToggleCheckedState();

	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	const FSlateBrush& GetImage() const;
	float ContentStart() const;

	const FCheckBoxStyle* Style = &FCheckBoxStyle::GetDefault();
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	FOnCheckStateChanged OnCheckStateChanged;
	bool bIsFocusable = true;
	bool bIsPressed = false;
};
