// The settings page: its categories and rows with and without the command set, the shortcut rows' capture,
// Clear and Reset through the widgets, the Shortcut Error rows, the rows greying out with the console
// switch, and the settings' own saving of edits made on the page.
#include "SettingsPageTestSupport.h"

#include "Qel_ConsoleFavourites.h"
#include "Widgets/Input/SEditableText.h"

#include <vector>

using namespace SettingsPageTest;
using ShortcutTest::Ctrl;

namespace
{
	// Ends in a newline because Shown puts one after each text it finds.
	const char* const KeyboardOnly = "Choose a keyboard key, optionally with Ctrl, Alt or Shift.\n";
	// What ErrorRows returns when its four rows are all collapsed: each entry is followed by a
	// semicolon, the last one too.
	const char* const NoErrors = "hidden;hidden;hidden;hidden;";

	// One line per category: "Name (Display Name): row | row | ...".
	std::vector<std::string> Outline(const FDetailLayoutRecord& Record)
	{
		// Turns the layout into plain strings, so that a mismatch in order, name or row shows as
		// readable text.
		std::vector<std::string> Lines;
		for (const FDetailLayoutCategoryRecord& Category : Record.Categories)
		{
			FString Line = Category.Name.ToString() + TEXT(" (") + Category.DisplayName.ToString() + TEXT("):");
			for (int32 Index = 0; Index < Category.Rows.Num(); ++Index)
			{
				// The first row follows the colon after a space and later rows after a bar, so a
				// category without rows ends at its colon.
				Line += (Index == 0 ? TEXT(" ") : TEXT(" | ")) + Category.Rows[Index].Name;
			}
			Lines.push_back(Line.ToUtf8());
		}
		return Lines;
	}

	// Expected with and without the command set, which is why both layout tests share it.
	const std::vector<std::string> FirstFour = {
		"Developer Console (Developer Console): bEnabled | Restart Required",
		"Visible Panels (Visible Panels): bShowHistory | bShowLog | bShowFavourites | bShowCommon | bShowStateSummary",
		"Console Behavior (Console Behavior): bAutoCloseOnExecute | bAutoCloseOnFocusLost | CommandFeedbackDuration | bMaximized | bAutoScrollToLatest | PanelHeight",
		"Favourites (Favourites): FavouriteCommands | Favourite commands and status",
	};
	// Two entries, not four: literals without a comma between them join into one string, so the
	// State Summary rows form a single line.
	const std::vector<std::string> DefaultTail = {
		"Appearance (Appearance): BackgroundOpacity",
		"State Summary Categories (State Summary Categories): VantrelState | VantrelState.Gameplay | VantrelState.DebugTools | VantrelState.Rendering | VantrelState.Scalability"
		" | VantrelState.Audio | VantrelState.Networking | VantrelState.Other | UnrealState | UnrealState.Gameplay | UnrealState.DebugTools | UnrealState.Rendering"
		" | UnrealState.Scalability | UnrealState.Audio | UnrealState.Networking | UnrealState.Other",
	};

	std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> Parts)
	{
		// Appends the parts in the order given, which is the order the categories must have on the
		// page.
		std::vector<std::string> All;
		for (const std::vector<std::string>& Part : Parts)
		{
			All.insert(All.end(), Part.begin(), Part.end());
		}
		return All;
	}

	using SettingsPage = FSettingsPage;

	// SetUp asks this override before it registers the commands, and TearDown unregisters them
	// only if they are registered, so the rest of the fixture works unchanged.
	class SettingsPageWithoutCommandSet : public FSettingsPage
	{
	protected:
		bool WithCommandSet() const override { return false; }
	};
}

