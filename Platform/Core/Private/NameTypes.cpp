/*
 * Interns name strings in one process-wide table, so that a name is held as two indices. The
 * comparison index is shared by spellings that differ only in case, while the display index
 * belongs to one exact spelling and leads ToString back to the text. Constructors read under a
 * shared lock and take the exclusive lock only to add. Entries are never removed, so an index once
 * given out stays valid.
 */
#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
	// Making "Foo" and then "foo" in a fresh table gives display indices 1 and 2, both with
	// comparison index 1, and FirstDisplayOfComparison[1] is 1.
	struct FNameTable
	{
		std::shared_mutex Mutex;
		std::unordered_map<std::u16string, uint32> ComparisonByFolded;
		std::unordered_map<std::u16string, uint32> DisplayBySpelling;
		std::deque<std::u16string> Spellings; // index = display index
		std::deque<uint32> ComparisonOfDisplay;
		std::deque<uint32> FirstDisplayOfComparison; // index = comparison index

		FNameTable()
		{
			Spellings.push_back(u"None");
			ComparisonOfDisplay.push_back(0);
			FirstDisplayOfComparison.push_back(0);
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

FName::FName(const TCHAR* Text, EFindName FindType)
{
	if (!Text || !*Text)
	{
		return;
	}
	std::u16string Spelling(Text);
	// No stored name exceeds the limit, so an overlong search simply finds nothing instead of
	// tripping the check below.
	if (FindType == FNAME_Find && static_cast<int32>(Spelling.size()) > MaxLength)
	{
		return;
	}
	check(static_cast<int32>(Spelling.size()) <= MaxLength);
	std::u16string Folded = Spelling;
	for (char16_t& C : Folded)
	{
		C = FChar::ToLower(C);
	}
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
	if (FindType == FNAME_Find)
	{
		// Another spelling of a known name finds that name, shown as first spelled.
		std::shared_lock Lock(T.Mutex);
		const auto Comparison = T.ComparisonByFolded.find(Folded);
		if (Comparison != T.ComparisonByFolded.end())
		{
			ComparisonIndex = Comparison->second;
			DisplayIndex = T.FirstDisplayOfComparison[ComparisonIndex];
		}
		return;
	}
	std::unique_lock Lock(T.Mutex);
	// Looked up again because another thread may have added the spelling between the shared lock
	// and this one.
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
		Comparison = T.ComparisonByFolded.emplace(Folded, static_cast<uint32>(T.ComparisonByFolded.size())).first;
	}
	DisplayIndex = static_cast<uint32>(T.Spellings.size());
	ComparisonIndex = Comparison->second;
	// Equality holds only when the comparison index was created just above, so the first spelling
	// is kept for later ones.
	if (ComparisonIndex == T.FirstDisplayOfComparison.size())
	{
		T.FirstDisplayOfComparison.push_back(DisplayIndex);
	}
	T.Spellings.push_back(Spelling);
	T.ComparisonOfDisplay.push_back(ComparisonIndex);
	// Spelling is moved from here, so this must stay after the copy into Spellings.
	T.DisplayBySpelling.emplace(std::move(Spelling), DisplayIndex);
}

FString FName::ToString() const
{
	FNameTable& T = Table();
	std::shared_lock Lock(T.Mutex);
	return FString(T.Spellings[DisplayIndex]);
}
