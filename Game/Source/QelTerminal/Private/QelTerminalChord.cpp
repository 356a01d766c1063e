/*
 * Turns written chords such as "ctrl+shift+a" into key events, and runs a small prompt in which
 * such a chord can be typed. The prompt opens on F2, collects printable characters and hands them
 * to ParseChord on Enter. While it is open it takes all key events, so none of them go further; a
 * chord that does not parse leaves it open with the error in its status text.
 */
#include "QelTerminalChord.h"

namespace QelTerminal
{
	namespace
	{
		// Flags are only ever set, so a repeated modifier changes nothing.
		bool IsModifierWord(const FString& Word, bool& bCtrl, bool& bAlt, bool& bShift, bool& bCmd)
		{
			if (Word.Equals(TEXT("ctrl"), ESearchCase::IgnoreCase) || Word.Equals(TEXT("control"), ESearchCase::IgnoreCase))
			{
				bCtrl = true;
			}
			else if (Word.Equals(TEXT("alt"), ESearchCase::IgnoreCase))
			{
				bAlt = true;
			}
			else if (Word.Equals(TEXT("shift"), ESearchCase::IgnoreCase))
			{
				bShift = true;
			}
			else if (Word.Equals(TEXT("cmd"), ESearchCase::IgnoreCase))
			{
				bCmd = true;
			}
			else
			{
				return false;
			}
			return true;
		}

		// The key a name gives, and whether the layout needs Shift for it (only for a symbol like ':').
		bool KeyForName(const FString& Name, FKey& OutKey, bool& bOutShift)
		{
			bOutShift = false;
			if (Name.Len() == 1)
			{
				const uint32 Character = static_cast<uint32>(Name[0]);
				// A letter names its key whatever its case: "ctrl+H" is Ctrl+H.
				if (!KeyForCharacter(Character, OutKey, bOutShift))
				{
					return false;
				}
				// KeyForCharacter reports Shift for a capital, which is dropped here; for ':' it
				// stays, as that key needs it.
				bOutShift = bOutShift && !((Character >= 'A' && Character <= 'Z'));
				return true;
			}
			if (Name.Equals(TEXT("space"), ESearchCase::IgnoreCase))
			{
				OutKey = EKeys::SpaceBar;
				return true;
			}
			if (Name.Equals(TEXT("esc"), ESearchCase::IgnoreCase))
			{
				OutKey = EKeys::Escape;
				return true;
			}
			const FKey Key{FName(Name)};
			// Modifier keys, mouse buttons and gamepad keys cannot be the key of a chord, even
			// though their names are valid.
			if (!Key.IsValid() || Key.IsModifierKey() || Key.IsMouseButton() || Key.IsGamepadKey())
			{
				return false;
			}
			OutKey = Key;
			return true;
		}
	}

	bool ParseChord(const FString& Text, FTerminalInput& OutEvent, FString& OutError)
	{
		const FString Trimmed = Text.TrimStartAndEnd();
		if (Trimmed.IsEmpty())
		{
			OutError = TEXT("no chord given");
			return false;
		}
		// The key follows the last '+'; "ctrl++" and "+" name the '+' key itself.
		FString Modifiers;
		FString KeyName = Trimmed;
		if (Trimmed.EndsWith(TEXT("++"), ESearchCase::CaseSensitive))
		{
			Modifiers = Trimmed.LeftChop(2);
			KeyName = TEXT("+");
		}
		else if (int32 Split = INDEX_NONE; Trimmed.Len() > 1 && Trimmed.FindLastChar(TEXT('+'), Split))
		{
			// "ctrl+shift+a" splits at index 10 into "ctrl+shift" and "a". A lone "+" skips both
			// branches and remains the key name.
			Modifiers = Trimmed.Left(Split);
			KeyName = Trimmed.RightChop(Split + 1);
		}
		bool bCtrl = false;
		bool bAlt = false;
		bool bShift = false;
		bool bCmd = false;
		TArray<FString> Words;
		if (!Modifiers.IsEmpty())
		{
			// Empty words are kept so that a doubled plus, as in "ctrl++shift+a", is refused as a
			// modifier.
			Modifiers.ParseIntoArray(Words, TEXT("+"), false);
		}
		for (const FString& Word : Words)
		{
			if (!IsModifierWord(Word.TrimStartAndEnd(), bCtrl, bAlt, bShift, bCmd))
			{
				OutError = FString::Printf(TEXT("\"%s\" is not a modifier (ctrl, alt, shift, cmd)"), *Word);
				return false;
			}
		}
		FKey Key;
		bool bLayoutShift = false;
		if (!KeyForName(KeyName.TrimStartAndEnd(), Key, bLayoutShift))
		{
			OutError = FString::Printf(TEXT("\"%s\" is not a key"), *KeyName);
			return false;
		}
		// "ctrl++" therefore becomes Ctrl+Shift with the Equals key.
		bShift = bShift || bLayoutShift;
		// Written only after all checks have passed, so a failed parse leaves OutEvent alone.
		OutEvent = FTerminalInput();
		OutEvent.Key = Key;
		OutEvent.Modifiers = FModifierKeysState(bShift, false, bCtrl, false, bAlt, false, bCmd, false, false);
		// As in the input decoder, a chord with Ctrl, Alt or Cmd types no character. "shift+1"
		// does: it gives '!'.
		if (!bCtrl && !bAlt && !bCmd)
		{
			OutEvent.Character = CharacterForKey(Key, bShift);
		}
		return true;
	}

	// Returns whether the prompt used the event up. OutChord is set only when Enter accepts a
	// chord.
	bool FChordPrompt::Take(const FTerminalInput& Event, TOptional<FTerminalInput>& OutChord)
	{
		OutChord.Reset();
		if (Event.Kind != EInputKind::Key)
		{
			return false;
		}
		if (!bOpen)
		{
			// F2 with a modifier held does not open the prompt and is passed on.
			if (Event.Key != EKeys::F2 || Event.Modifiers.AnyModifiersDown())
			{
				return false;
			}
			bOpen = true;
			Text.Reset();
			Error.Reset();
			return true;
		}
		if (Event.Key == EKeys::Escape)
		{
			bOpen = false;
		}
		else if (Event.Key == EKeys::Enter)
		{
			FTerminalInput Chord;
			// On failure the text stays, ready to be corrected, and Error is filled for
			// StatusText.
			if (ParseChord(Text, Chord, Error))
			{
				OutChord = Chord;
				bOpen = false;
			}
		}
		else if (Event.Key == EKeys::BackSpace)
		{
			Text.LeftChopInline(1);
			Error.Reset();
		}
		else if (Event.Character >= 0x20 && Event.Character < 0x7F)
		{
			Text.AppendChar(static_cast<TCHAR>(Event.Character));
			Error.Reset();
		}
		// Also reached by keys that did nothing above, such as arrows, so they do not leak past an
		// open prompt.
		return true;
	}

	FString FChordPrompt::StatusText() const
	{
		FString Status = FString(Label) + Text;
		if (!Error.IsEmpty())
		{
			Status += FString::Printf(TEXT("  (%s; Enter sends, Escape leaves)"), *Error);
		}
		return Status;
	}
}
