// TMap and TMultiMap-free engine map: keys hashed with GetTypeHash and compared with ==
// (so FString and FName keys ignore case). Iteration follows insertion order; removal keeps
// the order of the rest. References to values stay valid until that entry is removed.
#pragma once

#include "Containers/Array.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"

#include <list>
#include <unordered_map>

// Keeps the entries in a std::list, which sets the iteration order, and finds them through a hash
// index that points into that list. List nodes do not move, which keeps the index and outside
// references valid while other entries come and go. Adding therefore fills the list before the
// index, and removal clears the index before the list. A stored key must not change its hash or
// equality.
template <typename KeyType, typename ValueType>
class TMap
{
public:
	using ElementType = TPair<KeyType, ValueType>;

	TMap() = default;
	TMap(std::initializer_list<ElementType> Init) { for (const ElementType& E : Init) { Add(E.Key, E.Value); } }
	// Re-adds the entries, because a copied index would still point into Other's list.
	TMap(const TMap& Other) { for (const ElementType& E : Other.Entries) { Add(E.Key, E.Value); } }
	// Moving a list keeps its nodes, so the moved index still points at the right entries.
	TMap(TMap&& Other) noexcept = default;
	TMap& operator=(const TMap& Other)
	{
		// The copy is complete before this map gives up its old content.
		if (this != &Other) { TMap Copy(Other); *this = std::move(Copy); }
		return *this;
	}
	TMap& operator=(TMap&& Other) noexcept = default;

	int32 Num() const { return static_cast<int32>(Entries.size()); }
	bool IsEmpty() const { return Entries.empty(); }
	void Empty(int32 = 0) { Index.clear(); Entries.clear(); }
	void Reset() { Empty(); }
	// Reserves hash buckets only; list nodes are still allocated one by one.
	void Reserve(int32 Count) { Index.reserve(static_cast<size_t>(Count)); }

	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, std::move(Value)); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(std::move(Key), std::move(Value)); }
	// Resets the value to ValueType() when the key already exists, whereas FindOrAdd leaves it
	// alone.
	ValueType& Add(const KeyType& Key) { return Emplace(Key, ValueType()); }
	template <typename K, typename V>
	ValueType& Emplace(K&& Key, V&& Value)
	{
		// An existing entry keeps its place and its stored key; only the value changes. With
		// FString keys, adding "ABC" over "abc" leaves the key spelled "abc".
		if (ValueType* Existing = Find(Key))
		{
			*Existing = std::forward<V>(Value);
			return *Existing;
		}
		Entries.push_back(ElementType(KeyType(std::forward<K>(Key)), ValueType(std::forward<V>(Value))));
		auto It = std::prev(Entries.end());
		// The index must point at the key inside the list node, not at the caller's Key, which may
		// be gone after the call.
		Index.emplace(&It->Key, It);
		return It->Value;
	}
	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Existing = Find(Key)) { return *Existing; }
		return Emplace(Key, ValueType());
	}
	ValueType& FindOrAdd(const KeyType& Key, const ValueType& Default)
	{
		if (ValueType* Existing = Find(Key)) { return *Existing; }
		return Emplace(Key, Default);
	}

	ValueType* Find(const KeyType& Key)
	{
		const auto It = Index.find(&Key);
		return It == Index.end() ? nullptr : &It->second->Value;
	}
	const ValueType* Find(const KeyType& Key) const
	{
		const auto It = Index.find(&Key);
		return It == Index.end() ? nullptr : &It->second->Value;
	}
	// Returns a copy, or a default ValueType when the key is missing, so changing the result does
	// not touch the map.
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Found = Find(Key);
		return Found ? *Found : ValueType();
	}
	ValueType& FindChecked(const KeyType& Key) { ValueType* Found = Find(Key); check(Found); return *Found; }
	const ValueType& FindChecked(const KeyType& Key) const { const ValueType* Found = Find(Key); check(Found); return *Found; }
	// Never inserts, unlike std::map: a missing key fails the check.
	ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
	const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }
	bool Contains(const KeyType& Key) const { return Index.find(&Key) != Index.end(); }
	const KeyType* FindKey(const ValueType& Value) const
	{
		// Values are not indexed, so this scans the list and gives the first match in iteration
		// order.
		for (const ElementType& E : Entries) { if (E.Value == Value) { return &E.Key; } }
		return nullptr;
	}

	int32 Remove(const KeyType& Key)
	{
		const auto It = Index.find(&Key);
		if (It == Index.end()) { return 0; }
		const auto EntryIt = It->second;
		// The index entry goes first, since it refers to the key in the list node. Key may be that
		// very key, so it is not used after this point.
		Index.erase(It);
		Entries.erase(EntryIt);
		return 1;
	}
	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
	{
		ValueType* Found = Find(Key);
		if (!Found) { return false; }
		// OutValue is written only when the key exists; its value is moved out just before the
		// entry is destroyed.
		OutValue = std::move(*Found);
		Remove(Key);
		return true;
	}
	template <typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		int32 Removed = 0;
		for (auto It = Entries.begin(); It != Entries.end();)
		{
			// Erasing from the index hashes and compares the key, so it has to happen while the
			// node is alive.
			if (Pred(*It)) { Index.erase(&It->Key); It = Entries.erase(It); ++Removed; }
			else { ++It; }
		}
		return Removed;
	}

	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& E : Entries) { OutKeys.Add(E.Key); }
		return OutKeys.Num();
	}
	void GenerateKeyArray(TArray<KeyType>& OutKeys) const { GetKeys(OutKeys); }
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset();
		for (const ElementType& E : Entries) { OutValues.Add(E.Value); }
	}
	template <typename Predicate>
	void KeySort(Predicate Pred) { Entries.sort([&Pred](const ElementType& A, const ElementType& B) { return Pred(A.Key, B.Key); }); }
	template <typename Predicate>
	void ValueSort(Predicate Pred) { Entries.sort([&Pred](const ElementType& A, const ElementType& B) { return Pred(A.Value, B.Value); }); }

	auto begin() { return Entries.begin(); }
	auto end() { return Entries.end(); }
	auto begin() const { return Entries.begin(); }
	auto end() const { return Entries.end(); }

	bool operator==(const TMap& Other) const
	{
		// With equal counts and unique keys, finding all of this map's entries in Other is enough.
		// Order is ignored: {A:1, B:2} equals {B:2, A:1}.
		if (Num() != Other.Num()) { return false; }
		for (const ElementType& E : Entries)
		{
			const ValueType* V = Other.Find(E.Key);
			if (!V || !(*V == E.Value)) { return false; }
		}
		return true;
	}

private:
	// Hashes the key behind the pointer, not the address, so a lookup can pass the address of the
	// caller's key without copying it.
	struct FHash { size_t operator()(const KeyType* Key) const { return GetTypeHash(*Key); } };
	struct FEqual { bool operator()(const KeyType* A, const KeyType* B) const { return *A == *B; } };
	using FList = std::list<ElementType>;

	FList Entries;
	std::unordered_map<const KeyType*, typename FList::iterator, FHash, FEqual> Index;
};
