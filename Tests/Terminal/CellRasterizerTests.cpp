// Paint lists drawn into cells: boxes by cell centre with alpha, braille dots for boxes too small for a
// cell, image letters, text by line centre cut to its scaled width and clip; and the snapshot format.
#include "Brushes/SlateImageBrush.h"
#include "Fonts/FontMeasure.h"
#include "QelCellRasterizer.h"
#include "QelScreenSnapshot.h"
#include "Rendering/DrawElements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace QelTerminal;

namespace
{
	// A cell is 8 by 16 units at scale 1, so this 64 by 48 root spans the 8 columns and 3 rows of
	// the FCellGrid(8, 3) used below.
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(64, 48), FSlateLayoutTransform());
	// Boxes are handed its address, so it has to outlive the paint lists; at namespace scope it
	// does.
	const FSlateColorBrush White(FLinearColor::White, FName(TEXT("WhiteBrush")));

	// At goes into the layout transform and Size stays in local units; a box on a higher Layer is
	// painted over what lies on a lower one.
	void Box(FSlateWindowElementList& List, FVector2D At, FVector2D Size, FLinearColor Tint, int32 Layer = 0)
	{
		FSlateDrawElement::MakeBox(List, Layer, Root.ToPaintGeometry(Size, FSlateLayoutTransform(At)), &White, ESlateDrawEffect::None, Tint);
	}

	// Size is the unscaled measure and Scale goes into the transform, so the visible width is
	// their product: "abcdefgh" at 0.5 comes to 32 units, four cells.
	void Text(FSlateWindowElementList& List, FVector2D At, const FString& String, float Scale = 1.0f, int32 Layer = 0, FLinearColor Tint = FLinearColor::White)
	{
		const FVector2D Size(FSlateFontMeasure::MeasureWidth(String.View()), 16);
		FSlateDrawElement::MakeText(List, Layer, Root.ToPaintGeometry(Size, FSlateLayoutTransform(Scale, At)), String, FSlateFontInfo(), ESlateDrawEffect::None, Tint);
	}

	// Blended channels are float results, so they are compared within a tolerance instead of
	// exactly.
	void ExpectColour(const FLinearColor& Actual, const FLinearColor& Expected)
	{
		EXPECT_NEAR(Actual.R, Expected.R, 1e-5f);
		EXPECT_NEAR(Actual.G, Expected.G, 1e-5f);
		EXPECT_NEAR(Actual.B, Expected.B, 1e-5f);
		EXPECT_NEAR(Actual.A, Expected.A, 1e-5f);
	}

	// Row text carries no trailing blanks, so an expected row ends at its last glyph and a row
	// without glyphs is an empty string.
	std::vector<std::string> Rows(const FCellGrid& Grid)
	{
		std::vector<std::string> Result;
		for (int32 Row = 0; Row < Grid.GetRows(); ++Row)
		{
			Result.push_back(Grid.GetRowText(Row).ToUtf8());
		}
		return Result;
	}
}

TEST(CellRasterizer, ElementsBecomeCellsByTheLayersRules)
{
	struct FCase
	{
		const char* Name;
		std::function<void(FSlateWindowElementList&)> Paint;
		std::vector<std::string> Expected;
	};
	// Cell centres lie at x = 4, 12, 20 and so on. The red box spans 8 to 24, holds centres 12 and
	// 20 and blanks columns 1 and 2. "ab" at 0.25 is 4 units wide, and a centre at exactly 4 is
	// already outside, so nothing shows. A braille cell has 2 by 4 dots of 4 by 4 units: the box
	// at (4, 5) falls in the right column, second dot row, which is U+2810, and the rule at y = 17
	// sets both top dots of row 1, U+2809, in two cells.
	const FCase Cases[] = {
		{"text starts at its cell, on the row of its centre", [](auto& L) { Text(L, {8, 20}, TEXT("abc")); }, {"", " abc", ""}},
		{"a scaled-down label shows the glyphs of its scaled width", [](auto& L) { Text(L, {0, 0}, TEXT("abcdefgh"), 0.5f); }, {"abcd", "", ""}},
		{"a glyph shows only while its cell's centre is within the scaled width", [](auto& L) { Text(L, {0, 0}, TEXT("ab"), 0.25f); Text(L, {4, 16}, TEXT("abc")); }, {"", "abc", ""}},
		{"an opaque box hides the text under it", [](auto& L) { Text(L, {0, 0}, TEXT("abcd")); Box(L, {8, 0}, {16, 16}, FLinearColor::Red, 1); }, {"a  d", "", ""}},
		{"a caret across a cell's centre keeps the glyph it stands on", [](auto& L) { Text(L, {0, 0}, TEXT("abcd")); Box(L, {12, 0}, {2, 16}, FLinearColor::White, 1); }, {"abcd", "", ""}},
		{"a translucent box lets the text through", [](auto& L) { Text(L, {0, 0}, TEXT("abcd")); Box(L, {8, 0}, {16, 16}, FLinearColor(1, 0, 0, 0.4f), 1); }, {"abcd", "", ""}},
		{"text on a later layer goes over a box", [](auto& L) { Box(L, {0, 0}, {64, 16}, FLinearColor::Blue, 1); Text(L, {0, 0}, TEXT("hi"), 1.0f, 2); }, {"hi", "", ""}},
		{"a small box sets braille dots", [](auto& L) { Box(L, {4, 5}, {2, 2}, FLinearColor::White); }, {"\u2810", "", ""}},
		{"a thin rule sets the dots it crosses", [](auto& L) { Box(L, {0, 17}, {16, 1.5}, FLinearColor::White); }, {"", "\u2809\u2809", ""}},
		{"text wins over braille", [](auto& L) { Text(L, {0, 0}, TEXT("x")); Box(L, {0, 0}, {2, 2}, FLinearColor::White, 1); }, {"x", "", ""}},
		{"controls take no cell, wide characters take two", [](auto& L) { Text(L, {0, 32}, FString(u"\x1b\u65e5z")); }, {"", "", "\u65e5z"}},
	};
	for (const FCase& Case : Cases)
	{
		// Each case paints into a list and a grid of its own, so no glyph or background carries
		// over to the next.
		FSlateWindowElementList List;
		Case.Paint(List);
		FCellGrid Grid(8, 3);
		RasterizeElements(List, 1.0f, Grid);
		EXPECT_EQ(Rows(Grid), Case.Expected) << Case.Name;
	}
}

