// The game shape most engine tests start from: every gameplay class is the tests' own (EngineTestTypes.h).
#pragma once

#include "EngineTestTypes.h"
#include "Host/QelGameHost.h"

inline FQelGameHostOptions MakeEngineTestOptions()
{
	FQelGameHostOptions Options;
	Options.GameModeClass = AEngineTestGameMode::StaticClass();
	Options.PlayerControllerClass = AEngineTestController::StaticClass();
	Options.DefaultPawnClass = AEngineTestCharacter::StaticClass();
	Options.HUDClass = AEngineTestHUD::StaticClass();
	Options.GameStateClass = AEngineTestGameState::StaticClass();
	Options.PlayerStateClass = AEngineTestPlayerState::StaticClass();
	return Options;
}
