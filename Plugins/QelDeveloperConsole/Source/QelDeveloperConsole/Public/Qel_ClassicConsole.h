// The engine's drop-down console, replaced so that a line committed there runs through the enhanced console:
// it gets a history record, captured output, routing to the server and the same validation as a line typed
// into the enhanced console, while the engine console keeps its own history and echo. The project chooses
// it as the viewport's console class. When the enhanced console cannot take the line (disabled, no player
// session, no transport), the engine's own handling runs unchanged. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Console.h"

UCLASS(config = Input)
class UQel_ClassicConsole : public UConsole
{
	GENERATED_BODY(UQel_ClassicConsole, UConsole)

public:
	void ConsoleCommand(const FString& Command) override;
};
