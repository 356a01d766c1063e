/*
 * Pins down the value types behind the console's state list: the category switches, the rows and
 * the enumerations. Switches are packed into a bit mask, and a lookup then reads one bit of a
 * wider mask that holds project categories in its low half and engine categories above them. Rows
 * are built by a shared helper, changed one field at a time and compared, alone and in arrays. The
 * last tests read the reflection data, so renaming, reordering or relabelling a field or
 * enumerator fails here even when the C++ still compiles.
 */
#include "Qel_ConsoleStateTypes.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include "EngineTypePrinters.h"

#include <gtest/gtest.h>

namespace
{
	// Gameplay is cleared first because a default-constructed set already has it on, which would
	// leave bit 0 in each expected mask. Only(&FQel_ConsoleStateCategories::Audio) therefore
	// yields the Audio bit and nothing else.
	FQel_ConsoleStateCategories Only(bool FQel_ConsoleStateCategories::*Switch)
	{
		FQel_ConsoleStateCategories Result;
		Result.Gameplay = false;
		Result.*Switch = true;
		return Result;
	}

	TEST(StateCategories, MaskSetsOneBitPerSwitchInCategoryOrder)
	{
		struct FCase
		{
			FQel_ConsoleStateCategories Categories;
			uint32 Mask;
		};
		// The expected bits are computed from the enumerators, so moving a category in the enum
		// without moving its switch in Mask() fails. The first row shows the default of Gameplay
		// alone, and 127 is the seven low bits, 2^7 - 1.
		const FCase Cases[] = {
			{ FQel_ConsoleStateCategories(), 1u },
			{ FQel_ConsoleStateCategories::All(), 127u },
			{ Only(&FQel_ConsoleStateCategories::DebugTools), 1u << static_cast<uint32>(EQel_ConsoleStateCategory::DebugTools) },
			{ Only(&FQel_ConsoleStateCategories::Rendering), 1u << static_cast<uint32>(EQel_ConsoleStateCategory::Rendering) },
			{ Only(&FQel_ConsoleStateCategories::Scalability), 1u << static_cast<uint32>(EQel_ConsoleStateCategory::Scalability) },
			{ Only(&FQel_ConsoleStateCategories::Audio), 1u << static_cast<uint32>(EQel_ConsoleStateCategory::Audio) },
			{ Only(&FQel_ConsoleStateCategories::Networking), 1u << static_cast<uint32>(EQel_ConsoleStateCategory::Networking) },
			{ Only(&FQel_ConsoleStateCategories::Other), 1u << static_cast<uint32>(EQel_ConsoleStateCategory::Other) },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(Case.Categories.Mask(), Case.Mask);
		}
	}

	TEST(StateCategories, IncludesCategoryReadsTheBitOfTheOriginsHalf)
	{
		struct FCase
		{
			uint32 Mask;
			EQel_ConsoleOrigin Origin;
			// Held as a raw number so that rows can pass values beyond the last category; the cast
			// happens at the call.
			uint8 Category;
			bool bIncluded;
		};
		// Project categories use bits 0 to 6 and Unreal ones bits 7 to 13. So 255 is every project
		// category plus bit 7, Unreal's category 0, while Unreal's category 1 needs bit 8 and is
		// out. Category 7 must be refused even with all bits set: for Project it would land on bit
		// 7, which belongs to Unreal. Category 255 would shift past the width of the mask, which
		// C++ leaves undefined.
		const FCase Cases[] = {
			{ 255u, EQel_ConsoleOrigin::Project, 0, true },
			{ 255u, EQel_ConsoleOrigin::Project, 6, true },
			{ 255u, EQel_ConsoleOrigin::Unreal, 0, true },
			{ 255u, EQel_ConsoleOrigin::Unreal, 1, false },
			{ 1u << 13, EQel_ConsoleOrigin::Unreal, 6, true },
			{ 1u << 13, EQel_ConsoleOrigin::Project, 6, false },
			{ 1u << 7, EQel_ConsoleOrigin::Project, 0, false },
			{ 1u << 6, EQel_ConsoleOrigin::Unreal, 6, false },
			{ 0xFFFFFFFFu, EQel_ConsoleOrigin::Project, 7, false },
			{ 0xFFFFFFFFu, EQel_ConsoleOrigin::Unreal, 7, false },
			{ 0xFFFFFFFFu, EQel_ConsoleOrigin::Unreal, 255, false },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(QelConsole::IncludesCategory(Case.Mask, Case.Origin, static_cast<EQel_ConsoleStateCategory>(Case.Category)), Case.bIncluded)
				<< "mask " << Case.Mask << " origin " << static_cast<int>(Case.Origin) << " category " << static_cast<int>(Case.Category);
		}
	}

