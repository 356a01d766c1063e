// FText: display text. This stand-in carries one culture-invariant string: no localisation tables,
// no formatting arguments. Like the engine's, it has no operator==; compare with EqualTo or ToString.
#pragma once

#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

class FText
{
public:
	FText() = default;

	static FText FromString(const FString& Text) { FText Result; Result.Value = Text; return Result; }
	static FText FromString(FString&& Text) { FText Result; Result.Value = std::move(Text); return Result; }
	static FText FromName(const FName& Name) { return FromString(Name.IsNone() ? FString() : Name.ToString()); }
	static FText AsCultureInvariant(const FString& Text) { return FromString(Text); }
	static const FText& GetEmpty() { static const FText Empty; return Empty; }

	const FString& ToString() const { return Value; }
	bool IsEmpty() const { return Value.IsEmpty(); }
	bool IsEmptyOrWhitespace() const { return Value.TrimStartAndEnd().IsEmpty(); }
	// Exact comparison, as the engine's identical-text test.
	bool EqualTo(const FText& Other) const { return Value.Equals(Other.Value, ESearchCase::CaseSensitive); }
	bool EqualToCaseIgnored(const FText& Other) const { return Value.Equals(Other.Value, ESearchCase::IgnoreCase); }
	bool IdenticalTo(const FText& Other) const { return EqualTo(Other); }

private:
	FString Value;
};

#define INVTEXT(InText) FText::AsCultureInvariant(FString(TEXT(InText)))
#define NSLOCTEXT(InNamespace, InKey, InText) FText::FromString(FString(TEXT(InText)))
#define LOCTEXT(InKey, InText) FText::FromString(FString(TEXT(InText)))
