// What the demo's screens share, the live front end's and a screen script's: the client's window shown with
// its viewport focused, the HUD line, and the scene a screen script plays. A scene starts at 100 × 30 cells;
// each input step is followed by one frame, so that the next snapshot shows what it did; "wait" runs the
// game for that long; "snapshot" prints the screen (QelTerminal::FormatSnapshot) and an empty line; with a
// picture path, the last frame is written as a PNG. Ctrl+C ends the scene as it ends the front end.
#pragma once

#include "CoreMinimal.h"
#include "QelDemoHost.h"
#include "QelScreenScript.h"
#include "QelTerminalSession.h"

#include <iosfwd>

class FQelSampleGame;
class SWindow;

namespace QelGame
{
	inline const TCHAR* const DemoHudLine = TEXT("Sample game \u2014 client 1");

	// The session options of the demo's screens: the HUD line and the repeat guess the options ask for.
	FQelTerminalSession::FOptions DemoSessionOptions(const FDemoOptions& Options);
	// The remote client's window with keyboard focus on its viewport; null when the game has no client.
	TSharedPtr<SWindow> ShowClientWindow(FQelSampleGame& Game);

	// F10 in a session: the preferences window ("Editor Preferences", no HUD line) when the client's window is
	// shown, else the client's window again with its viewport focused.
	void ToggleSettingsWindow(FQelSampleGame& Game, FQelTerminalSession& Session);

	// False with "<path>: <reason>" when the file cannot be read or is no screen script.
	[[nodiscard]] bool LoadScreenScript(const FString& Path, TArray<QelTerminal::FScriptStep>& OutSteps, FString& OutError);
	// Returns the exit code: 0, or 1 when the picture could not be written.
	int RunScreenScript(FQelSampleGame& Game, const TArray<QelTerminal::FScriptStep>& Steps, const FDemoOptions& Options, std::ostream& Out, std::ostream& Err);
}
