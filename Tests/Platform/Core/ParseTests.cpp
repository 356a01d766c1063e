/*
 * Pins down how command text is searched for switches and keys, cut into tokens and matched
 * against a leading command word. Param and Value look through the text without moving anything,
 * while Token and Command advance the caller's pointer past what they took, so calls can follow
 * one another. Quotes matter for searching and cutting alike: they keep spaces inside a value and
 * hide switches and keys written within them. The last test changes the shared command line and
 * puts it back.
 */
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }
	FString T(const char* Utf8Text) { return FString(Utf8Text); }
}

TEST(Parse, ParamMatchesOnlyAWholeSwitchToken)
{
	struct FCase { const char* Stream; bool bFound; };
	const FCase Cases[] = {
		{ "-NoDeveloperConsole", true },
		{ "game -nodeveloperconsole -log", true },
		{ "-Log -NODEVELOPERCONSOLE", true },
		{ "/NoDeveloperConsole", true },
		{ "\t-NoDeveloperConsole\n", true },
		{ "-Map=\"a b\" -NoDeveloperConsole", true },
		{ "-NoDeveloperConsoleX", false },
		{ "-NoDeveloperConsole=1", false },
		{ "x-NoDeveloperConsole", false },
		{ "--NoDeveloperConsole", false },
		{ "NoDeveloperConsole", false },
		{ "-Map=\"a -NoDeveloperConsole\"", false },
		{ "\"-NoDeveloperConsole\"", false },
		{ "-NoDeveloper Console", false },
		{ "", false },
	};
	// A switch has exactly one dash or slash, stands at the start or after white space, and runs
	// to white space or the end. That is why "--NoDeveloperConsole" and "-NoDeveloperConsole=1"
	// both miss.
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FParse::Param(*T(Case.Stream), TEXT("NoDeveloperConsole")), Case.bFound) << Case.Stream;
	}
	// An empty name matches nothing, not even a bare dash.
	EXPECT_FALSE(FParse::Param(TEXT("- -x"), TEXT("")));
}

TEST(Parse, ValueReadsTheTextAfterAKeyThatStartsAWord)
{
	struct FCase { const char* Stream; const char* Match; bool bStopOnSeparator; bool bFound; const char* Expected; };
	const FCase Cases[] = {
		{ "-Map=Arena -log", "Map=", true, true, "Arena" },
		{ "x -MAP=Y", "map=", true, true, "Y" },
		{ "-Name=\"Big Sword\" -x", "Name=", true, true, "Big Sword" },
		{ "-List=a,b)c", "List=", true, true, "a" },
		{ "-List=a,b)c d", "List=", false, true, "a,b)c" },
		{ "-Empty= -x", "Empty=", true, true, "" },
		{ "-Path=\"unterminated value", "Path=", true, true, "unterminated value" },
		{ "-Remap=1", "Map=", true, false, "" },
		{ "-Note=\"Map=1\"", "Map=", true, false, "" },
		{ "-Note=\"x\" Map=2", "Map=", true, true, "2" },
		{ "Map=first Map=second", "Map=", true, true, "first" },
		{ "", "Map=", true, false, "" },
	};
	// With bStopOnSeparator the value "a,b)c" ends at the comma and gives "a"; without it the
	// value runs to the white space. "-Remap=1" contains the key but not at the start of a word,
	// so it does not count. When a key occurs twice, the first one wins.
	for (const FCase& Case : Cases)
	{
		// The preset text separates two outcomes: "-Empty=" is found and clears the value, while a
		// missing key leaves it as it was.
		FString Value(TEXT("unchanged"));
		EXPECT_EQ(FParse::Value(*T(Case.Stream), *T(Case.Match), Value, Case.bStopOnSeparator), Case.bFound) << Case.Stream;
		EXPECT_EQ(Utf8(Value), Case.bFound ? Case.Expected : "unchanged") << Case.Stream;
	}
}

