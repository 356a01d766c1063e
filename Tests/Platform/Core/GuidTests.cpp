/*
 * Covers the text forms, parsing, creation, ordering and hashing of FGuid. Most checks share one
 * constant, Sample, which serves as the expected result of good parses and as the value that a
 * refused parse must leave untouched. Newly made values are then sent through every text form and
 * back.
 */
#include "Containers/Set.h"
#include "Misc/Guid.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

	// Two words begin with a zero digit, so missing padding would show, and the letters A to F
	// make the case visible.
	const FGuid Sample(0x01234567u, 0x89ABCDEFu, 0x0A1B2C3Du, 0xDEADBEEFu);
}

TEST(Guid, WritesUpperCaseDigitsByDefault)
{
	EXPECT_EQ(Utf8(Sample.ToString()), "0123456789ABCDEF0A1B2C3DDEADBEEF");
	EXPECT_EQ(Utf8(Sample.ToString(EGuidFormats::Digits)), "0123456789ABCDEF0A1B2C3DDEADBEEF");
	EXPECT_EQ(Utf8(Sample.ToString(EGuidFormats::DigitsWithHyphens)), "01234567-89AB-CDEF-0A1B-2C3DDEADBEEF");
	EXPECT_EQ(Utf8(Sample.ToString(EGuidFormats::DigitsWithHyphensInBraces)), "{01234567-89AB-CDEF-0A1B-2C3DDEADBEEF}");
	EXPECT_EQ(Utf8(FGuid().ToString()), "00000000000000000000000000000000");
	// Hyphens follow groups of 8, 4, 4, 4 and 12 digits, not the words. The second word, 00000002,
	// is split into 0000-0002, and the low half of the third joins the fourth as 000300000004.
	EXPECT_EQ(Utf8(FGuid(1, 2, 3, 4).ToString(EGuidFormats::DigitsWithHyphens)), "00000001-0000-0002-0000-000300000004");
}

TEST(Guid, ParseAcceptsDigitsAndHyphenatedFormsInEitherCase)
{
	const char16_t* const Cases[] = {
		u"0123456789ABCDEF0A1B2C3DDEADBEEF",
		u"0123456789abcdef0a1b2c3ddeadbeef",
		u"0123456789aBcDeF0A1b2C3dDeAdBeEf",
		u"01234567-89AB-CDEF-0A1B-2C3DDEADBEEF",
		u"01234567-89ab-cdef-0a1b-2c3ddeadbeef",
		u"{01234567-89AB-CDEF-0A1B-2C3DDEADBEEF}",
	};
	for (const char16_t* Text : Cases)
	{
		FGuid Parsed;
		EXPECT_TRUE(FGuid::Parse(FString(Text), Parsed)) << Utf8(FString(Text));
		EXPECT_EQ(Parsed, Sample) << Utf8(FString(Text));
	}
	// Starting from nines shows that the parse stores its result. All zeros is well-formed text,
	// although the value does not count as valid.
	FGuid Zero(9, 9, 9, 9);
	EXPECT_TRUE(FGuid::Parse(FString(u"00000000000000000000000000000000"), Zero));
	EXPECT_FALSE(Zero.IsValid());
}

