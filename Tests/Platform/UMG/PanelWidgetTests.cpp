// The UMG panels and leaves a script view composes: slot settings reach the live Slate slots, children move
// without losing their Slate widgets, setters push to the live widgets, a check box and a menu anchor work
// through their dynamic delegates.
#include "Blueprint/UserWidget.h"
#include "Components/Border.h"
#include "Components/CheckBox.h"
#include "Components/MenuAnchor.h"
#include "Components/Overlay.h"
#include "Components/ScrollBox.h"
#include "Components/SizeBox.h"
#include "Components/Spacer.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WrapBox.h"
#include "Slate/SObjectWidget.h"
#include "SlateTestSupport.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SWrapBox.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <vector>

UCLASS()
class UTestMenu : public UUserWidget
{
	GENERATED_BODY(UTestMenu, UUserWidget)

public:
	// The root has to be in the widget tree before the Slate widget is built from it, so the
	// content is made during initialization.
	void NativeOnInitialized() override
	{
		USpacer* Space = WidgetTree->ConstructWidget<USpacer>();
		Space->SetSize(FVector2D(30, 20));
		WidgetTree->RootWidget = Space;
	}
};

// Serves two tests: as the receiver of check box changes, and as the source of a ready-made menu.
UCLASS()
class UTestCheckListener : public UObject
{
	GENERATED_BODY(UTestCheckListener, UObject)

public:
	std::vector<bool> Heard;
	void OnChanged(bool bIsChecked) { Heard.push_back(bIsChecked); }
	UUserWidget* MakeMenu() { return Menu; }
	// The property lets the garbage collector see the reference, so the menu is kept alive for as
	// long as this listener is.
	UPROPERTY()
	TObjectPtr<UUserWidget> Menu;
};

IMPLEMENT_CLASS(UTestMenu) {}
IMPLEMENT_CLASS(UTestCheckListener)
{
	// Dynamic delegates find their target by function name through reflection, so OnChanged and
	// MakeMenu have to be registered here before the tests can bind them.
	Class.Property(TEXT("Menu"), &ThisClass::Menu);
	Class.Function(TEXT("OnChanged"), &ThisClass::OnChanged, TEXT("bIsChecked"));
	Class.Function(TEXT("MakeMenu"), &ThisClass::MakeMenu);
}

namespace
{
	// Widths grow by 10, so Spacers(3) gives 10, 20 and 30 units, each 10 high. The wrapping test
	// depends on these differing widths.
	TArray<UWidget*> Spacers(int32 Count)
	{
		TArray<UWidget*> Made;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			USpacer* Spacer = NewObject<USpacer>();
			Spacer->SetSize(FVector2D(10 * (Index + 1), 10));
			Made.Add(Spacer);
		}
		return Made;
	}
}

TEST(UMGPanels, BoxSlotSettingsReachTheLiveSlotsWhenTheyChange)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 100));
	UVerticalBox* Box = NewObject<UVerticalBox>();
	const TArray<UWidget*> Children = Spacers(2);
	UVerticalBoxSlot* First = Box->AddChildToVerticalBox(Children[0]);
	Box->AddChildToVerticalBox(Children[1]);
	// Set before TakeWidget(), so this value is stored in the UMG slot and used when the Slate
	// slot is created. The padding further down arrives after that and has to be pushed.
	First->SetSize(FSlateChildSize(ESlateSizeRule::Automatic));
	Screen.Window->SetContent(Box->TakeWidget());
	Screen.Frame();
	EXPECT_EQ(Children[1]->GetCachedGeometry().GetAbsolutePosition().Y, 10.0) << "the first takes its 10 units, the second fills";
	// Padding above and below makes the first slot 5 + 10 + 5 = 20 high, which leaves 80 of the
	// 100 for the second.
	First->SetPadding(FMargin(0, 5, 0, 5));
	Screen.Frame();
	EXPECT_EQ(Children[1]->GetCachedGeometry().GetAbsolutePosition().Y, 20.0) << "pushed to the live slot";
	EXPECT_EQ(Children[1]->GetCachedGeometry().GetLocalSize().Y, 80.0);
}

