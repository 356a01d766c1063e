// FInputChord: a key with the Shift, Ctrl, Alt and Cmd flags, as bound to a UI command.
// Two chords are equal when their keys are the same key and all four flags are equal. A chord is valid
// when its key is valid and is not itself a modifier key. Its display text lists the held modifiers in
// the fixed order Ctrl, Alt, Shift, Cmd, each followed by '+', then the key ("Ctrl+Shift+F1"); a chord
// without a valid key has no text. Reflected, with the fields Key, bShift, bCtrl, bAlt and bCmd.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

USTRUCT(BlueprintType)
struct FInputChord
{
	GENERATED_BODY()

	FKey Key;
	bool bShift = false;
	bool bCtrl = false;
	bool bAlt = false;
	bool bCmd = false;

	FInputChord() = default;
	FInputChord(const FKey& InKey) : Key(InKey) {}
	FInputChord(const FKey& InKey, bool bInShift, bool bInCtrl, bool bInAlt, bool bInCmd)
		: Key(InKey), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt), bCmd(bInCmd)
	{
	}
	FInputChord(EModifierKey::Type InModifierKeys, const FKey& InKey)
		: Key(InKey)
		, bShift((InModifierKeys & EModifierKey::Shift) != 0)
		, bCtrl((InModifierKeys & EModifierKey::Control) != 0)
		, bAlt((InModifierKeys & EModifierKey::Alt) != 0)
		, bCmd((InModifierKeys & EModifierKey::Command) != 0)
	{
	}

	bool IsValidChord() const { return Key.IsValid() && !Key.IsModifierKey(); }
	bool NeedsShift() const { return bShift; }
	bool NeedsControl() const { return bCtrl; }
	bool NeedsAlt() const { return bAlt; }
	bool NeedsCommand() const { return bCmd; }
	bool HasAnyModifierKeys() const { return bShift || bCtrl || bAlt || bCmd; }
	EModifierKey::Type GetModifierKeys() const { return EModifierKey::FromBools(bCtrl, bAlt, bShift, bCmd); }

	FText GetInputText(bool bLongDisplayName = true) const;
	FText GetKeyText(bool bLongDisplayName = true) const { return Key.GetDisplayName(bLongDisplayName); }

	friend bool operator==(const FInputChord& A, const FInputChord& B)
	{
		return A.Key == B.Key && A.bShift == B.bShift && A.bCtrl == B.bCtrl && A.bAlt == B.bAlt && A.bCmd == B.bCmd;
	}
	friend bool operator!=(const FInputChord& A, const FInputChord& B) { return !(A == B); }
	friend uint32 GetTypeHash(const FInputChord& Chord) { return HashCombine(GetTypeHash(Chord.Key), static_cast<uint32>(Chord.GetModifierKeys())); }
};
