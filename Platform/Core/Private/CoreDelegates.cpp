/*
 * Gives three process-wide static multicast delegates their single definition and storage.
 */
#include "Misc/CoreDelegates.h"

FSimpleMulticastDelegate FCoreDelegates::OnAllModuleLoadingPhasesComplete;
FSimpleMulticastDelegate FCoreDelegates::OnPreExit;
FSimpleMulticastDelegate FCoreDelegates::OnCommandletPostMain;
