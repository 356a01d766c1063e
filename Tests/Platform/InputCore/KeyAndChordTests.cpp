/*
 * Checks keys and key chords as values: how a key is found from its name, how keys are classified
 * and displayed, and when two chords are equal or valid. Most tests walk a table of cases, with a
 * trace naming the current row in any failure. Texts are compared as UTF-8 strings, so the
 * spelling has to match exactly.
 */
#include "Framework/Commands/InputChord.h"
#include "InputCoreTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	// FString's own equality ignores case, which would hide a wrong spelling. Comparing
	// std::string values makes "escape" and "Escape" differ, and lets the test framework print
	// them.
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }
}

TEST(InputKeys, AKeyReadFromItsNameIsTheNamedKeyInItsCanonicalSpelling)
{
	struct FCase
	{
		const char* Text;
		bool bValid;
		const char* Name;
	};
	// A known name matches in any case and takes the canonical spelling, so "LEFTCONTROL" becomes
	// "LeftControl". An unknown one such as "F13" keeps its text but is not valid.
	const FCase Cases[] = {
		{"Escape", true, "Escape"},
		{"escape", true, "Escape"},
		{"LEFTCONTROL", true, "LeftControl"},
		{"tilde", true, "Tilde"},
		{"semicolon", true, "Semicolon"},
		{"LeftBracket", true, "LeftBracket"},
		{"F12", true, "F12"},
		{"Zero", true, "Zero"},
		{"Gamepad_FaceButton_Bottom", true, "Gamepad_FaceButton_Bottom"},
		{"Escapee", false, "Escapee"},
		{"F13", false, "F13"},
		{"", false, "None"},
		{"None", false, "None"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		const FKey Key(Case.Text);
		EXPECT_EQ(Key.IsValid(), Case.bValid);
		EXPECT_EQ(Utf8(Key.ToString()), Case.Name);
		// Holds for invalid names too: two keys made from the same unknown name are equal.
		EXPECT_EQ(Key, FKey(FName(Case.Name)));
	}
	EXPECT_EQ(FKey("escape"), EKeys::Escape);
	// Keys that compare equal must hash alike, or a hashed container would miss one spelling when
	// filled with the other.
	EXPECT_EQ(GetTypeHash(FKey("escape")), GetTypeHash(EKeys::Escape));
	EXPECT_NE(EKeys::Escape, EKeys::Enter);
	EXPECT_EQ(FKey(), EKeys::Invalid);
	EXPECT_FALSE(EKeys::Invalid.IsValid());
}

TEST(InputKeys, DisplayNamesAreFixedTextsWithShortFormsForAFewKeys)
{
	struct FCase
	{
		FKey Key;
		const char* Long;
		const char* Short;
	};
	// Many keys have the same text in both forms. Where the forms differ, the short one may lose
	// detail: the left control key reads "Left Ctrl" in full but only "Ctrl" when shortened.
	const FCase Cases[] = {
		{EKeys::A, "A", "A"},
		{EKeys::Zero, "0", "0"},
		{EKeys::Nine, "9", "9"},
		{EKeys::F1, "F1", "F1"},
		{EKeys::Tilde, "`", "`"},
		{EKeys::Hyphen, "-", "-"},
		{EKeys::Backslash, "\\", "\\"},
		{EKeys::Period, ".", "."},
		{EKeys::Insert, "Insert", "Ins"},
		{EKeys::SpaceBar, "Space Bar", "Space"},
		{EKeys::Escape, "Escape", "Esc"},
		{EKeys::BackSpace, "Backspace", "Backspace"},
		{EKeys::Delete, "Delete", "Del"},
		{EKeys::PageUp, "Page Up", "PgUp"},
		{EKeys::PageDown, "Page Down", "PgDn"},
		{EKeys::LeftControl, "Left Ctrl", "Ctrl"},
		{EKeys::RightCommand, "Right Cmd", "Cmd"},
		{EKeys::LeftMouseButton, "Left Mouse Button", "LMB"},
		{EKeys::MouseScrollDown, "Mouse Wheel Down", "Wheel Down"},
		{FKey("Nonsense"), "", ""},
		{EKeys::Invalid, "", ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Key.ToString()));
		EXPECT_EQ(Utf8(Case.Key.GetDisplayName().ToString()), Case.Long);
		// Passing false asks for the short form; the default is the long one.
		EXPECT_EQ(Utf8(Case.Key.GetDisplayName(false).ToString()), Case.Short);
	}
}

