// Engine shared pointers over std::shared_ptr: TSharedPtr (nullable), TSharedRef (never null),
// TWeakPtr, TSharedFromThis. Reference counts are thread-safe; the mode parameter is accepted and ignored.
#pragma once

#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <memory>
#include <utility>

namespace ESPMode
{
	// The two modes behave alike but still make distinct pointer types, which is why the
	// conversions below take a mode M of their own.
	enum class Type { NotThreadSafe, ThreadSafe };
	inline constexpr Type ThreadSafe = Type::ThreadSafe;
	inline constexpr Type NotThreadSafe = Type::NotThreadSafe;
}

// Declared ahead because the pointer types name each other. The default mode is given here and may
// not be repeated at the definitions.
template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe> class TSharedRef;
template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe> class TSharedPtr;
template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe> class TWeakPtr;

template <typename T, ESPMode::Type Mode>
class TSharedPtr
{
public:
	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}
	explicit TSharedPtr(std::shared_ptr<T> In) : Ptr(std::move(In)) {}
	// Covers derived to base, T to const T and a change of mode. Copies of the very same type use
	// the implicit copy constructor, as a template is never one.
	template <typename U, ESPMode::Type M>
	TSharedPtr(const TSharedPtr<U, M>& Other) : Ptr(Other.GetStd()) {}
	// Takes over the reference without touching the count and leaves Other null.
	template <typename U, ESPMode::Type M>
	TSharedPtr(TSharedPtr<U, M>&& Other) : Ptr(std::move(Other.MoveStd())) {}
	template <typename U, ESPMode::Type M>
	TSharedPtr(const TSharedRef<U, M>& Other) : Ptr(Other.GetStd()) {}

	T* Get() const { return Ptr.get(); }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return IsValid(); }
	T* operator->() const { check(Ptr); return Ptr.get(); }
	T& operator*() const { check(Ptr); return *Ptr; }
	void Reset() { Ptr.reset(); }
	// The checked way from nullable to non-null: the pointer must be set.
	TSharedRef<T, Mode> ToSharedRef() const { check(Ptr); return TSharedRef<T, Mode>(Ptr); }
	// Zero for a null pointer. With other threads holding references the number may be out of date
	// once read.
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }
	// False for a null pointer, whose count is 0.
	bool IsUnique() const { return Ptr.use_count() == 1; }

	const std::shared_ptr<T>& GetStd() const { return Ptr; }
	// Only a cast: this pointer is emptied when the caller moves from the result.
	std::shared_ptr<T>&& MoveStd() { return std::move(Ptr); }

	template <typename U, ESPMode::Type M>
	bool operator==(const TSharedPtr<U, M>& Other) const { return Ptr == Other.GetStd(); }
	template <typename U, ESPMode::Type M>
	bool operator==(const TSharedRef<U, M>& Other) const { return Ptr == Other.GetStd(); }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

private:
	std::shared_ptr<T> Ptr;
};

// Being non-null is settled at construction, so the accessors dereference without a check. There
// is no default or null constructor, and a TSharedPtr has to come through ToSharedRef.
template <typename T, ESPMode::Type Mode>
class TSharedRef
{
public:
	explicit TSharedRef(std::shared_ptr<T> In) : Ptr(std::move(In)) { check(Ptr); }
	template <typename U, ESPMode::Type M>
	TSharedRef(const TSharedRef<U, M>& Other) : Ptr(Other.GetStd()) {}

	// As in the engine, a shared reference's Get gives the object itself, never null.
	T& Get() const { return *Ptr; }
	T* operator->() const { return Ptr.get(); }
	T& operator*() const { return *Ptr; }
	bool IsValid() const { return true; }
	TSharedPtr<T, Mode> ToSharedPtr() const { return TSharedPtr<T, Mode>(Ptr); }
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }

	const std::shared_ptr<T>& GetStd() const { return Ptr; }

	template <typename U, ESPMode::Type M>
	bool operator==(const TSharedRef<U, M>& Other) const { return Ptr == Other.GetStd(); }
	template <typename U, ESPMode::Type M>
	bool operator==(const TSharedPtr<U, M>& Other) const { return Ptr == Other.GetStd(); }

private:
	std::shared_ptr<T> Ptr;
};

