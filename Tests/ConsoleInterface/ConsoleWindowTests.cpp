// The console window at the remote client of the sample game, driven as a person drives it: opened with the
// toggle command or its shortcut, typed into, completed, run, its panels and favourites reached by their
// chords, closed by a click on the game, and its preferences popup.
#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "CommonActivatableWidget.h"
#include "Components/Button.h"
#include "Components/CheckBox.h"
#include "Components/MenuAnchor.h"
#include "ConsoleWindowTestSupport.h"
#include "Framework/Commands/InputChord.h"
#include "GameFramework/InputSettings.h"
#include "Qel_ConsoleEditableText.h"
#include "Qel_ConsoleExecutionToast.h"
#include "ScopedDefaultObjectRestore.h"
#include "WatchedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	class ConsoleWindowTest : public ::testing::Test
	{
	protected:
		// A fatal failure in SetUp makes GoogleTest skip the test body, so the helpers below never
		// dereference the console of a game that failed to start.
		void SetUp() override { ASSERT_TRUE(World.IsStarted()); }

		UQel_ConsoleSubsystem& Console() { return *World.Console(); }
		// The cast is unchecked and both pointers are dereferenced, so call it while the console
		// is open and its input has a built Slate widget.
		SQel_ConsoleEditableText& Field() { return static_cast<SQel_ConsoleEditableText&>(*World.Input()->GetCachedWidget()); }
		// Sends key down and key up through Slate's own routing and returns whether the key down
		// was handled. No character event is sent, so a printable key pressed this way types
		// nothing; tests that care about the character send the three events themselves.
		bool Press(const FKey& Key, bool bCtrl = false, bool bRepeat = false)
		{
			// The flags run left shift, right shift, left control, right control, left alt, so the
			// third one alone makes this Ctrl.
			const FModifierKeysState Modifiers(false, false, bCtrl, false, false, false, false, false, false);
			const bool bHandled = FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, 0, bRepeat, 0, 0));
			FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Key, Modifiers, 0, false, 0, 0));
			return bHandled;
		}

		FConsoleWindowGame World;
	};
}

TEST_F(ConsoleWindowTest, TheToggleCommandPutsTheLayerOverTheGameWithFocusInTheLine)
{
	// Taken before the console opens, because closing it has to hand focus back to this same
	// widget.
	const TSharedPtr<SWidget> Before = World.Focused();
	World.Toggle();
	ASSERT_TRUE(Console().bVisible);
	UQel_ConsoleInputLayer* Layer = FQel_ConsoleSubsystemTestAccess::InputLayer(Console());
	ASSERT_TRUE(Layer && Layer->IsActivated());
	const int32 Index = World.Viewport()->FindOverlayIndex(*Layer->GetCachedWidget());
	ASSERT_NE(Index, INDEX_NONE);
	// One above the 9999 that the execution toast's tests expect, so the console covers a toast
	// that is still showing.
	EXPECT_EQ(World.Viewport()->GetOverlayZOrder(Index), 10000);
	EXPECT_EQ(World.View()->Console, &Console());
	EXPECT_EQ(Layer->FocusTarget, World.Input()) << "the attached input is what the layer focuses";
	EXPECT_EQ(World.Focused(), World.Input()->GetCachedWidget());

	World.Toggle();
	EXPECT_FALSE(Console().bVisible);
	EXPECT_TRUE(World.GetGame().GetClient()->GetViewportClient()->GetViewportWidgetsForPlayer(World.Player()->GetLocalPlayer()).IsEmpty()) << "the layer left the screen";
	EXPECT_EQ(FQel_ConsoleSubsystemTestAccess::View(Console()), nullptr);
	EXPECT_EQ(World.Focused(), Before) << "focus goes back where it was";
}

