/*
 * Pins down which texts the number readers accept and what they leave in the output variable. The
 * strict readers must use up the whole text and leave the output alone when they refuse, while the
 * lenient ones take the leading number and clamp it to the type's range. Most tests walk a table
 * of texts and verdicts, and many preload the output with a marker value so that a write on
 * refusal shows up.
 */
#include "Misc/CString.h"
#include "Misc/DefaultValueHelper.h"
#include "Misc/LexFromString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
	constexpr double Inf = std::numeric_limits<double>::infinity();
	// Marks an output that was not written. It equals no expected value in the table and is exact
	// in binary, so a plain equality check is enough.
	constexpr double Untouched = 123.25;

	// The returned string is a temporary, so a pointer taken with *T(...) lasts only to the end of
	// the full expression. Use it directly as a call argument, and keep a named FString when the
	// pointer is needed later.
	FString T(const char* Utf8) { return FString(Utf8); }

	struct FRealCase
	{
		const char* Text;
		bool bAccepted;
		// Refused rows leave this at its default, because the test then compares with Untouched
		// instead.
		double Expected = 0.0;
	};

	// Accepted: sign, digits, fraction, exponent, surrounding white space, and the words inf/infinity/nan.
	const FRealCase DoubleCases[] = {
		{ "1", true, 1.0 },
		{ "1.0", true, 1.0 },
		{ "10.5", true, 10.5 },
		{ "3.5e38", true, 3.5e38 },
		{ "-2.5", true, -2.5 },
		{ "+4", true, 4.0 },
		{ ".5", true, 0.5 },
		{ "5.", true, 5.0 },
		{ "1e-3", true, 1e-3 },
		{ "1E+3", true, 1000.0 },
		{ "  7 ", true, 7.0 },
		{ "\t8\n", true, 8.0 },
		{ "\xE3\x80\x80" "9", true, 9.0 },
		{ "1e999", false },
		{ "1e-400", true, 0.0 },
		{ "inf", true, Inf },
		{ "-INF", true, -Inf },
		{ "+Infinity", true, Inf },
		{ "", false },
		{ "   ", false },
		{ "abc", false },
		{ "1.0x", false },
		{ "1.5f", false },
		{ "1e", false },
		{ "1e+", false },
		{ "0x10", false },
		{ "1,5", false },
		{ "--1", false },
		{ "1 2", false },
		{ ".", false },
		{ "+", false },
		{ "infinit", false },
		{ "nan(", false },
		{ "\xEF\xBC\x91", false },
	};
}

TEST(NumberParsing, ParseDoubleAcceptsOnlyOneWholeDecimalReal)
{
	// Too large and too small are treated differently: 1e999 does not fit a double and is refused,
	// while 1e-400 rounds to zero and is accepted as 0.0. Infinity is accepted only when it is
	// written as a word.
	for (const FRealCase& Case : DoubleCases)
	{
		double Value = Untouched;
		const bool bAccepted = FDefaultValueHelper::ParseDouble(T(Case.Text), Value);
		EXPECT_EQ(bAccepted, Case.bAccepted) << "\"" << Case.Text << "\"";
		EXPECT_EQ(Value, Case.bAccepted ? Case.Expected : Untouched) << "\"" << Case.Text << "\"";

		double Lexed = Untouched;
		EXPECT_EQ(LexTryParseString(Lexed, *T(Case.Text)), Case.bAccepted) << "\"" << Case.Text << "\"";
		// Comparing with Value and not with the table makes both readers agree in either outcome:
		// the same number when accepted, the same untouched marker when refused.
		EXPECT_EQ(Lexed, Value) << "\"" << Case.Text << "\"";
	}
}

TEST(NumberParsing, NanTextsReadAsNotANumber)
{
	// These texts need their own test because NaN is unequal even to itself, so the equality check
	// used for DoubleCases would fail. A bracketed suffix must be closed: "nan(ind)" is read here,
	// while "nan(" is refused in that table.
	for (const char* Text : { "nan", "NaN", "-nan", " nan ", "nan(ind)", "nan(snan)" })
	{
		double Value = 0.0;
		EXPECT_TRUE(FDefaultValueHelper::ParseDouble(T(Text), Value)) << Text;
		EXPECT_TRUE(std::isnan(Value)) << Text;
		float Single = 0.0f;
		EXPECT_TRUE(LexTryParseString(Single, *T(Text))) << Text;
		EXPECT_TRUE(std::isnan(Single)) << Text;
	}
}