TEST(Guid, ParseRefusesEverythingElseAndLeavesTheOutputAlone)
{
	// The plain form must have exactly 32 digits, with no prefix, sign or space, even where the
	// total length is right. Hyphens must stand at their exact places, and braces are accepted
	// only as a pair around the hyphenated form.
	const char16_t* const Cases[] = {
		u"",
		u"notes",
		u"0123456789ABCDEF0A1B2C3DDEADBEE",
		u"0123456789ABCDEF0A1B2C3DDEADBEEF0",
		u"0123456789ABCDEF0A1B2C3DDEADBEEG",
		u"0x23456789ABCDEF0A1B2C3DDEADBEEF",
		u"+123456789ABCDEF0A1B2C3DDEADBEEF",
		u" 123456789ABCDEF0A1B2C3DDEADBEEF",
		u"0123456-789AB-CDEF-0A1B-2C3DDEADBEEF",
		u"01234567-89AB-CDEF-0A1B2C3D-DEADBEEF",
		u"01234567_89AB_CDEF_0A1B_2C3DDEADBEEF",
		u"01234567-89AB-CDEF-0A1B-2C3DDEADBEE ",
		u"{01234567-89AB-CDEF-0A1B-2C3DDEADBEEF",
		u"(01234567-89AB-CDEF-0A1B-2C3DDEADBEEF)",
		u"{0123456789ABCDEF0A1B2C3DDEADBEEF}",
		u"01234567-89AB-CDEF-0A1B-2C3DDEADBEEF}",
	};
	for (const char16_t* Text : Cases)
	{
		FGuid Out = Sample;
		EXPECT_FALSE(FGuid::Parse(FString(Text), Out)) << Utf8(FString(Text));
		EXPECT_EQ(Out, Sample) << Utf8(FString(Text));
	}
	// A code unit with a hexadecimal digit in its low byte is still not a digit.
	FString Wide(u"0123456789ABCDEF0A1B2C3DDEADBEEF");
	// 0x0135 cut down to a byte is 0x35, the digit 5 that stood here before, so a parser that
	// narrows its input would accept the text.
	Wide[5] = static_cast<TCHAR>(0x0135);
	FGuid Out = Sample;
	EXPECT_FALSE(FGuid::Parse(Wide, Out));
	FString WithZero(u"0123456789ABCDEF0A1B2C3DDEADBEEF");
	// The string still has 32 units, so the zero must be refused as a digit and not taken as the
	// end.
	WithZero[31] = 0;
	EXPECT_FALSE(FGuid::Parse(WithZero, Out));
}

TEST(Guid, NewGuidsAreValidDistinctAndRoundTripThroughEveryForm)
{
	TSet<FGuid> Seen;
	for (int32 I = 0; I < 2000; ++I)
	{
		const FGuid Guid = FGuid::NewGuid();
		ASSERT_TRUE(Guid.IsValid());
		ASSERT_FALSE(Seen.Contains(Guid));
		Seen.Add(Guid);
		for (EGuidFormats Format : {EGuidFormats::Digits, EGuidFormats::DigitsWithHyphens, EGuidFormats::DigitsWithHyphensInBraces})
		{
			FGuid Parsed;
			ASSERT_TRUE(FGuid::Parse(Guid.ToString(Format), Parsed));
			ASSERT_EQ(Parsed, Guid);
		}
	}
}

TEST(Guid, ComparesWordByWordAndHashesEqualValuesAlike)
{
	FGuid Guid = Sample;
	EXPECT_TRUE(Guid.IsValid());
	Guid.Invalidate();
	EXPECT_FALSE(Guid.IsValid());
	EXPECT_EQ(Guid, FGuid());

	// The first word decides: 1 is below 2 although the second word is far larger.
	EXPECT_LT(FGuid(1, 0xFFFFFFFFu, 0, 0), FGuid(2, 0, 0, 0));
	EXPECT_LT(FGuid(1, 2, 3, 4), FGuid(1, 2, 3, 5));
	EXPECT_NE(FGuid(1, 2, 3, 4), FGuid(4, 3, 2, 1));
	EXPECT_EQ(GetTypeHash(FGuid(1, 2, 3, 4)), GetTypeHash(FGuid(1, 2, 3, 4)));
	// The same four words in another order should hash differently, which a plain sum or
	// exclusive-or of them would not achieve.
	EXPECT_NE(GetTypeHash(FGuid(1, 2, 3, 4)), GetTypeHash(FGuid(4, 3, 2, 1)));
	EXPECT_EQ(Sample[0], 0x01234567u);
	EXPECT_EQ(Sample[3], 0xDEADBEEFu);
}