TEST(InputKeys, ModifierMouseAndGamepadKeysAreToldApart)
{
	struct FCase
	{
		FKey Key;
		bool bModifier;
		bool bMouse;
		bool bGamepad;
	};
	// The three groups do not overlap: no row sets more than one flag. Ordinary keys such as Tab
	// belong to none of them, and the scroll wheel counts as a mouse button.
	const FCase Cases[] = {
		{EKeys::H, false, false, false},
		{EKeys::Tab, false, false, false},
		{EKeys::LeftShift, true, false, false},
		{EKeys::RightShift, true, false, false},
		{EKeys::LeftControl, true, false, false},
		{EKeys::RightControl, true, false, false},
		{EKeys::LeftAlt, true, false, false},
		{EKeys::RightAlt, true, false, false},
		{EKeys::LeftCommand, true, false, false},
		{EKeys::RightCommand, true, false, false},
		{EKeys::LeftMouseButton, false, true, false},
		{EKeys::RightMouseButton, false, true, false},
		{EKeys::MiddleMouseButton, false, true, false},
		{EKeys::MouseScrollUp, false, true, false},
		{EKeys::Gamepad_FaceButton_Bottom, false, false, true},
		{EKeys::Invalid, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Key.ToString()));
		EXPECT_EQ(Case.Key.IsModifierKey(), Case.bModifier);
		EXPECT_EQ(Case.Key.IsMouseButton(), Case.bMouse);
		EXPECT_EQ(Case.Key.IsGamepadKey(), Case.bGamepad);
	}
}

TEST(InputChords, DisplayTextListsTheHeldModifiersInAFixedOrderBeforeTheKey)
{
	struct FCase
	{
		FInputChord Chord;
		bool bLong;
		const char* Expected;
	};
	// The constructor takes the flags as shift, control, alt, command, whereas the text lists
	// Ctrl, Alt, Shift, Cmd. F1 with the first two flags set therefore reads "Ctrl+Shift+F1". A
	// modifier used as the key itself appears under its own name.
	const FCase Cases[] = {
		{FInputChord(EKeys::F1, true, true, false, false), true, "Ctrl+Shift+F1"},
		{FInputChord(EKeys::A, true, true, true, true), true, "Ctrl+Alt+Shift+Cmd+A"},
		{FInputChord(EModifierKey::Alt, EKeys::Tilde), true, "Alt+`"},
		{FInputChord(EModifierKey::Control, EKeys::Zero), true, "Ctrl+0"},
		{FInputChord(EModifierKey::Command, EKeys::Escape), false, "Cmd+Esc"},
		{FInputChord(EKeys::H), true, "H"},
		{FInputChord(EKeys::LeftShift), true, "Left Shift"},
		{FInputChord(EKeys::Invalid, false, true, false, false), true, ""},
		{FInputChord(), true, ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Expected);
		EXPECT_EQ(Utf8(Case.Chord.GetInputText(Case.bLong).ToString()), Case.Expected);
	}
}

TEST(InputChords, ChordsAreEqualOnlyWithTheSameKeyAndAllFourFlags)
{
	// The reference chord; each inequality below changes one thing about it, either a single flag
	// or the key.
	const FInputChord CtrlH(EModifierKey::Control, EKeys::H);

	EXPECT_EQ(CtrlH, FInputChord(EKeys::H, false, true, false, false));
	EXPECT_EQ(CtrlH, FInputChord(FKey("h"), false, true, false, false));
	EXPECT_EQ(GetTypeHash(CtrlH), GetTypeHash(FInputChord(FKey("h"), false, true, false, false)));
	EXPECT_NE(CtrlH, FInputChord(EKeys::H, true, true, false, false));
	EXPECT_NE(CtrlH, FInputChord(EKeys::H, false, true, true, false));
	EXPECT_NE(CtrlH, FInputChord(EKeys::H, false, true, false, true));
	EXPECT_NE(CtrlH, FInputChord(EKeys::H));
	EXPECT_NE(CtrlH, FInputChord(EModifierKey::Control, EKeys::J));
	// The combined modifier form and the four separate flags must build the same chord.
	EXPECT_EQ(FInputChord(EModifierKey::FromBools(true, true, true, true), EKeys::A), FInputChord(EKeys::A, true, true, true, true));
}

TEST(InputChords, AChordIsValidOnlyWithAKnownKeyThatIsNoModifier)
{
	EXPECT_TRUE(FInputChord(EModifierKey::Control, EKeys::H).IsValidChord());
	EXPECT_TRUE(FInputChord(EKeys::LeftMouseButton).IsValidChord());
	// A modifier cannot be the key of a chord, even when that same modifier is also held.
	EXPECT_FALSE(FInputChord(EModifierKey::Control, EKeys::LeftControl).IsValidChord());
	// Held modifiers do not make up for an unknown key.
	EXPECT_FALSE(FInputChord(EModifierKey::Control, FKey("Bogus")).IsValidChord());
	EXPECT_FALSE(FInputChord().IsValidChord());
	EXPECT_FALSE(FInputChord().HasAnyModifierKeys());
	EXPECT_TRUE(FInputChord(EModifierKey::Command, EKeys::A).HasAnyModifierKeys());
}