TEST(NumberParsing, NegativeZeroKeepsItsSign)
{
	double Value = 1.0;
	ASSERT_TRUE(FDefaultValueHelper::ParseDouble(T("-0"), Value));
	// -0.0 == 0.0 is true, so only the sign bit can show that the minus was kept.
	EXPECT_TRUE(std::signbit(Value));
	// The value is too small for a double and becomes zero, but the minus sign must survive that
	// rounding.
	ASSERT_TRUE(FDefaultValueHelper::ParseDouble(T("-1e-400"), Value));
	EXPECT_EQ(Value, 0.0);
	EXPECT_TRUE(std::signbit(Value));
}

TEST(NumberParsing, FloatParsesRefuseValuesBeyondSinglePrecision)
{
	struct FCase { const char* Text; bool bAccepted; float Expected; };
	const FCase Cases[] = {
		{ "3.4028234e38", true, std::numeric_limits<float>::max() },
		{ "3.5e38", false, 0.0f },
		{ "-1e39", false, 0.0f },
		{ "1e-46", true, 0.0f },
		{ "0.1", true, 0.1f },
		{ "-inf", true, -std::numeric_limits<float>::infinity() },
		{ "1.0x", false, 0.0f },
	};
	// The range is that of float although the texts would fit a double: 3.5e38 lies above the
	// float maximum of about 3.4028235e38 and is refused, yet DoubleCases accepts it. At the small
	// end 1e-46 is below half of the smallest float step, about 1.4e-45, and is accepted as zero.
	// A written "-inf" is not an overflow and passes.
	for (const FCase& Case : Cases)
	{
		float Value = 42.0f;
		EXPECT_EQ(FDefaultValueHelper::ParseFloat(T(Case.Text), Value), Case.bAccepted) << Case.Text;
		EXPECT_EQ(Value, Case.bAccepted ? Case.Expected : 42.0f) << Case.Text;
		float Lexed = 42.0f;
		EXPECT_EQ(LexTryParseString(Lexed, *T(Case.Text)), Case.bAccepted) << Case.Text;
		EXPECT_EQ(Lexed, Value) << Case.Text;
	}
	// The type of the output chooses the range, so a number just refused for float with a minus
	// sign is within reach of a double.
	double Wide = 0.0;
	EXPECT_TRUE(LexTryParseString(Wide, TEXT("1e39")));
	EXPECT_EQ(Wide, 1e39);
}

TEST(NumberParsing, ParseIntAcceptsDecimalOrHexadecimalWithinRange)
{
	// Expected is 64 bits wide so that the same row type serves the tables for both integer
	// widths.
	struct FCase { const char* Text; bool bAccepted; int64 Expected; };
	const FCase Int32Cases[] = {
		{ "42", true, 42 },
		{ "-42", true, -42 },
		{ " +7 ", true, 7 },
		{ "0x1F", true, 31 },
		{ "0X1f", true, 31 },
		{ "-0x10", true, -16 },
		{ "2147483647", true, 2147483647 },
		{ "-2147483648", true, -2147483648LL },
		{ "0x7FFFFFFF", true, 2147483647 },
		{ "2147483648", false, 0 },
		{ "-2147483649", false, 0 },
		{ "0x80000000", false, 0 },
		{ "1.0", false, 0 },
		{ "1e3", false, 0 },
		{ "0x", false, 0 },
		{ "0xG", false, 0 },
		{ "1F", false, 0 },
		{ "12a", false, 0 },
		{ "", false, 0 },
		{ "-", false, 0 },
	};
	// The limit applies to the signed value, so 2147483648 is refused but -2147483648 is accepted.
	// Hexadecimal follows the same rule: 0x80000000 is 2147483648 and must be refused, not wrapped
	// to the negative minimum. The prefix is required, so "0x1F" gives 1 * 16 + 15 = 31 while "1F"
	// is refused.
	for (const FCase& Case : Int32Cases)
	{
		int32 Value = 99;
		EXPECT_EQ(FDefaultValueHelper::ParseInt(T(Case.Text), Value), Case.bAccepted) << Case.Text;
		EXPECT_EQ(Value, Case.bAccepted ? Case.Expected : 99) << Case.Text;
	}

	const FCase Int64Cases[] = {
		{ "9223372036854775807", true, std::numeric_limits<int64>::max() },
		{ "-9223372036854775808", true, std::numeric_limits<int64>::min() },
		{ "-0x8000000000000000", true, std::numeric_limits<int64>::min() },
		{ "9223372036854775808", false, 0 },
		{ "18446744073709551616", false, 0 },
		{ "99999999999999999999999", false, 0 },
	};
	// 18446744073709551616 is 2 to the power 64, which would wrap to 0 in 64-bit arithmetic.
	// Overflow must therefore be noticed while the digits are gathered, since the finished number
	// would look harmless.
	for (const FCase& Case : Int64Cases)
	{
		int64 Value = 99;
		EXPECT_EQ(FDefaultValueHelper::ParseInt64(T(Case.Text), Value), Case.bAccepted) << Case.Text;
		EXPECT_EQ(Value, Case.bAccepted ? Case.Expected : 99) << Case.Text;
	}
}

