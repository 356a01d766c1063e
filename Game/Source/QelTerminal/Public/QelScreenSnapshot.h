// The screen snapshot: what a grid shows, as text a test can compare and a person can read.
//   <each row's text, trailing spaces trimmed>
//   --- colours
//   <one letter per cell: its (foreground, background) pair>
//   --- legend
//   A fg #RRGGBB bg #RRGGBB
// Pairs get letters A–Z, a–z, 0–9 in reading order (then '?'); a blank cell has no foreground ("fg -").
// Colours are the sRGB display colours of the grid's linear ones; colour rows are as wide as the grid.
//
// Goldens: CompareWithGolden passes when the file holds the same snapshot; with QEL_UPDATE_GOLDEN=1 in the
// environment it rewrites the file instead. A failure's message holds both screens.
#pragma once

#include "CoreMinimal.h"
#include "QelCellRasterizer.h"

namespace QelTerminal
{
	FString FormatSnapshot(const FCellGrid& Grid);

	[[nodiscard]] bool CompareWithGolden(const FString& Snapshot, const FString& GoldenPath, FString& OutMessage);
}
