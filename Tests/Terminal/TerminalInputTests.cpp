#include "QelTerminalInput.h"
#include "TerminalTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	using TerminalTest::DescribeAll;
	using QelTerminal::FTerminalInput;

	struct FCase
	{
		std::string Bytes;
		const char* Events;
	};


	template <size_t N>
	void ExpectDecodedWhole(const FCase (&Cases)[N])
	{
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::PrintToString(Case.Bytes));
			const QelTerminal::FDecodedInput Decoded = QelTerminal::DecodeTerminalInput(Case.Bytes, false);
			EXPECT_EQ(DescribeAll(Decoded.Events), Case.Events);
			EXPECT_EQ(Decoded.Consumed, static_cast<int32>(Case.Bytes.size()));
		}
	}
}

// Every chord the console's defaults need, as a terminal sends it: the legacy bytes where they tell the
// chord apart, the CSI u and modifyOtherKeys forms where only those do.
TEST(TerminalInput, EachChordOfTheConsolesDefaultsDecodesFromWhatTheTerminalSends)
{
	const FCase Cases[] = {
		{"\x1b`", "Alt+Tilde"},
		{"`", "Tilde '`'"},
		{"\x08", "Ctrl+H"},
		{"\x7f", "BackSpace"},
		{"\x0c\x0f\x06\x05\x13\x04", "Ctrl+L | Ctrl+O | Ctrl+F | Ctrl+E | Ctrl+S | Ctrl+D"},
		{"\r", "Enter"},
		{"\x1b[109;5u", "Ctrl+M"},
		{"\x1b[49;5u", "Ctrl+One"},
		{"\x1b[48;5u", "Ctrl+Zero"},
		{"\x1b[27;5;57~", "Ctrl+Nine"},
		{"\x14\x15\x02\x07\x12\x10", "Ctrl+T | Ctrl+U | Ctrl+B | Ctrl+G | Ctrl+R | Ctrl+P"},
		{"\n\x0b\x0e\x17", "Ctrl+J | Ctrl+K | Ctrl+N | Ctrl+W"},
		{"\t", "Tab"},
		{"\x1b[105;5u", "Ctrl+I"},
		{"\x1b[72;6u", "Ctrl+Shift+H"},
		{"\x1b[104;6u", "Ctrl+Shift+H"},
		{"\x1b[27;6;72~", "Ctrl+Shift+H"},
		{"\x1b[13;5u", "Ctrl+Enter"},
		{"\x1b[27;5;13~", "Ctrl+Enter"},
		{"\x1b[Z", "Shift+Tab"},
		{"\x1b[C", "Right"},
		{"\x1b[1;2C", "Shift+Right"},
		{"\x1b[A\x1b[B", "Up | Down"},
		{"\x1b[H\x1b[F", "Home | End"},
		{"\x1b[1~\x1b[4~", "Home | End"},
		{"\x1b[3~", "Delete"},
		{"\x03", "Ctrl+C"},
	};
	ExpectDecodedWhole(Cases);
}

TEST(TerminalInput, CursorEditingAndFunctionKeysCarryTheirModifiers)
{
	const FCase Cases[] = {
		{"\x1b[1;5D", "Ctrl+Left"},
		{"\x1b[1;3A", "Alt+Up"},
		{"\x1b[1;6F", "Ctrl+Shift+End"},
		{"\x1b[1;9H", "Cmd+Home"},
		{"\x1b[3;5~", "Ctrl+Delete"},
		{"\x1b[2~\x1b[5~\x1b[6~", "Insert | PageUp | PageDown"},
		{"\x1b[5;2~", "Shift+PageUp"},
		{"\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 | F2 | F3 | F4"},
		{"\x1b[1;5Q", "Ctrl+F2"},
		{"\x1b[12~", "F2"},
		{"\x1b[15~\x1b[17~\x1b[21~\x1b[24~", "F5 | F6 | F10 | F12"},
		{"\x1b[21;2~", "Shift+F10"},
		{"\x1bOA\x1bOD", "Up | Left"},
		{"\x1bOM", "Enter"},
		{"\x1b[1;2Z", "Shift+Tab"},
		// An Alt prefix before a cursor key, as older terminals send Alt+Up.
		{"\x1b\x1b[A", "Alt+Up"},
	};
	ExpectDecodedWhole(Cases);
}

TEST(TerminalInput, CsiUCodesNameKeysOfEitherCaseAndTypeTheirCharacterOnlyWithoutCtrlOrAlt)
{
	const FCase Cases[] = {
		{"\x1b[97;5u", "Ctrl+A"},
		{"\x1b[65;5u", "Ctrl+A"},
		{"\x1b[97;3u", "Alt+A"},
		{"\x1b[97;2u", "Shift+A 'A'"},
		{"\x1b[97u", "A 'a'"},
		{"\x1b[49;2u", "Shift+One '!'"},
		{"\x1b[59;5u", "Ctrl+Semicolon"},
		{"\x1b[58;5u", "Ctrl+Shift+Semicolon"},
		{"\x1b[96;3u", "Alt+Tilde"},
		{"\x1b[27u", "Escape"},
		{"\x1b[127;5u", "Ctrl+BackSpace"},
		{"\x1b[9;2u", "Shift+Tab"},
		{"\x1b[32;5u", "Ctrl+SpaceBar"},
		{"\x1b[27;2;32~", "Shift+SpaceBar ' '"},
		// kitty's event types: a repeat is said so, a release is no event (key up is the front end's).
		{"\x1b[108;5:2u", "Ctrl+L repeat"},
		{"\x1b[108;5:1u", "Ctrl+L"},
		{"\x1b[108;5:3u", ""},
		// Caps Lock and Num Lock bits do not make a chord of their own.
		{"\x1b[108;69u", "Ctrl+L"},
		{"\x1b[233;5u", "Ctrl+None"},
	};
	ExpectDecodedWhole(Cases);
}