TEST(NumberParsing, LexTryParseStringReadsWholeDecimalIntegersOfEachWidth)
{
	// One verdict for each output type, since the same text can fit one width and not another.
	struct FCase { const char* Text; bool bInt32; bool bUInt8; bool bInt64; bool bUInt64; };
	const FCase Cases[] = {
		{ "0", true, true, true, true },
		{ "-0", true, true, true, true },
		{ " 255 ", true, true, true, true },
		{ "256", true, false, true, true },
		{ "-1", true, false, true, false },
		{ "0x10", false, false, false, false },
		{ "1.5", false, false, false, false },
		{ "12abc", false, false, false, false },
		{ "", false, false, false, false },
		{ "2147483648", false, false, true, true },
		{ "18446744073709551615", false, false, false, true },
		{ "18446744073709551616", false, false, false, false },
	};
	// "256" is one past the byte range and fails only for uint8, and "-1" fails for both unsigned
	// types although "-0" is accepted as zero. "0x10" is refused for every width here, whereas
	// ParseInt reads hexadecimal.
	for (const FCase& Case : Cases)
	{
		int32 I32 = 7;
		uint8 U8 = 7;
		int64 I64 = 7;
		uint64 U64 = 7;
		EXPECT_EQ(LexTryParseString(I32, *T(Case.Text)), Case.bInt32) << Case.Text;
		EXPECT_EQ(LexTryParseString(U8, *T(Case.Text)), Case.bUInt8) << Case.Text;
		EXPECT_EQ(LexTryParseString(I64, *T(Case.Text)), Case.bInt64) << Case.Text;
		EXPECT_EQ(LexTryParseString(U64, *T(Case.Text)), Case.bUInt64) << Case.Text;
		// A refused byte must keep its 7. The values of accepted texts are checked below the loop
		// at the edges of the ranges.
		if (!Case.bUInt8) { EXPECT_EQ(U8, 7) << Case.Text; }
	}
	uint8 Byte = 0;
	ASSERT_TRUE(LexTryParseString(Byte, TEXT("255")));
	EXPECT_EQ(Byte, 255);
	uint64 Large = 0;
	ASSERT_TRUE(LexTryParseString(Large, TEXT("18446744073709551615")));
	EXPECT_EQ(Large, std::numeric_limits<uint64>::max());
	// The range of int16 is lopsided: 32768 is one too many, but -32768 still fits.
	int16 Short = 0;
	EXPECT_FALSE(LexTryParseString(Short, TEXT("32768")));
	ASSERT_TRUE(LexTryParseString(Short, TEXT("-32768")));
	EXPECT_EQ(Short, -32768);
	int32 Unset = 5;
	// Null text counts as a refusal, so the output keeps its 5.
	EXPECT_FALSE(LexTryParseString(Unset, nullptr));
	EXPECT_EQ(Unset, 5);
}

TEST(NumberParsing, LexTryParseStringReadsBoolWordsAndIntegersButNotJunk)
{
	struct FCase { const char* Text; bool bAccepted; bool bExpected; };
	const FCase Cases[] = {
		{ "true", true, true },
		{ "YES", true, true },
		{ " On ", true, true },
		{ "false", true, false },
		{ "No", true, false },
		{ "off", true, false },
		{ "0", true, false },
		{ "7", true, true },
		{ "-1", true, true },
		{ "maybe", false, false },
		{ "", false, false },
		{ "1.0", false, false },
		{ "truex", false, false },
	};
	for (const FCase& Case : Cases)
	{
		// A bool has no spare value to serve as a marker. Running each row from both false and
		// true exposes a refusal that writes, because one of the two starts would change.
		for (const bool bStart : { false, true })
		{
			bool Value = bStart;
			EXPECT_EQ(LexTryParseString(Value, *T(Case.Text)), Case.bAccepted) << Case.Text;
			// Any integer other than zero reads as true, so both "7" and "-1" do.
			EXPECT_EQ(Value, Case.bAccepted ? Case.bExpected : bStart) << Case.Text;
		}
	}
}

