// FInputBindingManager: the process-wide registry of binding contexts with their commands, and the user's
// chords kept in the key-bindings file.
// - A context is registered once by its name (TCommands::Register); removing it releases it and its commands.
// - The user's chords are the values of the key "UserDefinedChords" in the section [UserDefinedChords] of
//   GEditorKeyBindingsIni, one per changed slot:
//     (BindingContext="Context",CommandName="Command",ChordIndex=0,Key=H,bShift=False,bCtrl=True,bAlt=False,bCmd=False)
//   where a key that names no key (Key=None) leaves the slot unbound. They are read from the configuration
//   cache when their context is registered and applied as each command of it is created; a value that
//   cannot be read, or names a slot other than 0 and 1, is ignored.
// - SaveInputBindings rewrites that key in the cache: every slot of a registered context whose active chord
//   differs from its default (unbound slots too), after the saved values of contexts not registered now,
//   which are kept. It does not write the file; the caller flushes it.
// - GetCommandInfoFromInputChord looks within one context: the first command, in creation order, with a slot
//   bound to the chord (its active chords, or its defaults when asked); an unbound slot matches nothing.
// - A change of an active chord broadcasts the user-defined-chord-changed event with the command.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Framework/Commands/UICommandInfo.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FOnUserDefinedChordChanged, const FUICommandInfo&);

class FInputBindingManager
{
public:
	static FInputBindingManager& Get();
	~FInputBindingManager();

	// Contexts. Registering a name that is registered already is a programmer error.
	void CreateInputContext(const TSharedRef<FBindingContext>& InBindingContext);
	void RemoveContextByName(const FName InContextName);
	TSharedPtr<FBindingContext> GetContextByName(const FName InContextName) const;

	// Adds the command to its context and applies the user's saved chords for it. A command of that name in
	// the context is replaced.
	void CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo);
	// The commands of the context in creation order; none for a context that is not registered.
	void GetCommandInfosFromContext(const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const;
	const TSharedPtr<FUICommandInfo> GetCommandInfoFromInputChord(const FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const;

	// Called by FUICommandInfo when one of its active chords changed.
	void NotifyActiveChordChanged(const FUICommandInfo& CommandInfo, const EMultipleKeyBindingIndex InChordIndex);
	void SaveInputBindings();

	FDelegateHandle RegisterUserDefinedChordChanged(const FOnUserDefinedChordChanged::FDelegate& Delegate);
	void UnregisterUserDefinedChordChanged(FDelegateHandle DelegateHandle);

private:
	struct FSavedChord
	{
		FName CommandName;
		EMultipleKeyBindingIndex Index = EMultipleKeyBindingIndex::Primary;
		FInputChord Chord;
	};
	struct FContextEntry
	{
		TSharedRef<FBindingContext> Context;
		TArray<TSharedPtr<FUICommandInfo>> Commands;
		// The user's chords read when the context was registered.
		TArray<FSavedChord> SavedChords;
	};

	FInputBindingManager() = default;
	FContextEntry* FindEntry(FName ContextName);
	const FContextEntry* FindEntry(FName ContextName) const;

	TArray<FContextEntry> Contexts;
	FOnUserDefinedChordChanged OnUserDefinedChordChanged;
};
