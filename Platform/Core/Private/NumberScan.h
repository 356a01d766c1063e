// Scanners shared by the number parsers (FCString, FDefaultValueHelper, LexTryParseString, FParse,
// the config cache). They read ASCII digits only and never consult the process locale.
#pragma once

#include "CoreTypes.h"

#include <string_view>

namespace QelNumberScan
{
	enum class EStatus : uint8 { NoNumber, Ok, Overflow };

	template <typename T>
	struct FRealPrefix
	{
		size_t Length = 0;
		EStatus Status = EStatus::NoNumber;
		// Ok: the nearest value (a result too small to represent is a zero of the text's sign);
		// Overflow: an infinity of the text's sign.
		T Value = 0;
	};

	// The longest prefix of Text that reads as a real number:
	//   [+|-] (digits [. digits*] | . digits) [(e|E) [+|-] digits]
	//   [+|-] (inf | infinity | nan | nan(letters, digits, _))    the words ignoring case
	// No white space is skipped.
	FRealPrefix<double> ScanDouble(std::u16string_view Text);
	FRealPrefix<float> ScanFloat(std::u16string_view Text);

	struct FIntegerPrefix
	{
		size_t Length = 0;
		EStatus Status = EStatus::NoNumber;
		bool bNegative = false;
		// Ok only: the magnitude (a negative text's absolute value).
		uint64 Magnitude = 0;
	};

	// The longest prefix [+|-] digits in Base (2..36). With Base 16, an optional "0x"/"0X" follows the sign;
	// with Base 0 the prefix picks it: "0x" hexadecimal, a leading 0 octal, else decimal (as strtol does).
	// Overflow: the digits do not fit in 64 bits (Length still covers them all).
	FIntegerPrefix ScanInteger(std::u16string_view Text, int32 Base);

	std::u16string_view TrimWhitespace(std::u16string_view Text);
	size_t SkipWhitespace(std::u16string_view Text);

	// Whole-text parses: Text must be exactly one number, with white space allowed around it when asked.
	bool ParseWholeDouble(std::u16string_view Text, bool bAllowWhitespace, double& OutValue);
	bool ParseWholeFloat(std::u16string_view Text, bool bAllowWhitespace, float& OutValue);
	// Signed result within [Min, Max]; bAllowHex accepts "0x" digits after the sign.
	bool ParseWholeSigned(std::u16string_view Text, bool bAllowWhitespace, bool bAllowHex, int64 Min, int64 Max, int64& OutValue);
	// Unsigned result within [0, Max]; "-0" is zero, any other negative is refused.
	bool ParseWholeUnsigned(std::u16string_view Text, bool bAllowWhitespace, uint64 Max, uint64& OutValue);

	// Saturating conversions of a prefix scan, for the lenient C-style functions.
	int64 SaturateSigned(const FIntegerPrefix& Scan, int64 Min, int64 Max);
}