TEST(NumberParsing, StrictIntegerRefusesWhiteSpaceJunkAndOverflow)
{
	struct FCase { const char* Text; bool bAccepted; int64 Expected; };
	const FCase Cases[] = {
		{ "0", true, 0 },
		{ "-0", true, 0 },
		{ "+5", true, 5 },
		{ "007", true, 7 },
		{ "-9223372036854775808", true, std::numeric_limits<int64>::min() },
		{ "9223372036854775807", true, std::numeric_limits<int64>::max() },
		{ "9223372036854775808", false, 0 },
		{ "-9223372036854775809", false, 0 },
		{ "", false, 0 },
		{ " 5", false, 0 },
		{ "5 ", false, 0 },
		{ "1e3", false, 0 },
		{ "0x10", false, 0 },
		{ "5a", false, 0 },
		{ "1.0", false, 0 },
		{ "-", false, 0 },
		{ "+", false, 0 },
		{ "+-1", false, 0 },
	};
	// Unlike LexTryParseString, this reader refuses white space on either side. Leading zeros do
	// not mean octal, so "007" is 7. The minimum must be accepted although its magnitude,
	// 9223372036854775808, does not fit an int64 without the minus sign.
	for (const FCase& Case : Cases)
	{
		// No accepted row expects 31, so finding it again means that nothing was written.
		int64 Value = 31;
		EXPECT_EQ(QelParse::TryParseStrictInteger(T(Case.Text), Value), Case.bAccepted) << "\"" << Case.Text << "\"";
		EXPECT_EQ(Value, Case.bAccepted ? Case.Expected : 31) << "\"" << Case.Text << "\"";
	}
}

TEST(NumberParsing, LenientFunctionsReadTheLeadingNumberAndSaturate)
{
	// Reading skips leading white space and stops at the first character that cannot continue the
	// number; text without any digits gives 0.
	EXPECT_EQ(FCString::Atoi(TEXT("  42abc")), 42);
	EXPECT_EQ(FCString::Atoi(TEXT("abc")), 0);
	// The fraction is dropped because reading stops at the dot, so the result is -17 and not -18.
	EXPECT_EQ(FCString::Atoi(TEXT("-17.9")), -17);
	EXPECT_EQ(FCString::Atoi(TEXT("99999999999")), std::numeric_limits<int32>::max());
	EXPECT_EQ(FCString::Atoi(TEXT("-99999999999")), std::numeric_limits<int32>::min());
	EXPECT_EQ(FCString::Atoi64(TEXT("-9223372036854775808")), std::numeric_limits<int64>::min());
	EXPECT_EQ(FCString::Atoi64(TEXT("123456789012345678901234")), std::numeric_limits<int64>::max());
	EXPECT_EQ(FCString::Atof(TEXT("3.5xyz")), 3.5f);
	// Overflow becomes infinity here, while ParseFloat refuses a value of this size.
	EXPECT_EQ(FCString::Atof(TEXT("1e39")), std::numeric_limits<float>::infinity());
	EXPECT_EQ(FCString::Atod(TEXT(" -inf")), -Inf);
	// An exponent without digits is ignored and the 1 in front of it stands. ParseDouble refuses
	// the same text.
	EXPECT_EQ(FCString::Atod(TEXT("1e")), 1.0);
	EXPECT_EQ(FCString::Atod(TEXT("")), 0.0);

	int32 Clamped = 0;
	LexFromString(Clamped, TEXT("12abc"));
	EXPECT_EQ(Clamped, 12);
	uint8 Byte = 1;
	// The value is clamped to the byte range, not cut to its low eight bits, which would turn 300
	// into 44 and -5 into 251.
	LexFromString(Byte, TEXT("300"));
	EXPECT_EQ(Byte, 255);
	LexFromString(Byte, TEXT("-5"));
	EXPECT_EQ(Byte, 0);
	bool bFlag = false;
	LexFromString(bFlag, TEXT("yes"));
	EXPECT_TRUE(bFlag);
}

