// TWeakObjectPtr<T>: the typed weak object reference (see FWeakObjectPtr). Usable as a map key: equality
// and hashing follow the object it was set to, not what it resolves to now.
#pragma once

#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectPtrTemplatesFwd.h"

#include <type_traits>

// All state lives in one untyped FWeakObjectPtr, and this template adds only compile-time type
// rules and casts. Get() can cast back with static_cast because every way of setting the pointer
// requires a type convertible to T*.
template <typename T>
class TWeakObjectPtr
{
	// Each instantiation is a separate class, so the converting constructor needs this to read
	// Weak from a TWeakObjectPtr<U>.
	template <typename U>
	friend class TWeakObjectPtr;

public:
	using ElementType = T;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(U* Object) : Weak(static_cast<const UObject*>(static_cast<T*>(Object))) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TObjectPtr<U>& Object) : TWeakObjectPtr(Object.Get()) {}
	// Copies the index and serial number without resolving them, so a stale pointer stays stale,
	// and still distinct from null, after conversion.
	template <typename U>
		requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.Weak) {}

	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr& operator=(U* Object)
	{
		Weak = static_cast<const UObject*>(static_cast<T*>(Object));
		return *this;
	}
	// Needed because nullptr has no pointee type from which the template above could deduce U.
	TWeakObjectPtr& operator=(std::nullptr_t)
	{
		Weak.Reset();
		return *this;
	}

	T* Get(bool bEvenIfGarbage = false) const { return static_cast<T*>(Weak.Get(bEvenIfGarbage)); }
	T* operator->() const { return Get(); }
	// Get() must be non-null here; test the pointer first, as the object may have gone since it
	// was set.
	T& operator*() const { return *Get(); }
	bool IsValid(bool bEvenIfGarbage = false, bool bThreadsafeTest = false) const { return Weak.IsValid(bEvenIfGarbage, bThreadsafeTest); }
	bool IsStale(bool bIncludingGarbage = true) const { return Weak.IsStale(bIncludingGarbage); }
	bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
	explicit operator bool() const { return IsValid(); }
	void Reset() { Weak.Reset(); }
	const FWeakObjectPtr& GetWeakPtr() const { return Weak; }

	bool operator==(const TWeakObjectPtr& Other) const { return Weak == Other.Weak; }
	bool operator!=(const TWeakObjectPtr& Other) const { return Weak != Other.Weak; }
	// Compares what the pointer resolves to now, unlike the weak-to-weak comparison. Once its
	// object is destroyed, a pointer holding index 12 and serial 7 equals nullptr but not a
	// default TWeakObjectPtr, which holds INDEX_NONE and 0.
	template <typename U>
	bool operator==(const U* Object) const { return Get() == Object; }
	bool operator==(std::nullptr_t) const { return Get() == nullptr; }

	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.Weak); }

private:
	FWeakObjectPtr Weak;
};

template <typename T>
TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}