TEST_F(ConsoleWindowTest, OpeningShowsTheLineLeftInTheSessionWithTheCaretAtItsEnd)
{
	// The caret is put at 4, inside "JoinTeam", so that it differs from the end of the line:
	// "JoinTeam Blue" is 8 + 1 + 4 = 13 characters, and a caret merely carried over would read 4
	// below.
	FQel_ConsoleSubsystemTestAccess::ApplyInput(Console(), TEXT("JoinTeam Blue"), 4);
	World.Toggle();
	EXPECT_EQ(Field().GetText().ToString(), FString(TEXT("JoinTeam Blue")));
	EXPECT_EQ(Field().GetCursorLocation().GetOffset(), 13) << "the first bind pushes the line twice, the second time with the caret at its end";
	EXPECT_EQ(FQel_ConsoleSubsystemTestAccess::CursorPosition(Console()), 13) << "and the field tells the session where its caret went";
}

// Five typed characters of the eight in "JoinTeam" leave "eam" as the ghost. Right turns the ghost
// into text, and both carets, the session's and the field's, must then stand at 8.
TEST_F(ConsoleWindowTest, TypingJoinTShowsTheJoinTeamRowAndItsGhostAndRightAcceptsIt)
{
	World.Toggle();
	SlateTest::TypeText(TEXT("JoinT"));
	World.Frame(2);
	ASSERT_GT(Console().GetSuggestionCount(), 0);
	EXPECT_EQ(Console().GetSuggestion(0).Value, FString(TEXT("JoinTeam")));
	EXPECT_EQ(Field().GhostSuffix(), FString(TEXT("eam")));
	const TArray<const FSlateDrawElement*> Ghost = SlateTest::ElementsWithText(World.Elements(), TEXT("eam"));
	ASSERT_EQ(Ghost.Num(), 1);
	// The ghost is drawn by the field itself and not by a text block laid over it, which is why
	// the element's widget type is checked.
	EXPECT_EQ(Ghost[0]->WidgetType, FName(TEXT("SQel_ConsoleEditableText")));
	EXPECT_TRUE(SlateTest::MatchesScreenGolden(World.Window(), TEXT("Tests/ConsoleInterface/Screens/JoinTeamSuggested.screen")));

	EXPECT_TRUE(Press(EKeys::Right));
	EXPECT_EQ(Console().Input, FString(TEXT("JoinTeam")));
	EXPECT_EQ(FQel_ConsoleSubsystemTestAccess::CursorPosition(Console()), 8);
	EXPECT_EQ(Field().GetText().ToString(), FString(TEXT("JoinTeam")));
	EXPECT_EQ(Field().GetCursorLocation().GetOffset(), 8);
}

TEST_F(ConsoleWindowTest, TheServersAnswerToACommandShowsInTheLogOfAConsoleThatStaysOpen)
{
	Console().SetAutoCloseOnExecute(false);
	Console().SetPanelVisible(EQel_ConsoleUIToggle::Log, true);
	World.Toggle();
	SlateTest::TypeText(TEXT("JoinT"));
	World.Frame();
	Press(EKeys::Right);
	// The leading space matters: accepting the suggestion left "JoinTeam" with the caret at its
	// end, so this makes the line "JoinTeam Red".
	SlateTest::TypeText(TEXT(" Red"));
	World.Frame();
	EXPECT_TRUE(Press(EKeys::Enter));
	// The answer comes from the server, so the command and its reply need time to travel before
	// the log is read.
	World.Settle();
	ASSERT_TRUE(Console().bVisible);
	const FString Joined = World.Player()->GetName() + TEXT(" joined team Red.");
	EXPECT_TRUE(Console().GetLog().Contains(Joined)) << Console().GetLog().ToUtf8();
	// The log shows each message with its category.
	const TArray<const FSlateDrawElement*> Shown = SlateTest::ElementsWithText(World.Elements(), TEXT("[LogTemp] ") + Joined);
	EXPECT_EQ(Shown.Num(), 1) << "the log panel shows the server's line:\n" << World.Screen().ToUtf8();
	EXPECT_EQ(Console().Input, FString()) << "the line ran and was cleared";
}

