#include "QelTerminalInput.h"

namespace QelTerminal
{
	namespace
	{
		constexpr uint8 Esc = 0x1B;
		// A CSI or SS3 longer than this is noise, not a key: it is dropped, never decoded or waited for.
		constexpr int32 MaxSequenceBytes = 64;

		// Modifier bits as xterm and kitty count them (the parameter is 1 + these bits).
		constexpr uint32 ShiftBit = 1;
		constexpr uint32 AltBit = 2;
		constexpr uint32 ControlBit = 4;
		constexpr uint32 SuperBit = 8;
		constexpr uint32 CapsLockBit = 64;

		FModifierKeysState MakeModifiers(bool bShift, bool bControl, bool bAlt, bool bCommand, bool bCapsLock = false)
		{
			return FModifierKeysState(bShift, false, bControl, false, bAlt, false, bCommand, false, bCapsLock);
		}

		FModifierKeysState ModifiersFromBits(uint32 Bits)
		{
			return MakeModifiers((Bits & ShiftBit) != 0, (Bits & ControlBit) != 0, (Bits & AltBit) != 0, (Bits & SuperBit) != 0, (Bits & CapsLockBit) != 0);
		}

		FModifierKeysState WithAlt(const FModifierKeysState& M)
		{
			return MakeModifiers(M.IsShiftDown(), M.IsControlDown(), true, M.IsCommandDown(), M.AreCapsLocked());
		}

		FModifierKeysState WithShift(const FModifierKeysState& M)
		{
			return MakeModifiers(true, M.IsControlDown(), M.IsAltDown(), M.IsCommandDown(), M.AreCapsLocked());
		}

		// A US layout: each printable ASCII character, the key that types it and whether Shift is held.
		struct FLayoutEntry
		{
			char Character;
			const FKey* Key;
			bool bShift;
		};
		const FLayoutEntry Symbols[] = {
			{' ', &EKeys::SpaceBar, false},
			{'`', &EKeys::Tilde, false}, {'~', &EKeys::Tilde, true},
			{'1', &EKeys::One, false}, {'!', &EKeys::One, true},
			{'2', &EKeys::Two, false}, {'@', &EKeys::Two, true},
			{'3', &EKeys::Three, false}, {'#', &EKeys::Three, true},
			{'4', &EKeys::Four, false}, {'$', &EKeys::Four, true},
			{'5', &EKeys::Five, false}, {'%', &EKeys::Five, true},
			{'6', &EKeys::Six, false}, {'^', &EKeys::Six, true},
			{'7', &EKeys::Seven, false}, {'&', &EKeys::Seven, true},
			{'8', &EKeys::Eight, false}, {'*', &EKeys::Eight, true},
			{'9', &EKeys::Nine, false}, {'(', &EKeys::Nine, true},
			{'0', &EKeys::Zero, false}, {')', &EKeys::Zero, true},
			{'-', &EKeys::Hyphen, false}, {'_', &EKeys::Hyphen, true},
			{'=', &EKeys::Equals, false}, {'+', &EKeys::Equals, true},
			{'[', &EKeys::LeftBracket, false}, {'{', &EKeys::LeftBracket, true},
			{']', &EKeys::RightBracket, false}, {'}', &EKeys::RightBracket, true},
			{'\\', &EKeys::Backslash, false}, {'|', &EKeys::Backslash, true},
			{';', &EKeys::Semicolon, false}, {':', &EKeys::Semicolon, true},
			{'\'', &EKeys::Apostrophe, false}, {'"', &EKeys::Apostrophe, true},
			{',', &EKeys::Comma, false}, {'<', &EKeys::Comma, true},
			{'.', &EKeys::Period, false}, {'>', &EKeys::Period, true},
			{'/', &EKeys::Slash, false}, {'?', &EKeys::Slash, true},
		};

		const FKey& LetterKey(uint32 Upper)
		{
			static const FKey* const Letters[] = {&EKeys::A, &EKeys::B, &EKeys::C, &EKeys::D, &EKeys::E, &EKeys::F, &EKeys::G, &EKeys::H, &EKeys::I,
				&EKeys::J, &EKeys::K, &EKeys::L, &EKeys::M, &EKeys::N, &EKeys::O, &EKeys::P, &EKeys::Q, &EKeys::R, &EKeys::S, &EKeys::T, &EKeys::U,
				&EKeys::V, &EKeys::W, &EKeys::X, &EKeys::Y, &EKeys::Z};
			return *Letters[Upper - 'A'];
		}

