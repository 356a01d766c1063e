// Interrupting the running and deferred executions of a world, or of every world: each is failed with one
// error line and completed, so that its record ends "Failed" instead of waiting for output that will not
// come. The module calls it at world teardown (QelDeveloperConsole.cpp) and the reset for every world
// (Qel_ConsoleRegistryAccess.cpp); what completing does is Qel_ConsoleExecution.cpp.
#include "Qel_ConsoleSchema.h"

#include "Engine/World.h"
#include "Qel_ConsoleOutput.h"

void UQel_ConsoleRegistry::CancelExecutions(UWorld* World)
{
	// A copy: completing an execution takes it out of the list.
	const TArray<TObjectPtr<UQel_ConsoleExecution>> Executions = ActiveExecutions;
	for (const TObjectPtr<UQel_ConsoleExecution>& ExecutionPtr : Executions)
	{
		UQel_ConsoleExecution* Execution = ExecutionPtr.Get();
		if (!Execution)
		{
			continue;
		}
		// An execution whose player is gone has no world any more; it is cancelled with every world, or it
		// would wait in the list, holding its handler, until the next rebuild.
		const UWorld* ExecutionWorld = Execution->GetWorld();
		if (World && ExecutionWorld && ExecutionWorld != World)
		{
			continue;
		}
		if (!Execution->bCompleted && Execution->Execution)
		{
			FQel_ConsoleExecution& Record = *Execution->Execution;
			Record.bFailed = true;
			FQel_ConsoleOutputScope Scope(&Record);
			UE_LOG(LogTemp, Error, TEXT("Command interrupted: world or script session ended."));
			if (Record.bDispatched)
			{
				Record.Finish();
			}
		}
		Execution->Complete();
	}
}
