// Where a typed line would run for a player, as the one-line text the console shows beside the input and
// keeps in each history record. Game thread only.
#pragma once

#include "CoreMinimal.h"

class APlayerController;

namespace QelConsole
{
	// "" for a line without a token; "Unavailable | no player", "Unavailable | cheats disabled" or
	// "Unavailable | read-only variable"; else "Server", "Command-defined | routing set by handler" or
	// "Local". A line forwarded with "ServerExec" is described by the line it forwards, and runs on the server.
	FString Describe(APlayerController* Player, const FString& Line);
}
