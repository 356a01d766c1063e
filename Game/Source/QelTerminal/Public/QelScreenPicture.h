// A window's paint list as a picture, for the README's screenshots, at PixelsPerUnit pixels per Slate unit.
// Elements go in layer, then call order, each cut to its clip rectangle: a box (any brush shape) as a
// rectangle of its tint; an image brush whose resource is a PNG file that exists as that image, tinted, and
// any other as the first letter of its resource's file name at its centre, as on the terminal; text as one
// DejaVu Sans Mono glyph per code point at the layout's advances (8 units, 16 for a wide character, none
// for a control), cut where the element's scaled width ends. Linear colours become sRGB here.
#pragma once

#include "CoreMinimal.h"
#include "QelCellRasterizer.h"
#include "QelPngCanvas.h"

class FSlateWindowElementList;

namespace QelTerminal
{
	[[nodiscard]] bool DrawPaintList(const FSlateWindowElementList& Elements, double PixelsPerUnit, FPngCanvas& Canvas, FString& OutError);

	// One row of a grid: each cell's background, then its glyph (braille dots as their character), in
	// cells of CellWidth × CellHeight pixels.
	[[nodiscard]] bool DrawGridRow(const FCellGrid& Grid, int32 Row, double CellWidth, double CellHeight, FPngCanvas& Canvas, FString& OutError);
}
