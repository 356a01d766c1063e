/*
 * A function-local static holds the pipe, so concurrent first calls construct it once.
 */
#include "Qel_ConsolePersistence.h"

UE::Tasks::FPipe& QelConsole::StoragePipe()
{
	static UE::Tasks::FPipe Pipe(TEXT("DeveloperConsoleStorage"));
	return Pipe;
}