// The events are sent by hand because the character event is the point here. Were the 'h' let
// through, the line would read "hx"; were the dropping to last one character too long, it would be
// empty.
TEST_F(ConsoleWindowTest, AHandledChordsCharacterIsDroppedAndTheNextCharacterIsTyped)
{
	World.Toggle();
	// Read first and compared by negation, so the test holds whether the History panel starts
	// shown or hidden.
	const bool bHistory = Console().bLibrary;
	const FModifierKeysState Ctrl(false, false, true, false, false, false, false, false, false);
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::H, Ctrl, 0, false, 0, 0)));
	FSlateApplication::Get().ProcessKeyCharEvent(FCharacterEvent(TEXT('h'), Ctrl, 0, false));
	FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::H, Ctrl, 0, false, 0, 0));
	SlateTest::TypeText(TEXT("x"));
	EXPECT_EQ(Console().bLibrary, !bHistory) << "the chord switched its panel";
	EXPECT_EQ(Console().Input, FString(TEXT("x")));

	// A held chord repeats: consumed, acting once.
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::H, Ctrl, 0, true, 0, 0)));
	EXPECT_EQ(Console().bLibrary, !bHistory);
}

TEST_F(ConsoleWindowTest, AClickOnTheGameClosesTheConsoleAndLeavesFocusThereAClickOnTheToolbarDoesNot)
{
	World.Toggle();
	World.Frame();
	// The first check box found in the view has to be the one that switches the History panel, as
	// the check on bLibrary below relies on it; reordering the toolbar would break this.
	UCheckBox* FirstToggle = World.FindInView<UCheckBox>();
	ASSERT_NE(FirstToggle, nullptr);
	const bool bHistory = Console().bLibrary;
	SlateTest::ClickWidget(*FirstToggle->GetCachedWidget());
	World.Frame(2);
	ASSERT_TRUE(Console().bVisible) << "focus moved inside the view";
	EXPECT_EQ(Console().bLibrary, !bHistory);
	EXPECT_EQ(World.Focused(), World.Input()->GetCachedWidget()) << "the line takes focus back after the click";

	// 8 units above the bottom edge, a point the console's view does not cover, so the press
	// reaches the game viewport.
	SlateTest::ClickAt(FVector2D(400.0, FConsoleWindowGame::ScreenSize.Y - 8.0));
	EXPECT_EQ(World.Focused(), World.Viewport());
	World.Frame();
	EXPECT_FALSE(Console().bVisible);
	// Unlike the toggle, which hands focus back to the widget that had it before, this close must
	// leave focus where the click put it.
	EXPECT_EQ(World.Focused(), World.Viewport()) << "closed without taking focus back";
}

TEST_F(ConsoleWindowTest, EscapeInThePreferencesClosesOnlyThemAndTheNextEscapeTheConsole)
{
	World.Toggle();
	World.Frame();
	UMenuAnchor* Anchor = World.FindInView<UMenuAnchor>();
	ASSERT_TRUE(Anchor && Anchor->GetContent());
	SlateTest::ClickWidget(*Anchor->GetContent()->GetCachedWidget());
	World.Frame(2);
	ASSERT_TRUE(Console().HasOpenPreferences());
	EXPECT_TRUE(Console().bVisible) << "focus in the popup is no focus lost";

	EXPECT_TRUE(Press(EKeys::Escape));
	EXPECT_FALSE(Console().HasOpenPreferences());
	EXPECT_TRUE(Console().bVisible);
	EXPECT_EQ(World.Focused(), World.Input()->GetCachedWidget());
	// Focus has just moved from the popup to the line; the extra frames show that this move is not
	// taken for focus leaving the console.
	World.Frame(2);
	EXPECT_TRUE(Console().bVisible);

	EXPECT_TRUE(Press(EKeys::Escape));
	EXPECT_FALSE(Console().bVisible);
}

TEST_F(ConsoleWindowTest, APressOnTheSettingsButtonThatClosedThePopupDoesNotReopenIt)
{
	World.Toggle();
	World.Frame();
	UMenuAnchor* Anchor = World.FindInView<UMenuAnchor>();
	ASSERT_TRUE(Anchor && Anchor->GetContent());
	// Kept so that both clicks land on the very same widget. The second press dismisses the popup
	// and its click then reaches the button: a plain toggle would find the popup closed and open
	// it again.
	const TSharedPtr<SWidget> Button = Anchor->GetContent()->GetCachedWidget();
	SlateTest::ClickWidget(*Button);
	World.Frame();
	ASSERT_TRUE(Console().HasOpenPreferences());
	SlateTest::ClickWidget(*Button);
	EXPECT_FALSE(Console().HasOpenPreferences());
	EXPECT_EQ(World.Focused(), World.Input()->GetCachedWidget());
}

