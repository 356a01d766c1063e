/*
 * Reads numbers from UTF-16 text in two layers. The scan functions take the longest numeric prefix
 * and report its length, a status and a value; the whole-text parsers call them, refuse anything
 * that doesn't cover the full text or fit the range, and write their output only on success.
 * Integers are gathered as an unsigned magnitude with a separate sign, while reals are copied to
 * an ASCII buffer for std::from_chars. SaturateSigned serves callers that want an out-of-range
 * integer clamped instead of refused.
 */
#include "NumberScan.h"

#include "Misc/Char.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace QelNumberScan
{
	namespace
	{
		// Pos must not exceed the text's length, since the subtraction is unsigned. Word must be
		// given in lower case, because only Text is folded.
		bool MatchWordIgnoringCase(std::u16string_view Text, size_t Pos, std::u16string_view Word)
		{
			if (Text.size() - Pos < Word.size())
			{
				return false;
			}
			for (size_t I = 0; I < Word.size(); ++I)
			{
				if (FChar::ToLower(Text[Pos + I]) != Word[I])
				{
					return false;
				}
			}
			return true;
		}

		// The 99 for a non-digit lies above the largest base, 36, so one "less than Base" test
		// rejects both foreign characters and digits too large for the base.
		int32 DigitValue(TCHAR C)
		{
			if (C >= u'0' && C <= u'9') { return C - u'0'; }
			if (C >= u'a' && C <= u'z') { return C - u'a' + 10; }
			if (C >= u'A' && C <= u'Z') { return C - u'A' + 10; }
			return 99;
		}

		// Tries the words first, then collects sign, digits and exponent in Ascii while tracking
		// the value's decimal size in Magnitude, which later explains a failed conversion. A
		// leading '+' is counted in Length but not copied, because from_chars doesn't accept it.
		template <typename T>
		FRealPrefix<T> ScanReal(std::u16string_view Text)
		{
			FRealPrefix<T> Result;
			size_t I = 0;
			bool bNegative = false;
			if (I < Text.size() && (Text[I] == u'+' || Text[I] == u'-'))
			{
				bNegative = Text[I] == u'-';
				++I;
			}
			const T Sign = bNegative ? T(-1) : T(1);

			if (MatchWordIgnoringCase(Text, I, u"inf"))
			{
				// A partly spelled "infinit" still counts as "inf", with length 3.
				Result.Length = I + (MatchWordIgnoringCase(Text, I, u"infinity") ? 8 : 3);
				Result.Status = EStatus::Ok;
				Result.Value = Sign * std::numeric_limits<T>::infinity();
				return Result;
			}
			if (MatchWordIgnoringCase(Text, I, u"nan"))
			{
				size_t End = I + 3;
				if (End < Text.size() && Text[End] == u'(')
				{
					size_t J = End + 1;
					while (J < Text.size() && (FChar::IsDigit(Text[J]) || (Text[J] < 0x80 && FChar::IsAlpha(Text[J])) || Text[J] == u'_'))
					{
						++J;
					}
					// The bracketed part is taken only when it is closed: "nan(ab)" has length 7,
					// but "nan(ab" has length 3.
					if (J < Text.size() && Text[J] == u')')
					{
						End = J + 1;
					}
				}
				Result.Length = End;
				Result.Status = EStatus::Ok;
				// copysign sets the sign bit directly; multiplying a NaN by -1 isn't certain to.
				Result.Value = std::copysign(std::numeric_limits<T>::quiet_NaN(), Sign);
				return Result;
			}

			std::string Ascii;
			if (bNegative)
			{
				Ascii.push_back('-');
			}
			const size_t IntStart = I;
			while (I < Text.size() && FChar::IsDigit(Text[I])) { ++I; }
			const size_t IntDigits = I - IntStart;
			size_t FracStart = I;
			size_t FracDigits = 0;
			if (I < Text.size() && Text[I] == u'.')
			{
				FracStart = I + 1;
				size_t J = FracStart;
				while (J < Text.size() && FChar::IsDigit(Text[J])) { ++J; }
				FracDigits = J - FracStart;
				// The dot is taken only with a digit on at least one side: "5." and ".5" both have
				// length 2, while "." alone is no number.
				if (IntDigits + FracDigits > 0)
				{
					I = J;
				}
			}
			if (IntDigits + FracDigits == 0)
			{
				return Result;
			}
			for (size_t K = IntStart; K < I; ++K)
			{
				Ascii.push_back(static_cast<char>(Text[K]));
			}

			// Decimal exponent of the value's leading digit plus one, for telling overflow from underflow.
			int64 Magnitude = 0;
			{
				// "123.4" gives 3, "0.5" gives 0 and "0.005" gives -2.
				size_t FirstNonZero = IntStart;
				while (FirstNonZero < IntStart + IntDigits && Text[FirstNonZero] == u'0') { ++FirstNonZero; }
				if (FirstNonZero < IntStart + IntDigits)
				{
					Magnitude = static_cast<int64>(IntStart + IntDigits - FirstNonZero);
				}
				else
				{
					size_t Zeros = 0;
					while (Zeros < FracDigits && Text[FracStart + Zeros] == u'0') { ++Zeros; }
					Magnitude = -static_cast<int64>(Zeros);
				}
			}

			if (I < Text.size() && (Text[I] == u'e' || Text[I] == u'E'))
			{
				size_t J = I + 1;
				bool bExponentNegative = false;
				if (J < Text.size() && (Text[J] == u'+' || Text[J] == u'-'))
				{
					bExponentNegative = Text[J] == u'-';
					++J;
				}
				const size_t ExpDigitsStart = J;
				int64 Exponent = 0;
				while (J < Text.size() && FChar::IsDigit(Text[J]))
				{
					// The cap keeps a very long exponent from overflowing int64. Its remaining
					// digits are still consumed and copied.
					if (Exponent < 1'000'000'000) { Exponent = Exponent * 10 + (Text[J] - u'0'); }
					++J;
				}
				// An 'e' without digits after it is left unread, so "2em" and "2e+" both scan as
				// "2" with length 1.
				if (J > ExpDigitsStart)
				{
					Ascii.push_back('e');
					Ascii.push_back(bExponentNegative ? '-' : '+');
					for (size_t K = ExpDigitsStart; K < J; ++K)
					{
						Ascii.push_back(static_cast<char>(Text[K]));
					}
					Magnitude += bExponentNegative ? -Exponent : Exponent;
					I = J;
				}
			}

			Result.Length = I;
			T Value = 0;
			const auto Converted = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), Value, std::chars_format::general);
			// A range error from from_chars doesn't say in which direction, so Magnitude decides.
			// For a double, "1e400" gives 1 + 400 = 401 and becomes an overflow with infinity;
			// "-1e-400" gives 1 - 400 = -399 and becomes an accepted negative zero.
			if (Converted.ec == std::errc())
			{
				Result.Status = EStatus::Ok;
				Result.Value = Value;
			}
			else if (Magnitude > 0)
			{
				Result.Status = EStatus::Overflow;
				Result.Value = Sign * std::numeric_limits<T>::infinity();
			}
			else
			{
				Result.Status = EStatus::Ok;
				Result.Value = bNegative ? -T(0) : T(0);
			}
			return Result;
		}

		// Empty text and overflow are refused, while a value too small to represent passes as
		// zero. The words for infinity and NaN are accepted too.
		template <typename T>
		bool ParseWholeReal(std::u16string_view Text, bool bAllowWhitespace, T& OutValue)
		{
			if (bAllowWhitespace)
			{
				Text = TrimWhitespace(Text);
			}
			const FRealPrefix<T> Scan = ScanReal<T>(Text);
			if (Scan.Status != EStatus::Ok || Scan.Length != Text.size())
			{
				return false;
			}
			OutValue = Scan.Value;
			return true;
		}
	}

	FRealPrefix<double> ScanDouble(std::u16string_view Text) { return ScanReal<double>(Text); }
	FRealPrefix<float> ScanFloat(std::u16string_view Text) { return ScanReal<float>(Text); }

	FIntegerPrefix ScanInteger(std::u16string_view Text, int32 Base)
	{
		FIntegerPrefix Result;
		size_t I = 0;
		if (I < Text.size() && (Text[I] == u'+' || Text[I] == u'-'))
		{
			Result.bNegative = Text[I] == u'-';
			++I;
		}
		// The prefix counts only when a hex digit follows it. "0xg" therefore reads as the single
		// digit "0" with length 1, both in base 16 and in base 0.
		const bool bHexPrefix = I + 2 < Text.size() && Text[I] == u'0' && (Text[I + 1] == u'x' || Text[I + 1] == u'X') && DigitValue(Text[I + 2]) < 16;
		if (Base == 0)
		{
			Base = bHexPrefix ? 16 : (I < Text.size() && Text[I] == u'0' ? 8 : 10);
		}
		if (Base == 16 && bHexPrefix)
		{
			I += 2;
		}
		// Checked after base 0 has been resolved and before the loop divides by Base.
		if (Base < 2 || Base > 36)
		{
			return Result;
		}
		const size_t DigitsStart = I;
		uint64 Magnitude = 0;
		bool bOverflow = false;
		while (I < Text.size() && DigitValue(Text[I]) < Base)
		{
			const uint64 Digit = static_cast<uint64>(DigitValue(Text[I]));
			// Tests the room before multiplying, since the product itself could wrap. In base 10,
			// 1844674407370955161 followed by 5 just fits; followed by 6, the limit drops to
			// 1844674407370955160 and the number overflows.
			if (Magnitude > (MAX_uint64 - Digit) / static_cast<uint64>(Base))
			{
				bOverflow = true;
			}
			else
			{
				Magnitude = Magnitude * static_cast<uint64>(Base) + Digit;
			}
			// Runs on after an overflow too, so that Length covers all the digits.
			++I;
		}
		// A sign without digits ends here with length 0, though bNegative may already be set.
		if (I == DigitsStart)
		{
			return Result;
		}
		Result.Length = I;
		Result.Status = bOverflow ? EStatus::Overflow : EStatus::Ok;
		Result.Magnitude = bOverflow ? 0 : Magnitude;
		return Result;
	}

	size_t SkipWhitespace(std::u16string_view Text)
	{
		size_t I = 0;
		while (I < Text.size() && FChar::IsWhitespace(Text[I])) { ++I; }
		return I;
	}

	std::u16string_view TrimWhitespace(std::u16string_view Text)
	{
		Text.remove_prefix(SkipWhitespace(Text));
		while (!Text.empty() && FChar::IsWhitespace(Text.back())) { Text.remove_suffix(1); }
		return Text;
	}

	bool ParseWholeDouble(std::u16string_view Text, bool bAllowWhitespace, double& OutValue) { return ParseWholeReal(Text, bAllowWhitespace, OutValue); }
	bool ParseWholeFloat(std::u16string_view Text, bool bAllowWhitespace, float& OutValue) { return ParseWholeReal(Text, bAllowWhitespace, OutValue); }

	bool ParseWholeSigned(std::u16string_view Text, bool bAllowWhitespace, bool bAllowHex, int64 Min, int64 Max, int64& OutValue)
	{
		if (bAllowWhitespace)
		{
			Text = TrimWhitespace(Text);
		}
		const size_t SignLength = !Text.empty() && (Text[0] == u'+' || Text[0] == u'-') ? 1 : 0;
		// Base 16 is chosen only if the prefix is present, because ScanInteger would also take
		// bare hex digits. "-0x1F" gives -31, "ff" is refused, and "010" is ten because base 10 is
		// passed instead of 0. A bare "0x" scans only its "0" and fails the length test.
		const bool bHex = bAllowHex && Text.size() > SignLength + 1 && Text[SignLength] == u'0' && (Text[SignLength + 1] == u'x' || Text[SignLength + 1] == u'X');
		const FIntegerPrefix Scan = ScanInteger(Text, bHex ? 16 : 10);
		if (Scan.Status != EStatus::Ok || Scan.Length != Text.size())
		{
			return false;
		}
		int64 Value = 0;
		if (Scan.bNegative)
		{
			if (Scan.Magnitude > static_cast<uint64>(MAX_int64) + 1)
			{
				return false;
			}
			// The magnitude 2^63 is valid only for a negative number, and int64 can't hold it as a
			// positive value to negate, so the minimum is returned directly.
			Value = Scan.Magnitude == static_cast<uint64>(MAX_int64) + 1 ? std::numeric_limits<int64>::min() : -static_cast<int64>(Scan.Magnitude);
		}
		else
		{
			if (Scan.Magnitude > static_cast<uint64>(MAX_int64))
			{
				return false;
			}
			Value = static_cast<int64>(Scan.Magnitude);
		}
		if (Value < Min || Value > Max)
		{
			return false;
		}
		OutValue = Value;
		return true;
	}

	bool ParseWholeUnsigned(std::u16string_view Text, bool bAllowWhitespace, uint64 Max, uint64& OutValue)
	{
		if (bAllowWhitespace)
		{
			Text = TrimWhitespace(Text);
		}
		const FIntegerPrefix Scan = ScanInteger(Text, 10);
		if (Scan.Status != EStatus::Ok || Scan.Length != Text.size() || (Scan.bNegative && Scan.Magnitude != 0) || Scan.Magnitude > Max)
		{
			return false;
		}
		OutValue = Scan.Magnitude;
		return true;
	}

	// Expects Min at or below zero and Max at or above it. Text without a number gives 0.
	int64 SaturateSigned(const FIntegerPrefix& Scan, int64 Min, int64 Max)
	{
		if (Scan.Status == EStatus::NoNumber)
		{
			return 0;
		}
		if (Scan.Status == EStatus::Overflow)
		{
			return Scan.bNegative ? Min : Max;
		}
		if (Scan.bNegative)
		{
			// Gets the size of Min without negating Min itself, which would overflow for the
			// lowest int64. For -2147483648 the steps are -2147483647, 2147483647 and 2147483648.
			const uint64 Limit = static_cast<uint64>(-(Min + 1)) + 1;
			return Scan.Magnitude >= Limit ? Min : -static_cast<int64>(Scan.Magnitude);
		}
		return Scan.Magnitude >= static_cast<uint64>(Max) ? Max : static_cast<int64>(Scan.Magnitude);
	}
}
