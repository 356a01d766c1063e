// Keys by name: FKey, the named keys of EKeys, and the EModifierKey flags.
// A key is its name; two keys are the same key when their names are equal ignoring case. A key is valid
// only when its name is one of the keys below, so a name read from a bindings file that names no key
// gives an invalid key. Known names are stored in their canonical spelling ("escape" becomes "Escape").
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

namespace EModifierKey
{
	enum Type : uint8
	{
		None = 0,
		Control = 1 << 0,
		Alt = 1 << 1,
		Shift = 1 << 2,
		Command = 1 << 3,
	};

	inline Type FromBools(bool bControl, bool bAlt, bool bShift, bool bCommand)
	{
		return static_cast<Type>((bControl ? Control : 0) | (bAlt ? Alt : 0) | (bShift ? Shift : 0) | (bCommand ? Command : 0));
	}
}

struct FKeyDetails;
class FOutputDevice;
class UObject;

// Reflected: its text form is the key's name ("F1", "None" for no key), read back as FKey(Name).
USTRUCT(BlueprintType)
struct FKey
{
	GENERATED_BODY()

	FKey() = default;
	FKey(FName InName);
	FKey(const TCHAR* InName) : FKey(FName(InName)) {}
	FKey(const ANSICHAR* InName) : FKey(FName(InName)) {}

	bool IsValid() const { return Details != nullptr; }
	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	// The text shown to people; the short form abbreviates a few keys ("Left Ctrl" becomes "Ctrl").
	// An invalid key has no display name.
	FText GetDisplayName(bool bLongDisplayName = true) const;

	bool IsModifierKey() const;
	bool IsMouseButton() const;
	bool IsGamepadKey() const;

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

	bool ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	// Takes a bare name (up to white space, ',' or ')') or a quoted one; false for a name too long for an FName.
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

private:
	FName KeyName;
	const FKeyDetails* Details = nullptr;
};

inline FString LexToString(const FKey& Key) { return Key.ToString(); }

struct EKeys
{
	static inline const FKey Invalid{};

	static inline const FKey A{TEXT("A")};
	static inline const FKey B{TEXT("B")};
	static inline const FKey C{TEXT("C")};
	static inline const FKey D{TEXT("D")};
	static inline const FKey E{TEXT("E")};
	static inline const FKey F{TEXT("F")};
	static inline const FKey G{TEXT("G")};
	static inline const FKey H{TEXT("H")};
	static inline const FKey I{TEXT("I")};
	static inline const FKey J{TEXT("J")};
	static inline const FKey K{TEXT("K")};
	static inline const FKey L{TEXT("L")};
	static inline const FKey M{TEXT("M")};
	static inline const FKey N{TEXT("N")};
	static inline const FKey O{TEXT("O")};
	static inline const FKey P{TEXT("P")};
	static inline const FKey Q{TEXT("Q")};
	static inline const FKey R{TEXT("R")};
	static inline const FKey S{TEXT("S")};
	static inline const FKey T{TEXT("T")};
	static inline const FKey U{TEXT("U")};
	static inline const FKey V{TEXT("V")};
	static inline const FKey W{TEXT("W")};
	static inline const FKey X{TEXT("X")};
	static inline const FKey Y{TEXT("Y")};
	static inline const FKey Z{TEXT("Z")};

	static inline const FKey Zero{TEXT("Zero")};
	static inline const FKey One{TEXT("One")};
	static inline const FKey Two{TEXT("Two")};
	static inline const FKey Three{TEXT("Three")};
	static inline const FKey Four{TEXT("Four")};
	static inline const FKey Five{TEXT("Five")};
	static inline const FKey Six{TEXT("Six")};
	static inline const FKey Seven{TEXT("Seven")};
	static inline const FKey Eight{TEXT("Eight")};
	static inline const FKey Nine{TEXT("Nine")};

	static inline const FKey F1{TEXT("F1")};
	static inline const FKey F2{TEXT("F2")};
	static inline const FKey F3{TEXT("F3")};
	static inline const FKey F4{TEXT("F4")};
	static inline const FKey F5{TEXT("F5")};
	static inline const FKey F6{TEXT("F6")};
	static inline const FKey F7{TEXT("F7")};
	static inline const FKey F8{TEXT("F8")};
	static inline const FKey F9{TEXT("F9")};
	static inline const FKey F10{TEXT("F10")};
	static inline const FKey F11{TEXT("F11")};
	static inline const FKey F12{TEXT("F12")};

	static inline const FKey Tab{TEXT("Tab")};
	static inline const FKey Enter{TEXT("Enter")};
	static inline const FKey Escape{TEXT("Escape")};
	static inline const FKey SpaceBar{TEXT("SpaceBar")};
	static inline const FKey BackSpace{TEXT("BackSpace")};
	static inline const FKey Delete{TEXT("Delete")};
	static inline const FKey Up{TEXT("Up")};
	static inline const FKey Down{TEXT("Down")};
	static inline const FKey Left{TEXT("Left")};
	static inline const FKey Right{TEXT("Right")};
	static inline const FKey Home{TEXT("Home")};
	static inline const FKey End{TEXT("End")};
	static inline const FKey PageUp{TEXT("PageUp")};
	static inline const FKey PageDown{TEXT("PageDown")};
	static inline const FKey Tilde{TEXT("Tilde")};
	static inline const FKey Insert{TEXT("Insert")};

	// The punctuation keys of a US layout, so that every typed symbol has a key (':' is Shift+Semicolon).
	static inline const FKey Hyphen{TEXT("Hyphen")};
	static inline const FKey Equals{TEXT("Equals")};
	static inline const FKey LeftBracket{TEXT("LeftBracket")};
	static inline const FKey RightBracket{TEXT("RightBracket")};
	static inline const FKey Backslash{TEXT("Backslash")};
	static inline const FKey Semicolon{TEXT("Semicolon")};
	static inline const FKey Apostrophe{TEXT("Apostrophe")};
	static inline const FKey Comma{TEXT("Comma")};
	static inline const FKey Period{TEXT("Period")};
	static inline const FKey Slash{TEXT("Slash")};

	static inline const FKey LeftShift{TEXT("LeftShift")};
	static inline const FKey RightShift{TEXT("RightShift")};
	static inline const FKey LeftControl{TEXT("LeftControl")};
	static inline const FKey RightControl{TEXT("RightControl")};
	static inline const FKey LeftAlt{TEXT("LeftAlt")};
	static inline const FKey RightAlt{TEXT("RightAlt")};
	static inline const FKey LeftCommand{TEXT("LeftCommand")};
	static inline const FKey RightCommand{TEXT("RightCommand")};

	static inline const FKey LeftMouseButton{TEXT("LeftMouseButton")};
	static inline const FKey RightMouseButton{TEXT("RightMouseButton")};
	static inline const FKey MiddleMouseButton{TEXT("MiddleMouseButton")};
	static inline const FKey MouseScrollUp{TEXT("MouseScrollUp")};
	static inline const FKey MouseScrollDown{TEXT("MouseScrollDown")};

	// One gamepad key, so that keyboard-only rules can be exercised.
	static inline const FKey Gamepad_FaceButton_Bottom{TEXT("Gamepad_FaceButton_Bottom")};
};
