// Reading and writing the text forms of property values.
#pragma once

#include "CoreUObject.h"

namespace QelPropertyText
{
	// The end of an unquoted value: end of text, white space, ',' or ')'.
	bool IsValueEnd(TCHAR C);
	void SkipWhitespace(const TCHAR*& Buffer);
	bool IsOnlyWhitespace(const TCHAR* Buffer);
	// From Buffer up to the end of the value; Buffer moves past it.
	FString ReadToken(const TCHAR*& Buffer);
	// A quoted string starting at '"'; \" \\ \n \r \t are escapes. False (Buffer unchanged) when unclosed.
	bool ReadQuotedString(const TCHAR*& Buffer, FString& Out);
	// A quoted string when Buffer starts with '"', else a token.
	bool ReadDelimitedValue(const TCHAR*& Buffer, FString& Out);
	FString QuoteString(const FString& Text);
	void ReportError(FOutputDevice* ErrorText, const FString& Message);
	// Expects Character after optional white space; moves past it.
	bool Expect(const TCHAR*& Buffer, TCHAR Character);
	// A text value (strings, names, texts): the whole buffer, or with PPF_Delimited one quoted string or
	// token after white space. The end of what was read, or null (reported) when a quote is not closed.
	const TCHAR* ReadTextValue(const TCHAR* Buffer, int32 PortFlags, FString& Out, FOutputDevice* ErrorText);

	// Reads "(Item,Item,...)", calling ReadItem at each item (after white space); null on malformed text.
	// What names the value in the errors ("an array").
	template <typename TReadItem>
	const TCHAR* ImportList(const TCHAR* Buffer, FOutputDevice* ErrorText, const TCHAR* What, TReadItem ReadItem)
	{
		const TCHAR* Cursor = Buffer;
		if (!Expect(Cursor, TEXT('(')))
		{
			ReportError(ErrorText, FString::Printf(TEXT("Expected '(' to start %s"), What));
			return nullptr;
		}
		SkipWhitespace(Cursor);
		if (*Cursor == TEXT(')'))
		{
			return Cursor + 1;
		}
		while (true)
		{
			SkipWhitespace(Cursor);
			Cursor = ReadItem(Cursor);
			if (!Cursor)
			{
				return nullptr;
			}
			SkipWhitespace(Cursor);
			if (*Cursor == TEXT(','))
			{
				++Cursor;
				continue;
			}
			if (*Cursor == TEXT(')'))
			{
				return Cursor + 1;
			}
			ReportError(ErrorText, FString::Printf(TEXT("Expected ',' or ')' in %s"), What));
			return nullptr;
		}
	}
}
