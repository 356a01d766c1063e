/*
 * Reads numbers and booleans from text in two styles. The LexTryParseString overloads are strict:
 * they return false for null or unsuitable text. The LexFromString overloads return no status, and
 * for integers they fall back to zero or the nearest limit. Both styles leave the scanning to
 * QelNumberScan and use the target type to choose the limits.
 */
#include "Misc/LexFromString.h"

#include "NumberScan.h"

#include <limits>
#include <string_view>
#include <type_traits>

namespace
{
	// A string view must not be built from a null pointer, so null becomes an empty view.
	std::u16string_view ViewOf(const TCHAR* Buffer)
	{
		return Buffer ? std::u16string_view(Buffer) : std::u16string_view();
	}

	// Parses in 64 bits but with the limits of T, so the narrowing cast cannot change the value.
	// OutValue is assigned only on success.
	template <typename T>
	bool TryParseInteger(T& OutValue, const TCHAR* Buffer)
	{
		if (!Buffer)
		{
			return false;
		}
		if constexpr (std::is_signed_v<T>)
		{
			int64 Value = 0;
			if (!QelNumberScan::ParseWholeSigned(ViewOf(Buffer), true, false, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), Value))
			{
				return false;
			}
			OutValue = static_cast<T>(Value);
		}
		else
		{
			uint64 Value = 0;
			if (!QelNumberScan::ParseWholeUnsigned(ViewOf(Buffer), true, std::numeric_limits<T>::max(), Value))
			{
				return false;
			}
			OutValue = static_cast<T>(Value);
		}
		return true;
	}

	// Always assigns a value. For uint8, "300" gives 255, while "-5" and text without a number
	// give 0.
	template <typename T>
	void ReadLenientInteger(T& OutValue, const TCHAR* Buffer)
	{
		const std::u16string_view Text = ViewOf(Buffer);
		const QelNumberScan::FIntegerPrefix Scan = QelNumberScan::ScanInteger(Text.substr(QelNumberScan::SkipWhitespace(Text)), 10);
		if constexpr (std::is_signed_v<T>)
		{
			// Signed types clamp at both ends, so too small a value becomes the minimum rather
			// than 0.
			OutValue = static_cast<T>(QelNumberScan::SaturateSigned(Scan, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
		}
		else if (Scan.Status == QelNumberScan::EStatus::NoNumber || Scan.bNegative)
		{
			// An unsigned target cannot hold a negative number, so the sign alone decides,
			// whatever the magnitude.
			OutValue = 0;
		}
		else if (Scan.Status == QelNumberScan::EStatus::Overflow || Scan.Magnitude > std::numeric_limits<T>::max())
		{
			OutValue = std::numeric_limits<T>::max();
		}
		else
		{
			OutValue = static_cast<T>(Scan.Magnitude);
		}
	}
}

bool LexTryParseString(int8& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(int16& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(int32& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(int64& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(uint8& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(uint16& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }
bool LexTryParseString(uint64& OutValue, const TCHAR* Buffer) { return TryParseInteger(OutValue, Buffer); }

bool LexTryParseString(float& OutValue, const TCHAR* Buffer)
{
	// The null test comes first, so null is a failure and leaves OutValue as it was.
	return Buffer && QelNumberScan::ParseWholeFloat(ViewOf(Buffer), true, OutValue);
}

bool LexTryParseString(double& OutValue, const TCHAR* Buffer)
{
	return Buffer && QelNumberScan::ParseWholeDouble(ViewOf(Buffer), true, OutValue);
}

// Tries the known words first and then a whole integer, where anything but zero is true: "2" gives
// true. Other text fails and leaves OutValue unchanged.
bool LexTryParseString(bool& OutValue, const TCHAR* Buffer)
{
	if (!Buffer)
	{
		return false;
	}
	// Trimming lets a word with spaces around it match.
	const FString Word(QelNumberScan::TrimWhitespace(ViewOf(Buffer)));
	if (Word == TEXT("true") || Word == TEXT("yes") || Word == TEXT("on"))
	{
		OutValue = true;
		return true;
	}
	if (Word == TEXT("false") || Word == TEXT("no") || Word == TEXT("off"))
	{
		OutValue = false;
		return true;
	}
	int64 Number = 0;
	if (!QelNumberScan::ParseWholeSigned(Word.View(), false, false, std::numeric_limits<int64>::min(), MAX_int64, Number))
	{
		return false;
	}
	OutValue = Number != 0;
	return true;
}

void LexFromString(int8& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }
void LexFromString(int16& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }
void LexFromString(int32& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }
void LexFromString(int64& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }
void LexFromString(uint8& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }
void LexFromString(uint16& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }
void LexFromString(uint32& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }
void LexFromString(uint64& OutValue, const TCHAR* Buffer) { ReadLenientInteger(OutValue, Buffer); }

void LexFromString(float& OutValue, const TCHAR* Buffer)
{
	const std::u16string_view Text = ViewOf(Buffer);
	// The scan's status is not looked at: its Value is taken as it stands, and null is scanned as
	// empty text.
	OutValue = QelNumberScan::ScanFloat(Text.substr(QelNumberScan::SkipWhitespace(Text))).Value;
}

void LexFromString(double& OutValue, const TCHAR* Buffer)
{
	const std::u16string_view Text = ViewOf(Buffer);
	OutValue = QelNumberScan::ScanDouble(Text.substr(QelNumberScan::SkipWhitespace(Text))).Value;
}

void LexFromString(bool& OutValue, const TCHAR* Buffer) { OutValue = FString(Buffer).ToBool(); }

namespace QelParse
{
	bool TryParseStrictInteger(const FString& Text, int64& OutValue)
	{
		// Allows the full int64 range, so no narrowing is needed and the result goes straight to
		// the caller's variable.
		return QelNumberScan::ParseWholeSigned(Text.View(), false, false, std::numeric_limits<int64>::min(), MAX_int64, OutValue);
	}
}
