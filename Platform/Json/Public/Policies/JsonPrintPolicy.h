// What a JSON print policy decides: the white space between tokens. Texts and numbers are written
// by the writer itself, the same under every policy.
#pragma once

#include "Containers/UnrealString.h"

template <class CharType>
struct TJsonPrintPolicy
{
	static void WriteLineTerminator(FString&) {}
	static void WriteTabs(FString&, int32) {}
	static void WriteSpace(FString&) {}
};
