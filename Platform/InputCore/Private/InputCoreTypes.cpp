/*
 * Resolves key names to fixed details: display texts and whether a key is a modifier, a mouse
 * button or a gamepad key. A constant table holds one row per known key, and a registry built from
 * it on first use indexes the rows by name. The FKey constructor does the single lookup and keeps
 * a pointer to the row it finds, so the display and classification methods read that row without
 * searching again. A key whose name matches no row keeps a null pointer, which those methods treat
 * as no text and no flags.
 */
#include "InputCoreTypes.h"

#include <unordered_map>

struct FKeyDetails
{
	// Each flag is a separate bit, so a row can combine several with | and be tested for one with
	// &.
	enum EFlags : uint8
	{
		NoFlags = 0,
		ModifierKey = 1 << 0,
		MouseButton = 1 << 1,
		GamepadKey = 1 << 2,
	};

	const TCHAR* Name;
	const TCHAR* LongDisplayName;
	const TCHAR* ShortDisplayName; // null when it is the long one
	uint8 Flags;
};

namespace
{
	using EF = FKeyDetails::EFlags;

	// A key constant in EKeys is valid only if a row here carries its name; without one its
	// Details stays null. The wheel directions are flagged MouseButton, so IsMouseButton is true
	// for them too.
	constexpr FKeyDetails KnownKeys[] = {
		{u"A", u"A", nullptr, EF::NoFlags},
		{u"B", u"B", nullptr, EF::NoFlags},
		{u"C", u"C", nullptr, EF::NoFlags},
		{u"D", u"D", nullptr, EF::NoFlags},
		{u"E", u"E", nullptr, EF::NoFlags},
		{u"F", u"F", nullptr, EF::NoFlags},
		{u"G", u"G", nullptr, EF::NoFlags},
		{u"H", u"H", nullptr, EF::NoFlags},
		{u"I", u"I", nullptr, EF::NoFlags},
		{u"J", u"J", nullptr, EF::NoFlags},
		{u"K", u"K", nullptr, EF::NoFlags},
		{u"L", u"L", nullptr, EF::NoFlags},
		{u"M", u"M", nullptr, EF::NoFlags},
		{u"N", u"N", nullptr, EF::NoFlags},
		{u"O", u"O", nullptr, EF::NoFlags},
		{u"P", u"P", nullptr, EF::NoFlags},
		{u"Q", u"Q", nullptr, EF::NoFlags},
		{u"R", u"R", nullptr, EF::NoFlags},
		{u"S", u"S", nullptr, EF::NoFlags},
		{u"T", u"T", nullptr, EF::NoFlags},
		{u"U", u"U", nullptr, EF::NoFlags},
		{u"V", u"V", nullptr, EF::NoFlags},
		{u"W", u"W", nullptr, EF::NoFlags},
		{u"X", u"X", nullptr, EF::NoFlags},
		{u"Y", u"Y", nullptr, EF::NoFlags},
		{u"Z", u"Z", nullptr, EF::NoFlags},

		{u"Zero", u"0", nullptr, EF::NoFlags},
		{u"One", u"1", nullptr, EF::NoFlags},
		{u"Two", u"2", nullptr, EF::NoFlags},
		{u"Three", u"3", nullptr, EF::NoFlags},
		{u"Four", u"4", nullptr, EF::NoFlags},
		{u"Five", u"5", nullptr, EF::NoFlags},
		{u"Six", u"6", nullptr, EF::NoFlags},
		{u"Seven", u"7", nullptr, EF::NoFlags},
		{u"Eight", u"8", nullptr, EF::NoFlags},
		{u"Nine", u"9", nullptr, EF::NoFlags},

		{u"F1", u"F1", nullptr, EF::NoFlags},
		{u"F2", u"F2", nullptr, EF::NoFlags},
		{u"F3", u"F3", nullptr, EF::NoFlags},
		{u"F4", u"F4", nullptr, EF::NoFlags},
		{u"F5", u"F5", nullptr, EF::NoFlags},
		{u"F6", u"F6", nullptr, EF::NoFlags},
		{u"F7", u"F7", nullptr, EF::NoFlags},
		{u"F8", u"F8", nullptr, EF::NoFlags},
		{u"F9", u"F9", nullptr, EF::NoFlags},
		{u"F10", u"F10", nullptr, EF::NoFlags},
		{u"F11", u"F11", nullptr, EF::NoFlags},
		{u"F12", u"F12", nullptr, EF::NoFlags},

		{u"Tab", u"Tab", nullptr, EF::NoFlags},
		{u"Enter", u"Enter", nullptr, EF::NoFlags},
		{u"Escape", u"Escape", u"Esc", EF::NoFlags},
		{u"SpaceBar", u"Space Bar", u"Space", EF::NoFlags},
		{u"BackSpace", u"Backspace", nullptr, EF::NoFlags},
		{u"Delete", u"Delete", u"Del", EF::NoFlags},
		{u"Up", u"Up", nullptr, EF::NoFlags},
		{u"Down", u"Down", nullptr, EF::NoFlags},
		{u"Left", u"Left", nullptr, EF::NoFlags},
		{u"Right", u"Right", nullptr, EF::NoFlags},
		{u"Home", u"Home", nullptr, EF::NoFlags},
		{u"End", u"End", nullptr, EF::NoFlags},
		{u"PageUp", u"Page Up", u"PgUp", EF::NoFlags},
		{u"PageDown", u"Page Down", u"PgDn", EF::NoFlags},
		{u"Tilde", u"`", nullptr, EF::NoFlags},
		{u"Insert", u"Insert", u"Ins", EF::NoFlags},

		{u"Hyphen", u"-", nullptr, EF::NoFlags},
		{u"Equals", u"=", nullptr, EF::NoFlags},
		{u"LeftBracket", u"[", nullptr, EF::NoFlags},
		{u"RightBracket", u"]", nullptr, EF::NoFlags},
		{u"Backslash", u"\\", nullptr, EF::NoFlags},
		{u"Semicolon", u";", nullptr, EF::NoFlags},
		{u"Apostrophe", u"'", nullptr, EF::NoFlags},
		{u"Comma", u",", nullptr, EF::NoFlags},
		{u"Period", u".", nullptr, EF::NoFlags},
		{u"Slash", u"/", nullptr, EF::NoFlags},

		{u"LeftShift", u"Left Shift", u"Shift", EF::ModifierKey},
		{u"RightShift", u"Right Shift", u"Shift", EF::ModifierKey},
		{u"LeftControl", u"Left Ctrl", u"Ctrl", EF::ModifierKey},
		{u"RightControl", u"Right Ctrl", u"Ctrl", EF::ModifierKey},
		{u"LeftAlt", u"Left Alt", u"Alt", EF::ModifierKey},
		{u"RightAlt", u"Right Alt", u"Alt", EF::ModifierKey},
		{u"LeftCommand", u"Left Cmd", u"Cmd", EF::ModifierKey},
		{u"RightCommand", u"Right Cmd", u"Cmd", EF::ModifierKey},

		{u"LeftMouseButton", u"Left Mouse Button", u"LMB", EF::MouseButton},
		{u"RightMouseButton", u"Right Mouse Button", u"RMB", EF::MouseButton},
		{u"MiddleMouseButton", u"Middle Mouse Button", u"MMB", EF::MouseButton},
		{u"MouseScrollUp", u"Mouse Wheel Up", u"Wheel Up", EF::MouseButton},
		{u"MouseScrollDown", u"Mouse Wheel Down", u"Wheel Down", EF::MouseButton},

		{u"Gamepad_FaceButton_Bottom", u"Gamepad Face Button Bottom", u"Face Bottom", EF::GamepadKey},
	};

