/*
 * Queries the reflected forms of ETestColor and ETestSigned by index, value and name. The first
 * has no maximum entry of its own and the second does, so together they cover both ways the entry
 * list can end. Indices and values coincide in ETestColor but not in ETestSigned, which keeps the
 * two kinds of lookup apart.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	TEST(EnumReflection, EntriesAreListedWithAnImplicitTrailingMax)
	{
		const UEnum* Enum = StaticEnum<ETestColor>();
		ASSERT_NE(Enum, nullptr);
		// Three declared entries plus the added maximum.
		EXPECT_EQ(Enum->NumEnums(), 4);
		const TCHAR* Short[] = {TEXT("Red"), TEXT("Green"), TEXT("Blue"), TEXT("ETestColor_MAX")};
		for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
		{
			EXPECT_EQ(Enum->GetNameStringByIndex(Index), FString(Short[Index]));
			// No enumerator has an explicit value, so values count up from 0 along with the index.
			EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
		}
		EXPECT_EQ(Enum->GetNameByIndex(1), FName(TEXT("ETestColor::Green")));
		EXPECT_EQ(Enum->GetNameByIndex(3).ToString(), FString(TEXT("ETestColor::ETestColor_MAX")));
		EXPECT_EQ(Enum->GetMaxEnumValue(), 3);
		// False although a maximum is listed, because it was added and not declared.
		EXPECT_FALSE(Enum->ContainsExistingMax());
		// An index past the end gives an empty string, and a bad index gives INDEX_NONE as the
		// value.
		EXPECT_EQ(Enum->GetNameStringByIndex(4), FString());
		EXPECT_EQ(Enum->GetValueByIndex(-1), INDEX_NONE);
	}

	TEST(EnumReflection, AnEnumerationWithItsOwnMaxGetsNoSecondOne)
	{
		const UEnum* Enum = StaticEnum<ETestSigned>();
		EXPECT_EQ(Enum->NumEnums(), 3);
		EXPECT_TRUE(Enum->ContainsExistingMax());
		EXPECT_EQ(Enum->GetValueByIndex(0), -5);
		// Takes a value and returns a position: 100 is the second entry, at index 1.
		EXPECT_EQ(Enum->GetIndexByValue(100), 1);
		// MAX follows High = 100 without a value of its own, so it is 101.
		EXPECT_EQ(Enum->GetNameStringByValue(101), FString(TEXT("MAX")));
	}

	TEST(EnumReflection, DisplayNamesFallBackToTheShortName)
	{
		const UEnum* Enum = StaticEnum<ETestColor>();
		EXPECT_EQ(Enum->GetDisplayNameTextByIndex(1).ToString(), FString(TEXT("Leaf green")));
		EXPECT_EQ(Enum->GetDisplayNameTextByIndex(0).ToString(), FString(TEXT("Red")));
		EXPECT_EQ(Enum->GetDisplayNameTextByValue(2).ToString(), FString(TEXT("Blue")));
		EXPECT_EQ(UEnum::GetDisplayValueAsText(ETestColor::Green).ToString(), FString(TEXT("Leaf green")));
		EXPECT_EQ(Enum->GetMetaData(TEXT("DisplayName"), 1), FString(TEXT("Leaf green")));
		// Metadata keys are matched without regard to case.
		EXPECT_TRUE(Enum->HasMetaData(TEXT("displayname"), 1));
		// Index 0 carries no DisplayName, which is why its display text above is the short name
		// Red.
		EXPECT_FALSE(Enum->HasMetaData(TEXT("DisplayName"), 0));
	}

	TEST(EnumReflection, NameLookupAcceptsShortAndQualifiedNamesIgnoringCase)
	{
		struct FCase
		{
			const TCHAR* Name;
			EGetByNameFlags Flags;
			int32 Index;
		};
		// The same "blue" is found at 2 by default and rejected under CaseSensitive, and an
		// unknown or empty name gives INDEX_NONE.
		const FCase Cases[] = {
			{TEXT("Blue"), EGetByNameFlags::None, 2},
			{TEXT("blue"), EGetByNameFlags::None, 2},
			{TEXT("ETestColor::Green"), EGetByNameFlags::None, 1},
			{TEXT("etestcolor::green"), EGetByNameFlags::None, 1},
			{TEXT("blue"), EGetByNameFlags::CaseSensitive, INDEX_NONE},
			{TEXT("Blue"), EGetByNameFlags::CaseSensitive, 2},
			{TEXT("Purple"), EGetByNameFlags::None, INDEX_NONE},
			{TEXT(""), EGetByNameFlags::None, INDEX_NONE},
		};
		const UEnum* Enum = StaticEnum<ETestColor>();
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(Enum->GetIndexByNameString(Case.Name, Case.Flags), Case.Index) << FString(Case.Name).ToUtf8();
		}
		EXPECT_EQ(Enum->GetValueByName(TEXT("Green")), 1);
		EXPECT_TRUE(Enum->IsValidEnumValue(2));
		EXPECT_FALSE(Enum->IsValidEnumValue(7));
		EXPECT_TRUE(Enum->IsValidEnumName(TEXT("red")));
	}

	TEST(EnumReflection, ValuesPrintAsQualifiedNames)
	{
		// Printing uses the qualified form, unlike GetNameStringByIndex, which gives the short
		// one.
		EXPECT_EQ(UEnum::GetValueAsString(ETestColor::Blue), FString(TEXT("ETestColor::Blue")));
		EXPECT_EQ(UEnum::GetValueAsName(ETestSigned::Low), FName(TEXT("ETestSigned::Low")));
		EXPECT_EQ(StaticEnum<ETestColor>()->CppType, FString(TEXT("ETestColor")));
		EXPECT_EQ(StaticEnum<ETestColor>()->GetPathName(), FString(TEXT("/Script/PlatformTests.ETestColor")));
	}
}
