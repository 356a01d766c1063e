/*
 * Defines the log categories declared for the engine, networking and player controllers.
 */
#include "EngineLogs.h"

DEFINE_LOG_CATEGORY(LogEngine);
DEFINE_LOG_CATEGORY(LogNet);
DEFINE_LOG_CATEGORY(LogPlayerController);