TEST(CellRasterizer, ClipsCutBoxesAndText)
{
	FSlateWindowElementList List;
	// The clip is popped before rasterizing, so each element has to carry the clip that was in
	// force when it was made.
	List.PushClip(FSlateClippingZone(FSlateRect(8, 0, 24, 48)));
	Box(List, {0, 16}, {64, 16}, FLinearColor::Green);
	Text(List, {0, 32}, TEXT("abcdef"));
	List.PopClip();
	FCellGrid Grid(8, 3);
	RasterizeElements(List, 1.0f, Grid);
	// The clip keeps x from 8 to 24, so "b" and "c" stay in columns 1 and 2 without moving left to
	// fill the gap of "a". The box leaves no glyph, which is why row 1 reads empty.
	EXPECT_EQ(Rows(Grid), (std::vector<std::string>{"", "", " bc"}));
	EXPECT_EQ(Grid.At(0, 1).Background, FLinearColor::Black);
	EXPECT_EQ(Grid.At(1, 1).Background, FLinearColor::Green);
	// Column 3 has its centre at 28, past the clip's right edge at 24, so it keeps the grid's
	// black.
	EXPECT_EQ(Grid.At(3, 1).Background, FLinearColor::Black);
}

TEST(CellRasterizer, ColoursBlendByAlphaAndImagesShowTheirLetter)
{
	FSlateWindowElementList List;
	Box(List, {0, 0}, {64, 48}, FLinearColor(0.2f, 0.4f, 0.6f, 1.0f));
	// Half white over the base gives 0.2 * 0.5 + 0.5 = 0.6 for red, and 0.7 and 0.8 for green and
	// blue.
	Box(List, {0, 0}, {8, 16}, FLinearColor(1.0f, 1.0f, 1.0f, 0.5f), 1);
	// A glyph's alpha is blended into the background of its cell: half red over (0.2, 0.4, 0.6)
	// leaves (0.6, 0.2, 0.3) as the foreground.
	Text(List, {8, 0}, TEXT("a"), 1.0f, 1, FLinearColor(1.0f, 0.0f, 0.0f, 0.5f));
	const FSlateImageBrush Icon(TEXT("/Plugin/Resources/Icons/Verbose.png"), FVector2D(16, 16));
	// The image covers columns 2 and 3 of row 1 but shows a single letter. Icon is passed by
	// address and must stay alive until the list is rasterized.
	FSlateDrawElement::MakeBox(List, 2, Root.ToPaintGeometry(FVector2D(16, 16), FSlateLayoutTransform(FVector2D(16, 16))), &Icon, ESlateDrawEffect::None, FLinearColor::White);
	FCellGrid Grid(8, 3);
	RasterizeElements(List, 1.0f, Grid);
	ExpectColour(Grid.At(0, 0).Background, FLinearColor(0.6f, 0.7f, 0.8f, 1.0f));
	ExpectColour(Grid.At(1, 0).Foreground, FLinearColor(0.6f, 0.2f, 0.3f, 1.0f));
	// The 16 x 16 image at (16, 16) has its centre at (24, 24): column 3, row 1.
	EXPECT_EQ(Grid.GetRowText(1).ToUtf8(), "   V");
}

