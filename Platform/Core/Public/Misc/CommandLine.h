// FCommandLine: the process's command line as one text, set by the host before modules start
// (an empty text until then). Set and Append are for start-up, before other threads read it.
#pragma once

#include "CoreTypes.h"

struct FCommandLine
{
	static const TCHAR* Get();
	// Replaces the text; always succeeds.
	static bool Set(const TCHAR* NewCommandLine);
	// Appends the text as given: callers put the separating space in it (" -Switch").
	static void Append(const TCHAR* AppendString);
};