TEST(UMGPanels, AnOverlaySlotPlacesItsChildByItsAlignmentAndPadding)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 40));
	UOverlay* Overlay = NewObject<UOverlay>();
	const TArray<UWidget*> Children = Spacers(1);
	UOverlaySlot* Placed = Overlay->AddChildToOverlay(Children[0]);
	Screen.Window->SetContent(Overlay->TakeWidget());
	Screen.Frame();
	EXPECT_EQ(Children[0]->GetCachedGeometry().GetAbsolutePosition(), FVector2D(0, 0)) << "top left by default";
	Placed->SetHorizontalAlignment(HAlign_Right);
	Placed->SetVerticalAlignment(VAlign_Bottom);
	Placed->SetPadding(FMargin(0, 0, 5, 2));
	Screen.Frame();
	// Measured from the bottom right corner: 100 - 5 - 10 = 85 and 40 - 2 - 10 = 28.
	EXPECT_EQ(Children[0]->GetCachedGeometry().GetAbsolutePosition(), FVector2D(85, 28));
}

TEST(UMGPanels, MovingAChildKeepsEverySlateWidgetAndFollowsTheNewOrder)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 100));
	UVerticalBox* Box = NewObject<UVerticalBox>();
	const TArray<UWidget*> Children = Spacers(3);
	for (UWidget* Child : Children)
	{
		Box->AddChildToVerticalBox(Child)->SetSize(FSlateChildSize(ESlateSizeRule::Automatic));
	}
	Screen.Window->SetContent(Box->TakeWidget());
	Screen.Frame();
	// Raw pointers are enough, as they serve only to check identity afterwards.
	std::vector<SWidget*> Before;
	for (UWidget* Child : Children)
	{
		Before.push_back(Child->GetCachedWidget().Get());
	}
	// The order becomes 2, 0, 1. Inserting a new spacer at index 1 then gives 2, new, 0, 1, which
	// is why Children[0] is expected at index 2.
	Box->ShiftChild(0, Children[2]);
	Cast<UVerticalBoxSlot>(Box->InsertChildAt(1, Spacers(1)[0]))->SetSize(FSlateChildSize(ESlateSizeRule::Automatic));
	Screen.Frame();
	EXPECT_EQ(Box->GetChildAt(0), Children[2]);
	EXPECT_EQ(Box->GetChildAt(2), Children[0]);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Equal pointers show that the reordering moved the live Slate widgets instead of building
		// new ones.
		EXPECT_EQ(Children[Index]->GetCachedWidget().Get(), Before[Index]) << Index;
	}
	EXPECT_EQ(Children[2]->GetCachedGeometry().GetAbsolutePosition().Y, 0.0);
	// Two automatic rows of 10 now lie above it.
	EXPECT_EQ(Children[0]->GetCachedGeometry().GetAbsolutePosition().Y, 20.0);
}

TEST(UMGPanels, SettersPushToTheLiveWidgetsOfLeavesAndContentWidgets)
{
	SlateTest::FScopedWindow Screen(FVector2D(200, 100));
	UVerticalBox* Column = NewObject<UVerticalBox>();
	UBorder* Frame = NewObject<UBorder>();
	UTextBlock* Text = NewObject<UTextBlock>();
	USizeBox* Size = NewObject<USizeBox>();
	Frame->SetContent(Text);
	Column->AddChildToVerticalBox(Frame)->SetSize(FSlateChildSize(ESlateSizeRule::Automatic));
	Column->AddChildToVerticalBox(Size)->SetSize(FSlateChildSize(ESlateSizeRule::Automatic));
	Size->SetContent(NewObject<USpacer>());
	Screen.Window->SetContent(Column->TakeWidget());

	// From here on the Slate widgets exist, so each setter has to reach them; changing only the
	// UMG objects would leave the paint dump as it was.
	Text->SetText(FText::FromString(TEXT("ready")));
	Text->SetColorAndOpacity(FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
	Frame->SetBrushColor(FLinearColor(0, 0, 0, 0.5f));
	Frame->SetPadding(FMargin(8, 0));
	Size->SetHeightOverride(12);
	Screen.Frame();
	// The border is as wide as the column and as high as its text, as the vertical padding is 0.
	// The horizontal padding of 8 moves the text to x = 8, one layer above the background.
	EXPECT_EQ(SlateTest::PaintDump(*Frame->GetCachedWidget(), Screen.Elements()),
		"L0 box 0,0 200x16 brush=WhiteBrush tint=(0,0,0,0.5)\n"
		"L1 text 8,0 40x16 font=Regular/10 tint=(0.5,0.5,0.5,1) \"ready\"\n");
	EXPECT_EQ(Size->GetDesiredSize().Y, 12.0);
	// Clearing the override has to bring back the content's own size, not keep the last value of
	// 12.
	Size->ClearHeightOverride();
	Screen.Frame();
	EXPECT_EQ(Size->GetDesiredSize().Y, 1.0) << "the spacer's own height";
}

TEST(UMGPanels, WrapAndScrollBoxesTakeTheirSettings)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 30));
	UScrollBox* Scroll = NewObject<UScrollBox>();
	UWrapBox* Wrap = NewObject<UWrapBox>();
	for (UWidget* Child : Spacers(3))
	{
		Wrap->AddChildToWrapBox(Child);
	}
	Wrap->SetInnerSlotPadding(FVector2D(0, 5));
	Wrap->SetExplicitWrapSize(true);
	Wrap->SetWrapSize(35);
	Scroll->AddChildToScrollBox(Wrap);
	// Asked for before the Slate widget exists and far beyond the content, so the offset has to be
	// kept until layout and limited there.
	Scroll->SetScrollOffset(100);
	Screen.Window->SetContent(Scroll->TakeWidget());
	Screen.Frame();
	// 10 + 20 fit in 35, 30 goes below: two lines of 10 with a gap of 5.
	EXPECT_EQ(Wrap->GetDesiredSize(), FVector2D(30, 25));
	EXPECT_EQ(Scroll->GetScrollOffset(), 0.0f) << "25 units fit in the 30-unit view";
	Wrap->SetWrapSize(15);
	Screen.Frame();
	Screen.Frame();
	// At 15 no two spacers share a line: 3 * 10 + 2 * 5 = 40 high. The 30-wide spacer exceeds the
	// wrap size but keeps its width on a line of its own.
	EXPECT_EQ(Wrap->GetDesiredSize(), FVector2D(30, 40));
	Scroll->ScrollToEnd();
	Screen.Frame();
	// The end is the content's height less the view's, 40 - 30 = 10.
	EXPECT_EQ(Scroll->GetScrollOffset(), 10.0f);
}