TEST(NumberParsing, StrtoiReportsWhereTheNumberEnds)
{
	// EndOffset counts from the start of the text and includes skipped white space and the sign,
	// so " -12 rest" ends at 1 + 1 + 2 = 4.
	struct FCase { const char* Text; int32 Base; int32 Expected; int32 EndOffset; };
	const FCase Cases[] = {
		{ "0x1Fz", 16, 31, 4 },
		{ "1Fz", 16, 31, 2 },
		{ "077", 0, 63, 3 },
		{ "0x10", 0, 16, 4 },
		{ "19", 0, 19, 2 },
		{ " -12 rest", 10, -12, 4 },
		{ "101", 2, 5, 3 },
		{ "zz", 10, 0, 0 },
		{ "", 10, 0, 0 },
		{ "0x", 16, 0, 1 },
	};
	// Base 0 lets the prefix decide: "077" is octal, 7 * 8 + 7 = 63, "0x10" is hexadecimal 16, and
	// "19" is decimal. In "0x" no digit follows the prefix, so only the 0 counts and the end is at
	// the x, offset 1. Text without a number leaves the end at the start.
	for (const FCase& Case : Cases)
	{
		// The string needs a name because End points into its buffer and is still used in the next
		// statement.
		const FString Text = T(Case.Text);
		TCHAR* End = nullptr;
		EXPECT_EQ(FCString::Strtoi(*Text, &End, Case.Base), Case.Expected) << Case.Text;
		EXPECT_EQ(End - *Text, Case.EndOffset) << Case.Text;
	}
}

TEST(NumberParsing, IsNumericAllowsOneSignDigitsAndOneDot)
{
	struct FCase { const char* Text; bool bNumeric; };
	const FCase Cases[] = {
		{ "1", true }, { "-1.5", true }, { "+.5", true }, { "5.", true },
		{ ".", false }, { "", false }, { "-", false }, { "1e5", false }, { "1.2.3", false }, { " 1", false }, { "0x1", false },
	};
	for (const FCase& Case : Cases)
	{
		// This is a check of form, not a reader: it skips no white space and knows no exponent. At
		// least one digit is needed, so "5." passes and "." does not.
		EXPECT_EQ(FCString::IsNumeric(*T(Case.Text)), Case.bNumeric) << "\"" << Case.Text << "\"";
	}
}

TEST(CString, ComparisonsFoldCaseWithTheFixedTables)
{
	EXPECT_EQ(FCString::Stricmp(TEXT("ABC"), TEXT("abc")), 0);
	// The literals are split because a hex escape takes in every hex digit that follows, and B and
	// b are hex digits.
	EXPECT_EQ(FCString::Stricmp(*T("\xC3\x84" "B"), *T("\xC3\xA4" "b")), 0);
	EXPECT_NE(FCString::Strcmp(TEXT("ABC"), TEXT("abc")), 0);
	EXPECT_LT(FCString::Strcmp(TEXT("a"), TEXT("b")), 0);
	EXPECT_GT(FCString::Strcmp(TEXT("ab"), TEXT("a")), 0);
	// Once case is folded, the shorter text is a prefix of the other and sorts first. An exact
	// comparison would give the opposite order, as 'a' (97) is above 'A' (65).
	EXPECT_LT(FCString::Stricmp(TEXT("a"), TEXT("AB")), 0);
	// The texts differ at the sixth character, which the limit of 5 leaves out.
	EXPECT_EQ(FCString::Strnicmp(TEXT("HELLOx"), TEXT("helloY"), 5), 0);
	EXPECT_NE(FCString::Strncmp(TEXT("HELLOx"), TEXT("helloY"), 5), 0);
	// A limit longer than both texts is allowed; the comparison ends at the terminator.
	EXPECT_EQ(FCString::Strncmp(TEXT("ab"), TEXT("ab"), 10), 0);
	// Length is counted in UTF-16 units: one for the letter and two for the character outside the
	// basic plane.
	EXPECT_EQ(FCString::Strlen(*T("a\xF0\x9F\x98\x80")), 3);

	const TCHAR* Text = TEXT("Hello World");
	// The result points into the searched text itself, here at the W, six characters in.
	EXPECT_EQ(FCString::Stristr(Text, TEXT("WORLD")), Text + 6);
	EXPECT_EQ(FCString::Strstr(Text, TEXT("WORLD")), nullptr);
	EXPECT_EQ(FCString::Strstr(Text, TEXT("World")), Text + 6);
	EXPECT_EQ(FCString::Strstr(Text, TEXT("")), Text);
	EXPECT_EQ(FCString::Stristr(Text, TEXT("World!")), nullptr);
}
