/*
 * Checks that FName compares, hashes and sorts without regard to case while each name still prints
 * in its own spelling. It also covers the None name, the length limit and lookups that must not
 * create names. Names persist between uses, so the lookup test relies on spellings that nothing
 * else here creates.
 */
#include "Containers/Map.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

TEST(Name, EqualityIgnoresCaseWhileEachNameKeepsItsSpelling)
{
	const FName Mixed(TEXT("ShowFlag.Bloom"));
	const FName Upper(TEXT("SHOWFLAG.BLOOM"));
	const FName Other(TEXT("ShowFlag.Fog"));
	EXPECT_TRUE(Mixed == Upper);
	EXPECT_FALSE(Mixed == Other);
	// Equal names must hash alike, or the map below would keep the two spellings as separate keys.
	EXPECT_EQ(GetTypeHash(Mixed), GetTypeHash(Upper));
	EXPECT_EQ(Mixed.ToString().ToUtf8(), "ShowFlag.Bloom");
	EXPECT_EQ(Upper.ToString().ToUtf8(), "SHOWFLAG.BLOOM");
	EXPECT_TRUE(Mixed.IsEqual(Upper, ESearchCase::IgnoreCase));
	EXPECT_FALSE(Mixed.IsEqual(Upper, ESearchCase::CaseSensitive));
	EXPECT_TRUE(Mixed.IsEqual(FName(TEXT("ShowFlag.Bloom")), ESearchCase::CaseSensitive));
	// Case folding reaches beyond ASCII letters.
	EXPECT_TRUE(FName(TEXT("Ärger")) == FName(TEXT("äRGER")));
	EXPECT_TRUE(FName("utf8 name") == FName(TEXT("UTF8 NAME")));
	// By code unit B (0x42) sorts before a (0x61), so this holds only because ordering ignores
	// case too.
	EXPECT_TRUE(FName(TEXT("alpha")) < FName(TEXT("Beta")));
	EXPECT_FALSE(FName(TEXT("Beta")) < FName(TEXT("alpha")));

	TMap<FName, int32> ByName;
	ByName.Add(Mixed, 1);
	ByName.Add(Upper, 2);
	EXPECT_EQ(ByName.Num(), 1);
	// The second Add replaced the value 1 under the same key, and a third spelling finds it.
	EXPECT_EQ(ByName.FindRef(FName(TEXT("showflag.bloom"))), 2);
}

TEST(Name, EmptyAndNoneInAnyCaseAreNone)
{
	// The cast gives nullptr a type, which selects the constructor taking a character pointer.
	for (const FName& None : {FName(), FName(NAME_None), FName(TEXT("")), FName(TEXT("None")), FName(TEXT("none")), FName(TEXT("NONE")), FName(static_cast<const TCHAR*>(nullptr)), FName(FString())})
	{
		EXPECT_TRUE(None.IsNone());
		EXPECT_TRUE(None == NAME_None);
		EXPECT_TRUE(None == FName());
		EXPECT_EQ(None.ToString().ToUtf8(), "None");
	}
	// Only the whole text None counts: a longer, padded or shortened form is an ordinary name.
	for (const TCHAR* Text : {TEXT("NoneX"), TEXT(" None"), TEXT("Non"), TEXT("0")})
	{
		EXPECT_FALSE(FName(Text).IsNone());
		EXPECT_FALSE(FName(Text) == NAME_None);
	}
}

TEST(Name, AcceptsTheLongestAllowedName)
{
	const FString Longest = FString::ChrN(FName::MaxLength, u'n');
	// NAME_SIZE includes the terminator, so the longest text is one shorter.
	EXPECT_EQ(FName(Longest).ToString().Len(), NAME_SIZE - 1);
	EXPECT_TRUE(FName(Longest) == FName(Longest.ToUpper()));
}

TEST(Name, FindingANameAddsNothingAndGivesTheNameAlreadyMade)
{
	// Made has to come before Respelled, because an unknown spelling is shown as the first one
	// made.
	const FName Made(TEXT("FindMe.Made"));
	const FName Respelled(TEXT("FINDME.made"));
	struct FCase
	{
		FString Text;
		// The name found, or None.
		FName Found;
		const char* Shown;
	};
	const FCase Cases[] = {
		{TEXT("FindMe.Made"), Made, "FindMe.Made"},
		{TEXT("FINDME.made"), Respelled, "FINDME.made"},
		// A spelling never made finds the name, shown as it was first made.
		{TEXT("findme.MADE"), Made, "FindMe.Made"},
		{TEXT("FindMe.NeverMade"), FName(), "None"},
		{TEXT(""), FName(), "None"},
		{TEXT("none"), FName(), "None"},
		// Text too long to be a name names nothing; making a name of it would be a programmer error.
		{FString::ChrN(FName::MaxLength + 1, u'n'), FName(), "None"},
		{FString::ChrN(4096, u'n'), FName(), "None"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text.Left(40).ToUtf8());
		const FName Found(Case.Text, FNAME_Find);
		EXPECT_TRUE(Found == Case.Found);
		// Equality ignores case, so only the printed text tells which spelling was found.
		EXPECT_EQ(Found.ToString().ToUtf8(), Case.Shown);
	}
	// Looking up never added the names it did not find.
	EXPECT_TRUE(FName(TEXT("FindMe.NeverMade"), FNAME_Find).IsNone());
	// Had the loop's lookup stored "findme.MADE", that spelling would come back here instead of
	// Made's.
	EXPECT_TRUE(FName(TEXT("findme.MADE"), FNAME_Find).IsEqual(Made, ESearchCase::CaseSensitive));
}
