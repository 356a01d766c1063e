// The console's input line: the UMG widget the script view places and binds, and its Slate field, which
// reports edits and caret moves to the session, swallows a handled shortcut's character and shows the ghost
// completion after the caret.
#include "Framework/Application/SlateApplication.h"
#include "Qel_ConsoleEditableText.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleView.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/CoreStyle.h"

IMPLEMENT_CLASS(UQel_ConsoleInput)
{
	Class.Property(TEXT("Console"), &ThisClass::Console);
	Class.Function(TEXT("BindConsole"), &ThisClass::BindConsole, TEXT("InConsole")).Flags(FUNC_BlueprintCallable);
}

UQel_ConsoleInput::UQel_ConsoleInput() = default;

UQel_ConsoleInput::~UQel_ConsoleInput() = default;

TSharedRef<SWidget> UQel_ConsoleInput::RebuildWidget()
{
	// The field starts out empty; the flag leaves filling it to the next BindConsole.
	bPushTextOnBind = true;
	// A single line whose Enter and Escape go on to the view's key preview.
	EditableText = SNew(SQel_ConsoleEditableText)
		.Font(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Bold")), 16.0f))
		.ColorAndOpacity(FSlateColor(FLinearColor::White))
		.MinDesiredWidth(120.0f)
		.IsReadOnly(false)
		.SelectAllTextWhenFocused(false)
		.ClearKeyboardFocusOnCommit(false)
		.OnTextChanged(FOnTextChanged::CreateUObject(this, &UQel_ConsoleInput::HandleTextChanged));
	// BindConsole may have run before this field existed, so the session is handed over here too.
	EditableText->Console = Console;
	return EditableText.ToSharedRef();
}

void UQel_ConsoleInput::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// From here until a rebuild the methods that test EditableText do nothing.
	EditableText.Reset();
}

void UQel_ConsoleInput::HandleTextChanged(const FText& Text)
{
	if (Console && EditableText)
	{
		// The caret is the column last stored by OnCursorMoved.
		Console->TextChanged(Text.ToString(), EditableText->CursorColumn);
	}
}

// May come before or after the Slate field is made, and more than once. A repeated bind to the
// same field attaches again but leaves its text and caret alone; a null session just unbinds.
void UQel_ConsoleInput::BindConsole(UQel_ConsoleSubsystem* InConsole)
{
	Console = InConsole;
	if (EditableText)
	{
		EditableText->Console = InConsole;
	}
	if (Console)
	{
		Console->AttachInput(this);
	}
	// A new Slate field gets the whole line once, with the caret at its end.
	if (Console && EditableText && bPushTextOnBind)
	{
		bPushTextOnBind = false;
		SetInput(Console->Input, Console->Input.Len());
		Focus();
	}
}

void UQel_ConsoleInput::SetInput(const FString& Text, int32 Caret)
{
	if (EditableText)
	{
		// The text goes in first, because the caret can only be placed within text that is there.
		// A Caret of 9 in a text of 5 characters becomes 5, and a negative one becomes 0.
		EditableText->SetText(FText::FromString(Text));
		EditableText->GoTo(FTextLocation(0, FMath::Clamp(Caret, 0, Text.Len())));
	}
}

void UQel_ConsoleInput::Focus()
{
	if (EditableText && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().SetKeyboardFocus(EditableText, EFocusCause::SetDirectly);
	}
}

// The flag lives on the Slate field because the character event arrives there, after the key down
// that fired the shortcut.
void UQel_ConsoleInput::SuppressShortcutCharacter()
{
	if (EditableText)
	{
		EditableText->bSuppressNextCharacter = true;
	}
}

FReply SQel_ConsoleEditableText::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	// Until the next key down or up: the character of the key that opened the console, or of a chord.
	if (bSuppressNextCharacter)
	{
		// Handled keeps the character out of the text. The flag stays set, so further characters
		// before the next key event are swallowed too.
		return FReply::Handled();
	}
	return SEditableText::OnKeyChar(MyGeometry, InCharacterEvent);
}

