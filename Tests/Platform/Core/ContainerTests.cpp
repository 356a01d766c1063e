/*
 * Pins down the container behaviour that callers can rely on. Maps and sets iterate in insertion
 * order and match string keys without regard to case, optionals keep unset apart from empty, and
 * arrays are tried with ranges at both ends and with themselves as source. The helpers turn keys
 * or elements into UTF-8 strings in iteration order, so one case-sensitive comparison checks
 * content, order and spelling together.
 */
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	template <typename V>
	std::vector<std::string> Keys(const TMap<FString, V>& Map)
	{
		std::vector<std::string> Result;
		for (const auto& Pair : Map) { Result.push_back(Pair.Key.ToUtf8()); }
		return Result;
	}

	std::vector<std::string> Elements(const TSet<FString>& Set)
	{
		std::vector<std::string> Result;
		for (const FString& Element : Set) { Result.push_back(Element.ToUtf8()); }
		return Result;
	}

	using FNames = std::vector<std::string>;
}

TEST(Map, KeepsInsertionOrderThroughReplacementAndRemoval)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("gamma"), 1);
	Map.Add(TEXT("alpha"), 2);
	Map.Add(TEXT("beta"), 3);
	// Replaces the value in place, so alpha keeps its second position. Only removing a key and
	// adding it again moves it to the end, as gamma shows below.
	Map.Add(TEXT("alpha"), 4);
	EXPECT_EQ(Keys(Map), (FNames{"gamma", "alpha", "beta"}));
	EXPECT_EQ(Map.FindRef(TEXT("alpha")), 4);

	EXPECT_EQ(Map.Remove(TEXT("gamma")), 1);
	EXPECT_EQ(Map.Remove(TEXT("gamma")), 0);
	EXPECT_EQ(Keys(Map), (FNames{"alpha", "beta"}));
	Map.Add(TEXT("gamma"), 5);
	EXPECT_EQ(Keys(Map), (FNames{"alpha", "beta", "gamma"}));

	// At this point alpha is 4, beta 3 and gamma 5, so two pairs go and beta stays.
	EXPECT_EQ(Map.RemoveAll([](const TPair<FString, int32>& Pair) { return Pair.Value > 3; }), 2);
	EXPECT_EQ(Keys(Map), (FNames{"beta"}));
	// FindRef gives a default value for a missing key, which looks the same as a stored 0. Find
	// tells the two apart by returning null.
	EXPECT_EQ(Map.FindRef(TEXT("alpha")), 0);
	EXPECT_EQ(Map.Find(TEXT("alpha")), nullptr);
	EXPECT_TRUE(Map.Contains(TEXT("beta")));
}

TEST(Map, StringKeysIgnoreCaseAndKeepTheirFirstSpelling)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("r.VSync"), 1);
	// Overwrites the value but not the key's spelling. The next line finds the same entry, so it
	// ends at 2 + 10 = 12.
	Map.Add(TEXT("R.VSYNC"), 2);
	Map.FindOrAdd(TEXT("r.vsync")) += 10;
	EXPECT_EQ(Map.Num(), 1);
	EXPECT_EQ(Keys(Map), (FNames{"r.VSync"}));
	EXPECT_EQ(Map.FindChecked(TEXT("R.vSync")), 12);
	EXPECT_EQ(Map.FindOrAdd(TEXT("new"), 7), 7);
	// The key exists under another case, so the offered 9 is ignored and the stored 7 comes back.
	EXPECT_EQ(Map.FindOrAdd(TEXT("NEW"), 9), 7);
	int32 Removed = 0;
	EXPECT_TRUE(Map.RemoveAndCopyValue(TEXT("R.VSYNC"), Removed));
	EXPECT_EQ(Removed, 12);
	EXPECT_FALSE(Map.RemoveAndCopyValue(TEXT("r.vsync"), Removed));
	EXPECT_EQ(Keys(Map), (FNames{"new"}));
}