		bool IsLetter(uint32 C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
		uint32 Upper(uint32 C) { return (C >= 'a' && C <= 'z') ? C - 'a' + 'A' : C; }

		// A key event: the character it types is kept only when no Ctrl, Alt or Cmd is held.
		FTerminalInput KeyEvent(const FKey& Key, const FModifierKeysState& Modifiers, uint32 Character)
		{
			FTerminalInput Event;
			Event.Key = Key;
			Event.Modifiers = Modifiers;
			if (!Modifiers.IsControlDown() && !Modifiers.IsAltDown() && !Modifiers.IsCommandDown())
			{
				Event.Character = Character;
			}
			return Event;
		}

		// A printable character typed as text (or named by a CSI u code): its key on the layout, Shift added
		// when the layout needs it.
		TOptional<FTerminalInput> CharacterEvent(uint32 Character, FModifierKeysState Modifiers)
		{
			FKey Key;
			bool bShift = false;
			if (KeyForCharacter(Character, Key, bShift))
			{
				if (bShift)
				{
					Modifiers = WithShift(Modifiers);
				}
				return KeyEvent(Key, Modifiers, Character);
			}
			if (Character < 0x20 || Character == 0x7F || (Character >= 0x80 && Character < 0xA0) || Character > 0x10FFFF || (Character >= 0xD800 && Character < 0xE000))
			{
				return {};
			}
			// A character no key of the layout types (é, ß, 日): only the character.
			return KeyEvent(EKeys::Invalid, Modifiers, Character);
		}

		// A C0 control byte or DEL, as legacy terminals send the chords that make them.
		TOptional<FTerminalInput> ControlEvent(uint8 Byte, const FModifierKeysState& Held)
		{
			const FModifierKeysState Ctrl = MakeModifiers(Held.IsShiftDown(), true, Held.IsAltDown(), Held.IsCommandDown());
			switch (Byte)
			{
			case 0x00: return KeyEvent(EKeys::SpaceBar, Ctrl, 0);
			case 0x09: return KeyEvent(EKeys::Tab, Held, 0);
			case 0x0D: return KeyEvent(EKeys::Enter, Held, 0);
			case 0x1B: return KeyEvent(EKeys::Escape, Held, 0);
			case 0x1C: return KeyEvent(EKeys::Backslash, Ctrl, 0);
			case 0x1D: return KeyEvent(EKeys::RightBracket, Ctrl, 0);
			case 0x1E: return KeyEvent(EKeys::Six, Ctrl, 0);
			case 0x1F: return KeyEvent(EKeys::Slash, Ctrl, 0);
			case 0x7F: return KeyEvent(EKeys::BackSpace, Held, 0);
			default: break;
			}
			if (Byte >= 0x01 && Byte <= 0x1A)
			{
				return KeyEvent(LetterKey('A' + Byte - 1), Ctrl, 0);
			}
			return {};
		}

		// A key named by a CSI u or modifyOtherKeys code: a control code, a letter of either case, another
		// printable character of the layout, or any other character.
		TOptional<FTerminalInput> CodeEvent(uint32 Code, const FModifierKeysState& Modifiers)
		{
			switch (Code)
			{
			case 8:
			case 127: return KeyEvent(EKeys::BackSpace, Modifiers, 0);
			case 9: return KeyEvent(EKeys::Tab, Modifiers, 0);
			case 13: return KeyEvent(EKeys::Enter, Modifiers, 0);
			case 27: return KeyEvent(EKeys::Escape, Modifiers, 0);
			default: break;
			}
			if (IsLetter(Code))
			{
				const uint32 Typed = Modifiers.IsShiftDown() ? Upper(Code) : Upper(Code) - 'A' + 'a';
				return KeyEvent(LetterKey(Upper(Code)), Modifiers, Typed);
			}
			FKey Key;
			bool bShift = false;
			if (KeyForCharacter(Code, Key, bShift) && !bShift && Modifiers.IsShiftDown())
			{
				// The base key with Shift held types the shifted symbol ('1' with Shift is '!').
				return KeyEvent(Key, Modifiers, CharacterForKey(Key, true));
			}
			return CharacterEvent(Code, Modifiers);
		}

		// Parameters of a control sequence: numbers separated by ';', each with ':' sub-parameters.
		struct FParameters
		{
			char Prefix = 0; // '<', '>', '?' or '='
			TArray<TArray<uint32>> Values;

			uint32 Get(int32 Index, uint32 Default, int32 Sub = 0) const
			{
				if (Index < Values.Num() && Sub < Values[Index].Num())
				{
					return Values[Index][Sub];
				}
				return Default;
			}
			// The modifier bits of a "1 + bits" parameter; 0 when absent.
			uint32 ModifierBits(int32 Index) const
			{
				const uint32 Value = Get(Index, 1);
				return Value > 0 ? Value - 1 : 0;
			}
		};

		FParameters ParseParameters(std::string_view Text)
		{
			FParameters Result;
			if (!Text.empty() && (Text[0] == '<' || Text[0] == '>' || Text[0] == '?' || Text[0] == '='))
			{
				Result.Prefix = Text[0];
				Text.remove_prefix(1);
			}
			TArray<uint32> Current;
			uint32 Number = 0;
			bool bDigits = false;
			auto EndNumber = [&] {
				Current.Add(bDigits ? Number : 0);
				Number = 0;
				bDigits = false;
			};
			for (const char C : Text)
			{
				if (C >= '0' && C <= '9')
				{
					// Clamped: a long run of digits is noise, never an overflow.
					Number = Number > 0x10FFFF ? Number : Number * 10 + static_cast<uint32>(C - '0');
					bDigits = true;
				}
				else if (C == ':')
				{
					EndNumber();
				}
				else if (C == ';')
				{
					EndNumber();
					Result.Values.Add(std::move(Current));
					Current = TArray<uint32>();
				}
			}
			if (bDigits || !Current.IsEmpty() || !Result.Values.IsEmpty())
			{
				EndNumber();
				Result.Values.Add(std::move(Current));
			}
			return Result;
		}

		const FKey* TildeKey(uint32 Code)
		{
			switch (Code)
			{
			case 1: case 7: return &EKeys::Home;
			case 2: return &EKeys::Insert;
			case 3: return &EKeys::Delete;
			case 4: case 8: return &EKeys::End;
			case 5: return &EKeys::PageUp;
			case 6: return &EKeys::PageDown;
			case 11: return &EKeys::F1;
			case 12: return &EKeys::F2;
			case 13: return &EKeys::F3;
			case 14: return &EKeys::F4;
			case 15: return &EKeys::F5;
			case 17: return &EKeys::F6;
			case 18: return &EKeys::F7;
			case 19: return &EKeys::F8;
			case 20: return &EKeys::F9;
			case 21: return &EKeys::F10;
			case 23: return &EKeys::F11;
			case 24: return &EKeys::F12;
			default: return nullptr;
			}
		}

		// The final letter of a cursor key or of F1-F4 (CSI and SS3 alike).
		const FKey* LetterFinalKey(char Final)
		{
			switch (Final)
			{
			case 'A': return &EKeys::Up;
			case 'B': return &EKeys::Down;
			case 'C': return &EKeys::Right;
			case 'D': return &EKeys::Left;
			case 'H': return &EKeys::Home;
			case 'F': return &EKeys::End;
			case 'P': return &EKeys::F1;
			case 'Q': return &EKeys::F2;
			case 'R': return &EKeys::F3;
			case 'S': return &EKeys::F4;
			default: return nullptr;
			}
		}

		FTerminalInput MouseEvent(uint32 Code, uint32 Column, uint32 Row, bool bRelease)
		{
			FTerminalInput Event;
			Event.Modifiers = MakeModifiers((Code & 4) != 0, (Code & 16) != 0, (Code & 8) != 0, false);
			Event.Column = Column > 0 ? static_cast<int32>(Column) - 1 : 0;
			Event.Row = Row > 0 ? static_cast<int32>(Row) - 1 : 0;
			const uint32 Button = Code & 3;
			if ((Code & 64) != 0)
			{
				Event.Kind = EInputKind::MouseWheel;
				// 66 and 67 are the horizontal wheel, which nothing here takes.
				Event.WheelDelta = Button == 0 ? 1 : (Button == 1 ? -1 : 0);
				return Event;
			}
			static const FKey* const Buttons[] = {&EKeys::LeftMouseButton, &EKeys::MiddleMouseButton, &EKeys::RightMouseButton, &EKeys::Invalid};
			Event.Key = *Buttons[Button];
			Event.Kind = (Code & 32) != 0 ? EInputKind::MouseMove : (bRelease ? EInputKind::MouseUp : EInputKind::MouseDown);
			return Event;
		}

		// One complete control sequence: its parameter bytes and its final byte.
		void DecodeControlSequence(std::string_view ParameterBytes, char Final, const FModifierKeysState& Held, TArray<FTerminalInput>& Out)
		{
			const FParameters P = ParseParameters(ParameterBytes);
			auto Add = [&](TOptional<FTerminalInput> Event, bool bAlt) {
				if (Event.IsSet())
				{
					if (bAlt)
					{
						Event->Modifiers = WithAlt(Event->Modifiers);
						Event->Character = 0;
					}
					Out.Add(*Event);
				}
			};
			const bool bAlt = Held.IsAltDown();
			if (P.Prefix == '<' && (Final == 'M' || Final == 'm'))
			{
				Out.Add(MouseEvent(P.Get(0, 0), P.Get(1, 1), P.Get(2, 1), Final == 'm'));
				return;
			}
			if (P.Prefix != 0)
			{
				return;
			}
			if (Final == 'u')
			{
				// kitty: code[:shifted[:base]] ; mods[:event]; event 1 press, 2 repeat, 3 release.
				const uint32 Event = P.Get(1, 1, 1);
				if (Event == 3)
				{
					return;
				}
				TOptional<FTerminalInput> Key = CodeEvent(P.Get(0, 0), ModifiersFromBits(P.ModifierBits(1)));
				if (Key.IsSet() && P.Values.Num() > 1 && P.Values[1].Num() > 1)
				{
					Key->bRepeat = Event == 2;
					Key->bRepeatReported = true;
				}
				Add(Key, bAlt);
				return;
			}
			if (Final == '~')
			{
				const uint32 Code = P.Get(0, 0);
				if (Code == 27)
				{
					Add(CodeEvent(P.Get(2, 0), ModifiersFromBits(P.ModifierBits(1))), bAlt);
				}
				else if (const FKey* Key = TildeKey(Code))
				{
					Add(KeyEvent(*Key, ModifiersFromBits(P.ModifierBits(1)), 0), bAlt);
				}
				return;
			}
			if (Final == 'Z')
			{
				Add(KeyEvent(EKeys::Tab, WithShift(ModifiersFromBits(P.ModifierBits(1))), 0), bAlt);
				return;
			}
			if (const FKey* Key = LetterFinalKey(Final))
			{
				Add(KeyEvent(*Key, ModifiersFromBits(P.ModifierBits(1)), 0), bAlt);
			}
		}

		// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot lead one.
		int32 Utf8Length(uint8 Lead)
		{
			if (Lead < 0x80) return 1;
			if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
			if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
			if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
			return 0;
		}

		enum class EStep : uint8
		{
			// Decoded (possibly into no event); Length bytes used.
			Done,
			// The sequence has not ended in the bytes there are.
			NeedMore,
		};

		struct FStep
		{
			EStep Result = EStep::Done;
			int32 Length = 1;
		};

		FStep DecodeOne(std::string_view Bytes, const FModifierKeysState& Held, bool bFlush, TArray<FTerminalInput>& Out);

		// ESC at Bytes[0]: a CSI, an SS3 key, or Alt with the key that follows.
		FStep DecodeEscape(std::string_view Bytes, const FModifierKeysState& Held, bool bFlush, TArray<FTerminalInput>& Out)
		{
			if (Bytes.size() == 1)
			{
				if (!bFlush)
				{
					return {EStep::NeedMore, 0};
				}
				Out.Add(KeyEvent(EKeys::Escape, Held, 0));
				return {EStep::Done, 1};
			}
			const char Introducer = Bytes[1];
			if (Introducer == '[')
			{
				// Legacy X10 mouse (CSI M and three bytes), in case a terminal ignored the SGR request.
				if (Bytes.size() >= 3 && Bytes[2] == 'M')
				{
					if (Bytes.size() < 6)
					{
						return bFlush ? FStep{EStep::Done, static_cast<int32>(Bytes.size())} : FStep{EStep::NeedMore, 0};
					}
					const auto Byte = [&](int32 Index) { return static_cast<uint32>(static_cast<uint8>(Bytes[Index])); };
					const uint32 Code = Byte(3) >= 32 ? Byte(3) - 32 : 0;
					const uint32 Column = Byte(4) >= 32 ? Byte(4) - 32 : 0;
					const uint32 Row = Byte(5) >= 32 ? Byte(5) - 32 : 0;
					// X10 says release as button 3 without naming the button.
					FTerminalInput Event = MouseEvent(Code, Column, Row, (Code & 3) == 3 && (Code & 96) == 0);
					if (Event.Kind == EInputKind::MouseUp)
					{
						Event.Key = EKeys::Invalid;
					}
					Out.Add(Event);
					return {EStep::Done, 6};
				}
				for (size_t Index = 2; Index < Bytes.size(); ++Index)
				{
					const uint8 C = static_cast<uint8>(Bytes[Index]);
					if (C >= 0x40 && C <= 0x7E)
					{
						if (Index < static_cast<size_t>(MaxSequenceBytes))
						{
							DecodeControlSequence(Bytes.substr(2, Index - 2), static_cast<char>(C), Held, Out);
						}
						return {EStep::Done, static_cast<int32>(Index + 1)};
					}
					if (C < 0x20 || C > 0x7E)
					{
						// Not a control sequence after all: drop what was read of it, decode on from here.
						return {EStep::Done, static_cast<int32>(Index)};
					}
				}
				// Too long to be a key: dropped as far as it came rather than waited for.
				if (!bFlush && Bytes.size() < static_cast<size_t>(MaxSequenceBytes))
				{
					return {EStep::NeedMore, 0};
				}
				if (Bytes.size() == 2)
				{
					Out.Add(KeyEvent(EKeys::LeftBracket, WithAlt(Held), 0));
				}
				return {EStep::Done, static_cast<int32>(Bytes.size())};
			}
			if (Introducer == 'O')
			{
				size_t Index = 2;
				uint32 Modifier = 0;
				while (Index < Bytes.size() && Bytes[Index] >= '0' && Bytes[Index] <= '9')
				{
					Modifier = Modifier * 10 + static_cast<uint32>(Bytes[Index] - '0');
					++Index;
				}
				// Too long to be a key, as a CSI: dropped as far as it came rather than waited for.
				if (Index >= static_cast<size_t>(MaxSequenceBytes))
				{
					return {EStep::Done, static_cast<int32>(Index)};
				}
				if (Index >= Bytes.size())
				{
					if (!bFlush)
					{
						return {EStep::NeedMore, 0};
					}
					if (Index == 2)
					{
						Out.Add(KeyEvent(EKeys::O, WithShift(WithAlt(Held)), 0));
					}
					return {EStep::Done, static_cast<int32>(Bytes.size())};
				}
				const FModifierKeysState Modifiers = ModifiersFromBits(Modifier > 0 ? Modifier - 1 : 0);
				const char Final = Bytes[Index];
				if (Final == 'M')
				{
					Out.Add(KeyEvent(EKeys::Enter, Modifiers, 0));
				}
				else if (const FKey* Key = LetterFinalKey(Final))
				{
					Out.Add(KeyEvent(*Key, Held.IsAltDown() ? WithAlt(Modifiers) : Modifiers, 0));
				}
				return {EStep::Done, static_cast<int32>(Index + 1)};
			}
			// A prefix adds one Alt: behind one already, ESC is Escape itself. A run of ESC bytes is then pairs
			// of Alt+Escape, decoded as they come, never one chord as deep as the run.
			if (Held.IsAltDown() && static_cast<uint8>(Introducer) == Esc)
			{
				Out.Add(KeyEvent(EKeys::Escape, Held, 0));
				return {EStep::Done, 1};
			}
			// Alt and the key after it (itself possibly an escape sequence: ESC ESC [ A is Alt+Up).
			TArray<FTerminalInput> Inner;
			const FStep Step = DecodeOne(Bytes.substr(1), WithAlt(Held), bFlush, Inner);
			if (Step.Result == EStep::NeedMore)
			{
				return Step;
			}
			for (FTerminalInput& Event : Inner)
			{
				if (Event.Kind == EInputKind::Key)
				{
					Event.Modifiers = WithAlt(Event.Modifiers);
					Event.Character = 0;
					// Alt with a character no key types is no chord at all.
					if (Event.Key.IsValid())
					{
						Out.Add(Event);
					}
				}
				else
				{
					Out.Add(Event);
				}
			}
			return {EStep::Done, Step.Length + 1};
		}

		FStep DecodeOne(std::string_view Bytes, const FModifierKeysState& Held, bool bFlush, TArray<FTerminalInput>& Out)
		{
			const uint8 Lead = static_cast<uint8>(Bytes[0]);
			if (Lead == Esc)
			{
				return DecodeEscape(Bytes, Held, bFlush, Out);
			}
			if (Lead < 0x20 || Lead == 0x7F)
			{
				if (TOptional<FTerminalInput> Event = ControlEvent(Lead, Held))
				{
					Out.Add(*Event);
				}
				return {EStep::Done, 1};
			}
			const int32 Length = Utf8Length(Lead);
			if (Length == 0)
			{
				return {EStep::Done, 1};
			}
			if (static_cast<int32>(Bytes.size()) < Length)
			{
				for (size_t Index = 1; Index < Bytes.size(); ++Index)
				{
					if ((static_cast<uint8>(Bytes[Index]) & 0xC0) != 0x80)
					{
						return {EStep::Done, static_cast<int32>(Index)};
					}
				}
				return bFlush ? FStep{EStep::Done, static_cast<int32>(Bytes.size())} : FStep{EStep::NeedMore, 0};
			}
			uint32 Code = Length == 1 ? Lead : (Lead & (0x7F >> Length));
			for (int32 Index = 1; Index < Length; ++Index)
			{
				const uint8 Next = static_cast<uint8>(Bytes[Index]);
				if ((Next & 0xC0) != 0x80)
				{
					return {EStep::Done, Index};
				}
				Code = (Code << 6) | (Next & 0x3F);
			}
			// Overlong three-byte forms and surrogates are not characters.
			if ((Length == 3 && Code < 0x800) || (Length == 4 && Code < 0x10000))
			{
				return {EStep::Done, Length};
			}
			if (TOptional<FTerminalInput> Event = CharacterEvent(Code, Held))
			{
				Out.Add(*Event);
			}
			return {EStep::Done, Length};
		}
	}

