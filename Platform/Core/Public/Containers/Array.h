// TArray: a contiguous, growable array with the engine's names (Num, Add, RemoveAt, ...).
// Indexes are int32; an out-of-range index is a programmer error (check).
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

// Puts int32 indexes, checked access and INDEX_NONE as the not-found result on top of one
// std::vector, which owns the elements. Key lookups end in Find and predicate lookups in
// IndexOfByPredicate; both scan from the front. Growing may move the elements, so pointers,
// references and iterators taken earlier must not be used afterwards. The Algo functions run the
// same standard algorithms on other ranges.
enum class EAllowShrinking : uint8 { No, Yes };

template <typename T>
class TArray
{
public:
	using ElementType = T;
	using Storage = std::vector<T>;

	TArray() = default;
	TArray(std::initializer_list<T> Init) : Data(Init) {}
	TArray(const T* Ptr, int32 Count) : Data(Ptr, Ptr + Count) {}
	template <typename It>
	TArray(It First, It Last) : Data(First, Last) {}
	// Explicit, so that a vector never turns into a TArray unnoticed; passing an rvalue hands over
	// its buffer without copying elements.
	explicit TArray(Storage InData) : Data(std::move(InData)) {}

	int32 Num() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	int32 Max() const { return static_cast<int32>(Data.capacity()); }

	// decltype(auto) passes on exactly what the vector returns: T& in general, but a proxy object
	// by value for bool, where a plain T& would not compile.
	decltype(auto) operator[](int32 Index) { check(IsValidIndex(Index)); return Data[static_cast<size_t>(Index)]; }
	decltype(auto) operator[](int32 Index) const { check(IsValidIndex(Index)); return Data[static_cast<size_t>(Index)]; }
	// Counts back from the end: with 5 elements, Last(1) is index 3. On an empty array the index
	// becomes -1 and fails the check in operator[].
	decltype(auto) Last(int32 IndexFromEnd = 0) { return (*this)[Num() - 1 - IndexFromEnd]; }
	decltype(auto) Last(int32 IndexFromEnd = 0) const { return (*this)[Num() - 1 - IndexFromEnd]; }
	decltype(auto) Top() { return Last(); }
	T* GetData() { return Data.data(); }
	const T* GetData() const { return Data.data(); }

