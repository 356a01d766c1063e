// FDefaultValueHelper: whole-text number parses. The text, with white space (FChar) allowed around it,
// must be exactly one number; anything else is refused and leaves OutVal alone.
//   ParseInt, ParseInt64   [+|-] decimal digits, or [+|-] "0x"/"0X" hexadecimal digits; within the type's range.
//   ParseFloat, ParseDouble [+|-] (digits [. digits] | . digits) [(e|E) [+|-] digits], and the words
//                           inf, infinity, nan (optionally "nan(...)") ignoring case, with an optional sign.
//                           A value beyond the type's range is refused; one too small to represent reads as zero.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

struct FDefaultValueHelper
{
	[[nodiscard]] static bool ParseInt(const FString& Source, int32& OutVal);
	[[nodiscard]] static bool ParseInt64(const FString& Source, int64& OutVal);
	[[nodiscard]] static bool ParseFloat(const FString& Source, float& OutVal);
	[[nodiscard]] static bool ParseDouble(const FString& Source, double& OutVal);
};
