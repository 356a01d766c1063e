// Process-wide globals: the engine log, the game thread, run modes.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDeviceRedirector.h"

extern FOutputDeviceRedirector* GLog;

// The game thread is the thread that started the process, unless a host names another.
bool IsInGameThread();
void SetGameThreadToCurrent();

// Commandlet modes: set by the host before modules start.
bool IsRunningCommandlet();
bool IsRunningCookCommandlet();
// A dedicated server process: set by the host that runs one (a server world beside client worlds in one
// process, as in play-in-editor, is not one).
bool IsRunningDedicatedServer();
namespace QelRuntime
{
	void SetRunningCommandlet(bool bCommandlet, bool bCook = false);
	void SetRunningDedicatedServer(bool bDedicatedServer);
}

extern bool GIsEditor;
extern bool GIsRunning;
// Frames the main loop has completed; the host that runs the loop raises it at the end of each frame.
extern uint64 GFrameCounter;
