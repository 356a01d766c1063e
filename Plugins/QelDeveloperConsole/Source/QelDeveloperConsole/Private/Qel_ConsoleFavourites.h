// The favourite command lines: the FavouriteCommands setting of UQel_ConsoleEditorSettings, and the
// process-wide notification that tells every console when it changed. Game thread only.
#pragma once

#include "CoreMinimal.h"

class FQel_ConsoleFavourites
{
public:
	DECLARE_MULTICAST_DELEGATE(FOnChanged);

	// Listeners bind and unbind here; they run synchronously, the most recently bound first.
	static FOnChanged& OnChanged();
	// Calls every listener, unless shut down.
	static void Publish();
	// Once: unbinds every listener and stops Publish for the rest of the process.
	static void Shutdown();
};
