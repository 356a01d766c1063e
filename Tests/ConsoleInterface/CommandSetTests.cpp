// The console's UI command set: its commands with their texts and default chords, one chord per command
// after start-up, what every function answers without the set, and the view's shortcut texts.
#include "ShortcutTestSupport.h"

#include "Host/QelGameHost.h"
#include "Misc/ConfigCacheIni.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Qel_ConsoleEditorSettingsCustomization.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleView.h"
#include "Styling/AppStyle.h"

#include <vector>

using namespace ShortcutTest;

namespace
{
	// The same text as the binding context of the command set, but used here to load and unload
	// the module.
	const FName ModuleName(TEXT("QelDeveloperConsole"));
	const FName PropertyEditor(TEXT("PropertyEditor"));

	// One row per command: name, label, description, kind and primary default chord, parted by
	// bars. Any interface type other than a toggle button is written as "button", and a missing
	// chord reads "<unbound>".
	std::string Describe(const FUICommandInfo& Command)
	{
		const char* Kind = Command.GetUserInterfaceType() == EUserInterfaceActionType::ToggleButton ? "toggle" : "button";
		return (Command.GetCommandName().ToString() + TEXT(" | ") + Command.GetLabel().ToString() + TEXT(" | ") + Command.GetDescription().ToString()).ToUtf8() + " | " + Kind
			+ " | " + Text(Command.GetDefaultChord(EMultipleKeyBindingIndex::Primary));
	}

	std::vector<std::string> DescribeContext()
	{
		// Asks the binding manager rather than the set, so the rows show what was really
		// registered under the context, in the order it is handed back.
		TArray<TSharedPtr<FUICommandInfo>> Commands;
		FInputBindingManager::Get().GetCommandInfosFromContext(FName(TEXT("QelDeveloperConsole")), Commands);
		std::vector<std::string> Rows;
		for (const TSharedPtr<FUICommandInfo>& Command : Commands)
		{
			Rows.push_back(Describe(*Command));
		}
		return Rows;
	}

	using CommandSet = FCommandSetTest;

	class CommandSetWithoutConsoleKeys : public FCommandSetTest
	{
	protected:
		// Changes the class default object before registration, because the console toggle's
		// default chord is worked out from the console keys at that moment; emptying them
		// afterwards would leave the chord as it was.
		void BeforeRegister() override { GetMutableDefault<UInputSettings>()->ConsoleKeys.Empty(); }
	};
}

