// Cutting, quoting and reading command-line text. Pure functions of their inputs, callable from any
// thread. Indexes and lengths count UTF-16 code units; white space is FChar's fixed table, so a client
// and a server always cut the same line alike.
#pragma once

#include "CoreMinimal.h"

struct FQel_ConsoleToken
{
	// The token's text with quoting removed and escapes applied.
	FString Text;
	// Index of the token's first character in the line, an opening quote included.
	int32 Start = 0;
	// Index just past the token's last character.
	int32 End = 0;
	// False when the line ended inside an open double quote of this token.
	bool bClosed = true;
};

namespace QelConsole
{
	// Splits a line at unquoted white space. A double quote toggles quoting and is dropped; inside
	// quotes \" and \\ stand for " and \, every other backslash is kept. Quoted and unquoted pieces
	// that touch form one token, and "" is a token with empty text.
	TArray<FQel_ConsoleToken> Tokenize(const FString& Line);

	// Makes a text safe to put back into a line: Tokenize gives it back as one token, provided it holds
	// no line break. Texts without white space (line breaks aside) or double quote stay as they are.
	FString Quote(const FString& Text);

	// One typed argument: trimmed, then one pair of surrounding double quotes and then one leading "="
	// removed (not trimmed again).
	FString ParseValue(const FString& Text);

	// Reads a decimal integer for a declared integer type such as int32 or uint8 (the width comes from
	// the name's ending, unsigned when it starts with "uint"). The outputs are written only on success:
	// the digits without leading zeros and with "-" only for a number below zero, and the value.
	[[nodiscard]] bool ParseInteger(const FString& Text, const FString& TypeName, FString& OutNormalised, double& OutValue);

	// The shortest text that reads back as the same double, of fixed and scientific notation the
	// shorter (fixed on a tie); "inf", "nan", "nan(snan)" and "nan(ind)", each after "-" when the sign bit is set.
	FString NumberToString(double Value);

	// At most MaxLength code units from the start, one fewer when the cut would split a surrogate pair.
	FString LeftWithoutSplitting(const FString& Text, int32 MaxLength);
	// The same count for the first Length code units of Text.
	int32 LengthWithoutSplitting(const TCHAR* Text, int32 Length, int32 MaxLength);
	// At most MaxLength code units from the end, one fewer when the cut would split a surrogate pair.
	FString RightWithoutSplitting(const FString& Text, int32 MaxLength);
}
