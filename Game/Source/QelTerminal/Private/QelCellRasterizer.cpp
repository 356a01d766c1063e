/*
 * Turns a window's painted Slate elements into a grid of terminal cells. RasterizeElements derives
 * the cell size from the scale, takes the elements in sorted order and sends each to the text,
 * image or box routine. Each routine blends over what earlier elements left in the grid, so the
 * order decides what stays visible. Writing a character clears a cell's braille dots, and dots go
 * only to cells without a character.
 */
#include "QelCellRasterizer.h"

#include "Containers/StringConv.h"
#include "Fonts/FontMeasure.h"
#include "QelTerminalText.h"
#include "Rendering/DrawElements.h"

#include <algorithm>
#include <cmath>

namespace QelTerminal
{
	namespace
	{
		constexpr uint32 BrailleBase = 0x2800;
		// Bit of the braille pattern for the dot in column X (0..1) and row Y (0..3) of a cell.
		constexpr uint8 BrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

		// The result is opaque whatever the alphas: 1.0 over 0.2 at alpha 0.25 gives 0.4.
		FLinearColor Blend(const FLinearColor& Under, const FLinearColor& Over)
		{
			const float A = std::clamp(Over.A, 0.0f, 1.0f);
			return FLinearColor(Under.R + (Over.R - Under.R) * A, Under.G + (Over.G - Under.G) * A, Under.B + (Over.B - Under.B) * A, 1.0f);
		}

		struct FCellSpace
		{
			double Width;
			double Height;
			int32 Columns;
			int32 Rows;

			// The small addend keeps an edge that rounding left just short of a boundary in the
			// next cell: 2.9999999 gives 3. Floor, unlike a bare cast, sends -0.3 to -1, which the
			// callers' range checks rely on.
			int32 Column(double X) const { return static_cast<int32>(std::floor(X / Width + 1e-6)); }
			int32 Row(double Y) const { return static_cast<int32>(std::floor(Y / Height + 1e-6)); }
		};

		// The first letter of the file name of a resource path.
		uint32 ResourceLetter(const FName& Resource)
		{
			const FString Path = Resource.ToString();
			int32 Slash = INDEX_NONE;
			const bool bHasSlash = Path.FindLastChar(u'/', Slash);
			const FString File = bHasSlash ? Path.RightChop(Slash + 1) : Path;
			// An empty file name, as after a trailing slash, gives 0, which ApplyImage takes as
			// nothing to draw.
			return File.IsEmpty() ? 0 : VisibleCodePoint(File[0]);
		}

		// Works in two passes: cells whose centre the box covers take its colour, and only when
		// there are none does the box become braille dots. Clamping the ranges to the grid makes
		// the loops empty for a box wholly outside it.
		void ApplyBox(const FSlateDrawElement& Element, const FSlateRect& Rect, const FCellSpace& Space, FCellGrid& Grid)
		{
			const int32 FirstColumn = std::max(0, Space.Column(Rect.Left));
			const int32 LastColumn = std::min(Space.Columns - 1, Space.Column(Rect.Right));
			const int32 FirstRow = std::max(0, Space.Row(Rect.Top));
			const int32 LastRow = std::min(Space.Rows - 1, Space.Row(Rect.Bottom));
			// A caret or a rule that happens to cross a cell's centre marks the glyph there instead of hiding it,
			// as a terminal's block cursor does: the character after a caret stays readable.
			const bool bThin = Rect.GetSize().X < Space.Width / 2.0 || Rect.GetSize().Y < Space.Height / 2.0;
			bool bCoveredAny = false;
			for (int32 Row = FirstRow; Row <= LastRow; ++Row)
			{
				for (int32 Column = FirstColumn; Column <= LastColumn; ++Column)
				{
					const FVector2D Centre((Column + 0.5) * Space.Width, (Row + 0.5) * Space.Height);
					if (!Rect.ContainsPoint(Centre))
					{
						continue;
					}
					bCoveredAny = true;
					FCell& Cell = Grid.At(Column, Row);
					// Taken before the blend, because a thin box redraws the glyph in this colour.
					const FLinearColor Under = Cell.Background;
					Cell.Background = Blend(Cell.Background, Element.Tint);
					// Below half opacity a box only tints the background and the character stays.
					// From 0.5 up it blanks the cell, unless it is thin.
					if (Element.Tint.A >= 0.5f && bThin && (Cell.HasGlyph() || Cell.bContinuation))
					{
						Cell.Foreground = Under;
					}
					else if (Element.Tint.A >= 0.5f)
					{
						Cell.CodePoint = 0;
						Cell.bContinuation = false;
						Cell.BrailleDots = 0;
					}
				}
			}
			if (bCoveredAny)
			{
				return;
			}
			// Too small for a cell: the dots it overlaps.
			const double DotWidth = Space.Width / 2.0;
			// Dots are half a cell wide and a quarter high. A rule one cell wide over the top
			// tenth of a cell touches the two upper dots, 0x01 and 0x08, and shows as 0x2809.
			const double DotHeight = Space.Height / 4.0;
			for (int32 Row = FirstRow; Row <= LastRow; ++Row)
			{
				for (int32 Column = FirstColumn; Column <= LastColumn; ++Column)
				{
					FCell& Cell = Grid.At(Column, Row);
					for (int32 DotX = 0; DotX < 2; ++DotX)
					{
						for (int32 DotY = 0; DotY < 4; ++DotY)
						{
							const double Left = Column * Space.Width + DotX * DotWidth;
							const double Top = Row * Space.Height + DotY * DotHeight;
							if (!FSlateRect(Left, Top, Left + DotWidth, Top + DotHeight).IntersectionWith(Rect).IsEmpty())
							{
								// Dots of several elements add up in a cell, but it has one
								// foreground, so the last element colours them all.
								if (!Cell.HasGlyph() && !Cell.bContinuation)
								{
									Cell.BrailleDots |= BrailleBit[DotX][DotY];
									Cell.Foreground = Element.Tint.CopyWithNewOpacity(1.0f);
								}
							}
						}
					}
				}
			}
		}

