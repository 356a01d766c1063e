/*
 * Runs the console's text functions against tables of input and expected output: splitting a line
 * into tokens, quoting, value trimming, integer parsing, number printing and length-limited
 * cutting. Two further tests use random input to check that pairs of operations undo each other:
 * quoting then tokenizing, and printing a double then reading it with strtod. Texts are held as
 * UTF-16, because token positions and length limits count UTF-16 units, and are turned into UTF-8
 * for failure messages. The tests share no state.
 */
#include "Qel_ConsoleCommandLine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

	// Start is inclusive and End exclusive, both counted in the raw line with its quotes and
	// backslashes. In give  "Big Sword" 3 the opening quote is at 6 and the closing one at 16, so
	// the token is 6 to 17 although its text has 9 characters. bClosed defaults to true, so a row
	// names it only for a quote left open.
	struct FExpectedToken
	{
		std::u16string Text;
		int32 Start = 0;
		int32 End = 0;
		bool bClosed = true;
	};

	std::string Describe(const TArray<FQel_ConsoleToken>& Tokens)
	{
		std::string Out;
		for (const FQel_ConsoleToken& Token : Tokens)
		{
			Out += "(" + Utf8(Token.Text) + ", " + std::to_string(Token.Start) + ", " + std::to_string(Token.End) + ", " + (Token.bClosed ? "true" : "false") + ") ";
		}
		return Out;
	}

	// Copies the bit pattern unchanged, so a test can choose the sign and payload of a NaN, which
	// a numeric literal can't express.
	double FromBits(uint64 Bits) { return std::bit_cast<double>(Bits); }
}

TEST(CommandLine, TokenDefaultsToAnEmptyClosedToken)
{
	const FQel_ConsoleToken Token;
	EXPECT_TRUE(Token.Text.IsEmpty());
	EXPECT_EQ(Token.Start, 0);
	EXPECT_EQ(Token.End, 0);
	EXPECT_TRUE(Token.bClosed);

	// Array elements must get their member initialisers too: zero-filled memory would leave
	// bClosed false.
	TArray<FQel_ConsoleToken> Tokens;
	Tokens.AddDefaulted(3);
	for (const FQel_ConsoleToken& Each : Tokens)
	{
		EXPECT_TRUE(Each.bClosed);
	}
}

TEST(CommandLine, TokenizeSplitsAtUnquotedWhiteSpaceAndAppliesQuotes)
{
	struct FCase
	{
		std::u16string Line;
		std::vector<FExpectedToken> Tokens;
	};
	// Quotes switch white space splitting off and on inside a token without ending it, so a"b c"d
	// is one token. A backslash escapes only a quote or another backslash, and only inside quotes.
	// In a\"b it stands outside, so it is kept, the quote then opens and is never closed: the text
	// is a\b, 0 to 4, with bClosed false.
	const FCase Cases[] = {
		{u"give  \"Big Sword\" 3", {{u"give", 0, 4}, {u"Big Sword", 6, 17}, {u"3", 18, 19}}},
		{u"say \"unfinished", {{u"say", 0, 3}, {u"unfinished", 4, 15, false}}},
		{u"a\"b c\"d", {{u"ab cd", 0, 7}}},
		{u"\"x\\\"y\\\\z\"", {{u"x\"y\\z", 0, 9}}},
		{u"open C:\\dir", {{u"open", 0, 4}, {u"C:\\dir", 5, 11}}},
		{u"\"\"", {{u"", 0, 2}}},
		{u"", {}},
		{u" \t\r\n\v\f ", {}},
		// A backslash at the end of a quoted token, or before any other character, is kept.
		{u"\"ab\\", {{u"ab\\", 0, 4, false}}},
		{u"\"a\\b\"", {{u"a\\b", 0, 5}}},
		{u"a\\\"b", {{u"a\\b", 0, 4, false}}},
		{u"x  \"y\"", {{u"x", 0, 1}, {u"y", 3, 6}}},
		{u"a\"\"b", {{u"ab", 0, 4}}},
		{u"\"\" \"\"", {{u"", 0, 2}, {u"", 3, 5}}},
		{u"  lead trail  ", {{u"lead", 2, 6}, {u"trail", 7, 12}}},
		{u"\"a b\"c \"d\"", {{u"a bc", 0, 6}, {u"d", 7, 10}}},
		{u"\"open \\\"", {{u"open \"", 0, 8, false}}},
		// White space is the fixed table: ideographic and other Unicode spaces split, no-break spaces do not.
		{u"a\u3000b\u2028c\u1680d", {{u"a", 0, 1}, {u"b", 2, 3}, {u"c", 4, 5}, {u"d", 6, 7}}},
		{u"a\u00A0b\u202Fc\u2007d\u0085e\u200Bf", {{u"a\u00A0b\u202Fc\u2007d\u0085e\u200Bf", 0, 11}}},
		{u"\"a\u3000b\"", {{u"a\u3000b", 0, 5}}},
		{u"\U0001F600 \u8bbe\u7f6e", {{u"\U0001F600", 0, 2}, {u"\u8bbe\u7f6e", 3, 5}}},
	};
	for (const FCase& Case : Cases)
	{
		const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(FString(Case.Line));
		const std::string Context = Utf8(FString(Case.Line)) + " gave " + Describe(Tokens);
		// Must stop the test on a mismatch, since the loop below indexes the expected vector with
		// the actual token count.
		ASSERT_EQ(Tokens.Num(), static_cast<int32>(Case.Tokens.size())) << Context;
		for (int32 I = 0; I < Tokens.Num(); ++I)
		{
			const FExpectedToken& Expected = Case.Tokens[static_cast<size_t>(I)];
			EXPECT_EQ(Tokens[I].Text.GetStorage(), Expected.Text) << Context;
			EXPECT_EQ(Tokens[I].Start, Expected.Start) << Context;
			EXPECT_EQ(Tokens[I].End, Expected.End) << Context;
			EXPECT_EQ(Tokens[I].bClosed, Expected.bClosed) << Context;
		}
	}
}

