// SEditableText: one line of text the user types into.
// - The caret is a column (FTextLocation(0, Column)); Left, Right, Home and End move it, with Shift they
//   select; BackSpace and Delete remove the selection or the code point before or after the caret; a typed
//   printable character replaces the selection or goes in at the caret; a left press puts the caret at the
//   column under the pointer. Enter, Escape, Tab, Up, Down and every other key are left unhandled, so they
//   bubble to the widgets above.
// - Every change of the caret calls OnCursorMoved (virtual; GoTo calls it even when the caret stays), then
//   every change of the text calls OnTextChanged; SetText calls it only when the text differs (case counts).
// - Paint, on the layer it is given (which it returns): the selection's background, the text, clipped to
//   the widget and scrolled so the caret stays in view, and, while focused, the caret as a box 2 units wide.
// - Its text-input-method context (GetTextInputMethodContext) reports text bounds as ITextInputMethodSystem.h
//   says, at the last painted geometry and scroll.
// - Read-only text takes no edits. Desired size: the text's width plus the caret (at least MinDesiredWidth)
//   by one line.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Framework/Text/TextLayout.h"
#include "GenericPlatform/ITextInputMethodSystem.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&);

// What every editable text widget tells its subclasses.
class ISlateEditableTextWidget
{
public:
	virtual ~ISlateEditableTextWidget() = default;
	virtual void OnCursorMoved(const FTextLocation& InLocation) = 0;
};

class SEditableText : public SLeafWidget, public ISlateEditableTextWidget
{
public:
	static constexpr float CaretWidth = 2.0f;

	SLATE_BEGIN_ARGS(SEditableText)
		: _Style(&FEditableTextStyle::GetDefault()), _MinDesiredWidth(0.0f), _IsReadOnly(false), _SelectAllTextWhenFocused(false), _ClearKeyboardFocusOnCommit(false)
	{}
		SLATE_ARGUMENT(FText, Text)
		SLATE_ARGUMENT(const FEditableTextStyle*, Style)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
		SLATE_ATTRIBUTE(float, MinDesiredWidth)
		SLATE_ATTRIBUTE(bool, IsReadOnly)
		SLATE_ATTRIBUTE(bool, SelectAllTextWhenFocused)
		// Kept for the engine's signature: there is no commit that could clear the focus.
		SLATE_ATTRIBUTE(bool, ClearKeyboardFocusOnCommit)
		SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_END_ARGS()

	SEditableText();
	~SEditableText() override;
	void Construct(const FArguments& InArgs);

	FText GetText() const { return FText::FromString(Text); }
	void SetText(const TAttribute<FText>& InNewText);
	// Moves the caret to the location's offset (held to the text) and clears the selection.
	void GoTo(const FTextLocation& NewLocation);
	FTextLocation GetCursorLocation() const { return FTextLocation(0, Caret); }
	FSlateFontInfo GetFont() const;
	void SetIsReadOnly(const TAttribute<bool>& InIsReadOnly) { IsReadOnly = InIsReadOnly; }

	bool AnyTextSelected() const;
	FString GetSelectedText() const;
	void SelectAllText();
	TSharedRef<ITextInputMethodContext> GetTextInputMethodContext() const;

	// ISlateEditableTextWidget: the base does nothing more; subclasses that watch the caret override it.
	void OnCursorMoved(const FTextLocation& InLocation) override {}

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	class FTextInputMethodContext;

	// The x of a column in the text, unscrolled.
	float ColumnX(int32 Column) const;
	// The column whose boundary is nearest to x (unscrolled).
	int32 ColumnAt(float X) const;
	// The column one code point before or after Column.
	int32 PreviousColumn(int32 Column) const;
	int32 NextColumn(int32 Column) const;
	void MoveCaret(int32 NewCaret, bool bSelect);
	// Replaces the selection (or nothing, at the caret) with Inserted and puts the caret after it.
	void ReplaceSelection(const FString& Inserted);
	void RemoveRange(int32 Start, int32 End);
	void NotifyCaret();
	void NotifyText();
	// Keeps the caret inside the visible width; run before each paint.
	void UpdateScroll(float VisibleWidth) const;

	FString Text;
	int32 Caret = 0;
	// Where the selection started; the selection runs from here to the caret.
	TOptional<int32> SelectionAnchor;
	const FEditableTextStyle* Style = &FEditableTextStyle::GetDefault();
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<float> MinDesiredWidth;
	TAttribute<bool> IsReadOnly;
	TAttribute<bool> SelectAllTextWhenFocused;
	TAttribute<bool> ClearKeyboardFocusOnCommit;
	FOnTextChanged OnTextChangedHandler;
	mutable float ScrollOffset = 0.0f;
	TSharedRef<FTextInputMethodContext> TextInputMethodContext;
};
