/*
 * Declares the constant tables, each with its entry count, that character classification and case
 * mapping search; range ends are inclusive, and entries must be in ascending order.
 */
#pragma once

#include "CoreTypes.h"

namespace QelCharTables
{
	struct FCharRange { uint16 First; uint16 Last; };
	struct FCharMapping { uint16 From; uint16 To; };

	extern const FCharRange AlnumRanges[];
	extern const int32 AlnumRangeCount;
	extern const FCharRange AlphaRanges[];
	extern const int32 AlphaRangeCount;
	extern const FCharRange DigitRanges[];
	extern const int32 DigitRangeCount;
	extern const FCharMapping LowerMappings[];
	extern const int32 LowerMappingCount;
	extern const FCharMapping UpperMappings[];
	extern const int32 UpperMappingCount;
}
