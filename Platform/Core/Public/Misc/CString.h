// FCString: the C string functions engine code calls on TCHAR text.
// Comparisons that ignore case fold each code unit with FChar, never the process locale; results are
// negative, zero or positive. Pointers must not be null.
// Atoi, Atoi64, Atof, Atod and Strtoi keep the C functions' leniency: white space (FChar) before the
// number is skipped, the longest number at the start is read and the rest ignored, and a text without a
// number gives 0. Unlike C, an integer too large for the result saturates at its limits, and a real too
// large gives an infinity. Reals are read as LexTryParseString documents, including "inf" and "nan".
// For whole-text parses that refuse junk, use LexTryParseString or FDefaultValueHelper.
#pragma once

#include "CoreTypes.h"

struct FCString
{
	static int32 Strlen(const TCHAR* String);
	static int32 Strcmp(const TCHAR* A, const TCHAR* B);
	static int32 Stricmp(const TCHAR* A, const TCHAR* B);
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	// The first occurrence of Find in String, or null; an empty Find matches at the start.
	static const TCHAR* Strstr(const TCHAR* String, const TCHAR* Find);
	static const TCHAR* Stristr(const TCHAR* String, const TCHAR* Find);

	static int32 Atoi(const TCHAR* String);
	static int64 Atoi64(const TCHAR* String);
	static float Atof(const TCHAR* String);
	static double Atod(const TCHAR* String);
	// Base 0 picks the base from the prefix ("0x" hexadecimal, a leading 0 octal); End, when given, receives
	// the first code unit after the number (String itself when there is none).
	static int32 Strtoi(const TCHAR* Start, TCHAR** End, int32 Base);
	static int64 Strtoi64(const TCHAR* Start, TCHAR** End, int32 Base);

	// An optional sign, then digits with at most one '.', and nothing else; at least one digit.
	static bool IsNumeric(const TCHAR* String);
};
