// The state summary above the console: the order and markup of its chips, their tooltips, its height and
// scroll bar, when it lays out again and what it keeps.
#include "ConsoleWindowTestSupport.h"
#include "Qel_ConsoleStateWidget.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Builds one row. The default value and detail are the same for each row, so the tooltips
	// expected below can end in "Default: 0", the origin and "detail" without naming them per
	// case.
	FQel_ConsoleStateEntry Row(const TCHAR* Id, const TCHAR* Label, const TCHAR* Value, bool bServer = false, EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal, bool bAvailable = true)
	{
		FQel_ConsoleStateEntry Entry;
		Entry.Id = Id;
		Entry.Label = Label;
		Entry.Value = Value;
		Entry.DefaultValue = TEXT("0");
		Entry.Detail = TEXT("detail");
		Entry.bServer = bServer;
		Entry.Origin = Origin;
		Entry.bAvailable = bAvailable;
		return Entry;
	}

	// Each chip in order: its border (the chip's own widget) and its rich text.
	struct FChip
	{
		TSharedRef<SWidget> Border;
		std::string Markup;
		std::string ToolTip;
	};

	// Walks the widget tree depth first, so chips come out in the order of their parents'
	// children. Chip is passed by value: a border found in one branch is handed down to its
	// descendants but not to its siblings.
	void CollectChips(const TSharedRef<SWidget>& Widget, std::vector<FChip>& Out, TSharedPtr<SWidget> Chip = nullptr)
	{
		if (Widget->GetType() == FName(TEXT("SBorder")))
		{
			Chip = Widget;
		}
		// Rich text outside any border is no chip and is skipped. With nested borders the
		// innermost one counts, since each border on the way down replaces the one before.
		if (Widget->GetType() == FName(TEXT("SRichTextBlock")) && Chip)
		{
			// The tooltip is read from the border, not from the text inside it.
			Out.push_back(FChip{Chip.ToSharedRef(), StaticCastSharedRef<SRichTextBlock>(Widget)->GetText().ToString().ToUtf8(), Chip->GetToolTipText().ToString().ToUtf8()});
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			CollectChips(Children->GetChildAt(Index), Out, Chip);
		}
	}

	// Tests set rows with Publish, lay them out with Update and read the result back from the
	// Slate tree with Chips. Update passes the console to the widget on each call, so a field
	// changed on Console() is visible to the next Update.
	class StateSummaryWidgetTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(World.IsStarted());
			Summary = NewObject<UQel_ConsoleStateWidget>();
			// AutoHeight and HAlign_Left give the summary its own size instead of stretching it
			// over the window, so the tests can compare its arranged size with the one it asked
			// for. TakeWidget also creates the widget that GetCachedWidget returns later.
			Screen.Window->SetContent(SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Summary->TakeWidget()]);
			// The settings' default object is the process's: a test before this one may have changed it.
			Console().SetStateSummary(true);
			// Set to a fixed value so that a test that changes the opacity starts from a different
			// one.
			Console().BackgroundOpacity = 0.85f;
			Console().StateEntries.Reset();
			Console().StateStatus.Reset();
		}

		UQel_ConsoleSubsystem& Console() { return *World.Console(); }
		// Stands in for a state update: rows and status are replaced together and the revision
		// goes up by one. Without the new revision the summary would keep its last layout and
		// ignore the rows.
		void Publish(TArray<FQel_ConsoleStateEntry> Rows, const TCHAR* Status = TEXT(""))
		{
			Console().StateEntries = std::move(Rows);
			Console().StateStatus = Status;
			++Console().StateRevision;
		}
		// Returns the height the summary takes, 0 when it is collapsed. Repeated calls with the
		// defaults keep the width the same, so a new layout then has to come from something else.
		float Update(float Width = 400.0f, float MaximumHeight = 200.0f) { return Summary->UpdateSummary(&Console(), Width, MaximumHeight); }
		std::vector<FChip> Chips()
		{
			std::vector<FChip> Found;
			CollectChips(Summary->GetCachedWidget().ToSharedRef(), Found);
			return Found;
		}
		std::vector<std::string> Markups()
		{
			std::vector<std::string> Found;
			for (const FChip& Chip : Chips())
			{
				Found.push_back(Chip.Markup);
			}
			return Found;
		}
		TSharedRef<SScrollBox> ScrollBox()
		{
			// The cast is unchecked: it relies on the scroll box being the first child of the
			// summary's root widget. A change to that nesting has to be followed here and in the
			// parent check of the equal-rows test.
			return StaticCastSharedRef<SScrollBox>(Summary->GetCachedWidget()->GetChildren()->GetChildAt(0));
		}

		FConsoleWindowGame World;
		// Wide enough for the default width of 400. As a later member than World it is destroyed
		// first, so the window goes before the game does.
		SlateTest::FScopedWindow Screen{FVector2D(420, 240)};
		UQel_ConsoleStateWidget* Summary = nullptr;
	};
}

