/*
 * Checks how the application moves focus through a tree of widgets in two windows and what it
 * tells the widgets on the way. The fixture builds the tree from probes that write their focus
 * notifications into a shared trace; a test sets focus, then compares the widgets' own answers and
 * the trace. Tests of a later change clear the trace first, or the entries of the first focus
 * would mix in. Tables that damage the tree rebuild it for each row. The last two tests do without
 * the fixture, to look at the time when no application exists.
 */
#include "SlateProbes.h"

#include <gmock/gmock.h>

using namespace SlateTest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
	// Two windows, each with a viewport-like focusable widget; the first viewport holds a box with a
	// focusable input and a plain label.
	class Focus : public FSlateFixture
	{
	public:
		void SetUp() override
		{
			FSlateFixture::SetUp();
			Input = Probe("Input", true);
			Label = Probe("Label");
			Box = SNew(SVerticalBox) + SVerticalBox::Slot()[Input.ToSharedRef()] + SVerticalBox::Slot()[Label.ToSharedRef()];
			Viewport1 = Probe("Viewport1", true);
			Viewport1->SetContent(Box.ToSharedRef());
			Viewport2 = Probe("Viewport2", true);
			Window1 = Window(Viewport1.ToSharedRef());
			Window2 = Window(Viewport2.ToSharedRef());
		}

		TSharedPtr<SProbe> Input;
		TSharedPtr<SProbe> Label;
		TSharedPtr<SVerticalBox> Box;
		TSharedPtr<SProbe> Viewport1;
		TSharedPtr<SProbe> Viewport2;
		TSharedPtr<SWindow> Window1;
		TSharedPtr<SWindow> Window2;
		// Keeps alive the window that one row makes outside the application. Without it the window
		// would die with the row's function, and the refusal would no longer show that the
		// application does not know the window.
		TSharedPtr<SWindow> Spare;

		// A fresh application and tree, for tables whose rows each change the tree.
		void Rebuild()
		{
			TearDown();
			SetUp();
			Trace->clear();
		}
	};
}

