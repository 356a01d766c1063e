// Immediate-mode widgets: each draw asks for its widgets again and gets the same ones (and their Slate
// widgets) back; what a draw no longer asks for goes; children follow the order of the calls; clicks and
// toggles are seen by the next draw.
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/CheckBox.h"
#include "Components/TextBlock.h"
#include "MMWidget.h"
#include "SlateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// Runs whatever function the test puts in Draw, so each test can choose its widgets and change
// them between frames. A draw is counted even when Draw is empty.
UCLASS()
class UTestDrawnWidget : public UMMWidget
{
	GENERATED_BODY(UTestDrawnWidget, UMMWidget)

public:
	std::function<void()> Draw;
	int32 Draws = 0;

	void DrawWidget_Implementation(float DeltaTime) override
	{
		++Draws;
		if (Draw)
		{
			Draw();
		}
	}
};

IMPLEMENT_CLASS(UTestDrawnWidget) {}

namespace
{
	// A 200 by 100 window and the widget to be shown in it. Set Draw before calling Show, because
	// Show already draws twice: TakeWidget constructs the widget and Frame ticks it.
	struct FDrawnScreen
	{
		SlateTest::FScopedWindow Screen{FVector2D(200, 100)};
		UTestDrawnWidget* Widget = NewObject<UTestDrawnWidget>();

		FDrawnScreen()
		{
			Widget->Initialize();
		}
		void Show()
		{
			Screen.Window->SetContent(Widget->TakeWidget());
			Screen.Frame();
		}
		// Direct children of the root panel only; a widget inside a Border or Button is not
		// listed.
		TArray<UWidget*> Rows() const { return Widget->DefaultRootPanel->GetAllChildren(); }
	};
}

TEST(ImmediateWidget, ARepeatedDrawKeepsEveryWidgetAndItsSlateWidget)
{
	FDrawnScreen Drawn;
	UTextBlock* First = nullptr;
	Drawn.Widget->Draw = [&First]
	{
		UBorder* Frame = mm::BeginPanel<UBorder>(TEXT("Frame"));
		First = mm::Widget<UTextBlock>();
		mm::EndPanel();
		EXPECT_EQ(First->GetParent(), Frame);
	};
	Drawn.Show();
	EXPECT_EQ(Drawn.Widget->Draws, 2) << "once when constructed and once at the frame's tick";
	UTextBlock* Kept = First;
	// Holding a shared pointer keeps the first Slate widget alive, so a newly made one could not
	// pass the comparison by reusing its address.
	const TSharedPtr<SWidget> KeptSlate = First->GetCachedWidget();
	Drawn.Screen.Frame();
	EXPECT_EQ(First, Kept);
	EXPECT_EQ(First->GetCachedWidget(), KeptSlate);
	EXPECT_EQ(First->GetOuter(), Drawn.Widget->WidgetTree.Get());
}

TEST(ImmediateWidget, WidgetsNotAskedForGoAndTheRestFollowTheOrderOfTheCalls)
{
	FDrawnScreen Drawn;
	TArray<FName> Keys = {TEXT("a"), TEXT("b"), TEXT("c")};
	TArray<UTextBlock*> Made;
	Drawn.Widget->Draw = [&Keys, &Made]
	{
		// Emptied by each draw, so Made holds the latest draw's widgets only.
		Made.Reset();
		for (const FName& Key : Keys)
		{
			Made.Add(mm::Widget<UTextBlock>(Key));
		}
	};
	Drawn.Show();
	UTextBlock* A = Made[0];
	UTextBlock* C = Made[2];
	// Drops b and swaps the other two. The next draw must reuse the widgets made for c and a and
	// move them, leaving the rows as C, A.
	Keys = {TEXT("c"), TEXT("a")};
	Drawn.Screen.Frame();
	EXPECT_EQ(Drawn.Rows(), (TArray<UWidget*>{C, A}));
	EXPECT_EQ(Made[0], C);
	EXPECT_EQ(Made[1], A);
}

TEST(ImmediateWidget, UnkeyedWidgetsAreTheirClasssNthCallAndAOneChildPanelTakesANewChild)
{
	FDrawnScreen Drawn;
	bool bButtonInFrame = false;
	TArray<UWidget*> Seen;
	Drawn.Widget->Draw = [&bButtonInFrame, &Seen]
	{
		Seen.Reset();
		Seen.Add(mm::Widget<UTextBlock>());
		Seen.Add(mm::Widget<UButton>());
		// The second text call although the third call overall: the button between them does not
		// shift the count, which runs per class.
		Seen.Add(mm::Widget<UTextBlock>());
		mm::BeginPanel<UBorder>(TEXT("Frame"));
		// The cast gives both branches of the conditional one pointer type.
		Seen.Add(bButtonInFrame ? static_cast<UWidget*>(mm::Widget<UButton>()) : mm::Widget<UTextBlock>());
		mm::EndPanel();
	};
	Drawn.Show();
	// A copy, because the next draw resets Seen.
	const TArray<UWidget*> Before = Seen;
	Drawn.Screen.Frame();
	EXPECT_EQ(Seen, Before);
	EXPECT_NE(Seen[0], Seen[2]);

	bButtonInFrame = true;
	Drawn.Screen.Frame();
	EXPECT_TRUE(Seen[3]->IsA<UButton>());
	EXPECT_EQ(Before[3]->GetParent(), nullptr) << "the frame's old text gave way";
}

TEST(ImmediateWidget, AClickOrAToggleIsSeenByTheNextDrawOnly)
{
	FDrawnScreen Drawn;
	UButton* Button = nullptr;
	UCheckBox* Check = nullptr;
	bool bClicked = false;
	bool bToggled = false;
	Drawn.Widget->Draw = [&]
	{
		Button = mm::BeginPanel<UButton>();
		mm::Widget<UTextBlock>()->SetText(FText::FromString(TEXT("Run")));
		mm::EndPanel();
		Check = mm::Widget<UCheckBox>();
		bClicked = mm::WasClicked(Button);
		bToggled = mm::WasToggled(Check);
	};
	Drawn.Show();
	EXPECT_FALSE(bClicked);
	// Both clicks fall between two draws, so the flags change only when Frame draws again; the
	// draw after that reads false.
	SlateTest::ClickWidget(*Button->GetCachedWidget());
	SlateTest::ClickWidget(*Check->GetCachedWidget());
	Drawn.Screen.Frame();
	EXPECT_TRUE(bClicked);
	EXPECT_TRUE(bToggled);
	Drawn.Screen.Frame();
	EXPECT_FALSE(bClicked);
	EXPECT_FALSE(bToggled);
}

TEST(ImmediateWidget, AWidgetThatMayNotDrawKeepsWhatItLastDrew)
{
	FDrawnScreen Drawn;
	Drawn.Widget->Draw = [] { mm::Widget<UTextBlock>(); };
	Drawn.Show();
	// Show has already drawn twice, so a count still at 2 after another frame proves that the draw
	// was skipped, while its one row stays.
	Drawn.Widget->bAllowDraw = false;
	Drawn.Screen.Frame();
	EXPECT_EQ(Drawn.Widget->Draws, 2);
	EXPECT_EQ(Drawn.Rows().Num(), 1);
	EXPECT_EQ(mm::GetDrawingWidget(), nullptr);
	EXPECT_EQ(mm::Widget<UTextBlock>(), nullptr) << "outside a draw nothing is made";
}
