// The colour a terminal shows for an sRGB colour: the nearest entry of its palette. With 256 colours the
// palette is xterm's 6×6×6 cube and grey ramp (indices 16 to 255; the first 16 vary between terminals and
// are not used); with 16 or 8, the ANSI colours as xterm draws them.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"

namespace QelTerminal
{
	// The palette index nearest to Color for a terminal of Colors colours (256 or more, 16, or 8 and fewer).
	int32 NearestPaletteIndex(FColor Color, int32 Colors);
	// The sRGB colour of a palette index as the palette above defines it.
	FColor PaletteColor(int32 Index);
}
