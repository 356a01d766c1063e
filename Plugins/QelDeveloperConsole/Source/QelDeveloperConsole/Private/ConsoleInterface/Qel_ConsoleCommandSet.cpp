/*
 * Registers the console's keyboard commands with the editor's input binding manager and works out
 * which command a key event stands for. RegisterCommands fills the console toggle, the UI toggles,
 * the favourite slots and the common commands; the match functions turn a key event into a chord
 * and compare it with each command's active chord, so a user's rebinding counts without further
 * work. SetShortcut checks and saves a new chord, and the view's getters supply labels and
 * shortcut text. Matching and text lookups go through RegisteredSet and find nothing while the set
 * is not registered.
 */
#include "Qel_ConsoleCommandSet.h"

#include "Framework/Commands/InputBindingManager.h"
#include "GameFramework/InputSettings.h"
#include "Misc/ConfigCacheIni.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleView.h"
#include "Styling/AppStyle.h"

#define LOCTEXT_NAMESPACE "QelDeveloperConsoleCommands"

namespace
{
	struct FToggleCommandRow
	{
		EQel_ConsoleUIToggle Toggle;
		const TCHAR* Name;
		const TCHAR* ToolTipKey;
		const TCHAR* Label;
		const TCHAR* Description;
		// With Ctrl; none leaves the command unbound.
		FKey Key;
	};

	// In registration order, which is also the order the toggle chords are matched in.
	const FToggleCommandRow ToggleCommandRows[] = {
		{EQel_ConsoleUIToggle::History, TEXT("History"), TEXT("History_ToolTip"), TEXT("History"), TEXT("Show or hide command history."), EKeys::H},
		{EQel_ConsoleUIToggle::Log, TEXT("Log"), TEXT("Log_ToolTip"), TEXT("Log"), TEXT("Show or hide command output."), EKeys::L},
		{EQel_ConsoleUIToggle::Common, TEXT("Common"), TEXT("Common_ToolTip"), TEXT("Common"), TEXT("Show or hide common commands."), EKeys::O},
		{EQel_ConsoleUIToggle::Favourites, TEXT("Favourites"), TEXT("Favourites_ToolTip"), TEXT("Favourites"), TEXT("Show or hide favourite commands."), EKeys::F},
		{EQel_ConsoleUIToggle::Maximize, TEXT("Maximize"), TEXT("Maximize_ToolTip"), TEXT("Maximize"), TEXT("Use the full available console height."), EKeys::M},
		{EQel_ConsoleUIToggle::AutoClose, TEXT("AutoClose"), TEXT("AutoClose_ToolTip"), TEXT("Auto-Close on Execute"), TEXT("Close after executing a command."), EKeys::E},
		{EQel_ConsoleUIToggle::AutoScroll, TEXT("AutoScroll"), TEXT("AutoScroll_ToolTip"), TEXT("Auto-scroll to latest"), TEXT("Follow the latest command output."), EKeys::S},
		{EQel_ConsoleUIToggle::StateSummary, TEXT("StateSummary"), TEXT("StateSummary_ToolTip"), TEXT("State summary"),
			TEXT("Show non-default cheat and CVar state. Off stops sampling."), EKeys::D},
		{EQel_ConsoleUIToggle::OverrideDefaultConsole, TEXT("OverrideDefaultConsole"), TEXT("OverrideDefaultConsole_ToolTip"), TEXT("Override Default Console"),
			TEXT("Open the developer console with the unmodified console key in game sessions."), EKeys::Invalid},
	};

	// Slot 10 takes the key after 9 on the keyboard's number row.
	const FKey FavouriteSlotKeys[FQel_ConsoleCommandSet::NumFavouriteSlots] = {
		EKeys::One, EKeys::Two, EKeys::Three, EKeys::Four, EKeys::Five, EKeys::Six, EKeys::Seven, EKeys::Eight, EKeys::Nine, EKeys::Zero,
	};

	// The flags stand for Shift, Ctrl, Alt and Cmd. An invalid key gives a fully empty chord, not
	// Ctrl on its own.
	FInputChord Ctrl(const FKey& Key)
	{
		return Key.IsValid() ? FInputChord(Key, false, true, false, false) : FInputChord();
	}

	// Either key of a modifier counts; Caps Lock does not.
	FInputChord ChordOf(const FKeyEvent& KeyEvent)
	{
		return FInputChord(KeyEvent.GetKey(), KeyEvent.IsShiftDown(), KeyEvent.IsControlDown(), KeyEvent.IsAltDown(), KeyEvent.IsCommandDown());
	}