TEST_F(SettingsPage, LaysOutTheSettingsThenOneShortcutRowPerCommandAndAnErrorRowPerShortcutCategory)
{
	const FDetailLayoutRecord Layout = Record();
	// A category's name and its displayed title can differ: "Console UI" is titled Console
	// Controls. The lookups below go by the name.
	EXPECT_EQ(Outline(Layout), Join({FirstFour,
		{
			"Input (Input): Keyboard Shortcut | bOverrideDefaultConsole | Shortcut Error",
			"Console UI (Console Controls): Active only while the developer console is open. | History | Log | Common | Favourites | Maximize | Auto-Close on Execute"
			" | Auto-scroll to latest | State summary | Override Default Console | Shortcut Error",
			"Favourite Slots (Favourite Slots): Active only while the developer console and its Favourites panel are open. | Favourite 1 | Favourite 2 | Favourite 3"
			" | Favourite 4 | Favourite 5 | Favourite 6 | Favourite 7 | Favourite 8 | Favourite 9 | Favourite 10 | Shortcut Error",
			"Common Commands (Common Commands): Active only while the developer console and its Common panel are open. | Get and equip tools"
			" | Infinite stamina for all players | Help, I'm stuck | Free building and crafting | Toggle God mode | Restore life / revive | Respawn at base"
			" | Teleport to where I'm looking | Time: 10x | Time: normal | HUD visibility overlay | Shortcut Error",
		},
		DefaultTail}));
	// Index 0 is Developer Console, the first line of the outline just checked.
	EXPECT_EQ(Layout.Categories[0].Priority, ECategoryPriority::Important);

	// Each shortcut row shows its command's chord in a value column at least 350 wide; no error shows yet.
	EXPECT_EQ(Shown(Selector(TEXT("Input"), TEXT("Keyboard Shortcut"))), "Alt+`\n");
	EXPECT_EQ(Shown(Selector(TEXT("Console UI"), TEXT("History"))), "Ctrl+H\n");
	// This command has no default chord, so it reads Unassigned on a fresh project; the reset test
	// relies on that too.
	EXPECT_EQ(Shown(Selector(TEXT("Console UI"), TEXT("Override Default Console"))), "Unassigned\n");
	EXPECT_EQ(Shown(Selector(TEXT("Favourite Slots"), TEXT("Favourite 10"))), "Ctrl+0\n");
	EXPECT_EQ(Shown(Selector(TEXT("Common Commands"), TEXT("Toggle God mode"))), "Ctrl+G\n");
	EXPECT_EQ(Row(TEXT("Console UI"), TEXT("History")).MinValueWidth, 350.0f);
	EXPECT_EQ(Shown(Row(TEXT("Console UI"), TEXT("History")).NameWidget), "History\n");
	EXPECT_EQ(ErrorRows(), NoErrors);
	// The line break before "tracking." comes from wrapping in the 960-wide window, so another
	// window or column width would move it.
	EXPECT_EQ(Shown(Row(TEXT("Developer Console"), TEXT("Restart Required")).RowWidget),
		"Restart the editor after changing Enable Developer Console. Disabled sessions use Unreal's console without command\ntracking.\n");
}

TEST_F(SettingsPageWithoutCommandSet, HasTheFirstFourCategoriesAndLeavesTheRestToTheirDefaultRows)
{
	EXPECT_EQ(Outline(Record()), Join({FirstFour, {"Input (Input): bOverrideDefaultConsole"}, DefaultTail}));
	// Searches from the root of the view, so a shortcut row in any category would be found.
	EXPECT_EQ(FindWidget(View, FName(TEXT("SInputKeySelector"))), nullptr);
}

TEST_F(SettingsPage, ClearUnbindsTheCommandShowsUnassignedAndWritesTheBindings)
{
	// The assertion also covers the lookup and the click: a button that could not be reached would
	// otherwise look like a Clear without effect.
	ASSERT_TRUE(SlateTest::ClickWidget(*Button(TEXT("Console UI"), TEXT("History"), TEXT("Clear"))));
	Frame();

	EXPECT_EQ(ShortcutTest::Text(QelConsole::EffectiveChord(Toggle(EQel_ConsoleUIToggle::History))), "<unbound>");
	EXPECT_EQ(Shown(Selector(TEXT("Console UI"), TEXT("History"))), "Unassigned\n");
	// Clearing leaves an explicit entry with Key=None, which sets it apart from a command at its
	// default, for which nothing is stored. Here the default Ctrl+H has been taken away on
	// purpose.
	EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni),
		"[UserDefinedChords]\n"
		"UserDefinedChords=(BindingContext=\"QelDeveloperConsole\",CommandName=\"History\",ChordIndex=0,Key=None,bShift=False,bCtrl=False,bAlt=False,bCmd=False)\n");
	EXPECT_EQ(ErrorRows(), NoErrors);
}

