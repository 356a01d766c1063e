// Rebinding the console's shortcuts: what SetShortcut accepts, refuses and writes to the key-bindings file,
// the cached display text of a chord, and the settings' console-shortcut functions over the real set.
#include "ShortcutTestSupport.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

using namespace ShortcutTest;

namespace
{
	using ShortcutBinding = FCommandSetTest;

	// Both the table test below and the settings test further down compare a refusal with this one
	// text, so the two ways of rebinding have to give the same wording.
	const char* const KeyboardOnly = "Choose a keyboard key, optionally with Ctrl, Alt or Shift.";
}

TEST_F(ShortcutBinding, SetShortcutAcceptsKeyboardChordsNoOtherCommandHasAndWritesEveryChange)
{
	const TSharedPtr<FUICommandInfo> History = Toggle(EQel_ConsoleUIToggle::History);
	const TSharedPtr<FUICommandInfo> Log = Toggle(EQel_ConsoleUIToggle::Log);
	struct FCase
	{
		const char* What;
		TSharedPtr<FUICommandInfo> Command;
		FInputChord Chord;
		bool bResult;
		// Compared on success too, where it must be empty.
		const char* Error;
		const char* ChordAfter;
		// Whether the key-bindings file's text differs after the call. The first case returns true
		// and still writes nothing, because the chord does not change.
		bool bWritten;
	};
	// In order: each case starts where the one before left the bindings.
	const FCase Cases[] = {
		{"the chord it has", History, Ctrl(EKeys::H), true, "", "Ctrl+H", false},
		{"a mouse button", History, FInputChord(EKeys::LeftMouseButton), false, KeyboardOnly, "Ctrl+H", false},
		{"Ctrl and a mouse button", History, Ctrl(EKeys::RightMouseButton), false, KeyboardOnly, "Ctrl+H", false},
		{"a gamepad key", History, FInputChord(EKeys::Gamepad_FaceButton_Bottom), false, KeyboardOnly, "Ctrl+H", false},
		{"a modifier key alone", History, FInputChord(EKeys::LeftShift, false, true, false, false), false, KeyboardOnly, "Ctrl+H", false},
		{"another toggle's chord", History, Ctrl(EKeys::L), false, "This shortcut is already assigned to Log. Choose another shortcut.", "Ctrl+H", false},
		{"a favourite slot's chord", History, Ctrl(EKeys::One), false, "This shortcut is already assigned to Favourite 1. Choose another shortcut.", "Ctrl+H", false},
		{"a common command's chord", History, Ctrl(EKeys::T), false, "This shortcut is already assigned to Get and equip tools. Choose another shortcut.", "Ctrl+H", false},
		{"a chord with Cmd", History, FInputChord(EKeys::H, false, false, false, true), true, "", "Cmd+H", true},
		{"a bare key", History, FInputChord(EKeys::F5), true, "", "F5", true},
		{"the empty chord unbinds", History, FInputChord(), true, "", "<unbound>", true},
		{"an unbound command's chord is free", Log, Ctrl(EKeys::H), true, "", "Ctrl+H", true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// Read afresh for each case, so that a write counts only for the case that made it.
		const std::string Before = FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni);
		// A text no case expects: a call that left Error alone would fail the comparison, so
		// success has to clear it and not just return true.
		FText Error = FText::FromString(TEXT("stale"));
		EXPECT_EQ(QelConsole::SetShortcut(Case.Chord, Case.Command, Error), Case.bResult);
		EXPECT_EQ(Error.ToString().ToUtf8(), std::string(Case.Error));
		// Checked after refusals as well: History must keep Ctrl+H through all of them, up to the
		// Cmd case.
		EXPECT_EQ(Text(QelConsole::EffectiveChord(Case.Command)), Case.ChordAfter);
		EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni) != Before, Case.bWritten);
	}

	// The file holds the user's chords, read back at the next registration; it is the project's own.
	EXPECT_TRUE(GEditorKeyBindingsIni.StartsWith(FPaths::ProjectDir() + TEXT("Saved/")));
	// Only the last chord of each changed command remains, so Cmd+H and F5 leave no trace.
	// Unbinding is stored as Key=None and not by dropping the line, which keeps History from
	// getting Ctrl+H back at the next registration.
	EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni),
		"[UserDefinedChords]\n"
		"+UserDefinedChords=(BindingContext=\"QelDeveloperConsole\",CommandName=\"History\",ChordIndex=0,Key=None,bShift=False,bCtrl=False,bAlt=False,bCmd=False)\n"
		"+UserDefinedChords=(BindingContext=\"QelDeveloperConsole\",CommandName=\"Log\",ChordIndex=0,Key=H,bShift=False,bCtrl=True,bAlt=False,bCmd=False)\n");
	// The set goes and comes back within the test, so the checks below see what the file gave and
	// not what SetShortcut left in memory. TearDown unregisters the second registration.
	FQel_ConsoleCommandSet::Unregister();
	FQel_ConsoleCommandSet::Register();
	EXPECT_EQ(QelConsole::MatchUIToggle(Press(EKeys::H, LeftCtrl)), EQel_ConsoleUIToggle::Log);
	// Toggle looks the command up again, because the History variable was taken before the set was
	// unregistered.
	EXPECT_EQ(Text(QelConsole::EffectiveChord(Toggle(EQel_ConsoleUIToggle::History))), "<unbound>");
}

