// The console's file work: every history and save-slot read and write runs, one at a time and in order, on
// the storage pipe's worker thread, never on the game thread. Shut-down waits until the pipe is empty.
// Files the console writes are replaced in one step (SaveFileAtomically), so that a crash or a full disk
// never leaves a part of a file for the next read.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleRecord.h"
#include "Tasks/Pipe.h"

namespace QelConsole
{
	// The process's one pipe, "DeveloperConsoleStorage"; made on first use. Launching is thread-safe.
	UE::Tasks::FPipe& StoragePipe();

	// Writes Text as UTF-8 without a byte-order mark to a temporary file in Path's folder, then moves it
	// over Path: a reader sees the previous file or the whole new one. The folder must exist. On failure
	// the temporary file is removed and Path is left as it was. Callable from any thread.
	[[nodiscard]] bool SaveFileAtomically(const FString& Text, const FString& Path);

	// The record of one history file's text, named FileId: false when the text is no record, names another
	// id, holds what no session makes, or comes from a console callback. A run that had not reported its
	// end reads as "Previous session - completion unknown". Callable from any thread.
	[[nodiscard]] bool ReadHistoryRecord(const FString& Text, const FString& FileId, FQel_ConsoleRecord& OutRecord);
}
