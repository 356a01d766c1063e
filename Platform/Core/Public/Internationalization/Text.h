// FText: display text. This stand-in carries one culture-invariant string: no localisation tables (the
// namespace and key of NSLOCTEXT are dropped). Like the engine's, it has no operator==; compare with
// EqualTo or ToString.
//
// Format fills a pattern's ordered arguments: "{N}", N a decimal index, becomes the text of argument N, in
// one pass (an argument's own braces are never expanded). A brace that opens no index, an index without an
// argument and an unclosed brace stay as written. Integers are written without grouping ("1000").
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

class FFormatArgumentValue;

class FText
{
public:
	FText() = default;

	static FText FromString(const FString& Text) { FText Result; Result.Value = Text; return Result; }
	static FText FromString(FString&& Text) { FText Result; Result.Value = std::move(Text); return Result; }
	static FText FromName(const FName& Name) { return FromString(Name.IsNone() ? FString() : Name.ToString()); }
	static FText AsCultureInvariant(const FString& Text) { return FromString(Text); }
	static FText AsNumber(int32 Number) { return FromString(LexToString(Number)); }
	static const FText& GetEmpty() { static const FText Empty; return Empty; }

	static FText FormatOrdered(const FText& Pattern, const TArray<FFormatArgumentValue>& Arguments);
	template <typename... ArgumentTypes>
	static FText Format(const FText& Pattern, ArgumentTypes&&... Arguments);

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

// One argument of FText::Format: a text, or an integer written as text.
class FFormatArgumentValue
{
public:
	FFormatArgumentValue(const FText& InText) : Text(InText.ToString()) {}
	FFormatArgumentValue(int32 Number) : Text(LexToString(Number)) {}

	const FString& ToString() const { return Text; }

private:
	FString Text;
};

template <typename... ArgumentTypes>
FText FText::Format(const FText& Pattern, ArgumentTypes&&... Arguments)
{
	return FormatOrdered(Pattern, TArray<FFormatArgumentValue>({FFormatArgumentValue(std::forward<ArgumentTypes>(Arguments))...}));
}

#define INVTEXT(InText) FText::AsCultureInvariant(FString(TEXT(InText)))
#define NSLOCTEXT(InNamespace, InKey, InText) FText::FromString(FString(TEXT(InText)))
#define LOCTEXT(InKey, InText) FText::FromString(FString(TEXT(InText)))
