// The console's input line in the open window: what it reports to the session, what it takes back, the
// character it drops, and the ghost completion it paints and accepts.
#include "ConsoleWindowTestSupport.h"
#include "Qel_ConsoleEditableText.h"

#include <gtest/gtest.h>

namespace
{
	// Runs each case in a game of its own with the console already open, so typed text and keys
	// travel through the Slate application to the focused line. A case then compares the two
	// holders of that line, the session's Input and caret and the field's text and cursor, or
	// looks at what the last frame painted.
	class ConsoleInputTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(World.IsStarted());
			World.Toggle();
			ASSERT_TRUE(Console().bVisible);
		}

		UQel_ConsoleSubsystem& Console() { return *World.Console(); }
		UQel_ConsoleInput& Input() { return *World.Input(); }
		// Looked up on every call, so after a rebuild it gives the new field. The cast is
		// unchecked, and there must be a cached widget: between ReleaseSlateResources and
		// TakeWidget there is none to dereference.
		SQel_ConsoleEditableText& Field() { return static_cast<SQel_ConsoleEditableText&>(*Input().GetCachedWidget()); }
		int32 SessionCaret() { return FQel_ConsoleSubsystemTestAccess::CursorPosition(Console()); }
		// Sends the key down alone, with no character after it, and returns whether any widget
		// handled it. The first modifier is the left Shift.
		bool Key(const FKey& Key, bool bShift = false)
		{
			const FModifierKeysState Modifiers(bShift, false, false, false, false, false, false, false, false);
			return FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, 0, false, 0, 0));
		}
		// "JoinT" typed and its suggestions drawn: the ghost "eam" shows.
		void TypeJoinT()
		{
			SlateTest::TypeText(TEXT("JoinT"));
			World.Frame(2);
			ASSERT_EQ(Field().GhostSuffix(), FString(TEXT("eam")));
		}

		FConsoleWindowGame World;
	};
}

TEST_F(ConsoleInputTest, EveryEditAndCaretMoveReachesTheSession)
{
	SlateTest::TypeText(TEXT("abc"));
	EXPECT_EQ(Console().Input, FString(TEXT("abc")));
	EXPECT_EQ(SessionCaret(), 3);
	Key(EKeys::Left);
	Key(EKeys::Left);
	EXPECT_EQ(SessionCaret(), 1);
	// The caret stands after the "a", so Delete takes the "b" and the caret stays at 1.
	Key(EKeys::Delete);
	EXPECT_EQ(Console().Input, FString(TEXT("ac")));
	EXPECT_EQ(SessionCaret(), 1);
}

TEST_F(ConsoleInputTest, ACharacterBeforeAnyKeyOfANewFieldIsDroppedAndTheNextIsTyped)
{
	// The field the window just made: the key that opened the console sends its character after it.
	FSlateApplication::Get().ProcessKeyCharEvent(FCharacterEvent(TEXT('`'), FModifierKeysState(), 0, false));
	EXPECT_EQ(Console().Input, FString());
	// The same character as before, so the drop is shown to depend on coming first and not on
	// which character it is.
	SlateTest::TypeText(TEXT("`"));
	EXPECT_EQ(Console().Input, FString(TEXT("`")));
}

TEST_F(ConsoleInputTest, ThePushedLineKeepsItsCaretWithinTheText)
{
	// An offset beyond the text is cut to its length, 99 to 3, and a negative one is raised to 0.
	Input().SetInput(TEXT("abc"), 99);
	EXPECT_EQ(Field().GetText().ToString(), FString(TEXT("abc")));
	EXPECT_EQ(Field().GetCursorLocation().GetOffset(), 3);
	Input().SetInput(TEXT("abc"), -4);
	EXPECT_EQ(Field().GetCursorLocation().GetOffset(), 0);
}

