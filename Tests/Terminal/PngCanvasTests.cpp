/*
 * Draws rectangles, glyphs and image files on small pixel canvases and checks the result by
 * reading pixels back. Most checks count the pixels of one exact colour in an area, so an expected
 * count is simply width times height. Pictures go through a temporary folder, where one canvas
 * writes a PNG that another draws. Calls that can fail return false and put their reason in a
 * string the caller passes in.
 */
#include "QelPngCanvas.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace
{
	using QelTerminal::FPixelRect;

	// Larger than any canvas here, so as a clip it cuts nothing. As a counting area it also asks
	// GetPixel for places outside the picture, and the counts rely on those not matching the
	// colour sought.
	const FPixelRect Everything{0, 0, 1000, 1000};

	// Compares all four channels exactly, so pixels softened at a glyph's edge are not counted.
	// The right and bottom edges are excluded, and areas are expected in whole pixels.
	int32 PixelsOf(const QelTerminal::FPngCanvas& Canvas, FColor Color, const FPixelRect& Area)
	{
		int32 Count = 0;
		for (int32 Y = static_cast<int32>(Area.Y); Y < Area.Y + Area.Height; ++Y)
		{
			for (int32 X = static_cast<int32>(Area.X); X < Area.X + Area.Width; ++X)
			{
				Count += Canvas.GetPixel(X, Y) == Color ? 1 : 0;
			}
		}
		return Count;
	}
}

TEST(PngCanvas, RectanglesCoverThePixelsWhoseCentresTheyHoldBlendedByAlphaAndClipped)
{
	QelTerminal::FPngCanvas Canvas(20, 10, FColor(0, 0, 0));
	// The rectangle spans x 2.5 to 5.5 and y 1.5 to 3.5. A centre on the left or top edge counts
	// and one on the right or bottom edge does not, which leaves columns 2 to 4 and rows 1 and 2.
	Canvas.FillRect({2.5, 1.5, 3, 2}, FColor(200, 100, 0), Everything);
	EXPECT_EQ(PixelsOf(Canvas, FColor(200, 100, 0), Everything), 3 * 2);
	EXPECT_EQ(Canvas.GetPixel(2, 1), FColor(200, 100, 0));
	EXPECT_EQ(Canvas.GetPixel(4, 2), FColor(200, 100, 0));
	EXPECT_EQ(Canvas.GetPixel(5, 2), FColor(0, 0, 0));
	EXPECT_EQ(Canvas.GetPixel(2, 3), FColor(0, 0, 0));

	// White at alpha 128 over black gives 255 * 128 / 255 = 128, and the result stays opaque. The
	// clip ends at x = 10, so pixel 10 is untouched.
	Canvas.FillRect({0, 5, 20, 5}, FColor(255, 255, 255, 128), {0, 0, 10, 10});
	EXPECT_EQ(Canvas.GetPixel(0, 5), FColor(128, 128, 128, 255));
	EXPECT_EQ(Canvas.GetPixel(10, 5), FColor(0, 0, 0));
	// Outside the picture nothing is drawn, nothing breaks.
	Canvas.FillRect({-50, -50, 500, 500}, FColor(1, 2, 3), {-50, -50, 500, 500});
	EXPECT_EQ(PixelsOf(Canvas, FColor(1, 2, 3), Everything), 200);
}

TEST(PngCanvas, AGlyphIsDrawnInsideItsCellAndClip)
{
	// The glyph checks need a real font, so without one the test is skipped instead of failing.
	if (QelTerminal::FPngCanvas::FindMonospaceFont().IsEmpty())
	{
		GTEST_SKIP() << "DejaVu Sans Mono is not installed";
	}
	QelTerminal::FPngCanvas Canvas(40, 20, FColor(0, 0, 0));
	FString Error;
	ASSERT_TRUE(Canvas.DrawGlyph({10, 0, 10, 20}, 'H', FColor(255, 255, 255), Everything, Error)) << Error.ToUtf8();
	EXPECT_GT(PixelsOf(Canvas, FColor(255, 255, 255), {10, 0, 10, 20}), 10);
	EXPECT_EQ(PixelsOf(Canvas, FColor(0, 0, 0), {0, 0, 10, 20}), 200);
	EXPECT_EQ(PixelsOf(Canvas, FColor(0, 0, 0), {20, 0, 20, 20}), 400);

	// Clipped to its left half, the glyph draws nothing right of the clip.
	QelTerminal::FPngCanvas Clipped(40, 20, FColor(0, 0, 0));
	ASSERT_TRUE(Clipped.DrawGlyph({10, 0, 10, 20}, 'H', FColor(255, 255, 255), {0, 0, 15, 20}, Error));
	EXPECT_EQ(PixelsOf(Clipped, FColor(0, 0, 0), {15, 0, 25, 20}), 500);
	EXPECT_GT(PixelsOf(Clipped, FColor(255, 255, 255), {10, 0, 5, 20}), 0);
	// A space, or a character the font lacks, draws nothing and is no failure.
	ASSERT_TRUE(Clipped.DrawGlyph({30, 0, 10, 20}, ' ', FColor(255, 255, 255), Everything, Error));
	ASSERT_TRUE(Clipped.DrawGlyph({30, 0, 10, 20}, 0x10FFFD, FColor(255, 255, 255), Everything, Error));
	EXPECT_EQ(PixelsOf(Clipped, FColor(0, 0, 0), {30, 0, 10, 20}), 200);
}

TEST(PngCanvas, APictureWrittenAsPngReadsBackAsAnImageStretchedAndTinted)
{
	FTemporaryDirectory Folder;
	const FString Path = Folder.Path() + TEXT("/picture.png");
	QelTerminal::FPngCanvas Picture(2, 1, FColor(0, 0, 0));
	Picture.FillRect({0, 0, 1, 1}, FColor(255, 0, 0), Everything);
	Picture.FillRect({1, 0, 1, 1}, FColor(0, 0, 200), Everything);
	FString Error;
	ASSERT_TRUE(Picture.WritePng(Path, Error)) << Error.ToUtf8();

	QelTerminal::FPngCanvas Canvas(8, 4, FColor(10, 10, 10));
	// Each of the two source pixels must fill a 4 by 4 block in its exact colour, so stretching
	// may not mix neighbours.
	ASSERT_TRUE(Canvas.DrawImage(Path, {0, 0, 8, 4}, FColor(255, 255, 255), Everything, Error)) << Error.ToUtf8();
	EXPECT_EQ(PixelsOf(Canvas, FColor(255, 0, 0), {0, 0, 4, 4}), 16);
	EXPECT_EQ(PixelsOf(Canvas, FColor(0, 0, 200), {4, 0, 4, 4}), 16);
	// The tint multiplies each channel: blue 200 * 128 / 255 is about 100.
	ASSERT_TRUE(Canvas.DrawImage(Path, {0, 0, 8, 4}, FColor(255, 255, 128), Everything, Error));
	EXPECT_EQ(Canvas.GetPixel(6, 1), FColor(0, 0, 100));

	EXPECT_FALSE(Canvas.DrawImage(Folder.Path() + TEXT("/missing.png"), {0, 0, 8, 4}, FColor::White, Everything, Error));
	EXPECT_EQ(Error, FString::Printf(TEXT("cannot read the image %s/missing.png"), *Folder.Path()));
	// WritePng does not create missing folders; it fails and names the path.
	EXPECT_FALSE(Canvas.WritePng(Folder.Path() + TEXT("/no/such/folder/x.png"), Error));
	EXPECT_EQ(Error, FString::Printf(TEXT("cannot write the image %s/no/such/folder/x.png"), *Folder.Path()));
}
