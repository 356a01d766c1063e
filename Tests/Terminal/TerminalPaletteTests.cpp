/*
 * Checks that a colour maps to the closest entry of an 8, 16 or 256 colour palette.
 */
#include "QelTerminalPalette.h"

#include <gtest/gtest.h>

TEST(TerminalPalette, EachColourShowsAsTheNearestEntryOfTheTerminalsPalette)
{
	struct FCase
	{
		FColor Color;
		int32 Colors;
		int32 Index;
	};
	// With 256 colours the answer starts at 16, so black is 16 and not 0. The cube index is 16 +
	// 36 * red + 6 * green + blue in levels: (95, 135, 175) has levels 1, 2, 3 and gives 67.
	const FCase Cases[] = {
		{FColor(0, 0, 0), 256, 16},
		{FColor(255, 255, 255), 256, 231},
		{FColor(255, 0, 0), 256, 196},
		{FColor(95, 135, 175), 256, 16 + 36 * 1 + 6 * 2 + 3},
		// Greys between the cube's levels take the grey ramp.
		{FColor(128, 128, 128), 256, 244},
		{FColor(20, 20, 22), 256, 233},
		{FColor(250, 10, 10), 16, 9},
		{FColor(200, 0, 0), 16, 1},
		{FColor(128, 128, 128), 16, 8},
		{FColor(128, 128, 128), 8, 7},
		{FColor(10, 10, 240), 8, 4},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelTerminal::NearestPaletteIndex(Case.Color, Case.Colors), Case.Index) << int(Case.Color.R) << "," << int(Case.Color.G) << "," << int(Case.Color.B) << " of " << Case.Colors;
	}
	// Every entry of the palette in use is its own nearest.
	for (int32 Index = 16; Index < 256; ++Index)
	{
		const int32 Nearest = QelTerminal::NearestPaletteIndex(QelTerminal::PaletteColor(Index), 256);
		// Colours are compared, not indexes, so another entry of the same colour would also do.
		EXPECT_EQ(QelTerminal::PaletteColor(Nearest), QelTerminal::PaletteColor(Index)) << Index;
	}
}
