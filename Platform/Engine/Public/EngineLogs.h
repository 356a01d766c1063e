// Log categories of the engine stand-in.
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogNet, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogPlayerController, Log, All)
