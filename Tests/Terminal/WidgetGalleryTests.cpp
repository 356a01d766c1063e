// One whole screen of the layer's widgets, rasterized and compared with its golden: the check that layout,
// paint and the cell rules agree end to end (text rows, borders, rich-text colours, a scroll bar's thumb,
// an image's letter, dots too small for a cell).
#include "Brushes/SlateImageBrush.h"
#include "ScreenGolden.h"
#include "SlateTestSupport.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBar.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/SRichTextBlock.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

TEST(WidgetGallery, TheScreenMatchesItsGolden)
{
	// At 8 by 16 units a cell, this is 40 columns by 6 rows.
	SlateTest::FScopedWindow Screen(FVector2D(320, 96));
	FSlateStyleSet Styles(TEXT("Gallery"));
	// The name must equal the <Arguments> tag in the rich text below, which is how that span finds
	// its colour.
	Styles.Set(TEXT("Arguments"), FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 12.0f)).SetColorAndOpacity(FLinearColor(0.42f, 0.56f, 0.68f, 1.0f)));
	const FSlateImageBrush Icon(TEXT("/Icons/Verbose.png"), FVector2D(16, 16));
	// A copy, so that shrinking it to 2 by 2 leaves the shared white brush alone.
	FSlateBrush Dot = *FAppStyle::Get().GetBrush(TEXT("WhiteBrush"));
	Dot.ImageSize = FVector2D(2, 2);
	const TSharedRef<SScrollBar> Bar = SNew(SScrollBar).AlwaysShowScrollbar(true).Thickness(FVector2D(8, 8));
	// The thumb starts a quarter of the way down and covers half the track, so bare track shows
	// both above and below it.
	Bar->SetState(0.25f, 0.5f);

	// The style set and both brushes are passed by address and must still exist when the frame is
	// painted. The 42 characters of the over-long line need 336 units, more than the whole window,
	// which forces the ellipsis. In the last row the icon takes x 0 to 16, the first dot 20 to 22
	// and the second 27 to 29, so the dots fall in neighbouring cells, columns 2 and 3.
	Screen.Window->SetContent(SNew(SBorder).Padding(0.0f).BorderImage(FAppStyle::Get().GetBrush(TEXT("WhiteBrush"))).BorderBackgroundColor(FSlateColor(FLinearColor(0.02f, 0.03f, 0.04f, 0.9f)))
		[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)
			[SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()
				[SNew(SBorder).Padding(FMargin(8, 0)).BorderImage(FAppStyle::Get().GetBrush(TEXT("WhiteBrush"))).BorderBackgroundColor(FSlateColor(FLinearColor(0.18f, 0.24f, 0.3f, 1.0f)))
					[SNew(STextBlock).Text(FText::FromString(TEXT("Widget gallery")))]]
				+ SVerticalBox::Slot().AutoHeight()
				[SNew(SRichTextBlock).Text(FText::FromString(TEXT("JoinTeam  <Arguments>Team &lt;Red|Blue&gt;</>"))).DecoratorStyleSet(&Styles)]
				+ SVerticalBox::Slot().AutoHeight()
				[SNew(STextBlock).Text(FText::FromString(TEXT("An over-long line that ends in an ellipsis"))).OverflowPolicy(ETextOverflowPolicy::Ellipsis)
					.ColorAndOpacity(FSlateColor(FLinearColor(1.0f, 0.73f, 0.2f, 1.0f)))]
				+ SVerticalBox::Slot().AutoHeight()
				[SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&Icon)]
					+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(4, 5, 2, 0)).VAlign(VAlign_Top)[SNew(SImage).Image(&Dot)]
					+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(3, 5, 0, 0)).VAlign(VAlign_Top)[SNew(SImage).Image(&Dot)]]]
			+ SHorizontalBox::Slot().AutoWidth()[Bar]]);
	// Layout and paint happen here, so it has to come after the content is set and before the
	// comparison.
	Screen.Frame();

	EXPECT_TRUE(SlateTest::MatchesScreenGolden(Screen, TEXT("Tests/Terminal/Screens/WidgetGallery.screen")));
}
