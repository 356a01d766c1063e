// The editable text field: typing, caret and selection keys, what it tells its listeners and in which order,
// the keys it leaves to the widgets above, what it paints, and where its input-method context puts the caret.
#include "SlateProbes.h"
#include "SlateTestSupport.h"
#include "Widgets/Input/SEditableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Records the caret moves and text changes it is told of, in order.
	class SRecordingText : public SEditableText
	{
	public:
		std::vector<std::string> Events;

		void Construct(const FArguments& InArgs)
		{
			// This event and the virtual hook below write to one vector, which is what lets a test
			// compare the order of caret moves and text changes.
			SEditableText::Construct(FArguments(InArgs).OnTextChanged_Lambda([this](const FText& Text) { Events.push_back("text " + Text.ToString().ToUtf8()); }));
		}
		void OnCursorMoved(const FTextLocation& Location) override { Events.push_back("caret " + std::to_string(Location.GetOffset())); }
	};

	struct FEditableTextScreen
	{
		SlateTest::FScopedWindow Screen{FVector2D(200, 40)};
		TSharedRef<SRecordingText> Text = SNew(SRecordingText);

		FEditableTextScreen()
		{
			Screen.Window->SetContent(Text);
			// Focus is set only once the field is in the window, since a widget outside a known
			// window is refused it. The events are cleared last, so a test sees only what its own
			// input causes.
			FSlateApplication::Get().SetKeyboardFocus(Text);
			Screen.Frame();
			Text->Events.clear();
		}
		bool Key(const FKey& Key, std::initializer_list<FKey> Modifiers = {})
		{
			return FSlateApplication::Get().ProcessKeyDownEvent(SlateTest::KeyEvent(Key, SlateTest::Held(Modifiers)));
		}
		std::string Line() const { return Text->GetText().ToString().ToUtf8(); }
		int32 Caret() const { return Text->GetCursorLocation().GetOffset(); }
	};
}

TEST(EditableText, TypingInsertsAtTheCaretAndReportsTheCaretBeforeTheText)
{
	FEditableTextScreen Field;
	SlateTest::TypeText(TEXT("ab"));
	Field.Key(EKeys::Left);
	SlateTest::TypeText(TEXT("X"));
	EXPECT_EQ(Field.Line(), "aXb");
	EXPECT_EQ(Field.Caret(), 2);
	// Each typed character gives a caret entry and then a text entry; Left gives a caret entry
	// alone, the second "caret 1". X goes in at offset 1 and moves the caret to 2.
	const std::vector<std::string> Expected = {"caret 1", "text a", "caret 2", "text ab", "caret 1", "caret 2", "text aXb"};
	EXPECT_EQ(Field.Text->Events, Expected);
}

TEST(EditableText, CaretKeysMoveAndWithShiftSelect)
{
	struct FCase
	{
		const char* What;
		std::vector<std::pair<FKey, bool>> Keys; // key, Shift held
		int32 Caret;
		const char* Selected;
	};
	// Each row starts with the caret at 5, after "hello". Shift+Left twice selects 3..5, and a
	// plain Left then goes to 3 rather than 2, because collapsing the selection uses up the key
	// press. In the Right row the selection is 0..1 and the caret ends at 1 for the same reason.
	const FCase Cases[] = {
		{"Home", {{EKeys::Home, false}}, 0, ""},
		{"End after Home", {{EKeys::Home, false}, {EKeys::End, false}}, 5, ""},
		{"Shift+Left twice", {{EKeys::Left, true}, {EKeys::Left, true}}, 3, "lo"},
		{"Shift+Home", {{EKeys::Home, true}}, 0, "hello"},
		{"Left collapses a selection to its start", {{EKeys::Left, true}, {EKeys::Left, true}, {EKeys::Left, false}}, 3, ""},
		{"Right collapses a selection to its end", {{EKeys::Home, false}, {EKeys::Right, true}, {EKeys::Right, false}}, 1, ""},
		{"Right at the end stays", {{EKeys::Right, false}}, 5, ""},
	};
	for (const FCase& Case : Cases)
	{
		FEditableTextScreen Field;
		SlateTest::TypeText(TEXT("hello"));
		for (const auto& [Key, bShift] : Case.Keys)
		{
			// A key that moves nothing, such as Right at the end, must still count as handled, or
			// it would travel on to the widgets above.
			EXPECT_TRUE(bShift ? Field.Key(Key, {EKeys::LeftShift}) : Field.Key(Key)) << Case.What;
		}
		EXPECT_EQ(Field.Caret(), Case.Caret) << Case.What;
		EXPECT_EQ(Field.Text->GetSelectedText().ToUtf8(), Case.Selected) << Case.What;
		EXPECT_EQ(Field.Text->AnyTextSelected(), *Case.Selected != '\0') << Case.What;
	}
}

