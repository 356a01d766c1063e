// The layer's controls: a scroll bar's state and the offsets a drag of its thumb reports, a scale box's
// scale and placement.
#include "SlateTestSupport.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/Layout/SScrollBar.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SlateScrollBar, SetStateReportsOnlyWhenAskedAndDraggingTheThumbReportsItsOffset)
{
	SlateTest::FScopedWindow Screen(FVector2D(8, 100));
	std::vector<float> Reported;
	const TSharedRef<SScrollBar> Bar = SNew(SScrollBar).AlwaysShowScrollbar(true).OnUserScrolled_Lambda([&Reported](float Offset) { Reported.push_back(Offset); });
	Screen.Window->SetContent(Bar);
	Bar->SetState(0.0f, 0.5f);
	EXPECT_TRUE(Reported.empty());
	// The third argument turns on the report to OnUserScrolled; the two-argument calls move the
	// thumb silently.
	Bar->SetState(0.1f, 0.5f, true);
	EXPECT_EQ(Reported, std::vector<float>{0.1f});
	Reported.clear();
	Bar->SetState(0.0f, 0.5f);
	Screen.Frame();

	// The thumb covers 0..50: grabbed at 25, moved to 50, then far past the end.
	SlateTest::MouseMove(FVector2D(4, 25));
	SlateTest::MouseDown(FVector2D(4, 25));
	// The grab at 25 is 25 units below the thumb's top, and the drag keeps that distance: at 50
	// the top is at 25, and 25 / 100 gives 0.25. At 300 the top would be at 275, but the offset is
	// held to 1 - 0.5 = 0.5. The press and the release add no report of their own.
	SlateTest::MouseMove(FVector2D(4, 50), TSet<FKey>{EKeys::LeftMouseButton});
	SlateTest::MouseMove(FVector2D(4, 300), TSet<FKey>{EKeys::LeftMouseButton});
	SlateTest::MouseUp(FVector2D(4, 300));
	EXPECT_EQ(Reported, (std::vector<float>{0.25f, 0.5f}));
	EXPECT_FALSE(Bar->HasMouseCapture());

	// A press on the track below the thumb brings the thumb's middle there.
	Reported.clear();
	// A size of 0.2 makes the thumb 20 units tall, so with its middle at 60 its top is at 50, an
	// offset of 0.5.
	Bar->SetState(0.0f, 0.2f);
	SlateTest::ClickAt(FVector2D(4, 60));
	EXPECT_EQ(Reported, std::vector<float>{0.5f});
}

TEST(SlateScrollBar, PaintsTheTrackAndTheThumbOverItInTheApplicationsStyle)
{
	SlateTest::FScopedWindow Screen(FVector2D(8, 100));
	const TSharedRef<SScrollBar> Bar = SNew(SScrollBar).AlwaysShowScrollbar(true);
	Bar->SetState(0.25f, 0.5f);
	Screen.Window->SetContent(Bar);
	Screen.Frame();
	EXPECT_EQ(SlateTest::PaintDump(*Bar, Screen.Elements()),
		"L0 box 0,0 8x100 brush=WhiteBrush tint=(0.05,0.05,0.05,0.5)\n"
		"L1 box 0,25 8x50 brush=WhiteBrush tint=(0.5,0.5,0.5,1)\n");

	// Without AlwaysShowScrollbar a full thumb paints nothing.
	const TSharedRef<SScrollBar> Hidden = SNew(SScrollBar);
	Hidden->SetState(0.0f, 1.0f);
	Screen.Window->SetContent(Hidden);
	Screen.Frame();
	EXPECT_EQ(SlateTest::PaintDump(*Hidden, Screen.Elements()), "");
}

TEST(SlateScaleBox, TheChildKeepsItsSizeAndIsScaledAndCentredByTheStretchRule)
{
	struct FCase
	{
		EStretch::Type Stretch;
		FVector2D Box;
		float ExpectedScale;
		FVector2D ExpectedPosition;
	};
	// The child wants 64 x 32.
	const FCase Cases[] = {
		{EStretch::ScaleToFit, {16, 16}, 0.25f, {0, 4}},
		{EStretch::ScaleToFit, {128, 128}, 2.0f, {0, 32}},
		{EStretch::None, {100, 40}, 1.0f, {18, 4}},
		{EStretch::ScaleToFitY, {100, 16}, 0.5f, {34, 0}},
	};
	// ScaleToFit takes the smaller ratio: 16 x 16 gives min(16/64, 16/32) = 0.25, a 16 x 8 picture
	// with (16 - 8) / 2 = 4 above it. ScaleToFitY goes by the height alone: 16/32 = 0.5 makes the
	// child 32 wide, with (100 - 32) / 2 = 34 to its left.
	for (const FCase& Case : Cases)
	{
		SlateTest::FScopedWindow Screen(Case.Box);
		// A copy, so the new ImageSize stays out of the application's style. The image is given
		// its address, so it must live through the frame below.
		FSlateBrush Brush = *FAppStyle::Get().GetBrush(TEXT("WhiteBrush"));
		Brush.ImageSize = FVector2D(64, 32);
		const TSharedRef<SImage> Image = SNew(SImage).Image(&Brush);
		Screen.Window->SetContent(SNew(SScaleBox).Stretch(Case.Stretch)[Image]);
		Screen.Frame();
		const FGeometry& Placed = Image->GetCachedGeometry();
		EXPECT_EQ(Placed.GetLocalSize(), FVector2D(64, 32));
		EXPECT_EQ(Placed.Scale, Case.ExpectedScale);
		EXPECT_EQ(Placed.GetAbsolutePosition(), Case.ExpectedPosition) << static_cast<int>(Case.Stretch);
	}
}
