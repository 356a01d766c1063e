// Geometry, prepass and arrangement: numbers derived from the layer's own rules (Layout/Geometry.h,
// Widgets/SBoxPanel.h, Widgets/SOverlay.h, Widgets/Layout/SBox.h).
#include "Layout/Geometry.h"
#include "Rendering/DrawElements.h"
#include "SlateTestSupport.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"

#include <gtest/gtest.h>

namespace
{
	// A leaf that asks for a fixed size.
	class SSized : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SSized) {}
			SLATE_ARGUMENT(FVector2D, Size)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) { Size = InArgs._Size; }

	protected:
		// The scale parameter is ignored, so the size asked for is the same at any layout scale.
		FVector2D ComputeDesiredSize(float) const override { return Size; }

	private:
		FVector2D Size;
	};

	TSharedRef<SSized> Sized(double Width, double Height) { return SNew(SSized).Size(FVector2D(Width, Height)); }

	// Puts the root at the origin with a scale and no translation, so at scale 1 absolute and
	// local positions are the same.
	FGeometry Root(double Width, double Height, float Scale = 1.0f) { return FGeometry::MakeRoot(FVector2D(Width, Height), FSlateLayoutTransform(Scale)); }

	struct FPlaced
	{
		FVector2D Position;
		FVector2D Size;
	};

	// Arranges the panel in a root of the given size and gives each child's place in the panel's units.
	TArray<FPlaced> Arrange(SWidget& Panel, double Width, double Height)
	{
		// The prepass has to come first: it caches the desired sizes that ArrangeChildren() then
		// reads to divide the space.
		Panel.SlatePrepass(1.0f);
		FArrangedChildren Arranged;
		const FGeometry Geometry = Root(Width, Height);
		Panel.ArrangeChildren(Geometry, Arranged);
		TArray<FPlaced> Places;
		for (const FArrangedWidget& Child : Arranged)
		{
			// Children are arranged in absolute space, so their positions are taken back through
			// the panel's geometry. Their sizes are already local.
			Places.Add(FPlaced{Geometry.AbsoluteToLocal(Child.Geometry.GetAbsolutePosition()), Child.Geometry.GetLocalSize()});
		}
		return Places;
	}
}

TEST(SlateGeometry, ChildTransformsComposeScaleAndTranslationInParentUnits)
{
	struct FCase
	{
		float ParentScale;
		FVector2D ParentPosition;
		float ChildScale;
		FVector2D Translation;
		FVector2D ExpectedAbsolute;
		float ExpectedScale;
	};
	// In the last case the child lies at 100 + 2 * 4 = 108 and 50 + 2 * 5 = 60, and its scale is 2
	// * 1 = 2.
	const FCase Cases[] = {
		{1.0f, {0, 0}, 1.0f, {10, 20}, {10, 20}, 1.0f},
		// The translation is in the parent's units: scaled by the parent, not by the child's own scale.
		{1.0f, {0, 0}, 0.5f, {0, 3}, {0, 3}, 0.5f},
		{2.0f, {0, 0}, 0.5f, {0, 3}, {0, 6}, 1.0f},
		{2.0f, {100, 50}, 1.0f, {4, 5}, {108, 60}, 2.0f},
	};
	for (const FCase& Case : Cases)
	{
		const FGeometry Parent = FGeometry::MakeRoot(FVector2D(200, 100), FSlateLayoutTransform(Case.ParentScale, Case.ParentPosition));
		const FGeometry Child = Parent.MakeChild(FVector2D(40, 16), FSlateLayoutTransform(Case.ChildScale, Case.Translation));
		EXPECT_EQ(Child.GetAbsolutePosition(), Case.ExpectedAbsolute);
		EXPECT_EQ(Child.Scale, Case.ExpectedScale);
		// The size given to MakeChild() is local and grows with the composed scale: 40 x 16
		// becomes 80 x 32 at scale 2 but stays 40 x 16 where 2 and 0.5 cancel out.
		EXPECT_EQ(Child.GetAbsoluteSize(), FVector2D(40, 16) * Case.ExpectedScale);
		// A point inside the child uses the composed scale as well: in the last case (2, 2) lands
		// at (112, 64).
		EXPECT_EQ(Child.LocalToAbsolute(FVector2D(2, 2)), Case.ExpectedAbsolute + FVector2D(2, 2) * Case.ExpectedScale);
	}
}

