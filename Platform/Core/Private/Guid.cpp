/*
 * Creates random GUIDs, parses them from text and prints them. A GUID is handled as four 32-bit
 * words, and the hyphenated layout cuts across the middle two. Parsing picks the layout by text
 * length alone, and the three formats printed here have the lengths 32, 36 and 38 that it accepts.
 */
#include "Misc/Guid.h"

#include <random>

namespace
{
	// One generator per thread, each seeded from the system's entropy source.
	std::mt19937_64& ThreadGenerator()
	{
		// The initializer runs once in each thread, so drawing numbers needs no lock.
		thread_local std::mt19937_64 Generator = []
		{
			std::random_device Device;
			std::seed_seq Seed{Device(), Device(), Device(), Device(), Device(), Device(), Device(), Device()};
			return std::mt19937_64(Seed);
		}();
		return Generator;
	}

	// Stops at the first character that is not a hex digit and writes Out only on success. Count
	// may be at most 8, or the top digits are shifted out.
	bool ReadHex(const TCHAR* Text, int32 Count, uint32& Out)
	{
		uint32 Value = 0;
		for (int32 I = 0; I < Count; ++I)
		{
			const TCHAR C = Text[I];
			uint32 Digit = 0;
			if (C >= u'0' && C <= u'9') { Digit = C - u'0'; }
			else if (C >= u'a' && C <= u'f') { Digit = C - u'a' + 10; }
			else if (C >= u'A' && C <= u'F') { Digit = C - u'A' + 10; }
			else { return false; }
			Value = (Value << 4) | Digit;
		}
		Out = Value;
		return true;
	}

	// Reads "8-4-4-4-12" from the 36 code units at Text.
	bool ReadHyphenated(const TCHAR* Text, FGuid& Out)
	{
		if (Text[8] != u'-' || Text[13] != u'-' || Text[18] != u'-' || Text[23] != u'-')
		{
			return false;
		}
		uint32 A, B1, B2, C1, C2, D;
		// The last group has 12 digits: four fill the low half of the third word, eight form the
		// fourth.
		if (!ReadHex(Text, 8, A) || !ReadHex(Text + 9, 4, B1) || !ReadHex(Text + 14, 4, B2)
			|| !ReadHex(Text + 19, 4, C1) || !ReadHex(Text + 24, 4, C2) || !ReadHex(Text + 28, 8, D))
		{
			return false;
		}
		Out = FGuid(A, (B1 << 16) | B2, (C1 << 16) | C2, D);
		return true;
	}
}

FGuid FGuid::NewGuid()
{
	std::mt19937_64& Generator = ThreadGenerator();
	FGuid Guid;
	// Depends on a default FGuid being invalid, so that the loop runs at least once; an invalid
	// draw is thrown away.
	while (!Guid.IsValid())
	{
		const uint64 High = Generator();
		const uint64 Low = Generator();
		Guid = FGuid(static_cast<uint32>(High >> 32), static_cast<uint32>(High), static_cast<uint32>(Low >> 32), static_cast<uint32>(Low));
	}
	return Guid;
}

bool FGuid::Parse(const FString& Text, FGuid& OutGuid)
{
	const TCHAR* Chars = *Text;
	FGuid Result;
	// Fixing the length first keeps every index used below inside the text.
	switch (Text.Len())
	{
	case 32:
		if (!ReadHex(Chars, 8, Result.A) || !ReadHex(Chars + 8, 8, Result.B) || !ReadHex(Chars + 16, 8, Result.C) || !ReadHex(Chars + 24, 8, Result.D))
		{
			return false;
		}
		break;
	case 36:
		if (!ReadHyphenated(Chars, Result))
		{
			return false;
		}
		break;
	case 38:
		if (Chars[0] != u'{' || Chars[37] != u'}' || !ReadHyphenated(Chars + 1, Result))
		{
			return false;
		}
		break;
	default:
		return false;
	}
	OutGuid = Result;
	return true;
}

FString FGuid::ToString(EGuidFormats Format) const
{
	switch (Format)
	{
	case EGuidFormats::DigitsWithHyphens:
		// Splits a middle word into halves: B = 0x12345678 prints as "1234-5678".
		return FString::Printf(TEXT("%08X-%04X-%04X-%04X-%04X%08X"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensInBraces:
		return FString::Printf(TEXT("{%08X-%04X-%04X-%04X-%04X%08X}"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::Digits:
	default:
		return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
	}
}