	// Returns the index of the new element, read after the push: adding to 3 elements gives 3.
	int32 Add(const T& Item) { Data.push_back(Item); return Num() - 1; }
	int32 Add(T&& Item) { Data.push_back(std::move(Item)); return Num() - 1; }
	T& Add_GetRef(const T& Item) { Data.push_back(Item); return Data.back(); }
	T& Add_GetRef(T&& Item) { Data.push_back(std::move(Item)); return Data.back(); }
	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args) { Data.emplace_back(std::forward<ArgsType>(Args)...); return Num() - 1; }
	template <typename... ArgsType>
	T& Emplace_GetRef(ArgsType&&... Args) { return Data.emplace_back(std::forward<ArgsType>(Args)...); }
	// Scans the whole array before adding, so the cost grows with Num; a duplicate gives the index
	// of the first equal element.
	int32 AddUnique(const T& Item) { const int32 Index = Find(Item); return Index != INDEX_NONE ? Index : Add(Item); }
	// Returns the index of the first new element. resize value-initialises, so plain numbers start
	// at 0.
	int32 AddDefaulted(int32 Count = 1) { const int32 First = Num(); Data.resize(Data.size() + static_cast<size_t>(Count)); return First; }
	T& AddDefaulted_GetRef() { Data.emplace_back(); return Data.back(); }
	// New elements are copies of T(), so a class type gets its default constructor rather than
	// zeroed bytes.
	int32 AddZeroed(int32 Count = 1) { const int32 First = Num(); Data.resize(Data.size() + static_cast<size_t>(Count), T()); return First; }
	int32 AddUninitialized(int32 Count = 1) { return AddDefaulted(Count); }

	template <typename OtherRange>
	void Append(const OtherRange& Other)
	{
		// Must be if constexpr: other range types need not have a Data member, and a TArray of
		// another element type keeps its own private. Those are added one by one, converting where
		// needed.
		if constexpr (std::is_same_v<OtherRange, TArray>)
		{
			// Appending an array to itself must not read elements that growing has moved.
			if (&Other == this)
			{
				const Storage Copy = Data;
				Data.insert(Data.end(), Copy.begin(), Copy.end());
			}
			else
			{
				Data.insert(Data.end(), Other.Data.begin(), Other.Data.end());
			}
		}
		else
		{
			for (const auto& Item : Other) { Data.push_back(Item); }
		}
	}
	void Append(TArray&& Other)
	{
		// An empty array takes over the whole buffer; otherwise the elements are moved over one at
		// a time.
		if (Data.empty()) { Data = std::move(Other.Data); }
		else { std::move(Other.Data.begin(), Other.Data.end(), std::back_inserter(Data)); }
		// Moved-from elements still count towards the size, so the clear is what leaves Other
		// empty.
		Other.Data.clear();
	}
	// Ptr must point outside this array, because the vector's range insert does not accept its own
	// elements as the source.
	void Append(const T* Ptr, int32 Count) { Data.insert(Data.end(), Ptr, Ptr + Count); }
	void Append(std::initializer_list<T> Init) { Data.insert(Data.end(), Init); }
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }

	// Index may equal Num(), which appends; otherwise the elements from Index on shift up by one.
	int32 Insert(const T& Item, int32 Index) { check(Index >= 0 && Index <= Num()); Data.insert(Data.begin() + Index, Item); return Index; }
	int32 Insert(T&& Item, int32 Index) { check(Index >= 0 && Index <= Num()); Data.insert(Data.begin() + Index, std::move(Item)); return Index; }
	int32 Insert(const TArray& Items, int32 Index) { check(Index >= 0 && Index <= Num()); Data.insert(Data.begin() + Index, Items.Data.begin(), Items.Data.end()); return Index; }
	template <typename... ArgsType>
	T& EmplaceAt_GetRef(int32 Index, ArgsType&&... Args) { check(Index >= 0 && Index <= Num()); return *Data.emplace(Data.begin() + Index, std::forward<ArgsType>(Args)...); }

	// Keeps the order of the rest by shifting later elements down. A Count of 0 passes the check
	// and removes nothing. erase leaves the capacity alone.
	void RemoveAt(int32 Index, int32 Count = 1, EAllowShrinking = EAllowShrinking::Yes)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
	}
	// Fills the gaps from the end instead of shifting, so order is lost. Removing 2 at index 1
	// from [A,B,C,D,E] first swaps C with E and pops, giving [A,B,E,D], then swaps B with D and
	// pops, giving [A,D,E].
	void RemoveAtSwap(int32 Index, int32 Count = 1, EAllowShrinking Shrink = EAllowShrinking::Yes)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		// From the highest index down, so that every index still lies inside the shrinking array.
		for (int32 I = Count - 1; I >= 0; --I)
		{
			std::swap(Data[static_cast<size_t>(Index + I)], Data.back());
			Data.pop_back();
		}
		(void)Shrink;
	}
	// Removes every element equal to Item; returns how many were removed.
	int32 Remove(const T& Item) { return RemoveAll([&Item](const T& Element) { return Element == Item; }); }
	// Removes the first match only and keeps the order of the rest.
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE) { return 0; }
		RemoveAt(Index);
		return 1;
	}
	int32 RemoveSwap(const T& Item) { return Remove(Item); }
	template <typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		// remove_if moves the kept elements to the front in order and returns where they end:
		// dropping even numbers from [1,2,3,4] leaves 1,3 in front and Removed = 2.
		const auto NewEnd = std::remove_if(Data.begin(), Data.end(), Pred);
		// Counted before the erase, which invalidates NewEnd.
		const int32 Removed = static_cast<int32>(Data.end() - NewEnd);
		Data.erase(NewEnd, Data.end());
		return Removed;
	}
	// The element is moved out before pop_back destroys its slot, hence the return by value.
	T Pop(EAllowShrinking = EAllowShrinking::Yes) { check(!Data.empty()); T Item = std::move(Data.back()); Data.pop_back(); return Item; }
	void Push(const T& Item) { Add(Item); }
	void Push(T&& Item) { Add(std::move(Item)); }

	// clear keeps the capacity, so refilling a reset array can avoid new allocations.
	void Reset(int32 NewSize = 0) { Data.clear(); Data.reserve(static_cast<size_t>(NewSize)); }
	// Swapping with a temporary releases the old buffer when the temporary dies, which clear alone
	// would not do.
	void Empty(int32 Slack = 0) { Storage().swap(Data); Data.reserve(static_cast<size_t>(Slack)); }
	void Reserve(int32 Count) { Data.reserve(static_cast<size_t>(Count)); }
	void Shrink() { Data.shrink_to_fit(); }
	// Shrinking drops elements from the end; growing adds value-initialised ones and leaves the
	// existing elements as they are.
	void SetNum(int32 NewNum, EAllowShrinking = EAllowShrinking::Yes) { check(NewNum >= 0); Data.resize(static_cast<size_t>(NewNum)); }
	void SetNumZeroed(int32 NewNum) { SetNum(NewNum); }
	void SetNumUninitialized(int32 NewNum) { SetNum(NewNum); }
	// Replaces the whole content, whatever was there before.
	void Init(const T& Value, int32 Count) { Data.assign(static_cast<size_t>(Count), Value); }

	// KeyType only needs an == with T, so a lookup by key does not have to build a T.
	template <typename KeyType>
	int32 Find(const KeyType& Item) const
	{
		for (int32 I = 0; I < Num(); ++I) { if (Data[static_cast<size_t>(I)] == Item) { return I; } }
		return INDEX_NONE;
	}
	// OutIndex is written on failure too, as INDEX_NONE.
	bool Find(const T& Item, int32& OutIndex) const { OutIndex = Find(Item); return OutIndex != INDEX_NONE; }
	int32 FindLast(const T& Item) const
	{
		for (int32 I = Num() - 1; I >= 0; --I) { if (Data[static_cast<size_t>(I)] == Item) { return I; } }
		return INDEX_NONE;
	}
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const { return Find(Key); }
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate Pred) const
	{
		for (int32 I = 0; I < Num(); ++I) { if (Pred(Data[static_cast<size_t>(I)])) { return I; } }
		return INDEX_NONE;
	}
	template <typename KeyType>
	bool Contains(const KeyType& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }
	// The pointer leads into the array's own buffer, so it lasts only until the array grows or
	// elements shift.
	template <typename Predicate>
	T* FindByPredicate(Predicate Pred) { const int32 I = IndexOfByPredicate(Pred); return I == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(I)]; }
	template <typename Predicate>
	const T* FindByPredicate(Predicate Pred) const { const int32 I = IndexOfByPredicate(Pred); return I == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(I)]; }
	template <typename KeyType>
	T* FindByKey(const KeyType& Key) { const int32 I = Find(Key); return I == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(I)]; }
	template <typename KeyType>
	const T* FindByKey(const KeyType& Key) const { const int32 I = Find(Key); return I == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(I)]; }
	template <typename Predicate>
	TArray FilterByPredicate(Predicate Pred) const
	{
		TArray Result;
		for (const T& Item : Data) { if (Pred(Item)) { Result.Add(Item); } }
		return Result;
	}

	// Sort is not stable (like the engine's); StableSort keeps equal elements in order.
	void Sort() { std::sort(Data.begin(), Data.end()); }
	// Pred must be a strict "comes before" test that gives false for equal elements; a <=
	// comparison breaks std::sort's requirements.
	template <typename Predicate>
	void Sort(Predicate Pred) { std::sort(Data.begin(), Data.end(), Pred); }
	void StableSort() { std::stable_sort(Data.begin(), Data.end()); }
	template <typename Predicate>
	void StableSort(Predicate Pred) { std::stable_sort(Data.begin(), Data.end(), Pred); }
	void Swap(int32 A, int32 B) { check(IsValidIndex(A) && IsValidIndex(B)); std::swap(Data[static_cast<size_t>(A)], Data[static_cast<size_t>(B)]); }
	void Reverse() { std::reverse(Data.begin(), Data.end()); }

	bool operator==(const TArray& Other) const { return Data == Other.Data; }
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	// These are the vector's own iterators, so adding or removing inside a range-for over the
	// array invalidates the loop.
	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }
	auto rbegin() { return Data.rbegin(); }
	auto rend() { return Data.rend(); }

	const Storage& GetStorage() const { return Data; }
	Storage& GetStorage() { return Data; }