TEST_F(ConsoleInputTest, BindingAgainPushesTheLineOnlyAfterARebuild)
{
	SlateTest::TypeText(TEXT("abc"));
	// Home puts the caret at 0, so the 5 expected after the rebuild cannot be a caret left over
	// from typing.
	Key(EKeys::Home);
	// The session's line changes without the field hearing of it.
	Console().Input = TEXT("other");
	Input().BindConsole(&Console());
	EXPECT_EQ(Field().GetText().ToString(), FString(TEXT("abc"))) << "bound already: nothing is pushed";

	Input().ReleaseSlateResources(true);
	Input().TakeWidget();
	Input().BindConsole(&Console());
	EXPECT_EQ(Field().GetText().ToString(), FString(TEXT("other")));
	EXPECT_EQ(Field().GetCursorLocation().GetOffset(), 5) << "a rebuilt field gets the line with the caret at its end";
}

TEST_F(ConsoleInputTest, TheGhostSitsRightAfterTheCaretOneLayerUpInItsDimColour)
{
	TypeJoinT();
	const TArray<const FSlateDrawElement*> Ghost = SlateTest::ElementsWithText(World.Elements(), TEXT("eam"));
	const TArray<const FSlateDrawElement*> Line = SlateTest::ElementsWithText(World.Elements(), TEXT("JoinT"));
	ASSERT_EQ(Ghost.Num(), 1);
	ASSERT_EQ(Line.Num(), 1);
	EXPECT_EQ(Ghost[0]->Layer, Line[0]->Layer + 1);
	EXPECT_EQ(Ghost[0]->Position, Line[0]->Position + FVector2D(40, 0)) << "five characters of 8 units in, on the caret's line";
	EXPECT_EQ(Ghost[0]->Tint, Line[0]->Tint * SQel_ConsoleEditableText::GhostTint) << "the line is white: its tint is the widget's";
	EXPECT_EQ(Ghost[0]->Font, Line[0]->Font);
}

TEST_F(ConsoleInputTest, RightAcceptsTheGhostAndOtherwiseMovesTheCaret)
{
	TypeJoinT();
	EXPECT_TRUE(Key(EKeys::Right, true)) << "Shift+Right: a selection, never a completion";
	EXPECT_EQ(Console().Input, FString(TEXT("JoinT")));
	EXPECT_TRUE(Key(EKeys::Right));
	EXPECT_EQ(Console().Input, FString(TEXT("JoinTeam")));
	EXPECT_EQ(Field().GetCursorLocation().GetOffset(), 8);

	// With the caret at 0 there is no ghost to accept, so the same key now only moves the caret,
	// from 0 to 1.
	Key(EKeys::Home);
	World.Frame(2);
	EXPECT_EQ(Field().GhostSuffix(), FString()) << "the caret is not at the end";
	Key(EKeys::Right);
	EXPECT_EQ(Field().GetCursorLocation().GetOffset(), 1);
	EXPECT_EQ(Console().Input, FString(TEXT("JoinTeam")));
}

TEST_F(ConsoleInputTest, NoGhostShowsOverASelectionOrDuringAComposition)
{
	TypeJoinT();
	Field().GetTextInputMethodContext()->BeginComposition();
	World.Frame();
	EXPECT_EQ(Field().GhostSuffix(), FString());
	EXPECT_TRUE(SlateTest::ElementsWithText(World.Elements(), TEXT("eam")).IsEmpty());
	// Ended before the selection is made, so that the selection alone has to hide the ghost below.
	Field().GetTextInputMethodContext()->EndComposition();

	// Shift+Left selects the "T". The caret leaves the end of the line as well, and Right must
	// only drop the selection.
	Key(EKeys::Left, true);
	World.Frame();
	EXPECT_TRUE(Field().AnyTextSelected());
	EXPECT_EQ(Field().GhostSuffix(), FString());
	EXPECT_TRUE(SlateTest::ElementsWithText(World.Elements(), TEXT("eam")).IsEmpty());
	Key(EKeys::Right);
	EXPECT_EQ(Console().Input, FString(TEXT("JoinT"))) << "Right collapses the selection instead";
}