TEST(CommandLine, QuoteLeavesSafeTextsAndEscapesTheRest)
{
	struct FCase
	{
		std::u16string Text;
		std::u16string Quoted;
	};
	// Quotes are added for an empty text, a space or a quote character, among others, but not for
	// a backslash alone, which Tokenize keeps literally outside quotes. C:\ab therefore stays
	// bare, while C:\a b gets quotes and then needs its backslash doubled.
	const FCase Cases[] = {
		{u"abc", u"abc"},
		{u"", u"\"\""},
		{u"a b", u"\"a b\""},
		{u"say \"hi\"", u"\"say \\\"hi\\\"\""},
		{u"C:\\a b", u"\"C:\\\\a b\""},
		{u"C:\\ab", u"C:\\ab"},
		{u"line\nfeed", u"line\nfeed"},
		{u"a\tb", u"\"a\tb\""},
		{u"a\u3000b", u"\"a\u3000b\""},
		{u"form\ffeed\vtab", u"\"form\ffeed\vtab\""},
		{u"\"", u"\"\\\"\""},
		{u"\\", u"\\"},
		{u"end\\ ", u"\"end\\\\ \""},
		{u"\u8bbe\u7f6e \U0001F600", u"\"\u8bbe\u7f6e \U0001F600\""},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelConsole::Quote(FString(Case.Text)).GetStorage(), Case.Quoted) << Utf8(FString(Case.Text));
	}
}

TEST(CommandLine, TokenizeGivesBackEveryQuotedTextAsOneToken)
{
	// The pieces are strings because the emoji takes two UTF-16 units; picking single units could
	// tear the pair apart.
	const std::u16string Alphabet[] = {u"a", u"Z", u" ", u"\t", u"\"", u"\\", u"=", u"-", u"\u4e2d", u"\U0001F600", u"\u00A0", u"\u3000", u"\v"};
	// A fixed seed repeats the same texts on every run with the same standard library, so a
	// failing round can be reproduced.
	std::mt19937 Random(20240611u);
	std::uniform_int_distribution<int> Length(0, 12);
	std::uniform_int_distribution<size_t> Pick(0, std::size(Alphabet) - 1);
	for (int32 Round = 0; Round < 5000; ++Round)
	{
		std::u16string Text;
		// The length is drawn once, when the loop starts. Zero is allowed and covers the empty
		// text, which must come back as one empty token, not as none.
		for (int I = Length(Random); I > 0; --I)
		{
			Text += Alphabet[Pick(Random)];
		}
		const FString Quoted = QelConsole::Quote(FString(Text));
		const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Quoted);
		ASSERT_EQ(Tokens.Num(), 1) << Utf8(Quoted);
		EXPECT_EQ(Tokens[0].Text.GetStorage(), Text) << Utf8(Quoted);
		EXPECT_EQ(Tokens[0].Start, 0);
		EXPECT_EQ(Tokens[0].End, Quoted.Len());
		EXPECT_TRUE(Tokens[0].bClosed);
	}
}

