// SEAM (being replaced): history persistence.
#include "Qel_ConsoleSubsystem.h"

void UQel_ConsoleSubsystem::Save()
{
}

void UQel_ConsoleSubsystem::RequestSave()
{
}

void UQel_ConsoleSubsystem::Load()
{
}

// Returns an empty array, so a caller that lists the slots gets none.
TArray<FQel_ConsoleOption> UQel_ConsoleSubsystem::GetSaveSlotOptions()
{
	return {};
}
