// User widgets: made for a local player, shown on the player's screen by Z order through the viewport
// client, handed the Slate events by their SObjectWidget, constructed and destructed with it.
#include "Blueprint/UserWidget.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"
#include "Slate/SObjectWidget.h"
#include "../Slate/SlateProbes.h"
#include "SlateTestSupport.h"
#include "Widgets/SViewport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Drives a user widget through creation, screen, keys, focus and release, and compares what the
// engine called on it with an exact list of strings in call order. The fixture starts a standalone
// game for each test and takes the player and viewport from it. CreateWidget yields only
// "initialized"; "construct" comes when a Slate widget is first built, by AddToPlayerScreen or
// TakeWidget, and "destruct" when that Slate widget lets go. Ticks are counted apart, so that
// stepping the host leaves the lists unchanged.
UCLASS()
class UTestUserWidget : public UUserWidget
{
	GENERATED_BODY(UTestUserWidget, UUserWidget)

public:
	std::vector<std::string> Events;
	// Read at each key down, so a test can flip it between two keys.
	bool bHandleKeys = false;
	// Null until NativeOnInitialized has run, which is before CreateWidget returns.
	UPROPERTY()
	TObjectPtr<UTextBlock> Label;

	// Builds the tree here and not in NativeConstruct, which runs again when the Slate widget is
	// rebuilt.
	void NativeOnInitialized() override
	{
		Events.push_back("initialized");
		UVerticalBox* Root = WidgetTree->ConstructWidget<UVerticalBox>();
		Label = WidgetTree->ConstructWidget<UTextBlock>();
		Root->AddChild(Label);
		// The Slate widgets are built down from the root; without it the label would get none, and
		// the focus test needs one.
		WidgetTree->RootWidget = Root;
	}
	void NativeConstruct() override { Events.push_back("construct"); }
	void NativeDestruct() override { Events.push_back("destruct"); }
	void NativeTick(const FGeometry&, float) override { ++Ticks; }
	FReply NativeOnPreviewKeyDown(const FGeometry&, const FKeyEvent& Event) override
	{
		Events.push_back("preview " + Event.GetKey().ToString().ToUtf8());
		// A handled preview would end the key here, and NativeOnKeyDown would never record it.
		return FReply::Unhandled();
	}
	FReply NativeOnKeyDown(const FGeometry&, const FKeyEvent& Event) override
	{
		Events.push_back("key " + Event.GetKey().ToString().ToUtf8());
		return bHandleKeys ? FReply::Handled() : FReply::Unhandled();
	}
	void NativeOnAddedToFocusPath(const FFocusEvent&) override { Events.push_back("added to focus path"); }
	void NativeOnRemovedFromFocusPath(const FFocusEvent&) override { Events.push_back("removed from focus path"); }

	int32 Ticks = 0;
};

IMPLEMENT_CLASS(UTestUserWidget)
{
	Class.Property(TEXT("Label"), &ThisClass::Label);
}

namespace
{
	class UserWidgetTest : public ::testing::Test
	{
	protected:
		UserWidgetTest() : Game(Host.StartStandalone()) {}

		APlayerController* Player() const { return Game.GetPlayerController(); }
		TSharedPtr<SViewport> Viewport() const { return Game.GetViewportWidget(); }

		// Declared before Game because members are built in this order: StartStandalone must run
		// on a host that already exists.
		FQelGameHost Host;
		FQelHostedGame& Game;
	};
}

TEST_F(UserWidgetTest, AWidgetIsMadeOnlyOfAUserWidgetClassForALocalPlayer)
{
	// A real controller object, but no local player was ever given to it.
	APlayerController* NotLocal = NewObject<APlayerController>(Game.GetWorld());
	EXPECT_EQ(CreateWidget<UUserWidget>(Player(), nullptr), nullptr) << "no class";
	EXPECT_EQ(CreateWidget<UUserWidget>(Player(), UUserWidget::StaticClass()), nullptr) << "an abstract class";
	EXPECT_EQ(CreateWidget<UUserWidget>(Player(), UTextBlock::StaticClass()), nullptr) << "not a user widget";
	EXPECT_EQ(CreateWidget<UTestUserWidget>(static_cast<APlayerController*>(nullptr)), nullptr) << "no player";
	EXPECT_EQ(CreateWidget<UTestUserWidget>(NotLocal), nullptr) << "a controller without a local player";

	UTestUserWidget* Widget = CreateWidget<UTestUserWidget>(Player());
	ASSERT_NE(Widget, nullptr);
	EXPECT_EQ(Widget->GetOwningPlayer(), Player());
	EXPECT_EQ(Widget->GetOwningLocalPlayer(), Game.GetLocalPlayer());
	EXPECT_EQ(Widget->Label->GetOwningPlayer(), Player()) << "the widgets of its tree share its player";
	EXPECT_EQ(Widget->Label->GetOuter(), Widget->WidgetTree.Get());
	// CreateWidget has already done this; the single event below shows that the tree was not built
	// twice.
	EXPECT_FALSE(Widget->Initialize()) << "initialized once";
	EXPECT_EQ(Widget->Events, std::vector<std::string>{"initialized"});
}

