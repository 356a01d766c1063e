// The live front end: the sample game's client window in the terminal, its console closed at start, a HUD
// line at the top and the status line at the bottom. The loop waits for input until the next 1/60 s frame,
// feeds what came (a lone ESC once 25 ms have passed without more), steps the game in whole frames to keep
// up with the wall clock (falling behind rather than racing when a frame is slow), and draws.
#pragma once

#include "QelDemoHost.h"

#include <iosfwd>

namespace QelDemo
{
	int RunFrontEnd(FQelSampleGame& Game, const QelGame::FDemoOptions& Options, std::ostream& Err);
}