TEST(CommandLine, ParseValueTrimsThenDropsOneQuotePairThenOneEqualsSign)
{
	struct FCase
	{
		std::u16string Text;
		std::u16string Value;
	};
	// The order of the steps decides these results. "=7" loses its quotes and then the equals
	// sign, giving 7, but ="7" doesn't begin with a quote, so only the equals sign goes and "7"
	// keeps its quotes. Trimming comes first, so spaces inside the quotes survive. A lone quote or
	// equals sign is kept as the value.
	const FCase Cases[] = {
		{u"  \"5\"  ", u"5"},
		{u"=7", u"7"},
		{u"\"=7\"", u"7"},
		{u"=\"7\"", u"\"7\""},
		{u"\"\"", u""},
		{u"\" 5 \"", u" 5 "},
		{u"=", u"="},
		{u"\"", u"\""},
		{u" = ", u"="},
		{u"", u""},
		{u" \t ", u""},
		{u"\"a", u"\"a"},
		{u"==7", u"=7"},
		{u"\"\"\"\"", u"\"\""},
		{u"\u3000x\u2029", u"x"},
		{u"\u00A0x", u"\u00A0x"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelConsole::ParseValue(FString(Case.Text)).GetStorage(), Case.Value) << Utf8(FString(Case.Text));
	}
}

TEST(CommandLine, ParseIntegerReadsDecimalIntegersWithinTheDeclaredType)
{
	struct FCase
	{
		const char* TypeName;
		const char* Text;
		bool bOk;
		const char* Normalised = "";
		double Value = 0;
	};
	// Normalised holds the exact digits, while Value is a double and rounds above 2^53.
	// 9223372036854775807 and 9223372036854775808 become the same double, yet int64 takes only the
	// first, so the limit can't be tested on the double. Unsigned types refuse any minus sign,
	// even in -0.
	const FCase Cases[] = {
		{"int32", "42", true, "42", 42},
		{"int32", " +042 ", true, "42", 42},
		{"int32", "-0", true, "0", 0},
		{"int32", "-007", true, "-7", -7},
		{"int32", "000", true, "0", 0},
		{"uint8", "255", true, "255", 255},
		{"uint8", "256", false},
		{"uint8", "-1", false},
		{"uint8", "-0", false},
		{"uint8", "+0", true, "0", 0},
		{"UInt8", "255", true, "255", 255},
		{"UINT8", "256", false},
		{"int8", "-128", true, "-128", -128},
		{"int8", "128", false},
		{"int8", "127", true, "127", 127},
		{"int8", "-129", false},
		{"uint16", "65535", true, "65535", 65535},
		{"uint16", "65536", false},
		{"int16", "-32768", true, "-32768", -32768},
		{"int16", "32768", false},
		{"int32", "2147483647", true, "2147483647", 2147483647.0},
		{"int32", "2147483648", false},
		{"int32", "-2147483648", true, "-2147483648", -2147483648.0},
		{"int32", "-2147483649", false},
		{"int", "2147483648", false},
		{"uint32", "4294967295", true, "4294967295", 4294967295.0},
		{"uint32", "4294967296", false},
		{"uint64", "18446744073709551615", true, "18446744073709551615", 18446744073709551615.0},
		{"uint64", "18446744073709551616", false},
		{"uint64", "99999999999999999999", false},
		{"int64", "9223372036854775807", true, "9223372036854775807", 9223372036854775807.0},
		{"int64", "9223372036854775808", false},
		{"int64", "-9223372036854775808", true, "-9223372036854775808", -9223372036854775808.0},
		{"int64", "-9223372036854775809", false},
		{"int32", "1.5", false},
		{"int32", "0x10", false},
		{"int32", "+", false},
		{"int32", "-", false},
		{"int32", "", false},
		{"int32", "   ", false},
		{"int32", "1 2", false},
		{"int32", "1,000", false},
		{"int32", "--1", false},
		{"int32", "+-1", false},
		{"int32", "12a", false},
		{"int32", "\xD9\xA3", false}, // ARABIC-INDIC DIGIT THREE
		{"int32", "\xEF\xBC\x95", false}, // FULLWIDTH DIGIT FIVE
	};
	for (const FCase& Case : Cases)
	{
		// Marker values that no row expects, to prove that a refused text leaves both outputs
		// unwritten.
		FString Normalised = TEXT("untouched");
		double Value = 99.5;
		const bool bOk = QelConsole::ParseInteger(FString(Case.Text), FString(Case.TypeName), Normalised, Value);
		const std::string Context = std::string(Case.TypeName) + " \"" + Case.Text + "\"";
		ASSERT_EQ(bOk, Case.bOk) << Context;
		if (Case.bOk)
		{
			EXPECT_EQ(Utf8(Normalised), Case.Normalised) << Context;
			EXPECT_EQ(Value, Case.Value) << Context;
			// Needed besides the equality check, because 0.0 == -0.0 is true.
			EXPECT_FALSE(Value == 0.0 && std::signbit(Value)) << Context << " gave negative zero";
		}
		else
		{
			EXPECT_EQ(Utf8(Normalised), "untouched") << Context;
			EXPECT_EQ(Value, 99.5) << Context;
		}
	}
	FString Normalised;
	double Value = 0;
	ASSERT_TRUE(QelConsole::ParseInteger(FString(TEXT("-0")), FString(TEXT("int32")), Normalised, Value));
	EXPECT_EQ(Utf8(QelConsole::NumberToString(Value)), "0");
}