TEST(SlateGeometry, PaintGeometryOffsetsAreInTheWidgetsUnits)
{
	const FGeometry Widget = FGeometry::MakeRoot(FVector2D(18, 22), FSlateLayoutTransform(2.0f, FVector2D(10, 10)));
	const FPaintGeometry Dot = Widget.ToPaintGeometry(FVector2D(2, 2), FSlateLayoutTransform(FVector2D(4, 5)));
	// The offset is scaled before it is added to the widget's position: 10 + 2 * 4 = 18 and 10 + 2
	// * 5 = 20. The 2 x 2 size becomes 4 x 4 in the same way.
	EXPECT_EQ(Dot.DrawPosition, FVector2D(18, 20));
	EXPECT_EQ(Dot.GetAbsoluteSize(), FVector2D(4, 4));
}

TEST(SlateBoxPanel, AutoSlotsTakeTheirDesiredSizeAndFillSlotsShareTheRestByWeight)
{
	const TSharedRef<SVerticalBox> Box = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(2, 1, 2, 3))[Sized(50, 10)]
		+ SVerticalBox::Slot().FillHeight(1.0f)[Sized(30, 5)]
		+ SVerticalBox::Slot().FillHeight(3.0f).HAlign(HAlign_Right)[Sized(30, 5)];
	// 100 tall: the auto slot uses 10 + 4 of padding, the fill slots share 86 as 1 : 3.
	const TArray<FPlaced> Places = Arrange(*Box, 80, 100);
	ASSERT_EQ(Places.Num(), 3);
	EXPECT_EQ(Places[0].Position, FVector2D(2, 1));
	// Across the box the child fills what its padding leaves, 80 - 2 - 2 = 76, while its height is
	// the 10 it asked for.
	EXPECT_EQ(Places[0].Size, FVector2D(76, 10));
	EXPECT_EQ(Places[1].Position, FVector2D(0, 14));
	// One quarter of the remaining 86 is 21.5, so the last slot starts at 14 + 21.5 = 35.5 and
	// gets 64.5. The child's desired height of 5 plays no part in the split.
	EXPECT_EQ(Places[1].Size, FVector2D(80, 21.5));
	// Right alignment keeps the desired width of 30 and moves the child to 80 - 30 = 50; its
	// height still fills the slot.
	EXPECT_EQ(Places[2].Position, FVector2D(50, 35.5));
	EXPECT_EQ(Places[2].Size, FVector2D(30, 64.5));
	// Fill slots do count by their desired size here: 14 + 5 + 5 = 24 high. The width is the
	// widest slot, 50 plus 4 of padding.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(54, 24));
}

TEST(SlateBoxPanel, CollapsedChildrenTakeNoSpaceAndAreNotArranged)
{
	const TSharedRef<SSized> Hidden = Sized(20, 10);
	const TSharedRef<SSized> Collapsed = Sized(20, 10);
	Hidden->SetVisibility(EVisibility::Hidden);
	Collapsed->SetVisibility(EVisibility::Collapsed);
	// The collapsed child's slot has padding 5, so the test also shows that the padding goes away
	// together with the child.
	const TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().Padding(5)[Collapsed]
		+ SHorizontalBox::Slot().AutoWidth()[Hidden]
		+ SHorizontalBox::Slot().AutoWidth()[Sized(8, 16)];
	const TArray<FPlaced> Places = Arrange(*Row, 200, 16);
	ASSERT_EQ(Places.Num(), 2);
	EXPECT_EQ(Places[0].Position, FVector2D(0, 0));
	// The hidden child is arranged and keeps its 20 units, which pushes the last child to x = 20.
	EXPECT_EQ(Places[1].Position, FVector2D(20, 0));
	// 20 + 8 wide, and as high as the tallest child. Counting the collapsed slot would have added
	// 20 + 10.
	EXPECT_EQ(Row->GetDesiredSize(), FVector2D(28, 16));
	// The prepass gives a collapsed widget no size, even though ComputeDesiredSize() would return
	// 20 x 10.
	EXPECT_EQ(Collapsed->GetDesiredSize(), FVector2D(0, 0));
}