	FDecodedInput DecodeTerminalInput(std::string_view Bytes, bool bFlush)
	{
		FDecodedInput Result;
		size_t Offset = 0;
		while (Offset < Bytes.size())
		{
			const FStep Step = DecodeOne(Bytes.substr(Offset), FModifierKeysState(), bFlush, Result.Events);
			if (Step.Result == EStep::NeedMore)
			{
				break;
			}
			Offset += static_cast<size_t>(Step.Length);
		}
		Result.Consumed = static_cast<int32>(Offset);
		return Result;
	}

	bool KeyForCharacter(uint32 Character, FKey& OutKey, bool& bOutShift)
	{
		if (IsLetter(Character))
		{
			OutKey = LetterKey(Upper(Character));
			bOutShift = Character >= 'A' && Character <= 'Z';
			return true;
		}
		for (const FLayoutEntry& Entry : Symbols)
		{
			if (static_cast<uint32>(Entry.Character) == Character)
			{
				OutKey = *Entry.Key;
				bOutShift = Entry.bShift;
				return true;
			}
		}
		return false;
	}

	uint32 CharacterForKey(const FKey& Key, bool bShift)
	{
		for (uint32 Letter = 'A'; Letter <= 'Z'; ++Letter)
		{
			if (LetterKey(Letter) == Key)
			{
				return bShift ? Letter : Letter - 'A' + 'a';
			}
		}
		for (const FLayoutEntry& Entry : Symbols)
		{
			if (*Entry.Key == Key && Entry.bShift == bShift)
			{
				return static_cast<uint32>(Entry.Character);
			}
		}
		// The space bar types a space with or without Shift.
		return Key == EKeys::SpaceBar ? ' ' : 0;
	}

	void FRepeatDetector::Apply(FTerminalInput& Event, double NowSeconds)
	{
		if (Event.Kind != EInputKind::Key)
		{
			return;
		}
		if (!Event.bRepeatReported)
		{
			Event.bRepeat = WindowSeconds > 0.0 && Previous.IsSet() && Previous->Key == Event.Key && Previous->Character == Event.Character
				&& Previous->Modifiers == Event.Modifiers && NowSeconds - PreviousSeconds <= WindowSeconds;
		}
		FTerminalInput Kept = Event;
		Kept.bRepeat = false;
		Kept.bRepeatReported = false;
		Previous = Kept;
		PreviousSeconds = NowSeconds;
	}
}
