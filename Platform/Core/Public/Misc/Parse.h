// FParse: reading switches, values, tokens and command words from a command line or a console line.
// Names match ignoring case. A double quote opens and closes quoted text, which is never searched: a
// switch or key inside a quoted value is not found. White space is FChar's.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

struct FParse
{
	// True when "-Param" or "/Param" is a token of its own (between the ends of the text and white space):
	// "-Params", "-Param=1" and "x-Param" do not match "Param".
	static bool Param(const TCHAR* Stream, const TCHAR* Param);

	// Finds Match (usually "Key=") where a word starts: at the start, or after a code unit that is not a
	// letter, digit, '_' or '.'. The value follows Match directly: a quoted value is read to its closing
	// quote (quotes dropped); otherwise it runs to white space, or also to ',' or ')' with
	// bShouldStopOnSeparator. The first match counts.
	// FString: true when Match is found (the value may be empty). int32, float, bool: true only when the value
	// also reads whole (int32 decimal; float as LexTryParseString; bool true/yes/on/false/no/off or an
	// integer). On false the output is left alone.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, bool& Value);

	// Reads the next token and moves Stream past it. Leading white space is skipped. A token that starts
	// with a quote runs to the closing quote, which are dropped; with bUseEscape a backslash in it takes the
	// next code unit literally. Any other token runs to white space outside quotes and keeps its quotes
	// ("-Arg="a b"" stays one token). False only when nothing but white space is left; "" is an empty token.
	static bool Token(const TCHAR*& Stream, FString& Arg, bool bUseEscape);

	// When the text, after leading white space, starts with the word Match (ignoring case) and the word
	// ends there (the next code unit is not a letter, digit, '_' or '.'), moves Stream past it and the white
	// space after it and returns true; otherwise leaves Stream alone.
	static bool Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution = true);
};