TEST(EditableText, DeletingRemovesTheSelectionOrOneCodePoint)
{
	struct FCase
	{
		const char* What;
		const TCHAR* Typed;
		std::vector<std::pair<FKey, bool>> Keys;
		const char* Line;
		int32 Caret;
	};
	// Offsets count UTF-16 units, so the emoji takes two. After "a" and the emoji the caret is at
	// 3, and BackSpace removes two units to leave it at 1. After the emoji and "b" the two Left
	// keys take it from 3 to 2 to 0, and Delete then removes both units.
	const FCase Cases[] = {
		{"BackSpace", TEXT("abc"), {{EKeys::BackSpace, false}}, "ab", 2},
		{"Delete at the end does nothing", TEXT("abc"), {{EKeys::Delete, false}}, "abc", 3},
		{"Delete after Home", TEXT("abc"), {{EKeys::Home, false}, {EKeys::Delete, false}}, "bc", 0},
		{"BackSpace at the start does nothing", TEXT("abc"), {{EKeys::Home, false}, {EKeys::BackSpace, false}}, "abc", 0},
		{"BackSpace removes a selection", TEXT("abcd"), {{EKeys::Left, true}, {EKeys::Left, true}, {EKeys::BackSpace, false}}, "ab", 2},
		{"a surrogate pair goes whole", u"a\U0001F600", {{EKeys::BackSpace, false}}, "a", 1},
		{"Left steps over a surrogate pair", u"\U0001F600b", {{EKeys::Left, false}, {EKeys::Left, false}, {EKeys::Delete, false}}, "b", 0},
	};
	for (const FCase& Case : Cases)
	{
		FEditableTextScreen Field;
		// Sends one UTF-16 unit per event, so a surrogate pair reaches the field as two separate
		// halves.
		for (const TCHAR* C = Case.Typed; *C; ++C)
		{
			FSlateApplication::Get().ProcessKeyCharEvent(SlateTest::CharEvent(*C));
		}
		for (const auto& [Key, bShift] : Case.Keys)
		{
			bShift ? Field.Key(Key, {EKeys::LeftShift}) : Field.Key(Key);
		}
		EXPECT_EQ(Field.Line(), Case.Line) << Case.What;
		EXPECT_EQ(Field.Caret(), Case.Caret) << Case.What;
	}
}

TEST(EditableText, TheKeysOfTheWidgetsAboveAndControlCharactersAreLeftUnhandled)
{
	FEditableTextScreen Field;
	SlateTest::TypeText(TEXT("run"));
	for (const FKey& Key : {EKeys::Enter, EKeys::Escape, EKeys::Tab, EKeys::Up, EKeys::Down, EKeys::F2})
	{
		EXPECT_FALSE(Field.Key(Key)) << Key.ToString().ToUtf8();
	}
	// Such characters can arrive along with the presses of Enter, Tab, BackSpace and Escape; taken
	// as text they would put invisible characters into the line.
	for (const TCHAR Control : {TCHAR(u'\r'), TCHAR(u'\t'), TCHAR(0x08), TCHAR(0x1B), TCHAR(0x7F)})
	{
		EXPECT_FALSE(FSlateApplication::Get().ProcessKeyCharEvent(SlateTest::CharEvent(Control))) << static_cast<int>(Control);
	}
	EXPECT_EQ(Field.Line(), "run");
}

TEST(EditableText, SetTextTellsOnlyOfAChangeAndGoToAlwaysTellsOfTheCaret)
{
	FEditableTextScreen Field;
	Field.Text->SetText(FText::FromString(TEXT("abc")));
	Field.Text->SetText(FText::FromString(TEXT("abc")));
	Field.Text->SetText(FText::FromString(TEXT("ABC")));
	Field.Text->GoTo(FTextLocation(0, 9));
	Field.Text->GoTo(FTextLocation(0, 3));
	Field.Text->SetText(FText::FromString(TEXT("a")));
	// The second SetText brings equal text and gives no entry. GoTo 9 is held to 3, the length of
	// the text, and GoTo 3 reports again though the caret stays. Shortening the text to "a" would
	// leave the caret past the end, so it moves to 1, and that is told before the text.
	const std::vector<std::string> Expected = {"text abc", "text ABC", "caret 3", "caret 3", "caret 1", "text a"};
	EXPECT_EQ(Field.Text->Events, Expected) << "a change of case is a change; the caret is held to the text";
}

TEST(EditableText, ReadOnlyTextTakesNoEdits)
{
	FEditableTextScreen Field;
	Field.Text->SetText(FText::FromString(TEXT("fixed")));
	Field.Text->SetIsReadOnly(true);
	SlateTest::TypeText(TEXT("x"));
	Field.Key(EKeys::BackSpace);
	EXPECT_EQ(Field.Line(), "fixed");
}

