/*
 * Keeps the registered binding contexts with their commands and carries the user's chords to and
 * from the key bindings config. A context has to be registered before its commands: its saved
 * chords are read at that point and laid over each command as it is added. Later changes are
 * broadcast to listeners, but reach the config only through SaveInputBindings. Contexts are found
 * by name, so a name can be registered only once at a time.
 */
#include "Framework/Commands/InputBindingManager.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"

namespace
{
	const TCHAR* const SavedChordsSection = TEXT("UserDefinedChords");
	const TCHAR* const SavedChordsKey = TEXT("UserDefinedChords");

	// One entry of the saved array in parsed form. Index is a chord slot, checked against
	// NumChords before it gets here.
	struct FSavedValue
	{
		FName Context;
		FName Command;
		int32 Index = 0;
		FInputChord Chord;
	};

	// False when the value lacks a field or names a slot that does not exist.
	bool ReadSavedValue(const FString& Text, FSavedValue& Out)
	{
		FString Context;
		FString Command;
		FString Key;
		// Starts out of range, so an index that was not read cannot pass for slot 0.
		int32 Index = -1;
		if (!FParse::Value(*Text, TEXT("BindingContext="), Context) || !FParse::Value(*Text, TEXT("CommandName="), Command)
			|| !FParse::Value(*Text, TEXT("ChordIndex="), Index) || !FParse::Value(*Text, TEXT("Key="), Key)
			|| Index < 0 || Index >= FUICommandInfo::NumChords || Context.IsEmpty() || Command.IsEmpty())
		{
			return false;
		}
		// Written only after all checks have passed, so a rejected value leaves Out as it was.
		Out.Context = FName(*Context);
		Out.Command = FName(*Command);
		Out.Index = Index;
		Out.Chord = FInputChord(FKey(*Key));
		// A flag that is missing or unreadable is not held.
		FParse::Value(*Text, TEXT("bShift="), Out.Chord.bShift);
		FParse::Value(*Text, TEXT("bCtrl="), Out.Chord.bCtrl);
		FParse::Value(*Text, TEXT("bAlt="), Out.Chord.bAlt);
		FParse::Value(*Text, TEXT("bCmd="), Out.Chord.bCmd);
		return true;
	}

	// The field names must match those that ReadSavedValue looks for. Ctrl+S in the first slot of
	// command Save in context Editor gives
	// (BindingContext="Editor",CommandName="Save",ChordIndex=0,Key=S,bShift=False,bCtrl=True,bAlt=False,bCmd=False).
	FString WriteSavedValue(FName Context, FName Command, int32 Index, const FInputChord& Chord)
	{
		auto Flag = [](bool bValue) { return bValue ? TEXT("True") : TEXT("False"); };
		return FString::Printf(TEXT("(BindingContext=\"%s\",CommandName=\"%s\",ChordIndex=%d,Key=%s,bShift=%s,bCtrl=%s,bAlt=%s,bCmd=%s)"), *Context.ToString(),
			*Command.ToString(), Index, *Chord.Key.ToString(), Flag(Chord.bShift), Flag(Chord.bCtrl), Flag(Chord.bAlt), Flag(Chord.bCmd));
	}

	TArray<FString> ReadSavedValues()
	{
		TArray<FString> Values;
		// Without a config or a file name there are simply no saved values, and callers carry on
		// with the defaults.
		if (GConfig && !GEditorKeyBindingsIni.IsEmpty())
		{
			GConfig->GetArray(SavedChordsSection, SavedChordsKey, Values, GEditorKeyBindingsIni);
		}
		return Values;
	}
}

FInputBindingManager& FInputBindingManager::Get()
{
	// Built on first use and shared by all callers until the program ends.
	static FInputBindingManager Manager;
	return Manager;
}

FInputBindingManager::~FInputBindingManager()
{
	// Contexts may reach the manager as they go (to drop their listeners), so they go while it is whole.
	TArray<FContextEntry> Released = std::move(Contexts);
	Released.Empty();
}

void FInputBindingManager::CreateInputContext(const TSharedRef<FBindingContext>& InBindingContext)
{
	const FName Name = InBindingContext->GetContextName();
	// A second entry of the same name would never be found, as lookups stop at the first match.
	checkf(!FindEntry(Name), TEXT("The binding context %s is registered already."), *Name.ToString());
	FContextEntry& Entry = Contexts.Add_GetRef(FContextEntry{InBindingContext, {}, {}});
	for (const FString& Text : ReadSavedValues())
	{
		FSavedValue Value;
		// Entries of other contexts and unreadable ones are passed over; the config itself is not
		// changed here.
		if (ReadSavedValue(Text, Value) && Value.Context == Name)
		{
			// Kept with the context, because its commands are added later and each looks for its
			// own chords then. The cast relies on the range check in ReadSavedValue.
			Entry.SavedChords.Add(FSavedChord{Value.Command, static_cast<EMultipleKeyBindingIndex>(Value.Index), Value.Chord});
		}
	}
}

void FInputBindingManager::RemoveContextByName(const FName InContextName)
{
	const int32 Index = Contexts.IndexOfByPredicate([InContextName](const FContextEntry& Entry) { return Entry.Context->GetContextName() == InContextName; });
	if (Index == INDEX_NONE)
	{
		return;
	}
	// Out of the list before it is released: its destructor may call back into the manager.
	FContextEntry Removed = std::move(Contexts[Index]);
	// Takes out the entry that was just moved from. The context is let go only when Removed goes
	// out of scope, by which time the list is consistent again.
	Contexts.RemoveAt(Index);
}

