#include "QelTerminalText.h"

#include <gtest/gtest.h>

#include <string>

// What a command or a peer sends reaches the terminal only as visible characters: an escape sequence
// written raw would recolour, move or retitle the user's terminal.
TEST(TerminalText, ControlCharactersBecomeVisiblePlaceholdersAndNothingElseChanges)
{
	struct FCase
	{
		const char* Text;
		const char* Printable;
	};
	const FCase Cases[] = {
		{"plain text, caf\xc3\xa9, \xe6\x97\xa5\xf0\x9f\x8e\xae", "plain text, caf\xc3\xa9, \xe6\x97\xa5\xf0\x9f\x8e\xae"},
		{"a\x1b[31mred\x1b[0m", "a\xe2\x90\x9b[31mred\xe2\x90\x9b[0m"},
		{"\x1b]0;owned\x07", "\xe2\x90\x9b]0;owned\xe2\x90\x87"},
		{"tab\tand\nline", "tab\tand\nline"},
		{"over\rwrite", "over\xe2\x90\x8dwrite"},
		{"windows\r\nline", "windows\nline"},
		{"bs\x08\x7f", "bs\xe2\x90\x88\xe2\x90\xa1"},
		// C1 controls (CSI as one code point) have no picture of their own.
		{"c1\xc2\x9b" "31m", "c1\xef\xbf\xbd" "31m"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(std::string(Case.Text)));
		EXPECT_EQ(QelTerminal::MakePrintable(FString::FromUtf8(Case.Text)).ToUtf8(), Case.Printable);
	}
	EXPECT_EQ(QelTerminal::MakePrintable(FString::Chr(TCHAR(0))).ToUtf8(), "\xe2\x90\x80");

	FString LoneSurrogate;
	LoneSurrogate.AppendChar(static_cast<TCHAR>(0xD83C));
	LoneSurrogate.AppendChar(TEXT('x'));
	EXPECT_EQ(QelTerminal::MakePrintable(LoneSurrogate).ToUtf8(), "\xef\xbf\xbdx");
}

TEST(TerminalText, EachCodePointIsDrawnAsItselfOrItsPlaceholder)
{
	struct FCase
	{
		uint32 Code;
		uint32 Drawn;
	};
	const FCase Cases[] = {
		{'a', 'a'}, {' ', ' '}, {0xE9, 0xE9}, {0x1F3AE, 0x1F3AE},
		{0x00, 0x2400}, {0x09, 0x2409}, {0x0A, 0x240A}, {0x1B, 0x241B}, {0x1F, 0x241F}, {0x7F, 0x2421},
		{0x80, 0xFFFD}, {0x9F, 0xFFFD}, {0xA0, 0xA0}, {0xD800, 0xFFFD}, {0x110000, 0xFFFD},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelTerminal::VisibleCodePoint(Case.Code), Case.Drawn) << Case.Code;
	}
}