TEST_F(ShortcutBinding, TheShortcutTextIsKeptUntilTheCommandsChordChanges)
{
	const TSharedPtr<FUICommandInfo> History = Toggle(EQel_ConsoleUIToggle::History);
	EXPECT_EQ(QelConsole::ShortcutText(History), FString(TEXT("Ctrl+H")));
	EXPECT_EQ(QelConsole::ShortcutText(Set().ToggleConsole), FString(TEXT("Alt+`")));
	EXPECT_EQ(QelConsole::ShortcutText(nullptr), FString());

	// While the chord stays, the kept text is what is shown.
	TPair<FInputChord, FString>* Kept = Set().ShortcutTextCache.Find(FName(TEXT("History")));
	// Ends the test on null, since the lines below write through the pointer.
	ASSERT_NE(Kept, nullptr);
	EXPECT_EQ(Kept->Key, Ctrl(EKeys::H));
	// A text no chord produces, so seeing it again shows that the cached entry was used and not
	// built anew.
	Kept->Value = TEXT("kept");
	EXPECT_EQ(QelConsole::ShortcutText(History), FString(TEXT("kept")));

	FText Error;
	// FInputChord takes shift, ctrl, alt and cmd in that order, so true, true, false, false is
	// Ctrl+Shift. The new chord differs from the Ctrl+H stored beside "kept", which makes that
	// entry outdated.
	ASSERT_TRUE(QelConsole::SetShortcut(FInputChord(EKeys::Y, true, true, false, false), History, Error));
	EXPECT_EQ(QelConsole::ShortcutText(History), FString(TEXT("Ctrl+Shift+Y")));
	// A change made by the engine's own shortcut editor is seen too.
	History->SetActiveChord(FInputChord(EKeys::F3, false, false, true, false), EMultipleKeyBindingIndex::Primary);
	// SetActiveChord does not go through SetShortcut, so dropping the entry there would not be
	// enough: the stored chord has to be held against the command's current one.
	EXPECT_EQ(QelConsole::ShortcutText(History), FString(TEXT("Alt+F3")));
	History->RemoveActiveChord(EMultipleKeyBindingIndex::Primary);
	// An unbound command has an empty text here; "<unbound>" comes from the tests' own Text
	// helper.
	EXPECT_EQ(QelConsole::ShortcutText(History), FString());
	EXPECT_EQ(QelConsole::ShortcutText(Toggle(EQel_ConsoleUIToggle::OverrideDefaultConsole)), FString());
}

TEST_F(ShortcutBinding, TheSettingsConsoleShortcutIsTheToggleCommandsChord)
{
	EXPECT_EQ(Text(Settings()->GetConsoleShortcut()), "Alt+`");
	EXPECT_EQ(Text(Settings()->GetDefaultConsoleShortcut()), "Alt+`");

	// The returned text is the reason for a refusal. An empty text means the chord was taken, as
	// with Shift+F1 below.
	EXPECT_EQ(Settings()->SetConsoleShortcut(Ctrl(EKeys::L)).ToString(), FString(TEXT("This shortcut is already assigned to Log. Choose another shortcut.")));
	EXPECT_EQ(Settings()->SetConsoleShortcut(FInputChord(EKeys::MiddleMouseButton)).ToString(), FString(KeyboardOnly));
	EXPECT_EQ(Text(Settings()->GetConsoleShortcut()), "Alt+`");

	EXPECT_TRUE(Settings()->SetConsoleShortcut(FInputChord(EKeys::F1, true, false, false, false)).IsEmpty());
	EXPECT_EQ(Text(Settings()->GetConsoleShortcut()), "Shift+F1");
	EXPECT_EQ(Text(Settings()->GetDefaultConsoleShortcut()), "Alt+`");
	// The stored override is not the binding: nothing copies the chord into it.
	EXPECT_FALSE(Settings()->ConsoleShortcut.IsSet());
	// The search text stops after bShift=True, so the modifiers that follow it in the line are not
	// compared here.
	EXPECT_NE(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni).find("CommandName=\"ToggleConsole\",ChordIndex=0,Key=F1,bShift=True"), std::string::npos);
}