	struct FKeyRegistry
	{
		struct FEntry
		{
			FName Name;
			// Points into KnownKeys, which has static storage, so it stays valid in every copy of
			// an FKey.
			const FKeyDetails* Details;
		};
		// Keyed by the name's case-folded identity, so any spelling finds the canonical entry.
		std::unordered_map<uint32, FEntry> ByComparisonIndex;

		FKeyRegistry()
		{
			for (const FKeyDetails& Details : KnownKeys)
			{
				const FName Name(Details.Name);
				// emplace keeps the existing entry, so if two rows had names differing only in
				// case, the first would win.
				ByComparisonIndex.emplace(Name.GetComparisonIndex(), FEntry{Name, &Details});
			}
		}
	};

	const FKeyRegistry& Registry()
	{
		// Built on the first call rather than at a fixed point in startup, because the EKeys
		// constants construct FKeys during static initialization, possibly before this file's own
		// dynamic initializers run. KnownKeys is constexpr and so is ready by then.
		static const FKeyRegistry Instance;
		return Instance;
	}

	bool HasFlag(const FKeyDetails* Details, uint8 Flag)
	{
		// For LeftShift, Flags is 1: testing ModifierKey (1) gives 1 and true, testing MouseButton
		// (2) gives 0 and false.
		return Details != nullptr && (Details->Flags & Flag) != 0;
	}
}

FKey::FKey(FName InName)
	: KeyName(InName)
{
	// None leaves Details null, the same state as a default-constructed key, without touching the
	// registry.
	if (InName.IsNone())
	{
		return;
	}
	const FKeyRegistry& Keys = Registry();
	const auto Found = Keys.ByComparisonIndex.find(InName.GetComparisonIndex());
	// On a miss the name stays as given, so an invalid key can still be printed and compared by
	// name.
	if (Found != Keys.ByComparisonIndex.end())
	{
		KeyName = Found->second.Name;
		Details = Found->second.Details;
	}
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	if (!Details)
	{
		return FText::GetEmpty();
	}
	// The short form falls back to the long one when the row has none: F1 gives "F1" either way.
	// Short texts are not unique, since LeftControl and RightControl both give "Ctrl", so they
	// cannot identify a key.
	return FText::FromString(FString(!bLongDisplayName && Details->ShortDisplayName ? Details->ShortDisplayName : Details->LongDisplayName));
}

bool FKey::IsModifierKey() const
{
	return HasFlag(Details, FKeyDetails::ModifierKey);
}

bool FKey::IsMouseButton() const
{
	return HasFlag(Details, FKeyDetails::MouseButton);
}

bool FKey::IsGamepadKey() const
{
	return HasFlag(Details, FKeyDetails::GamepadKey);
}