TEST(EditableText, APressPutsTheCaretAtTheNearestColumnAndFocusesTheField)
{
	// FEditableTextScreen would not do here: it focuses the field itself, and the last check has
	// to show that the press does.
	SlateTest::FScopedWindow Screen(FVector2D(200, 40));
	TSharedRef<SEditableText> Text = SNew(SEditableText).Text(FText::FromString(TEXT("abcdef")));
	Screen.Window->SetContent(Text);
	Screen.Frame();
	// Column 2 ends at x 16; 19 is nearer to it than to 24.
	SlateTest::ClickAt(FVector2D(19, 8));
	EXPECT_EQ(Text->GetCursorLocation().GetOffset(), 2);
	EXPECT_TRUE(Text->HasKeyboardFocus());
}

TEST(EditableText, PaintsSelectionTextAndACaretWhileFocused)
{
	FEditableTextScreen Field;
	SlateTest::TypeText(TEXT("abcd"));
	Field.Key(EKeys::Left, {EKeys::LeftShift});
	Field.Screen.Frame();
	// Columns are 8 units wide, so the selected fourth character covers 24..32, and the caret, at
	// the moving end of the selection, sits at 24. The dump is in paint order: selection, text,
	// then the caret on top.
	EXPECT_EQ(SlateTest::PaintDump(*Field.Text, Field.Screen.Elements()),
		"L0 box 24,0 8x16 brush=WhiteBrush tint=(0.2,0.35,0.6,0.8)\n"
		"L0 text 0,0 32x16 font=Regular/10 tint=(1,1,1,1) \"abcd\"\n"
		"L0 box 24,0 2x16 brush=WhiteBrush tint=(1,1,1,1)\n");

	FSlateApplication::Get().ClearKeyboardFocus();
	Field.Screen.Frame();
	// The two that remain are the selection and the text; losing focus does not drop the
	// selection.
	EXPECT_TRUE(SlateTest::ElementsOfType(Field.Screen.Elements(), TEXT("SRecordingText")).Num() == 2) << "no caret without focus";
}

TEST(EditableText, ALongLineScrollsToKeepTheCaretInView)
{
	SlateTest::FScopedWindow Screen(FVector2D(80, 16));
	TSharedRef<SEditableText> Text = SNew(SEditableText);
	Screen.Window->SetContent(Text);
	FSlateApplication::Get().SetKeyboardFocus(Text);
	SlateTest::TypeText(TEXT("0123456789abcdef"));
	Screen.Frame();
	// 16 characters are 128 units; the caret (2 units) at 128 ends the 80-unit view.
	const TArray<const FSlateDrawElement*> Lines = SlateTest::ElementsWithText(Screen.Elements(), TEXT("0123456789abcdef"));
	ASSERT_EQ(Lines.Num(), 1);
	// The caret's right edge is at 128 + 2 = 130, so the line shifts left by 130 - 80 = 50. The
	// element still holds the whole string, and its clip rectangle keeps it inside the field.
	EXPECT_EQ(Lines[0]->Position.X, -50.0);
	EXPECT_EQ(Lines[0]->ClipRect, FSlateRect(0, 0, 80, 16));

	FSlateApplication::Get().ProcessKeyDownEvent(SlateTest::KeyEvent(EKeys::Home));
	Screen.Frame();
	EXPECT_EQ(SlateTest::ElementsWithText(Screen.Elements(), TEXT("0123456789abcdef"))[0]->Position.X, 0.0);
}

TEST(EditableText, TheInputMethodContextGivesTheCaretsLineBottomAndTheComposition)
{
	SlateTest::FScopedWindow Screen(FVector2D(300, 100), 2.0f);
	TSharedRef<SEditableText> Text = SNew(SEditableText).Text(FText::FromString(TEXT("abc")));
	Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().Padding(10, 5, 0, 0)[Text]);
	Screen.Frame();
	const TSharedRef<ITextInputMethodContext> Context = Text->GetTextInputMethodContext();
	FVector2D Position;
	FVector2D Size;
	// The range starts at column 2 and has no length, so its width is 0. At scale 2, x is (10 +
	// 16) * 2 = 52, y at the line's bottom is (5 + 16) * 2 = 42, and the height is 16 * 2 = 32.
	Context->GetTextBounds(2, 0, Position, Size);
	// The field is at (10, 5) units, (20, 10) pixels; column 2 is 16 units in; the line is 16 units tall.
	EXPECT_EQ(Position, FVector2D(52, 42));
	EXPECT_EQ(Size, FVector2D(0, 32));
	Context->GetScreenBounds(Position, Size);
	EXPECT_EQ(Position, FVector2D(20, 10));
	EXPECT_FALSE(Context->IsComposing());
	Context->BeginComposition();
	EXPECT_TRUE(Context->IsComposing());
	Context->EndComposition();
	EXPECT_FALSE(Context->IsComposing());
}
