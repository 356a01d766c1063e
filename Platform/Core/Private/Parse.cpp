/*
 * Picks switches, keyed values, tokens and command words out of command-line style text. The Value
 * overloads share FindValueText, which finds a key outside quotes and cuts out the text behind it;
 * the typed ones then convert that text strictly and leave the caller's value alone on failure.
 * Param compares whole tokens, while Token and Command consume input by moving the caller's stream
 * pointer forward. Keys, switches and command words match regardless of case.
 */
#include "Misc/Parse.h"

#include "Misc/AssertionMacros.h"
#include "Misc/Char.h"
#include "NumberScan.h"

#include <limits>
#include <string_view>

namespace
{
	bool IsWordUnit(TCHAR C)
	{
		return FChar::IsAlnum(C) || C == u'_' || C == u'.';
	}

	// Pos may equal the text's length but not exceed it, since the subtraction is unsigned.
	bool StartsWithIgnoringCase(std::u16string_view Text, size_t Pos, std::u16string_view Prefix)
	{
		if (Text.size() - Pos < Prefix.size())
		{
			return false;
		}
		for (size_t I = 0; I < Prefix.size(); ++I)
		{
			if (FChar::ToLower(Text[Pos + I]) != FChar::ToLower(Prefix[I]))
			{
				return false;
			}
		}
		return true;
	}

	// The position of the first Match outside quotes that starts a word, or npos.
	size_t FindValueKey(std::u16string_view Text, std::u16string_view Match)
	{
		bool bInQuotes = false;
		for (size_t I = 0; I < Text.size(); ++I)
		{
			// For the key "Name=", the text "-Name=5" matches at position 1 because '-' isn't a
			// word unit, while "MyName=5" doesn't match.
			if (!bInQuotes && (I == 0 || !IsWordUnit(Text[I - 1])) && StartsWithIgnoringCase(Text, I, Match))
			{
				return I;
			}
			if (Text[I] == u'"')
			{
				bInQuotes = !bInQuotes;
			}
		}
		return std::u16string_view::npos;
	}

	bool FindValueText(const TCHAR* Stream, const TCHAR* Match, bool bShouldStopOnSeparator, FString& OutValue)
	{
		if (!Stream || !Match || !*Match)
		{
			return false;
		}
		const std::u16string_view Text(Stream);
		const std::u16string_view Key(Match);
		const size_t Found = FindValueKey(Text, Key);
		if (Found == std::u16string_view::npos)
		{
			return false;
		}
		// The value starts directly after the key, so the key has to include its own '='. With
		// "Name= 5" the value is empty and the call still succeeds.
		size_t I = Found + Key.size();
		if (I < Text.size() && Text[I] == u'"')
		{
			// Inside quotes, white space and separators belong to the value. If the closing quote
			// is absent, the value runs to the end of the text.
			const size_t Close = Text.find(u'"', I + 1);
			const size_t End = Close == std::u16string_view::npos ? Text.size() : Close;
			OutValue = FString(Text.substr(I + 1, End - I - 1));
			return true;
		}
		const size_t Start = I;
		// For "X=1,Y=2" and the key "X=", the value is "1" when stopping on separators and "1,Y=2"
		// otherwise.
		while (I < Text.size() && !FChar::IsWhitespace(Text[I]) && !(bShouldStopOnSeparator && (Text[I] == u',' || Text[I] == u')')))
		{
			++I;
		}
		OutValue = FString(Text.substr(Start, I - Start));
		return true;
	}
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param)
	{
		return false;
	}
	const std::u16string_view Text(Stream);
	const std::u16string_view Name(Param);
	size_t I = 0;
	while (I < Text.size())
	{
		while (I < Text.size() && FChar::IsWhitespace(Text[I])) { ++I; }
		const size_t Start = I;
		bool bInQuotes = false;
		// Quotes may open in the middle of a token, so in -Path="a -log" the inner -log isn't
		// taken for a switch.
		while (I < Text.size() && (bInQuotes || !FChar::IsWhitespace(Text[I])))
		{
			if (Text[I] == u'"')
			{
				bInQuotes = !bInQuotes;
			}
			++I;
		}
		const std::u16string_view Token = Text.substr(Start, I - Start);
		// The length must fit exactly: "-log" and "/log" match "log", while "-logfile" and
		// "-log=1" don't. The same test, made first, keeps an empty token at the end of the text
		// from being indexed.
		if (Token.size() == Name.size() + 1 && (Token[0] == u'-' || Token[0] == u'/') && StartsWithIgnoringCase(Token, 1, Name))
		{
			return true;
		}
	}
	return false;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	return FindValueText(Stream, Match, bShouldStopOnSeparator, Value);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
	FString Text;
	int64 Parsed = 0;
	// Stopping on separators lets "(X=12,Y=3)" yield 12. The text must then be a decimal number in
	// full, so "12abc" and "0x10" are refused.
	if (!FindValueText(Stream, Match, true, Text)
		|| !QelNumberScan::ParseWholeSigned(Text.View(), false, false, std::numeric_limits<int32>::min(), MAX_int32, Parsed))
	{
		return false;
	}
	Value = static_cast<int32>(Parsed);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
	FString Text;
	return FindValueText(Stream, Match, true, Text) && QelNumberScan::ParseWholeFloat(Text.View(), false, Value);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, bool& Value)
{
	FString Text;
	if (!FindValueText(Stream, Match, true, Text))
	{
		return false;
	}
	if (Text == TEXT("true") || Text == TEXT("yes") || Text == TEXT("on"))
	{
		Value = true;
		return true;
	}
	if (Text == TEXT("false") || Text == TEXT("no") || Text == TEXT("off"))
	{
		Value = false;
		return true;
	}
	// Anything but the six words must be a whole integer: "2" and "-1" give true, "0" gives false,
	// and an empty value fails.
	int64 Number = 0;
	if (!QelNumberScan::ParseWholeSigned(Text.View(), false, false, std::numeric_limits<int64>::min(), MAX_int64, Number))
	{
		return false;
	}
	Value = Number != 0;
	return true;
}

