// Character classification and case mapping for UTF-16 code units.
// Fixed tables (Unicode 14, Basic Multilingual Plane), never the process locale, so that every
// machine in a session classifies and folds text alike. Surrogate code units are neither letters nor space.
#pragma once

#include "CoreTypes.h"

struct FChar
{
	// U+0009-U+000D, U+0020, U+1680, U+2000-U+2006, U+2008-U+200A, U+2028, U+2029, U+205F, U+3000.
	static constexpr bool IsWhitespace(TCHAR C)
	{
		return (C >= 0x09 && C <= 0x0D) || C == 0x20 || C == 0x1680 || (C >= 0x2000 && C <= 0x2006)
			|| (C >= 0x2008 && C <= 0x200A) || C == 0x2028 || C == 0x2029 || C == 0x205F || C == 0x3000;
	}
	static constexpr bool IsLinebreak(TCHAR C) { return (C >= 0x0A && C <= 0x0D) || C == 0x85 || C == 0x2028 || C == 0x2029; }
	// ASCII decimal digits only: every number parser of the platform reads ASCII digits, whatever the text's script.
	static constexpr bool IsDigit(TCHAR C) { return C >= u'0' && C <= u'9'; }
	static constexpr bool IsHexDigit(TCHAR C) { return IsDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F'); }
	static constexpr bool IsHighSurrogate(TCHAR C) { return C >= 0xD800 && C <= 0xDBFF; }
	static constexpr bool IsLowSurrogate(TCHAR C) { return C >= 0xDC00 && C <= 0xDFFF; }
	// Unicode letters and digits (categories L* and N*).
	static bool IsAlnum(TCHAR C);
	static bool IsAlpha(TCHAR C);
	static bool IsUnicodeDigit(TCHAR C);
	// Inline for ASCII, which nearly every name and key is.
	static TCHAR ToLower(TCHAR C) { return C < 0x80 ? ((C >= u'A' && C <= u'Z') ? static_cast<TCHAR>(C + 32) : C) : ToLowerOutsideAscii(C); }
	static TCHAR ToUpper(TCHAR C) { return C < 0x80 ? ((C >= u'a' && C <= u'z') ? static_cast<TCHAR>(C - 32) : C) : ToUpperOutsideAscii(C); }
	static bool IsUpper(TCHAR C) { return ToLower(C) != C; }
	static bool IsLower(TCHAR C) { return ToUpper(C) != C; }
	static constexpr int32 ConvertCharDigitToInt(TCHAR C) { return static_cast<int32>(C - u'0'); }

private:
	static TCHAR ToLowerOutsideAscii(TCHAR C);
	static TCHAR ToUpperOutsideAscii(TCHAR C);
};
