// One token per line, indented with tabs, a space after each colon.
#pragma once

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TPrettyJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static void WriteLineTerminator(FString& Out) { Out.AppendChar(u'\n'); }
	static void WriteTabs(FString& Out, int32 Count) { for (int32 I = 0; I < Count; ++I) { Out.AppendChar(u'\t'); } }
	static void WriteSpace(FString& Out) { Out.AppendChar(u' '); }
};