// Observes an object without keeping it alive; reaching it takes a Pin.
template <typename T, ESPMode::Type Mode>
class TWeakPtr
{
public:
	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}
	template <typename U, ESPMode::Type M>
	TWeakPtr(const TSharedPtr<U, M>& Shared) : Ptr(Shared.GetStd()) {}
	template <typename U, ESPMode::Type M>
	TWeakPtr(const TSharedRef<U, M>& Shared) : Ptr(Shared.GetStd()) {}
	template <typename U, ESPMode::Type M>
	TWeakPtr(const TWeakPtr<U, M>& Other) : Ptr(Other.GetStd()) {}
	explicit TWeakPtr(std::weak_ptr<T> In) : Ptr(std::move(In)) {}

	// Locking tests and takes a reference in one atomic step, giving null once the object is gone.
	// Pin and test the result instead of asking IsValid first, as the last owner may let go in
	// between.
	TSharedPtr<T, Mode> Pin() const { return TSharedPtr<T, Mode>(Ptr.lock()); }
	bool IsValid() const { return !Ptr.expired(); }
	void Reset() { Ptr.reset(); }
	// An expired pointer pins to null, so it equals a null Other and not the old address, even if
	// a new object now lives there.
	template <typename U>
	bool HasSameObject(const U* Other) const { return Pin().Get() == Other; }
	const std::weak_ptr<T>& GetStd() const { return Ptr; }

private:
	std::weak_ptr<T> Ptr;
};

// The base's weak reference is filled in when a shared pointer first takes ownership. Until then,
// as in the object's own constructor, AsShared throws std::bad_weak_ptr while AsWeak gives an
// empty pointer.
template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe>
class TSharedFromThis : public std::enable_shared_from_this<T>
{
public:
	TSharedRef<T, Mode> AsShared() { return TSharedRef<T, Mode>(this->shared_from_this()); }
	TSharedRef<const T, Mode> AsShared() const { return TSharedRef<const T, Mode>(this->shared_from_this()); }
	TWeakPtr<T, Mode> AsWeak() { return TWeakPtr<T, Mode>(this->weak_from_this()); }
	bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }

protected:
	// The typed form of AsShared for a class derived from the one that named TSharedFromThis.
	template <typename Other>
	static TSharedRef<Other, Mode> SharedThis(Other* This)
	{
		// The cast is not checked at run time; it holds because callers pass their own this. The
		// result shares the existing count.
		return TSharedRef<Other, Mode>(std::static_pointer_cast<Other>(This->shared_from_this()));
	}
};

// Object and counts share one allocation, so the memory stays until the last weak pointer is gone
// too. T's constructor must be accessible to std::make_shared.
template <typename T, typename... ArgsType>
TSharedRef<T> MakeShared(ArgsType&&... Args)
{
	return TSharedRef<T>(std::make_shared<T>(std::forward<ArgsType>(Args)...));
}

// Takes ownership of an object made with new and deletes it at the end. Call it once per object: a
// second call would start a separate count and delete it twice. Null fails the check in
// TSharedRef.
template <typename T>
TSharedRef<T> MakeShareable(T* Object)
{
	return TSharedRef<T>(std::shared_ptr<T>(Object));
}

// The caller vouches for the type, as nothing is checked at run time. The result shares ownership
// with In, and null stays null.
template <typename T, typename U, ESPMode::Type M>
TSharedPtr<T, M> StaticCastSharedPtr(const TSharedPtr<U, M>& In) { return TSharedPtr<T, M>(std::static_pointer_cast<T>(In.GetStd())); }
template <typename T, typename U, ESPMode::Type M>
TSharedRef<T, M> StaticCastSharedRef(const TSharedRef<U, M>& In) { return TSharedRef<T, M>(std::static_pointer_cast<T>(In.GetStd())); }
template <typename T, typename U, ESPMode::Type M>
TSharedPtr<T, M> ConstCastSharedPtr(const TSharedPtr<U, M>& In) { return TSharedPtr<T, M>(std::const_pointer_cast<T>(In.GetStd())); }
template <typename T, typename U, ESPMode::Type M>
TSharedRef<T, M> ConstCastSharedRef(const TSharedRef<U, M>& In) { return TSharedRef<T, M>(std::const_pointer_cast<T>(In.GetStd())); }

// Hashes the address and not the contents, in line with ==, so a pointer and a reference of the
// same type to one object hash alike.
template <typename T, ESPMode::Type M>
uint32 GetTypeHash(const TSharedPtr<T, M>& P) { return GetTypeHash(static_cast<const void*>(P.Get())); }
template <typename T, ESPMode::Type M>
uint32 GetTypeHash(const TSharedRef<T, M>& P) { return GetTypeHash(static_cast<const void*>(&P.Get())); }