TEST(CommandLine, NumberToStringWritesTheShortestRoundTripText)
{
	struct FCase
	{
		double Value = 0;
		const char* Text;
	};
	// The shorter of plain and exponent form is used, and plain wins a tie: 10000 and 1e+04 both
	// take five characters, but 100000 takes six against five for 1e+05. For NaNs the top mantissa
	// bit separates quiet from signalling, which is printed as snan.
	const FCase Cases[] = {
		{0.5, "0.5"},
		{100, "100"},
		{10000, "10000"},
		{100000, "1e+05"},
		{0.001, "0.001"},
		{0.0001, "1e-04"},
		{1.0 / 3.0, "0.3333333333333333"},
		{-2.25, "-2.25"},
		{-0.0, "-0"},
		{-HUGE_VAL, "-inf"},
		{0.0, "0"},
		{HUGE_VAL, "inf"},
		{123456789, "123456789"},
		{1e16, "1e+16"},
		{1e21, "1e+21"},
		{0.1 + 0.2, "0.30000000000000004"},
		{5e-324, "5e-324"},
		{1.7976931348623157e308, "1.7976931348623157e+308"},
		{FromBits(0x7FF8000000000000ull), "nan"},
		{FromBits(0xFFF8000000000000ull), "-nan(ind)"},
		{FromBits(0x7FF8000000000001ull), "nan"},
		{FromBits(0xFFF8000000000001ull), "-nan"},
		{FromBits(0x7FF0000000000001ull), "nan(snan)"},
		{FromBits(0xFFF4000000000000ull), "-nan(snan)"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(QelConsole::NumberToString(Case.Value)), Case.Text);
	}
}

TEST(CommandLine, NumberToStringReadsBackAsTheSameDouble)
{
	std::mt19937_64 Random(7u);
	for (int32 Round = 0; Round < 20000; ++Round)
	{
		// Using random bits as the double spreads the values over all exponents, where a uniform
		// range would hardly reach tiny ones.
		const double Value = FromBits(Random());
		if (!std::isfinite(Value))
		{
			continue;
		}
		const std::string Text = Utf8(QelConsole::NumberToString(Value));
		const double Back = std::strtod(Text.c_str(), nullptr);
		// Compares bits, so a lost minus sign on zero would also fail.
		ASSERT_EQ(std::bit_cast<uint64>(Back), std::bit_cast<uint64>(Value)) << Text;
	}
}

TEST(CommandLine, LeftWithoutSplittingNeverCutsASurrogatePair)
{
	struct FCase
	{
		std::u16string Text;
		int32 MaxLength;
		std::u16string Left;
	};
	const std::u16string High(1, char16_t(0xD83D));
	// MaxLength counts UTF-16 units, and a limit inside a pair drops the whole pair: a, emoji, b
	// cut at 2 gives just a. A high surrogate followed by b is no pair, so it is kept. Negative
	// limits act as zero.
	const FCase Cases[] = {
		{u"abc", 2, u"ab"},
		{u"abc", 3, u"abc"},
		{u"abc", 5, u"abc"},
		{u"abc", 0, u""},
		{u"abc", -4, u""},
		{u"", 3, u""},
		{u"a\U0001F600b", 1, u"a"},
		{u"a\U0001F600b", 2, u"a"},
		{u"a\U0001F600b", 3, u"a\U0001F600"},
		{u"\U0001F600", 1, u""},
		{u"\U0001F600\U0001F600", 3, u"\U0001F600"},
		{u"a" + High + u"b", 2, u"a" + High},
		{u"\u8bbe\u7f6e\u4e3a", 2, u"\u8bbe\u7f6e"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelConsole::LeftWithoutSplitting(FString(Case.Text), Case.MaxLength).GetStorage(), Case.Left)
			<< Utf8(FString(Case.Text)) << " at " << Case.MaxLength;
	}
}
