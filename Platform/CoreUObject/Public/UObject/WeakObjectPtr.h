// FWeakObjectPtr: a reference that does not keep its object alive. It holds the object's index and serial
// number in the object array, so it never resolves to a destroyed object or to a later object that reused
// the slot; by default it does not resolve to an object marked as garbage either. Resolving is safe from any
// thread (the answer may be stale by the time it is used); setting is game-thread work.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

namespace QelUObject
{
	COREUOBJECT_API UObject* ResolveWeakObject(int32 ObjectIndex, int32 SerialNumber, bool bEvenIfGarbage);
	COREUOBJECT_API int32 GetObjectSerialNumber(const UObject* Object);
	COREUOBJECT_API int32 GetObjectIndex(const UObject* Object);
}

struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(std::nullptr_t) {}
	FWeakObjectPtr(const UObject* Object) { *this = Object; }

	FWeakObjectPtr& operator=(const UObject* Object);
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	UObject* Get(bool bEvenIfGarbage = false) const { return QelUObject::ResolveWeakObject(ObjectIndex, ObjectSerialNumber, bEvenIfGarbage); }
	bool IsValid(bool bEvenIfGarbage = false, bool bThreadsafeTest = false) const { return Get(bEvenIfGarbage) != nullptr; }
	// Once set, and its object is gone (or marked as garbage, when bIncludingGarbage).
	bool IsStale(bool bIncludingGarbage = true) const { return ObjectSerialNumber != 0 && Get(!bIncludingGarbage) == nullptr; }
	bool IsExplicitlyNull() const { return ObjectSerialNumber == 0; }
	bool HasSameIndexAndSerialNumber(const FWeakObjectPtr& Other) const { return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber; }

	// Two weak pointers are equal when they were set to the same object (or both never set).
	bool operator==(const FWeakObjectPtr& Other) const { return HasSameIndexAndSerialNumber(Other); }
	bool operator!=(const FWeakObjectPtr& Other) const { return !HasSameIndexAndSerialNumber(Other); }

	uint32 GetTypeHashValue() const { return HashCombine(GetTypeHash(ObjectIndex), GetTypeHash(ObjectSerialNumber)); }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

inline uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
{
	return Ptr.GetTypeHashValue();
}
