// TSubclassOf<T>: a class reference restricted to T and its subclasses. Get() (and the conversions) give
// null for a class that is not a T.
#pragma once

#include "UObject/Class.h"

template <class T>
class TSubclassOf
{
	template <class U>
	friend class TSubclassOf;

public:
	using ElementType = T;

	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* From) : Class(From) {}
	TSubclassOf(const TObjectPtr<UClass>& From) : Class(From.Get()) {}
	template <class U>
		requires std::is_convertible_v<U*, T*>
	TSubclassOf(const TSubclassOf<U>& From) : Class(From.Class) {}

	TSubclassOf& operator=(UClass* From)
	{
		Class = From;
		return *this;
	}

	UClass* Get() const { return (Class && Class->IsChildOf(T::StaticClass())) ? Class : nullptr; }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	operator UClass*() const { return Get(); }
	T* GetDefaultObject() const
	{
		UClass* Result = Get();
		return Result ? static_cast<T*>(Result->GetDefaultObject()) : nullptr;
	}
	// The class as stored, even when it is not a T.
	UClass* GetRaw() const { return Class; }

	bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
	bool operator==(const UClass* Other) const { return Class == Other; }
	bool operator==(std::nullptr_t) const { return Get() == nullptr; }
	friend uint32 GetTypeHash(const TSubclassOf& Ptr) { return GetTypeHash(static_cast<const void*>(Ptr.Class)); }

private:
	UClass* Class = nullptr;
};
