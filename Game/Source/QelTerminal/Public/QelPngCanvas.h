// A picture for the README's screenshots: an RGBA image drawn with rectangles, glyphs of DejaVu Sans Mono
// (FreeType) and PNG images (libpng), written as a PNG file. Colours are sRGB with alpha and blend over what
// is there; every drawing is cut to the picture and to the clip rectangle it is given. Nothing here knows
// widgets: the caller places each rectangle, glyph and image. Failures (a font or image that cannot be
// read, a file that cannot be written) are returned with their texts.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"

#include <memory>
#include <vector>

namespace QelTerminal
{
	// A rectangle in pixels, left, top, width and height.
	struct FPixelRect
	{
		double X = 0.0;
		double Y = 0.0;
		double Width = 0.0;
		double Height = 0.0;
	};

	class FPngCanvas
	{
	public:
		FPngCanvas(int32 InWidth, int32 InHeight, FColor Background);
		~FPngCanvas();
		FPngCanvas(const FPngCanvas&) = delete;
		FPngCanvas& operator=(const FPngCanvas&) = delete;

		int32 GetWidth() const { return Width; }
		int32 GetHeight() const { return Height; }
		FColor GetPixel(int32 X, int32 Y) const;

		// Covers the pixels whose centre lies inside Rect.
		void FillRect(const FPixelRect& Rect, FColor Color, const FPixelRect& Clip);
		// One character fitted into a cell of the monospace grid whose top left is at Cell: sized so that
		// a line of the font fills the cell's height, its baseline where the font puts it.
		[[nodiscard]] bool DrawGlyph(const FPixelRect& Cell, uint32 CodePoint, FColor Color, const FPixelRect& Clip, FString& OutError);
		// A PNG file stretched over Rect, tinted (each channel multiplied by the tint's).
		[[nodiscard]] bool DrawImage(const FString& Path, const FPixelRect& Rect, FColor Tint, const FPixelRect& Clip, FString& OutError);

		[[nodiscard]] bool WritePng(const FString& Path, FString& OutError) const;

		// The font the glyphs are drawn with; the first that exists of the usual places.
		static FString FindMonospaceFont();

	private:
		struct FFont;

		void Blend(int32 X, int32 Y, FColor Color, uint8 Coverage);

		int32 Width;
		int32 Height;
		std::vector<uint8> Pixels;
		std::unique_ptr<FFont> Font;
	};
}
