// TObjectPtr<T>: the engine's object reference for reflected fields. Here it is a plain pointer with the
// engine's interface; what keeps the object alive is the reflected property that holds it.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <cstddef>
#include <type_traits>

template <typename T>
class TObjectPtr
{
public:
	using ElementType = T;

	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* InObject) : Object(InObject) {}
	template <typename U>
		requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
	TObjectPtr(const TObjectPtr<U>& Other) : Object(Other.Get()) {}

	TObjectPtr& operator=(std::nullptr_t) { Object = nullptr; return *this; }
	TObjectPtr& operator=(T* InObject) { Object = InObject; return *this; }

	T* Get() const { return Object; }
	operator T*() const { return Object; }
	template <typename U>
		requires std::is_convertible_v<T*, U*>
	explicit operator U*() const { return Object; }
	T* operator->() const { return Object; }
	T& operator*() const { return *Object; }
	explicit operator bool() const { return Object != nullptr; }

	friend bool operator==(const TObjectPtr& A, const TObjectPtr& B) { return A.Object == B.Object; }
	friend bool operator==(const TObjectPtr& A, std::nullptr_t) { return A.Object == nullptr; }
	template <typename U>
	friend bool operator==(const TObjectPtr& A, const U* B) { return A.Object == B; }
	// Exact for a plain pointer, so that the comparison does not compete with the built-in one through T*.
	template <typename U>
	friend bool operator==(const TObjectPtr& A, U* B) { return A.Object == B; }

private:
	T* Object = nullptr;
};

template <typename T>
uint32 GetTypeHash(const TObjectPtr<T>& Ptr)
{
	return GetTypeHash(static_cast<const void*>(Ptr.Get()));
}

template <typename T>
T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
	return Ptr.Get();
}

template <typename T>
T* ToRawPtr(T* Ptr)
{
	return Ptr;
}