TSharedPtr<FBindingContext> FInputBindingManager::GetContextByName(const FName InContextName) const
{
	const FContextEntry* Entry = FindEntry(InContextName);
	return Entry ? TSharedPtr<FBindingContext>(Entry->Context) : TSharedPtr<FBindingContext>();
}

// Lays the saved chords over the new command and then lists it. The context must be registered
// already, since the saved chords live in its entry.
void FInputBindingManager::CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo)
{
	FContextEntry* Entry = FindEntry(InBindingContext->GetContextName());
	checkf(Entry, TEXT("A command of %s was made before its context was registered."), *InBindingContext->GetContextName().ToString());
	for (const FSavedChord& Saved : Entry->SavedChords)
	{
		if (Saved.CommandName == InUICommandInfo->GetCommandName())
		{
			// Does not notify listeners, unlike SetActiveChord. The loop runs on after a match,
			// because a command can have one saved chord per slot; if two name the same slot, the
			// later one stays.
			InUICommandInfo->ApplySavedChord(Saved.Index, Saved.Chord);
		}
	}
	const int32 Existing = Entry->Commands.IndexOfByPredicate([&InUICommandInfo](const TSharedPtr<FUICommandInfo>& Command) { return Command->GetCommandName() == InUICommandInfo->GetCommandName(); });
	if (Existing != INDEX_NONE)
	{
		// A command made again under the same name takes the old one's place, so its rank in the
		// chord search does not change.
		Entry->Commands[Existing] = InUICommandInfo;
	}
	else
	{
		Entry->Commands.Add(InUICommandInfo);
	}
}

void FInputBindingManager::GetCommandInfosFromContext(const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const
{
	const FContextEntry* Entry = FindEntry(InBindingContext);
	// Replaces what the caller's array held; an unknown context leaves it empty.
	OutCommandInfos = Entry ? Entry->Commands : TArray<TSharedPtr<FUICommandInfo>>();
}

// Searches commands in list order and the slots of each in turn, so the first match wins when two
// commands share a chord.
const TSharedPtr<FUICommandInfo> FInputBindingManager::GetCommandInfoFromInputChord(const FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const
{
	const FContextEntry* Entry = FindEntry(InBindingContext);
	// A chord without a key is refused up front, since it would otherwise equal the empty slot of
	// some command.
	if (!Entry || !InChord.Key.IsValid())
	{
		return nullptr;
	}
	for (const TSharedPtr<FUICommandInfo>& Command : Entry->Commands)
	{
		for (int32 Slot = 0; Slot < FUICommandInfo::NumChords; ++Slot)
		{
			const EMultipleKeyBindingIndex Index = static_cast<EMultipleKeyBindingIndex>(Slot);
			const FInputChord& Chord = bCheckDefault ? Command->GetDefaultChord(Index) : *Command->GetActiveChord(Index);
			if (Chord == InChord)
			{
				return Command;
			}
		}
	}
	return nullptr;
}

// Listeners are given the command but not the slot that changed.
void FInputBindingManager::NotifyActiveChordChanged(const FUICommandInfo& CommandInfo, const EMultipleKeyBindingIndex)
{
	OnUserDefinedChordChanged.Broadcast(CommandInfo);
}

// Rebuilds the whole saved array: values of contexts that are not registered are copied as they
// stand, and those of registered ones are written anew from their commands.
void FInputBindingManager::SaveInputBindings()
{
	if (!GConfig || GEditorKeyBindingsIni.IsEmpty())
	{
		return;
	}
	TArray<FString> Values;
	for (const FString& Text : ReadSavedValues())
	{
		FSavedValue Value;
		// Unreadable values are dropped; those of contexts that are not registered now are kept.
		if (ReadSavedValue(Text, Value) && !FindEntry(Value.Context))
		{
			Values.Add(Text);
		}
	}
	for (const FContextEntry& Entry : Contexts)
	{
		for (const TSharedPtr<FUICommandInfo>& Command : Entry.Commands)
		{
			for (int32 Slot = 0; Slot < FUICommandInfo::NumChords; ++Slot)
			{
				const EMultipleKeyBindingIndex Index = static_cast<EMultipleKeyBindingIndex>(Slot);
				const FInputChord& Active = *Command->GetActiveChord(Index);
				// Only slots that differ from their default are written. Setting a chord back to
				// its default therefore removes its entry on the next save.
				if (Active != Command->GetDefaultChord(Index))
				{
					Values.Add(WriteSavedValue(Entry.Context->GetContextName(), Command->GetCommandName(), Slot, Active));
				}
			}
		}
	}
	GConfig->SetArray(SavedChordsSection, SavedChordsKey, Values, GEditorKeyBindingsIni);
}

FDelegateHandle FInputBindingManager::RegisterUserDefinedChordChanged(const FOnUserDefinedChordChanged::FDelegate& Delegate)
{
	return OnUserDefinedChordChanged.Add(Delegate);
}

void FInputBindingManager::UnregisterUserDefinedChordChanged(FDelegateHandle DelegateHandle)
{
	OnUserDefinedChordChanged.Remove(DelegateHandle);
}

// The pointer leads into the Contexts array, so it must not be held across a call that adds or
// removes a context.
FInputBindingManager::FContextEntry* FInputBindingManager::FindEntry(FName ContextName)
{
	return Contexts.FindByPredicate([ContextName](const FContextEntry& Entry) { return Entry.Context->GetContextName() == ContextName; });
}

const FInputBindingManager::FContextEntry* FInputBindingManager::FindEntry(FName ContextName) const
{
	return Contexts.FindByPredicate([ContextName](const FContextEntry& Entry) { return Entry.Context->GetContextName() == ContextName; });
}
