// Wrap boxes, scroll boxes, spacers and check boxes: where children go, what scrolls, what a click does.
#include "SlateProbes.h"
#include "SlateTestSupport.h"
#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/Layout/SWrapBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	TSharedRef<SSpacer> Block(double Width, double Height)
	{
		return SNew(SSpacer).Size(FVector2D(Width, Height));
	}

	// Where each child of the box was arranged at the last frame, relative to the box.
	std::vector<FVector2D> ChildPositions(SWidget& Box)
	{
		std::vector<FVector2D> Positions;
		FChildren* Children = Box.GetChildren();
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			const TSharedRef<SWidget> Child = Children->GetChildAt(Index);
			Positions.push_back(Child->GetCachedGeometry().GetAbsolutePosition() - Box.GetCachedGeometry().GetAbsolutePosition());
		}
		return Positions;
	}
}

TEST(WrapBox, ChildrenWrapWhenTheNextWouldPassTheWrapWidth)
{
	struct FCase
	{
		const char* What;
		float WrapSize;
		std::vector<double> Widths;
		std::vector<FVector2D> Positions;
		FVector2D Desired;
	};
	// Gaps: 4 between neighbours, 2 between lines; every child is 10 tall.
	const FCase Cases[] = {
		{"all fit exactly", 48, {20, 24}, {{0, 0}, {24, 0}}, {48, 10}},
		{"one unit too many", 47, {20, 24}, {{0, 0}, {0, 12}}, {24, 22}},
		{"a child wider than the line sits alone", 30, {10, 50, 10}, {{0, 0}, {0, 12}, {0, 24}}, {50, 34}},
		{"three lines", 25, {10, 10, 10, 10, 10}, {{0, 0}, {14, 0}, {0, 12}, {14, 12}, {0, 24}}, {24, 34}},
	};
	for (const FCase& Case : Cases)
	{
		SlateTest::FScopedWindow Screen(FVector2D(200, 100));
		TSharedRef<SWrapBox> Box = SNew(SWrapBox).WrapSize(Case.WrapSize).InnerSlotPadding(FVector2D(4, 2));
		for (double Width : Case.Widths)
		{
			Box->AddSlot()[Block(Width, 10)];
		}
		Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[Box]);
		Screen.Frame();
		EXPECT_EQ(ChildPositions(*Box), Case.Positions) << Case.What;
		EXPECT_EQ(Box->GetDesiredSize(), Case.Desired) << Case.What;
	}
}

TEST(WrapBox, ALineIsAsTallAsItsTallestChildAndCollapsedChildrenTakeNoSpace)
{
	SlateTest::FScopedWindow Screen(FVector2D(200, 100));
	TSharedRef<SWrapBox> Box = SNew(SWrapBox).WrapSize(30);
	Box->AddSlot()[Block(10, 10)];
	Box->AddSlot().VAlign(VAlign_Bottom)[Block(10, 4)];
	Box->AddSlot()[SNew(SSpacer).Size(FVector2D(10, 30)).Visibility(EVisibility::Collapsed)];
	Box->AddSlot()[Block(10, 20)];
	Box->AddSlot()[Block(10, 5)];
	Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[Box]);
	Screen.Frame();
	const std::vector<FVector2D> Positions = ChildPositions(*Box);
	EXPECT_EQ(Positions[1], FVector2D(10, 16)) << "bottom of a 20-unit line";
	EXPECT_EQ(Positions[4], FVector2D(0, 20));
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(30, 25));
}

TEST(WrapBox, TheAllottedWidthWrapsFromTheNextFrame)
{
	SlateTest::FScopedWindow Screen(FVector2D(30, 100));
	TSharedRef<SWrapBox> Box = SNew(SWrapBox).UseAllottedSize(true).WrapSize(1000);
	Box->AddSlot()[Block(20, 10)];
	Box->AddSlot()[Block(20, 10)];
	Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[Box]);
	Screen.Frame();
	EXPECT_EQ(ChildPositions(*Box)[1], FVector2D(0, 10)) << "arranged at its width at once";
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(40, 10)) << "measured before it knew its width";
	Screen.Frame();
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(20, 20));
}

TEST(ScrollBox, TheOffsetIsHeldToTheContentAndTheBarShowsOnlyWhenNeeded)
{
	struct FCase
	{
		const char* What;
		double ContentHeight;
		EVisibility BarVisibility;
		float AskedOffset;
		float Offset;
		bool bBar;
	};
	const FCase Cases[] = {
		{"fits: no scrolling, no bar", 40, EVisibility::Visible, 30, 0, false},
		{"too tall: scrolls up to the end", 200, EVisibility::Visible, 500, 150, true},
		{"too tall with a collapsed bar", 200, EVisibility::Collapsed, 20, 20, false},
		{"a negative offset is the start", 200, EVisibility::Visible, -5, 0, true},
	};
	for (const FCase& Case : Cases)
	{
		SlateTest::FScopedWindow Screen(FVector2D(100, 50));
		TSharedRef<SScrollBox> Box = SNew(SScrollBox).ScrollBarVisibility(Case.BarVisibility).ScrollBarPadding(FMargin(0));
		Box->AddSlot()[Block(30, Case.ContentHeight)];
		Screen.Window->SetContent(Box);
		Box->SetScrollOffset(Case.AskedOffset);
		Screen.Frame();
		EXPECT_EQ(Box->GetScrollOffset(), Case.Offset) << Case.What;
		EXPECT_EQ(Box->IsScrollBarShown(), Case.bBar) << Case.What;
		EXPECT_EQ(ChildPositions(*Box)[0].Y, -Case.Offset) << Case.What;
		if (Case.bBar)
		{
			EXPECT_EQ(Box->GetScrollBar()->GetCachedGeometry().GetAbsolutePosition(), FVector2D(92, 0)) << Case.What;
			EXPECT_FLOAT_EQ(Box->GetScrollBar()->GetThumbSizeFraction(), 0.25f) << Case.What;
		}
	}
}

