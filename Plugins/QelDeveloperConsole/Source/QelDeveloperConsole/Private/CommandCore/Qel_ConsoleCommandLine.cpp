/*
 * Cuts a typed line into tokens, puts text back into a form that can be cut again, and converts
 * integers and doubles to and from text. Tokenize and Quote are a pair: the two escapes Quote
 * writes are the ones Tokenize undoes inside quotes, so a change to either needs its match in the
 * other. The number functions build their text from std::to_chars, which ignores the locale. The
 * cutting functions share one test for a surrogate pair lying across the cut.
 */
#include "Qel_ConsoleCommandLine.h"

#include <bit>
#include <charconv>
#include <cmath>

#include <algorithm>

namespace QelConsole
{
	TArray<FQel_ConsoleToken> Tokenize(const FString& Line)
	{
		TArray<FQel_ConsoleToken> Tokens;
		const std::u16string_view Text = Line.View();
		const int32 Length = Line.Len();
		int32 Pos = 0;
		while (true)
		{
			while (Pos < Length && FChar::IsWhitespace(Text[Pos]))
			{
				++Pos;
			}
			if (Pos >= Length)
			{
				// Leaving only here, after white space is skipped, means trailing spaces add no
				// empty token and a blank line gives an empty array.
				return Tokens;
			}
			FQel_ConsoleToken& Token = Tokens.AddDefaulted_GetRef();
			Token.Start = Pos;
			bool bQuoted = false;
			while (Pos < Length)
			{
				const TCHAR C = Text[Pos];
				if (!bQuoted && FChar::IsWhitespace(C))
				{
					break;
				}
				if (C == u'"')
				{
					bQuoted = !bQuoted;
					++Pos;
					// Quotes do not end a token, so ab"c d"e yields the single token abc de.
					continue;
				}
				// The bound on Pos + 1 keeps a backslash at the very end of the line from reading
				// past it; that backslash is then kept as an ordinary character.
				if (bQuoted && C == u'\\' && Pos + 1 < Length && (Text[Pos + 1] == u'"' || Text[Pos + 1] == u'\\'))
				{
					Token.Text.AppendChar(Text[Pos + 1]);
					Pos += 2;
					continue;
				}
				Token.Text.AppendChar(C);
				++Pos;
			}
			Token.End = Pos;
			Token.bClosed = !bQuoted;
		}
	}

	FString Quote(const FString& Text)
	{
		// An empty text must become "", or it would vanish from the line and shift the arguments
		// after it.
		bool bNeedsQuotes = Text.IsEmpty();
		for (const TCHAR C : Text)
		{
			// Any white space that Tokenize splits at is quoted (a value holding U+3000 or a form feed
			// would otherwise come back as two arguments); line breaks are left alone, since a line
			// holding one is refused before it is ever split.
			if (C == u'"' || (FChar::IsWhitespace(C) && C != u'\n' && C != u'\r'))
			{
				bNeedsQuotes = true;
				break;
			}
		}
		if (!bNeedsQuotes)
		{
			return Text;
		}
		FString Result;
		Result.Reserve(Text.Len() + 2);
		Result.AppendChar(u'"');
		for (const TCHAR C : Text)
		{
			if (C == u'\\' || C == u'"')
			{
				Result.AppendChar(u'\\');
			}
			Result.AppendChar(C);
		}
		Result.AppendChar(u'"');
		return Result;
	}

	FString ParseValue(const FString& Text)
	{
		FString Value = Text.TrimStartAndEnd();
		// A single character comes back unchanged, so a lone quote or a lone = is kept as the
		// value.
		if (Value.Len() < 2)
		{
			return Value;
		}
		if (Value[0] == u'"' && Value[Value.Len() - 1] == u'"')
		{
			Value = Value.Mid(1, Value.Len() - 2);
		}
		// Tested after the quotes are gone, so "=5" gives 5, whereas ="5" does not start with a
		// quote and gives "5" with its quotes.
		if (!Value.IsEmpty() && Value[0] == u'=')
		{
			Value.RightChopInline(1);
		}
		return Value;
	}