private:
	Storage Data;
};

template <typename T>
uint32 GetTypeHash(const TArray<T>& Array)
{
	// Order matters: element hashes 1, 2 give 1 * 31 + 2 = 33, while 2, 1 give 63. An empty array
	// hashes to 0, and overflow simply wraps in uint32.
	uint32 Hash = 0;
	for (const auto& Item : Array) { Hash = Hash * 31u + GetTypeHash(Item); }
	return Hash;
}

namespace Algo
{
	// Needs random-access iterators, as std::sort does.
	template <typename RangeType, typename Predicate>
	void Sort(RangeType& Range, Predicate Pred) { std::sort(Range.begin(), Range.end(), Pred); }
	template <typename RangeType, typename Predicate>
	void StableSort(RangeType& Range, Predicate Pred) { std::stable_sort(Range.begin(), Range.end(), Pred); }
	template <typename RangeType, typename ProjectionType>
	void SortBy(RangeType& Range, ProjectionType Proj)
	{
		// Sorts ascending by the projected value. Proj runs twice per comparison, so it should be
		// cheap and give the same result for the same item.
		std::sort(Range.begin(), Range.end(), [&Proj](const auto& A, const auto& B) { return Proj(A) < Proj(B); });
	}
	template <typename RangeType, typename Predicate>
	int32 Partition(RangeType& Range, Predicate Pred)
	{
		// The result is both the number of items that satisfy Pred and the index of the first that
		// does not. Order within the two groups is not kept.
		return static_cast<int32>(std::partition(Range.begin(), Range.end(), Pred) - Range.begin());
	}
	// False for an empty range, while AllOf is true for one.
	template <typename RangeType, typename Predicate>
	bool AnyOf(const RangeType& Range, Predicate Pred) { return std::any_of(Range.begin(), Range.end(), Pred); }
	template <typename RangeType, typename Predicate>
	bool AllOf(const RangeType& Range, Predicate Pred) { return std::all_of(Range.begin(), Range.end(), Pred); }
	// The return type follows the range, so a const range gives a pointer to const.
	template <typename RangeType, typename Predicate>
	auto FindByPredicate(RangeType& Range, Predicate Pred) -> decltype(&*Range.begin())
	{
		for (auto& Item : Range) { if (Pred(Item)) { return &Item; } }
		return nullptr;
	}
}
