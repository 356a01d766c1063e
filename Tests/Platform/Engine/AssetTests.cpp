/*
 * Checks material parameter collections, the asset manager with its streamable manager, and the
 * class relations of materials and textures. Collections hold default values, and each world makes
 * its own instance with values that can be changed. The asset manager tests register ids with
 * paths, list them again, and drive load requests by hand: a request stays pending until
 * CompleteLoad is called for its path.
 */
#include "EngineTestHost.h"

#include "Engine/AssetManager.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

#include <gtest/gtest.h>

namespace
{
	UMaterialParameterCollection* MakeCollection()
	{
		auto* Collection = NewObject<UMaterialParameterCollection>();
		Collection->ScalarParameters.Add(FCollectionScalarParameter{FName(TEXT("Exposure")), 1.5f});
		// The value equals what a missing parameter returns, so only the bFound flag can tell the
		// two apart.
		Collection->ScalarParameters.Add(FCollectionScalarParameter{FName(TEXT("Fog")), 0.0f});
		return Collection;
	}

	TEST(MaterialParameterCollectionTest, ACollectionKnowsTheDefaultsOfItsScalars)
	{
		UMaterialParameterCollection* Collection = MakeCollection();
		bool bFound = false;
		// Names compare without regard to case, so "exposure" finds Exposure.
		EXPECT_EQ(Collection->GetScalarParameterDefaultValue(TEXT("exposure"), bFound), 1.5f);
		EXPECT_TRUE(bFound);
		EXPECT_EQ(Collection->GetScalarParameterDefaultValue(TEXT("Missing"), bFound), 0.0f);
		EXPECT_FALSE(bFound);
		CollectGarbage();
	}

	TEST(MaterialParameterCollectionTest, EachWorldHasItsOwnInstanceMadeOnFirstRequest)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		// Both worlds come from one host, so the instances can only differ by world.
		UWorld* First = Host.StartStandalone().GetWorld();
		UWorld* Second = Host.StartStandalone().GetWorld();
		UMaterialParameterCollection* Collection = MakeCollection();

		TArray<UObject*> Before;
		// Taken before the first request, to show that starting a world does not make an instance.
		GetObjectsOfClass(UMaterialParameterCollectionInstance::StaticClass(), Before);
		EXPECT_TRUE(Before.IsEmpty());

		UMaterialParameterCollectionInstance* FirstInstance = First->GetParameterCollectionInstance(Collection);
		UMaterialParameterCollectionInstance* SecondInstance = Second->GetParameterCollectionInstance(Collection);
		ASSERT_TRUE(FirstInstance && SecondInstance);
		// A second request returns the same instance, so changed values are not lost between
		// calls.
		EXPECT_EQ(First->GetParameterCollectionInstance(Collection), FirstInstance);
		EXPECT_EQ(FirstInstance->GetOuter(), First);
		EXPECT_EQ(FirstInstance->GetCollection(), Collection);
		EXPECT_EQ(First->GetParameterCollectionInstance(nullptr), nullptr);

