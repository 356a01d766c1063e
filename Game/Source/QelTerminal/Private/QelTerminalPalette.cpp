/*
 * Converts palette indices to colours and finds the index closest to a given colour. The search
 * gets its candidates from the same index-to-colour function, so both directions agree. Closeness
 * is a squared distance over the channels and the chroma, where lower is nearer.
 */
#include "QelTerminalPalette.h"

namespace QelTerminal
{
	namespace
	{
		constexpr uint8 CubeLevels[6] = {0, 95, 135, 175, 215, 255};
		constexpr FColor Ansi[16] = {
			{0, 0, 0}, {205, 0, 0}, {0, 205, 0}, {205, 205, 0}, {0, 0, 238}, {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
			{127, 127, 127}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {92, 92, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
		};

		int32 Chroma(FColor C)
		{
			const int32 High = C.R > C.G ? (C.R > C.B ? C.R : C.B) : (C.G > C.B ? C.G : C.B);
			const int32 Low = C.R < C.G ? (C.R < C.B ? C.R : C.B) : (C.G < C.B ? C.G : C.B);
			return High - Low;
		}

		int32 Distance(FColor A, FColor B)
		{
			const int32 R = A.R - B.R;
			const int32 G = A.G - B.G;
			const int32 Bl = A.B - B.B;
			// A difference in colourfulness counts extra, so that a grey stays grey on a palette of few
			// colours instead of turning cyan.
			const int32 C = Chroma(A) - Chroma(B);
			return R * R + G * G + Bl * Bl + 3 * C * C;
		}
	}

	FColor PaletteColor(int32 Index)
	{
		if (Index < 16)
		{
			return Ansi[Index < 0 ? 0 : Index];
		}
		if (Index < 232)
		{
			const int32 Cube = Index - 16;
			// Red varies slowest and blue fastest: index 208 gives Cube 192, whose steps 5, 2 and
			// 0 make (255, 135, 0).
			return FColor(CubeLevels[Cube / 36], CubeLevels[(Cube / 6) % 6], CubeLevels[Cube % 6]);
		}
		const uint8 Grey = static_cast<uint8>(8 + 10 * ((Index > 255 ? 255 : Index) - 232));
		return FColor(Grey, Grey, Grey);
	}

	int32 NearestPaletteIndex(FColor Color, int32 Colors)
	{
		// With 256 colours the search skips the Ansi table; with fewer it covers only the table's
		// first 16 or 8 entries. The strict comparison below keeps the lowest index on a tie.
		const int32 First = Colors >= 256 ? 16 : 0;
		const int32 End = Colors >= 256 ? 256 : (Colors >= 16 ? 16 : 8);
		int32 Best = First;
		int32 BestDistance = Distance(Color, PaletteColor(First));
		for (int32 Index = First + 1; Index < End; ++Index)
		{
			const int32 D = Distance(Color, PaletteColor(Index));
			if (D < BestDistance)
			{
				Best = Index;
				BestDistance = D;
			}
		}
		return Best;
	}
}