	// Chords must be equal in every modifier: Ctrl+Shift+H does not trigger a command bound to
	// Ctrl+H.
	bool IsBoundTo(const TSharedPtr<FUICommandInfo>& Command, const FInputChord& Chord)
	{
		// An unbound command never matches, whatever its empty chord's flags.
		return Command && Chord.Key.IsValid() && QelConsole::EffectiveChord(Command) == Chord;
	}

	// Get is only valid on a registered set, so callers test this pointer instead; it is null
	// before registration and after unregistration.
	const FQel_ConsoleCommandSet* RegisteredSet()
	{
		return FQel_ConsoleCommandSet::IsRegistered() ? &FQel_ConsoleCommandSet::Get() : nullptr;
	}
}

FQel_ConsoleCommandSet::FQel_ConsoleCommandSet()
	: TCommands(FName(TEXT("QelDeveloperConsole")), NSLOCTEXT("QelDeveloperConsoleCommands", "Context", "Developer Console"), NAME_None, FAppStyle::GetAppStyleSetName())
{
}

FQel_ConsoleCommandSet::~FQel_ConsoleCommandSet()
{
	// Keeps the binding manager from calling back into a destroyed set.
	if (ChordChangedHandle.IsValid())
	{
		FInputBindingManager::Get().UnregisterUserDefinedChordChanged(ChordChangedHandle);
	}
}

void FQel_ConsoleCommandSet::RegisterCommands()
{
	// The default is Alt with the first of the project's console keys; with no console key
	// configured the command starts unbound.
	const TArray<FKey>& ConsoleKeys = GetDefault<UInputSettings>()->ConsoleKeys;
	const FInputChord ToggleChord = ConsoleKeys.IsEmpty() ? FInputChord() : FInputChord(ConsoleKeys[0], false, false, true, false);
	MakeUICommand_InternalUseOnly(this, ToggleConsole, TEXT(LOCTEXT_NAMESPACE), TEXT("ToggleConsole"), TEXT("ToggleConsole_ToolTip"), TEXT("Toggle Enhanced Console"),
		TEXT("Open or close the enhanced developer console in the focused play viewport."), EUserInterfaceActionType::Button, ToggleChord);

	for (const FToggleCommandRow& Row : ToggleCommandRows)
	{
		// The reference points into the map, so it has to be filled before the next Add, which may
		// move the storage.
		TSharedPtr<FUICommandInfo>& Command = UIToggleCommands.Add(Row.Toggle);
		MakeUICommand_InternalUseOnly(this, Command, TEXT(LOCTEXT_NAMESPACE), Row.Name, Row.ToolTipKey, Row.Label, Row.Description, EUserInterfaceActionType::ToggleButton, Ctrl(Row.Key));
	}

	for (int32 Slot = 1; Slot <= NumFavouriteSlots; ++Slot)
	{
		// Slots count from 1 but are stored from 0: slot 1 is at index 0 with the first key, slot
		// 10 at index 9 with the last.
		TSharedPtr<FUICommandInfo>& Command = FavouriteSlots.AddDefaulted_GetRef();
		FUICommandInfo::MakeCommandInfo(AsShared(), Command, FName(*FString::Printf(TEXT("FavouriteSlot%d"), Slot)),
			FText::Format(LOCTEXT("FavouriteSlot", "Favourite {0}"), FText::AsNumber(Slot)), LOCTEXT("FavouriteHelp", "Run the command in this position, only while Favourites is open."),
			EUserInterfaceActionType::Button, Ctrl(FavouriteSlotKeys[Slot - 1]));
	}

	for (const FQel_ConsoleCommonCommand& Common : FQel_ConsoleCommonCommand::GetAll())
	{
		TSharedPtr<FUICommandInfo>& Command = CommonCommandInfos.FindOrAdd(Common.Id);
		// The prefix keeps these names apart from the toggles in the same context: an Id of Log
		// would become Common.Log.
		FUICommandInfo::MakeCommandInfo(AsShared(), Command, FName(*(TEXT("Common.") + Common.Id.ToString())), FText::AsCultureInvariant(Common.Label),
			FText::AsCultureInvariant(Common.Command + TEXT(" - only while Common is open.")), EUserInterfaceActionType::Button, Ctrl(Common.DefaultKey));
	}

	// One chord per command: a secondary chord can only come from the user's saved bindings. The bindings are
	// not saved here; the next save drops it from the file.
	TArray<TSharedPtr<FUICommandInfo>> Commands;
	FInputBindingManager::Get().GetCommandInfosFromContext(GetContextName(), Commands);
	for (const TSharedPtr<FUICommandInfo>& Command : Commands)
	{
		const FKey& Secondary = Command->GetActiveChord(EMultipleKeyBindingIndex::Secondary)->Key;
		if (Secondary.IsValid() && !Secondary.IsModifierKey())
		{
			Command->RemoveActiveChord(EMultipleKeyBindingIndex::Secondary);
		}
	}
}

