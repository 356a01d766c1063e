// The input events the application routes to widgets and pre-processors.
// Pointer events carry screen (absolute window) positions, the buttons held, the button that changed and the
// wheel delta.
// Every event carries the modifier keys held when it happened and the user it belongs to (user 0 is the
// keyboard's user). A key event and the character it types are separate events: the host delivers the
// key down, then the character, then the key up, and handling one does not swallow the others.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplication.h"
#include "InputCoreTypes.h"
#include "Math/Vector2D.h"

// Why keyboard focus moved.
enum class EFocusCause : uint8
{
	Mouse,
	Navigation,
	SetDirectly,
	Cleared,
	OtherWidgetLostFocus,
	WindowActivate,
};

class FFocusEvent
{
public:
	FFocusEvent() = default;
	FFocusEvent(EFocusCause InCause, uint32 InUserIndex) : Cause(InCause), UserIndex(InUserIndex) {}

	EFocusCause GetCause() const { return Cause; }
	uint32 GetUser() const { return UserIndex; }

private:
	EFocusCause Cause = EFocusCause::SetDirectly;
	uint32 UserIndex = 0;
};

class FInputEvent
{
public:
	FInputEvent() = default;
	FInputEvent(const FModifierKeysState& InModifierKeys, uint32 InUserIndex, bool bInIsRepeat)
		: ModifierKeys(InModifierKeys), UserIndex(InUserIndex), bIsRepeat(bInIsRepeat)
	{
	}
	virtual ~FInputEvent() = default;

	bool IsRepeat() const { return bIsRepeat; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsLeftShiftDown() const { return ModifierKeys.IsLeftShiftDown(); }
	bool IsRightShiftDown() const { return ModifierKeys.IsRightShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
	bool IsLeftControlDown() const { return ModifierKeys.IsLeftControlDown(); }
	bool IsRightControlDown() const { return ModifierKeys.IsRightControlDown(); }
	bool IsAltDown() const { return ModifierKeys.IsAltDown(); }
	bool IsLeftAltDown() const { return ModifierKeys.IsLeftAltDown(); }
	bool IsRightAltDown() const { return ModifierKeys.IsRightAltDown(); }
	bool IsCommandDown() const { return ModifierKeys.IsCommandDown(); }
	bool IsLeftCommandDown() const { return ModifierKeys.IsLeftCommandDown(); }
	bool IsRightCommandDown() const { return ModifierKeys.IsRightCommandDown(); }
	bool AreCapsLocked() const { return ModifierKeys.AreCapsLocked(); }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	uint32 GetUserIndex() const { return UserIndex; }

protected:
	FModifierKeysState ModifierKeys;
	uint32 UserIndex = 0;
	bool bIsRepeat = false;
};

class FKeyEvent : public FInputEvent
{
public:
	FKeyEvent() = default;
	FKeyEvent(const FKey& InKey, const FModifierKeysState& InModifierKeys, uint32 InUserIndex, bool bInIsRepeat, uint32 InCharacterCode, uint32 InKeyCode)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat), Key(InKey), CharacterCode(InCharacterCode), KeyCode(InKeyCode)
	{
	}

	FKey GetKey() const { return Key; }
	// The character the key would type, 0 when it types none.
	uint32 GetCharacter() const { return CharacterCode; }
	uint32 GetKeyCode() const { return KeyCode; }

private:
	FKey Key;
	uint32 CharacterCode = 0;
	uint32 KeyCode = 0;
};

class FAnalogInputEvent : public FKeyEvent
{
public:
	FAnalogInputEvent() = default;
	FAnalogInputEvent(const FKey& InKey, const FModifierKeysState& InModifierKeys, uint32 InUserIndex, bool bInIsRepeat, uint32 InCharacterCode, uint32 InKeyCode, float InAnalogValue)
		: FKeyEvent(InKey, InModifierKeys, InUserIndex, bInIsRepeat, InCharacterCode, InKeyCode), AnalogValue(InAnalogValue)
	{
	}

	float GetAnalogValue() const { return AnalogValue; }

private:
	float AnalogValue = 0.0f;
};

class FCharacterEvent : public FInputEvent
{
public:
	FCharacterEvent() = default;
	FCharacterEvent(TCHAR InCharacter, const FModifierKeysState& InModifierKeys, uint32 InUserIndex, bool bInIsRepeat)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat), Character(InCharacter)
	{
	}

	TCHAR GetCharacter() const { return Character; }

private:
	TCHAR Character = 0;
};

class FPointerEvent : public FInputEvent
{
public:
	FPointerEvent() = default;
	FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition,
		const TSet<FKey>& InPressedButtons, const FKey& InEffectingButton, float InWheelDelta, const FModifierKeysState& InModifierKeys)
		: FInputEvent(InModifierKeys, InUserIndex, false)
		, ScreenSpacePosition(InScreenSpacePosition)
		, LastScreenSpacePosition(InLastScreenSpacePosition)
		, PressedButtons(InPressedButtons)
		, EffectingButton(InEffectingButton)
		, PointerIndex(InPointerIndex)
		, WheelDelta(InWheelDelta)
	{
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	FVector2D GetCursorDelta() const { return ScreenSpacePosition - LastScreenSpacePosition; }
	bool IsMouseButtonDown(const FKey& MouseButton) const { return PressedButtons.Contains(MouseButton); }
	const TSet<FKey>& GetPressedButtons() const { return PressedButtons; }
	// The button that went down or up to cause this event; invalid for moves and the wheel.
	FKey GetEffectingButton() const { return EffectingButton; }
	// Positive away from the user (wheel up).
	float GetWheelDelta() const { return WheelDelta; }
	uint32 GetPointerIndex() const { return PointerIndex; }

private:
	FVector2D ScreenSpacePosition;
	FVector2D LastScreenSpacePosition;
	TSet<FKey> PressedButtons;
	FKey EffectingButton;
	uint32 PointerIndex = 0;
	float WheelDelta = 0.0f;
};