TEST_F(Focus, OnlyTheFocusedWidgetHasFocusAndOnlyItsAncestorsHaveFocusedDescendants)
{
	ASSERT_TRUE(App->SetKeyboardFocus(Input));

	struct FRow
	{
		const char* Name;
		SWidget* Widget;
		bool bHasFocus;
		bool bHasFocusedDescendants;
	};
	// The two answers exclude each other here: Input holds the focus and has no focused
	// descendant. The keyboard calls speak for user 0, so both forms must agree, and user 1 has
	// nothing.
	const FRow Rows[] = {
		{"Input", Input.Get(), true, false},
		{"Box", Box.Get(), false, true},
		{"Viewport1", Viewport1.Get(), false, true},
		{"Window1", Window1.Get(), false, true},
		{"Label", Label.Get(), false, false},
		{"Viewport2", Viewport2.Get(), false, false},
		{"Window2", Window2.Get(), false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		EXPECT_EQ(Row.Widget->HasKeyboardFocus(), Row.bHasFocus);
		EXPECT_EQ(Row.Widget->HasUserFocus(0).IsSet(), Row.bHasFocus);
		EXPECT_EQ(Row.Widget->HasFocusedDescendants(), Row.bHasFocusedDescendants);
		EXPECT_EQ(Row.Widget->HasUserFocusedDescendants(0), Row.bHasFocusedDescendants);
		EXPECT_FALSE(Row.Widget->HasUserFocus(1).IsSet());
		EXPECT_FALSE(Row.Widget->HasUserFocusedDescendants(1));
	}
	EXPECT_EQ(App->GetKeyboardFocusedWidget(), Input);
	EXPECT_EQ(*Input->HasUserFocus(0), EFocusCause::SetDirectly);

	FWidgetPath Path;
	ASSERT_TRUE(App->GetUserFocusPath(0, Path));
	ASSERT_EQ(Path.Widgets.Num(), 4);
	EXPECT_EQ(Path.Widgets[0].GetWidgetPtr(), Window1.Get());
	EXPECT_EQ(Path.Widgets[1].GetWidgetPtr(), Viewport1.Get());
	EXPECT_EQ(Path.Widgets[2].GetWidgetPtr(), Box.Get());
	EXPECT_EQ(Path.Widgets[3].GetWidgetPtr(), Input.Get());
	EXPECT_EQ(Path.GetWindow(), Window1);
}

TEST_F(Focus, MovingFocusBetweenViewportsOfTwoWindowsNotifiesBothPathsAfterTheChange)
{
	ASSERT_TRUE(App->SetKeyboardFocus(Viewport1, EFocusCause::Mouse));
	EXPECT_THAT(*Trace, ElementsAre("Viewport1:FocusChanging", "Viewport1:FocusReceived"));
	Trace->clear();
	bool bNewFocusInPlaceWhenLost = false;
	// Viewport1 looks at the focus in the middle of its own loss, which shows that the new focus
	// is stored before the old widget is told.
	Viewport1->OnFocusLostHook = [this, &bNewFocusInPlaceWhenLost] { bNewFocusInPlaceWhenLost = Viewport2->HasKeyboardFocus(); };

	ASSERT_TRUE(App->SetKeyboardFocus(Viewport2));

	EXPECT_THAT(*Trace, ElementsAre("Viewport1:FocusLost", "Viewport1:FocusChanging", "Viewport2:FocusChanging", "Viewport2:FocusReceived"));
	EXPECT_TRUE(bNewFocusInPlaceWhenLost);
	EXPECT_FALSE(Viewport1->HasKeyboardFocus());
	EXPECT_FALSE(Window1->HasFocusedDescendants());
	EXPECT_TRUE(Viewport2->HasKeyboardFocus());
	EXPECT_TRUE(Window2->HasFocusedDescendants());
}

TEST_F(Focus, FocusingTheFocusedWidgetAgainChangesNothing)
{
	ASSERT_TRUE(App->SetKeyboardFocus(Input));
	Trace->clear();

	EXPECT_TRUE(App->SetKeyboardFocus(Input, EFocusCause::Mouse));

	EXPECT_THAT(*Trace, IsEmpty());
	// The call succeeds but keeps the first cause: Mouse does not replace SetDirectly.
	EXPECT_EQ(*Input->HasUserFocus(0), EFocusCause::SetDirectly);
}

TEST_F(Focus, AWidgetThatTakesNoFocusPassesItToItsNearestFocusableAncestor)
{
	// The search goes up from Label past Box, which takes no focus either, to Viewport1. In the
	// window made below, nothing between Plain and the root takes focus, so the window itself gets
	// it.
	ASSERT_TRUE(App->SetKeyboardFocus(Label));

	EXPECT_TRUE(Viewport1->HasKeyboardFocus());
	EXPECT_FALSE(Label->HasKeyboardFocus());

	const TSharedRef<SProbe> Plain = Probe("Plain");
	const TSharedRef<SWindow> Bare = Window(SNew(SVerticalBox) + SVerticalBox::Slot()[Plain]);
	ASSERT_TRUE(App->SetKeyboardFocus(Plain));

	EXPECT_TRUE(Bare->HasKeyboardFocus());
}

TEST_F(Focus, WidgetsOutsideAKnownWindowOrNotVisibleCannotTakeFocus)
{
	struct FCase
	{
		const char* Name;
		// Takes the fixture when called, so a row reads the widgets that Rebuild has just made;
		// pointers captured while the table was built would lead to the old tree.
		std::function<TSharedPtr<SWidget>(Focus&)> Target;
	};
	const FCase Cases[] = {
		{"in no window", [](Focus& T) { return TSharedPtr<SWidget>(T.Probe("Loose", true)); }},
		{"in a window the application does not have",
			[](Focus& T)
			{
				const TSharedRef<SProbe> Orphan = T.Probe("Orphan", true);
				T.Spare = SNew(SWindow)[Orphan];
				return TSharedPtr<SWidget>(Orphan);
			}},
		{"hidden itself",
			[](Focus& T)
			{
				// A hidden target is refused outright: Viewport1 above it is focusable, yet the
				// focus does not pass up to it as it does from a visible label.
				T.Input->SetVisibility(EVisibility::Hidden);
				return TSharedPtr<SWidget>(T.Input);
			}},
		{"under a collapsed panel",
			[](Focus& T)
			{
				T.Box->SetVisibility(EVisibility::Collapsed);
				return TSharedPtr<SWidget>(T.Input);
			}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Rebuild();
		// Viewport2 is in the other window, so nothing a row does to the first tree can take its
		// focus, and the last check shows that a refused call leaves the old focus alone.
		ASSERT_TRUE(App->SetKeyboardFocus(Viewport2));
		const TSharedPtr<SWidget> Target = Case.Target(*this);

		EXPECT_FALSE(App->SetKeyboardFocus(Target));

		EXPECT_TRUE(Viewport2->HasKeyboardFocus());
	}
}

TEST_F(Focus, HitTestInvisibleWidgetsCanStillTakeFocus)
{
	// These values keep a widget from the pointer but leave it drawn; focus goes by being visible,
	// not by hit testing.
	Box->SetVisibility(EVisibility::SelfHitTestInvisible);
	Input->SetVisibility(EVisibility::HitTestInvisible);

	EXPECT_TRUE(App->SetKeyboardFocus(Input));
	EXPECT_TRUE(Input->HasKeyboardFocus());
}

TEST_F(Focus, SettingNoWidgetClearsTheFocus)
{
	ASSERT_TRUE(App->SetKeyboardFocus(Input));
	Trace->clear();

	EXPECT_TRUE(App->SetKeyboardFocus(nullptr));

	EXPECT_EQ(App->GetKeyboardFocusedWidget(), nullptr);
	EXPECT_FALSE(Viewport1->HasFocusedDescendants());
	// The focused widget is first told of its loss; FocusChanging then runs along the old path
	// from the outside in, so Viewport1 comes before Input.
	EXPECT_THAT(*Trace, ElementsAre("Input:FocusLost", "Viewport1:FocusChanging", "Input:FocusChanging"));
}

TEST_F(Focus, AFocusedWidgetThatLeavesItsWindowLosesFocusAtOnceAndItsPathIsToldOnce)
{
	struct FCase
	{
		const char* Name;
		std::function<void(Focus&)> Leave;
		std::vector<std::string> Expected;
	};
	const FCase Cases[] = {
		{"removed from its panel", [](Focus& T) { T.Box->RemoveSlot(T.Input.ToSharedRef()); },
			{"Input:FocusLost", "Viewport1:FocusChanging", "Input:FocusChanging"}},
		{"its panel collapsed", [](Focus& T) { T.Box->SetVisibility(EVisibility::Collapsed); },
			{"Input:FocusLost", "Viewport1:FocusChanging", "Input:FocusChanging"}},
		{"its window destroyed", [](Focus& T) { T.App->DestroyWindowImmediately(T.Window1.ToSharedRef()); },
			{"Input:FocusLost", "Viewport1:FocusChanging", "Input:FocusChanging"}},
		{"destroyed",
			[](Focus& T)
			{
				// The panel and the fixture both hold Input, so both must let go before it is
				// destroyed. It is then no longer there to hear FocusLost, and only its surviving
				// ancestor is told.
				T.Box->ClearChildren();
				T.Input.Reset();
			},
			{"Viewport1:FocusChanging"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Rebuild();
		ASSERT_TRUE(App->SetKeyboardFocus(Input));
		Trace->clear();

		Case.Leave(*this);

		EXPECT_EQ(App->GetKeyboardFocusedWidget(), nullptr);
		EXPECT_FALSE(Viewport1->HasFocusedDescendants());
		EXPECT_FALSE(Input && Input->HasKeyboardFocus());
		// The focus must be gone before these ticks. The trace is compared after them, so a
		// notification sent a second time would show as an extra entry.
		App->Tick(0.0f);
		App->Tick(0.0f);
		EXPECT_EQ(*Trace, Case.Expected);
	}
}

TEST_F(Focus, DestroyingTheFocusedWindowNotifiesItsPathAtOnce)
{
	ASSERT_TRUE(App->SetKeyboardFocus(Input));
	Trace->clear();

	App->DestroyWindowImmediately(Window1.ToSharedRef());

	// Compared before any tick, so the notifications must have gone out inside the destroy call;
	// the tick that follows must add none.
	EXPECT_THAT(*Trace, ElementsAre("Input:FocusLost", "Viewport1:FocusChanging", "Input:FocusChanging"));
	App->Tick(0.0f);
	EXPECT_EQ(Trace->size(), 3u);
}

TEST_F(Focus, AFocusChangeAskedForWhileNotifyingFollowsOnceTheCurrentOneIsAnnounced)
{
	const TSharedRef<SProbe> Elsewhere = Probe("Elsewhere", true);
	Window(Elsewhere);
	ASSERT_TRUE(App->SetKeyboardFocus(Viewport1));
	bool bAccepted = false;
	Viewport1->OnFocusLostHook = [this, Elsewhere, &bAccepted]
	{
		Viewport1->OnFocusLostHook = nullptr;
		bAccepted = App->SetKeyboardFocus(Elsewhere);
	};
	Trace->clear();

	// Returns true though Viewport2 no longer has the focus by then. The request made in the hook
	// waits until the four notifications of this change are out, then runs as a full change of its
	// own, from Viewport2 to Elsewhere.
	ASSERT_TRUE(App->SetKeyboardFocus(Viewport2));

	EXPECT_TRUE(bAccepted);
	EXPECT_TRUE(Elsewhere->HasKeyboardFocus());
	EXPECT_FALSE(Viewport2->HasKeyboardFocus());
	EXPECT_THAT(*Trace, ElementsAre("Viewport1:FocusLost", "Viewport1:FocusChanging", "Viewport2:FocusChanging", "Viewport2:FocusReceived",
							"Viewport2:FocusLost", "Viewport2:FocusChanging", "Elsewhere:FocusChanging", "Elsewhere:FocusReceived"));
}

TEST_F(Focus, EachUserHasItsOwnFocus)
{
	ASSERT_TRUE(App->SetKeyboardFocus(Input));
	ASSERT_TRUE(App->SetUserFocus(1, Viewport2));

	EXPECT_TRUE(Input->HasKeyboardFocus());
	// The keyboard calls answer for user 0 alone, so user 1's focus on Viewport2 does not show in
	// them, nor in HasFocusedDescendants of its window.
	EXPECT_FALSE(Viewport2->HasKeyboardFocus());
	EXPECT_TRUE(Viewport2->HasUserFocus(1).IsSet());
	EXPECT_TRUE(Window2->HasUserFocusedDescendants(1));
	EXPECT_FALSE(Window2->HasFocusedDescendants());
	EXPECT_EQ(App->GetUserFocusedWidget(1), Viewport2);

	App->ClearUserFocus(1);
	EXPECT_TRUE(Input->HasKeyboardFocus());
	EXPECT_EQ(App->GetUserFocusedWidget(1), nullptr);
}

TEST(SlateApplication, FocusQueriesAreFalseWhileNoApplicationRuns)
{
	// Holds only if the tests that ran earlier in this process shut their applications down; with
	// one still running, the answers below would prove nothing.
	ASSERT_FALSE(FSlateApplication::IsInitialized());
	ASSERT_FALSE(FSlateApplicationBase::IsInitialized());
	const TSharedRef<SWindow> Root = SNew(SWindow);

	EXPECT_FALSE(Root->HasKeyboardFocus());
	EXPECT_FALSE(Root->HasFocusedDescendants());
}

TEST(SlateApplication, IsInitializedOnlyBetweenCreateAndShutdown)
{
	EXPECT_FALSE(FSlateApplication::IsInitialized());
	{
		const TSharedRef<FSlateApplication> App = FSlateApplication::Create();
		EXPECT_TRUE(FSlateApplication::IsInitialized());
		EXPECT_TRUE(FSlateApplicationBase::IsInitialized());
		EXPECT_EQ(&FSlateApplication::Get(), &App.Get());
	}
	// The block above has already dropped the test's own reference, so this test does not hold the
	// application while it shuts down.
	FSlateApplication::Shutdown();
	EXPECT_FALSE(FSlateApplication::IsInitialized());
	EXPECT_FALSE(FSlateApplicationBase::IsInitialized());
}
