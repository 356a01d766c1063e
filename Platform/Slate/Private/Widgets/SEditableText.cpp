#include "Widgets/Input/SEditableText.h"

#include "Fonts/FontMeasure.h"
#include "Framework/Application/SlateApplication.h"
#include "Rendering/DrawElements.h"

#include <algorithm>

class SEditableText::FTextInputMethodContext final : public ITextInputMethodContext
{
public:
	TWeakPtr<const SEditableText> Owner;
	bool bComposing = false;

	bool IsComposing() override { return bComposing; }
	void BeginComposition() override { bComposing = true; }
	void EndComposition() override { bComposing = false; }

	void GetTextBounds(const uint32 BeginIndex, const uint32 Length, FVector2D& Position, FVector2D& Size) override
	{
		const TSharedPtr<const SEditableText> Widget = Owner.Pin();
		if (!Widget)
		{
			Position = Size = FVector2D::ZeroVector;
			return;
		}
		const int32 TextLength = Widget->Text.Len();
		const int32 Begin = std::clamp(static_cast<int32>(BeginIndex), 0, TextLength);
		const int32 End = std::clamp(Begin + static_cast<int32>(Length), Begin, TextLength);
		const FGeometry& Geometry = Widget->GetCachedGeometry();
		const float X = Widget->ColumnX(Begin) - Widget->ScrollOffset;
		// The bottom-left of the range's line, where the engine places candidate windows.
		Position = Geometry.LocalToAbsolute(FVector2D(X, FSlateFontMeasure::LineHeight));
		Size = FVector2D(Widget->ColumnX(End) - Widget->ColumnX(Begin), FSlateFontMeasure::LineHeight) * Geometry.Scale;
	}

	void GetScreenBounds(FVector2D& Position, FVector2D& Size) override
	{
		const TSharedPtr<const SEditableText> Widget = Owner.Pin();
		Position = Widget ? Widget->GetCachedGeometry().GetAbsolutePosition() : FVector2D::ZeroVector;
		Size = Widget ? Widget->GetCachedGeometry().GetAbsoluteSize() : FVector2D::ZeroVector;
	}
};

SEditableText::SEditableText()
	: TextInputMethodContext(MakeShared<FTextInputMethodContext>())
{
}

SEditableText::~SEditableText() = default;

void SEditableText::Construct(const FArguments& InArgs)
{
	Text = InArgs._Text.ToString();
	Caret = Text.Len();
	Style = InArgs._Style ? InArgs._Style : &FEditableTextStyle::GetDefault();
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	IsReadOnly = InArgs._IsReadOnly;
	SelectAllTextWhenFocused = InArgs._SelectAllTextWhenFocused;
	ClearKeyboardFocusOnCommit = InArgs._ClearKeyboardFocusOnCommit;
	OnTextChangedHandler = InArgs._OnTextChanged;
	TextInputMethodContext->Owner = StaticCastSharedRef<const SEditableText>(AsShared());
}

TSharedRef<ITextInputMethodContext> SEditableText::GetTextInputMethodContext() const
{
	return TextInputMethodContext;
}

FSlateFontInfo SEditableText::GetFont() const
{
	return Font.IsSet() ? Font.Get() : Style->Font;
}

void SEditableText::SetText(const TAttribute<FText>& InNewText)
{
	const FString NewText = InNewText.Get().ToString();
	if (NewText.Equals(Text, ESearchCase::CaseSensitive))
	{
		return;
	}
	Text = NewText;
	SelectionAnchor.Reset();
	if (Caret > Text.Len())
	{
		Caret = Text.Len();
		NotifyCaret();
	}
	NotifyText();
}

void SEditableText::GoTo(const FTextLocation& NewLocation)
{
	Caret = std::clamp(NewLocation.GetOffset(), 0, Text.Len());
	SelectionAnchor.Reset();
	NotifyCaret();
}

bool SEditableText::AnyTextSelected() const
{
	return SelectionAnchor.IsSet() && SelectionAnchor.GetValue() != Caret;
}

FString SEditableText::GetSelectedText() const
{
	if (!AnyTextSelected())
	{
		return FString();
	}
	const int32 Start = std::min(SelectionAnchor.GetValue(), Caret);
	const int32 End = std::max(SelectionAnchor.GetValue(), Caret);
	return Text.Mid(Start, End - Start);
}

