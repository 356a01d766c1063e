// The console's UI command set: the binding context of its keyboard shortcuts, so that the editor's
// shortcut preferences show and rebind them and the engine keeps the user's chords in its key-bindings file.
// One command opens and closes the console, one switches each panel or behaviour, one runs each favourite
// slot (ten) and one each common command. Each command keeps a single chord: a secondary chord restored from
// the user's bindings is dropped at registration.
//
// The set is registered at module start-up only with a Slate application and outside commandlets; every
// function here answers empty, false or None while it is not. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"
#include "Framework/Commands/InputChord.h"
#include "Input/Events.h"
#include "Qel_ConsoleUIToggle.h"

class UQel_ConsoleSubsystem;

class FQel_ConsoleCommandSet : public TCommands<FQel_ConsoleCommandSet>
{
public:
	static constexpr int32 NumFavouriteSlots = 10;

	FQel_ConsoleCommandSet();
	~FQel_ConsoleCommandSet() override;

	void RegisterCommands() override;

	// A listener for the user-defined-chord-changed notification: a change of ToggleConsole is copied into
	// the settings' ConsoleShortcut and saved. Nothing subscribes it: that setting is stored, never applied.
	void SaveConsoleShortcut(const FUICommandInfo& Command) const;

	// Index 0 is favourite slot 1.
	TArray<TSharedPtr<FUICommandInfo>> FavouriteSlots;
	// By the common command's Id.
	TMap<FName, TSharedPtr<FUICommandInfo>> CommonCommandInfos;
	TSharedPtr<FUICommandInfo> ToggleConsole;
	// In the order of the toolbar: History, Log, Common, Favourites, Maximize, AutoClose, AutoScroll,
	// StateSummary, OverrideDefaultConsole.
	TMap<EQel_ConsoleUIToggle, TSharedPtr<FUICommandInfo>> UIToggleCommands;
	// Empty unless a subscriber sets it; removed from the binding manager when the set goes.
	FDelegateHandle ChordChangedHandle;
	// By command name: the chord last seen and its display text.
	mutable TMap<FName, TPair<FInputChord, FString>> ShortcutTextCache;
};

namespace QelConsole
{
	// The event opens or closes the console: with bOverrideDefaultConsole, a bare console key of the input
	// settings; otherwise (or with a modifier held) the chord of ToggleConsole.
	bool MatchesConsoleShortcut(const FKeyEvent& KeyEvent);
	// The first toggle, in toolbar order, whose chord the event matches; None when none does.
	EQel_ConsoleUIToggle MatchUIToggle(const FKeyEvent& KeyEvent);
	// The line bound to the event while the console is open: a favourite slot's line (while Favourites is
	// shown; a blank line is passed over), else a common command's (while Common is shown). None of the
	// matchers looks at key repeat: the caller decides what a repeat does.
	[[nodiscard]] bool MatchShortcutCommand(const FKeyEvent& KeyEvent, const UQel_ConsoleSubsystem* Console, FString& OutCommand);

	// A copy of the command's first active chord (or first default chord); empty without a command.
	FInputChord EffectiveChord(const TSharedPtr<FUICommandInfo>& Command);
	FInputChord DefaultChord(const TSharedPtr<FUICommandInfo>& Command);
	// The long display text of the command's chord, rebuilt only when the chord changed since the last call;
	// empty when it is unbound, without a command or while the set is not registered.
	FString ShortcutText(const TSharedPtr<FUICommandInfo>& Command);

	// Makes Chord the command's only way in: the same chord changes nothing; a mouse, gamepad or modifier key
	// and a chord another command of the set has are refused with the reason in OutError; an empty chord
	// unbinds the command. A change saves the input bindings and writes the key-bindings file. False, with no
	// reason, without a command.
	[[nodiscard]] bool SetShortcut(const FInputChord& Chord, const TSharedPtr<FUICommandInfo>& Command, FText& OutError);
}