		void ApplyImage(const FSlateDrawElement& Element, const FSlateRect& Rect, const FCellSpace& Space, FCellGrid& Grid)
		{
			const uint32 Letter = ResourceLetter(Element.ResourceName);
			// The rectangle is already clipped, so the letter sits at the middle of the visible
			// part; the image's other cells stay as they were.
			const FVector2D Centre = (Rect.GetTopLeft() + Rect.GetBottomRight()) * 0.5;
			const int32 Column = Space.Column(Centre.X);
			const int32 Row = Space.Row(Centre.Y);
			if (Letter == 0 || Column < 0 || Row < 0 || Column >= Space.Columns || Row >= Space.Rows)
			{
				return;
			}
			FCell& Cell = Grid.At(Column, Row);
			Cell.CodePoint = Letter;
			Cell.bContinuation = false;
			Cell.BrailleDots = 0;
			Cell.Foreground = Blend(Cell.Background, Element.Tint);
		}

		void ApplyText(const FSlateDrawElement& Element, const FSlateRect& Clip, const FCellSpace& Space, FCellGrid& Grid)
		{
			const FSlateRect Bounds = Element.GetAbsoluteRect();
			// The row comes from the unclipped bounds, so clipping can hide a line but never move
			// it to another row.
			const int32 Row = Space.Row((Bounds.Top + Bounds.Bottom) * 0.5);
			if (Row < 0 || Row >= Space.Rows || Clip.IsEmpty())
			{
				return;
			}
			const double RowCentre = (Row + 0.5) * Space.Height;
			if (RowCentre < Clip.Top || RowCentre >= Clip.Bottom)
			{
				return;
			}
			const std::u16string_view Text = Element.Text.View();
			int32 Column = Space.Column(Bounds.Left);
			// The index moves by the code units decoded, since a character outside the basic plane
			// takes two.
			for (int32 Index = 0; Index < static_cast<int32>(Text.size());)
			{
				int32 Units = 1;
				const uint32 CodePoint = FSlateFontMeasure::DecodeCodePoint(Text, Index, Units);
				Index += Units;
				const float Advance = FSlateFontMeasure::GetCodePointAdvance(CodePoint);
				if (Advance <= 0.0f)
				{
					// Controls take no room in the layout, so they take no cell either.
					continue;
				}
				const int32 Cells = Advance > FSlateFontMeasure::CharacterWidth ? 2 : 1;
				// Cut at the scaled width: a glyph shows while the centre of its last cell lies within it. Past
				// the grid's or the clip's right edge nothing more shows either: a long line stops there.
				if ((Column + Cells - 0.5) * Space.Width >= Bounds.Right || Column >= Space.Columns || (Column + 0.5) * Space.Width >= Clip.Right)
				{
					// With narrow characters from column 0 and a right bound of 2.5 cells, the
					// third is tested at 2 + 1 - 0.5 = 2.5 and dropped.
					break;
				}
				for (int32 Part = 0; Part < Cells; ++Part)
				{
					const int32 At = Column + Part;
					const double Centre = (At + 0.5) * Space.Width;
					// Cells left of the clip or the grid are skipped but still counted, so later
					// characters keep their columns: text starting at column -2 shows its third
					// narrow character in column 0.
					if (At < 0 || At >= Space.Columns || Centre < Clip.Left || Centre >= Clip.Right)
					{
						continue;
					}
					FCell& Cell = Grid.At(At, Row);
					Cell.CodePoint = Part == 0 ? VisibleCodePoint(CodePoint) : 0;
					Cell.bContinuation = Part > 0;
					Cell.BrailleDots = 0;
					Cell.Foreground = Blend(Cell.Background, Element.Tint);
				}
				Column += Cells;
			}
		}
	}

