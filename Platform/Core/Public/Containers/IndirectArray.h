// TIndirectArray<T>: an array that owns its elements one allocation each, so that a reference to an element
// stays valid while other elements are added or removed. Iteration gives the elements (T&), in order.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Templates/UniquePtr.h"

#include <utility>

// Stores owning pointers in a TArray, so growth and removal shift pointers while the elements stay
// at their addresses. Access by index and by iterator dereferences the stored pointer, so callers
// see elements and not pointers. Removing an entry or emptying the array destroys the elements
// concerned.
template <typename T>
class TIndirectArray
{
public:
	template <typename ElementType, typename InnerIterator>
	class TIterator
	{
	public:
		explicit TIterator(InnerIterator InIt) : It(InIt) {}
		// The inner * gives the stored TUniquePtr, the outer one the element it owns.
		ElementType& operator*() const { return **It; }
		ElementType* operator->() const { return It->Get(); }
		TIterator& operator++()
		{
			++It;
			return *this;
		}
		bool operator==(const TIterator& Other) const { return It == Other.It; }
		bool operator!=(const TIterator& Other) const { return It != Other.It; }

	private:
		InnerIterator It;
	};

	using FStorage = TArray<TUniquePtr<T>>;

	TIndirectArray() = default;
	// Elements have a single owner, so copying is ruled out; moving hands over the pointers and
	// leaves the elements in place.
	TIndirectArray(const TIndirectArray&) = delete;
	TIndirectArray& operator=(const TIndirectArray&) = delete;
	TIndirectArray(TIndirectArray&&) = default;
	TIndirectArray& operator=(TIndirectArray&&) = default;

	int32 Num() const { return Elements.Num(); }
	bool IsEmpty() const { return Elements.IsEmpty(); }
	bool IsValidIndex(int32 Index) const { return Elements.IsValidIndex(Index); }
	T& operator[](int32 Index) { return *Elements[Index]; }
	const T& operator[](int32 Index) const { return *Elements[Index]; }
	T& Last() { return *Elements.Last(); }
	const T& Last() const { return *Elements.Last(); }

	// Takes ownership of the element.
	int32 Add(T* Item) { return Elements.Add(TUniquePtr<T>(Item)); }
	// The reference outlives later additions and ends only with the element itself.
	T& Add_GetRef(TUniquePtr<T> Item) { return *Elements.Add_GetRef(std::move(Item)); }
	// Later elements drop one index but keep their addresses.
	void RemoveAt(int32 Index) { Elements.RemoveAt(Index); }
	void Empty() { Elements.Empty(); }

	auto begin() { return TIterator<T, decltype(std::declval<FStorage&>().begin())>(Elements.begin()); }
	auto end() { return TIterator<T, decltype(std::declval<FStorage&>().begin())>(Elements.end()); }
	// A const array gives const T&; the const on a stored pointer alone would not protect the
	// element.
	auto begin() const { return TIterator<const T, decltype(std::declval<const FStorage&>().begin())>(Elements.begin()); }
	auto end() const { return TIterator<const T, decltype(std::declval<const FStorage&>().begin())>(Elements.end()); }

private:
	// No entry may be null, since indexing and iteration dereference without testing.
	FStorage Elements;
};
