// UI commands: the named actions of a binding context, each with a label, a description, a kind and chords.
// - A command has two default chord slots and two active ones (Primary, Secondary); the slots always exist,
//   and a slot whose chord has no valid key is unbound.
// - MakeCommandInfo creates a command in a registered context: its active chords start as its defaults, then
//   the chords the user saved for that context, command and slot replace them (see FInputBindingManager).
// - SetActiveChord and RemoveActiveChord change one active slot and tell the input binding manager, which
//   broadcasts its user-defined-chord-changed event; RemoveActiveChord leaves the slot unbound.
// - MakeUICommand_InternalUseOnly is MakeCommandInfo for texts named by a localisation namespace and keys
//   (the command's name, and the name followed by "_ToolTip"); this stand-in has no localisation tables,
//   so the texts are the strings given.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputChord.h"
#include "Templates/SharedPointer.h"

enum class EUserInterfaceActionType : uint8
{
	None,
	Button,
	ToggleButton,
};

enum class EMultipleKeyBindingIndex : uint8
{
	Primary = 0,
	Secondary,
	NumChords,
};

// A named set of commands that share their chords' scope (a chord is looked up within one context).
class FBindingContext : public TSharedFromThis<FBindingContext>
{
public:
	FBindingContext(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: ContextName(InContextName), ContextParent(InContextParent), ContextDesc(InContextDesc), StyleSetName(InStyleSetName)
	{
	}
	virtual ~FBindingContext() = default;

	FName GetContextName() const { return ContextName; }
	FName GetContextParent() const { return ContextParent; }
	const FText& GetContextDesc() const { return ContextDesc; }
	FName GetStyleSetName() const { return StyleSetName; }

private:
	FName ContextName;
	FName ContextParent;
	FText ContextDesc;
	FName StyleSetName;
};

class FUICommandInfo
{
public:
	static constexpr int32 NumChords = static_cast<int32>(EMultipleKeyBindingIndex::NumChords);

	explicit FUICommandInfo(const FName InBindingContext) : BindingContext(InBindingContext) {}

	// Creates the command, adds it to the context in the input binding manager and applies the user's
	// saved chords. The context must be registered (a programmer error otherwise).
	static void MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand, const FName InCommandName,
		const FText& InCommandLabel, const FText& InCommandDesc, const EUserInterfaceActionType InUserInterfaceType, const FInputChord& InDefaultChord,
		const FInputChord& InAlternateDefaultChord = FInputChord());

	FName GetCommandName() const { return CommandName; }
	FName GetBindingContext() const { return BindingContext; }
	const FText& GetLabel() const { return Label; }
	const FText& GetDescription() const { return Description; }
	EUserInterfaceActionType GetUserInterfaceType() const { return UserInterfaceType; }

	TSharedRef<const FInputChord> GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const { return ActiveChords[Slot(InChordIndex)]; }
	const FInputChord& GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const { return DefaultChords[Slot(InChordIndex)]; }
	// The text of the first active chord that is bound; empty when none is.
	FText GetInputText() const;

	void SetActiveChord(const FInputChord& NewChord, const EMultipleKeyBindingIndex InChordIndex);
	void RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex);

private:
	friend class FInputBindingManager;

	static int32 Slot(EMultipleKeyBindingIndex Index);
	// Sets the slot without telling anyone (the saved chords applied at creation).
	void ApplySavedChord(EMultipleKeyBindingIndex Index, const FInputChord& Chord);

	FName BindingContext;
	FName CommandName;
	FText Label;
	FText Description;
	EUserInterfaceActionType UserInterfaceType = EUserInterfaceActionType::None;
	FInputChord DefaultChords[NumChords];
	// Shared, as the engine hands them out; replaced, never changed in place, so a copy taken earlier stays.
	TSharedRef<const FInputChord> ActiveChords[NumChords] = {MakeShared<const FInputChord>(), MakeShared<const FInputChord>()};
};

void MakeUICommand_InternalUseOnly(FBindingContext* This, TSharedPtr<FUICommandInfo>& OutCommand, const TCHAR* InSubNamespace, const TCHAR* InCommandName,
	const TCHAR* InCommandNameUnderscoreTooltip, const TCHAR* FriendlyName, const TCHAR* InDescription, const EUserInterfaceActionType CommandType,
	const FInputChord& InDefaultChord, const FInputChord& InAlternateDefaultChord = FInputChord());