	uint32 FCell::GetDisplayedCodePoint() const
	{
		if (CodePoint != 0)
		{
			return CodePoint;
		}
		return BrailleDots != 0 ? BrailleBase + BrailleDots : u' ';
	}

	FCellGrid::FCellGrid(int32 InColumns, int32 InRows, const FLinearColor& InBackground)
		: Columns(std::max(0, InColumns)), Rows(std::max(0, InRows))
	{
		Clear(InBackground);
	}

	void FCellGrid::Clear(const FLinearColor& InBackground)
	{
		FCell Blank;
		Blank.Background = InBackground;
		Cells.Init(Blank, Columns * Rows);
	}

	FString FCellGrid::GetRowText(int32 Row) const
	{
		std::u16string Text;
		for (int32 Column = 0; Column < Columns; ++Column)
		{
			const FCell& Cell = At(Column, Row);
			// The second half of a wide character adds nothing, so a row's text can hold fewer
			// characters than the grid has columns.
			if (!Cell.bContinuation)
			{
				QelText::AppendCodePoint(Text, Cell.GetDisplayedCodePoint());
			}
		}
		return FString(std::move(Text)).TrimEnd();
	}

	// Only whole cells count: a window 10.9 cells wide gets 10 columns. A scale of zero or less
	// counts as 1, as in RasterizeElements, so both use the same cell size.
	void GridSizeForWindow(double WindowWidth, double WindowHeight, float Scale, int32& OutColumns, int32& OutRows)
	{
		const double S = Scale > 0.0f ? Scale : 1.0f;
		OutColumns = static_cast<int32>(std::floor(WindowWidth / (FSlateFontMeasure::CharacterWidth * S) + 1e-6));
		OutRows = static_cast<int32>(std::floor(WindowHeight / (FSlateFontMeasure::LineHeight * S) + 1e-6));
	}

	void RasterizeElements(const FSlateWindowElementList& Elements, float Scale, FCellGrid& Grid)
	{
		const double S = Scale > 0.0f ? Scale : 1.0f;
		const FCellSpace Space{FSlateFontMeasure::CharacterWidth * S, FSlateFontMeasure::LineHeight * S, Grid.GetColumns(), Grid.GetRows()};
		for (const FSlateDrawElement* Painted : Elements.GetSortedElements())
		{
			TOptional<FSlateDrawElement> Dimmed;
			if (EnumHasAnyFlags(Painted->DrawEffects, ESlateDrawEffect::DisabledEffect))
			{
				Dimmed = *Painted;
				// Only the colour is halved. The alpha stays, so a disabled box still hides or
				// keeps characters as an enabled one does.
				Dimmed->Tint = FLinearColor(Painted->Tint.R * 0.5f, Painted->Tint.G * 0.5f, Painted->Tint.B * 0.5f, Painted->Tint.A);
			}
			const FSlateDrawElement* Element = Dimmed.IsSet() ? &Dimmed.GetValue() : Painted;
			const FSlateRect Clipped = Element->GetAbsoluteRect().IntersectionWith(Element->ClipRect);
			if (Element->IsText())
			{
				// Text gets its whole clip rectangle and is handled before the empty test, because
				// ApplyText needs the unclipped bounds to place the row and columns and does its
				// own clipping.
				ApplyText(*Element, Element->ClipRect, Space, Grid);
			}
			else if (Clipped.IsEmpty())
			{
				continue;
			}
			else if (Element->DrawType == ESlateBrushDrawType::Image && !Element->ResourceName.IsNone())
			{
				ApplyImage(*Element, Clipped, Space, Grid);
			}
			else
			{
				// An image without a resource name ends up here too and is painted as a plain
				// tinted box.
				ApplyBox(*Element, Clipped, Space, Grid);
			}
		}
	}
}