TEST(TerminalInput, TypedCharactersPressTheKeyAUsLayoutTypesThemWith)
{
	const FCase Cases[] = {
		{"JoinT", "Shift+J 'J' | O 'o' | I 'i' | N 'n' | Shift+T 'T'"},
		{" ", "SpaceBar ' '"},
		{"~", "Shift+Tilde '~'"},
		{":;", "Shift+Semicolon ':' | Semicolon ';'"},
		{"-_=+", "Hyphen '-' | Shift+Hyphen '_' | Equals '=' | Shift+Equals '+'"},
		{"[]{}\\|", "LeftBracket '[' | RightBracket ']' | Shift+LeftBracket '{' | Shift+RightBracket '}' | Backslash '\\' | Shift+Backslash '|'"},
		{"'\",<.>/?", "Apostrophe ''' | Shift+Apostrophe '\"' | Comma ',' | Shift+Comma '<' | Period '.' | Shift+Period '>' | Slash '/' | Shift+Slash '?'"},
		{"0!@#$%^&*()", "Zero '0' | Shift+One '!' | Shift+Two '@' | Shift+Three '#' | Shift+Four '$' | Shift+Five '%' | Shift+Six '^' | Shift+Seven '&' | Shift+Eight '*' | Shift+Nine '(' | Shift+Zero ')'"},
		// Characters no key types still type.
		{"\xc3\xa9\xe6\x97\xa5", "None '\xc3\xa9' | None '\xe6\x97\xa5'"},
		// Alt before a character: the chord, and no character.
		{"\x1b" "a", "Alt+A"},
		{"\x1b" "A", "Alt+Shift+A"},
		{"\x1b:", "Alt+Shift+Semicolon"},
		{"\x1b\x08", "Ctrl+Alt+H"},
		{"\x1b\x7f", "Alt+BackSpace"},
		{"\x1b\r", "Alt+Enter"},
		// The other control bytes.
		{std::string("\0", 1), "Ctrl+SpaceBar"},
		{"\x1c\x1d\x1e\x1f", "Ctrl+Backslash | Ctrl+RightBracket | Ctrl+Six | Ctrl+Slash"},
	};
	ExpectDecodedWhole(Cases);
}

TEST(TerminalInput, SgrMouseReportsPressReleaseDragAndWheelWithModifiersAtTheirCell)
{
	const FCase Cases[] = {
		{"\x1b[<0;13;5M", "down LeftMouseButton @12,4"},
		{"\x1b[<0;13;5m", "up LeftMouseButton @12,4"},
		{"\x1b[<2;1;1M\x1b[<2;1;1m", "down RightMouseButton @0,0 | up RightMouseButton @0,0"},
		{"\x1b[<1;3;3M", "down MiddleMouseButton @2,2"},
		{"\x1b[<32;14;6M", "move LeftMouseButton @13,5"},
		{"\x1b[<35;40;20M", "move None @39,19"},
		{"\x1b[<64;13;9M", "wheel +1 @12,8"},
		{"\x1b[<65;13;9M", "wheel -1 @12,8"},
		{"\x1b[<16;20;3M", "down Ctrl+LeftMouseButton @19,2"},
		{"\x1b[<4;20;3M", "down Shift+LeftMouseButton @19,2"},
		{"\x1b[<8;20;3M", "down Alt+LeftMouseButton @19,2"},
		{"\x1b[<81;2;2M", "wheel Ctrl+-1 @1,1"},
		{"\x1b[<48;7;8M", "move Ctrl+LeftMouseButton @6,7"},
		{"\x1b[<0;300;100M", "down LeftMouseButton @299,99"},
	};
	ExpectDecodedWhole(Cases);
}

