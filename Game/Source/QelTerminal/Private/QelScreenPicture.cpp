/*
 * Draws a Slate paint list, or one row of a cell grid, onto an FPngCanvas. The paint list is
 * walked in sorted order and its elements go to text, picture or flat-fill drawing, with Slate
 * units turned into pixels and linear colours into display colours on the way. The first failure
 * stops the drawing and passes the canvas's error up, leaving what was already painted. Elements
 * with nothing visible are skipped and count as success.
 */
#include "QelScreenPicture.h"

#include "Fonts/FontMeasure.h"
#include "Rendering/DrawElements.h"

#include <filesystem>

namespace QelTerminal
{
	namespace
	{
		// Turns edges into origin and size: at 2 pixels per unit, Left 3 and Right 8 become X 6
		// and Width 10.
		FPixelRect ToPixels(const FSlateRect& Rect, double PixelsPerUnit)
		{
			return {Rect.Left * PixelsPerUnit, Rect.Top * PixelsPerUnit, (Rect.Right - Rect.Left) * PixelsPerUnit, (Rect.Bottom - Rect.Top) * PixelsPerUnit};
		}

		// The true asks for sRGB encoding of the linear colour.
		FColor ToDisplay(const FLinearColor& Color)
		{
			return Color.ToFColor(true);
		}

		bool DrawText(const FSlateDrawElement& Element, double PixelsPerUnit, FPngCanvas& Canvas, FString& OutError)
		{
			const std::u16string_view Text(Element.Text.GetStorage());
			// The text ends where the element's scaled width does, and never outside its clip.
			const FSlateRect Kept = FSlateRect(Element.Position, Element.Position + FVector2D(Element.Size.X * Element.Scale, FSlateFontMeasure::LineHeight * Element.Scale))
				.IntersectionWith(Element.ClipRect);
			if (Kept.IsEmpty())
			{
				return true;
			}
			const FPixelRect Clip = ToPixels(Kept, PixelsPerUnit);
			const FColor Color = ToDisplay(Element.Tint);
			// X stays in unrounded Slate units and is scaled anew for each cell, so rounding
			// errors do not build up along the line.
			double X = Element.Position.X;
			for (int32 Index = 0; Index < static_cast<int32>(Text.size());)
			{
				int32 Units = 1;
				const uint32 CodePoint = FSlateFontMeasure::DecodeCodePoint(Text, Index, Units);
				// Moved on before the width test, or the continue below would repeat the same code
				// point forever.
				Index += Units;
				const double Advance = FSlateFontMeasure::GetCodePointAdvance(CodePoint) * Element.Scale;
				// A code point without width gets no cell and does not move the ones after it.
				if (Advance <= 0.0)
				{
					continue;
				}
				const FPixelRect Cell{X * PixelsPerUnit, Element.Position.Y * PixelsPerUnit, Advance * PixelsPerUnit, FSlateFontMeasure::LineHeight * Element.Scale * PixelsPerUnit};
				if (!Canvas.DrawGlyph(Cell, CodePoint, Color, Clip, OutError))
				{
					return false;
				}
				X += Advance;
			}
			return true;
		}

		bool DrawImage(const FSlateDrawElement& Element, const FSlateRect& Clipped, double PixelsPerUnit, FPngCanvas& Canvas, FString& OutError)
		{
			const FString Resource = Element.ResourceName.ToString();
			// The full rectangle sets the picture's scale and Clip only cuts it, so a partly
			// hidden picture is cropped rather than squeezed.
			const FPixelRect Rect = ToPixels(Element.GetAbsoluteRect(), PixelsPerUnit);
			const FPixelRect Clip = ToPixels(Clipped, PixelsPerUnit);
			std::error_code Ignored;
			if (Resource.EndsWith(TEXT(".png")) && std::filesystem::is_regular_file(Resource.ToUtf8(), Ignored))
			{
				return Canvas.DrawImage(Resource, Rect, ToDisplay(Element.Tint), Clip, OutError);
			}
			// No picture to read: its first letter, as the terminal shows it.
			const FString Name = FString::FromUtf8(std::filesystem::path(Resource.ToUtf8()).filename().string());
			// A resource ending in a slash has an empty file name, and so no letter to show.
			if (Name.IsEmpty())
			{
				return true;
			}
			const double Width = FSlateFontMeasure::CharacterWidth * Element.Scale * PixelsPerUnit;
			const double Height = FSlateFontMeasure::LineHeight * Element.Scale * PixelsPerUnit;
			// One character cell centred in the element: a Rect at 100, 40 wide, with an 8 pixel
			// cell starts it at 116.
			const FPixelRect Cell{Rect.X + (Rect.Width - Width) / 2.0, Rect.Y + (Rect.Height - Height) / 2.0, Width, Height};
			return Canvas.DrawGlyph(Cell, static_cast<uint32>(Name[0]), ToDisplay(Element.Tint), Clip, OutError);
		}
	}

	bool DrawPaintList(const FSlateWindowElementList& Elements, double PixelsPerUnit, FPngCanvas& Canvas, FString& OutError)
	{
		// Later elements paint over earlier ones, so the sorted order decides what ends up on top.
		for (const FSlateDrawElement* Element : Elements.GetSortedElements())
		{
			if (Element->IsText())
			{
				// Text is handled before the rectangle test below because DrawText works out its
				// own visible area from the scaled size.
				if (!DrawText(*Element, PixelsPerUnit, Canvas, OutError))
				{
					return false;
				}
				continue;
			}
			const FSlateRect Clipped = Element->GetAbsoluteRect().IntersectionWith(Element->ClipRect);
			if (Clipped.IsEmpty())
			{
				continue;
			}
			if (Element->DrawType == ESlateBrushDrawType::Image && !Element->ResourceName.IsNone())
			{
				if (!DrawImage(*Element, Clipped, PixelsPerUnit, Canvas, OutError))
				{
					return false;
				}
				continue;
			}
			// Whatever is neither text nor a named image becomes a flat rectangle in its tint.
			Canvas.FillRect(ToPixels(Clipped, PixelsPerUnit), ToDisplay(Element->Tint), ToPixels(Clipped, PixelsPerUnit));
		}
		return true;
	}

	bool DrawGridRow(const FCellGrid& Grid, int32 Row, double CellWidth, double CellHeight, FPngCanvas& Canvas, FString& OutError)
	{
		const FPixelRect Everything{0.0, 0.0, static_cast<double>(Canvas.GetWidth()), static_cast<double>(Canvas.GetHeight())};
		for (int32 Column = 0; Column < Grid.GetColumns(); ++Column)
		{
			const FCell& Cell = Grid.At(Column, Row);
			const FPixelRect Rect{Column * CellWidth, Row * CellHeight, CellWidth, CellHeight};
			// The background goes down first, since the glyph's soft edges are blended with what
			// is already there.
			Canvas.FillRect(Rect, ToDisplay(Cell.Background), Everything);
			// A continuation cell gets its background but no glyph of its own.
			if (!Cell.IsBlank() && !Cell.bContinuation && !Canvas.DrawGlyph(Rect, Cell.GetDisplayedCodePoint(), ToDisplay(Cell.Foreground), Everything, OutError))
			{
				return false;
			}
		}
		return true;
	}
}
