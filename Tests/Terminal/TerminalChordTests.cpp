/*
 * Checks chords written as text, first through the parser alone and then through the prompt in
 * which a user types them. The prompt test decodes raw terminal bytes into events, hands each
 * event to the prompt, and looks at three things: whether the event was taken, what the status
 * line says and which chord came out. The prompt keeps its state from step to step, so the order
 * of its table matters.
 */
#include "QelTerminalChord.h"
#include "TerminalTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	using QelTerminal::FTerminalInput;

	using TerminalTest::Describe;
}

TEST(TerminalChord, ChordsWrittenAsTextNameTheKeyAndItsModifiers)
{
	struct FCase
	{
		const char* Text;
		const char* Event;
	};
	// A letter's case is ignored beside Ctrl, but a character that needs Shift brings it along:
	// ":" is Shift+Semicolon. A final plus is the key itself, so "ctrl++" is Ctrl with the plus
	// character.
	const FCase Cases[] = {
		{"ctrl+m", "Ctrl+M"},
		{"Ctrl+M", "Ctrl+M"},
		{"ctrl+1", "Ctrl+One"},
		{"ctrl+shift+h", "Ctrl+Shift+H"},
		{"control+enter", "Ctrl+Enter"},
		{"alt+tilde", "Alt+Tilde"},
		{"alt+`", "Alt+Tilde"},
		{"cmd+space", "Cmd+SpaceBar"},
		{"shift+tab", "Shift+Tab"},
		{"f2", "F2"},
		{"PageUp", "PageUp"},
		{"esc", "Escape"},
		{"enter", "Enter"},
		{" ctrl + i ", "Ctrl+I"},
		// Without Ctrl, Alt or Cmd a chord types its character.
		{"a", "A 'a'"},
		{"shift+a", "Shift+A 'A'"},
		{"`", "Tilde '`'"},
		{":", "Shift+Semicolon ':'"},
		{"ctrl+:", "Ctrl+Shift+Semicolon"},
		{"+", "Shift+Equals '+'"},
		{"ctrl++", "Ctrl+Shift+Equals"},
		{"semicolon", "Semicolon ';'"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		FTerminalInput Event;
		FString Error;
		ASSERT_TRUE(QelTerminal::ParseChord(FString::FromUtf8(Case.Text), Event, Error)) << Error.ToUtf8();
		EXPECT_EQ(Describe(Event), Case.Event);
	}

	// Event holds the expected error here. Every part before the last must be a modifier, so
	// "ctrl+q+m" fails at "q", and "ctrl+" fails because its key is empty.
	const FCase Refused[] = {
		{"", "no chord given"},
		{"ctrl+", "\"\" is not a key"},
		{"ctrl+q+m", "\"q\" is not a modifier (ctrl, alt, shift, cmd)"},
		{"hyper+m", "\"hyper\" is not a modifier (ctrl, alt, shift, cmd)"},
		{"ctrl+LeftShift", "\"LeftShift\" is not a key"},
		{"LeftMouseButton", "\"LeftMouseButton\" is not a key"},
		{"ctrl+\xc3\xa9", "\"\xc3\xa9\" is not a key"},
		{"F13", "\"F13\" is not a key"},
	};
	for (const FCase& Case : Refused)
	{
		SCOPED_TRACE(Case.Text);
		FTerminalInput Event;
		FString Error;
		EXPECT_FALSE(QelTerminal::ParseChord(FString::FromUtf8(Case.Text), Event, Error));
		EXPECT_EQ(Error.ToUtf8(), Case.Event);
	}
}

// F2, the chord typed, Enter: the key a legacy terminal cannot send is sent. Escape leaves; a chord that is
// no chord keeps the prompt open with the reason.
TEST(TerminalChord, ThePromptOpensOnF2TakesTheTypedChordAndSendsItOnEnter)
{
	struct FStep
	{
		const char* Bytes;
		bool bTaken;
		const char* Status; // nullptr: closed
		const char* Sent;   // nullptr: nothing
	};
	// A mouse report is not taken, yet leaves the prompt open. After a refused Enter the text
	// stays, and the next Backspace removes both the reason and one character. Ctrl+F2, the last
	// step, does not open the prompt.
	const FStep Steps[] = {
		{"x", false, nullptr, nullptr},
		{"\x1bOQ", true, "chord> ", nullptr},
		{"c", true, "chord> c", nullptr},
		{"x", true, "chord> cx", nullptr},
		{"\x1b[<0;3;3M", false, "chord> cx", nullptr},
		{"\r", true, "chord> cx  (\"cx\" is not a key; Enter sends, Escape leaves)", nullptr},
		{"\x7f", true, "chord> c", nullptr},
		{"\x7f", true, "chord> ", nullptr},
		{"\r", true, "chord>   (no chord given; Enter sends, Escape leaves)", nullptr},
		{"\x1b", true, nullptr, nullptr},
		{"\x1bOQ", true, "chord> ", nullptr},
		{"ctrl+m", true, "chord> ctrl+m", nullptr},
		{"\r", true, nullptr, "Ctrl+M"},
		{"\r", false, nullptr, nullptr},
		{"\x1b[1;5Q", false, nullptr, nullptr},
	};
	QelTerminal::FChordPrompt Prompt;
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(testing::PrintToString(std::string(Step.Bytes)));
		// Flushing makes a lone ESC decode as Escape at once instead of waiting for more bytes.
		const QelTerminal::FDecodedInput Decoded = QelTerminal::DecodeTerminalInput(Step.Bytes, true);
		bool bTaken = false;
		// Empty again for each step, so a chord sent earlier cannot pass for a new one.
		TOptional<FTerminalInput> Sent;
		for (const FTerminalInput& Event : Decoded.Events)
		{
			// A step of several bytes, such as "ctrl+m", gives one event per character, and the
			// answer for the last one is kept.
			bTaken = Prompt.Take(Event, Sent);
		}
		EXPECT_EQ(bTaken, Step.bTaken);
		EXPECT_EQ(Prompt.IsOpen(), Step.Status != nullptr);
		if (Step.Status)
		{
			EXPECT_EQ(Prompt.StatusText().ToUtf8(), Step.Status);
		}
		EXPECT_EQ(Sent.IsSet() ? Describe(*Sent) : std::string("nothing"), Step.Sent ? Step.Sent : "nothing");
	}
}