TEST(CellRasterizer, ACaretOverAGlyphShowsItInvertedAndAtTheLineEndItsCellOnly)
{
	FSlateWindowElementList List;
	Box(List, {0, 0}, {64, 16}, FLinearColor(0.1f, 0.1f, 0.1f, 1.0f));
	Text(List, {0, 0}, TEXT("ab"), 1.0f, 1, FLinearColor(0.9f, 0.9f, 0.9f, 1.0f));
	// Half a cell in, as a field that starts half a cell in has its caret after a character.
	Box(List, {4, 0}, {2, 16}, FLinearColor::White, 2);
	// "ab" ends at x = 16, and this caret holds the centre of column 2, at x = 20, where no glyph
	// stands.
	Box(List, {20, 0}, {2, 16}, FLinearColor::White, 2);
	FCellGrid Grid(8, 1);
	RasterizeElements(List, 1.0f, Grid);
	EXPECT_EQ(Grid.GetRowText(0).ToUtf8(), "ab");
	// The caret's colour becomes the background and the old background becomes the foreground, so
	// the glyph stays readable under an opaque caret.
	ExpectColour(Grid.At(0, 0).Background, FLinearColor::White);
	ExpectColour(Grid.At(0, 0).Foreground, FLinearColor(0.1f, 0.1f, 0.1f, 1.0f));
	// The neighbouring glyph keeps its own colour, as the inversion is confined to the cell whose
	// centre the caret holds.
	ExpectColour(Grid.At(1, 0).Foreground, FLinearColor(0.9f, 0.9f, 0.9f, 1.0f));
	// After the text: a block on a cell of its own.
	ExpectColour(Grid.At(2, 0).Background, FLinearColor::White);
}

TEST(CellRasterizer, ADisabledElementTakesHalfItsColour)
{
	FSlateWindowElementList List;
	FSlateDrawElement::MakeBox(List, 0, Root.ToPaintGeometry(FVector2D(8, 16), FSlateLayoutTransform()), &White, ESlateDrawEffect::DisabledEffect, FLinearColor(0.8f, 0.4f, 0.2f, 1.0f));
	FSlateDrawElement::MakeText(List, 1, Root.ToPaintGeometry(FVector2D(16, 16), FSlateLayoutTransform(FVector2D(8, 0))), TEXT("ab"), FSlateFontInfo(),
		ESlateDrawEffect::DisabledEffect, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
	// Drawn without the effect, this glyph stays at full white and shows that the halving belongs
	// to an element and not to the whole list.
	Text(List, {24, 0}, TEXT("c"));
	FCellGrid Grid(4, 1);
	RasterizeElements(List, 1.0f, Grid);
	ExpectColour(Grid.At(0, 0).Background, FLinearColor(0.4f, 0.2f, 0.1f, 1.0f));
	ExpectColour(Grid.At(1, 0).Foreground, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
	ExpectColour(Grid.At(3, 0).Foreground, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
	EXPECT_EQ(Grid.GetRowText(0).ToUtf8(), " abc");
}

TEST(CellRasterizer, TheGridFollowsTheWindowAndTheScale)
{
	struct FCase
	{
		double Width;
		double Height;
		float Scale;
		int32 Columns;
		int32 Rows;
	};
	// A cell that does not fit whole is dropped: 100 / 8 = 12.5 gives 12 columns and 30 / 16 =
	// 1.875 gives 1 row. Doubling the scale halves both counts.
	const FCase Cases[] = {{1280, 800, 1.0f, 160, 50}, {1280, 800, 2.0f, 80, 25}, {100, 30, 1.0f, 12, 1}};
	for (const FCase& Case : Cases)
	{
		int32 Columns = 0;
		int32 Rows = 0;
		GridSizeForWindow(Case.Width, Case.Height, Case.Scale, Columns, Rows);
		EXPECT_EQ(Columns, Case.Columns);
		EXPECT_EQ(Rows, Case.Rows);
	}
	// At scale 2 a cell is 16 x 32 window units, and text of that scale still fills one cell per character.
	FSlateWindowElementList List;
	Text(List, {16, 32}, TEXT("ab"), 2.0f);
	FCellGrid Grid(4, 2);
	RasterizeElements(List, 2.0f, Grid);
	EXPECT_EQ(Grid.GetRowText(1).ToUtf8(), " ab");
}

TEST(ScreenSnapshot, CellTextThenAColourMapLetteredInReadingOrderWithAnSrgbLegend)
{
	FSlateWindowElementList List;
	Box(List, {0, 0}, {32, 16}, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
	Text(List, {0, 0}, TEXT("ok"), 1.0f, 1, FLinearColor::White);
	FCellGrid Grid(4, 2);
	RasterizeElements(List, 1.0f, Grid);
	// Each distinct pair of foreground and background gets a letter when it is first met: A for
	// the two glyph cells, B for the rest of the box, C for the untouched row. A cell without a
	// glyph has "-" as its foreground. Linear 0.5 becomes about 0.735 in sRGB, and 0.735 * 255
	// rounds to 188, hex BC.
	EXPECT_EQ(FormatSnapshot(Grid).ToUtf8(),
		"ok\n"
		"\n"
		"--- colours\n"
		"AABB\n"
		"CCCC\n"
		"--- legend\n"
		"A fg #FFFFFF bg #BCBCBC\n"
		"B fg - bg #BCBCBC\n"
		"C fg - bg #000000\n");
}
