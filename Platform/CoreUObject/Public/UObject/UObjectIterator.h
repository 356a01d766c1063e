// TObjectIterator<T>: every live object of class T or a subclass, in object-array order. Class default
// objects are skipped unless AdditionalExclusionFlags says otherwise; objects marked as garbage and objects
// being destroyed are always skipped. Objects made while iterating may or may not be visited.
#pragma once

#include "UObject/Class.h"

namespace QelUObject
{
	COREUOBJECT_API int32 GetObjectArrayNum();
	COREUOBJECT_API UObject* GetLiveObjectAt(int32 Index);
	COREUOBJECT_API void ProcessNewlyRegisteredTypes();
}

template <class T>
class TObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true, EInternalObjectFlags InternalExclusionFlags = EInternalObjectFlags::None)
		: ExclusionFlags(AdditionalExclusionFlags), InternalExclusion(InternalExclusionFlags), bIncludeDerived(bIncludeDerivedClasses)
	{
		QelUObject::ProcessNewlyRegisteredTypes();
		Class = T::StaticClass();
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	bool operator!() const { return Current == nullptr; }
	TObjectIterator& operator++()
	{
		Advance();
		return *this;
	}
	T* operator*() const { return static_cast<T*>(Current); }
	T* operator->() const { return static_cast<T*>(Current); }

private:
	void Advance()
	{
		Current = nullptr;
		while (++Index < QelUObject::GetObjectArrayNum())
		{
			UObject* Candidate = QelUObject::GetLiveObjectAt(Index);
			if (!Candidate || Candidate->HasAnyFlags(ExclusionFlags) || Candidate->HasAnyInternalFlags(InternalExclusion))
			{
				continue;
			}
			if (bIncludeDerived ? Candidate->IsA(Class) : Candidate->GetClass() == Class)
			{
				Current = Candidate;
				return;
			}
		}
	}

	UClass* Class = nullptr;
	UObject* Current = nullptr;
	int32 Index = -1;
	EObjectFlags ExclusionFlags;
	EInternalObjectFlags InternalExclusion;
	bool bIncludeDerived;
};
