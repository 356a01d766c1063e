/*
 * Implements a string class over UTF-16 storage: searching, slicing, joining, splitting, case
 * folding and conversion from and to numbers and UTF-8. Lengths and indices count UTF-16 units,
 * not characters. Slicing clamps its arguments to the string instead of failing, and searches
 * report a miss as INDEX_NONE. The comparisons share MatchAt, which relies on its callers for the
 * length check. The copying variants of case change and replacement call the inline ones on a
 * copy.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace
{
	bool EqualChar(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return A == B || (SearchCase == ESearchCase::IgnoreCase && FChar::ToLower(A) == FChar::ToLower(B));
	}

	// Pos + Sub.size() must not exceed Text.size(); nothing is checked here. An empty Sub matches
	// at any such position.
	bool MatchAt(const std::u16string& Text, size_t Pos, const std::u16string& Sub, ESearchCase::Type SearchCase)
	{
		for (size_t I = 0; I < Sub.size(); ++I)
		{
			if (!EqualChar(Text[Pos + I], Sub[I], SearchCase))
			{
				return false;
			}
		}
		return true;
	}
}

FString::FString(const char* Utf8)
	: Data(QelText::DecodeUtf8(Utf8 ? std::string_view(Utf8) : std::string_view()))
{
}

FString FString::FromUtf8(std::string_view Utf8)
{
	return FString(QelText::DecodeUtf8(Utf8));
}

std::string FString::ToUtf8() const
{
	return QelText::EncodeUtf8(Data);
}

FString& FString::operator/=(const FString& Part)
{
	if (Part.IsEmpty())
	{
		return *this;
	}
	// Joins with one separator: "a" and "b", "a/" and "b", or "a/" and "/b" all give "a/b". A
	// backslash counts as a separator too, but the one added is a forward slash.
	const bool bEndsWithSlash = !Data.empty() && (Data.back() == u'/' || Data.back() == u'\\');
	const bool bStartsWithSlash = Part.Data.front() == u'/' || Part.Data.front() == u'\\';
	if (Data.empty())
	{
		// No separator is put in front, so a relative part stays relative and an absolute one
		// keeps its leading slash.
		Data = Part.Data;
	}
	else if (bEndsWithSlash && bStartsWithSlash)
	{
		Data.append(Part.Data, 1, std::u16string::npos);
	}
	else if (bEndsWithSlash || bStartsWithSlash)
	{
		Data.append(Part.Data);
	}
	else
	{
		Data.push_back(u'/');
		Data.append(Part.Data);
	}
	return *this;
}

FString FString::Left(int32 Count) const
{
	const int32 N = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
	return FString(Data.substr(0, static_cast<size_t>(N)));
}

FString FString::LeftChop(int32 Count) const
{
	// Chopping more than there is passes a negative count, which Left turns into an empty string.
	return Left(Len() - (Count < 0 ? 0 : Count));
}

FString FString::Right(int32 Count) const
{
	const int32 N = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
	// Len() - N lies between 0 and Len(), as N is already clamped, so substr can't throw.
	return FString(Data.substr(static_cast<size_t>(Len() - N)));
}

FString FString::RightChop(int32 Count) const
{
	const int32 Start = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
	return FString(Data.substr(static_cast<size_t>(Start)));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	if (Count < 0)
	{
		return FString();
	}
	int64 First = Start;
	// Added in 64 bits, so a huge Count meaning "to the end" can't overflow. The range is cut to
	// the string, not shifted: Mid(-2, 5) of "abcdef" covers -2 to 3 and gives "abc".
	int64 Last = static_cast<int64>(Start) + Count;
	First = First < 0 ? 0 : (First > Len() ? Len() : First);
	Last = Last < First ? First : (Last > Len() ? Len() : Last);
	return FString(Data.substr(static_cast<size_t>(First), static_cast<size_t>(Last - First)));
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type Dir, int32 StartPosition) const
{
	const int32 SubLen = SubStr.Len();
	// Keeps Len() - SubLen from going negative in the backward search below.
	if (SubLen > Len())
	{
		return INDEX_NONE;
	}
	if (Dir == ESearchDir::FromStart)
	{
		const int32 First = StartPosition == INDEX_NONE ? 0 : (StartPosition < 0 ? 0 : StartPosition);
		for (int32 I = First; I + SubLen <= Len(); ++I)
		{
			if (MatchAt(Data, static_cast<size_t>(I), SubStr.Data, SearchCase))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	// From the end, StartPosition is where the match may at most end.
	int32 Last = Len() - SubLen;
	if (StartPosition != INDEX_NONE && StartPosition - SubLen < Last)
	{
		// Searching "abcabc" for "abc" backwards from 5 lowers Last from 3 to 2, so the match at 0
		// is found and not the one at 3. A start smaller than SubLen makes Last negative and finds
		// nothing.
		Last = StartPosition - SubLen;
	}
	for (int32 I = Last; I >= 0; --I)
	{
		if (MatchAt(Data, static_cast<size_t>(I), SubStr.Data, SearchCase))
		{
			return I;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR C, int32& OutIndex) const
{
	const size_t Pos = Data.find(C);
	// OutIndex is written on failure too, as INDEX_NONE. The search is exact about case.
	OutIndex = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR C, int32& OutIndex) const
{
	const size_t Pos = Data.rfind(C);
	OutIndex = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return OutIndex != INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return Prefix.Len() <= Len() && MatchAt(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	// The length test must come first: it keeps the start position from going negative and meets
	// MatchAt's precondition.
	return Suffix.Len() <= Len() && MatchAt(Data, static_cast<size_t>(Len() - Suffix.Len()), Suffix.Data, SearchCase);
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Len() == Other.Len() && MatchAt(Data, 0, Other.Data, SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	// Compares the common length first, so a string sorts after its own prefix: "ab" comes before
	// "abc". The order is by UTF-16 unit value, not by language rules.
	const size_t Count = Data.size() < Other.Data.size() ? Data.size() : Other.Data.size();
	for (size_t I = 0; I < Count; ++I)
	{
		TCHAR A = Data[I];
		TCHAR B = Other.Data[I];
		if (SearchCase == ESearchCase::IgnoreCase)
		{
			A = FChar::ToLower(A);
			B = FChar::ToLower(B);
		}
		if (A != B)
		{
			return A < B ? -1 : 1;
		}
	}
	if (Data.size() == Other.Data.size())
	{
		return 0;
	}
	return Data.size() < Other.Data.size() ? -1 : 1;
}

FString FString::ToLower() const
{
	FString R = *this;
	R.ToLowerInline();
	return R;
}

FString FString::ToUpper() const
{
	FString R = *this;
	R.ToUpperInline();
	return R;
}

void FString::ToLowerInline()
{
	for (TCHAR& C : Data)
	{
		C = FChar::ToLower(C);
	}
}

void FString::ToUpperInline()
{
	for (TCHAR& C : Data)
	{
		C = FChar::ToUpper(C);
	}
}

FString FString::TrimStart() const
{
	size_t First = 0;
	while (First < Data.size() && FChar::IsWhitespace(Data[First]))
	{
		++First;
	}
	return FString(Data.substr(First));
}

FString FString::TrimEnd() const
{
	size_t Last = Data.size();
	while (Last > 0 && FChar::IsWhitespace(Data[Last - 1]))
	{
		--Last;
	}
	return FString(Data.substr(0, Last));
}

FString FString::TrimStartAndEnd() const
{
	return TrimStart().TrimEnd();
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString R = *this;
	R.ReplaceInline(From, To, SearchCase);
	return R;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const std::u16string Needle = From ? From : u"";
	const std::u16string With = To ? To : u"";
	// An empty needle would match everywhere without moving I, so it is refused.
	if (Needle.empty() || Data.size() < Needle.size())
	{
		return 0;
	}
	std::u16string Out;
	Out.reserve(Data.size());
	int32 Count = 0;
	size_t I = 0;
	while (I < Data.size())
	{
		// Scans the old text and writes to a new one, so inserted text is not searched again and
		// matches don't overlap. Replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
		if (I + Needle.size() <= Data.size() && MatchAt(Data, I, Needle, SearchCase))
		{
			Out.append(With);
			I += Needle.size();
			++Count;
		}
		else
		{
			Out.push_back(Data[I]);
			++I;
		}
	}
	Data = std::move(Out);
	return Count;
}

bool FString::Split(const FString& Separator, FString* OutLeft, FString* OutRight, ESearchCase::Type SearchCase, ESearchDir::Type Dir) const
{
	// Without a match both outputs stay untouched. With "a=b=c" split at "=" from the end, Index
	// is 3, the left part is "a=b" and the right part starts at 4.
	const int32 Index = Find(Separator, SearchCase, Dir);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	if (OutLeft)
	{
		*OutLeft = Left(Index);
	}
	if (OutRight)
	{
		*OutRight = Mid(Index + Separator.Len());
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::u16string Delim = Delimiter ? Delimiter : u"";
	// Without a delimiter the whole string is the single entry, unless it is empty and empties are
	// culled.
	if (Delim.empty())
	{
		if (!bCullEmpty || !Data.empty())
		{
			OutArray.Add(*this);
		}
		return OutArray.Num();
	}
	size_t Start = 0;
	while (true)
	{
		const size_t Pos = Data.find(Delim, Start);
		const size_t End = Pos == std::u16string::npos ? Data.size() : Pos;
		// "a,,b" gives "a", "" and "b", or just "a" and "b" when culling. A trailing delimiter
		// leaves one more empty entry, because Start then equals the size.
		if (!bCullEmpty || End > Start)
		{
			OutArray.Add(FString(Data.substr(Start, End - Start)));
		}
		if (Pos == std::u16string::npos)
		{
			break;
		}
		Start = Pos + Delim.size();
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Reset();
	size_t Start = 0;
	// Runs one step past the last unit so that the final line is stored without a closing break.
	// The size test comes first in the condition below to guard the element access.
	for (size_t I = 0; I <= Data.size(); ++I)
	{
		if (I == Data.size() || Data[I] == u'\n' || Data[I] == u'\r')
		{
			if (!bCullEmpty || I > Start)
			{
				OutArray.Add(FString(Data.substr(Start, I - Start)));
			}
			// Takes "\r\n" as one break; otherwise "a\r\nb" would yield an empty line between "a"
			// and "b".
			if (I + 1 < Data.size() && Data[I] == u'\r' && Data[I + 1] == u'\n')
			{
				++I;
			}
			Start = I + 1;
		}
	}
	return OutArray.Num();
}

bool FString::ToBool() const
{
	const FString Trimmed = TrimStartAndEnd();
	if (Trimmed == TEXT("true") || Trimmed == TEXT("yes") || Trimmed == TEXT("on"))
	{
		return true;
	}
	if (Trimmed == TEXT("false") || Trimmed == TEXT("no") || Trimmed == TEXT("off"))
	{
		return false;
	}
	// Other text counts by its leading integer: "2x" is true, while "0.5" and "maybe" read as 0
	// and are false.
	return std::strtoll(Trimmed.ToUtf8().c_str(), nullptr, 10) != 0;
}

bool FString::IsNumeric() const
{
	if (Data.empty())
	{
		return false;
	}
	size_t I = 0;
	if (Data[0] == u'-' || Data[0] == u'+')
	{
		++I;
	}
	bool bDot = false;
	bool bDigit = false;
	for (; I < Data.size(); ++I)
	{
		if (Data[I] == u'.')
		{
			if (bDot)
			{
				return false;
			}
			bDot = true;
		}
		else if (FChar::IsDigit(Data[I]))
		{
			bDigit = true;
		}
		else
		{
			return false;
		}
	}
	// Requiring a digit rejects "+" and ".", while "-.5" and "5." pass. Exponents and spaces have
	// already failed in the loop.
	return bDigit;
}

FString FString::FromInt(int32 Value)
{
	return LexToString(Value);
}

FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	// NaN and infinities return early, so that no dot or zeros are added to their names.
	if (std::isnan(Value))
	{
		return FString(TEXT("nan"));
	}
	if (std::isinf(Value))
	{
		return FString(Value < 0 ? TEXT("-inf") : TEXT("inf"));
	}
	// Large enough for the longest fixed form of a double, which stays below 330 characters with
	// its sign.
	char Buffer[400];
	// Without a precision, to_chars writes the fewest digits that read back as the same value, and
	// no terminator; Result.ptr marks the end.
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::fixed);
	std::string Text(Buffer, Result.ptr);
	size_t Dot = Text.find('.');
	if (Dot == std::string::npos && MinFractionalDigits > 0)
	{
		Text.push_back('.');
		Dot = Text.size() - 1;
	}
	if (Dot != std::string::npos)
	{
		const int32 Fraction = static_cast<int32>(Text.size() - Dot - 1);
		// Pads but doesn't cut: with a minimum of 3, 2.5 becomes "2.500", while 0.12345 keeps its
		// five digits.
		for (int32 I = Fraction; I < MinFractionalDigits; ++I)
		{
			Text.push_back('0');
		}
	}
	return FString(Text.c_str());
}

uint32 GetTypeHash(const FString& Text)
{
	uint32 Hash = 2166136261u;
	for (TCHAR C : Text.GetStorage())
	{
		// Folds case so that "Abc" and "abc" hash alike, as a table that compares keys without
		// case requires.
		Hash = (Hash ^ FChar::ToLower(C)) * 16777619u;
	}
	return Hash;
}

// Hashes the units unfolded, so "Abc" and "abc" normally differ. Use it only with case-sensitive
// key comparison, or fold in both places.
uint32 FStringExactCase::Hash(const FString& Text)
{
	uint32 Hash = 2166136261u;
	for (TCHAR C : Text.GetStorage())
	{
		Hash = (Hash ^ C) * 16777619u;
	}
	return Hash;
}

namespace
{
	template <typename T>
	FString IntegerText(T Value)
	{
		// The longest 64-bit integer takes 20 characters with its sign. The length comes from
		// Result.ptr, because to_chars adds no terminator.
		char Buffer[32];
		const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		return FString::FromUtf8(std::string_view(Buffer, static_cast<size_t>(Result.ptr - Buffer)));
	}
}

FString LexToString(int32 Value) { return IntegerText(Value); }
FString LexToString(int64 Value) { return IntegerText(Value); }
FString LexToString(uint32 Value) { return IntegerText(Value); }
FString LexToString(uint64 Value) { return IntegerText(Value); }
FString LexToString(float Value)
{
	// Shortest text for the float itself, not for its widened double.
	if (std::isnan(Value) || std::isinf(Value))
	{
		return FString::SanitizeFloat(Value);
	}
	char Buffer[64];
	// 0.1f gives "0.1" through the float overload; as a double it would read
	// "0.10000000149011612".
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::fixed);
	std::string Text(Buffer, Result.ptr);
	if (Text.find('.') == std::string::npos)
	{
		// Whole values keep a fraction, so 3 becomes "3.0" and can be told from an integer.
		Text += ".0";
	}
	return FString(Text.c_str());
}
FString LexToString(double Value) { return FString::SanitizeFloat(Value); }
FString LexToString(bool Value) { return FString(Value ? TEXT("true") : TEXT("false")); }
