// SInputKeySelector: a button that shows a chord and, once clicked, waits for the user to press a new one.
// - A left press starts the wait and takes keyboard focus; while waiting the button shows KeySelectionText.
// - While waiting: a key with the modifiers held selects that chord; a modifier key pressed and released
//   with no other key between selects that modifier key alone; a press of any mouse button over the
//   selector selects that button with the modifiers held; Escape ends the wait with nothing selected, as
//   does losing the keyboard focus.
// - Selecting ends the wait, keeps the chord (unless SelectedKey is bound to a getter, which then decides
//   what is shown) and calls OnKeySelected with it. Whether a chord is acceptable is the caller's to judge.
// - Not waiting, it shows the selected chord's text (FInputChord::GetInputText), or NoKeySpecifiedText when
//   the chord has no valid key. A disabled selector ignores the mouse.
// - Drawn as a button of ButtonStyle (normal, hovered while the pointer is over it, pressed while waiting)
//   with the text in TextStyle inside Margin (the style's normal padding unless given).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Framework/Commands/InputChord.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SInputKeySelector : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnKeySelected, const FInputChord&);

	SLATE_BEGIN_ARGS(SInputKeySelector)
		: _SelectedKey(FInputChord()), _ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("Button"))), _TextStyle(&FTextBlockStyle::GetDefault())
	{}
		SLATE_ATTRIBUTE(FInputChord, SelectedKey)
		SLATE_ARGUMENT(const FButtonStyle*, ButtonStyle)
		SLATE_ARGUMENT(const FTextBlockStyle*, TextStyle)
		SLATE_ARGUMENT(TOptional<FMargin>, Margin)
		SLATE_ARGUMENT(FText, KeySelectionText)
		SLATE_ARGUMENT(FText, NoKeySpecifiedText)
		SLATE_EVENT(FOnKeySelected, OnKeySelected)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FInputChord GetSelectedKey() const { return SelectedKey.Get(); }
	void SetSelectedKey(const TAttribute<FInputChord>& InSelectedKey) { SelectedKey = InSelectedKey; }
	bool GetIsSelectingKey() const { return bIsSelectingKey; }
	// The text the button shows now.
	FText GetDisplayText() const;

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	void OnFocusLost(const FFocusEvent& InFocusEvent) override;

private:
	void SelectKey(const FInputChord& Chord);
	const FSlateBrush* GetBorderBrush() const;

	TAttribute<FInputChord> SelectedKey;
	const FButtonStyle* ButtonStyle = &FButtonStyle::GetDefault();
	FText KeySelectionText;
	FText NoKeySpecifiedText;
	FOnKeySelected OnKeySelected;
	bool bIsSelectingKey = false;
	// The modifier key pressed last while waiting, until another key comes.
	FKey PendingModifier;
};
