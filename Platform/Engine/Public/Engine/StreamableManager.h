// FStreamableManager: background loads of soft object paths. Nothing is read from disk here: a load is
// pending until the host completes it (CompleteLoad), which runs the completion callables of every active
// request for that path on the game thread, in request order. A cancelled request never calls back.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Delegates/Delegate.h"

DECLARE_DELEGATE(FStreamableDelegate);

constexpr int32 DefaultAsyncLoadPriority = 0;
using TAsyncLoadPriority = int32;

struct FStreamableHandle : public TSharedFromThis<FStreamableHandle>
{
	bool HasLoadCompleted() const { return bLoadCompleted; }
	bool WasCanceled() const { return bCanceled; }
	// Neither completed nor cancelled.
	bool IsActive() const { return !bLoadCompleted && !bCanceled; }
	bool IsLoadingInProgress() const { return IsActive(); }
	void CancelHandle();
	// The object the path names, once the load completed and while it is in memory.
	UObject* GetLoadedAsset() const;
	const FSoftObjectPath& GetRequestedPath() const { return Path; }

private:
	friend class FStreamableManager;

	FSoftObjectPath Path;
	FStreamableDelegate CompleteDelegate;
	bool bLoadCompleted = false;
	bool bCanceled = false;
};

class FStreamableManager
{
public:
	// A null path gives no handle.
	TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& TargetToStream, FStreamableDelegate DelegateToCall = FStreamableDelegate(), TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);
	TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& TargetToStream, TFunction<void()>&& Callback, TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);

	// Host seam: completes every active request for the path; returns how many called back.
	int32 CompleteLoad(const FSoftObjectPath& Path);
	int32 GetActiveRequestCount() const;
	void CancelAll();

private:
	TArray<TSharedPtr<FStreamableHandle>> Requests;
};
