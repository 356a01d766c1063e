// The texts a history record carries that several parts of the session test: who submitted it, and the
// states the session gives it besides the final states of its execution (FQel_ConsoleExecution). They are
// compared ignoring case wherever they are tested.
#pragma once

#include "CoreMinimal.h"

namespace QelConsole
{
	// The console's own input and its chords.
	inline const TCHAR* const SourceConsole = TEXT("Console");
	// The engine's console, when the enhanced console replaces it.
	inline const TCHAR* const SourceOriginalConsole = TEXT("Original console");

	inline const TCHAR* const RecordDispatching = TEXT("Dispatching");
	inline const TCHAR* const RecordInterrupted = TEXT("Interrupted - player session ended");
	inline const TCHAR* const RecordCompletionUnknown = TEXT("Previous session - completion unknown");

	// A record whose run has not reported its end: "Dispatching" or "Pending output".
	bool IsUnfinishedRecordState(const FString& State);
}
