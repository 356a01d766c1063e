#include "Widgets/Input/SInputKeySelector.h"

#include "Widgets/Layout/SBorder.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	FInputChord ChordOf(const FKey& Key, const FInputEvent& Event)
	{
		return FInputChord(Key, Event.IsShiftDown(), Event.IsControlDown(), Event.IsAltDown(), Event.IsCommandDown());
	}
}

void SInputKeySelector::Construct(const FArguments& InArgs)
{
	SelectedKey = InArgs._SelectedKey;
	ButtonStyle = InArgs._ButtonStyle ? InArgs._ButtonStyle : &FButtonStyle::GetDefault();
	KeySelectionText = InArgs._KeySelectionText;
	NoKeySpecifiedText = InArgs._NoKeySpecifiedText;
	OnKeySelected = InArgs._OnKeySelected;

	ChildSlot
	[
		SNew(SBorder)
		.BorderImage(TAttribute<const FSlateBrush*>::CreateLambda([this] { return GetBorderBrush(); }))
		.Padding(InArgs._Margin.Get(ButtonStyle->NormalPadding))
		[
			SNew(STextBlock)
			.TextStyle(InArgs._TextStyle ? InArgs._TextStyle : &FTextBlockStyle::GetDefault())
			.Text(TAttribute<FText>::CreateLambda([this] { return GetDisplayText(); }))
		]
	];
}

FText SInputKeySelector::GetDisplayText() const
{
	if (bIsSelectingKey)
	{
		return KeySelectionText;
	}
	const FInputChord Chord = SelectedKey.Get();
	return Chord.Key.IsValid() ? Chord.GetInputText() : NoKeySpecifiedText;
}

const FSlateBrush* SInputKeySelector::GetBorderBrush() const
{
	if (bIsSelectingKey)
	{
		return &ButtonStyle->Pressed;
	}
	return IsHovered() ? &ButtonStyle->Hovered : &ButtonStyle->Normal;
}

FReply SInputKeySelector::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled())
	{
		return FReply::Unhandled();
	}
	if (bIsSelectingKey)
	{
		SelectKey(ChordOf(MouseEvent.GetEffectingButton(), MouseEvent));
		return FReply::Handled();
	}
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bIsSelectingKey = true;
	PendingModifier = FKey();
	// The keys that follow must come here.
	return FReply::Handled().SetUserFocus(AsShared(), EFocusCause::Mouse);
}

FReply SInputKeySelector::OnPreviewKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if (!bIsSelectingKey)
	{
		return FReply::Unhandled();
	}
	const FKey Key = InKeyEvent.GetKey();
	if (Key == EKeys::Escape)
	{
		bIsSelectingKey = false;
	}
	else if (Key.IsModifierKey())
	{
		// A modifier is part of the chord to come, unless it is let go of alone.
		PendingModifier = Key;
	}
	else
	{
		SelectKey(ChordOf(Key, InKeyEvent));
	}
	return FReply::Handled();
}

FReply SInputKeySelector::OnKeyUp(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if (!bIsSelectingKey)
	{
		return FReply::Unhandled();
	}
	if (InKeyEvent.GetKey().IsModifierKey() && InKeyEvent.GetKey() == PendingModifier)
	{
		SelectKey(ChordOf(PendingModifier, InKeyEvent));
	}
	return FReply::Handled();
}

FReply SInputKeySelector::OnKeyChar(const FGeometry&, const FCharacterEvent&)
{
	// The character of a key being captured types nowhere.
	return bIsSelectingKey ? FReply::Handled() : FReply::Unhandled();
}

void SInputKeySelector::OnFocusLost(const FFocusEvent&)
{
	bIsSelectingKey = false;
}

void SInputKeySelector::SelectKey(const FInputChord& Chord)
{
	bIsSelectingKey = false;
	PendingModifier = FKey();
	if (!SelectedKey.IsBound())
	{
		SelectedKey = Chord;
	}
	OnKeySelected.ExecuteIfBound(Chord);
}
