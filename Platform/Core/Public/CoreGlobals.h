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
namespace QelRuntime
{
	void SetRunningCommandlet(bool bCommandlet, bool bCook = false);
}

extern bool GIsEditor;
extern bool GIsRunning;
