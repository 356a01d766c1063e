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

// What TSoftObjectPtr and TSoftClassPtr share: the path and what is read from it. TDerived gives Get(),
// the object or class when it is in memory and fits.
template <class TDerived>
class TQelSoftPtrBase
{
public:
	// The path resolves to what Get() accepts now.
	bool IsValid() const { return Self().Get() != nullptr; }
	// A path is set but does not resolve.
	bool IsPending() const { return !Path.IsNull() && Self().Get() == nullptr; }
	bool IsNull() const { return Path.IsNull(); }
	void Reset() { Path.Reset(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	FString GetAssetName() const { return Path.GetAssetName(); }
	FString GetLongPackageName() const { return Path.GetLongPackageName(); }

	friend bool operator==(const TDerived& A, const TDerived& B) { return A.ToSoftObjectPath() == B.ToSoftObjectPath(); }
	friend uint32 GetTypeHash(const TDerived& Ptr) { return GetTypeHash(Ptr.ToSoftObjectPath()); }

protected:
	TQelSoftPtrBase() = default;
	explicit TQelSoftPtrBase(const FSoftObjectPath& InPath) : Path(InPath) {}

	FSoftObjectPath Path;

private:
	const TDerived& Self() const { return static_cast<const TDerived&>(*this); }
};

template <class T>
class TSoftObjectPtr : public TQelSoftPtrBase<TSoftObjectPtr<T>>
{
	using Base = TQelSoftPtrBase<TSoftObjectPtr<T>>;

public:
	using ElementType = T;

	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	TSoftObjectPtr(const FSoftObjectPath& InPath) : Base(InPath) {}
	TSoftObjectPtr(const T* Object) : Base(FSoftObjectPath(static_cast<const UObject*>(Object))) {}

	T* Get() const { return Cast<T>(this->Path.ResolveObject()); }
	T* operator->() const { return Get(); }
};

template <class T>
class TSoftClassPtr : public TQelSoftPtrBase<TSoftClassPtr<T>>
{
	using Base = TQelSoftPtrBase<TSoftClassPtr<T>>;

public:
	using ElementType = T;

	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	TSoftClassPtr(const FSoftObjectPath& InPath) : Base(InPath) {}
	TSoftClassPtr(const UClass* Class) : Base(FSoftObjectPath(static_cast<const UObject*>(Class))) {}

	// The class, when it is in memory and derives from T.
	UClass* Get() const
	{
		UClass* Class = Cast<UClass>(this->Path.ResolveObject());
		return (Class && Class->IsChildOf(T::StaticClass())) ? Class : nullptr;
	}
};