TEST_F(CommandSet, RegistersEachCommandInOrderWithItsTextsKindAndOneDefaultChord)
{
	const std::vector<std::string> Rows = DescribeContext();
	// 31 is 1 console toggle, 9 panel toggles, 10 favourite slots and 11 common commands. It is an
	// assertion that stops the test, since the rows are indexed up to 30 below.
	ASSERT_EQ(Rows.size(), 31u);
	const std::vector<std::string> Expected = {
		"ToggleConsole | Toggle Enhanced Console | Open or close the enhanced developer console in the focused play viewport. | button | Alt+`",
		"History | History | Show or hide command history. | toggle | Ctrl+H",
		"Log | Log | Show or hide command output. | toggle | Ctrl+L",
		"Common | Common | Show or hide common commands. | toggle | Ctrl+O",
		"Favourites | Favourites | Show or hide favourite commands. | toggle | Ctrl+F",
		"Maximize | Maximize | Use the full available console height. | toggle | Ctrl+M",
		"AutoClose | Auto-Close on Execute | Close after executing a command. | toggle | Ctrl+E",
		"AutoScroll | Auto-scroll to latest | Follow the latest command output. | toggle | Ctrl+S",
		"StateSummary | State summary | Show non-default cheat and CVar state. Off stops sampling. | toggle | Ctrl+D",
		"OverrideDefaultConsole | Override Default Console | Open the developer console with the unmodified console key in game sessions. | toggle | <unbound>",
		"FavouriteSlot1 | Favourite 1 | Run the command in this position, only while Favourites is open. | button | Ctrl+1",
	};
	EXPECT_EQ(std::vector<std::string>(Rows.begin(), Rows.begin() + 11), Expected);
	EXPECT_EQ(Rows[18], "FavouriteSlot9 | Favourite 9 | Run the command in this position, only while Favourites is open. | button | Ctrl+9");
	// The tenth slot takes the digit 0, as the digits run out after 9; the zero-based slot 9 is
	// therefore Ctrl+0.
	EXPECT_EQ(Rows[19], "FavouriteSlot10 | Favourite 10 | Run the command in this position, only while Favourites is open. | button | Ctrl+0");
	// Common commands come after the favourite slots. Their names carry the prefix "Common."
	// before the table's id, and the description starts with the console command that is run.
	EXPECT_EQ(Rows[20], "Common.Tools | Get and equip tools | pw.Cheat.GiveTools - only while Common is open. | button | Ctrl+T");
	EXPECT_EQ(Rows[30], "Common.HUD | HUD visibility overlay | pw.Debug.HUDOverlay - only while Common is open. | button | Ctrl+W");

	EXPECT_EQ(Set().GetContextName(), FName(TEXT("QelDeveloperConsole")));
	EXPECT_EQ(Set().GetContextDesc().ToString(), FString(TEXT("Developer Console")));
	EXPECT_EQ(Set().GetContextParent(), FName());
	EXPECT_EQ(Set().GetStyleSetName(), FAppStyle::GetAppStyleSetName());
	EXPECT_EQ(Set().FavouriteSlots.Num(), 10);
	EXPECT_EQ(Set().UIToggleCommands.Num(), 9);
	EXPECT_EQ(Set().CommonCommandInfos.Num(), 11);
	TArray<TSharedPtr<FUICommandInfo>> Commands;
	FInputBindingManager::Get().GetCommandInfosFromContext(Set().GetContextName(), Commands);
	for (const TSharedPtr<FUICommandInfo>& Command : Commands)
	{
		// A second default chord would be one more way to trigger a command, which breaks the rule
		// of one chord per command.
		EXPECT_FALSE(Command->GetDefaultChord(EMultipleKeyBindingIndex::Secondary).Key.IsValid()) << Describe(*Command);
	}
}

TEST_F(CommandSetWithoutConsoleKeys, TheConsoleToggleHasNoDefaultChordAndMatchesNoKey)
{
	EXPECT_EQ(Text(QelConsole::DefaultChord(Set().ToggleConsole)), "<unbound>");
	EXPECT_EQ(Text(QelConsole::EffectiveChord(Set().ToggleConsole)), "<unbound>");
	// The chord that the console toggle has when console keys are set; without them it must be an
	// ordinary key press.
	EXPECT_FALSE(QelConsole::MatchesConsoleShortcut(Press(EKeys::Tilde, LeftAlt)));
	// An unbound chord holds an invalid key, and so does this press. A plain comparison would find
	// the two equal and open the console, so an invalid key has to be ruled out before comparing.
	EXPECT_FALSE(QelConsole::MatchesConsoleShortcut(Press(FKey())));
	EXPECT_FALSE(QelConsole::MatchesConsoleShortcut(Press(FKey(), LeftAlt)));
}

TEST_F(CommandSet, TheViewShowsTheLabelsAndShortcutsOfTheSetsCommands)
{
	EXPECT_EQ(UQel_ConsoleView::GetToggleCommand(), Set().ToggleConsole);
	struct FCase
	{
		const char* What;
		FString Actual;
		const char* Expected;
	};
	// Slots count from 0 and anything outside 0 to 9 gives an empty text, as do None and an
	// unknown id. "tools" finds the entry "Tools" because names compare ignoring case. An unbound
	// command shows as empty here, not as the "<unbound>" that the test helper writes.
	const FCase Cases[] = {
		{"a toggle's label", UQel_ConsoleView::GetUIToggleLabel(EQel_ConsoleUIToggle::AutoClose), "Auto-Close on Execute"},
		{"no toggle's label", UQel_ConsoleView::GetUIToggleLabel(EQel_ConsoleUIToggle::None), ""},
		{"a toggle's shortcut", UQel_ConsoleView::GetUIToggleShortcut(EQel_ConsoleUIToggle::History), "Ctrl+H"},
		{"an unbound toggle", UQel_ConsoleView::GetUIToggleShortcut(EQel_ConsoleUIToggle::OverrideDefaultConsole), ""},
		{"no toggle's shortcut", UQel_ConsoleView::GetUIToggleShortcut(EQel_ConsoleUIToggle::None), ""},
		{"favourite 1", UQel_ConsoleView::GetFavouriteShortcut(0), "Ctrl+1"},
		{"favourite 10", UQel_ConsoleView::GetFavouriteShortcut(9), "Ctrl+0"},
		{"favourite 11", UQel_ConsoleView::GetFavouriteShortcut(10), ""},
		{"a negative slot", UQel_ConsoleView::GetFavouriteShortcut(-1), ""},
		{"a common command", UQel_ConsoleView::GetCommonShortcut(FName(TEXT("tools"))), "Ctrl+T"},
		{"no such common command", UQel_ConsoleView::GetCommonShortcut(FName(TEXT("Dance"))), ""},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Actual.ToUtf8(), std::string(Case.Expected)) << Case.What;
	}
}

