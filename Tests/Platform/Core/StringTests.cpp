/*
 * Pins down the text rules of FString: clamping of substrings, comparison and search, replacing
 * and splitting, trimming, reading and writing of numbers, and conversion to and from UTF-8.
 * Whether case matters depends on the operation: operators and searches ignore it by default,
 * while Equals and Compare do not. Most tests walk a table and compare the result as UTF-8; where
 * single units matter they compare the stored UTF-16 text.
 */
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }
	FString S(const char* Utf8Text) { return FString(Utf8Text); }
}

TEST(String, SubstringsClampCountsAndPositionsOutsideTheText)
{
	const FString Text = S("abcdef");
	struct FCase
	{
		FString Result;
		const char* Expected;
	};
	// Mid cuts the asked range down to what exists. Mid(-2, 4) covers positions -2 to 1, of which
	// 0 and 1 are real, giving "ab", while Mid(-5, 3) ends before the text begins. With a count of
	// MAX_int32 from position 3, start plus count would overflow an int32, so the end cannot be
	// found by plain addition.
	const FCase Cases[] = {
		{Text.Left(2), "ab"}, {Text.Left(0), ""}, {Text.Left(-3), ""}, {Text.Left(99), "abcdef"},
		{Text.LeftChop(2), "abcd"}, {Text.LeftChop(-1), "abcdef"}, {Text.LeftChop(99), ""},
		{Text.Right(2), "ef"}, {Text.Right(-1), ""}, {Text.Right(99), "abcdef"},
		{Text.RightChop(2), "cdef"}, {Text.RightChop(-2), "abcdef"}, {Text.RightChop(6), ""}, {Text.RightChop(99), ""},
		{Text.Mid(2, 2), "cd"}, {Text.Mid(2), "cdef"}, {Text.Mid(-2, 4), "ab"}, {Text.Mid(4, 99), "ef"},
		{Text.Mid(6, 1), ""}, {Text.Mid(99, 1), ""}, {Text.Mid(1, -1), ""}, {Text.Mid(3, MAX_int32), "def"},
		{Text.Mid(-5, 3), ""}, {FString().Mid(0, 3), ""}, {FString().Left(1), ""}, {FString().RightChop(1), ""},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(Case.Result), Case.Expected);
	}
}

TEST(String, EqualityAndHashIgnoreCaseWhileEqualsAndCompareDefaultToExactCase)
{
	const std::pair<const char*, const char*> SameIgnoringCase[] = {
		{"Console", "cONSOLE"}, {"ÉTÉ", "été"}, {"ΣΟΦΊΑ", "σοφία"}, {"ЖУК", "жук"}, {"", ""},
	};
	for (const auto& [A, B] : SameIgnoringCase)
	{
		EXPECT_TRUE(S(A) == S(B)) << A;
		// Equal strings must have equal hashes, or a hashed container would miss a key written in
		// another case.
		EXPECT_EQ(GetTypeHash(S(A)), GetTypeHash(S(B))) << A;
		EXPECT_TRUE(S(A).Equals(S(B), ESearchCase::IgnoreCase)) << A;
		EXPECT_EQ(S(A).Compare(S(B), ESearchCase::IgnoreCase), 0) << A;
		// The pair of empty strings is identical, so the checks for a difference do not apply to
		// it.
		if (std::string(A) != B)
		{
			EXPECT_FALSE(S(A).Equals(S(B))) << A;
			EXPECT_NE(S(A).Compare(S(B)), 0) << A;
			// Different strings may in general share a hash; this check relies on these particular
			// pairs not doing so.
			EXPECT_NE(FStringExactCase::Hash(S(A)), FStringExactCase::Hash(S(B))) << A;
		}
	}
	EXPECT_FALSE(S("abc") == S("abd"));
	EXPECT_FALSE(S("abc") == S("abcd"));
	EXPECT_LT(S("abc").Compare(S("abd")), 0);
	EXPECT_GT(S("abcd").Compare(S("abc")), 0);
	// An exact comparison goes by character code, B (66) before a (97). Ignoring case, as on the
	// next line and in operator<, reverses the order.
	EXPECT_LT(S("B").Compare(S("a")), 0);
	EXPECT_GT(S("B").Compare(S("a"), ESearchCase::IgnoreCase), 0);
	EXPECT_TRUE(S("a") < S("B"));
}