TEST_F(SettingsPage, ResetGivesACommandWithoutADefaultNoShortcut)
{
	const TSharedPtr<FUICommandInfo> Override = Toggle(EQel_ConsoleUIToggle::OverrideDefaultConsole);
	FText Error;
	// Set through the shared function and not through the page, so the row has to pick the new
	// chord up by itself in the next frame.
	ASSERT_TRUE(QelConsole::SetShortcut(Ctrl(EKeys::Q), Override, Error));
	Frame();
	ASSERT_EQ(Shown(Selector(TEXT("Console UI"), TEXT("Override Default Console"))), "Ctrl+Q\n");
	// Shows that there is an entry to remove; without it, the empty file at the end would prove
	// little.
	ASSERT_NE(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni).find("OverrideDefaultConsole"), std::string::npos);

	ASSERT_TRUE(SlateTest::ClickWidget(*Button(TEXT("Console UI"), TEXT("Override Default Console"), TEXT("Reset"))));
	Frame();

	// With no default to go back to, Reset ends where Clear would on screen, but the file differs:
	// no Key=None entry stays behind.
	EXPECT_EQ(ShortcutTest::Text(QelConsole::EffectiveChord(Override)), "<unbound>");
	EXPECT_EQ(Shown(Selector(TEXT("Console UI"), TEXT("Override Default Console"))), "Unassigned\n");
	// Back at its default, the command has nothing left in the file.
	EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni), "");
}

TEST_F(SettingsPage, ResetOntoADefaultAnotherCommandHoldsShowsTheConflictInEveryErrorRow)
{
	const TSharedPtr<FUICommandInfo> History = Toggle(EQel_ConsoleUIToggle::History);
	FText Error;
	// The order matters: History moves to F5 first and so frees Ctrl+H, which Log can then take.
	// The other way round, Log would be refused.
	ASSERT_TRUE(QelConsole::SetShortcut(FInputChord(EKeys::F5), History, Error));
	ASSERT_TRUE(QelConsole::SetShortcut(Ctrl(EKeys::H), Toggle(EQel_ConsoleUIToggle::Log), Error));
	const std::string Before = FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni);

	// Reset asks for History's default, Ctrl+H, which Log now holds, so it has to be refused.
	ASSERT_TRUE(SlateTest::ClickWidget(*Button(TEXT("Console UI"), TEXT("History"), TEXT("Reset"))));
	Frame();

	const std::string Conflict = "This shortcut is already assigned to Log. Choose another shortcut.\n";
	// The page keeps one error text and the four rows all show it, so a conflict in Console UI is
	// also visible under Input and the others.
	EXPECT_EQ(ErrorRows(), Conflict + ";" + Conflict + ";" + Conflict + ";" + Conflict + ";");
	EXPECT_EQ(Shown(Selector(TEXT("Console UI"), TEXT("History"))), "F5\n");
	// A refused reset leaves both the binding and the file alone; the bindings are compared with
	// what they were just before the click.
	EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni), Before);
}

TEST_F(SettingsPage, CapturingAMouseButtonOrALoneModifierShowsTheKeyboardOnlyTextAndKeepsTheChord)
{
	struct FCase
	{
		const char* What;
		TFunction<void(const SWidget& Selector)> Press;
	};
	// The mouse cases click on the selector, which is why Press receives it. The key cases go to
	// whatever has the focus, which the selector holds while it listens. In FModifierKeysState the
	// third flag is the left Ctrl key.
	const FCase Cases[] = {
		{"the right mouse button", [](const SWidget& Selector) { SlateTest::ClickWidget(Selector, EKeys::RightMouseButton); }},
		{"the middle mouse button with Ctrl",
			[](const SWidget& Selector) { SlateTest::ClickWidget(Selector, EKeys::MiddleMouseButton, FModifierKeysState(false, false, true, false, false, false, false, false, false)); }},
		{"Shift pressed and let go alone", [](const SWidget&) { SlateTest::PressChord(FInputChord(EKeys::LeftShift)); }},
		{"right Alt pressed and let go alone", [](const SWidget&) { SlateTest::PressChord(FInputChord(EKeys::RightAlt)); }},
	};
	// Looked up once for all the cases: a refused capture does not build the page again, so the
	// widget stays the one on screen.
	const TSharedPtr<SInputKeySelector> History = Selector(TEXT("Console UI"), TEXT("History"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// Each case starts with no error showing: capturing the chord the command has clears it.
		SlateTest::ClickWidget(*History);
		SlateTest::PressChord(Ctrl(EKeys::H));
		Frame();
		// An error left from the case before would make the check after the press pass for the
		// wrong reason.
		ASSERT_EQ(ErrorRows(), NoErrors);

		SlateTest::ClickWidget(*History);
		Frame();
		// Confirms that the selector is listening; a right click on an idle one would not test the
		// capture.
		EXPECT_EQ(Shown(History), "Press a shortcut...\n");
		Case.Press(*History);
		Frame();

		EXPECT_EQ(ErrorRows(), std::string(KeyboardOnly) + ";" + KeyboardOnly + ";" + KeyboardOnly + ";" + KeyboardOnly + ";");
		EXPECT_EQ(Shown(History), "Ctrl+H\n");
		// The refused input also ends the capture, so the next key is not swallowed.
		EXPECT_FALSE(History->GetIsSelectingKey());
		// The file was not even created, neither by the refused input nor by capturing Ctrl+H
		// again at the top of each case. After a reset it reads as empty instead.
		EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni), "<missing>");
	}
}

