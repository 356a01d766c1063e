/*
 * Paints rectangles, font glyphs and PNG pictures into an RGBA byte buffer in memory and saves
 * that buffer as a PNG. Fills, glyphs and pictures end in Blend, which alone changes pixels after
 * construction and ignores positions off the canvas. A pixel belongs to a shape when its centre
 * lies inside, so shapes that share an edge neither overlap nor leave a gap. The font is opened by
 * the first glyph drawn and then kept, with its current size, for later ones.
 */
#include "QelPngCanvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace QelTerminal
{
	namespace
	{
		// Where Debian and most distributions keep DejaVu Sans Mono (fonts-dejavu-core).
		const char* const FontPlaces[] = {
			"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
			"/usr/share/fonts/dejavu/DejaVuSansMono.ttf",
			"/usr/share/fonts/TTF/DejaVuSansMono.ttf",
		};

		// The pixel range [First, Last) whose centres lie in [Start, Start + Size), cut to [0, Limit).
		void CentreRange(double Start, double Size, double ClipStart, double ClipSize, int32 Limit, int32& First, int32& Last)
		{
			// Start 1.4 and Size 2.0 give First = ceil(0.9) = 1 and Last = ceil(2.9) = 3: pixels 1
			// and 2. A neighbour starting at 3.4 begins at pixel 3. When shape and clip do not
			// meet, Last is not above First and the callers' loops do not run.
			const double Low = std::max(Start, ClipStart);
			const double High = std::min(Start + Size, ClipStart + ClipSize);
			First = std::max(0, static_cast<int32>(std::ceil(Low - 0.5)));
			Last = std::min(Limit, static_cast<int32>(std::ceil(High - 0.5)));
		}

		// Keeps the same half-open centre rule as CentreRange, so glyphs are cut at the same
		// pixels as fills and pictures.
		bool InClip(int32 X, int32 Y, const FPixelRect& Clip)
		{
			return X + 0.5 >= Clip.X && X + 0.5 < Clip.X + Clip.Width && Y + 0.5 >= Clip.Y && Y + 0.5 < Clip.Y + Clip.Height;
		}
	}

	struct FPngCanvas::FFont
	{
		FT_Library Library = nullptr;
		FT_Face Face = nullptr;
		// The size last set on Face. It starts at 0, which DrawGlyph never asks for, so the first
		// glyph sets a size.
		int32 PixelHeight = 0;

		~FFont()
		{
			// The face goes before the library that owns it. Either can be null here when
			// DrawGlyph fails partway through opening the font.
			if (Face)
			{
				FT_Done_Face(Face);
			}
			if (Library)
			{
				FT_Done_FreeType(Library);
			}
		}
	};

	// Negative sizes become 0. Pixels is sized from the members Width and Height, so the class
	// must declare those two before it.
	FPngCanvas::FPngCanvas(int32 InWidth, int32 InHeight, FColor Background)
		: Width(std::max(0, InWidth)), Height(std::max(0, InHeight)), Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4)
	{
		for (size_t Index = 0; Index < Pixels.size(); Index += 4)
		{
			Pixels[Index] = Background.R;
			Pixels[Index + 1] = Background.G;
			Pixels[Index + 2] = Background.B;
			Pixels[Index + 3] = Background.A;
		}
	}

	// Defined here because destroying Font needs the complete FFont, which only this .cpp has.
	FPngCanvas::~FPngCanvas() = default;

	FColor FPngCanvas::GetPixel(int32 X, int32 Y) const
	{
		if (X < 0 || Y < 0 || X >= Width || Y >= Height)
		{
			return FColor::Transparent;
		}
		// Widened before multiplying, so a large canvas does not overflow int32.
		const size_t Index = (static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)) * 4;
		return FColor(Pixels[Index], Pixels[Index + 1], Pixels[Index + 2], Pixels[Index + 3]);
	}

	void FPngCanvas::Blend(int32 X, int32 Y, FColor Color, uint8 Coverage)
	{
		// DrawGlyph relies on this check: its clip may reach past the canvas.
		if (X < 0 || Y < 0 || X >= Width || Y >= Height)
		{
			return;
		}
		// Color's own alpha scaled by the coverage: 128 with coverage 128 gives 16384 / 255 = 64.
		const uint32 Alpha = static_cast<uint32>(Color.A) * Coverage / 255;
		const size_t Index = (static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)) * 4;
		const uint8 Channels[3] = {Color.R, Color.G, Color.B};
		for (int32 Channel = 0; Channel < 3; ++Channel)
		{
			uint8& Target = Pixels[Index + static_cast<size_t>(Channel)];
			// The two weights add up to 255 and 127 rounds to nearest, so the result stays within
			// a byte. Black at Alpha 64 over 255 gives (255 * 191 + 127) / 255 = 191.
			Target = static_cast<uint8>((Channels[Channel] * Alpha + Target * (255 - Alpha) + 127) / 255);
		}
		uint8& TargetAlpha = Pixels[Index + 3];
		// An opaque target stays opaque: Alpha + (255 - Alpha) = 255.
		TargetAlpha = static_cast<uint8>(Alpha + TargetAlpha * (255 - Alpha) / 255);
	}

	void FPngCanvas::FillRect(const FPixelRect& Rect, FColor Color, const FPixelRect& Clip)
	{
		int32 Left = 0, Right = 0, Top = 0, Bottom = 0;
		CentreRange(Rect.X, Rect.Width, Clip.X, Clip.Width, Width, Left, Right);
		CentreRange(Rect.Y, Rect.Height, Clip.Y, Clip.Height, Height, Top, Bottom);
		for (int32 Y = Top; Y < Bottom; ++Y)
		{
			for (int32 X = Left; X < Right; ++X)
			{
				Blend(X, Y, Color, 255);
			}
		}
	}

	FString FPngCanvas::FindMonospaceFont()
	{
		for (const char* Place : FontPlaces)
		{
			// With an error code, a place that cannot be examined counts as absent instead of
			// throwing.
			std::error_code Ignored;
			if (std::filesystem::exists(Place, Ignored))
			{
				return FString::FromUtf8(Place);
			}
		}
		return FString();
	}

	bool FPngCanvas::DrawGlyph(const FPixelRect& Cell, uint32 CodePoint, FColor Color, const FPixelRect& Clip, FString& OutError)
	{
		if (!Font)
		{
			const FString Path = FindMonospaceFont();
			// Held locally until everything has worked: on failure its destructor releases what
			// was opened, Font stays null and the next call tries again.
			auto Made = std::make_unique<FFont>();
			if (Path.IsEmpty() || FT_Init_FreeType(&Made->Library) != 0 || FT_New_Face(Made->Library, Path.ToUtf8().c_str(), 0, &Made->Face) != 0)
			{
				OutError = Path.IsEmpty() ? FString(TEXT("DejaVu Sans Mono is not installed (fonts-dejavu-core)")) : FString::Printf(TEXT("cannot read the font %s"), *Path);
				return false;
			}
			Font = std::move(Made);
		}
		FT_Face Face = Font->Face;
		// A line of the font (ascender to descender) fills the cell's height.
		const double LineUnits = static_cast<double>(Face->ascender - Face->descender);
		// The descender is negative, so LineUnits is the full line. With ascender 1900, descender
		// -500 and 2000 units per em, a cell 24 pixels high gives 24 * 2000 / 2400 = 20.
		const int32 PixelHeight = std::max(1, static_cast<int32>(std::floor(Cell.Height * Face->units_per_EM / LineUnits)));
		if (PixelHeight != Font->PixelHeight)
		{
			FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(PixelHeight));
			Font->PixelHeight = PixelHeight;
		}
		// A character the font lacks is left out (not drawn as the font's empty box).
		const FT_UInt GlyphIndex = FT_Get_Char_Index(Face, CodePoint);
		// Still a success, so one such character does not end the whole picture; false is kept for
		// a font that cannot be opened.
		if (GlyphIndex == 0 || FT_Load_Glyph(Face, GlyphIndex, FT_LOAD_RENDER) != 0)
		{
			return true;
		}
		// The slot belongs to the face and the next FT_Load_Glyph overwrites it, so it is used up
		// within this call.
		const FT_GlyphSlot Glyph = Face->glyph;
		const double Ascender = static_cast<double>(Face->ascender) * PixelHeight / Face->units_per_EM;
		// The advance is in 64ths of a pixel. A cell at 10 with width 12 and an advance of 640 (10
		// pixels) puts the origin at 11, centring the glyph.
		const int32 OriginX = static_cast<int32>(std::floor(Cell.X + (Cell.Width - Glyph->advance.x / 64.0) / 2.0 + 0.5));
		const int32 Baseline = static_cast<int32>(std::floor(Cell.Y + Ascender + 0.5));
		const FT_Bitmap& Bitmap = Glyph->bitmap;
		for (uint32 Row = 0; Row < Bitmap.rows; ++Row)
		{
			for (uint32 Column = 0; Column < Bitmap.width; ++Column)
			{
				// Rows lie pitch bytes apart, which can be more than the bitmap's width.
				const uint8 Coverage = Bitmap.buffer[Row * static_cast<uint32>(std::abs(Bitmap.pitch)) + Column];
				const int32 X = OriginX + Glyph->bitmap_left + static_cast<int32>(Column);
				// bitmap_top counts upwards from the baseline while Y grows downwards: baseline 20
				// and top 15 put row 0 at Y 5.
				const int32 Y = Baseline - Glyph->bitmap_top + static_cast<int32>(Row);
				if (Coverage != 0 && InClip(X, Y, Clip))
				{
					Blend(X, Y, Color, Coverage);
				}
			}
		}
		return true;
	}

	bool FPngCanvas::DrawImage(const FString& Path, const FPixelRect& Rect, FColor Tint, const FPixelRect& Clip, FString& OutError)
	{
		png_image Image{};
		Image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Image, Path.ToUtf8().c_str()))
		{
			OutError = FString::Printf(TEXT("cannot read the image %s"), *Path);
			return false;
		}
		Image.format = PNG_FORMAT_RGBA;
		// PNG_IMAGE_SIZE depends on the format, so that must be set first.
		std::vector<uint8> Source(PNG_IMAGE_SIZE(Image));
		if (!png_image_finish_read(&Image, nullptr, Source.data(), 0, nullptr))
		{
			png_image_free(&Image);
			OutError = FString::Printf(TEXT("cannot read the image %s"), *Path);
			return false;
		}
		int32 Left = 0, Right = 0, Top = 0, Bottom = 0;
		CentreRange(Rect.X, Rect.Width, Clip.X, Clip.Width, Width, Left, Right);
		CentreRange(Rect.Y, Rect.Height, Clip.Y, Clip.Height, Height, Top, Bottom);
		for (int32 Y = Top; Y < Bottom; ++Y)
		{
			// Nearest source pixel to this pixel's centre.
			const uint32 SourceY = std::min<uint32>(Image.height - 1, static_cast<uint32>((Y + 0.5 - Rect.Y) / Rect.Height * Image.height));
			for (int32 X = Left; X < Right; ++X)
			{
				// In a Rect 10 wide at 0, pixel 3 of a source 5 wide reads 3.5 / 10 * 5 = 1.75,
				// column 1. An empty Rect never gets here, so there is no division by zero.
				const uint32 SourceX = std::min<uint32>(Image.width - 1, static_cast<uint32>((X + 0.5 - Rect.X) / Rect.Width * Image.width));
				const uint8* Texel = &Source[(static_cast<size_t>(SourceY) * Image.width + SourceX) * 4];
				// A white, opaque Tint leaves the texel as it is. The tinted alpha then decides
				// how strongly Blend applies it.
				const FColor Tinted(static_cast<uint8>(Texel[0] * Tint.R / 255), static_cast<uint8>(Texel[1] * Tint.G / 255), static_cast<uint8>(Texel[2] * Tint.B / 255),
					static_cast<uint8>(Texel[3] * Tint.A / 255));
				Blend(X, Y, Tinted, 255);
			}
		}
		return true;
	}

	bool FPngCanvas::WritePng(const FString& Path, FString& OutError) const
	{
		png_image Image{};
		Image.version = PNG_IMAGE_VERSION;
		Image.width = static_cast<png_uint_32>(Width);
		Image.height = static_cast<png_uint_32>(Height);
		Image.format = PNG_FORMAT_RGBA;
		// An empty canvas is refused before libpng is called. The stride of 0 means rows packed
		// without padding, as Pixels holds them.
		if (Width == 0 || Height == 0 || !png_image_write_to_file(&Image, Path.ToUtf8().c_str(), 0, Pixels.data(), 0, nullptr))
		{
			OutError = FString::Printf(TEXT("cannot write the image %s"), *Path);
			return false;
		}
		return true;
	}
}