bool FParse::Token(const TCHAR*& Stream, FString& Arg, bool bUseEscape)
{
	check(Stream);
	const TCHAR* At = Stream;
	while (*At && FChar::IsWhitespace(*At)) { ++At; }
	if (!*At)
	{
		// With only white space left, the stream moves to the terminator and Arg keeps its old
		// value.
		Stream = At;
		return false;
	}
	FString Result;
	// A token that begins with a quote loses its quotes and ends at the closing one, so "a b"c
	// yields a b and then c. An empty pair gives an empty token and still returns true. In the
	// other branch quotes only protect white space and stay in the result, as in Key="a b".
	if (*At == u'"')
	{
		++At;
		while (*At && *At != u'"')
		{
			// The look-ahead keeps a lone backslash at the very end as an ordinary character;
			// skipping it would step onto the terminator and past it on the next append.
			if (bUseEscape && *At == u'\\' && At[1])
			{
				++At;
			}
			Result.AppendChar(*At++);
		}
		if (*At == u'"')
		{
			++At;
		}
	}
	else
	{
		bool bInQuotes = false;
		while (*At && (bInQuotes || !FChar::IsWhitespace(*At)))
		{
			if (*At == u'"')
			{
				bInQuotes = !bInQuotes;
			}
			Result.AppendChar(*At++);
		}
	}
	Stream = At;
	Arg = std::move(Result);
	return true;
}

bool FParse::Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution)
{
	check(Stream && *Stream && Match);
	const std::u16string_view Text(*Stream);
	const std::u16string_view Word(Match);
	size_t I = QelNumberScan::SkipWhitespace(Text);
	if (Word.empty() || !StartsWithIgnoringCase(Text, I, Word))
	{
		return false;
	}
	I += Word.size();
	// The word must end here: "STATFPS" doesn't match "STAT", and the stream stays where it was.
	if (I < Text.size() && IsWordUnit(Text[I]))
	{
		return false;
	}
	// Leaves the stream at the first argument, or at the terminator if there is none.
	while (I < Text.size() && FChar::IsWhitespace(Text[I])) { ++I; }
	*Stream += I;
	return true;
}
