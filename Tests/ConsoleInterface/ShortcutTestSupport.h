// What the shortcut tests share: key events with exactly the modifiers named, chords by text, and a fixture
// whose console command set is registered over a key-bindings file of its own.
#pragma once

#include "Framework/Commands/InputBindingManager.h"
#include "GameFramework/InputSettings.h"
#include "Input/Events.h"
#include "Qel_ConsoleCommandSet.h"
#include "Qel_ConsoleEditorSettings.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"

#include <gtest/gtest.h>

#include <string>

namespace ShortcutTest
{
	// Held modifier keys, each side apart.
	enum EHeld : uint32
	{
		None = 0,
		LeftCtrl = 1 << 0,
		RightCtrl = 1 << 1,
		LeftShift = 1 << 2,
		RightShift = 1 << 3,
		LeftAlt = 1 << 4,
		RightAlt = 1 << 5,
		LeftCmd = 1 << 6,
		RightCmd = 1 << 7,
		CapsLock = 1 << 8,
	};

	inline FKeyEvent Press(const FKey& Key, uint32 Held = None, bool bRepeat = false)
	{
		const FModifierKeysState Modifiers((Held & LeftShift) != 0, (Held & RightShift) != 0, (Held & LeftCtrl) != 0, (Held & RightCtrl) != 0,
			(Held & LeftAlt) != 0, (Held & RightAlt) != 0, (Held & LeftCmd) != 0, (Held & RightCmd) != 0, (Held & CapsLock) != 0);
		return FKeyEvent(Key, Modifiers, 0, bRepeat, 0, 0);
	}

	inline FInputChord Ctrl(const FKey& Key) { return FInputChord(Key, false, true, false, false); }

	// The chord's display text, "<unbound>" without a valid key.
	inline std::string Text(const FInputChord& Chord) { return Chord.Key.IsValid() ? Chord.GetInputText().ToString().ToUtf8() : std::string("<unbound>"); }

	// The console's command set registered over the default settings and input settings, with a project of its
	// own for the key-bindings file; unregistered after each test.
	class FCommandSetTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			ASSERT_FALSE(FQel_ConsoleCommandSet::IsRegistered());
			BeforeRegister();
			FQel_ConsoleCommandSet::Register();
		}
		void TearDown() override { FQel_ConsoleCommandSet::Unregister(); }

		// What a test changes before the set reads it (settings, console keys, saved chords).
		virtual void BeforeRegister() {}

		static const FQel_ConsoleCommandSet& Set() { return FQel_ConsoleCommandSet::Get(); }
		static TSharedPtr<FUICommandInfo> Toggle(EQel_ConsoleUIToggle Value) { return Set().UIToggleCommands.FindRef(Value); }
		static UQel_ConsoleEditorSettings* Settings() { return GetMutableDefault<UQel_ConsoleEditorSettings>(); }

		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore RestoreSettings{UQel_ConsoleEditorSettings::StaticClass()};
		FScopedDefaultObjectRestore RestoreInput{UInputSettings::StaticClass()};
	};
}
