// TSoftObjectPtr<T> and TSoftClassPtr<T>: a path to an object or class, resolved on demand. Get() gives
// the object only when it is already in memory (and is a T); nothing here loads.
#pragma once

#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"

struct FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	FSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	FSoftObjectPtr(const UObject* Object) : Path(Object) {}

	UObject* Get() const { return Path.ResolveObject(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	bool IsNull() const { return Path.IsNull(); }
	void Reset() { Path.Reset(); }
	bool operator==(const FSoftObjectPtr& Other) const { return Path == Other.Path; }

private:
	FSoftObjectPath Path;
};

template <class T>
class TSoftObjectPtr
{
public:
	using ElementType = T;

	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	TSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	TSoftObjectPtr(const T* Object) : Path(static_cast<const UObject*>(Object)) {}

	T* Get() const { return Cast<T>(Path.ResolveObject()); }
	T* operator->() const { return Get(); }
	// The path resolves to a T now.
	bool IsValid() const { return Get() != nullptr; }
	// A path is set but does not resolve.
	bool IsPending() const { return !Path.IsNull() && Get() == nullptr; }
	bool IsNull() const { return Path.IsNull(); }
	void Reset() { Path.Reset(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	FString GetAssetName() const { return Path.GetAssetName(); }
	FString GetLongPackageName() const { return Path.GetLongPackageName(); }

	bool operator==(const TSoftObjectPtr& Other) const { return Path == Other.Path; }
	friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.Path); }

private:
	FSoftObjectPath Path;
};

template <class T>
class TSoftClassPtr
{
public:
	using ElementType = T;

	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	TSoftClassPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	TSoftClassPtr(const UClass* Class) : Path(static_cast<const UObject*>(Class)) {}

	// The class, when it is in memory and derives from T.
	UClass* Get() const
	{
		UClass* Class = Cast<UClass>(Path.ResolveObject());
		return (Class && Class->IsChildOf(T::StaticClass())) ? Class : nullptr;
	}
	bool IsValid() const { return Get() != nullptr; }
	bool IsPending() const { return !Path.IsNull() && Get() == nullptr; }
	bool IsNull() const { return Path.IsNull(); }
	void Reset() { Path.Reset(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	FString GetAssetName() const { return Path.GetAssetName(); }
	FString GetLongPackageName() const { return Path.GetLongPackageName(); }

	bool operator==(const TSoftClassPtr& Other) const { return Path == Other.Path; }
	friend uint32 GetTypeHash(const TSoftClassPtr& Ptr) { return GetTypeHash(Ptr.Path); }

private:
	FSoftObjectPath Path;
};