// A held key arrives as one press followed by repeats, with no key up between them. A repeat is
// reported as handled but changes nothing, both before and after the press that closes the
// console; otherwise holding the shortcut would flicker it open and shut.
TEST_F(ConsoleWindowTest, TheConsoleShortcutClosesOnceAndItsRepeatsAreSwallowed)
{
	World.Toggle();
	const FKey ConsoleKey = GetDefault<UInputSettings>()->ConsoleKeys[0];
	const FModifierKeysState Alt(false, false, false, false, true, false, false, false, false);
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(ConsoleKey, Alt, 0, true, 0, 0)));
	EXPECT_TRUE(Console().bVisible) << "a repeat does not close";
	// The module's input pre-processor sees the chord first and toggles the console for it.
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(ConsoleKey, Alt, 0, false, 0, 0)));
	EXPECT_FALSE(Console().bVisible);
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(ConsoleKey, Alt, 0, true, 0, 0)));
	EXPECT_FALSE(Console().bVisible) << "nor does it open";
}

TEST(ConsoleWindowShortcuts, AltTildeOpensCtrlHSwitchesHistoryCtrl1RunsFavouriteOneAndNoneTypesItsCharacter)
{
	const FModifierKeysState Alt(false, false, false, false, true, false, false, false, false);
	const FModifierKeysState Ctrl(false, false, true, false, false, false, false, false, false);
	struct FCase
	{
		const char* What;
		// Typed into the open console before the chord; null while it is closed.
		const TCHAR* Before;
		FKey Key;
		FModifierKeysState Modifiers;
		// What the platform types with the chord, which must not reach the line.
		TCHAR Character;
		// The line once "x" is typed after the chord.
		const char* Line;
		bool bHistoryShown;
		// The line recorded with the console as its source, if any.
		const char* Ran;
	};
	const FCase Cases[] = {
		{"Alt+Tilde over the game opens the console", nullptr, EKeys::Tilde, Alt, TEXT('`'), "x", false, nullptr},
		{"Ctrl+H switches the History panel on", TEXT("Join"), EKeys::H, Ctrl, TEXT('h'), "Joinx", true, nullptr},
		// A line the console runs clears the input, as Enter does.
		{"Ctrl+1 runs favourite 1", TEXT("Join"), EKeys::One, Ctrl, TEXT('1'), "x", false, "JoinTeam Red"},
	};
	for (const FCase& Case : Cases)
	{
		// Declared before World and so destroyed after it: the settings are put back once the game
		// that used them is gone.
		FScopedDefaultObjectRestore RestoreSettings(UQel_ConsoleEditorSettings::StaticClass());
		FConsoleWindowGame World;
		ASSERT_TRUE(World.IsStarted());
		UQel_ConsoleSubsystem& Console = *World.Console();
		Console.SetPanelVisible(EQel_ConsoleUIToggle::History, false);
		Console.SetPanelVisible(EQel_ConsoleUIToggle::Favourites, true);
		Console.SetAutoCloseOnExecute(false);
		if (Case.Before)
		{
			World.Toggle();
			ASSERT_TRUE(Console.bVisible) << Case.What;
			Console.Favourites = {TEXT("JoinTeam Red")};
			SlateTest::TypeText(Case.Before);
		}
		else
		{
			// The player is at the client's game, as the demo puts them.
			ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(World.Viewport())) << Case.What;
		}
		// Counted after the setup, so a difference can come only from the chord and the "x".
		const int32 Records = Console.History.Num();

		// As the platform delivers a keystroke: key down, its character, key up.
		FSlateApplication& Application = FSlateApplication::Get();
		EXPECT_TRUE(Application.ProcessKeyDownEvent(FKeyEvent(Case.Key, Case.Modifiers, 0, false, Case.Character, 0))) << Case.What;
		Application.ProcessKeyCharEvent(FCharacterEvent(Case.Character, Case.Modifiers, 0, false));
		Application.ProcessKeyUpEvent(FKeyEvent(Case.Key, Case.Modifiers, 0, false, Case.Character, 0));
		World.Frame();
		// Goes to whatever widget has focus by now. With Ctrl+H the line grows from "Join" to
		// "Joinx", where a leaked character would make it "Joinhx". With Ctrl+1 the run clears
		// "Join" first, which leaves "x".
		SlateTest::TypeText(TEXT("x"));

		EXPECT_TRUE(Console.bVisible) << Case.What;
		ASSERT_NE(World.Input(), nullptr) << Case.What;
		EXPECT_EQ(World.Focused(), World.Input()->GetCachedWidget()) << Case.What;
		EXPECT_EQ(Console.Input.ToUtf8(), Case.Line) << Case.What << ": the chord's character is dropped, the next one typed";
		EXPECT_EQ(Console.bLibrary, Case.bHistoryShown) << Case.What;
		if (Case.Ran)
		{
			ASSERT_EQ(Console.History.Num(), Records + 1) << Case.What;
			EXPECT_EQ(Console.History[0].Command.ToUtf8(), Case.Ran) << Case.What;
			EXPECT_EQ(Console.History[0].Source.ToUtf8(), "Console") << Case.What;
		}
		else
		{
			EXPECT_EQ(Console.History.Num(), Records) << Case.What << ": nothing ran";
		}
	}
}

