// TStrongObjectPtr<T>: keeps its object alive from non-reflected code (a root of every collection).
// An object marked as garbage is destroyed anyway and the pointer then reads null.
#pragma once

#include "UObject/GCObject.h"

template <typename T>
class TStrongObjectPtr
{
public:
	TStrongObjectPtr() = default;
	TStrongObjectPtr(std::nullptr_t) {}
	explicit TStrongObjectPtr(T* InObject) { Reset(InObject); }
	TStrongObjectPtr(const TStrongObjectPtr& Other) { Reset(Other.Get()); }
	TStrongObjectPtr(TStrongObjectPtr&& Other) noexcept = default;
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TStrongObjectPtr(const TStrongObjectPtr<U>& Other) { Reset(Other.Get()); }
	TStrongObjectPtr& operator=(const TStrongObjectPtr& Other)
	{
		Reset(Other.Get());
		return *this;
	}
	TStrongObjectPtr& operator=(TStrongObjectPtr&& Other) noexcept = default;

	T* Get() const { return Referencer ? static_cast<T*>(Referencer->Object) : nullptr; }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	bool IsValid() const { return Get() != nullptr; }
	explicit operator bool() const { return IsValid(); }
	void Reset(T* InObject = nullptr)
	{
		if (!InObject)
		{
			Referencer.Reset();
			return;
		}
		if (!Referencer)
		{
			Referencer = MakeUnique<FReferencer>();
		}
		Referencer->Object = static_cast<UObject*>(InObject);
	}

	bool operator==(const TStrongObjectPtr& Other) const { return Get() == Other.Get(); }
	friend uint32 GetTypeHash(const TStrongObjectPtr& Ptr) { return GetTypeHash(static_cast<const void*>(Ptr.Get())); }

private:
	// Its own allocation, so that moving the pointer keeps the registered referencer where it is.
	struct FReferencer final : FGCObject
	{
		UObject* Object = nullptr;
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		FString GetReferencerName() const override { return TEXT("TStrongObjectPtr"); }
	};

	TUniquePtr<FReferencer> Referencer;
};