void FQel_ConsoleCommandSet::SaveConsoleShortcut(const FUICommandInfo& Command) const
{
	// Compares identity, not name or chord: only the console toggle is copied to the editor
	// settings, and other commands pass through without effect.
	if (!ToggleConsole || &Command != ToggleConsole.Get())
	{
		return;
	}
	UQel_ConsoleEditorSettings* Settings = GetMutableDefault<UQel_ConsoleEditorSettings>();
	Settings->ConsoleShortcut = *Command.GetActiveChord(EMultipleKeyBindingIndex::Primary);
	Settings->SavePreference(FName(TEXT("ConsoleShortcut")), true);
}

bool QelConsole::MatchesConsoleShortcut(const FKeyEvent& KeyEvent)
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	if (!Set)
	{
		return false;
	}
	// The override accepts a console key with no modifier held, even when the toggle command
	// itself is unbound. With a modifier down the event falls through to the chord comparison.
	if (GetDefault<UQel_ConsoleEditorSettings>()->bOverrideDefaultConsole && !KeyEvent.GetModifierKeys().AnyModifiersDown()
		&& GetDefault<UInputSettings>()->ConsoleKeys.Contains(KeyEvent.GetKey()))
	{
		return true;
	}
	return IsBoundTo(Set->ToggleConsole, ChordOf(KeyEvent));
}

// Returns the first match, so if two toggles share a chord the one registered earlier wins.
EQel_ConsoleUIToggle QelConsole::MatchUIToggle(const FKeyEvent& KeyEvent)
{
	if (const FQel_ConsoleCommandSet* Set = RegisteredSet())
	{
		const FInputChord Chord = ChordOf(KeyEvent);
		for (const TPair<EQel_ConsoleUIToggle, TSharedPtr<FUICommandInfo>>& Entry : Set->UIToggleCommands)
		{
			if (IsBoundTo(Entry.Value, Chord))
			{
				return Entry.Key;
			}
		}
	}
	return EQel_ConsoleUIToggle::None;
}

bool QelConsole::MatchShortcutCommand(const FKeyEvent& KeyEvent, const UQel_ConsoleSubsystem* Console, FString& OutCommand)
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	// Slot and common shortcuts work only while the console is showing, which leaves their chords
	// free for other uses at other times.
	if (!Set || !Console || !Console->bVisible)
	{
		return false;
	}
	const FInputChord Chord = ChordOf(KeyEvent);
	if (Console->bFavourites)
	{
		// Covers both mismatches: 12 favourites with 10 slots reach only the first 10, and 3
		// favourites use only the first 3 slots.
		const int32 Count = FMath::Min(Console->Favourites.Num(), Set->FavouriteSlots.Num());
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// A blank favourite is passed over, so that the same chord may still reach a common command.
			if (IsBoundTo(Set->FavouriteSlots[Index], Chord) && !Console->Favourites[Index].TrimStartAndEnd().IsEmpty())
			{
				OutCommand = Console->Favourites[Index];
				return true;
			}
		}
	}
	// Reached only when no favourite matched, so a favourite wins a chord that both open panels
	// share.
	if (Console->bCommon)
	{
		for (const FQel_ConsoleCommonCommand& Common : FQel_ConsoleCommonCommand::GetAll())
		{
			const TSharedPtr<FUICommandInfo>* Command = Set->CommonCommandInfos.Find(Common.Id);
			if (Command && IsBoundTo(*Command, Chord))
			{
				OutCommand = Common.Command;
				return true;
			}
		}
	}
	return false;
}

// The chord in force now, whether the user's own or the default; DefaultChord ignores the user's
// change. Both give an empty chord for a null command.
FInputChord QelConsole::EffectiveChord(const TSharedPtr<FUICommandInfo>& Command)
{
	return Command ? *Command->GetActiveChord(EMultipleKeyBindingIndex::Primary) : FInputChord();
}

FInputChord QelConsole::DefaultChord(const TSharedPtr<FUICommandInfo>& Command)
{
	return Command ? Command->GetDefaultChord(EMultipleKeyBindingIndex::Primary) : FInputChord();
}