TEST(ConsoleWindowClasses, WithoutTheScriptClassesOrWithOthersTheConsoleDoesNotOpen)
{
	struct FCase
	{
		const char* What;
		const TCHAR* Replaced;
		// Null leaves the class removed; otherwise a class of the same name is added on this base,
		// so the name exists but the class is of the wrong kind.
		UClass* Base;
	};
	const FCase Cases[] = {
		{"no view class", TEXT("DeveloperConsoleView"), nullptr},
		{"no layer class", TEXT("DeveloperConsoleInputLayer"), nullptr},
		{"a view of another base", TEXT("DeveloperConsoleView"), UMMWidget::StaticClass()},
		{"a layer of another base", TEXT("DeveloperConsoleInputLayer"), UCommonActivatableWidget::StaticClass()},
	};
	for (const FCase& Case : Cases)
	{
		FConsoleWindowGame World;
		ASSERT_TRUE(World.IsStarted());
		// Done after the game has started and before the first toggle, because the console needs
		// the classes when it opens.
		FAngelscriptClassGenerator::RemoveClass(Case.Replaced);
		if (Case.Base)
		{
			FAngelscriptClassGenerator::AddClass(FAngelscriptClassBuilder(Case.Replaced, Case.Base));
		}
		// A toast that shows is all the toggle takes away, and it says nothing of why.
		TSharedPtr<FQel_ConsoleExecutionToast>& Toast = FQel_ConsoleSubsystemTestAccess::Toast(*World.Console());
		// Toast is a reference to the session's own pointer, so this plants the toast in the
		// console, which is how the toggle comes to hide it.
		Toast = MakeShared<FQel_ConsoleExecutionToast>();
		FQel_ConsoleRecord Ran;
		Ran.Id = TEXT("ran");
		Ran.Command = TEXT("JoinTeam Red");
		Toast->Show(World.Player()->GetLocalPlayer(), Ran.Id, Ran.Command, Ran);
		ASSERT_TRUE(Toast->IsShown()) << Case.What;
		FWatchedLog Log;
		World.Toggle();
		EXPECT_FALSE(World.Console()->bVisible) << Case.What;
		EXPECT_EQ(World.View(), nullptr) << Case.What;
		EXPECT_FALSE(Toast->IsShown()) << Case.What;
		EXPECT_EQ(Log.Take(), std::vector<std::string>()) << Case.What;
		World.Frame(2);
		// Had the failed attempt left the state half changed, this toggle could act on it; it has
		// to fail just as the first did.
		World.Toggle();
		EXPECT_FALSE(World.Console()->bVisible) << Case.What;
	}
}