TEST_F(UserWidgetTest, ThePlayersScreenShowsWidgetsByZOrderUntilTheyAreRemoved)
{
	// High is added first and expected last, so the order of adding alone cannot pass the test.
	UTestUserWidget* High = CreateWidget<UTestUserWidget>(Player());
	UTestUserWidget* Low = CreateWidget<UTestUserWidget>(Player());
	EXPECT_TRUE(High->AddToPlayerScreen(10000));
	EXPECT_TRUE(Low->AddToPlayerScreen(5));
	EXPECT_FALSE(Low->AddToPlayerScreen(5)) << "already on the screen";
	{
		// The block ends before High is removed. These shared references would otherwise keep its
		// Slate widget alive, and "destruct" would not come.
		const TArray<TSharedRef<SWidget>> Shown = Game.GetViewportClient()->GetViewportWidgetsForPlayer(Game.GetLocalPlayer());
		ASSERT_EQ(Shown.Num(), 2);
		EXPECT_EQ(Shown[0], Low->GetCachedWidget().ToSharedRef());
		EXPECT_EQ(Shown[1], High->GetCachedWidget().ToSharedRef());
	}
	EXPECT_EQ(Viewport()->GetOverlayZOrder(1), 10000);
	EXPECT_EQ(High->Events, (std::vector<std::string>{"initialized", "construct"}));

	Host.Step();
	EXPECT_EQ(High->Ticks, 1) << "ticked by its Slate widget";

	High->RemoveFromParent();
	EXPECT_FALSE(High->IsInViewport());
	EXPECT_TRUE(Low->IsInViewport());
	EXPECT_EQ(High->Events.back(), "destruct") << "its Slate widget let it go";
}

TEST_F(UserWidgetTest, KeysAndFocusReachTheUserWidgetThroughItsSlateWidget)
{
	UTestUserWidget* Widget = CreateWidget<UTestUserWidget>(Player());
	Widget->bIsFocusable = true;
	Widget->AddToPlayerScreen(1);
	Host.Step();
	FSlateApplication::Get().SetKeyboardFocus(Widget->GetCachedWidget());
	// Had the focus left and come back, a removal and a second "added" would stand before "preview
	// A".
	FSlateApplication::Get().SetKeyboardFocus(Widget->Label->GetCachedWidget()) ;
	FSlateApplication::Get().ProcessKeyDownEvent(SlateTest::KeyEvent(EKeys::A));
	Widget->bHandleKeys = true;
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(SlateTest::KeyEvent(EKeys::B)));
	FSlateApplication::Get().SetKeyboardFocus(Game.GetViewportWidget());
	const std::vector<std::string> Expected = {"initialized", "construct", "added to focus path", "preview A", "key A", "preview B", "key B", "removed from focus path"};
	EXPECT_EQ(Widget->Events, Expected) << "a text block takes no focus: the widget keeps it, once on the path";
}

TEST_F(UserWidgetTest, ResettingTheSlateWidgetLetsTheUserWidgetGoAndEmptiesIt)
{
	UTestUserWidget* Widget = CreateWidget<UTestUserWidget>(Player());
	// Never put on a screen: taking the Slate widget is enough to construct the user widget.
	const TSharedRef<SWidget> Slate = Widget->TakeWidget();
	TSharedRef<SObjectWidget> ObjectWidget = StaticCastSharedRef<SObjectWidget>(Slate);
	EXPECT_EQ(ObjectWidget->GetWidgetObject(), Widget);
	ObjectWidget->ResetWidget();
	EXPECT_EQ(ObjectWidget->GetWidgetObject(), nullptr);
	EXPECT_EQ(&ObjectWidget->GetChildren()->GetChildAt(0).Get(), &SNullWidget::NullWidget.Get());
	// A second reset must do nothing, hence one "destruct" in the list.
	ObjectWidget->ResetWidget();
	EXPECT_EQ(Widget->Events, (std::vector<std::string>{"initialized", "construct", "destruct"}));

	// A widget rebuilt meanwhile is not destructed by its old Slate widget.
	Widget->ReleaseSlateResources(true);
	const TSharedRef<SWidget> Rebuilt = Widget->TakeWidget();
	{
		// Plays the old Slate widget: it names the same user widget but is not the one TakeWidget
		// last gave. It dies with this block, and must not add a "destruct" after the rebuild's
		// "construct".
		TSharedPtr<SWidget> Old = SNew(SObjectWidget, Widget);
	}
	EXPECT_EQ(Widget->Events.back(), "construct");
}