TEST_F(SettingsPage, CapturingTheChordTheCommandHasWritesNothingAndClearsTheError)
{
	const TSharedPtr<SInputKeySelector> History = Selector(TEXT("Console UI"), TEXT("History"));
	SlateTest::ClickWidget(*History);
	// The right click during the capture is refused and brings up the error that the second
	// capture has to clear.
	SlateTest::ClickWidget(*History, EKeys::RightMouseButton);
	Frame();
	// Without an error on show here, the check for its disappearance would prove nothing.
	ASSERT_NE(ErrorRows(), NoErrors);

	SlateTest::ClickWidget(*History);
	SlateTest::PressChord(Ctrl(EKeys::H));
	Frame();

	EXPECT_EQ(ErrorRows(), NoErrors);
	EXPECT_EQ(Shown(History), "Ctrl+H\n");
	// Ctrl+H is already History's chord, so accepting it clears the error without storing a
	// binding.
	EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni), "<missing>");
}

TEST_F(SettingsPage, ACapturedChordRebindsTheCommandAndEscapeCapturesNothing)
{
	const TSharedPtr<SInputKeySelector> Favourite = Selector(TEXT("Favourite Slots"), TEXT("Favourite 1"));
	SlateTest::ClickWidget(*Favourite);
	// Escape ends the capture and is not taken as the new key, so Favourite 1 keeps Ctrl+1.
	SlateTest::PressChord(FInputChord(EKeys::Escape));
	Frame();
	EXPECT_EQ(Shown(Favourite), "Ctrl+1\n");
	EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni), "<missing>");

	SlateTest::ClickWidget(*Favourite);
	// The flags after the key are Shift, Ctrl, Alt and Cmd in that order, so this is Ctrl+Shift+K.
	SlateTest::PressChord(FInputChord(EKeys::K, true, true, false, false));
	Frame();
	EXPECT_EQ(Shown(Favourite), "Ctrl+Shift+K\n");
	// The array counts from 0 while the labels and command names count from 1: slot 0 is Favourite
	// 1 on the page and FavouriteSlot1 in the file.
	EXPECT_EQ(ShortcutTest::Text(QelConsole::EffectiveChord(Set().FavouriteSlots[0])), "Ctrl+Shift+K");
	EXPECT_NE(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni).find("CommandName=\"FavouriteSlot1\",ChordIndex=0,Key=K,bShift=True,bCtrl=True"), std::string::npos);
	EXPECT_EQ(ErrorRows(), NoErrors);
}

