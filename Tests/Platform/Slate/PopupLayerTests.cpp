// The popup layer of a window: popups are the window's children outside its content, placed at their
// position with their desired size, painted above the content and hit before it.
#include "SlateTestSupport.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"

#include <gtest/gtest.h>

namespace
{
	class SFocusableBox : public SBox
	{
	public:
		bool SupportsKeyboardFocus() const override { return true; }
	};
}

TEST(SlatePopupLayer, APopupSitsAtItsPositionAboveTheContentAndOutsideItsSubtree)
{
	SlateTest::FScopedWindow Screen(FVector2D(200, 100));
	FSlateBrush Brush = *FAppStyle::Get().GetBrush(TEXT("WhiteBrush"));
	const TSharedRef<SFocusableBox> Content = SNew(SFocusableBox)[SNew(SImage).Image(&Brush)];
	const TSharedRef<SFocusableBox> Popup = SNew(SFocusableBox).WidthOverride(50.0f).HeightOverride(20.0f)[SNew(SImage).Image(&Brush)];
	Screen.Window->SetContent(Content);
	Screen.Window->AddPopup(Popup, FVector2D(30, 10));
	Screen.Frame();

	EXPECT_EQ(Popup->GetCachedGeometry().GetLayoutBoundingRect(), FSlateRect(30, 10, 80, 30));
	const TArray<const FSlateDrawElement*> Under = SlateTest::ElementsOf(Screen.Elements(), *Content);
	const TArray<const FSlateDrawElement*> Over = SlateTest::ElementsOf(Screen.Elements(), *Popup);
	ASSERT_EQ(Under.Num(), 1);
	ASSERT_EQ(Over.Num(), 1);
	EXPECT_GT(Over[0]->Layer, Under[0]->Layer);

	// A click on the popup focuses it, and the content is no longer on the focus path.
	FSlateApplication::Get().SetKeyboardFocus(Content);
	SlateTest::ClickAt(FVector2D(40, 20));
	EXPECT_TRUE(Popup->HasKeyboardFocus());
	EXPECT_FALSE(Content->HasFocusedDescendants());
	EXPECT_FALSE(Content->HasKeyboardFocus());
	SlateTest::ClickAt(FVector2D(150, 80));
	EXPECT_TRUE(Content->HasKeyboardFocus());

	EXPECT_TRUE(Screen.Window->RemovePopup(*Popup));
	EXPECT_FALSE(Screen.Window->RemovePopup(*Popup));
	Screen.Frame();
	EXPECT_EQ(SlateTest::ElementsOf(Screen.Elements(), *Popup).Num(), 0);
}
