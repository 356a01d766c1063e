/*
 * Classifies and case-maps single UTF-16 units by binary search in the tables of CharTables.h,
 * which must therefore stay sorted, while IsAlnum and IsAlpha answer ASCII by direct comparison.
 */
#include "Misc/Char.h"

#include "CharTables.h"

#include <algorithm>

namespace
{
	bool InRanges(TCHAR C, const QelCharTables::FCharRange* Ranges, int32 Count)
	{
		const QelCharTables::FCharRange* End = Ranges + Count;
		const QelCharTables::FCharRange* It = std::upper_bound(Ranges, End, static_cast<uint16>(C),
			[](uint16 Value, const QelCharTables::FCharRange& Range) { return Value < Range.First; });
		// The search finds the first range that starts after C, so the range before it is the
		// candidate. With ranges 10-20 and 30-40, 25 stops at the second and fails against 20.
		return It != Ranges && C <= (It - 1)->Last;
	}

	TCHAR Map(TCHAR C, const QelCharTables::FCharMapping* Mappings, int32 Count)
	{
		const QelCharTables::FCharMapping* End = Mappings + Count;
		const QelCharTables::FCharMapping* It = std::lower_bound(Mappings, End, static_cast<uint16>(C),
			[](const QelCharTables::FCharMapping& Mapping, uint16 Value) { return Mapping.From < Value; });
		// A unit without a mapping comes back unchanged.
		return (It != End && It->From == C) ? static_cast<TCHAR>(It->To) : C;
	}
}

bool FChar::IsAlnum(TCHAR C)
{
	if (C < 0x80)
	{
		return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
	}
	return InRanges(C, QelCharTables::AlnumRanges, QelCharTables::AlnumRangeCount);
}

bool FChar::IsAlpha(TCHAR C)
{
	if (C < 0x80)
	{
		return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
	}
	return InRanges(C, QelCharTables::AlphaRanges, QelCharTables::AlphaRangeCount);
}

bool FChar::IsUnicodeDigit(TCHAR C)
{
	return InRanges(C, QelCharTables::DigitRanges, QelCharTables::DigitRangeCount);
}

TCHAR FChar::ToLowerOutsideAscii(TCHAR C)
{
	return Map(C, QelCharTables::LowerMappings, QelCharTables::LowerMappingCount);
}

TCHAR FChar::ToUpperOutsideAscii(TCHAR C)
{
	return Map(C, QelCharTables::UpperMappings, QelCharTables::UpperMappingCount);
}