FString QelConsole::ShortcutText(const TSharedPtr<FUICommandInfo>& Command)
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	if (!Set || !Command)
	{
		return FString();
	}
	const FInputChord Chord = EffectiveChord(Command);
	TPair<FInputChord, FString>* Cached = Set->ShortcutTextCache.Find(Command->GetCommandName());
	// An entry counts only while its chord is still the active one, so a rebinding needs no
	// explicit cache reset: the text is built again and Add replaces the old entry. Unbound
	// commands are cached too, with empty text.
	if (Cached && Cached->Key == Chord)
	{
		return Cached->Value;
	}
	FString Text = Chord.Key.IsValid() && !Chord.Key.IsModifierKey() ? Chord.GetInputText(true).ToString() : FString();
	Set->ShortcutTextCache.Add(Command->GetCommandName(), TPair<FInputChord, FString>(Chord, Text));
	return Text;
}

// A chord without a valid key clears the shortcut. Each refusal puts a reason in OutError, except
// for a null command, which returns false with the text empty.
bool QelConsole::SetShortcut(const FInputChord& Chord, const TSharedPtr<FUICommandInfo>& Command, FText& OutError)
{
	OutError = FText::GetEmpty();
	if (!Command)
	{
		return false;
	}
	// An unchanged chord counts as success and skips both the checks and the save.
	if (Chord == EffectiveChord(Command))
	{
		return true;
	}
	if (Chord.Key.IsValid())
	{
		if (Chord.Key.IsMouseButton() || Chord.Key.IsGamepadKey() || Chord.Key.IsModifierKey())
		{
			OutError = LOCTEXT("KeyboardOnly", "Choose a keyboard key, optionally with Ctrl, Alt or Shift.");
			return false;
		}
		// The false asks for the chords in force, not the defaults, so a default that its command
		// no longer uses can be given to another.
		const TSharedPtr<FUICommandInfo> Holder = FInputBindingManager::Get().GetCommandInfoFromInputChord(Command->GetBindingContext(), Chord, false);
		if (Holder && Holder != Command)
		{
			OutError = FText::Format(LOCTEXT("Conflict", "This shortcut is already assigned to {0}. Choose another shortcut."), Holder->GetLabel());
			return false;
		}
		Command->SetActiveChord(Chord, EMultipleKeyBindingIndex::Primary);
	}
	else
	{
		Command->RemoveActiveChord(EMultipleKeyBindingIndex::Primary);
	}
	FInputBindingManager::Get().SaveInputBindings();
	if (GConfig)
	{
		// Writes the key bindings to disk at once; the false keeps the file in the config cache.
		GConfig->Flush(false, GEditorKeyBindingsIni);
	}
	return true;
}

FString UQel_ConsoleView::GetUIToggleLabel(EQel_ConsoleUIToggle Toggle)
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	const TSharedPtr<FUICommandInfo>* Command = Set ? Set->UIToggleCommands.Find(Toggle) : nullptr;
	// Two checks, because the toggle may be absent from the map or its entry may hold no command.
	return Command && *Command ? (*Command)->GetLabel().ToString() : FString();
}

FString UQel_ConsoleView::GetUIToggleShortcut(EQel_ConsoleUIToggle Toggle)
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	const TSharedPtr<FUICommandInfo>* Command = Set ? Set->UIToggleCommands.Find(Toggle) : nullptr;
	// A null command needs no check here, since ShortcutText returns empty text for it.
	return Command ? QelConsole::ShortcutText(*Command) : FString();
}

// SlotIndex counts from 0, so 0 asks for the command labelled Favourite 1; an index out of range
// gives empty text.
FString UQel_ConsoleView::GetFavouriteShortcut(int32 SlotIndex)
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	return Set && Set->FavouriteSlots.IsValidIndex(SlotIndex) ? QelConsole::ShortcutText(Set->FavouriteSlots[SlotIndex]) : FString();
}

FString UQel_ConsoleView::GetCommonShortcut(FName Id)
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	const TSharedPtr<FUICommandInfo>* Command = Set ? Set->CommonCommandInfos.Find(Id) : nullptr;
	return Command ? QelConsole::ShortcutText(*Command) : FString();
}

TSharedPtr<FUICommandInfo> UQel_ConsoleView::GetToggleCommand()
{
	const FQel_ConsoleCommandSet* Set = RegisteredSet();
	return Set ? Set->ToggleConsole : nullptr;
}

#undef LOCTEXT_NAMESPACE