TEST_F(CommandSet, OnlyAChangeOfTheConsoleToggleIsCopiedIntoTheStoredShortcut)
{
	const FString SettingsFile = GEditorPerProjectIni;
	// Saving any other command must neither fill the setting nor create the file; ReadFile answers
	// "<missing>" for a file that is not there.
	Set().SaveConsoleShortcut(*Toggle(EQel_ConsoleUIToggle::History));
	EXPECT_FALSE(Settings()->ConsoleShortcut.IsSet());
	EXPECT_EQ(FScopedConfigSystem::ReadFile(SettingsFile), "<missing>");

	// The flags after the key are shift, control, alt and command, so this is Shift+F2. Setting
	// the active chord changes the command alone; the stored setting and its file follow with the
	// call to SaveConsoleShortcut.
	Set().ToggleConsole->SetActiveChord(FInputChord(EKeys::F2, true, false, false, false), EMultipleKeyBindingIndex::Primary);
	Set().SaveConsoleShortcut(*Set().ToggleConsole);
	EXPECT_EQ(Settings()->ConsoleShortcut, TOptional<FInputChord>(FInputChord(EKeys::F2, true, false, false, false)));
	EXPECT_NE(FScopedConfigSystem::ReadFile(SettingsFile).find("ConsoleShortcut="), std::string::npos);
}

TEST(CommandSetAbsent, EveryLookupMatchAndTextAnswersEmpty)
{
	// The rest means something only while no set is registered, so a set left behind by another
	// test stops this one here.
	ASSERT_FALSE(FQel_ConsoleCommandSet::IsRegistered());
	EXPECT_FALSE(QelConsole::MatchesConsoleShortcut(Press(EKeys::Tilde, LeftAlt)));
	EXPECT_EQ(QelConsole::MatchUIToggle(Press(EKeys::H, LeftCtrl)), EQel_ConsoleUIToggle::None);
	// The output string must be left alone when nothing matches, so a caller can keep its own text
	// in it across a failed call.
	FString Line = TEXT("untouched");
	EXPECT_FALSE(QelConsole::MatchShortcutCommand(Press(EKeys::T, LeftCtrl), nullptr, Line));
	EXPECT_EQ(Line, FString(TEXT("untouched")));
	EXPECT_EQ(UQel_ConsoleView::GetToggleCommand(), nullptr);
	EXPECT_EQ(UQel_ConsoleView::GetUIToggleLabel(EQel_ConsoleUIToggle::History), FString());
	EXPECT_EQ(UQel_ConsoleView::GetUIToggleShortcut(EQel_ConsoleUIToggle::History), FString());
	EXPECT_EQ(UQel_ConsoleView::GetFavouriteShortcut(0), FString());
	EXPECT_EQ(UQel_ConsoleView::GetCommonShortcut(FName(TEXT("Tools"))), FString());
	// Begins with a stale message to show that the call clears it: false with an empty error means
	// there was nothing to change, not that the chord was refused.
	FText Error = FText::FromString(TEXT("stale"));
	EXPECT_FALSE(QelConsole::SetShortcut(Ctrl(EKeys::K), nullptr, Error));
	EXPECT_TRUE(Error.IsEmpty());
}

