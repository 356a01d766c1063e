// FModifierKeysState: which modifier keys were held when an input event happened, each side separately.
// "Shift down" means either Shift key, and likewise for Ctrl, Alt and Cmd; Caps Lock is kept apart.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

// A plain value with no setters, so an event's copy stays as it was when the event was made.
class FModifierKeysState
{
public:
	FModifierKeysState() = default;
	// All nine parameters are bools, so swapped arguments still compile. The order is left then
	// right for Shift, Control, Alt and Command, with Caps Lock last.
	FModifierKeysState(bool bInIsLeftShiftDown, bool bInIsRightShiftDown, bool bInIsLeftControlDown, bool bInIsRightControlDown,
		bool bInIsLeftAltDown, bool bInIsRightAltDown, bool bInIsLeftCommandDown, bool bInIsRightCommandDown, bool bInAreCapsLocked)
		: bIsLeftShiftDown(bInIsLeftShiftDown)
		, bIsRightShiftDown(bInIsRightShiftDown)
		, bIsLeftControlDown(bInIsLeftControlDown)
		, bIsRightControlDown(bInIsRightControlDown)
		, bIsLeftAltDown(bInIsLeftAltDown)
		, bIsRightAltDown(bInIsRightAltDown)
		, bIsLeftCommandDown(bInIsLeftCommandDown)
		, bIsRightCommandDown(bInIsRightCommandDown)
		, bAreCapsLocked(bInAreCapsLocked)
	{
	}

	// With only the right Shift held, this and IsRightShiftDown are true while IsLeftShiftDown is
	// false.
	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsLeftShiftDown() const { return bIsLeftShiftDown; }
	bool IsRightShiftDown() const { return bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsLeftControlDown() const { return bIsLeftControlDown; }
	bool IsRightControlDown() const { return bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
	bool IsLeftAltDown() const { return bIsLeftAltDown; }
	bool IsRightAltDown() const { return bIsRightAltDown; }
	bool IsCommandDown() const { return bIsLeftCommandDown || bIsRightCommandDown; }
	bool IsLeftCommandDown() const { return bIsLeftCommandDown; }
	bool IsRightCommandDown() const { return bIsRightCommandDown; }
	bool AreCapsLocked() const { return bAreCapsLocked; }
	// Caps Lock is left out: with it on and no other key held, this is false.
	bool AnyModifiersDown() const { return IsShiftDown() || IsControlDown() || IsAltDown() || IsCommandDown(); }

	// Compares all nine flags, so side and Caps Lock both matter: left Shift alone differs from
	// right Shift alone, though IsShiftDown is true for both. A flag added later joins the
	// comparison by itself.
	bool operator==(const FModifierKeysState& Other) const = default;

private:
	// These defaults make a default-constructed state mean that nothing is held and Caps Lock is
	// off.
	bool bIsLeftShiftDown = false;
	bool bIsRightShiftDown = false;
	bool bIsLeftControlDown = false;
	bool bIsRightControlDown = false;
	bool bIsLeftAltDown = false;
	bool bIsRightAltDown = false;
	bool bIsLeftCommandDown = false;
	bool bIsRightCommandDown = false;
	bool bAreCapsLocked = false;
};