TEST(String, SearchesIgnoreCaseUnlessToldOtherwise)
{
	// The words start at 0, 5 and 10 and the text is 14 characters long, which the positions below
	// rely on.
	const FString Text = S("Show Stat show");
	EXPECT_EQ(Text.Find(TEXT("show")), 0);
	EXPECT_EQ(Text.Find(TEXT("show"), ESearchCase::CaseSensitive), 10);
	EXPECT_EQ(Text.Find(TEXT("SHOW"), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 10);
	EXPECT_EQ(Text.Find(TEXT("show"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 1), 10);
	// When searching from the end, the start position is the limit that a match may not pass. The
	// last "show" fills 10 to 13 and needs a limit of 14, so 13 leaves only the one at 0.
	EXPECT_EQ(Text.Find(TEXT("show"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 13), 0);
	EXPECT_EQ(Text.Find(TEXT("show"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 14), 10);
	EXPECT_EQ(Text.Find(TEXT("show"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 11), INDEX_NONE);
	EXPECT_EQ(Text.Find(TEXT("missing")), INDEX_NONE);
	EXPECT_EQ(Text.Find(TEXT("Show Stat show and more")), INDEX_NONE);
	EXPECT_TRUE(Text.Contains(TEXT("STAT")));
	EXPECT_FALSE(Text.Contains(TEXT("STAT"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Text.StartsWith(TEXT("sHOW")));
	EXPECT_FALSE(Text.StartsWith(TEXT("sHOW"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Text.EndsWith(TEXT("SHOW")));
	EXPECT_FALSE(Text.EndsWith(TEXT("SHOW"), ESearchCase::CaseSensitive));
	EXPECT_FALSE(S("ab").StartsWith(TEXT("abc")));
	EXPECT_FALSE(S("ab").EndsWith(TEXT("zab")));
	EXPECT_TRUE(S("Ärger").StartsWith(TEXT("ä")));

	int32 Index = 7;
	EXPECT_TRUE(Text.FindChar(u'S', Index));
	EXPECT_EQ(Index, 0);
	// Searching for a single character is case-sensitive, so the s at 10 is passed over for the S
	// at 5.
	EXPECT_TRUE(Text.FindLastChar(u'S', Index));
	EXPECT_EQ(Index, 5);
	// A failed search overwrites the index with INDEX_NONE and does not leave the old value.
	EXPECT_FALSE(Text.FindChar(u'x', Index));
	EXPECT_EQ(Index, INDEX_NONE);
}

TEST(String, ReplaceSubstitutesEveryNonOverlappingMatch)
{
	struct FCase
	{
		const char* Text;
		const char16_t* From;
		const char16_t* To;
		ESearchCase::Type SearchCase;
		const char* Expected;
		int32 Count;
	};
	const FCase Cases[] = {
		{"a.b.c", u".", u"::", ESearchCase::IgnoreCase, "a::b::c", 2},
		{"Stat stat STAT", u"stat", u"x", ESearchCase::IgnoreCase, "x x x", 3},
		{"Stat stat STAT", u"stat", u"x", ESearchCase::CaseSensitive, "Stat x STAT", 1},
		{"aaa", u"aa", u"b", ESearchCase::IgnoreCase, "ba", 1},
		{"abc", u"", u"x", ESearchCase::IgnoreCase, "abc", 0},
		{"abc", u"abcd", u"x", ESearchCase::IgnoreCase, "abc", 0},
		{"abab", u"ab", u"", ESearchCase::IgnoreCase, "", 2},
		{"x", u"x", u"xx", ESearchCase::IgnoreCase, "xx", 1},
	};
	// The scan goes from left to right and continues behind each match, so "aaa" with "aa"
	// replaced gives "b" plus the remaining "a", one replacement. Inserted text is not searched
	// again, or replacing "x" with "xx" would never end. An empty search text matches nothing.
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(S(Case.Text).Replace(Case.From, Case.To, Case.SearchCase)), Case.Expected) << Case.Text;
		// The in-place form must give the same text as Replace and also returns the number of
		// replacements.
		FString Inline = S(Case.Text);
		EXPECT_EQ(Inline.ReplaceInline(Case.From, Case.To, Case.SearchCase), Case.Count) << Case.Text;
		EXPECT_EQ(Utf8(Inline), Case.Expected) << Case.Text;
	}
}

TEST(String, SplitCutsAtTheFirstOrLastSeparator)
{
	FString Left = S("keep");
	FString Right = S("keep");
	EXPECT_TRUE(S("a=b=c").Split(TEXT("="), &Left, &Right));
	EXPECT_EQ(Utf8(Left), "a");
	EXPECT_EQ(Utf8(Right), "b=c");
	EXPECT_TRUE(S("a=b=c").Split(TEXT("="), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_EQ(Utf8(Left), "a=b");
	EXPECT_EQ(Utf8(Right), "c");
	// A side that is not wanted may be null. Right therefore still holds "c" from the call before,
	// which is checked below.
	EXPECT_TRUE(S("oneANDtwo").Split(TEXT("and"), &Left, nullptr));
	EXPECT_EQ(Utf8(Left), "one");
	// Without a match neither output is written, so both sides keep their earlier text.
	EXPECT_FALSE(S("oneANDtwo").Split(TEXT("and"), &Left, &Right, ESearchCase::CaseSensitive));
	EXPECT_EQ(Utf8(Left), "one");
	EXPECT_EQ(Utf8(Right), "c");
	// A separator alone is still a match, and both sides become empty.
	EXPECT_TRUE(S("=").Split(TEXT("="), &Left, &Right));
	EXPECT_EQ(Utf8(Left), "");
	EXPECT_EQ(Utf8(Right), "");
}

TEST(String, ParseIntoArrayCutsAtEveryDelimiterAndCullsEmptyPartsOnRequest)
{
	struct FCase
	{
		const char* Text;
		const char16_t* Delimiter;
		bool bCullEmpty;
		std::vector<std::string> Parts;
	};
	const FCase Cases[] = {
		{"a,b,,c,", u",", true, {"a", "b", "c"}},
		{"a,b,,c,", u",", false, {"a", "b", "", "c", ""}},
		{",", u",", false, {"", ""}},
		{"", u",", true, {}},
		{"", u",", false, {""}},
		{"one::two::", u"::", true, {"one", "two"}},
		{"aXbxc", u"x", true, {"aXb", "c"}},
		{"no delimiter", u";", true, {"no delimiter"}},
	};
	// When empty parts are kept, the number of parts is one more than the number of delimiters:
	// "a,b,,c," has four commas and gives five parts. Empty text follows the same rule and gives
	// one empty part, or none when culling. The delimiter is matched with exact case, so "aXbxc"
	// is cut only at the small x.
	for (const FCase& Case : Cases)
	{
		TArray<FString> Parts;
		// An old entry shows that the call replaces the array's content and does not add to it.
		Parts.Add(S("stale"));
		EXPECT_EQ(S(Case.Text).ParseIntoArray(Parts, Case.Delimiter, Case.bCullEmpty), static_cast<int32>(Case.Parts.size())) << Case.Text;
		// Stops here when the counts differ, so that the loop cannot read past the end of the
		// expected parts.
		ASSERT_EQ(Parts.Num(), static_cast<int32>(Case.Parts.size())) << Case.Text;
		for (int32 I = 0; I < Parts.Num(); ++I)
		{
			EXPECT_EQ(Utf8(Parts[I]), Case.Parts[static_cast<size_t>(I)]) << Case.Text;
		}
	}
	TArray<FString> Lines;
	// A carriage return with a line feed is one break, and either of them alone is one too. The
	// empty line between b and c is dropped, which leaves four.
	EXPECT_EQ(S("a\r\nb\n\nc\rd").ParseIntoArrayLines(Lines), 4);
	EXPECT_EQ(Utf8(Lines[3]), "d");
}

TEST(String, TrimUsesTheFixedWhiteSpaceTable)
{
	const FString Text(u" \t\r\n\v\f\u3000\u2028\u1680 x y \u205F\u2009\u0020");
	// Only the ends are trimmed; the space between x and y stays.
	EXPECT_EQ(Text.TrimStartAndEnd().GetStorage(), u"x y");
	EXPECT_EQ(Text.TrimStart().GetStorage(), u"x y \u205F\u2009 ");
	EXPECT_EQ(Text.TrimEnd().GetStorage(), u" \t\r\n\v\f\u3000\u2028\u1680 x y");
	// No-break spaces, zero-width space, byte order mark and NEL are not white space.
	for (const char16_t* Kept : {u"\u00A0x", u"\u2007x", u"\u202Fx", u"\u200Bx", u"\uFEFFx", u"\u0085x"})
	{
		EXPECT_EQ(FString(Kept).TrimStartAndEnd().GetStorage(), std::u16string(Kept));
	}
	// Text made up of nothing but white space trims down to empty.
	EXPECT_TRUE(FString(u" \u3000 ").TrimStartAndEnd().IsEmpty());
}

TEST(String, ToBoolReadsWordsIgnoringCaseAndOtherwiseTheIntegerValue)
{
	const std::pair<const char*, bool> Cases[] = {
		{"true", true}, {"TRUE", true}, {"Yes", true}, {"on", true}, {" on ", true}, {"1", true}, {"-3", true}, {"12abc", true},
		{"false", false}, {"No", false}, {"OFF", false}, {"0", false}, {"", false}, {"abc", false}, {"0.9", false}, {"truex", false},
	};
	// A word must fill the whole text apart from surrounding spaces; otherwise the leading integer
	// decides. "12abc" reads as 12 and is true, while "0.9" reads as 0 and "truex" has no number,
	// so both are false. Unlike LexTryParseString, nothing tells the caller that the text was not
	// understood.
	for (const auto& [Text, bExpected] : Cases)
	{
		EXPECT_EQ(S(Text).ToBool(), bExpected) << Text;
	}
}

TEST(String, IsNumericAcceptsAnOptionalSignDigitsAndOneDot)
{
	const std::pair<const char*, bool> Cases[] = {
		{"0", true}, {"-12", true}, {"+7", true}, {"3.25", true}, {".5", true}, {"5.", true}, {"-.5", true},
		{"", false}, {"-", false}, {".", false}, {"1.2.3", false}, {"1e5", false}, {" 1", false}, {"1 ", false},
		{"0x10", false}, {"--1", false}, {"\xD9\xA3", false}, {"1,5", false},
	};
	// Several rows repeat those for FCString::IsNumeric, so the two must agree that "5." passes
	// while "." and " 1" do not.
	for (const auto& [Text, bExpected] : Cases)
	{
		EXPECT_EQ(S(Text).IsNumeric(), bExpected) << Text;
	}
}

TEST(String, SanitizeFloatWritesTheShortestFixedTextWithAFraction)
{
	struct FCase
	{
		double Value;
		// This is a lower bound and not a fixed count: 1.0 with 3 is padded to "1.000", but 0.125
		// with 2 keeps its three digits.
		int32 MinFractionalDigits;
		const char* Expected;
	};
	const FCase Cases[] = {
		{1.0, 1, "1.0"}, {0.1, 1, "0.1"}, {-2.5, 1, "-2.5"}, {100.0, 1, "100.0"}, {1e-7, 1, "0.0000001"},
		{1e20, 1, "100000000000000000000.0"}, {1.0 / 3.0, 1, "0.3333333333333333"}, {-0.0, 1, "-0.0"},
		{1.0, 0, "1"}, {0.5, 0, "0.5"}, {1.0, 3, "1.000"}, {0.5, 3, "0.500"}, {0.125, 2, "0.125"},
		{std::numeric_limits<double>::quiet_NaN(), 1, "nan"}, {HUGE_VAL, 1, "inf"}, {-HUGE_VAL, 1, "-inf"},
	};
	// No exponent is written, however large or small the value: 1e-7 becomes "0.0000001". Only as
	// many digits appear as are needed to tell the value from its neighbours, so 0.1 stays "0.1".
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(FString::SanitizeFloat(Case.Value, Case.MinFractionalDigits)), Case.Expected) << Case.Value;
	}
	// The largest double has 309 digits before the point, and ".0" makes 311 characters. The
	// default is therefore at least one decimal.
	EXPECT_EQ(Utf8(FString::SanitizeFloat(1.7976931348623157e308)).size(), 311u);
}

TEST(String, Utf8RoundTripKeepsPairsAndReplacesWhatCannotBeEncoded)
{
	const FString Pair(u"a\U0001F600\u4e2d\u00e9");
	EXPECT_EQ(Pair.ToUtf8(), "a\xF0\x9F\x98\x80\xE4\xB8\xAD\xC3\xA9");
	// The stored units are compared because the string's own == ignores case and would accept a
	// changed letter.
	EXPECT_EQ(FString::FromUtf8(Pair.ToUtf8()).GetStorage(), Pair.GetStorage());
	EXPECT_EQ(FString(u"\U0010FFFF").ToUtf8(), "\xF4\x8F\xBF\xBF");

	// A lone surrogate has no UTF-8 form.
	const std::u16string Lone[] = {{u'x', char16_t(0xD800)}, {char16_t(0xDC00), u'x'}, {char16_t(0xDE00), char16_t(0xD83D)}};
	EXPECT_EQ(FString(Lone[0]).ToUtf8(), "x\xEF\xBF\xBD");
	EXPECT_EQ(FString(Lone[1]).ToUtf8(), "\xEF\xBF\xBDx");
	// A low surrogate followed by a high one is not a pair, so each is replaced separately.
	EXPECT_EQ(FString(Lone[2]).ToUtf8(), "\xEF\xBF\xBD\xEF\xBF\xBD");

	struct FCase
	{
		const char* Bytes;
		std::u16string Text;
	};
	const FCase Invalid[] = {
		{"a\x80z", u"a\uFFFDz"},
		{"a\xFFz", u"a\uFFFDz"},
		{"\xE4\xB8z", u"\uFFFDz"},
		{"\xF0\x9F\x98", u"\uFFFD"},
		{"\xC3", u"\uFFFD"},
		{"\xC3\xC3\xA9", u"\uFFFD\u00e9"},
	};
	// A sequence that breaks off gives one replacement character for all its bytes, and the byte
	// that broke it is read afresh. In "\xC3\xC3\xA9" the first byte is therefore replaced while
	// the other two still form a character.
	for (const FCase& Case : Invalid)
	{
		EXPECT_EQ(FString::FromUtf8(Case.Bytes).GetStorage(), Case.Text) << Case.Bytes;
	}
	// Overlong forms, encoded surrogates and code points past U+10FFFF never come through as text.
	for (const char* Bytes : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"})
	{
		const FString Text = FString::FromUtf8(Bytes);
		// Without this check an empty result would pass, as the loop below would have nothing to
		// look at. How many replacement characters appear is left open.
		ASSERT_FALSE(Text.IsEmpty()) << Bytes;
		for (const TCHAR C : Text)
		{
			EXPECT_EQ(C, u'\uFFFD') << Bytes;
		}
	}
}

TEST(String, Utf8RoundTripKeepsTheEngineConsoleObjectsByteForByte)
{
	// Binary mode keeps line endings from being translated, which would spoil the comparison of
	// bytes.
	std::ifstream File(QEL_DATA_DIR "/engine-console-objects.tsv", std::ios::binary);
	ASSERT_TRUE(File.is_open());
	const std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
	const FString Text = FString::FromUtf8(Bytes);
	// Plain ASCII would give as many units as bytes, so a smaller count proves that the file holds
	// longer sequences and that the round trip tests them.
	EXPECT_LT(Text.Len(), static_cast<int32>(Bytes.size()));
	// Invalid bytes would come back as replacement characters, so this also requires the data file
	// to be valid UTF-8.
	EXPECT_EQ(Text.ToUtf8(), Bytes);
	// The string is built from a pointer and stops at the first zero byte, so equal sizes also
	// show that the macro's result is complete. The converted text is used within this one
	// expression, while the converter still exists.
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Text)).size(), Bytes.size());
}