TEST_F(StateSummaryWidgetTest, ChipsGoByGroupThenIdWithTheLocalRowFirstThenTheStatus)
{
	// The rows go in out of order, and of the two with the id A.y the server's comes first, so the
	// local one can only lead through sorting by scope.
	Publish({Row(TEXT("b.x"), TEXT("b.x"), TEXT("1")), Row(TEXT("a.z"), TEXT("a.z"), TEXT("2")), Row(TEXT("A.y"), TEXT("A.y"), TEXT("3"), true),
		Row(TEXT("A.y"), TEXT("A.y"), TEXT("4")), Row(TEXT("nodot"), TEXT("nodot"), TEXT("5"))},
		TEXT("Server state unavailable"));
	Update();
	// The name is what follows the last dot and the rest, dot included, is the namespace. Without
	// a dot the namespace tag stays, with nothing in it.
	const std::vector<std::string> Expected = {
		"<Scope>L </><Namespace></><Name>nodot</><Namespace> = </><Value>5</>",
		"<Scope>L </><Namespace>A.</><Name>y</><Namespace> = </><Value>4</>",
		"<Scope>S </><Namespace>A.</><Name>y</><Namespace> = </><Value>3</>",
		"<Scope>L </><Namespace>a.</><Name>z</><Namespace> = </><Value>2</>",
		"<Scope>L </><Namespace>b.</><Name>x</><Namespace> = </><Value>1</>",
		"<Status>Server state unavailable</>",
	};
	EXPECT_EQ(Markups(), Expected) << "an id without a dot is in the empty group, which comes first";
}

TEST_F(StateSummaryWidgetTest, AChipsMarkupStylesItsPartsAndEscapesItsTextButNotItsTooltip)
{
	struct FCase
	{
		const char* What;
		FQel_ConsoleStateEntry Entry;
		const char* Markup;
		const char* ToolTip;
	};
	// The markup splits the label and the tooltip shows the id. For id Cheat.God with label God
	// the namespace is therefore empty, while the tooltip still begins with Cheat.God. The last
	// case has markup characters in id, label and value, and only the markup escapes them.
	const FCase Cases[] = {
		{"an engine variable", Row(TEXT("r.Foo.Bar"), TEXT("r.Foo.Bar"), TEXT("1")), "<Scope>L </><Namespace>r.Foo.</><Name>Bar</><Namespace> = </><Value>1</>",
			"r.Foo.Bar\nScope: Local\nDefault: 0\nOrigin: Unreal\ndetail"},
		{"a studio cheat on the server", Row(TEXT("Cheat.God"), TEXT("God"), TEXT("true"), true, EQel_ConsoleOrigin::Project),
			"<Scope>S </><Namespace></><ProjectName>God</><Namespace> = </><Value>true</>", "Cheat.God\nScope: Server\nDefault: 0\nOrigin: Vantrel\ndetail"},
		{"an unavailable value", Row(TEXT("x.y"), TEXT("x.y"), TEXT("n/a"), false, EQel_ConsoleOrigin::Unreal, false),
			"<Scope>L </><Namespace>x.</><Name>y</><Namespace> = </><Unavailable>n/a</>", "x.y\nScope: Local\nDefault: 0\nOrigin: Unreal\ndetail"},
		{"markup characters in the text", Row(TEXT("t.<b>"), TEXT("t.a&\"b\""), TEXT("<5>")),
			"<Scope>L </><Namespace>t.</><Name>a&amp;&quot;b&quot;</><Namespace> = </><Value>&lt;5&gt;</>", "t.<b>\nScope: Local\nDefault: 0\nOrigin: Unreal\ndetail"},
	};
	for (const FCase& Case : Cases)
	{
		// Replaces the row of the case before, which is why exactly one chip is expected each
		// time.
		Publish({Case.Entry});
		Update();
		const std::vector<FChip> Found = Chips();
		ASSERT_EQ(Found.size(), 1u) << Case.What;
		EXPECT_EQ(Found[0].Markup, Case.Markup) << Case.What;
		EXPECT_EQ(Found[0].ToolTip, Case.ToolTip) << Case.What;
	}
}