TEST(Map, ValuesStayInPlaceAndCopiesAreIndependent)
{
	TMap<FString, FString> Map;
	// The reference is held across a thousand insertions, so values must not move when the map
	// grows; callers may keep such references.
	FString& First = Map.Add(TEXT("first"), TEXT("one"));
	for (int32 I = 0; I < 1000; ++I)
	{
		Map.Add(FString::Printf(TEXT("key%d"), I), TEXT("value"));
	}
	EXPECT_EQ(First.ToUtf8(), "one");
	First = TEXT("changed");
	EXPECT_EQ(Map.FindRef(TEXT("FIRST")).ToUtf8(), "changed");

	TMap<FString, FString> Copy = Map;
	Copy.Remove(TEXT("first"));
	// Replaces an existing entry, so the copy's count falls only by the removed "first", from 1001
	// to 1000.
	Copy.Add(TEXT("key5"), TEXT("copy"));
	EXPECT_EQ(Map.Num(), 1001);
	EXPECT_EQ(Map.FindRef(TEXT("key5")).ToUtf8(), "value");
	EXPECT_EQ(Copy.Num(), 1000);

	TMap<FString, FString> Moved = std::move(Copy);
	EXPECT_EQ(Moved.FindRef(TEXT("KEY5")).ToUtf8(), "copy");
	Moved.Remove(TEXT("key5"));
	EXPECT_FALSE(Moved.Contains(TEXT("key5")));
	// Assigning to a map that was moved from has to restore it fully, order included.
	Copy = Map;
	EXPECT_TRUE(Copy == Map);
	EXPECT_EQ(Keys(Copy), Keys(Map));

	TMap<FString, int32> Sorted;
	Sorted.Add(TEXT("b"), 2);
	Sorted.Add(TEXT("C"), 3);
	Sorted.Add(TEXT("a"), 1);
	// The comparison ignores case; by character code "C" would come before "a". Lookup has to keep
	// working after the entries are reordered.
	Sorted.KeySort([](const FString& A, const FString& B) { return A < B; });
	EXPECT_EQ(Keys(Sorted), (FNames{"a", "b", "C"}));
	EXPECT_EQ(Sorted.FindRef(TEXT("c")), 3);
}

TEST(Set, KeepsInsertionOrderAndIgnoresCaseForStrings)
{
	TSet<FString> Set;
	// Starts as true, so the false below proves that Add writes the flag for a new element too.
	bool bAlready = true;
	Set.Add(TEXT("Stat"), &bAlready);
	EXPECT_FALSE(bAlready);
	Set.Add(TEXT("show"));
	Set.Add(TEXT("STAT"), &bAlready);
	EXPECT_TRUE(bAlready);
	Set.Add(TEXT("r.Fog"));
	EXPECT_EQ(Elements(Set), (FNames{"Stat", "show", "r.Fog"}));
	EXPECT_TRUE(Set.Contains(TEXT("SHOW")));
	ASSERT_NE(Set.Find(TEXT("stat")), nullptr);
	// Adding "STAT" left the first spelling in place.
	EXPECT_EQ(Set.Find(TEXT("stat"))->ToUtf8(), "Stat");

	EXPECT_EQ(Set.Remove(TEXT("SHOW")), 1);
	EXPECT_EQ(Set.Remove(TEXT("show")), 0);
	Set.Add(TEXT("show"));
	EXPECT_EQ(Elements(Set), (FNames{"Stat", "r.Fog", "show"}));
	EXPECT_EQ(Set.Array().Num(), 3);

	TSet<FString> Copy = Set;
	Copy.Remove(TEXT("stat"));
	EXPECT_EQ(Set.Num(), 3);
	EXPECT_EQ(Elements(Copy), (FNames{"r.Fog", "show"}));
}

