// The paint list of a window drawn into terminal cells. The grid has the window's size / (8 × scale,
// 16 × scale) cells, so at scale 1 a character of the layer's fixed metrics is one cell. Elements are
// applied in layer, then call order, each cut to its clip rectangle:
// - Box (box, border, rounded box, and an image brush without a resource): covers the cells whose centre
//   lies inside it; its colour blends over the cell's background by its alpha, and at alpha 0.5 or more it
//   also hides the glyph beneath, except that a box less than half a cell wide or tall (a caret, a rule)
//   keeps the glyph and draws it in the cell's former background, inverted like a block cursor. A box too
//   small to cover any cell centre sets braille dots instead (2 × 4 dots per cell, each 4 × 4 units at
//   scale 1) in its colour, so carets, dots, glyph strokes and thin rules stay visible.
// - Image with a resource: the first letter of the resource's file name, at the image's centre, in its tint,
//   over the cell's background; no pixels are read.
// - Text: one glyph per cell from the cell of its start position, on the row of the line's vertical centre;
//   the glyph's colour is the tint blended over the cell's background by its alpha; cut at the element's
//   scaled width and its clip rectangle. Text wins over braille in a cell. Control characters take no room
//   in the layout and no cell here; a wide character takes two cells.
// An element drawn disabled (ESlateDrawEffect::DisabledEffect) takes half its colour, its alpha kept, so a
// greyed-out control looks dimmer than the ones around it.
// Colours stay linear in the grid; FColorMap / the snapshot turn them into sRGB.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"

class FSlateWindowElementList;

namespace QelTerminal
{
	struct FCell
	{
		// 0 for a blank cell, and for the second cell of a wide character.
		uint32 CodePoint = 0;
		bool bContinuation = false;
		// Braille dots set by small boxes, bit n for dot n + 1 of the braille pattern.
		uint8 BrailleDots = 0;
		FLinearColor Foreground = FLinearColor::White;
		FLinearColor Background = FLinearColor::Black;

		bool HasGlyph() const { return CodePoint != 0; }
		bool IsBlank() const { return CodePoint == 0 && BrailleDots == 0 && !bContinuation; }
		// What the cell shows: its glyph, its braille pattern, or a space.
		uint32 GetDisplayedCodePoint() const;
	};

	class FCellGrid
	{
	public:
		FCellGrid(int32 InColumns, int32 InRows, const FLinearColor& InBackground = FLinearColor::Black);

		int32 GetColumns() const { return Columns; }
		int32 GetRows() const { return Rows; }
		FCell& At(int32 Column, int32 Row) { return Cells[static_cast<size_t>(Row * Columns + Column)]; }
		const FCell& At(int32 Column, int32 Row) const { return Cells[static_cast<size_t>(Row * Columns + Column)]; }
		void Clear(const FLinearColor& InBackground = FLinearColor::Black);
		// The row's characters, trailing spaces trimmed.
		FString GetRowText(int32 Row) const;

	private:
		int32 Columns;
		int32 Rows;
		TArray<FCell> Cells;
	};

	// Cells for a window of that many pixels at that application scale.
	void GridSizeForWindow(double WindowWidth, double WindowHeight, float Scale, int32& OutColumns, int32& OutRows);

	// Draws the list over what the grid holds (clear it first for a fresh screen).
	void RasterizeElements(const FSlateWindowElementList& Elements, float Scale, FCellGrid& Grid);
}
