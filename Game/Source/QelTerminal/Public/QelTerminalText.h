// Text received from commands and peers, made safe to write to a terminal: a control character written raw
// can move the cursor, recolour or retitle the terminal, or hide what the user reads. Each one is drawn as a
// visible placeholder instead: C0 controls and DEL as their control pictures (ESC as U+241B), C1 controls and
// lone surrogates as U+FFFD.
#pragma once

#include "CoreMinimal.h"

namespace QelTerminal
{
	// The code point to draw for Code: itself when it is printable, else its placeholder.
	uint32 VisibleCodePoint(uint32 Code);

	// Text with every control character replaced by its placeholder, except tab and line feed, which a line
	// shell prints as they are; a carriage return right before a line feed is dropped.
	FString MakePrintable(const FString& Text);
}
