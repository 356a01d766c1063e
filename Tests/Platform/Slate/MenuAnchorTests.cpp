// Menus: an anchor opens its menu in the window's popup layer below itself, gives it focus, and closes it
// for a press outside it, telling its own button not to reopen what that press closed.
#include "SlateProbes.h"
#include "SlateTestSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSpacer.h"

#include <gtest/gtest.h>

namespace
{
	struct FMenuScreen
	{
		SlateTest::FScopedWindow Screen{FVector2D(200, 100)};
		std::shared_ptr<SlateTest::FTrace> Trace = std::make_shared<SlateTest::FTrace>();
		TSharedRef<SWidget> Menu = SNew(SlateTest::SProbe, Trace).Name("Menu").bFocusable(true)[SNew(SSpacer).Size(FVector2D(60, 30))];
		int32 MenusMade = 0;
		TSharedRef<SMenuAnchor> Anchor = SNew(SMenuAnchor)
			.OnGetMenuContent_Lambda([this] { ++MenusMade; return Menu; })
			[SNew(SBox).WidthOverride(40).HeightOverride(16)];

		explicit FMenuScreen(float AnchorX = 20)
		{
			Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().Padding(AnchorX, 10, 0, 0).HAlign(HAlign_Left)[Anchor]);
			Screen.Frame();
		}
	};
}

TEST(MenuAnchor, OpeningPutsTheMenuBelowTheAnchorInThePopupLayerWithFocus)
{
	FMenuScreen Screen;
	Screen.Anchor->SetIsOpen(true);
	EXPECT_TRUE(Screen.Anchor->IsOpen());
	EXPECT_EQ(Screen.MenusMade, 1);
	ASSERT_EQ(Screen.Screen.Window->NumPopups(), 1);
	EXPECT_EQ(&Screen.Screen.Window->GetPopup(0).Get(), &Screen.Menu.Get());
	EXPECT_TRUE(Screen.Menu->HasKeyboardFocus());
	Screen.Screen.Frame();
	EXPECT_EQ(Screen.Menu->GetCachedGeometry().GetAbsolutePosition(), FVector2D(20, 26));
	EXPECT_FALSE(Screen.Anchor->HasFocusedDescendants()) << "the menu is outside the anchor's subtree";

	Screen.Anchor->SetIsOpen(false);
	EXPECT_FALSE(Screen.Anchor->IsOpen());
	EXPECT_EQ(Screen.Screen.Window->NumPopups(), 0);
}

TEST(MenuAnchor, AMenuThatWouldPassTheWindowsEdgeMovesLeft)
{
	FMenuScreen Screen(180);
	Screen.Anchor->SetIsOpen(true, false);
	Screen.Screen.Frame();
	EXPECT_EQ(Screen.Menu->GetCachedGeometry().GetAbsolutePosition(), FVector2D(140, 26));
	EXPECT_FALSE(Screen.Menu->HasKeyboardFocus()) << "opened without focus";
}

TEST(MenuAnchor, APressOutsideClosesTheMenuAndTheAnchorDoesNotReopenForIt)
{
	FMenuScreen Screen;
	Screen.Anchor->SetIsOpen(true);
	Screen.Screen.Frame();
	EXPECT_TRUE(Screen.Anchor->ShouldOpenDueToClick() == false) << "open";

	SlateTest::MouseDown(FVector2D(40, 40));
	SlateTest::MouseUp(FVector2D(40, 40));
	EXPECT_TRUE(Screen.Anchor->IsOpen()) << "a press inside the menu keeps it";

	SlateTest::MouseDown(SlateTest::CentreOf(*Screen.Anchor));
	EXPECT_FALSE(Screen.Anchor->IsOpen());
	EXPECT_FALSE(Screen.Anchor->ShouldOpenDueToClick()) << "the press that closed it";
	SlateTest::MouseUp(SlateTest::CentreOf(*Screen.Anchor));
	Screen.Screen.Frame();
	EXPECT_TRUE(Screen.Anchor->ShouldOpenDueToClick()) << "from the next frame on";
	EXPECT_EQ(Screen.Screen.Window->NumPopups(), 0);
}

TEST(MenuAnchor, NothingOpensWithoutAMenuOrAWindow)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 40));
	TSharedRef<SMenuAnchor> Empty = SNew(SMenuAnchor).OnGetMenuContent_Lambda([] { return SNullWidget::NullWidget; });
	Screen.Window->SetContent(Empty);
	Screen.Frame();
	Empty->SetIsOpen(true);
	EXPECT_FALSE(Empty->IsOpen());

	TSharedRef<SMenuAnchor> Orphan = SNew(SMenuAnchor).MenuContent(SNew(SSpacer));
	Orphan->SetIsOpen(true);
	EXPECT_FALSE(Orphan->IsOpen()) << "an anchor in no window has no popup layer";
}

TEST(MenuAnchor, AnAnchorThatGoesTakesItsMenuWithIt)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 40));
	TSharedPtr<SMenuAnchor> Anchor = SNew(SMenuAnchor).MenuContent(SNew(SSpacer).Size(FVector2D(10, 10)));
	Screen.Window->SetContent(Anchor.ToSharedRef());
	Screen.Frame();
	Anchor->SetIsOpen(true);
	ASSERT_EQ(Screen.Window->NumPopups(), 1);
	Screen.Window->SetContent(SNullWidget::NullWidget);
	Anchor.Reset();
	EXPECT_EQ(Screen.Window->NumPopups(), 0);
	SlateTest::ClickAt(FVector2D(50, 20));
}
