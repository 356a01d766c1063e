// A disabled widget, or one under a disabled ancestor, takes no pointer input: the click goes to the
// enabled widgets around it and focuses nothing inside it.
#include "SlateTestSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

TEST(DisabledPointer, AClickOnAWidgetUnderADisabledAncestorReachesNothingInside)
{
	SlateTest::FScopedWindow Screen(FVector2D(320.0, 120.0));
	bool bEnabled = false;
	int32 Clicks = 0;
	TSharedPtr<SButton> Button;
	const TSharedRef<SVerticalBox> Box = SNew(SVerticalBox).IsEnabled(TAttribute<bool>::CreateLambda([&bEnabled] { return bEnabled; }))
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Button, SButton).Text(FText::FromString(TEXT("Go"))).OnClicked_Lambda([&Clicks] {
			  ++Clicks;
			  return FReply::Handled();
		  })];
	Screen.Window->SetContent(Box);
	Screen.Frame();

	SlateTest::ClickWidget(*Button);
	EXPECT_EQ(Clicks, 0);
	EXPECT_FALSE(Button->HasKeyboardFocus());
	EXPECT_FALSE(Button->IsHovered());

	// Enabled again, it takes clicks from the next frame on.
	bEnabled = true;
	Screen.Frame();
	SlateTest::ClickWidget(*Button);
	EXPECT_EQ(Clicks, 1);
	EXPECT_TRUE(Button->HasKeyboardFocus());
}
