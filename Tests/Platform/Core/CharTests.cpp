/*
 * Pins down how FChar classifies 16-bit characters and maps their case, well beyond ASCII. White
 * space is checked for each value from 0 to 0xFFFF, the rest against tables of chosen characters.
 * Most failures print the character's code in hex.
 */
#include "Misc/Char.h"

#include <gtest/gtest.h>

#include <set>

TEST(Char, WhiteSpaceIsExactlyTheListedSet)
{
	// The ranges below leave out 0x2007, and 0xA0 is not listed either: no-break spaces don't
	// count as white space.
	std::set<uint32> Listed = {0x20, 0x1680, 0x2028, 0x2029, 0x205F, 0x3000};
	for (uint32 C = 0x09; C <= 0x0D; ++C) { Listed.insert(C); }
	for (uint32 C = 0x2000; C <= 0x2006; ++C) { Listed.insert(C); }
	for (uint32 C = 0x2008; C <= 0x200A; ++C) { Listed.insert(C); }
	// The counter is wider than a TCHAR, because a 16-bit one would wrap to 0 after 0xFFFF and
	// never end the loop.
	for (uint32 C = 0; C <= 0xFFFF; ++C)
	{
		EXPECT_EQ(FChar::IsWhitespace(static_cast<TCHAR>(C)), Listed.count(C) == 1) << std::hex << C;
	}
}

TEST(Char, LettersAndDigitsOfEveryScriptAreAlphanumeric)
{
	// The three answers are listed apart because the first isn't simply the other two combined:
	// the superscript two and the Roman numeral one are alphanumeric, yet neither letter nor
	// digit. Lone surrogate halves are none of the three.
	struct FCase
	{
		char16_t C;
		bool bAlnum;
		bool bAlpha;
		bool bDigit;
	};
	const FCase Cases[] = {
		{u'a', true, true, false}, {u'Z', true, true, false}, {u'7', true, false, true},
		{u'_', false, false, false}, {u'-', false, false, false}, {u' ', false, false, false},
		{u'\u00e9', true, true, false}, {u'\u00df', true, true, false}, {u'\u00d7', false, false, false}, {u'\u00f7', false, false, false},
		{u'\u00b2', true, false, false}, {u'\u00aa', true, true, false},
		{u'\u4e2d', true, true, false}, {u'\u8bbe', true, true, false}, {u'\u3041', true, true, false}, {u'\uac00', true, true, false},
		{u'\u3000', false, false, false}, {u'\u3002', false, false, false}, {u'\uff0c', false, false, false},
		{u'\uff10', true, false, true}, {u'\uff21', true, true, false}, {u'\u0663', true, false, true}, {u'\u2160', true, false, false},
		{u'\u0391', true, true, false}, {u'\u0416', true, true, false}, {u'\u05d0', true, true, false},
		{char16_t(0xD83D), false, false, false}, {char16_t(0xDE00), false, false, false}, {u'\ue000', false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FChar::IsAlnum(Case.C), Case.bAlnum) << std::hex << static_cast<uint32>(Case.C);
		EXPECT_EQ(FChar::IsAlpha(Case.C), Case.bAlpha) << std::hex << static_cast<uint32>(Case.C);
		EXPECT_EQ(FChar::IsUnicodeDigit(Case.C), Case.bDigit) << std::hex << static_cast<uint32>(Case.C);
	}
	// Typed numbers are ASCII only.
	EXPECT_FALSE(FChar::IsDigit(u'\uff10'));
	// IsUnicodeDigit accepts both of these characters in the table above.
	EXPECT_FALSE(FChar::IsDigit(u'\u0663'));
}

TEST(Char, CaseMappingCoversLatinGreekAndCyrillic)
{
	// The distance between the cases varies: it is 0x20 for A, 1 for U+0100 and negative for
	// U+0178, so no single offset will do.
	const std::pair<char16_t, char16_t> UpperLower[] = {
		{u'A', u'a'}, {u'Z', u'z'}, {u'\u00c0', u'\u00e0'}, {u'\u00c9', u'\u00e9'}, {u'\u00de', u'\u00fe'}, {u'\u0178', u'\u00ff'},
		{u'\u0100', u'\u0101'}, {u'\u0391', u'\u03b1'}, {u'\u03a3', u'\u03c3'}, {u'\u0386', u'\u03ac'}, {u'\u03a9', u'\u03c9'},
		{u'\u0410', u'\u0430'}, {u'\u0416', u'\u0436'}, {u'\u042f', u'\u044f'}, {u'\u0401', u'\u0451'}, {u'\u0400', u'\u0450'},
		{u'\uff21', u'\uff41'},
	};
	for (const auto& [Upper, Lower] : UpperLower)
	{
		EXPECT_EQ(FChar::ToLower(Upper), Lower) << std::hex << static_cast<uint32>(Upper);
		EXPECT_EQ(FChar::ToUpper(Lower), Upper) << std::hex << static_cast<uint32>(Lower);
		EXPECT_TRUE(FChar::IsUpper(Upper));
		EXPECT_TRUE(FChar::IsLower(Lower));
	}
	// The final sigma works one way only. Its capital maps back to the ordinary sigma, so it can't
	// be a pair in the table.
	EXPECT_EQ(FChar::ToUpper(u'\u03c2'), u'\u03a3');
	// These include the direct neighbours of A to Z and a to z, where a range that is off by one
	// would show. U+00D7 lies within the accented capitals but is a sign, and U+00DF has no single
	// capital here.
	for (const char16_t Unchanged : {u'@', u'[', u'`', u'{', u'1', u'\u00d7', u'\u00df', u'\u4e2d', u'\u3000', char16_t(0xD800)})
	{
		EXPECT_EQ(FChar::ToLower(Unchanged), Unchanged) << std::hex << static_cast<uint32>(Unchanged);
		EXPECT_EQ(FChar::ToUpper(Unchanged), Unchanged) << std::hex << static_cast<uint32>(Unchanged);
	}
}
