/*
 * Checks how UQel_ConsoleAssetValues::Enumerate turns the asset manager's primary assets of one
 * type into console options, and that LoadedObject finds an option's object without loading it.
 * The asset manager is shared by the whole process, so the fixture empties it before and after
 * each test. A test adds its assets first, then enumerates, and compares the options by position.
 */
#include "Qel_ConsoleAssetValues.h"
#include "Qel_ConsoleValueProvider.h"

#include "Engine/AssetManager.h"
#include "EngineTypePrinters.h"
#include "UObject/PrimaryAssetId.h"

#include <gtest/gtest.h>

namespace
{
	class AssetValues : public ::testing::Test
	{
	protected:
		void SetUp() override { UAssetManager::Get().ClearPrimaryAssets(); }
		void TearDown() override
		{
			UAssetManager::Get().ClearPrimaryAssets();
			// Nothing refers to the package and object that a test created, so collecting here
			// keeps them from being found by path in a later test.
			CollectGarbage();
		}

		static void AddAsset(const TCHAR* Type, const TCHAR* Name, const TCHAR* Path)
		{
			UAssetManager::Get().AddPrimaryAsset(FPrimaryAssetId(FPrimaryAssetType(Type), FName(Name)), FSoftObjectPath(Path));
		}
	};
}

TEST_F(AssetValues, ATypeWithoutAssetsHasNoOptions)
{
	// An asset of another type is present, so the empty result comes from the type filter and not
	// from an empty manager.
	AddAsset(TEXT("Map"), TEXT("Arena"), TEXT("/Game/Maps/Arena.Arena"));
	EXPECT_TRUE(UQel_ConsoleAssetValues::Enumerate(FPrimaryAssetType(TEXT("Weapon"))).IsEmpty());
}

TEST_F(AssetValues, EachPrimaryAssetBecomesAnOptionInTheAssetManagersOrder)
{
	// The names are deliberately not in alphabetical order and a map stands between them: the
	// result must be Rifle, Knife, Bow, neither sorted nor mixed with other types.
	AddAsset(TEXT("Weapon"), TEXT("Rifle"), TEXT("/Game/Weapons/DA_Rifle.DA_Rifle"));
	AddAsset(TEXT("Map"), TEXT("Arena"), TEXT("/Game/Maps/Arena.Arena"));
	AddAsset(TEXT("Weapon"), TEXT("Knife"), TEXT(""));
	AddAsset(TEXT("Weapon"), TEXT("Bow"), TEXT("/Game/Weapons/Bow.Bow"));

	const TArray<FQel_ConsoleOption> Options = UQel_ConsoleAssetValues::Enumerate(FPrimaryAssetType(TEXT("Weapon")));
	struct FExpected
	{
		const TCHAR* Value;
		const TCHAR* IdText;
		const TCHAR* Path;
		EQel_ConsoleValueStatus Resolution;
	};
	// The value comes from the asset's name in the path, not from the id: Weapon:Rifle at
	// DA_Rifle.DA_Rifle is offered as "DA_Rifle", while the id goes into Detail and Identity.
	const FExpected Expected[] = {
		{TEXT("DA_Rifle"), TEXT("Weapon:Rifle"), TEXT("/Game/Weapons/DA_Rifle.DA_Rifle"), EQel_ConsoleValueStatus::Resolved},
		// No asset path: the id's name stands in and the asset is missing.
		{TEXT("Knife"), TEXT("Weapon:Knife"), TEXT(""), EQel_ConsoleValueStatus::Missing},
		{TEXT("Bow"), TEXT("Weapon:Bow"), TEXT("/Game/Weapons/Bow.Bow"), EQel_ConsoleValueStatus::Resolved},
	};
	// Stops here on a wrong count, since the loop indexes Expected with the options' positions.
	ASSERT_EQ(Options.Num(), 3);
	for (int32 Index = 0; Index < Options.Num(); ++Index)
	{
		const FQel_ConsoleOption& Option = Options[Index];
		const FExpected& Want = Expected[Index];
		EXPECT_TRUE(Option.Value.Equals(Want.Value)) << Index;
		EXPECT_TRUE(Option.Label.Equals(Want.Value)) << Index;
		EXPECT_TRUE(Option.Detail.Equals(Want.IdText)) << Index;
		EXPECT_TRUE(Option.Identity.ToString().Equals(Want.IdText)) << Index;
		EXPECT_TRUE(Option.AssetPath.ToString().Equals(Want.Path)) << Index;
		EXPECT_EQ(Option.Resolution, Want.Resolution) << Index;
		EXPECT_EQ(Option.Destination, EQel_ConsoleValueStatus::Unknown) << Index;
		EXPECT_EQ(Option.Provider.Get(), nullptr) << Index;
	}
}

TEST_F(AssetValues, TheLoadedObjectOfAnOptionIsOnlyWhatIsAlreadyInMemory)
{
	AddAsset(TEXT("Weapon"), TEXT("Rifle"), TEXT("/Game/Weapons/Rifle.Rifle"));
	AddAsset(TEXT("Weapon"), TEXT("Bow"), TEXT("/Game/Weapons/Bow.Bow"));
	// The package and the object name together form the path /Game/Weapons/Rifle.Rifle, so the
	// first asset counts as in memory while the second exists only as a path.
	UPackage* Package = CreatePackage(TEXT("/Game/Weapons/Rifle"));
	UObject* Rifle = NewObject<UObject>(Package, UObject::StaticClass(), FName(TEXT("Rifle")));

	const TArray<FQel_ConsoleOption> Options = UQel_ConsoleAssetValues::Enumerate(FPrimaryAssetType(TEXT("Weapon")));
	ASSERT_EQ(Options.Num(), 2);
	EXPECT_EQ(UQel_ConsoleAssetValues::LoadedObject(Options[0]), Rifle);
	EXPECT_EQ(UQel_ConsoleAssetValues::LoadedObject(Options[1]), nullptr);
	// Has to follow the LoadedObject call for Bow: it shows that asking did not bring the object
	// into memory.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Weapons/Bow.Bow")), nullptr);
	// An option without an asset path gives null rather than failing.
	EXPECT_EQ(UQel_ConsoleAssetValues::LoadedObject(FQel_ConsoleOption()), nullptr);
}
