// The favourite command lines: the FavouriteCommands setting of UQel_ConsoleEditorSettings, and the
// process-wide notification that tells every console when it changed. The list keeps lines exactly as they
// were added or edited; these functions never add one that is already there ignoring case. Game thread only.
#pragma once

#include "CoreMinimal.h"

class FQel_ConsoleFavourites
{
public:
	DECLARE_MULTICAST_DELEGATE(FOnChanged);

	// The settings default object's list.
	static const TArray<FString>& Get();
	// Listeners bind and unbind here; they run synchronously, the most recently bound first.
	static FOnChanged& OnChanged();
	// Calls every listener, unless shut down.
	static void Publish();
	// Once: unbinds every listener and stops every change and Publish for the rest of the process.
	static void Shutdown();

	// Removes every entry equal to Line ignoring case, or appends Line when there is none. A line of blanks
	// is ignored.
	static void Toggle(const FString& Line);
	// Moves one entry; equal or out-of-range indices are ignored.
	static void Move(int32 From, int32 To);
	// Stores List, saves the settings file and publishes, unless List differs from the stored one only in
	// letter case.
	static void Replace(const TArray<FString>& List);
};
