/*
 * Interns names in one process-wide table, so that a name carries two indices instead of its text:
 * one for the exact spelling, which ToString returns, and one shared by the spellings that differ
 * only in case. Entries are never removed, so an index stays valid once given out. Known spellings
 * need only a shared lock; adding one takes the exclusive lock.
 */
#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
	struct FNameTable
	{
		std::shared_mutex Mutex;
		std::unordered_map<std::u16string, uint32> ComparisonByFolded;
		std::unordered_map<std::u16string, uint32> DisplayBySpelling;
		std::deque<std::u16string> Spellings; // index = display index
		std::deque<uint32> ComparisonOfDisplay;

		FNameTable()
		{
			// Index 0 is reserved for None in all four containers.
			Spellings.push_back(u"None");
			ComparisonOfDisplay.push_back(0);
			ComparisonByFolded.emplace(u"none", 0);
			DisplayBySpelling.emplace(u"None", 0);
		}
	};

	FNameTable& Table()
	{
		static FNameTable Instance;
		return Instance;
	}
}

FName::FName(const TCHAR* Text)
{
	if (!Text || !*Text)
	{
		return;
	}
	std::u16string Spelling(Text);
	check(static_cast<int32>(Spelling.size()) <= MaxLength);
	std::u16string Folded = Spelling;
	for (char16_t& C : Folded)
	{
		C = FChar::ToLower(C);
	}
	// Every casing of "none" keeps the members' default indices, as null and empty text do, and
	// adds no spelling to the table.
	if (Folded == u"none")
	{
		return;
	}

	FNameTable& T = Table();
	{
		std::shared_lock Lock(T.Mutex);
		const auto It = T.DisplayBySpelling.find(Spelling);
		if (It != T.DisplayBySpelling.end())
		{
			DisplayIndex = It->second;
			ComparisonIndex = T.ComparisonOfDisplay[DisplayIndex];
			return;
		}
	}
	std::unique_lock Lock(T.Mutex);
	// Searched again because another thread may have added the spelling between the two locks;
	// without this it could get two display indices.
	const auto Existing = T.DisplayBySpelling.find(Spelling);
	if (Existing != T.DisplayBySpelling.end())
	{
		DisplayIndex = Existing->second;
		ComparisonIndex = T.ComparisonOfDisplay[DisplayIndex];
		return;
	}
	auto Comparison = T.ComparisonByFolded.find(Folded);
	if (Comparison == T.ComparisonByFolded.end())
	{
		// In a fresh table "Foo" gets display 1 and comparison 1; a following "foo" gets display 2
		// but finds comparison 1 here.
		Comparison = T.ComparisonByFolded.emplace(Folded, static_cast<uint32>(T.ComparisonByFolded.size())).first;
	}
	// The size before the push is the new entry's index, so both deques must grow together.
	DisplayIndex = static_cast<uint32>(T.Spellings.size());
	ComparisonIndex = Comparison->second;
	T.Spellings.push_back(Spelling);
	T.ComparisonOfDisplay.push_back(ComparisonIndex);
	T.DisplayBySpelling.emplace(std::move(Spelling), DisplayIndex);
}

FString FName::ToString() const
{
	FNameTable& T = Table();
	std::shared_lock Lock(T.Mutex);
	return FString(T.Spellings[DisplayIndex]);
}