TEST(Parse, TypedValuesMustReadWhole)
{
	int32 Count = 99;
	EXPECT_TRUE(FParse::Value(TEXT("-Count=5 -x"), TEXT("Count="), Count));
	EXPECT_EQ(Count, 5);
	// The comma ends the value before it is read as a number, so "-7,8" gives -7 and does not fail
	// as a whole.
	EXPECT_TRUE(FParse::Value(TEXT("-Count=-7,8"), TEXT("Count="), Count));
	EXPECT_EQ(Count, -7);
	// Finding the key is not enough: the call also fails, and leaves Count alone, when the text
	// after the key is empty, has trailing characters or exceeds int32.
	for (const TCHAR* Bad : { TEXT("-Count=5x"), TEXT("-Count="), TEXT("-Count=1.5"), TEXT("-Count=99999999999"), TEXT("-Other=1") })
	{
		Count = 99;
		EXPECT_FALSE(FParse::Value(Bad, TEXT("Count="), Count)) << Utf8(Bad);
		EXPECT_EQ(Count, 99) << Utf8(Bad);
	}

	float Scale = 0.0f;
	EXPECT_TRUE(FParse::Value(TEXT("-Scale=1.5"), TEXT("Scale="), Scale));
	EXPECT_EQ(Scale, 1.5f);
	// Scale still holds the 1.5 from the successful read, which shows that the failure wrote
	// nothing.
	EXPECT_FALSE(FParse::Value(TEXT("-Scale=abc"), TEXT("Scale="), Scale));
	EXPECT_EQ(Scale, 1.5f);

	struct FBoolCase { const TCHAR* Stream; bool bFound; bool bExpected; };
	const FBoolCase BoolCases[] = {
		{ TEXT("-Flag=true"), true, true },
		{ TEXT("-Flag=Off"), true, false },
		{ TEXT("-Flag=0"), true, false },
		{ TEXT("-Flag=2"), true, true },
		{ TEXT("-Flag=maybe"), false, false },
		{ TEXT("-Flag="), false, false },
	};
	for (const FBoolCase& Case : BoolCases)
	{
		// Both starting values are needed to notice a write on failure, since a bool has no third
		// value.
		for (const bool bStart : { false, true })
		{
			bool bFlag = bStart;
			EXPECT_EQ(FParse::Value(Case.Stream, TEXT("Flag="), bFlag), Case.bFound) << Utf8(Case.Stream);
			EXPECT_EQ(bFlag, Case.bFound ? Case.bExpected : bStart) << Utf8(Case.Stream);
		}
	}
}

TEST(Parse, TokenSplitsAtWhiteSpaceAndReadsQuotedTokens)
{
	struct FCase { const char* Stream; bool bUseEscape; std::vector<std::string> Tokens; };
	const FCase Cases[] = {
		{ "  a  b ", false, { "a", "b" } },
		{ "\"a b\" c", false, { "a b", "c" } },
		{ "-Arg=\"a b\" c", false, { "-Arg=\"a b\"", "c" } },
		{ "\"\" x", false, { "", "x" } },
		{ "\"a\\\"b\" c", true, { "a\"b", "c" } },
		{ "\"a\\\\\" c", true, { "a\\", "c" } },
		{ "\"a\\\"b\"", false, { "a\\", "b\"" } },
		{ "\"unterminated rest", false, { "unterminated rest" } },
		{ "", false, {} },
		{ "   ", false, {} },
	};
	// Without escapes a backslash is an ordinary character, so the second quote in "a\"b" closes
	// the token and leaves b" as the next one. With escapes the same text is one token, a"b.
	// Quotes that open inside a token, as in -Arg="a b", keep the space but stay in the result.
	for (const FCase& Case : Cases)
	{
		const FString Text = T(Case.Stream);
		const TCHAR* Stream = *Text;
		std::vector<std::string> Tokens;
		FString Token;
		// The loop must test the return value and not the token, because a pair of empty quotes is
		// a valid token with no text.
		while (FParse::Token(Stream, Token, Case.bUseEscape))
		{
			Tokens.push_back(Utf8(Token));
			// Ends the test if Token keeps succeeding without advancing, which would otherwise
			// loop forever.
			ASSERT_LT(Tokens.size(), 10u);
		}
		EXPECT_EQ(Tokens, Case.Tokens) << Case.Stream;
		EXPECT_EQ(*Stream, 0) << Case.Stream;
	}
}

TEST(Parse, CommandConsumesAWholeLeadingWordOnly)
{
	struct FCase { const char* Line; bool bMatched; const char* Rest; };
	const FCase Cases[] = {
		{ "stat unit", true, "unit" },
		{ "STAT", true, "" },
		{ "  stat   fps ", true, "fps " },
		{ "stat;", true, ";" },
		{ "stats", false, "stats" },
		{ "stat.unit", false, "stat.unit" },
		{ "stat_x", false, "stat_x" },
		{ "st", false, "st" },
		{ "x stat", false, "x stat" },
	};
	// A dot, an underscore or a further letter continues the word, so "stat.unit" is not "stat"; a
	// semicolon ends it and stays in the rest. A match also skips the white space after the word
	// but keeps any at the end of the line. Without a match the pointer stays where it was.
	for (const FCase& Case : Cases)
	{
		const FString Line = T(Case.Line);
		const TCHAR* Stream = *Line;
		EXPECT_EQ(FParse::Command(&Stream, TEXT("stat")), Case.bMatched) << Case.Line;
		EXPECT_EQ(Utf8(FString(Stream)), Case.bMatched ? Case.Rest : Case.Line) << Case.Line;
	}
}

TEST(CommandLine, HostSetsAndAppendsTheText)
{
	// The command line is shared by the whole process, so its text is copied before the first
	// change and set again at the end.
	const FString Original(FCommandLine::Get());
	ASSERT_TRUE(FCommandLine::Set(TEXT("Game -log")));
	// Append adds no space of its own, so the switch has to bring one or it would run into "-log".
	FCommandLine::Append(TEXT(" -NoDeveloperConsole"));
	EXPECT_EQ(Utf8(FCommandLine::Get()), "Game -log -NoDeveloperConsole");
	EXPECT_TRUE(FParse::Param(FCommandLine::Get(), TEXT("NoDeveloperConsole")));
	ASSERT_TRUE(FCommandLine::Set(*Original));
}