	// Each call returns a fresh row whose five texts all contain letters, so each one can be
	// altered in case only. Origin and the two flags keep their defaults.
	FQel_ConsoleStateEntry Entry()
	{
		FQel_ConsoleStateEntry Row;
		Row.Id = TEXT("r.Fog");
		Row.Label = TEXT("Fog");
		Row.Value = TEXT("Off");
		Row.DefaultValue = TEXT("On");
		Row.Detail = TEXT("Console variable");
		return Row;
	}

	TEST(StateEntry, DefaultsDescribeAnAvailableLocalEngineRow)
	{
		const FQel_ConsoleStateEntry Row;
		EXPECT_EQ(Row.Origin, EQel_ConsoleOrigin::Unreal);
		EXPECT_FALSE(Row.bServer);
		EXPECT_TRUE(Row.bAvailable);
		EXPECT_TRUE(Row.Id.IsEmpty() && Row.Label.IsEmpty() && Row.Value.IsEmpty() && Row.DefaultValue.IsEmpty() && Row.Detail.IsEmpty());
	}

	TEST(StateEntry, EqualityIgnoresTheCaseOfTextsOnly)
	{
		struct FCase
		{
			const char* Name;
			// Lambdas without captures convert to this plain function pointer. Each one alters at
			// most one field, so a failure points to the comparison of that field.
			void (*Change)(FQel_ConsoleStateEntry&);
			bool bEqual;
		};
		const FCase Cases[] = {
			{ "unchanged", [](FQel_ConsoleStateEntry&) {}, true },
			{ "id case", [](FQel_ConsoleStateEntry& Row) { Row.Id = TEXT("R.FOG"); }, true },
			{ "label case", [](FQel_ConsoleStateEntry& Row) { Row.Label = TEXT("fog"); }, true },
			{ "value case", [](FQel_ConsoleStateEntry& Row) { Row.Value = TEXT("OFF"); }, true },
			{ "default case", [](FQel_ConsoleStateEntry& Row) { Row.DefaultValue = TEXT("on"); }, true },
			{ "detail case", [](FQel_ConsoleStateEntry& Row) { Row.Detail = TEXT("CONSOLE VARIABLE"); }, true },
			{ "id", [](FQel_ConsoleStateEntry& Row) { Row.Id = TEXT("r.Fog2"); }, false },
			{ "label", [](FQel_ConsoleStateEntry& Row) { Row.Label = TEXT("Fog "); }, false },
			{ "value", [](FQel_ConsoleStateEntry& Row) { Row.Value = TEXT("On"); }, false },
			{ "default", [](FQel_ConsoleStateEntry& Row) { Row.DefaultValue.Empty(); }, false },
			{ "detail", [](FQel_ConsoleStateEntry& Row) { Row.Detail = TEXT("Console variables"); }, false },
			{ "origin", [](FQel_ConsoleStateEntry& Row) { Row.Origin = EQel_ConsoleOrigin::Project; }, false },
			{ "server", [](FQel_ConsoleStateEntry& Row) { Row.bServer = true; }, false },
			{ "availability", [](FQel_ConsoleStateEntry& Row) { Row.bAvailable = false; }, false },
		};
		for (const FCase& Case : Cases)
		{
			// A new row per case keeps one change from carrying over into the next.
			FQel_ConsoleStateEntry Changed = Entry();
			Case.Change(Changed);
			// Comparing both ways round and through != catches an operator that is not symmetric
			// or that disagrees with its opposite.
			EXPECT_EQ(Entry() == Changed, Case.bEqual) << Case.Name;
			EXPECT_EQ(Changed == Entry(), Case.bEqual) << Case.Name;
			EXPECT_EQ(Entry() != Changed, !Case.bEqual) << Case.Name;
		}
		EXPECT_TRUE(FQel_ConsoleStateEntry() == FQel_ConsoleStateEntry()) << "empty texts are equal";
	}