TEST_F(SettingsPage, SwitchingTheConsoleOffGreysEveryShortcutRowWithoutBuildingThePageAgain)
{
	const FDetailLayoutRecord Before = Record();
	// Recognises a shortcut row by the key selector in its value column, which leaves out the hint
	// texts, the error rows and the ordinary settings.
	const auto ShortcutRows = [](const FDetailLayoutRecord& Layout) {
		TArray<FDetailLayoutRowRecord> Rows;
		for (const FDetailLayoutCategoryRecord& Category : Layout.Categories)
		{
			for (const FDetailLayoutRowRecord& Row : Category.Rows)
			{
				if (FindWidget(Row.ValueWidget, FName(TEXT("SInputKeySelector"))))
				{
					Rows.Add(Row);
				}
			}
		}
		return Rows;
	};
	// One under Input, nine under Console UI, ten favourite slots and eleven common commands.
	// Adding a command changes this number and the outline in the layout test.
	ASSERT_EQ(ShortcutRows(Before).Num(), 31);

	// The switch's own check box, as the user clicks it.
	const TSharedPtr<SWidget> Switch = Row(TEXT("Developer Console"), TEXT("bEnabled")).ValueWidget;
	ASSERT_TRUE(SlateTest::ClickWidget(*Switch));
	Frame();
	ASSERT_FALSE(Settings()->bEnabled);

	const FDetailLayoutRecord After = Record();
	// An equal build count means the rows went grey where they are; a rebuild would also throw
	// away a capture in progress.
	EXPECT_EQ(After.BuildCount, Before.BuildCount);
	const TArray<FDetailLayoutRowRecord> Greyed = ShortcutRows(After);
	ASSERT_EQ(Greyed.Num(), 31);
	for (int32 Index = 0; Index < Greyed.Num(); ++Index)
	{
		SCOPED_TRACE(Greyed[Index].Name.ToUtf8());
		EXPECT_FALSE(Greyed[Index].bEnabled);
		// Both lists are collected in page order, so the same index is the same row, and comparing
		// the pointers shows that its widget was kept.
		EXPECT_EQ(Greyed[Index].RowWidget, ShortcutRows(Before)[Index].RowWidget);
	}
	// The override switch has the console switch as its edit condition; the rest of the page stays editable.
	EXPECT_FALSE(Row(TEXT("Input"), TEXT("bOverrideDefaultConsole")).bEnabled);
	// The switch itself must stay usable, or the console could not be turned on again from this
	// page.
	EXPECT_TRUE(Row(TEXT("Developer Console"), TEXT("bEnabled")).bEnabled);
	EXPECT_TRUE(Row(TEXT("Visible Panels"), TEXT("bShowLog")).bEnabled);

	// A greyed row is drawn disabled and takes no clicks.
	const TSharedPtr<SWidget> Clear = Button(TEXT("Console UI"), TEXT("History"), TEXT("Clear"));
	const TArray<const FSlateDrawElement*> Painted = SlateTest::ElementsOf(Screen.Elements(), *Clear);
	// With nothing painted, the loop below would pass without having checked anything.
	ASSERT_FALSE(Painted.IsEmpty());
	for (const FSlateDrawElement* Element : Painted)
	{
		EXPECT_TRUE(EnumHasAnyFlags(Element->DrawEffects, ESlateDrawEffect::DisabledEffect));
	}
	SlateTest::ClickWidget(*Clear);
	// The result of the click is not tested; what counts is that History still has its chord.
	EXPECT_EQ(ShortcutTest::Text(QelConsole::EffectiveChord(Toggle(EQel_ConsoleUIToggle::History))), "Ctrl+H");

	// The check box found before the first click is still the one on screen, since the page was
	// not built again.
	ASSERT_TRUE(SlateTest::ClickWidget(*Switch));
	Frame();
	ASSERT_TRUE(Settings()->bEnabled);
	EXPECT_TRUE(Row(TEXT("Console UI"), TEXT("History")).bEnabled);
	EXPECT_TRUE(Row(TEXT("Input"), TEXT("bOverrideDefaultConsole")).bEnabled);
}

TEST_F(SettingsPage, AFinishedEditOfAFavouriteSavesAndNotifiesAndOneStillInProgressDoesNeither)
{
	struct FCase
	{
		const char* What;
		TFunction<void(FSettingsPage&)> Edit;
		bool bWritten;
		int32 Notified;
	};
	// Makes an edit that sets the second favourite through the details view with a given change
	// type, without touching a widget. ChangeType is captured by value because the returned lambda
	// runs long after this call has ended.
	const auto Seam = [](EPropertyChangeType::Type ChangeType) {
		return [ChangeType](FSettingsPage& Page) {
			FString Error;
			EXPECT_TRUE(Page.View->SetPropertyValueFromText(TEXT("FavouriteCommands[1]"), TEXT("ghost"), ChangeType, Error)) << Error.ToUtf8();
		};
	};
	const FCase Cases[] = {
		{"typed into its field and committed with Enter", [](FSettingsPage& Page) {
			 const TSharedPtr<SWidget> Field = FindWidget(Page.Row(TEXT("Favourites"), TEXT("FavouriteCommands[1]")).ValueWidget, FName(TEXT("SEditableText")));
			 // A failure here leaves the lambda, not the test, so the checks after the edit still
			 // run and report as well.
			 ASSERT_TRUE(Field.IsValid());
			 SlateTest::ClickWidget(*Field);
			 // Selecting everything first makes the typed text replace "god"; otherwise it would
			 // be added to it.
			 StaticCastSharedPtr<SEditableText>(Field)->SelectAllText();
			 SlateTest::TypeText(TEXT("ghost"));
			 SlateTest::PressChord(FInputChord(EKeys::Enter));
		 }, true, 1},
		{"a finished edit", Seam(EPropertyChangeType::ValueSet), true, 1},
		{"an edit still in progress", Seam(EPropertyChangeType::Interactive), false, 0},
	};
	const FString& SettingsFile = Settings()->GetClass()->GetConfigName();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Settings()->FavouriteCommands = {TEXT("stat fps"), TEXT("god")};
		// Puts the starting list into the file, so that the comparison of Before and After sees
		// the edit and nothing else.
		Settings()->SavePreference(NAME_None, true);
		// The list grew: its rows come with the next frame.
		Frame();
		const std::string Before = FScopedConfigSystem::ReadFile(SettingsFile);
		int32 Notified = 0;
		// Added after the save above and removed right after the edit, so the count belongs to the
		// edit. The lambda refers to a local of this loop pass and must not outlive it.
		const FDelegateHandle Listener = FQel_ConsoleFavourites::OnChanged().AddLambda([&Notified] { ++Notified; });

		Case.Edit(*this);
		FQel_ConsoleFavourites::OnChanged().Remove(Listener);

		// The value changes in memory in all three cases, the unfinished edit included; saving and
		// notifying are what depend on the change type.
		EXPECT_EQ(Settings()->FavouriteCommands, TArray<FString>({TEXT("stat fps"), TEXT("ghost")}));
		const std::string After = FScopedConfigSystem::ReadFile(SettingsFile);
		EXPECT_EQ(After != Before, Case.bWritten);
		// A changed file alone could hold something else, so the new value is looked for as well.
		EXPECT_EQ(After.find("ghost") != std::string::npos, Case.bWritten);
		EXPECT_EQ(Notified, Case.Notified);
	}
}