TEST(ScrollBox, TheWheelScrollsOnlyContentLongerThanTheViewAndContentIsClipped)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 50));
	TSharedRef<SScrollBox> Box = SNew(SScrollBox);
	TSharedRef<SBorder> Tall = SNew(SBorder).Padding(FMargin(0)).BorderImage(FAppStyle::Get().GetBrush(TEXT("WhiteBrush")))[Block(30, 200)];
	Box->AddSlot()[Tall];
	Screen.Window->SetContent(Box);
	Screen.Frame();
	EXPECT_TRUE(SlateTest::WheelOver(*Box, -1.0f));
	Screen.Frame();
	EXPECT_EQ(Box->GetScrollOffset(), SScrollBox::WheelScrollAmount);
	EXPECT_TRUE(SlateTest::WheelOver(*Box, 2.0f));
	Screen.Frame();
	EXPECT_EQ(Box->GetScrollOffset(), 0.0f) << "up goes back to the start and no further";
	EXPECT_EQ(SlateTest::ElementsOf(Screen.Elements(), *Tall)[0]->ClipRect, FSlateRect(0, 0, 100, 50));

	Box->ScrollToEnd();
	Screen.Frame();
	EXPECT_EQ(Box->GetScrollOffset(), 150.0f);

	Box->ClearChildren();
	Box->AddSlot()[Block(30, 20)];
	Screen.Frame();
	EXPECT_FALSE(SlateTest::WheelOver(*Box, -1.0f)) << "nothing to scroll: the wheel goes on to the widgets above";
}

TEST(CheckBox, AReleaseOverItTogglesAndABoundStateIsTheOwnersToChange)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 100));
	std::vector<ECheckBoxState> Told;
	TSharedRef<SCheckBox> Free = SNew(SCheckBox).OnCheckStateChanged_Lambda([&Told](ECheckBoxState State) { Told.push_back(State); });
	ECheckBoxState Owned = ECheckBoxState::Unchecked;
	TSharedRef<SCheckBox> Bound = SNew(SCheckBox).IsChecked_Lambda([&Owned] { return Owned; }).OnCheckStateChanged_Lambda([&Told](ECheckBoxState State) { Told.push_back(State); });
	Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[Free] + SVerticalBox::Slot().AutoHeight()[Bound]);
	Screen.Frame();

	SlateTest::ClickWidget(*Free);
	EXPECT_TRUE(Free->IsChecked());
	SlateTest::ClickWidget(*Bound);
	EXPECT_FALSE(Bound->IsChecked()) << "the owner has not changed its state";
	SlateTest::MouseDown(SlateTest::CentreOf(*Free));
	SlateTest::MouseUp(FVector2D(90, 90));
	EXPECT_TRUE(Free->IsChecked()) << "a release away from it does not toggle";
	FSlateApplication::Get().SetKeyboardFocus(Free);
	FSlateApplication::Get().ProcessKeyDownEvent(SlateTest::KeyEvent(EKeys::SpaceBar));
	EXPECT_FALSE(Free->IsChecked());
	const std::vector<ECheckBoxState> Expected = {ECheckBoxState::Checked, ECheckBoxState::Checked, ECheckBoxState::Unchecked};
	EXPECT_EQ(Told, Expected);
}

TEST(CheckBox, PaintsTheImageOfItsStateBeforeItsLabel)
{
	SlateTest::FScopedWindow Screen(FVector2D(100, 40));
	FCheckBoxStyle Style = FCheckBoxStyle()
		.SetUncheckedImage(FSlateColorBrush(FLinearColor(0.1f, 0.1f, 0.1f, 1.0f), TEXT("Off")))
		.SetCheckedImage(FSlateColorBrush(FLinearColor(0.9f, 0.9f, 0.9f, 1.0f), TEXT("On")));
	TSharedRef<SCheckBox> Box = SNew(SCheckBox).Style(&Style).IsChecked(ECheckBoxState::Checked)[Block(20, 20)];
	Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[Box]]);
	Screen.Frame();
	EXPECT_EQ(SlateTest::PaintDump(*Box, Screen.Elements()), "L0 box 0,2 16x16 brush=On tint=(0.9,0.9,0.9,1)\n");
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(40, 20));
	EXPECT_EQ(ChildPositions(*Box)[0], FVector2D(20, 0));
}
