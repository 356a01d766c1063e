// The recorded paint list: clipping folded into elements, render opacity in the tint, hidden and collapsed
// widgets not painted, brushes that draw nothing recording nothing, the widget that painted each element.
#include "Rendering/DrawElements.h"
#include "SlateTestSupport.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

namespace
{
	// The size matters for layout only: an image asks for its brush's ImageSize.
	FSlateBrush SizedWhite(double Width, double Height)
	{
		FSlateBrush Brush = FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush")));
		Brush.ImageSize = FVector2D(Width, Height);
		return Brush;
	}
}

TEST(SlatePaint, ClipsIntersectAndFoldIntoEveryElementPaintedInside)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 100));
	FSlateBrush Big = SizedWhite(80, 80);
	const TSharedRef<SImage> Image = SNew(SImage).Image(&Big);
	// The brush asks for 80 x 80, but the overrides hold this box to 50 x 40, so the image wants
	// more room than its clipping parent has.
	const TSharedRef<SBox> Outer = SNew(SBox).WidthOverride(50.0f).HeightOverride(40.0f).HAlign(HAlign_Left).VAlign(VAlign_Top)[Image];
	Outer->SetClipping(EWidgetClipping::ClipToBounds);
	Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().Padding(FMargin(10, 5, 0, 0)).HAlign(HAlign_Left)[Outer]);
	Screen.Frame();
	const TArray<const FSlateDrawElement*> Boxes = SlateTest::ElementsOf(Screen.Elements(), *Image);
	ASSERT_EQ(Boxes.Num(), 1);
	// The slot's padding puts the box at (10, 5), and its 50 x 40 size ends it at (60, 45).
	// Neither the element nor its clip may reach past that, although the window would leave room
	// up to 100.
	EXPECT_EQ(Boxes[0]->GetAbsoluteRect(), FSlateRect(10, 5, 60, 45));
	EXPECT_EQ(Boxes[0]->ClipRect, FSlateRect(10, 5, 60, 45));
}

TEST(SlatePaint, RenderOpacityAndColoursMultiplyIntoTheFinalTint)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 100));
	FSlateBrush Brush = SizedWhite(10, 10);
	// Brush tint and widget colour each halve a different channel, so leaving either out of the
	// product would show in the result.
	Brush.TintColor = FLinearColor(0.5f, 1.0f, 1.0f, 1.0f);
	const TSharedRef<SImage> Image = SNew(SImage).Image(&Brush).ColorAndOpacity(FSlateColor(FLinearColor(1.0f, 0.5f, 1.0f, 1.0f)));
	const TSharedRef<SBorder> Border = SNew(SBorder).Padding(0.0f).BorderImage(FAppStyle::Get().GetBrush(TEXT("WhiteBrush")))
		.BorderBackgroundColor(FSlateColor(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)))[Image];
	// Set on the border only, yet it has to reach the image inside as well.
	Border->SetRenderOpacity(0.5f);
	Screen.Window->SetContent(Border);
	Screen.Frame();
	// Asking for the border's elements also gives those of its content, hence two: the background
	// first, then the image.
	const TArray<const FSlateDrawElement*> Elements = SlateTest::ElementsOf(Screen.Elements(), *Border);
	ASSERT_EQ(Elements.Num(), 2);
	// Opacity goes into alpha alone: 1 * 0.5 = 0.5, while the colour channels stay at 0.2.
	EXPECT_EQ(Elements[0]->Tint, FLinearColor(0.2f, 0.2f, 0.2f, 0.5f));
	// Red is 0.5 * 1, green 1 * 0.5, blue 1 * 1, and alpha 1 * 0.5 from the border's opacity.
	EXPECT_EQ(Elements[1]->Tint, FLinearColor(0.5f, 0.5f, 1.0f, 0.5f));
	EXPECT_GT(Elements[1]->Layer, Elements[0]->Layer);
}

TEST(SlatePaint, HiddenCollapsedAndNoDrawWidgetsPaintNothing)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 100));
	FSlateBrush Brush = SizedWhite(10, 10);
	FSlateBrush Nothing = FSlateNoResource();
	const TSharedRef<SImage> Hidden = SNew(SImage).Image(&Brush).Visibility(EVisibility::Hidden);
	const TSharedRef<SImage> Collapsed = SNew(SImage).Image(&Brush).Visibility(EVisibility::Collapsed);
	const TSharedRef<SImage> Empty = SNew(SImage).Image(&Nothing);
	const TSharedRef<SImage> Shown = SNew(SImage).Image(&Brush).Tag(TEXT("Shown"));
	// From top to bottom the rows take 10 for Hidden, nothing for Collapsed and nothing for Empty,
	// whose brush has no size, so Shown starts at 10.
	Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[Hidden] + SVerticalBox::Slot().AutoHeight()[Collapsed]
		+ SVerticalBox::Slot().AutoHeight()[Empty] + SVerticalBox::Slot().AutoHeight()[Shown]);
	Screen.Frame();
	// Looks at the whole list instead of one widget's elements, so anything painted by the other
	// three images would be caught.
	ASSERT_EQ(Screen.Elements().GetElements().Num(), 1);
	const FSlateDrawElement& Only = Screen.Elements().GetElements()[0];
	// The element refers to its widget weakly, so it has to be pinned before the pointers can be
	// compared.
	EXPECT_EQ(Only.Widget.Pin().Get(), &Shown.Get());
	EXPECT_EQ(Only.WidgetType, FName(TEXT("SImage")));
	EXPECT_EQ(Only.WidgetTag, FName(TEXT("Shown")));
	// The hidden image keeps its place: the shown one starts below it.
	EXPECT_EQ(Only.Position, FVector2D(0, 10));
}

TEST(SlatePaint, InvalidationIsRecordedAndTickingWidgetsTickEachFrame)
{
	// A probe that opts into ticking in Construct and records the width it is given on each tick,
	// along with the total time.
	struct STicking : SLeafWidget
	{
		SLATE_BEGIN_ARGS(STicking) {}
		SLATE_END_ARGS()
		void Construct(const FArguments&) { SetCanTick(true); }
		void Tick(const FGeometry& Geometry, const double, const float DeltaTime) override
		{
			Ticks.push_back(Geometry.GetLocalSize().X);
			Time += DeltaTime;
		}
		std::vector<double> Ticks;
		float Time = 0.0f;
	};
	SlateTest::FScopedWindow Screen(FVector2D(64, 32));
	const TSharedRef<STicking> Widget = SNew(STicking);
	Screen.Window->SetContent(Widget);
	Screen.Frame(0.25f);
	Screen.Frame(0.25f);
	// The first tick has no arrangement yet; the second has the last paint's geometry.
	EXPECT_EQ(Widget->Ticks, (std::vector<double>{0.0, 64.0}));
	EXPECT_EQ(Widget->Time, 0.5f);

	// Attaching, ticking and painting the widget have not counted as invalidations, so the two
	// calls below start from zero.
	EXPECT_EQ(Widget->GetInvalidationCount(), 0);
	Widget->Invalidate(EInvalidateWidgetReason::Layout);
	Widget->Invalidate(EInvalidateWidgetReason::Paint);
	EXPECT_EQ(Widget->GetInvalidationCount(), 2);
	// Reasons build up as flags, so the second call adds Paint without losing Layout.
	EXPECT_EQ(Widget->GetInvalidateReasons(), EInvalidateWidgetReason::Layout | EInvalidateWidgetReason::Paint);
}