TEST(CommandSetStartup, TheSetAndTheSettingsPageExistFromStartUpToShutDownOnlyWithSlateAndOutsideCommandlets)
{
	struct FCase
	{
		const char* What;
		bool bSlate;
		bool bCommandlet;
		bool bRegistered;
	};
	// Both conditions are needed: a commandlet gets no set even when a Slate application exists,
	// and an ordinary game gets none without Slate.
	const FCase Cases[] = {
		{"a game with Slate", true, false, true},
		{"no Slate application", false, false, false},
		{"a commandlet", true, true, false},
	};
	const FName SettingsClass = UQel_ConsoleEditorSettings::StaticClass()->GetFName();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		FScopedConfigSystem Config;
		FQelGameHostOptions Options;
		Options.bSlateApplication = Case.bSlate;
		Options.bCommandlet = Case.bCommandlet;
		{
			FQelGameHost Host(Options);
			Host.StartStandalone();
			// The module must start in all three cases; leaving out the set and the page is a
			// normal outcome and not a failed start.
			ASSERT_TRUE(Host.StartModules({ModuleName}));
			EXPECT_EQ(FQel_ConsoleCommandSet::IsRegistered(), Case.bRegistered);
			// The page's layout goes to the property editor, which the module loads for it.
			const FPropertyEditorModule* Editor = FModuleManager::GetModulePtr<FPropertyEditorModule>(PropertyEditor);
			EXPECT_EQ(Editor != nullptr, Case.bRegistered);
			if (Editor)
			{
				EXPECT_TRUE(Editor->GetClassNameToDetailLayoutNameMap().Contains(SettingsClass));
				const TSharedPtr<IDetailCustomization> Made = Editor->MakeCustomization(UQel_ConsoleEditorSettings::StaticClass());
				// The property editor makes the page through the registered factory, so the cast
				// checks that the factory builds this class and not just that some entry exists
				// under the name.
				EXPECT_NE(dynamic_cast<FQel_ConsoleEditorSettingsCustomization*>(Made.Get()), nullptr);
			}
			// The console module goes first; the property editor it loaded outlives it and forgets the page.
			ASSERT_TRUE(FModuleManager::Get().UnloadModule(ModuleName));
			if (Editor)
			{
				// Editor was fetched before the unload and is used again after it, which holds
				// only while the property editor itself stays loaded.
				EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(PropertyEditor));
				EXPECT_FALSE(Editor->GetClassNameToDetailLayoutNameMap().Contains(SettingsClass));
			}
			Host.StopModules();
			EXPECT_FALSE(FQel_ConsoleCommandSet::IsRegistered());
		}
		// Runs after the inner scope has closed and the host is gone, so the next case starts
		// without definitions left from this one.
		QelConsole::ResetDefinitions();
	}
}

TEST(CommandSetStartup, ASavedSecondaryChordIsGoneAfterStartUpAndTheFileIsLeftAlone)
{
	FScopedConfigSystem Config;
	// ChordIndex 0 is the primary chord and 1 the secondary. So History gets a second chord
	// Ctrl+J, Log a changed first chord Ctrl+K, and Common.God a second chord that is nothing but
	// a modifier key. They must be in the file before the module starts, as saved chords are read
	// when the commands are registered.
	ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorKeyBindingsIni,
		"[UserDefinedChords]\n"
		"+UserDefinedChords=(BindingContext=\"QelDeveloperConsole\",CommandName=\"History\",ChordIndex=1,Key=J,bShift=False,bCtrl=True,bAlt=False,bCmd=False)\n"
		"+UserDefinedChords=(BindingContext=\"QelDeveloperConsole\",CommandName=\"Log\",ChordIndex=0,Key=K,bShift=False,bCtrl=True,bAlt=False,bCmd=False)\n"
		"+UserDefinedChords=(BindingContext=\"QelDeveloperConsole\",CommandName=\"Common.God\",ChordIndex=1,Key=LeftShift,bShift=False,bCtrl=False,bAlt=False,bCmd=False)\n"));
	const std::string Before = FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni);
	{
		FQelGameHost Host;
		Host.StartStandalone();
		ASSERT_TRUE(Host.StartModules({ModuleName}));
		ASSERT_TRUE(FQel_ConsoleCommandSet::IsRegistered());
		const FQel_ConsoleCommandSet& Set = FQel_ConsoleCommandSet::Get();
		const TSharedPtr<FUICommandInfo> History = Set.UIToggleCommands.FindRef(EQel_ConsoleUIToggle::History);
		// Dropping the second chord leaves the first one at its default, as the file holds no
		// primary chord for History.
		EXPECT_EQ(Text(*History->GetActiveChord(EMultipleKeyBindingIndex::Primary)), "Ctrl+H");
		EXPECT_EQ(Text(*History->GetActiveChord(EMultipleKeyBindingIndex::Secondary)), "<unbound>");
		// Ctrl+J has to be dead in matching too, not just absent from the command.
		EXPECT_EQ(QelConsole::MatchUIToggle(Press(EKeys::J, LeftCtrl)), EQel_ConsoleUIToggle::None);
		// A saved primary chord stays; a modifier alone is no chord to drop.
		EXPECT_EQ(QelConsole::MatchUIToggle(Press(EKeys::K, LeftCtrl)), EQel_ConsoleUIToggle::Log);
		EXPECT_EQ(Set.CommonCommandInfos.FindRef(FName(TEXT("God")))->GetActiveChord(EMultipleKeyBindingIndex::Secondary)->Key, EKeys::LeftShift);
		// The chord is dropped in memory alone. Writing the bindings back would lose the user's
		// saved line, so the file must still match the copy taken before the start.
		EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni), Before);
	}
	QelConsole::ResetDefinitions();
}

