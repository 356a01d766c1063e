/*
 * Checks how a hosted game's viewport widget sits in its window, shares keyboard focus with the
 * widgets laid over it and orders those widgets. The fixture starts one standalone game per test
 * and reaches the viewport client through it. Overlays are added through the client, while the
 * results are read from the widget tree and from Slate's focus state. The last test builds its own
 * host, because it needs one without a Slate application.
 */
#include "EngineTestHost.h"

#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "SlateTestSupport.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

namespace
{
	// A minimal widget that can hold the keyboard focus. The override is what makes it eligible,
	// since a plain leaf widget does not support focus.
	class SEngineTestFocusable : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SEngineTestFocusable) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) {}
		bool SupportsKeyboardFocus() const override { return true; }
	};

	class ViewportTest : public ::testing::Test
	{
	protected:
		ViewportTest()
			: Host(MakeEngineTestOptions())
			, Game(Host.StartStandalone())
			, Viewport(Game.GetViewportClient())
		{
		}

		// Copies the overlays in child order, which is the order the z-order tests compare.
		TArray<TSharedRef<SWidget>> Children() const
		{
			TArray<TSharedRef<SWidget>> Result;
			FChildren* Overlays = Game.GetViewportWidget()->GetChildren();
			for (int32 Index = 0; Index < Overlays->Num(); ++Index)
			{
				Result.Add(Overlays->GetChildAt(Index));
			}
			return Result;
		}

		// Members are initialised in declaration order, so Host has to stay first: Game is
		// obtained from it, and Viewport from Game. The latter two are borrowed and must not be
		// used once Host is gone.
		FQelGameHost Host;
		FQelHostedGame& Game;
		UGameViewportClient* Viewport;
	};

	TEST_F(ViewportTest, TheViewportWidgetIsInAWindowAndTakesTheFocusOfANewGame)
	{
		TSharedPtr<SViewport> Widget = Game.GetViewportWidget();
		ASSERT_TRUE(Widget && Game.GetWindow());
		EXPECT_EQ(Game.GetWindow()->GetContent(), StaticCastSharedRef<SWidget>(Widget.ToSharedRef()));
		EXPECT_TRUE(Widget->HasKeyboardFocus());

		// A second game does not take the focus away.
		FQelHostedGame& Second = Host.StartStandalone();
		EXPECT_TRUE(Widget->HasKeyboardFocus());
		EXPECT_FALSE(Second.GetViewportWidget()->HasKeyboardFocus());
		EXPECT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Second.GetViewportWidget()));
		EXPECT_FALSE(Widget->HasKeyboardFocus());
	}

	TEST_F(ViewportTest, AWidgetOverTheGameCanHoldTheFocusInsideTheViewport)
	{
		TSharedRef<SEngineTestFocusable> Overlay = SNew(SEngineTestFocusable);
		Viewport->AddViewportWidgetForPlayer(Game.GetLocalPlayer(), Overlay, 10000);
		ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Overlay));
		EXPECT_FALSE(Game.GetViewportWidget()->HasKeyboardFocus());
		EXPECT_TRUE(Game.GetViewportWidget()->HasFocusedDescendants());
		EXPECT_EQ(Overlay->GetParentWidget(), StaticCastSharedPtr<SWidget>(Game.GetViewportWidget()));
	}

	TEST_F(ViewportTest, AClickOnAnOverlayThatTakesNoFocusFocusesTheViewport)
	{
		FSlateBrush Brush = FSlateColorBrush(FLinearColor::White, FName(TEXT("WhiteBrush")));
		// With AutoHeight and left alignment the image takes its desired size, so the brush size
		// gives the panel an area to click.
		Brush.ImageSize = FVector2D(100, 40);
		const TSharedRef<SImage> Panel = SNew(SImage).Image(&Brush);
		const TSharedRef<SEngineTestFocusable> Field = SNew(SEngineTestFocusable);
		Viewport->AddViewportWidgetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Panel] + SVerticalBox::Slot().AutoHeight()[Field], 10);
		FSlateApplication::Get().SetKeyboardFocus(Field);
		Host.Step();
		// Focus has to start on the field; otherwise the check after the click could pass without
		// the focus having moved.
		ASSERT_TRUE(Field->HasKeyboardFocus());

		// Clicking the panel of the overlay (not focusable) finds the viewport on the way to the window.
		SlateTest::ClickWidget(*Panel);
		EXPECT_TRUE(Game.GetViewportWidget()->HasKeyboardFocus());
		// The recorded cause shows that the focus came from the click and not from a call that set
		// it.
		EXPECT_EQ(Game.GetViewportWidget()->HasUserFocus(0), TOptional<EFocusCause>(EFocusCause::Mouse));
	}

	TEST_F(ViewportTest, WidgetsAreOrderedByZOrderThenByArrival)
	{
		ULocalPlayer* Player = Game.GetLocalPlayer();
		TSharedRef<SWidget> Console = SNew(SEngineTestFocusable);
		TSharedRef<SWidget> Toast = SNew(SEngineTestFocusable);
		TSharedRef<SWidget> Hud = SNew(SEngineTestFocusable);
		TSharedRef<SWidget> SameAsToast = SNew(SEngineTestFocusable);
		Viewport->AddViewportWidgetForPlayer(Player, Console, 10000);
		Viewport->AddViewportWidgetForPlayer(Player, Toast, 9999);
		Viewport->AddViewportWidgetContent(Hud, 0);
		Viewport->AddViewportWidgetForPlayer(Player, SameAsToast, 9999);
		// Adding a widget that is already there neither duplicates nor moves it: Console keeps
		// 10000, not 1, and so stays last below.
		Viewport->AddViewportWidgetForPlayer(Player, Console, 1);

		// By z-order this is Hud at 0, Toast and SameAsToast at 9999 in the order they were added,
		// then Console at 10000.
		EXPECT_EQ(Children(), TArray<TSharedRef<SWidget>>({Hud, Toast, SameAsToast, Console}));
		EXPECT_EQ(Viewport->GetViewportWidgetsForPlayer(Player), TArray<TSharedRef<SWidget>>({Toast, SameAsToast, Console}));
		// Content added without a player is listed under the null player.
		EXPECT_EQ(Viewport->GetViewportWidgetsForPlayer(nullptr), TArray<TSharedRef<SWidget>>({Hud}));

		Viewport->RemoveViewportWidgetForPlayer(Player, Toast);
		EXPECT_EQ(Children(), TArray<TSharedRef<SWidget>>({Hud, SameAsToast, Console}));
		EXPECT_FALSE(Toast->IsParentValid());
	}

	TEST_F(ViewportTest, ARemovedPlayersWidgetsLeaveTheViewport)
	{
		ULocalPlayer* Second = Host.AddLocalPlayer(Game);
		TSharedRef<SWidget> Mine = SNew(SEngineTestFocusable);
		TSharedRef<SWidget> Theirs = SNew(SEngineTestFocusable);
		Viewport->AddViewportWidgetForPlayer(Game.GetLocalPlayer(), Mine, 5);
		// Both widgets use z-order 5, so only the owning player decides which one goes.
		Viewport->AddViewportWidgetForPlayer(Second, Theirs, 5);
		EXPECT_EQ(Second->ViewportClient, Viewport);

		Host.RemoveLocalPlayer(Second);
		EXPECT_EQ(Children(), TArray<TSharedRef<SWidget>>({Mine}));
	}

	// Uses a plain TEST because the fixture's constructor would already have started a host with
	// the unchanged options.
	TEST(ViewportWithoutSlateTest, WithoutASlateApplicationThereIsAViewportWidgetButNoWindow)
	{
		FQelGameHostOptions Options = MakeEngineTestOptions();
		Options.bSlateApplication = false;
		FQelGameHost Host(Options);
		ASSERT_FALSE(FSlateApplication::IsInitialized());
		FQelHostedGame& Game = Host.StartStandalone();
		EXPECT_TRUE(Game.GetViewportWidget());
		EXPECT_FALSE(Game.GetWindow());
		EXPECT_FALSE(Game.GetViewportWidget()->HasKeyboardFocus());
	}
}