void SEditableText::SelectAllText()
{
	SelectionAnchor = 0;
	if (Caret != Text.Len())
	{
		Caret = Text.Len();
		NotifyCaret();
	}
}

float SEditableText::ColumnX(int32 Column) const
{
	return static_cast<float>(FSlateFontMeasure::Get()->Measure(Text, 0, std::clamp(Column, 0, Text.Len()), GetFont()).X);
}

int32 SEditableText::ColumnAt(float X) const
{
	int32 Column = 0;
	float Left = 0.0f;
	while (Column < Text.Len())
	{
		const int32 Next = NextColumn(Column);
		const float Right = ColumnX(Next);
		// Past the middle of a character is after it.
		if (X < (Left + Right) * 0.5f)
		{
			break;
		}
		Column = Next;
		Left = Right;
	}
	return Column;
}

int32 SEditableText::PreviousColumn(int32 Column) const
{
	if (Column <= 0)
	{
		return 0;
	}
	const bool bPair = Column >= 2 && Text[Column - 1] >= 0xDC00 && Text[Column - 1] <= 0xDFFF && Text[Column - 2] >= 0xD800 && Text[Column - 2] <= 0xDBFF;
	return Column - (bPair ? 2 : 1);
}

int32 SEditableText::NextColumn(int32 Column) const
{
	if (Column >= Text.Len())
	{
		return Text.Len();
	}
	int32 Units = 1;
	FSlateFontMeasure::DecodeCodePoint(std::u16string_view(*Text, Text.Len()), Column, Units);
	return std::min(Column + std::max(Units, 1), Text.Len());
}

void SEditableText::MoveCaret(int32 NewCaret, bool bSelect)
{
	if (bSelect)
	{
		if (!SelectionAnchor.IsSet())
		{
			SelectionAnchor = Caret;
		}
	}
	else
	{
		SelectionAnchor.Reset();
	}
	NewCaret = std::clamp(NewCaret, 0, Text.Len());
	if (NewCaret != Caret)
	{
		Caret = NewCaret;
		NotifyCaret();
	}
}

void SEditableText::RemoveRange(int32 Start, int32 End)
{
	Text = Text.Left(Start) + Text.Mid(End);
	SelectionAnchor.Reset();
	Caret = Start;
	NotifyCaret();
	NotifyText();
}

void SEditableText::ReplaceSelection(const FString& Inserted)
{
	int32 Start = Caret;
	int32 End = Caret;
	if (AnyTextSelected())
	{
		Start = std::min(SelectionAnchor.GetValue(), Caret);
		End = std::max(SelectionAnchor.GetValue(), Caret);
	}
	Text = Text.Left(Start) + Inserted + Text.Mid(End);
	SelectionAnchor.Reset();
	Caret = Start + Inserted.Len();
	NotifyCaret();
	NotifyText();
}

// The caret first: a listener that reads both sees the new text with its new caret at once.
void SEditableText::NotifyCaret()
{
	OnCursorMoved(FTextLocation(0, Caret));
}

void SEditableText::NotifyText()
{
	OnTextChangedHandler.ExecuteIfBound(FText::FromString(Text));
}

FReply SEditableText::OnFocusReceived(const FGeometry&, const FFocusEvent&)
{
	if (SelectAllTextWhenFocused.Get(false))
	{
		SelectAllText();
	}
	return FReply::Unhandled();
}

