/*
 * Keeps a table that maps primary asset ids to object paths, and a queue of load requests that are
 * finished from outside. UAssetManager is created by the first Get and searches its table
 * linearly; ids stay unique there, while paths may repeat. FStreamableManager does no loading
 * itself: RequestAsyncLoad queues a handle, and a later CompleteLoad for the same path marks it
 * done and runs its callback. The queue and the caller share the handle, so the caller can cancel
 * it or ask it for the asset.
 */
#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"
#include "Engine/Texture2D.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Sound/SoundBase.h"
#include "UObject/PrimaryAssetId.h"

IMPLEMENT_STRUCT(FPrimaryAssetType)
{
	Struct.Property(TEXT("Name"), &ThisStruct::Name);
}

IMPLEMENT_STRUCT(FPrimaryAssetId)
{
	Struct.Property(TEXT("PrimaryAssetType"), &ThisStruct::PrimaryAssetType);
	Struct.Property(TEXT("PrimaryAssetName"), &ThisStruct::PrimaryAssetName);
}

IMPLEMENT_CLASS(UAssetManager)
{
}

IMPLEMENT_CLASS(UTexture)
{
	Class.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_CLASS(UTexture2D)
{
	Class.Property(TEXT("SizeX"), &ThisClass::SizeX);
	Class.Property(TEXT("SizeY"), &ThisClass::SizeY);
}

IMPLEMENT_CLASS(USoundBase)
{
}

IMPLEMENT_CLASS(UBlueprintFunctionLibrary)
{
	Class.ClassFlags(CLASS_Abstract);
}

// Type Map with name Arena gives Map:Arena; an invalid id gives an empty string.
FString FPrimaryAssetId::ToString() const
{
	if (!IsValid())
	{
		return FString();
	}
	return PrimaryAssetType.ToString() + TEXT(":") + PrimaryAssetName.ToString();
}

namespace
{
	// Hands out the pointer by reference so that Get can fill it in, while IsInitialized can test
	// it without creating the manager.
	UAssetManager*& AssetManagerSingleton()
	{
		static UAssetManager* Singleton = nullptr;
		return Singleton;
	}
}

UAssetManager& UAssetManager::Get()
{
	UAssetManager*& Singleton = AssetManagerSingleton();
	if (!Singleton)
	{
		// The root set flag keeps the garbage collector from destroying the manager, since a plain
		// static pointer does not.
		Singleton = NewObject<UAssetManager>(GetTransientPackage(), FName(TEXT("AssetManager")), RF_MarkAsRootSet);
	}
	return *Singleton;
}

bool UAssetManager::IsInitialized()
{
	return AssetManagerSingleton() != nullptr;
}

// Appends to AssetIdList without clearing it; the result tells whether this call added anything.
bool UAssetManager::GetPrimaryAssetIdList(FPrimaryAssetType PrimaryAssetType, TArray<FPrimaryAssetId>& AssetIdList, EAssetManagerFilter Filter) const
{
	bool bAny = false;
	for (const FPrimaryAssetEntry& Entry : Assets)
	{
		if (!(Entry.Id.PrimaryAssetType == PrimaryAssetType))
		{
			continue;
		}
		if (Filter == EAssetManagerFilter::UnloadedOnly && Entry.Path.ResolveObject())
		{
			continue;
		}
		AssetIdList.Add(Entry.Id);
		bAny = true;
	}
	return bAny;
}

FSoftObjectPath UAssetManager::GetPrimaryAssetPath(const FPrimaryAssetId& PrimaryAssetId) const
{
	const FPrimaryAssetEntry* Entry = Assets.FindByPredicate([&PrimaryAssetId](const FPrimaryAssetEntry& Candidate) { return Candidate.Id == PrimaryAssetId; });
	return Entry ? Entry->Path : FSoftObjectPath();
}

// When several ids share a path, the earliest entry in the table wins.
FPrimaryAssetId UAssetManager::GetPrimaryAssetIdForPath(const FSoftObjectPath& ObjectPath) const
{
	const FPrimaryAssetEntry* Entry = Assets.FindByPredicate([&ObjectPath](const FPrimaryAssetEntry& Candidate) { return Candidate.Path == ObjectPath; });
	return Entry ? Entry->Id : FPrimaryAssetId();
}

void UAssetManager::AddPrimaryAsset(const FPrimaryAssetId& PrimaryAssetId, const FSoftObjectPath& AssetPath)
{
	// A known id gets its path replaced in place, which keeps ids unique.
	if (FPrimaryAssetEntry* Entry = Assets.FindByPredicate([&PrimaryAssetId](const FPrimaryAssetEntry& Candidate) { return Candidate.Id == PrimaryAssetId; }))
	{
		Entry->Path = AssetPath;
		return;
	}
	Assets.Add(FPrimaryAssetEntry{PrimaryAssetId, AssetPath});
}

void UAssetManager::RemovePrimaryAsset(const FPrimaryAssetId& PrimaryAssetId)
{
	Assets.RemoveAll([&PrimaryAssetId](const FPrimaryAssetEntry& Candidate) { return Candidate.Id == PrimaryAssetId; });
}

void UAssetManager::ClearPrimaryAssets()
{
	Assets.Empty();
}

// Drops the callback without running it. The handle stays in the manager's queue until the next
// CompleteLoad or CancelAll clears it out.
void FStreamableHandle::CancelHandle()
{
	if (IsActive())
	{
		bCanceled = true;
		CompleteDelegate.Unbind();
	}
}

UObject* FStreamableHandle::GetLoadedAsset() const
{
	return bLoadCompleted ? Path.ResolveObject() : nullptr;
}

// A null path returns no handle and the delegate is not called. An asset that is already in memory
// is queued like any other and still waits for CompleteLoad.
TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& TargetToStream, FStreamableDelegate DelegateToCall, TAsyncLoadPriority Priority)
{
	if (TargetToStream.IsNull())
	{
		return nullptr;
	}
	TSharedPtr<FStreamableHandle> Handle = MakeShared<FStreamableHandle>();
	Handle->Path = TargetToStream;
	Handle->CompleteDelegate = std::move(DelegateToCall);
	Requests.Add(Handle);
	return Handle;
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& TargetToStream, TFunction<void()>&& Callback, TAsyncLoadPriority Priority)
{
	return RequestAsyncLoad(TargetToStream, FStreamableDelegate::CreateLambda(std::move(Callback)), Priority);
}

