// The console's file work: every history and save-slot read and write runs, one at a time and in order, on
// the storage pipe's worker thread, never on the game thread. Shut-down waits until the pipe is empty.
#pragma once

#include "CoreMinimal.h"
#include "Tasks/Pipe.h"

namespace QelConsole
{
	// The process's one pipe, "DeveloperConsoleStorage"; made on first use. Launching is thread-safe.
	UE::Tasks::FPipe& StoragePipe();
}