	TEST(StateEntry, RowListsAreEqualPairByPairInOrder)
	{
		FQel_ConsoleStateEntry Other = Entry();
		Other.Id = TEXT("slomo");
		// Differs from Entry() in the case of one label only, so the list comparison has to go
		// through the row's own equality to succeed.
		FQel_ConsoleStateEntry Shouting = Entry();
		Shouting.Label = TEXT("FOG");

		const TArray<FQel_ConsoleStateEntry> Rows = { Entry(), Other };
		EXPECT_TRUE(Rows == (TArray<FQel_ConsoleStateEntry>{ Shouting, Other }));
		EXPECT_FALSE(Rows == (TArray<FQel_ConsoleStateEntry>{ Other, Entry() })) << "order matters";
		EXPECT_FALSE(Rows == (TArray<FQel_ConsoleStateEntry>{ Entry() })) << "count matters";
		EXPECT_TRUE(TArray<FQel_ConsoleStateEntry>() == TArray<FQel_ConsoleStateEntry>());
	}

	TEST(StateTypes, EnumerationsCarryTheirDisplayNames)
	{
		const UEnum* Categories = StaticEnum<EQel_ConsoleStateCategory>();
		ASSERT_NE(Categories, nullptr);
		EXPECT_EQ(Categories->NumEnums(), 8) << "seven categories and the implicit MAX";
		EXPECT_EQ(Categories->GetDisplayNameTextByValue(static_cast<int64>(EQel_ConsoleStateCategory::DebugTools)).ToString(), FString(TEXT("Debug tools and visualization")));
		EXPECT_EQ(Categories->GetDisplayNameTextByValue(static_cast<int64>(EQel_ConsoleStateCategory::Scalability)).ToString(), FString(TEXT("Scalability and performance")));
		EXPECT_EQ(Categories->GetDisplayNameTextByValue(static_cast<int64>(EQel_ConsoleStateCategory::Networking)).ToString(), FString(TEXT("Networking")));
		EXPECT_EQ(StaticEnum<EQel_ConsoleStateKind>()->GetNameStringByValue(static_cast<int64>(EQel_ConsoleStateKind::Unavailable)), FString(TEXT("Unavailable")));
		EXPECT_EQ(StaticEnum<EQel_ConsoleStateScope>()->GetNameStringByValue(static_cast<int64>(EQel_ConsoleStateScope::Server)), FString(TEXT("Server")));

		// The lookup gives null for an unknown name, so the assertion stops the test before the
		// pointer is used.
		const FProperty* Switch = FQel_ConsoleStateCategories::StaticStruct()->FindPropertyByName(FName(TEXT("Scalability")));
		ASSERT_NE(Switch, nullptr);
		EXPECT_EQ(Switch->GetMetaData(TEXT("DisplayName")), FString(TEXT("Scalability and performance")));
	}

	TEST(StateTypes, RowTravelsAsItsFieldsInOrder)
	{
		const UScriptStruct* Row = FQel_ConsoleStateEntry::StaticStruct();
		EXPECT_EQ(Row->GetMetaData(TEXT("ToolTip")), FString(TEXT("Bounded, text-only snapshot. Never transports UObject references or executable code.")));
		const TCHAR* const Fields[] = { TEXT("Id"), TEXT("Label"), TEXT("Value"), TEXT("DefaultValue"), TEXT("Detail"), TEXT("Origin"), TEXT("bServer"), TEXT("bAvailable") };
		int32 Index = 0;
		for (TFieldIterator<FProperty> It(Row); It; ++It, ++Index)
		{
			// Guards the read of Fields when the struct gains a ninth property. The count after
			// the loop catches the opposite, a property that has gone missing.
			ASSERT_LT(Index, 8);
			EXPECT_EQ(It->GetName(), FString(Fields[Index]));
			EXPECT_TRUE(It->HasAllPropertyFlags(CPF_BlueprintVisible | CPF_BlueprintReadOnly)) << "scripts read rows, never write them";
		}
		EXPECT_EQ(Index, 8);

		const FQel_ConsoleStateEntry Source = Entry();
		FQel_ConsoleStateEntry Copy;
		Row->CopyScriptStruct(&Copy, &Source);
		// Row equality ignores case, so it could not tell r.Fog from R.FOG; the explicit
		// case-sensitive check proves that the text was copied exactly.
		EXPECT_TRUE(Copy.Id.Equals(TEXT("r.Fog"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(Row->CompareScriptStruct(&Copy, &Source, 0));
	}
}