	bool ParseInteger(const FString& Text, const FString& TypeName, FString& OutNormalised, double& OutValue)
	{
		const FString Trimmed = Text.TrimStartAndEnd();
		if (Trimmed.IsEmpty())
		{
			return false;
		}
		const bool bUnsigned = TypeName.StartsWith(TEXT("uint"), ESearchCase::IgnoreCase);
		// 64 and 16 are tried before 8, and a name with none of these endings counts as 32 bits
		// wide.
		const int32 Width = TypeName.EndsWith(TEXT("64")) ? 64 : TypeName.EndsWith(TEXT("16")) ? 16 : TypeName.EndsWith(TEXT("8")) ? 8 : 32;

		int32 Pos = 0;
		bool bNegative = false;
		if (Trimmed[0] == u'-')
		{
			if (bUnsigned)
			{
				return false;
			}
			bNegative = true;
			++Pos;
		}
		else if (Trimmed[0] == u'+')
		{
			++Pos;
		}
		if (Pos >= Trimmed.Len())
		{
			return false;
		}

		uint64 Largest = 0;
		if (bUnsigned)
		{
			Largest = Width == 64 ? MAX_uint64 : (uint64(1) << Width) - 1;
		}
		else
		{
			// Two's complement reaches one further below zero: for int8 the limit is 127, or 128
			// after a minus sign.
			Largest = (uint64(1) << (Width - 1)) - (bNegative ? 0 : 1);
		}

		uint64 Magnitude = 0;
		for (; Pos < Trimmed.Len(); ++Pos)
		{
			const TCHAR C = Trimmed[Pos];
			if (!FChar::IsDigit(C))
			{
				return false;
			}
			const uint64 Digit = static_cast<uint64>(C - u'0');
			// Checked before multiplying, so Magnitude cannot wrap even at 64 bits. For int8 and
			// 128: at the last digit Magnitude is 12 and (127 - 8) / 10 is 11, so it is refused;
			// for -128 the bound is (128 - 8) / 10 = 12 and it passes.
			if (Magnitude > (Largest - Digit) / 10)
			{
				return false;
			}
			Magnitude = Magnitude * 10 + Digit;
		}

		char Buffer[24];
		const auto Written = std::to_chars(Buffer, Buffer + sizeof(Buffer), Magnitude);
		const bool bBelowZero = bNegative && Magnitude != 0;
		FString Normalised;
		if (bBelowZero)
		{
			Normalised.AppendChar(u'-');
		}
		for (const char* P = Buffer; P < Written.ptr; ++P)
		{
			Normalised.AppendChar(static_cast<TCHAR>(*P));
		}
		// "-0" reads as plain zero, never as a negative zero that would print as "-0".
		const double Value = static_cast<double>(Magnitude);
		OutNormalised = std::move(Normalised);
		// A double holds integers exactly only up to 2^53, so for larger 64-bit values the text in
		// OutNormalised is the exact one.
		OutValue = bBelowZero ? -Value : Value;
		return true;
	}

	FString NumberToString(double Value)
	{
		const uint64 Bits = std::bit_cast<uint64>(Value);
		constexpr uint64 SignBit = uint64(1) << 63;
		constexpr uint64 QuietBit = uint64(1) << 51;
		constexpr uint64 MantissaMask = (uint64(1) << 52) - 1;

		FString Result;
		// The sign comes from the bit rather than a comparison with zero, which would miss
		// negative zero and NaN; -0.0 prints as "-0".
		if (Bits & SignBit)
		{
			Result.AppendChar(u'-');
		}
		if (std::isnan(Value))
		{
			// The C library of one platform spells these, another does not; they are written here alike everywhere.
			const uint64 Mantissa = Bits & MantissaMask;
			if (!(Mantissa & QuietBit))
			{
				Result.Append(TEXT("nan(snan)"));
			}
			else if ((Bits & SignBit) && Mantissa == QuietBit)
			{
				Result.Append(TEXT("nan(ind)"));
			}
			else
			{
				Result.Append(TEXT("nan"));
			}
			return Result;
		}
		const double Magnitude = std::fabs(Value);
		if (std::isinf(Magnitude))
		{
			Result.Append(TEXT("inf"));
			return Result;
		}
		char Buffer[64];
		const auto Written = std::to_chars(Buffer, Buffer + sizeof(Buffer), Magnitude);
		for (const char* P = Buffer; P < Written.ptr; ++P)
		{
			Result.AppendChar(static_cast<TCHAR>(*P));
		}
		return Result;
	}

	int32 LengthWithoutSplitting(const TCHAR* Text, int32 Length, int32 MaxLength)
	{
		if (MaxLength >= Length)
		{
			return std::max(Length, 0);
		}
		if (MaxLength <= 0)
		{
			return 0;
		}
		// Text[MaxLength] is in range because MaxLength is below Length here. With a pair at
		// indexes 3 and 4, a MaxLength of 4 gives 3.
		return FChar::IsHighSurrogate(Text[MaxLength - 1]) && FChar::IsLowSurrogate(Text[MaxLength]) ? MaxLength - 1 : MaxLength;
	}

	FString LeftWithoutSplitting(const FString& Text, int32 MaxLength)
	{
		return Text.Left(LengthWithoutSplitting(*Text, Text.Len(), MaxLength));
	}

	FString RightWithoutSplitting(const FString& Text, int32 MaxLength)
	{
		const int32 Length = Text.Len();
		if (MaxLength >= Length)
		{
			return Text;
		}
		if (MaxLength <= 0)
		{
			return FString();
		}
		// At least 1 here, so reading Text[Start - 1] is in bounds. With Length 5, a pair at
		// indexes 1 and 2 and MaxLength 3, Start is 2 and two units are returned.
		const int32 Start = Length - MaxLength;
		const bool bSplits = FChar::IsHighSurrogate(Text[Start - 1]) && FChar::IsLowSurrogate(Text[Start]);
		return Text.Right(bSplits ? MaxLength - 1 : MaxLength);
	}
}
