// FName: an interned name. Equality and hashing ignore case; each FName keeps the spelling it was
// made with (ToString). The empty text and "None" (any case) are NAME_None, whose text is "None".
// Making a name adds its text to the process's name table for good; a name longer than NAME_SIZE - 1
// code units is a programmer error, as in the engine. A lookup with FNAME_Find adds nothing: it gives the
// name already made from that text (ignoring case), or NAME_None, also for text too long to be a name.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

enum EName { NAME_None = 0 };
enum EFindName { FNAME_Find, FNAME_Add };
constexpr int32 NAME_SIZE = 1024;

class FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Text) : FName(Text, FNAME_Add) {}
	FName(const TCHAR* Text, EFindName FindType);
	FName(const FString& Text) : FName(*Text) {}
	FName(const FString& Text, EFindName FindType) : FName(*Text, FindType) {}
	FName(const char* Text) : FName(FString(Text)) {}

	bool IsNone() const { return ComparisonIndex == 0; }
	bool IsValid() const { return true; }
	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	uint32 GetComparisonIndex() const { return ComparisonIndex; }
	bool IsEqual(const FName& Other, ESearchCase::Type SearchCase) const
	{
		return SearchCase == ESearchCase::IgnoreCase ? ComparisonIndex == Other.ComparisonIndex : DisplayIndex == Other.DisplayIndex;
	}

	friend bool operator==(const FName& A, const FName& B) { return A.ComparisonIndex == B.ComparisonIndex; }
	friend bool operator==(const FName& A, EName B) { return B == NAME_None && A.IsNone(); }
	// Orders by text ignoring case (stable across runs, unlike the interning order).
	bool LexicalLess(const FName& Other) const { return ToString().Compare(Other.ToString(), ESearchCase::IgnoreCase) < 0; }
	friend bool operator<(const FName& A, const FName& B) { return A.LexicalLess(B); }

	static constexpr int32 MaxLength = NAME_SIZE - 1;

private:
	uint32 ComparisonIndex = 0; // one per case-folded text; 0 is None
	uint32 DisplayIndex = 0;    // one per exact spelling
};

inline uint32 GetTypeHash(const FName& Name) { return GetTypeHash(Name.GetComparisonIndex()); }
inline FString LexToString(const FName& Name) { return Name.ToString(); }
