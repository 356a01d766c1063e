// FGuid: a 128-bit identifier as four 32-bit words A, B, C, D. The all-zero value is the invalid GUID.
// NewGuid is random, never the invalid value, and safe from any thread.
// Text forms (hexadecimal digits upper case):
//   Digits                     "00000000111111112222222233333333"  (the default)
//   DigitsWithHyphens          "00000000-1111-1111-2222-222233333333"
//   DigitsWithHyphensInBraces  "{00000000-1111-1111-2222-222233333333}"
// Parse reads exactly these three forms, either letter case, and nothing else.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

enum class EGuidFormats
{
	Digits,
	DigitsWithHyphens,
	DigitsWithHyphensInBraces,
};

struct FGuid
{
	uint32 A = 0;
	uint32 B = 0;
	uint32 C = 0;
	uint32 D = 0;

	constexpr FGuid() = default;
	constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}

	static FGuid NewGuid();
	// False leaves OutGuid alone.
	[[nodiscard]] static bool Parse(const FString& Text, FGuid& OutGuid);

	constexpr bool IsValid() const { return (A | B | C | D) != 0; }
	constexpr void Invalidate() { A = B = C = D = 0; }
	FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;

	uint32& operator[](int32 Index) { check(Index >= 0 && Index < 4); return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D; }
	const uint32& operator[](int32 Index) const { check(Index >= 0 && Index < 4); return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D; }

	constexpr auto operator<=>(const FGuid&) const = default;
};

inline uint32 GetTypeHash(const FGuid& Guid)
{
	return HashCombine(HashCombine(GetTypeHash(Guid.A), GetTypeHash(Guid.B)), HashCombine(GetTypeHash(Guid.C), GetTypeHash(Guid.D)));
}
inline FString LexToString(const FGuid& Guid) { return Guid.ToString(); }
