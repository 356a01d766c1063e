// TSet: unique elements hashed with GetTypeHash and compared with == (FString and FName ignore case).
// Iteration follows insertion order.
#pragma once

#include "Containers/Array.h"
#include "Templates/TypeHash.h"

#include <list>
#include <unordered_map>

// Pairs a std::list, which holds the elements in insertion order, with a hash index of pointers
// and iterators into it. Lookups go through the index, while iteration and Array() walk the list.
// Both must change together: Add fills the list first, and Remove clears the index first.
template <typename ElementType>
class TSet
{
public:
	TSet() = default;
	TSet(std::initializer_list<ElementType> Init) { for (const ElementType& E : Init) { Add(E); } }
	TSet(const TArray<ElementType>& Init) { for (const ElementType& E : Init) { Add(E); } }
	// Builds a new index by adding again; a copied one would point into Other's list.
	TSet(const TSet& Other) { for (const ElementType& E : Other.Elements) { Add(E); } }
	TSet(TSet&&) noexcept = default;
	TSet& operator=(const TSet& Other)
	{
		if (this != &Other) { TSet Copy(Other); *this = std::move(Copy); }
		return *this;
	}
	TSet& operator=(TSet&&) noexcept = default;

	int32 Num() const { return static_cast<int32>(Elements.size()); }
	bool IsEmpty() const { return Elements.empty(); }
	void Empty(int32 = 0) { Index.clear(); Elements.clear(); }
	void Reset() { Empty(); }
	void Reserve(int32 Count) { Index.reserve(static_cast<size_t>(Count)); }

	// Adds the element unless an equal one is there; reports whether it was there.
	const ElementType& Add(const ElementType& Element, bool* bIsAlreadyInSet = nullptr)
	{
		const auto It = Index.find(&Element);
		if (bIsAlreadyInSet) { *bIsAlreadyInSet = It != Index.end(); }
		// The stored element stays as it was, in its old place, and is returned instead of the
		// argument.
		if (It != Index.end()) { return *It->second; }
		Elements.push_back(Element);
		auto ListIt = std::prev(Elements.end());
		// Points at the list's copy, whose address holds until that element is removed.
		Index.emplace(&*ListIt, ListIt);
		return *ListIt;
	}
	template <typename RangeType>
	void Append(const RangeType& Range) { for (const auto& E : Range) { Add(E); } }
	bool Contains(const ElementType& Element) const { return Index.find(&Element) != Index.end(); }
	const ElementType* Find(const ElementType& Element) const
	{
		const auto It = Index.find(&Element);
		return It == Index.end() ? nullptr : &*It->second;
	}
	int32 Remove(const ElementType& Element)
	{
		const auto It = Index.find(&Element);
		if (It == Index.end()) { return 0; }
		const auto ListIt = It->second;
		// Done while the list node still exists, because the index refers to the element inside
		// it. Element may be that same object, so it is not read afterwards.
		Index.erase(It);
		Elements.erase(ListIt);
		return 1;
	}
	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const ElementType& E : Elements) { Result.Add(E); }
		return Result;
	}

	// Iteration is const only, as editing an element in place could leave it under the wrong hash.
	auto begin() const { return Elements.begin(); }
	auto end() const { return Elements.end(); }

private:
	struct FHash { size_t operator()(const ElementType* E) const { return GetTypeHash(*E); } };
	// Compares the elements behind the pointers, so an equal element at another address is found.
	struct FEqual { bool operator()(const ElementType* A, const ElementType* B) const { return *A == *B; } };
	using FList = std::list<ElementType>;

	FList Elements;
	std::unordered_map<const ElementType*, typename FList::const_iterator, FHash, FEqual> Index;
};
