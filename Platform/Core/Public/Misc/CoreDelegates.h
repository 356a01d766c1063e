// Process-wide hooks that the host broadcasts; the listeners are the modules.
// - OnAllModuleLoadingPhasesComplete: once, after every module the host loads at start-up has started
//   (FModuleManager::LoadModulesAndCompleteLoadingPhases). A module loaded later never sees it.
// - OnPreExit: once, when the host begins to shut down, before the modules shut down.
// - OnCommandletPostMain: after a commandlet's main work; only when running a commandlet.
// Game thread only, like every multicast delegate.
#pragma once

#include "Delegates/Delegate.h"

DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);

class FCoreDelegates
{
public:
	static FSimpleMulticastDelegate OnAllModuleLoadingPhasesComplete;
	static FSimpleMulticastDelegate OnPreExit;
	static FSimpleMulticastDelegate OnCommandletPostMain;
};