// An optional holding an empty string, or false, is still set. Copying, moving and assigning must
// carry that distinction over, and an unset source must clear a target that held a value.
TEST(Optional, CopiesKeepSetOrUnset)
{
	const TOptional<FString> Unset;
	const TOptional<FString> Empty(FString{});
	const TOptional<FString> Text(FString(TEXT("value")));

	TOptional<FString> CopyOfUnset = Unset;
	TOptional<FString> CopyOfEmpty = Empty;
	EXPECT_FALSE(CopyOfUnset.IsSet());
	EXPECT_TRUE(CopyOfEmpty.IsSet());
	EXPECT_TRUE(CopyOfEmpty.GetValue().IsEmpty());
	EXPECT_FALSE(CopyOfUnset == CopyOfEmpty);
	EXPECT_EQ(CopyOfUnset.Get(FString(TEXT("fallback"))).ToUtf8(), "fallback");
	EXPECT_EQ(CopyOfEmpty.GetPtrOrNull()->ToUtf8(), "");
	EXPECT_EQ(CopyOfUnset.GetPtrOrNull(), nullptr);

	TOptional<FString> Assigned = Text;
	EXPECT_EQ(Assigned->ToUtf8(), "value");
	Assigned = Unset;
	EXPECT_FALSE(Assigned.IsSet());
	Assigned = Text;
	Assigned.Reset();
	EXPECT_FALSE(Assigned.IsSet());
	EXPECT_EQ(Assigned.Emplace(TEXT("again")).ToUtf8(), "again");
	EXPECT_TRUE(Assigned == TOptional<FString>(FString(TEXT("again"))));

	TOptional<FString> Moved = std::move(CopyOfUnset);
	EXPECT_FALSE(Moved.IsSet());
	EXPECT_FALSE(TOptional<bool>(NullOpt).IsSet());
	EXPECT_TRUE(TOptional<bool>(false).IsSet());
}

TEST(Array, RemoveAtSwapRemovesExactlyTheGivenRange)
{
	struct FCase
	{
		int32 Index;
		int32 Count;
		std::vector<int32> Remaining; // sorted: RemoveAtSwap does not keep order
	};
	// Covers the front, the end, the whole array and an empty range. For {1, 3} the elements 2, 3
	// and 4 go and {1, 5} remain. A range that reaches the end leaves nothing to swap in.
	const FCase Cases[] = {
		{0, 1, {2, 3, 4, 5}}, {4, 1, {1, 2, 3, 4}}, {0, 2, {3, 4, 5}}, {3, 2, {1, 2, 3}}, {1, 3, {1, 5}}, {0, 5, {}}, {2, 0, {1, 2, 3, 4, 5}},
	};
	// Texts too long for the small-string buffer, so that touching a removed element is caught.
	const auto Element = [](int32 Number) { return FString::Printf(TEXT("element number %d of the array"), Number); };
	for (const FCase& Case : Cases)
	{
		TArray<FString> Array;
		for (int32 Number = 1; Number <= 5; ++Number)
		{
			Array.Add(Element(Number));
		}
		Array.RemoveAtSwap(Case.Index, Case.Count);
		TArray<FString> Expected;
		for (const int32 Number : Case.Remaining)
		{
			Expected.Add(Element(Number));
		}
		// The texts differ only in one digit, so sorting puts them in number order, the order in
		// which Expected was built.
		Array.Sort();
		EXPECT_EQ(Array.GetStorage(), Expected.GetStorage()) << Case.Index << "," << Case.Count;
	}
}

// Growing may reallocate the very storage that is being read, so the source must stay readable
// throughout. The sizes go 2, 4, 8, and since the pattern repeats every two elements, index 6
// holds "a".
TEST(Array, AppendingAnArrayToItselfDoublesIt)
{
	TArray<FString> Array{FString(TEXT("a")), FString(TEXT("b"))};
	Array.Append(Array);
	ASSERT_EQ(Array.Num(), 4);
	EXPECT_EQ(Array[3].ToUtf8(), "b");
	Array += Array;
	EXPECT_EQ(Array.Num(), 8);
	EXPECT_EQ(Array[6].ToUtf8(), "a");
}
