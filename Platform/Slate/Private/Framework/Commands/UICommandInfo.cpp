/*
 * Builds UI commands, hands them to the binding manager and lets their chords be changed. Each
 * slot has a default chord, which the code here sets once, and an active one that starts equal to
 * it. A user's change goes through SetActiveChord and is announced; a saved chord comes in through
 * ApplySavedChord without a notice.
 */
#include "Framework/Commands/UICommandInfo.h"

#include "Framework/Commands/InputBindingManager.h"

void FUICommandInfo::MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand, const FName InCommandName,
	const FText& InCommandLabel, const FText& InCommandDesc, const EUserInterfaceActionType InUserInterfaceType, const FInputChord& InDefaultChord,
	const FInputChord& InAlternateDefaultChord)
{
	const TSharedRef<FUICommandInfo> Command = MakeShared<FUICommandInfo>(InContext->GetContextName());
	Command->CommandName = InCommandName;
	Command->Label = InCommandLabel;
	Command->Description = InCommandDesc;
	Command->UserInterfaceType = InUserInterfaceType;
	Command->DefaultChords[0] = InDefaultChord;
	Command->DefaultChords[1] = InAlternateDefaultChord;
	Command->ActiveChords[0] = MakeShared<const FInputChord>(InDefaultChord);
	Command->ActiveChords[1] = MakeShared<const FInputChord>(InAlternateDefaultChord);
	OutCommand = Command;
	// Comes last: the manager finds saved chords by the command's name and puts them over the
	// active chords set above, so both must be filled in by now.
	FInputBindingManager::Get().CreateInputCommand(InContext, Command);
}

// Shows the first valid chord in slot order, so the alternate appears only when the first slot is
// empty.
FText FUICommandInfo::GetInputText() const
{
	for (const TSharedRef<const FInputChord>& Chord : ActiveChords)
	{
		if (Chord->IsValidChord())
		{
			return Chord->GetInputText();
		}
	}
	return FText::GetEmpty();
}

void FUICommandInfo::SetActiveChord(const FInputChord& NewChord, const EMultipleKeyBindingIndex InChordIndex)
{
	// Puts in a new object and leaves the old one unchanged, so whoever still holds the old chord
	// sees no change in it.
	ActiveChords[Slot(InChordIndex)] = MakeShared<const FInputChord>(NewChord);
	FInputBindingManager::Get().NotifyActiveChordChanged(*this, InChordIndex);
}

void FUICommandInfo::RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex)
{
	// An empty chord stands for an unbound slot; listeners are told as for any other change.
	SetActiveChord(FInputChord(), InChordIndex);
}

int32 FUICommandInfo::Slot(EMultipleKeyBindingIndex Index)
{
	const int32 Slot = static_cast<int32>(Index);
	check(Slot >= 0 && Slot < NumChords);
	return Slot;
}

// Called by the manager while it adds the command.
void FUICommandInfo::ApplySavedChord(EMultipleKeyBindingIndex Index, const FInputChord& Chord)
{
	ActiveChords[Slot(Index)] = MakeShared<const FInputChord>(Chord);
}

void MakeUICommand_InternalUseOnly(FBindingContext* This, TSharedPtr<FUICommandInfo>& OutCommand, const TCHAR* /*InSubNamespace*/, const TCHAR* InCommandName,
	const TCHAR* /*InCommandNameUnderscoreTooltip*/, const TCHAR* FriendlyName, const TCHAR* InDescription, const EUserInterfaceActionType CommandType,
	const FInputChord& InDefaultChord, const FInputChord& InAlternateDefaultChord)
{
	// AsShared needs a context that a shared pointer already owns, so this cannot be called from
	// the context's constructor.
	check(This);
	FUICommandInfo::MakeCommandInfo(This->AsShared(), OutCommand, FName(InCommandName), FText::FromString(FString(FriendlyName)), FText::FromString(FString(InDescription)),
		CommandType, InDefaultChord, InAlternateDefaultChord);
}