		// A value that no parameter has, so a successful read is sure to have written it. It is
		// set again below to show that a failed read leaves the variable alone.
		float Value = -1.0f;
		EXPECT_TRUE(FirstInstance->GetScalarParameterValue(TEXT("Exposure"), Value));
		EXPECT_EQ(Value, 1.5f);
		EXPECT_TRUE(FirstInstance->SetScalarParameterValue(TEXT("Exposure"), 3.0f));
		EXPECT_FALSE(FirstInstance->SetScalarParameterValue(TEXT("Missing"), 3.0f));
		EXPECT_TRUE(FirstInstance->GetScalarParameterValue(TEXT("Exposure"), Value));
		EXPECT_EQ(Value, 3.0f);
		// The change to 3.0 stays in the first world, and the second still reads the default of
		// 1.5 from the collection.
		EXPECT_TRUE(SecondInstance->GetScalarParameterValue(TEXT("Exposure"), Value));
		EXPECT_EQ(Value, 1.5f);
		Value = -1.0f;
		EXPECT_FALSE(SecondInstance->GetScalarParameterValue(TEXT("Missing"), Value));
		EXPECT_EQ(Value, -1.0f);
	}

	class AssetManagerTest : public ::testing::Test
	{
	protected:
		~AssetManagerTest() override
		{
			// The asset manager is shared by all tests in the process, so registered ids would
			// otherwise show up in the next one.
			UAssetManager::Get().ClearPrimaryAssets();
			// The load test ends with one request still pending, whose callback refers to an array
			// local to that test. It has to be cancelled, since completing it later would write to
			// an array that is gone.
			UAssetManager::GetStreamableManager().CancelAll();
			CollectGarbage();
		}
	};

	TEST_F(AssetManagerTest, IdsOfATypeAreListedInRegistrationOrderWithTheirPaths)
	{
		UAssetManager& Manager = UAssetManager::Get();
		Manager.AddPrimaryAsset(FPrimaryAssetId(TEXT("Map"), TEXT("Beach")), FSoftObjectPath(TEXT("/Game/Maps/Beach.Beach")));
		Manager.AddPrimaryAsset(FPrimaryAssetId(TEXT("Item"), TEXT("Sword")), FSoftObjectPath(TEXT("/Game/Items/Sword.Sword")));
		Manager.AddPrimaryAsset(FPrimaryAssetId(TEXT("Map"), TEXT("Arena")), FSoftObjectPath(TEXT("/Game/Maps/Arena.Arena")));
		// Registering again replaces the path and keeps the place.
		Manager.AddPrimaryAsset(FPrimaryAssetId(TEXT("Map"), TEXT("Beach")), FSoftObjectPath(TEXT("/Game/Maps/Shore.Shore")));

		TArray<FPrimaryAssetId> Ids;
		// The type is found in any case, and the Item registered between the two maps is left out.
		EXPECT_TRUE(Manager.GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("map")), Ids));
		ASSERT_EQ(Ids.Num(), 2);
		EXPECT_EQ(Ids[0].ToString(), FString(TEXT("Map:Beach")));
		EXPECT_EQ(Ids[1].ToString(), FString(TEXT("Map:Arena")));
		// Beach still comes first but now leads to Shore, the path from its second registration.
		EXPECT_EQ(Manager.GetPrimaryAssetPath(Ids[0]).ToString(), FString(TEXT("/Game/Maps/Shore.Shore")));
		EXPECT_EQ(Manager.GetPrimaryAssetPath(Ids[0]).GetAssetName(), FString(TEXT("Shore")));
		EXPECT_TRUE(Manager.GetPrimaryAssetPath(FPrimaryAssetId(TEXT("Map"), TEXT("Nowhere"))).IsNull());

		TArray<FPrimaryAssetId> None;
		EXPECT_FALSE(Manager.GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("Sound")), None));
		EXPECT_TRUE(None.IsEmpty());
		EXPECT_EQ(FPrimaryAssetId().ToString(), FString());
	}

	TEST_F(AssetManagerTest, TheUnloadedFilterLeavesOutAssetsInMemory)
	{
		// The package and object names together give the path /Game/Icons/Loaded.Loaded, under
		// which the manager can find the texture in memory.
		UTexture2D* Loaded = NewObject<UTexture2D>(CreatePackage(TEXT("/Game/Icons/Loaded")), FName(TEXT("Loaded")));
		UAssetManager& Manager = UAssetManager::Get();
		Manager.AddPrimaryAsset(FPrimaryAssetId(TEXT("Icon"), TEXT("Loaded")), FSoftObjectPath(Loaded));
		Manager.AddPrimaryAsset(FPrimaryAssetId(TEXT("Icon"), TEXT("OnDisk")), FSoftObjectPath(TEXT("/Game/Icons/OnDisk.OnDisk")));

		TArray<FPrimaryAssetId> Ids;
		Manager.GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("Icon")), Ids, EAssetManagerFilter::UnloadedOnly);
		ASSERT_EQ(Ids.Num(), 1);
		EXPECT_EQ(Ids[0].PrimaryAssetName, FName(TEXT("OnDisk")));
	}

	TEST_F(AssetManagerTest, ALoadCallsBackWhenCompletedAndNeverOnceCancelled)
	{
		FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
		const FSoftObjectPath Path(TEXT("/Game/Icons/Late.Late"));
		TArray<FString> Calls;
		TSharedPtr<FStreamableHandle> Kept = Streamable.RequestAsyncLoad(Path, [&Calls] { Calls.Add(TEXT("kept")); });
		TSharedPtr<FStreamableHandle> Cancelled = Streamable.RequestAsyncLoad(Path, [&Calls] { Calls.Add(TEXT("cancelled")); });
		TSharedPtr<FStreamableHandle> Other = Streamable.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Icons/Other.Other")), [&Calls] { Calls.Add(TEXT("other")); });
		// A null path gets no handle at all, and its callback must not run.
		EXPECT_EQ(Streamable.RequestAsyncLoad(FSoftObjectPath(), [&Calls] { Calls.Add(TEXT("null")); }), nullptr);
		ASSERT_TRUE(Kept && Cancelled && Other);

		Cancelled->CancelHandle();
		EXPECT_TRUE(Cancelled->WasCanceled());
		// The handles Kept and Other remain. The cancelled request is no longer counted.
		EXPECT_EQ(Streamable.GetActiveRequestCount(), 2);
		EXPECT_TRUE(Calls.IsEmpty());

		// The object is made before CompleteLoad, because the handle must return it as the loaded
		// asset afterwards.
		UTexture2D* Texture = NewObject<UTexture2D>(CreatePackage(TEXT("/Game/Icons/Late")), FName(TEXT("Late")));
		Texture->SetSize(64, 32);
		// Returns how many requests were completed. Two were made for this path but one was
		// cancelled, so the result is 1, and a second call finds none left.
		EXPECT_EQ(Streamable.CompleteLoad(Path), 1);
		EXPECT_EQ(Calls, TArray<FString>({TEXT("kept")}));
		EXPECT_TRUE(Kept->HasLoadCompleted());
		EXPECT_EQ(Kept->GetLoadedAsset(), Texture);
		EXPECT_EQ(Cast<UTexture2D>(Kept->GetLoadedAsset())->GetSizeX(), 64);
		EXPECT_EQ(Streamable.CompleteLoad(Path), 0);
		// Completing one path leaves requests for other paths pending.
		EXPECT_TRUE(Other->IsActive());
	}

	TEST(AssetClassTest, MaterialsAndTexturesAreAssetClassesOfTheirOwn)
	{
		// Both are held as plain UObject pointers, so the casts below are decided by the real
		// class at run time.
		UObject* Material = NewObject<UMaterial>();
		UObject* Texture = NewObject<UTexture2D>();
		EXPECT_TRUE(Cast<UMaterialInterface>(Material));
		EXPECT_EQ(Cast<UTexture2D>(Material), nullptr);
		EXPECT_EQ(Cast<UMaterialInterface>(Texture), nullptr);
		EXPECT_TRUE(UMaterialInterface::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
		CollectGarbage();
	}
}