FReply SQel_ConsoleEditableText::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	// A new key press that reaches the field is meant as typing, so its character must get
	// through.
	bSuppressNextCharacter = false;
	// With a modifier, Right keeps its normal editing use, such as extending the selection with
	// Shift.
	const bool bBare = !InKeyEvent.IsShiftDown() && !InKeyEvent.IsControlDown() && !InKeyEvent.IsAltDown() && !InKeyEvent.IsCommandDown();
	// GhostSuffix is also what OnPaint draws from, so Right accepts a completion only where there
	// is one to show; otherwise it moves the caret as usual.
	if (InKeyEvent.GetKey() == EKeys::Right && bBare && !GhostSuffix().IsEmpty())
	{
		UQel_ConsoleSubsystem* Session = Console.Get();
		// The selection is an index into a list that can change, so its range is checked before
		// completing.
		if (Session && Session->Selected.IsSet() && Session->Selected.GetValue() >= 0 && Session->Selected.GetValue() < Session->GetSuggestionCount())
		{
			Session->Complete(false);
		}
		// The caret stays: completion puts it after what it wrote.
		return FReply::Handled();
	}
	return SEditableText::OnKeyDown(MyGeometry, InKeyEvent);
}

FReply SQel_ConsoleEditableText::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	bSuppressNextCharacter = false;
	return SEditableText::OnKeyUp(MyGeometry, InKeyEvent);
}

void SQel_ConsoleEditableText::OnCursorMoved(const FTextLocation& InLocation)
{
	SEditableText::OnCursorMoved(InLocation);
	// Stored before the session is told, so that HandleTextChanged and the session work with the
	// same column. Moving the caret without an edit is reported as well.
	CursorColumn = InLocation.GetOffset();
	if (UQel_ConsoleSubsystem* Session = Console.Get())
	{
		Session->TextChanged(GetText().ToString(), CursorColumn);
	}
}

FString SQel_ConsoleEditableText::GhostSuffix() const
{
	const UQel_ConsoleSubsystem* Session = Console.Get();
	// No ghost without focus, over a selection, or while an input method is composing, when the
	// text around the caret is not settled.
	if (!HasKeyboardFocus() || !Session || AnyTextSelected() || GetTextInputMethodContext()->IsComposing())
	{
		return FString();
	}
	return Session->GetCompletionSuffix();
}

int32 SQel_ConsoleEditableText::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	// The normal text is painted first; the layer it returns is the one the ghost must lie above.
	const int32 Layer = SEditableText::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
	const FString Suffix = GhostSuffix();
	const float Scale = AllottedGeometry.Scale;
	// This also keeps a zero scale away from the divisions below.
	if (Suffix.IsEmpty() || Scale <= 0.0f)
	{
		return Layer;
	}
	const TSharedRef<ITextInputMethodContext> Context = GetTextInputMethodContext();
	FVector2D CaretPosition;
	FVector2D CaretSize;
	// A range of length 0 at the caret's offset yields the caret's own position.
	Context->GetTextBounds(static_cast<uint32>(GetCursorLocation().GetOffset()), 0, CaretPosition, CaretSize);
	FVector2D ScreenPosition;
	FVector2D ScreenSize;
	Context->GetScreenBounds(ScreenPosition, ScreenSize);
	// The context gives the bottom of the caret's line; the suffix starts at its top.
	const float LineHeight = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetRenderer()->GetFontMeasureService()->GetMaxCharacterHeight(GetFont(), Scale)
																  : FSlateFontMeasure::Get()->GetMaxCharacterHeight(GetFont(), Scale);
	// Screen units become local ones: a caret at 460 in a field starting at 400, with Scale 1.5,
	// gives X = 40. Likewise a caret bottom 30 below the field's top with a LineHeight of 24 gives
	// Y = 4.
	const float X = static_cast<float>(CaretPosition.X - ScreenPosition.X) / Scale;
	const float Y = static_cast<float>(CaretPosition.Y - ScreenPosition.Y - LineHeight) / Scale;
	const FVector2D Size = AllottedGeometry.GetLocalSize();
	// In a long line the caret can be scrolled out of the field, which leaves no room for the
	// ghost.
	if (X < 0.0f || X >= Size.X)
	{
		return Layer;
	}
	// Cuts a long suffix at the field's edge; each push needs its pop, or later elements would be
	// clipped too.
	OutDrawElements.PushClip(FSlateClippingZone(AllottedGeometry));
	FSlateDrawElement::MakeText(OutDrawElements, Layer + 1, AllottedGeometry.ToPaintGeometry(FVector2D(Size.X - X, Size.Y), FSlateLayoutTransform(FVector2D(X, Y))), Suffix, GetFont(),
		bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect, InWidgetStyle.GetColorAndOpacityTint() * GhostTint);
	OutDrawElements.PopClip();
	// The ghost used one more layer, and the caller has to know the highest one used.
	return Layer + 1;
}
