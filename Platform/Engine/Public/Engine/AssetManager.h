// UAssetManager: the lists of primary assets by type, in the order they were registered, with the soft
// path of each, and the streamable manager for background loads. The host registers the assets
// (AddPrimaryAsset); nothing is scanned from disk.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Engine/StreamableManager.h"
#include "UObject/PrimaryAssetId.h"

enum class EAssetManagerFilter : int32
{
	Default = 0,
	UnloadedOnly = 1,
};

UCLASS()
class UAssetManager : public UObject
{
	GENERATED_BODY(UAssetManager, UObject)

public:
	// The process's asset manager, made on first use.
	static UAssetManager& Get();
	static bool IsInitialized();
	static FStreamableManager& GetStreamableManager() { return Get().StreamableManager; }

	// Appends the ids of the type in registration order; false when there are none. UnloadedOnly leaves out
	// the assets whose object is in memory.
	bool GetPrimaryAssetIdList(FPrimaryAssetType PrimaryAssetType, TArray<FPrimaryAssetId>& AssetIdList, EAssetManagerFilter Filter = EAssetManagerFilter::Default) const;
	// The path of a registered id; a null path otherwise.
	FSoftObjectPath GetPrimaryAssetPath(const FPrimaryAssetId& PrimaryAssetId) const;
	FPrimaryAssetId GetPrimaryAssetIdForPath(const FSoftObjectPath& ObjectPath) const;

	// Host seam. Registering an id again replaces its path and keeps its place.
	void AddPrimaryAsset(const FPrimaryAssetId& PrimaryAssetId, const FSoftObjectPath& AssetPath);
	void RemovePrimaryAsset(const FPrimaryAssetId& PrimaryAssetId);
	void ClearPrimaryAssets();

private:
	struct FPrimaryAssetEntry
	{
		FPrimaryAssetId Id;
		FSoftObjectPath Path;
	};

	TArray<FPrimaryAssetEntry> Assets;
	FStreamableManager StreamableManager;
};