TEST(UMGPanels, ACheckBoxClickSetsItsStateAndBroadcastsItsDynamicDelegate)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 40));
	UCheckBox* Box = NewObject<UCheckBox>();
	UTestCheckListener* Listener = NewObject<UTestCheckListener>();
	Box->OnCheckStateChanged.AddDynamic(Listener, &UTestCheckListener::OnChanged);
	Screen.Window->SetContent(Box->TakeWidget());
	Screen.Frame();
	SlateTest::ClickWidget(*Box->GetCachedWidget());
	EXPECT_TRUE(Box->IsChecked());
	// Unchecks the box without a broadcast, so the next click checks it again and Heard is {true,
	// true}. A broadcast from here would put a false in between.
	Box->SetIsChecked(false);
	SlateTest::ClickWidget(*Box->GetCachedWidget());
	EXPECT_EQ(Listener->Heard, (std::vector<bool>{true, true})) << "setting the state is not a click";
}

TEST(UMGPanels, AMenuAnchorMakesItsMenuFromTheBoundEventOrItsClass)
{
	SlateTest::FScopedWindow Screen(FVector2D(200, 100));
	UMenuAnchor* Anchor = NewObject<UMenuAnchor>();
	Anchor->SetContent(NewObject<USpacer>());
	// Used while no content event is bound, as in the first half of this test.
	Anchor->MenuClass = UTestMenu::StaticClass();
	Screen.Window->SetContent(Anchor->TakeWidget());
	Screen.Frame();
	EXPECT_TRUE(Anchor->ShouldOpenDueToClick());
	Anchor->Open(true);
	ASSERT_TRUE(Anchor->IsOpen());
	// StaticCastSharedRef does not check the type, and GetPopup(0) needs a popup to exist, so the
	// count is asserted before the cast.
	ASSERT_EQ(Screen.Window->NumPopups(), 1);
	UUserWidget* Made = StaticCastSharedRef<SObjectWidget>(Screen.Window->GetPopup(0))->GetWidgetObject();
	EXPECT_TRUE(Made && Made->IsA<UTestMenu>());
	Anchor->Close();
	EXPECT_EQ(Screen.Window->NumPopups(), 0);

	UTestCheckListener* Maker = NewObject<UTestCheckListener>();
	// Made in advance, so that the last check can tell this very object from a fresh one of the
	// same class.
	Maker->Menu = CreateWidget<UTestMenu>(Anchor);
	// MenuClass is still set, so this also shows that a bound event takes precedence over the
	// class.
	Anchor->OnGetUserMenuContentEvent.BindDynamic(Maker, &UTestCheckListener::MakeMenu);
	Anchor->Open(false);
	ASSERT_EQ(Screen.Window->NumPopups(), 1);
	EXPECT_EQ(StaticCastSharedRef<SObjectWidget>(Screen.Window->GetPopup(0))->GetWidgetObject(), Maker->Menu.Get());
}