TEST_F(StateSummaryWidgetTest, NothingToShowCollapsesAndTheSwitchOffDoesToo)
{
	// No rows and an empty status: a status alone would still be a chip.
	Publish({});
	EXPECT_EQ(Update(), 0.0f);
	EXPECT_EQ(Summary->GetVisibility(), ESlateVisibility::Collapsed);

	Publish({Row(TEXT("a.b"), TEXT("a.b"), TEXT("1"))});
	EXPECT_GT(Update(), 0.0f);
	// The summary itself takes no mouse hits in this state, but its children still can, which
	// their tooltips and the scroll bar need.
	EXPECT_EQ(Summary->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	// The row published above stays in place, so the 0 that follows comes from the switch and not
	// from an empty list.
	Console().SetStateSummary(false);
	EXPECT_EQ(Update(), 0.0f);
	EXPECT_EQ(Summary->GetVisibility(), ESlateVisibility::Collapsed);
	// Without a console there is nothing to read, and the answer is the same 0.
	EXPECT_EQ(Summary->UpdateSummary(nullptr, 400, 200), 0.0f);
}

TEST_F(StateSummaryWidgetTest, ContentTallerThanTheLimitScrollsAndContentThatFitsGoesBackToTheTop)
{
	// Forty chips do not fit in 60 units at this width, so the limit decides the height.
	TArray<FQel_ConsoleStateEntry> Many;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		Many.Add(Row(*FString::Printf(TEXT("g.v%02d"), Index), *FString::Printf(TEXT("g.v%02d"), Index), TEXT("1")));
	}
	Publish(Many);
	EXPECT_EQ(Update(400, 60), 60.0f);
	EXPECT_EQ(ScrollBox()->GetScrollBarVisibility(), EVisibility::Visible);
	// Moves away from the top first; otherwise the offset of 0 expected below would prove nothing.
	ScrollBox()->SetScrollOffset(30);

	Publish({Row(TEXT("a.b"), TEXT("a.b"), TEXT("1"))});
	// One chip line: 16 of text and 3 + 3 of padding.
	EXPECT_EQ(Update(400, 60), 23.0f);
	EXPECT_EQ(ScrollBox()->GetScrollBarVisibility(), EVisibility::Collapsed);
	EXPECT_EQ(ScrollBox()->GetScrollOffset(), 0.0f);
	// The cached geometry is filled in when the window is arranged, so a frame has to run before
	// it is read.
	Screen.Frame();
	EXPECT_EQ(Summary->GetCachedWidget()->GetCachedGeometry().GetLocalSize(), FVector2D(384, 23)) << "width less 16, height as returned";
}