int32 FStreamableManager::CompleteLoad(const FSoftObjectPath& Path)
{
	// Taken out first: a callback may request or cancel loads.
	TArray<TSharedPtr<FStreamableHandle>> Completing;
	Requests.RemoveAll([&Path, &Completing](const TSharedPtr<FStreamableHandle>& Handle)
		{
			// Inactive handles are swept out here whatever their path, as cancelling does not
			// remove them.
			if (!Handle->IsActive())
			{
				return true;
			}
			if (Handle->Path == Path)
			{
				Completing.Add(Handle);
				return true;
			}
			return false;
		});
	int32 Called = 0;
	for (const TSharedPtr<FStreamableHandle>& Handle : Completing)
	{
		// A callback run earlier in this loop may have cancelled this handle.
		if (!Handle->IsActive())
		{
			continue;
		}
		// Set before the callback runs, because GetLoadedAsset returns null until then.
		Handle->bLoadCompleted = true;
		FStreamableDelegate Delegate = std::move(Handle->CompleteDelegate);
		Handle->CompleteDelegate.Unbind();
		// Counts callbacks, not handles: if three handles match, the first callback cancels the
		// second and the third has no callback, the result is 1.
		if (Delegate.ExecuteIfBound())
		{
			++Called;
		}
	}
	return Called;
}

int32 FStreamableManager::GetActiveRequestCount() const
{
	int32 Count = 0;
	for (const TSharedPtr<FStreamableHandle>& Handle : Requests)
	{
		Count += Handle->IsActive() ? 1 : 0;
	}
	return Count;
}

void FStreamableManager::CancelAll()
{
	for (const TSharedPtr<FStreamableHandle>& Handle : Requests)
	{
		Handle->CancelHandle();
	}
	Requests.Empty();
}
