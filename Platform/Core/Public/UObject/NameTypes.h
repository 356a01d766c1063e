// FName: an interned name. Equality and hashing ignore case; each FName keeps the spelling it was
// made with (ToString). The empty text and "None" (any case) are NAME_None, whose text is "None".
// A name longer than NAME_SIZE - 1 code units is a programmer error, as in the engine: callers that
// turn outside text into names check the length first.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

enum EName { NAME_None = 0 };
constexpr int32 NAME_SIZE = 1024;

class FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Text);
	FName(const FString& Text) : FName(*Text) {}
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