// Bytes come in reads of any size: a sequence cut by the end of a read waits for the rest, and a lone ESC
// is Escape only once nothing followed it in time.
TEST(TerminalInput, ASequenceCutByTheEndOfAReadWaitsAndALoneEscIsEscapeWhenFlushed)
{
	struct FPartial
	{
		std::string Bytes;
		bool bFlush;
		const char* Events;
		int32 Consumed;
	};
	const FPartial Cases[] = {
		{"\x1b", false, "", 0},
		{"\x1b", true, "Escape", 1},
		{"a\x1b", false, "A 'a'", 1},
		{"\x1b\x1b", true, "Alt+Escape", 2},
		{"\x1b\x1b\x1b", true, "Alt+Escape | Escape", 3},
		{"\x1b\x1b\x1b[A", false, "Alt+Escape | Up", 5},
		{"\x1b[", false, "", 0},
		{"\x1b[", true, "Alt+LeftBracket", 2},
		{"\x1bO", false, "", 0},
		{"\x1bO", true, "Alt+Shift+O", 2},
		{"\x1b[1;5", false, "", 0},
		{"\x1b[1;5", true, "", 5},
		{"\x1b[<0;13", false, "", 0},
		{"x\xc3", false, "X 'x'", 1},
		{"x\xc3", true, "X 'x'", 2},
		// Noise is dropped, never waited for: a control byte ends a broken sequence, a bad UTF-8 byte is skipped.
		{"\x1b[12\rq", false, "Enter | Q 'q'", 6},
		{"\xff" "b", false, "B 'b'", 2},
		{"\xc3(", false, "Shift+Nine '('", 2},
		{"\x1b[?1;2c", false, "", 7},
		{"\x1b[" + std::string(100, '1') + "~z", false, "Z 'z'", 104},
		{"\x1b[" + std::string(100, '1'), false, "", 102},
		{"\x1bO" + std::string(100, '1'), false, "", 102},
		{"\x1bO" + std::string(100, '1') + "Az", false, "Shift+A 'A' | Z 'z'", 104},
	};
	for (const FPartial& Case : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(Case.Bytes) + (Case.bFlush ? " flushed" : ""));
		const QelTerminal::FDecodedInput Decoded = QelTerminal::DecodeTerminalInput(Case.Bytes, Case.bFlush);
		EXPECT_EQ(DescribeAll(Decoded.Events), Case.Events);
		EXPECT_EQ(Decoded.Consumed, Case.Consumed);
	}
}

// A held or pasted run of ESC bytes arrives faster than the escape timeout: it decodes as it comes, in pairs,
// rather than waiting for its end as one chord.
TEST(TerminalInput, ALongRunOfEscBytesDecodesInPairsWithoutWaitingForItsEnd)
{
	constexpr int32 Run = 200001;
	const QelTerminal::FDecodedInput Decoded = QelTerminal::DecodeTerminalInput(std::string(Run, '\x1b'), false);
	EXPECT_EQ(Decoded.Consumed, Run - 1);
	ASSERT_EQ(Decoded.Events.Num(), Run / 2);
	EXPECT_EQ(DescribeAll({Decoded.Events[0]}), "Alt+Escape");
	EXPECT_EQ(Decoded.Events[0], Decoded.Events.Last());
}

TEST(TerminalInput, EveryPrintableAsciiCharacterRoundTripsThroughItsKey)
{
	for (uint32 Character = 0x20; Character < 0x7F; ++Character)
	{
		SCOPED_TRACE(Character);
		FKey Key;
		bool bShift = false;
		ASSERT_TRUE(QelTerminal::KeyForCharacter(Character, Key, bShift));
		EXPECT_TRUE(Key.IsValid());
		EXPECT_EQ(QelTerminal::CharacterForKey(Key, bShift), Character);
	}
	FKey Key;
	bool bShift = false;
	EXPECT_FALSE(QelTerminal::KeyForCharacter(0xE9, Key, bShift));
	EXPECT_FALSE(QelTerminal::KeyForCharacter('\t', Key, bShift));
	EXPECT_EQ(QelTerminal::CharacterForKey(EKeys::F1, false), 0u);
}

TEST(TerminalInput, AKeyEqualToThePreviousOneWithinTheWindowIsARepeat)
{
	auto Key = [](const char* Bytes) { return QelTerminal::DecodeTerminalInput(Bytes, true).Events[0]; };
	struct FStep
	{
		const char* Bytes;
		double Seconds;
		bool bRepeat;
	};
	struct FCase
	{
		double Window;
		TArray<FStep> Steps;
	};
	const FCase Cases[] = {
		{0.06, {{"l", 0.0, false}, {"l", 0.05, true}, {"l", 0.10, true}, {"l", 0.20, false}}},
		// Another key, another character or other modifiers end the run.
		{0.06, {{"l", 0.0, false}, {"L", 0.01, false}, {"\x0c", 0.02, false}, {"\x0c", 0.03, true}, {"k", 0.04, false}}},
		{0.0, {{"l", 0.0, false}, {"l", 0.0, false}}},
		// What the terminal reported wins over the guess.
		{0.06, {{"\x1b[108;5:1u", 0.0, false}, {"\x1b[108;5:1u", 0.01, false}, {"\x1b[108;5:2u", 0.5, true}}},
	};
	for (const FCase& Case : Cases)
	{
		QelTerminal::FRepeatDetector Detector(Case.Window);
		for (const FStep& Step : Case.Steps)
		{
			SCOPED_TRACE(testing::PrintToString(std::string(Step.Bytes)) + " at " + std::to_string(Step.Seconds));
			FTerminalInput Event = Key(Step.Bytes);
			Detector.Apply(Event, Step.Seconds);
			EXPECT_EQ(Event.bRepeat, Step.bRepeat);
		}
	}
}
