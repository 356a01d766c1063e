// The console's UI command set: the binding context of its keyboard shortcuts. It is registered at start-up
// only with a Slate application and outside commandlets; every caller copes with it being absent.
//
// The set's registration, its commands and the chord functions come with the UI commands of the widget
// layer. Until then it is never registered, no command exists, and each function below answers as it does
// for a missing command.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputChord.h"
#include "Input/Events.h"

class FUICommandInfo;

class FQel_ConsoleCommandSet
{
public:
	static bool IsRegistered() { return false; }
	// Called by the module's start-up and shut-down; they do nothing until the set exists.
	static void Register() {}
	static void Unregister() {}
	static const FQel_ConsoleCommandSet& Get()
	{
		static const FQel_ConsoleCommandSet Unregistered;
		return Unregistered;
	}

	// Opens and closes the console.
	TSharedPtr<FUICommandInfo> ToggleConsole;
};

namespace QelConsole
{
	// The key event is the console's shortcut. Without the set no chord exists, so no event matches.
	inline bool MatchesConsoleShortcut(const FKeyEvent& /*KeyEvent*/) { return false; }
	// A copy of the command's first active chord.
	inline FInputChord EffectiveChord(const TSharedPtr<FUICommandInfo>& /*Command*/) { return FInputChord(); }
	// A copy of the command's first default chord.
	inline FInputChord DefaultChord(const TSharedPtr<FUICommandInfo>& /*Command*/) { return FInputChord(); }
	// Makes Chord the command's only shortcut (an empty chord unbinds it) and saves the input bindings.
	// False, with the reason in OutError, when it is refused; false with no reason without a command.
	[[nodiscard]] inline bool SetShortcut(const FInputChord& /*Chord*/, const TSharedPtr<FUICommandInfo>& /*Command*/, FText& OutError)
	{
		OutError = FText::GetEmpty();
		return false;
	}
}