// Works without the fixture and its window, so it registers and unregisters the command set
// itself.
TEST(SettingsPageGuard, AShortcutChangeAskedForWhileOneIsBeingAppliedIsIgnored)
{
	FScopedConfigSystem Config;
	FScopedDefaultObjectRestore RestoreInput{UInputSettings::StaticClass()};
	FQel_ConsoleCommandSet::Register();
	const TSharedPtr<FUICommandInfo> History = FQel_ConsoleCommandSet::Get().UIToggleCommands.FindRef(EQel_ConsoleUIToggle::History);
	const TSharedPtr<FUICommandInfo> Log = FQel_ConsoleCommandSet::Get().UIToggleCommands.FindRef(EQel_ConsoleUIToggle::Log);
	// The customization is used directly, with no details view around it, so that the test can
	// call its setter and read its guard flag and error text.
	const TSharedRef<FQel_ConsoleEditorSettingsCustomization> Page = StaticCastSharedRef<FQel_ConsoleEditorSettingsCustomization>(FQel_ConsoleEditorSettingsCustomization::MakeInstance());

	// A listener of the binding manager hears of the change while it is being made, and asks for another.
	int32 Heard = 0;
	const FDelegateHandle Listener = FInputBindingManager::Get().RegisterUserDefinedChordChanged(FOnUserDefinedChordChanged::FDelegate::CreateLambda([&](const FUICommandInfo&) {
		++Heard;
		EXPECT_TRUE(Page->bApplyingShortcut);
		// Runs inside the outer SetShortcutSelector call, before that one has returned, and has to
		// be dropped without a trace.
		Page->SetShortcutSelector(Ctrl(EKeys::Q), Log, 1);
	}));
	Page->SetShortcutSelector(Ctrl(EKeys::Y), History, 0);
	// Removed before the second request below, which would otherwise call the listener again.
	FInputBindingManager::Get().UnregisterUserDefinedChordChanged(Listener);

	// Had the nested request been applied, its own change would have been announced too and the
	// count would be above 1.
	EXPECT_EQ(Heard, 1);
	EXPECT_EQ(ShortcutTest::Text(QelConsole::EffectiveChord(History)), "Ctrl+Y");
	// Log still has its default chord.
	EXPECT_EQ(ShortcutTest::Text(QelConsole::EffectiveChord(Log)), "Ctrl+L");
	// The flag must be down again after the call, or each later change on this page would be
	// ignored.
	EXPECT_FALSE(Page->bApplyingShortcut);

	// Once the first change is done, the next is applied.
	Page->SetShortcutSelector(Ctrl(EKeys::Q), Log, 1);
	EXPECT_EQ(ShortcutTest::Text(QelConsole::EffectiveChord(Log)), "Ctrl+Q");
	EXPECT_TRUE(Page->ErrorText.IsEmpty());
	// The set is global and the page fixture's SetUp asserts that it is not registered, so leaving
	// it behind would fail the tests that follow.
	FQel_ConsoleCommandSet::Unregister();
}