TEST(SlateBox, OverridesReplaceAndLimitsClampTheDesiredSize)
{
	// An empty FOptionalSize means that the override or limit is not set.
	struct FCase
	{
		FOptionalSize Width;
		FOptionalSize MinWidth;
		FOptionalSize MaxWidth;
		FOptionalSize Height;
		FVector2D Expected;
	};
	// The child wants 40 x 16, with padding 2 on every side.
	const FCase Cases[] = {
		{{}, {}, {}, {}, {44, 20}},
		{100.0f, {}, 10.0f, {}, {100, 20}},
		{{}, 60.0f, {}, 8.0f, {60, 8}},
		{{}, {}, 30.0f, {}, {30, 20}},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedRef<SBox> Box = SNew(SBox).Padding(2.0f).WidthOverride(Case.Width).MinDesiredWidth(Case.MinWidth).MaxDesiredWidth(Case.MaxWidth).HeightOverride(Case.Height)
			[Sized(40, 16)];
		Box->SlatePrepass(1.0f);
		// Unlimited, the width is 40 + 2 + 2 = 44. An override stands for the whole size: 100 gets
		// no padding added and is not cut by the maximum of 10. Otherwise 44 is raised to the
		// minimum of 60 or cut to the maximum of 30. The height override of 8 likewise replaces
		// 20.
		EXPECT_EQ(Box->GetDesiredSize(), Case.Expected);
	}
}

TEST(SlateOverlay, SlotsAlignInTheOverlayAndLaterSlotsPaintAbove)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 50));
	FSlateBrush Brush = FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush")));
	// An image takes its desired size from its brush; the aligned slot below relies on this 10 x
	// 10.
	Brush.ImageSize = FVector2D(10, 10);
	const TSharedRef<SImage> Under = SNew(SImage).Image(&Brush);
	const TSharedRef<SImage> Over = SNew(SImage).Image(&Brush);
	Screen.Window->SetContent(SNew(SOverlay)
		+ SOverlay::Slot()[Under]
		+ SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom).Padding(FMargin(0, 0, 4, 2))[Over]);
	Screen.Frame();
	const TArray<const FSlateDrawElement*> UnderBoxes = SlateTest::ElementsOf(Screen.Elements(), *Under);
	const TArray<const FSlateDrawElement*> OverBoxes = SlateTest::ElementsOf(Screen.Elements(), *Over);
	ASSERT_EQ(UnderBoxes.Num(), 1);
	ASSERT_EQ(OverBoxes.Num(), 1);
	// A slot without alignment fills the overlay, so the 10 x 10 brush is stretched to the whole
	// window.
	EXPECT_EQ(UnderBoxes[0]->GetAbsoluteRect(), FSlateRect(0, 0, 100, 50));
	// The right edge is 100 - 4 = 96 and the bottom edge 50 - 2 = 48; taking off the 10 x 10 size
	// gives 86 and 38.
	EXPECT_EQ(OverBoxes[0]->GetAbsoluteRect(), FSlateRect(86, 38, 96, 48));
	// The two rectangles overlap, so the layer is what puts the later slot on top.
	EXPECT_GT(OverBoxes[0]->Layer, UnderBoxes[0]->Layer);
}

TEST(SlateWindow, TheApplicationScaleShrinksTheContentsUnitsAndGrowsWhatItPaints)
{
	SlateTest::FScopedWindow Screen(FVector2D(200, 100), 2.0f);
	FSlateBrush Brush = FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush")));
	const TSharedRef<SImage> Fill = SNew(SImage).Image(&Brush);
	Screen.Window->SetContent(Fill);
	Screen.Frame();
	// The window is 200 x 100 in pixels, and at scale 2 its content has half as many units to lay
	// itself out in.
	EXPECT_EQ(Fill->GetCachedGeometry().GetLocalSize(), FVector2D(100, 50));
	EXPECT_EQ(Fill->GetCachedGeometry().Scale, 2.0f);
	const TArray<const FSlateDrawElement*> Boxes = SlateTest::ElementsOf(Screen.Elements(), *Fill);
	ASSERT_EQ(Boxes.Num(), 1);
	// Painting multiplies by the scale again, 100 * 2 by 50 * 2, so the image covers the full
	// window in pixels.
	EXPECT_EQ(Boxes[0]->GetAbsoluteRect(), FSlateRect(0, 0, 200, 100));
}
