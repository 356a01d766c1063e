// Text to value conversions in the engine's Lex form.
//
// LexTryParseString(Out, Text): a whole-text parse; on failure it returns false and leaves Out alone.
// White space (FChar) around the value is allowed.
//   integers  [+|-] decimal digits within the type's range ("-0" is zero, also for unsigned types)
//   reals     as FDefaultValueHelper::ParseDouble: sign, digits, fraction, exponent, and inf/infinity/nan
//             ignoring case; "1e39" does not fit a float and is refused
//   bool      true/yes/on and false/no/off ignoring case, or a decimal integer (non-zero is true)
// LexFromString(Out, Text): the engine's lenient form, never fails: integers and reals read the number at
// the start as FCString::Atoi/Atof do (0 when there is none), limited to the type's range; bool as FString::ToBool.
//
// QelParse::TryParseStrictInteger: an optional sign and decimal digits, nothing else (no white space), within
// int64. For values kept exactly as typed, where a prefix read would pass on something the user did not mean.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

[[nodiscard]] bool LexTryParseString(int8& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(int16& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(int32& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(int64& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(uint8& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(uint16& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(uint64& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(float& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(double& OutValue, const TCHAR* Buffer);
[[nodiscard]] bool LexTryParseString(bool& OutValue, const TCHAR* Buffer);
inline bool LexTryParseString(FString& OutValue, const TCHAR* Buffer) { OutValue = FString(Buffer); return true; }

void LexFromString(int8& OutValue, const TCHAR* Buffer);
void LexFromString(int16& OutValue, const TCHAR* Buffer);
void LexFromString(int32& OutValue, const TCHAR* Buffer);
void LexFromString(int64& OutValue, const TCHAR* Buffer);
void LexFromString(uint8& OutValue, const TCHAR* Buffer);
void LexFromString(uint16& OutValue, const TCHAR* Buffer);
void LexFromString(uint32& OutValue, const TCHAR* Buffer);
void LexFromString(uint64& OutValue, const TCHAR* Buffer);
void LexFromString(float& OutValue, const TCHAR* Buffer);
void LexFromString(double& OutValue, const TCHAR* Buffer);
void LexFromString(bool& OutValue, const TCHAR* Buffer);
inline void LexFromString(FString& OutValue, const TCHAR* Buffer) { OutValue = FString(Buffer); }

namespace QelParse
{
	[[nodiscard]] bool TryParseStrictInteger(const FString& Text, int64& OutValue);
}