TEST(CommonCommandTable, ElevenEntriesInPanelOrderInOneStorageAndTheViewHandsOutACopy)
{
	const TArray<FQel_ConsoleCommonCommand>& Table = FQel_ConsoleCommonCommand::GetAll();
	// The same address on both calls: the table is one object handed out by reference, so holding
	// on to an entry across calls does not leave a pointer into a temporary.
	EXPECT_EQ(&Table, &FQel_ConsoleCommonCommand::GetAll());
	std::vector<std::string> Rows;
	for (const FQel_ConsoleCommonCommand& Entry : Table)
	{
		Rows.push_back((Entry.Id.ToString() + TEXT(" | ") + Entry.Label + TEXT(" | ") + Entry.DefaultKey.ToString()).ToUtf8());
	}
	// The order is also that of the common commands in the set, from Tools to HUD. The table holds
	// the bare key and the set adds Ctrl, so T here is Ctrl+T there.
	EXPECT_EQ(Rows, (std::vector<std::string>{
		"Tools | Get and equip tools | T", "Stamina | Infinite stamina for all players | I", "Unstuck | Help, I'm stuck | U",
		"FreeBuilding | Free building and crafting | B", "God | Toggle God mode | G", "Revive | Restore life / revive | R",
		"Respawn | Respawn at base | P", "Teleport | Teleport to where I'm looking | J", "FastTime | Time: 10x | K",
		"NormalTime | Time: normal | N", "HUD | HUD visibility overlay | W"}));

	TArray<FQel_ConsoleCommonCommand> Copy = UQel_ConsoleView::GetCommonCommands();
	ASSERT_EQ(Copy.Num(), 11);
	// The view returns the array by value; a caller that edits its copy must not change the shared
	// table that the commands are built from.
	Copy[0].Label = TEXT("Changed");
	EXPECT_EQ(Table[0].Label, FString(TEXT("Get and equip tools")));

	// A default entry has to be recognisable as empty: no id, no texts and an invalid key.
	const FQel_ConsoleCommonCommand Empty;
	EXPECT_TRUE(Empty.Id.IsNone());
	EXPECT_TRUE(Empty.Label.IsEmpty() && Empty.Command.IsEmpty());
	EXPECT_FALSE(Empty.DefaultKey.IsValid());
	// Command is visible to the reflection system and DefaultKey is not, so code that reads the
	// struct through its properties cannot find the key.
	EXPECT_NE(FQel_ConsoleCommonCommand::StaticStruct()->FindPropertyByName(FName(TEXT("Command"))), nullptr);
	EXPECT_EQ(FQel_ConsoleCommonCommand::StaticStruct()->FindPropertyByName(FName(TEXT("DefaultKey"))), nullptr);
}