TEST_F(StateSummaryWidgetTest, TheSameContentLaysOutOnceAndChipsOutliveALayoutThatKeepsThem)
{
	Publish({Row(TEXT("a.b"), TEXT("a.b"), TEXT("1")), Row(TEXT("a.c"), TEXT("a.c"), TEXT("2"))});
	Update();
	// The copies hold shared references, so the old borders stay alive. A new chip can then never
	// be given an old one's address, which the pointer comparisons below depend on.
	const std::vector<FChip> Before = Chips();
	// Rows changed behind the revision's back are not read again.
	Console().StateEntries[0].Value = TEXT("9");
	Update();
	EXPECT_EQ(Markups(), (std::vector<std::string>{Before[0].Markup, Before[1].Markup}));

	// The same rows under a new revision: now the 9 is read. Only the first row's content differs,
	// so only its chip may be replaced.
	++Console().StateRevision;
	Update();
	const std::vector<FChip> After = Chips();
	EXPECT_NE(After[0].Markup, Before[0].Markup);
	EXPECT_NE(&After[0].Border.Get(), &Before[0].Border.Get()) << "a changed row gets a new chip";
	EXPECT_EQ(&After[1].Border.Get(), &Before[1].Border.Get()) << "an unchanged one keeps its chip";

	// Neither rows nor revision change here, only the width from 400 to 300, and the chip that
	// survived the last layout is replaced as well.
	Update(300);
	EXPECT_NE(&Chips()[1].Border.Get(), &Before[1].Border.Get()) << "another width wraps every chip again";
}

TEST_F(StateSummaryWidgetTest, TwoRowsOfTheSameTextGetAChipEach)
{
	// Two rows equal in every field, so nothing in their content tells their chips apart.
	Publish({Row(TEXT("a.b"), TEXT("a.b"), TEXT("1")), Row(TEXT("a.b"), TEXT("a.b"), TEXT("1"))});
	Update();
	Screen.Frame();
	std::vector<FChip> Found = Chips();
	ASSERT_EQ(Found.size(), 2u);
	EXPECT_NE(&Found[0].Border.Get(), &Found[1].Border.Get());
	// The second layout finds both chips already made. Handing the same one out twice would put
	// one widget in two places, which a Slate widget with its single parent cannot be.
	++Console().StateRevision;
	Update();
	Screen.Frame();
	Found = Chips();
	ASSERT_EQ(Found.size(), 2u);
	EXPECT_NE(&Found[0].Border.Get(), &Found[1].Border.Get()) << "each cached chip serves one row";
	for (const FChip& Chip : Found)
	{
		// The first child of the scroll box is the panel that holds the chips, and each chip must
		// still name it as its parent after being reused.
		EXPECT_EQ(Chip.Border->GetParentWidget().Get(), &Summary->GetCachedWidget()->GetChildren()->GetChildAt(0)->GetChildren()->GetChildAt(0).Get());
		EXPECT_EQ(SlateTest::ElementsOf(Screen.Elements(), *Chip.Border, false).Num(), 1) << "each chip's box is painted";
	}
}

TEST_F(StateSummaryWidgetTest, AnOpacityChangeRecoloursTheChipsWithoutALayout)
{
	Publish({Row(TEXT("a.b"), TEXT("a.b"), TEXT("1"))});
	Update();
	const std::vector<FChip> Before = Chips();
	// The revision is left alone, so a new colour cannot come from a new layout.
	Console().BackgroundOpacity = 0.5f;
	Update();
	Screen.Frame();
	const std::vector<FChip> After = Chips();
	EXPECT_EQ(&After[0].Border.Get(), &Before[0].Border.Get());
	// The fourth component is the new opacity, 0.5 in place of the 0.85 from SetUp, on the border
	// that was there before the change.
	EXPECT_EQ(SlateTest::ElementsOf(Screen.Elements(), *After[0].Border)[0]->Tint, FLinearColor(0.009f, 0.013f, 0.02f, 0.5f));
}

TEST_F(StateSummaryWidgetTest, ANarrowWidthStillLeavesOneUnit)
{
	Publish({Row(TEXT("a.b"), TEXT("a.b"), TEXT("1"))});
	// 10 less the 16 taken off the width would be -6, so the width is held at 1.
	Update(10);
	Screen.Frame();
	EXPECT_EQ(Summary->GetCachedWidget()->GetCachedGeometry().GetLocalSize().X, 1.0);
}
