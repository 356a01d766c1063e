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
}
