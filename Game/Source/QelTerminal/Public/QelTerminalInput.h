// Terminal input: the bytes an xterm-like terminal sends, decoded into key and mouse events for the
// front end to feed to Slate. DecodeTerminalInput is a pure function of the bytes read so far:
// - control bytes are Ctrl+letter chords (0x08 is Ctrl+H, BackSpace is 0x7F; CR is Enter, so LF is Ctrl+J;
//   0x09 is Tab), ESC before another key adds Alt (once: ESC ESC ESC is Alt+Escape, then Escape), and a
//   lone ESC is Escape once no byte has followed it for a while (the caller says so with bFlush);
// - CSI code;mods u (kitty, modifyOtherKeys in its CSI u form; letter codes of either case),
//   CSI 27;mods;code ~ (modifyOtherKeys), cursor, editing and function keys with modifiers, SS3 keys;
// - SGR mouse reports: press, release, motion with the held button, wheel; modifier bits as for keys;
// - printable characters type themselves and press the key a US layout types them with ('A' is Shift+A,
//   ':' is Shift+Semicolon); a character no key types (an accented letter) has an invalid key.
// A key event carries the character it types, or 0: a chord with Ctrl, Alt or Cmd types none, and neither
// do Enter, Tab, Escape, BackSpace or the cursor keys. Unknown sequences are consumed without an event.
// No terminal sends key up; the front end delivers key down, the character, then key up.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplication.h"
#include "InputCoreTypes.h"

#include <string_view>

namespace QelTerminal
{
	enum class EInputKind : uint8
	{
		Key,
		MouseDown,
		MouseUp,
		MouseMove,
		MouseWheel,
	};

	struct FTerminalInput
	{
		EInputKind Kind = EInputKind::Key;
		// The key; for a mouse press or release the button, for motion the held button (invalid for none).
		FKey Key;
		// The code point the key types; 0 when it types none.
		uint32 Character = 0;
		FModifierKeysState Modifiers;
		bool bRepeat = false;
		// The terminal reported press or repeat itself (kitty's event types); then bRepeat is not guessed.
		bool bRepeatReported = false;
		// Mouse: the cell, counted from 0 at the top left.
		int32 Column = 0;
		int32 Row = 0;
		// Wheel: +1 away from the user, -1 towards.
		int32 WheelDelta = 0;

		friend bool operator==(const FTerminalInput& A, const FTerminalInput& B) = default;
	};

	struct FDecodedInput
	{
		TArray<FTerminalInput> Events;
		// Bytes used; the rest starts a sequence that has not ended yet and is decoded with the next read.
		int32 Consumed = 0;
	};

	// Decodes Bytes from their start. With bFlush (nothing followed for the escape timeout) an unfinished
	// sequence is taken as it stands: a lone ESC is Escape, ESC [ and ESC O are Alt chords, an unfinished
	// CSI or UTF-8 sequence is dropped.
	FDecodedInput DecodeTerminalInput(std::string_view Bytes, bool bFlush);

	// How long a lone ESC waits for the rest of a sequence before it is Escape.
	inline constexpr double EscapeTimeoutSeconds = 0.025;

	// The key a US layout types Character with, and whether Shift is held; false for any other character.
	bool KeyForCharacter(uint32 Character, FKey& OutKey, bool& bOutShift);
	// The character Key types on a US layout, with or without Shift; 0 when it types none.
	uint32 CharacterForKey(const FKey& Key, bool bShift);

	// Terminals do not say when a key repeats: a key event equal to the previous one (key, character and
	// modifiers) within the window is taken as a repeat. A window of 0 turns the guess off; a repeat the
	// terminal reported is kept as it is.
	class FRepeatDetector
	{
	public:
		explicit FRepeatDetector(double InWindowSeconds = 0.06) : WindowSeconds(InWindowSeconds) {}

		void Apply(FTerminalInput& Event, double NowSeconds);

	private:
		double WindowSeconds;
		TOptional<FTerminalInput> Previous;
		double PreviousSeconds = 0.0;
	};
}
