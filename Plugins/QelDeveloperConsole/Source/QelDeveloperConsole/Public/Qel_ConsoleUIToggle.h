// The shared name of the console's boolean preferences that its toolbar, its UI commands and its script
// view switch (UQel_ConsoleEditorSettings::SetToggle).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

UENUM(BlueprintType)
enum class EQel_ConsoleUIToggle : uint8
{
	None = 0,
	History = 1,                    // bShowHistory
	Log = 2,                        // bShowLog
	Common = 3,                     // bShowCommon
	Favourites = 4,                 // bShowFavourites
	Maximize = 5,                   // bMaximized
	AutoClose = 6,                  // bAutoCloseOnExecute
	AutoScroll = 7,                 // bAutoScrollToLatest
	StateSummary = 8,               // bShowStateSummary
	OverrideDefaultConsole = 9,     // bOverrideDefaultConsole
};