FReply SEditableText::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	const FKey Key = InKeyEvent.GetKey();
	const bool bShift = InKeyEvent.IsShiftDown();
	if (Key == EKeys::Left)
	{
		// Without Shift a selection collapses to its start rather than moving past it.
		const int32 Target = !bShift && AnyTextSelected() ? std::min(SelectionAnchor.GetValue(), Caret) : PreviousColumn(Caret);
		MoveCaret(Target, bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::Right)
	{
		const int32 Target = !bShift && AnyTextSelected() ? std::max(SelectionAnchor.GetValue(), Caret) : NextColumn(Caret);
		MoveCaret(Target, bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::Home)
	{
		MoveCaret(0, bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::End)
	{
		MoveCaret(Text.Len(), bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::BackSpace || Key == EKeys::Delete)
	{
		if (IsReadOnly.Get(false))
		{
			return FReply::Handled();
		}
		if (AnyTextSelected())
		{
			RemoveRange(std::min(SelectionAnchor.GetValue(), Caret), std::max(SelectionAnchor.GetValue(), Caret));
		}
		else if (Key == EKeys::BackSpace && Caret > 0)
		{
			RemoveRange(PreviousColumn(Caret), Caret);
		}
		else if (Key == EKeys::Delete && Caret < Text.Len())
		{
			RemoveRange(Caret, NextColumn(Caret));
		}
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

FReply SEditableText::OnKeyChar(const FGeometry&, const FCharacterEvent& InCharacterEvent)
{
	const TCHAR Character = InCharacterEvent.GetCharacter();
	// Control characters (Enter's CR, Tab, BackSpace's BS, Escape, DEL) are keys, not text.
	if (Character < 0x20 || Character == 0x7F || IsReadOnly.Get(false))
	{
		return FReply::Unhandled();
	}
	ReplaceSelection(FString::Chr(Character));
	return FReply::Handled();
}

FReply SEditableText::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	const FVector2D Local = MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition());
	MoveCaret(ColumnAt(static_cast<float>(Local.X) + ScrollOffset), MouseEvent.IsShiftDown());
	return FReply::Handled().SetUserFocus(AsShared(), EFocusCause::Mouse);
}

FVector2D SEditableText::ComputeDesiredSize(float) const
{
	const float Width = ColumnX(Text.Len()) + CaretWidth;
	return FVector2D(std::max(Width, MinDesiredWidth.Get(0.0f)), FSlateFontMeasure::LineHeight);
}

void SEditableText::UpdateScroll(float VisibleWidth) const
{
	const float TextWidth = ColumnX(Text.Len()) + CaretWidth;
	if (TextWidth <= VisibleWidth)
	{
		ScrollOffset = 0.0f;
		return;
	}
	const float CaretX = ColumnX(Caret);
	if (CaretX < ScrollOffset)
	{
		ScrollOffset = CaretX;
	}
	else if (CaretX + CaretWidth > ScrollOffset + VisibleWidth)
	{
		ScrollOffset = CaretX + CaretWidth - VisibleWidth;
	}
	ScrollOffset = std::clamp(ScrollOffset, 0.0f, std::max(0.0f, TextWidth - VisibleWidth));
}

int32 SEditableText::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const FVector2D Size = AllottedGeometry.GetLocalSize();
	UpdateScroll(static_cast<float>(Size.X));
	const ESlateDrawEffect Effects = bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	const FLinearColor& StyleTint = InWidgetStyle.GetColorAndOpacityTint();
	const float Height = FSlateFontMeasure::LineHeight;

	OutDrawElements.PushClip(FSlateClippingZone(AllottedGeometry));
	if (AnyTextSelected())
	{
		const float Start = ColumnX(std::min(SelectionAnchor.GetValue(), Caret)) - ScrollOffset;
		const float End = ColumnX(std::max(SelectionAnchor.GetValue(), Caret)) - ScrollOffset;
		static const FSlateColorBrush Selection(FLinearColor::White, FName(TEXT("WhiteBrush")));
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(FVector2D(End - Start, Height), FSlateLayoutTransform(FVector2D(Start, 0.0))),
			&Selection, Effects, Style->SelectionBackgroundColor.GetColor(InWidgetStyle) * StyleTint);
	}
	if (!Text.IsEmpty())
	{
		const FLinearColor TextColor = (ColorAndOpacity.IsSet() ? ColorAndOpacity.Get() : Style->ColorAndOpacity).GetColor(InWidgetStyle) * StyleTint;
		FSlateDrawElement::MakeText(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(FVector2D(ColumnX(Text.Len()), Height), FSlateLayoutTransform(FVector2D(-ScrollOffset, 0.0))),
			Text, GetFont(), Effects, TextColor);
	}
	if (HasKeyboardFocus())
	{
		const float X = ColumnX(Caret) - ScrollOffset;
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(FVector2D(CaretWidth, Height), FSlateLayoutTransform(FVector2D(X, 0.0))),
			&Style->CaretImage, Effects, Style->CaretImage.GetTint(InWidgetStyle) * StyleTint);
	}
	OutDrawElements.PopClip();
	return LayerId;
}
