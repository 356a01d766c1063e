/*
 * Implements C-style string operations over UTF-16 units. Comparison and search share templates
 * whose flag folds case one unit at a time; number parsing skips leading whitespace and hands the
 * rest to the QelNumberScan helpers. Null strings are rejected by check and not treated as empty.
 */
#include "Misc/CString.h"

#include "Misc/AssertionMacros.h"
#include "Misc/Char.h"
#include "NumberScan.h"

#include <limits>
#include <string_view>

namespace
{
	std::u16string_view ViewOf(const TCHAR* String)
	{
		check(String);
		return std::u16string_view(String);
	}

	int32 CompareUnits(TCHAR A, TCHAR B)
	{
		return static_cast<int32>(A) - static_cast<int32>(B);
	}

	template <bool bIgnoreCase>
	int32 CompareN(const TCHAR* A, const TCHAR* B, SIZE_T Count)
	{
		check(A && B);
		for (SIZE_T I = 0; I < Count; ++I)
		{
			const TCHAR CA = bIgnoreCase ? FChar::ToLower(A[I]) : A[I];
			const TCHAR CB = bIgnoreCase ? FChar::ToLower(B[I]) : B[I];
			// Stopping at a shared terminator keeps the unbounded calls, which pass the largest
			// SIZE_T as Count, inside both strings. If just one string ends, its 0 differs from
			// the other unit and ends the loop too.
			if (CA != CB || CA == 0)
			{
				return CompareUnits(CA, CB);
			}
		}
		return 0;
	}

	template <bool bIgnoreCase>
	const TCHAR* Search(const TCHAR* String, const TCHAR* Find)
	{
		check(String && Find);
		const SIZE_T FindLength = std::u16string_view(Find).size();
		for (const TCHAR* At = String;; ++At)
		{
			// CompareN stops at the terminator, so a tail shorter than Find mismatches without
			// reading past the end. The test comes before the end check so that an empty Find
			// matches at once, even in an empty String.
			if (CompareN<bIgnoreCase>(At, Find, FindLength) == 0)
			{
				return At;
			}
			if (*At == 0)
			{
				return nullptr;
			}
		}
	}

	template <typename T>
	T ScanLenientInteger(const TCHAR* Start, TCHAR** End, int32 Base, int64 Min, int64 Max)
	{
		const std::u16string_view Text = ViewOf(Start);
		const size_t Skipped = QelNumberScan::SkipWhitespace(Text);
		const QelNumberScan::FIntegerPrefix Scan = QelNumberScan::ScanInteger(Text.substr(Skipped), Base);
		// With no number found, End goes back to Start itself, before any skipped whitespace. For
		// "  42x" in base 10 it points at the x, 2 + 2 units in.
		if (End)
		{
			*End = const_cast<TCHAR*>(Scan.Length == 0 ? Start : Start + Skipped + Scan.Length);
		}
		return static_cast<T>(QelNumberScan::SaturateSigned(Scan, Min, Max));
	}

	template <typename T>
	T ScanLenientReal(const TCHAR* String)
	{
		const std::u16string_view Text = ViewOf(String);
		const std::u16string_view Rest = Text.substr(QelNumberScan::SkipWhitespace(Text));
		if constexpr (sizeof(T) == sizeof(float))
		{
			return QelNumberScan::ScanFloat(Rest).Value;
		}
		else
		{
			return QelNumberScan::ScanDouble(Rest).Value;
		}
	}
}

int32 FCString::Strlen(const TCHAR* String) { return static_cast<int32>(ViewOf(String).size()); }
int32 FCString::Strcmp(const TCHAR* A, const TCHAR* B) { return CompareN<false>(A, B, static_cast<SIZE_T>(-1)); }
int32 FCString::Stricmp(const TCHAR* A, const TCHAR* B) { return CompareN<true>(A, B, static_cast<SIZE_T>(-1)); }
int32 FCString::Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count) { return CompareN<false>(A, B, Count); }
int32 FCString::Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count) { return CompareN<true>(A, B, Count); }
const TCHAR* FCString::Strstr(const TCHAR* String, const TCHAR* Find) { return Search<false>(String, Find); }
const TCHAR* FCString::Stristr(const TCHAR* String, const TCHAR* Find) { return Search<true>(String, Find); }

int32 FCString::Atoi(const TCHAR* String) { return ScanLenientInteger<int32>(String, nullptr, 10, std::numeric_limits<int32>::min(), MAX_int32); }
int64 FCString::Atoi64(const TCHAR* String) { return ScanLenientInteger<int64>(String, nullptr, 10, std::numeric_limits<int64>::min(), MAX_int64); }
float FCString::Atof(const TCHAR* String) { return ScanLenientReal<float>(String); }
double FCString::Atod(const TCHAR* String) { return ScanLenientReal<double>(String); }
int32 FCString::Strtoi(const TCHAR* Start, TCHAR** End, int32 Base) { return ScanLenientInteger<int32>(Start, End, Base, std::numeric_limits<int32>::min(), MAX_int32); }
int64 FCString::Strtoi64(const TCHAR* Start, TCHAR** End, int32 Base) { return ScanLenientInteger<int64>(Start, End, Base, std::numeric_limits<int64>::min(), MAX_int64); }

// Accepts one optional sign, digits and at most one dot, with at least one digit: "-.5" and "5."
// pass, while "", "+", "." and "1e5" do not.
bool FCString::IsNumeric(const TCHAR* String)
{
	const std::u16string_view Text = ViewOf(String);
	size_t I = !Text.empty() && (Text[0] == u'-' || Text[0] == u'+') ? 1 : 0;
	bool bDot = false;
	bool bDigit = false;
	for (; I < Text.size(); ++I)
	{
		if (Text[I] == u'.')
		{
			if (bDot)
			{
				return false;
			}
			bDot = true;
		}
		else if (FChar::IsDigit(Text[I]))
		{
			bDigit = true;
		}
		else
		{
			return false;
		}
	}
	return bDigit;
}
