// Pointer routing against the last frame's hit-test grid: bubbling, hit-test visibility, pre-processors,
// focus on click, capture and its loss, hover (also when a widget moves under a still cursor), drag
// detection, drag and drop with its decorator, and the cursor and tool tip of the hovered path.
#include "Framework/Application/IInputProcessor.h"
#include "SlateTestSupport.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
	using FTrace = std::vector<std::string>;

	// A widget of a fixed size that writes every pointer event it gets into a trace as "Name:Event".
	class SPointerProbe : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SPointerProbe) : _Size(FVector2D(40, 20)) {}
			SLATE_ARGUMENT(std::string, Name)
			SLATE_ARGUMENT(FVector2D, Size)
			SLATE_ARGUMENT(bool, bFocusable)
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, std::shared_ptr<FTrace> InTrace)
		{
			Name = InArgs._Name;
			Size = InArgs._Size;
			bFocusable = InArgs._bFocusable;
			Trace = std::move(InTrace);
			ChildSlot[InArgs._Content.Widget];
		}

		// Each hook is empty until a test sets it, and an empty hook answers Unhandled. A probe
		// without hooks therefore records the event and lets it bubble on to its parent.
		std::function<FReply(const FPointerEvent&)> OnDown;
		std::function<FReply(const FPointerEvent&)> OnUp;
		std::function<FReply(const FPointerEvent&)> OnMove;
		std::function<FReply(const FPointerEvent&)> OnDragDetectedReply;
		std::function<FReply(const FDragDropEvent&)> OnDropReply;
		bool bHandleWheel = false;

		bool SupportsKeyboardFocus() const override { return bFocusable; }
		FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent& Event) override { Record("Down"); return OnDown ? OnDown(Event) : FReply::Unhandled(); }
		FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent& Event) override { Record("Up"); return OnUp ? OnUp(Event) : FReply::Unhandled(); }
		// Moves are the one pointer event left out of the trace. The tests compare whole traces,
		// so a recorded move would add an entry to every expected list that involves cursor
		// travel.
		FReply OnMouseMove(const FGeometry&, const FPointerEvent& Event) override { return OnMove ? OnMove(Event) : FReply::Unhandled(); }
		FReply OnMouseWheel(const FGeometry&, const FPointerEvent& Event) override
		{
			// The cast drops the fraction, so a delta of -1.0 is written as "Wheel(-1)" and one of
			// 0.5 would read "Wheel(0)".
			Record("Wheel(" + std::to_string(static_cast<int>(Event.GetWheelDelta())) + ")");
			return bHandleWheel ? FReply::Handled() : FReply::Unhandled();
		}
		void OnMouseEnter(const FGeometry&, const FPointerEvent&) override { Record("Enter"); }
		void OnMouseLeave(const FPointerEvent&) override { Record("Leave"); }
		void OnMouseCaptureLost(const FCaptureLostEvent&) override { Record("CaptureLost"); }
		FReply OnDragDetected(const FGeometry&, const FPointerEvent& Event) override
		{
			// Recorded before the hook runs, so the entry is there whatever the reply. With no
			// hook the reply is Unhandled and carries no operation, so a detected drag starts no
			// drag and drop.
			Record("DragDetected");
			return OnDragDetectedReply ? OnDragDetectedReply(Event) : FReply::Unhandled();
		}
		void OnDragEnter(const FGeometry&, const FDragDropEvent&) override { Record("DragEnter"); }
		void OnDragLeave(const FDragDropEvent&) override { Record("DragLeave"); }
		FReply OnDrop(const FGeometry&, const FDragDropEvent& Event) override
		{
			Record("Drop");
			return OnDropReply ? OnDropReply(Event) : FReply::Unhandled();
		}

	protected:
		// The content does not count towards the size: Outer asks for 200 x 100 even though its
		// column needs only 40 x 40.
		FVector2D ComputeDesiredSize(float) const override { return Size; }

	private:
		// The tests match these strings exactly, so a change to the format breaks every expected
		// trace.
		void Record(const std::string& Event) { Trace->push_back(Name + ":" + Event); }

		std::string Name;
		FVector2D Size;
		bool bFocusable = false;
		// Shared by all probes of a test, so one list shows the order of events across widgets and
		// not only within one.
		std::shared_ptr<FTrace> Trace;
	};

	class FTestDrag : public FDragDropOperation
	{
	public:
		DRAG_DROP_OPERATOR_TYPE(FTestDrag, FDragDropOperation)

		TSharedPtr<SWidget> GetDefaultDecorator() const override { return SNew(STextBlock).Text(FText::FromString(TEXT("dragged"))); }
		// Runs for a refused drop as well as an accepted one. Outcome stays empty until then,
		// which lets a test tell a finished drag from one that never ended.
		void OnDrop(bool bDropWasHandled, const FPointerEvent&) override { Outcome = bDropWasHandled ? "dropped" : "cancelled"; }
		std::string Outcome;
	};

	// A sibling of FTestDrag with the same base. It serves as the type that a cast or type test on
	// an FTestDrag has to reject.
	class FOtherDrag : public FDragDropOperation
	{
	public:
		DRAG_DROP_OPERATOR_TYPE(FOtherDrag, FDragDropOperation)
	};

	// Consumes button presses and nothing else. It overrides no other pointer handler, so releases
	// and moves are left to the base class.
	class FMouseEater : public IInputProcessor
	{
	public:
		void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
		bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent&) override { return true; }
	};

	// A window of 200 x 100 with a column: Outer (the whole window) holding Top (40 x 20 at 0,0) and
	// Bottom (40 x 20 at 0,20), all of them in one trace.
	class PointerRoutingTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Top = SNew(SPointerProbe, Trace).Name("Top");
			Bottom = SNew(SPointerProbe, Trace).Name("Bottom");
			// Outer comes last because its content takes references to Top and Bottom, which must
			// exist by then. AutoHeight and HAlign_Left keep each child at its own 40 x 20; a
			// filled slot would stretch it and move the boundaries the tests aim at.
			Outer = SNew(SPointerProbe, Trace).Name("Outer").Size(FVector2D(200, 100))
				[SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Top.ToSharedRef()] + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Bottom.ToSharedRef()]];
			Screen.Window->SetContent(Outer.ToSharedRef());
			// Pointer events are routed by the grid of the last frame, so one frame has to run
			// before any test sends input. The clear after it drops whatever the setup recorded,
			// and every test starts with an empty trace.
			Screen.Frame();
			Trace->clear();
		}

		// Copies and then empties the list in place. The probes hold the same vector, so swapping
		// in a new one would cut them off from the fixture. Each call returns only what happened
		// since the previous one.
		FTrace TakeTrace()
		{
			FTrace Taken = *Trace;
			Trace->clear();
			return Taken;
		}

		// Declared first and so destroyed last, after the fixture's own pointers. Probes that are
		// still the window's content hold their own reference to the trace and can go on recording
		// while the window goes away.
		SlateTest::FScopedWindow Screen{FVector2D(200, 100)};
		std::shared_ptr<FTrace> Trace = std::make_shared<FTrace>();
		TSharedPtr<SPointerProbe> Outer;
		TSharedPtr<SPointerProbe> Top;
		TSharedPtr<SPointerProbe> Bottom;
	};
}

TEST_F(PointerRoutingTest, ButtonEventsBubbleFromTheWidgetUnderTheCursorUntilHandled)
{
	// Takes the Enter events out of the way. Without this move the press itself would bring the
	// cursor in, and its trace would begin with them.
	SlateTest::MouseMove(FVector2D(10, 30));
	TakeTrace();
	EXPECT_FALSE(SlateTest::MouseDown(FVector2D(10, 30)));
	EXPECT_EQ(TakeTrace(), (FTrace{"Bottom:Down", "Outer:Down"}));

	// Set between press and release, so only the release is handled. Bottom then ends the bubbling
	// and Outer has no Up entry.
	Bottom->OnUp = [](const FPointerEvent&) { return FReply::Handled(); };
	EXPECT_TRUE(SlateTest::MouseUp(FVector2D(10, 30)));
	EXPECT_EQ(TakeTrace(), (FTrace{"Bottom:Up"}));

	// Outside both children only the outer widget is under the cursor.
	SlateTest::ClickAt(FVector2D(150, 80));
	// Outer was already on the hovered path and stays on it, so only Bottom reports a change of
	// hover.
	EXPECT_EQ(TakeTrace(), (FTrace{"Bottom:Leave", "Outer:Down", "Outer:Up"}));
}

TEST_F(PointerRoutingTest, HitTestVisibilityHidesAWidgetAloneOrWithItsChildren)
{
	struct FCase
	{
		EVisibility OuterVisibility;
		FTrace Expected;
	};
	// The first two rows expect the same trace: a SelfHitTestInvisible parent is no target of its
	// own but still receives what bubbles up from its child. HitTestInvisible takes the children
	// out as well, so nobody gets the press.
	const FCase Cases[] = {
		{EVisibility::Visible, {"Top:Down", "Outer:Down"}},
		{EVisibility::SelfHitTestInvisible, {"Top:Down", "Outer:Down"}},
		{EVisibility::HitTestInvisible, {}},
	};
	for (const FCase& Case : Cases)
	{
		Outer->SetVisibility(Case.OuterVisibility);
		// A changed visibility reaches the hit-test grid only with the next frame. Without this
		// one each case would be routed by the grid of the case before.
		Screen.Frame();
		SlateTest::MouseMove(FVector2D(5, 5));
		TakeTrace();
		SlateTest::MouseDown(FVector2D(5, 5));
		SlateTest::MouseUp(FVector2D(150, 90));
		// The release lands elsewhere and adds entries for hover and button up that are not under
		// test, so only the Down entries are kept for the comparison.
		FTrace Downs;
		for (const std::string& Entry : TakeTrace())
		{
			if (Entry.ends_with(":Down"))
			{
				Downs.push_back(Entry);
			}
		}
		EXPECT_EQ(Downs, Case.Expected) << Case.OuterVisibility.ToString().ToUtf8();
	}
}

TEST_F(PointerRoutingTest, APreProcessorSeesTheButtonFirstAndCanConsumeIt)
{
	const TSharedRef<FMouseEater> Eater = MakeShared<FMouseEater>();
	FSlateApplication::Get().RegisterInputPreProcessor(Eater, 0);
	EXPECT_TRUE(SlateTest::MouseDown(FVector2D(5, 5)));
	// The application outlives this step, so the processor is removed before the checks. The
	// EXPECT above does not end the test when it fails, which means this line is reached either
	// way.
	FSlateApplication::Get().UnregisterInputPreProcessor(Eater);
	// The press reported true although no probe saw it: handled here means consumed by the
	// processor.
	EXPECT_EQ(TakeTrace(), FTrace{});
	// The cursor did not move for a consumed event's hover either.
	EXPECT_FALSE(Top->IsHovered());
}

TEST_F(PointerRoutingTest, AClickFocusesTheNearestFocusableWidgetUnlessAHandlerMovedFocus)
{
	// 0: Top focusable; 1: only Outer; 2: nothing but the window; 3: Outer focusable and Top's handler
	// focuses Bottom.
	FSlateApplication& App = FSlateApplication::Get();
	// A probe takes its focusability only in Construct, so each variant builds a new tree. Bottom
	// is focusable in all four, yet it lies outside the clicked path and may get focus only
	// through the handler of variant 3.
	for (int32 Variant = 0; Variant < 4; ++Variant)
	{
		Top = SNew(SPointerProbe, Trace).Name("Top").bFocusable(Variant == 0);
		Bottom = SNew(SPointerProbe, Trace).Name("Bottom").bFocusable(true);
		Outer = SNew(SPointerProbe, Trace).Name("Outer").Size(FVector2D(200, 100)).bFocusable(Variant == 1 || Variant == 3)
			[SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Top.ToSharedRef()] + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Bottom.ToSharedRef()]];
		if (Variant == 3)
		{
			// Outer is focusable here too and would be the nearest candidate for the click. Focus
			// ending on Bottom shows that the reply wins over the default. The lambda reads Bottom
			// through the fixture, so it finds the probe of this round.
			Top->OnDown = [this](const FPointerEvent&) { return FReply::Handled().SetUserFocus(Bottom.ToSharedRef(), EFocusCause::SetDirectly); };
		}
		Screen.Window->SetContent(Outer.ToSharedRef());
		// Focus left over from the previous variant could otherwise pass for the result of this
		// click.
		App.ClearKeyboardFocus();
		Screen.Frame();
		SlateTest::ClickAt(FVector2D(5, 5));
		const SWidget* Focused = App.GetKeyboardFocusedWidget().Get();
		switch (Variant)
		{
			// This case also checks the recorded cause, which has to be Mouse for focus that came
			// from a click.
			case 0: EXPECT_EQ(Focused, Top.Get()); EXPECT_EQ(Top->HasUserFocus(0), TOptional<EFocusCause>(EFocusCause::Mouse)); break;
			case 1: EXPECT_EQ(Focused, Outer.Get()); break;
			case 2: EXPECT_EQ(Focused, &Screen.Window.Get()) << "the window takes focus when nothing else can"; break;
			case 3: EXPECT_EQ(Focused, Bottom.Get()) << "the handler's focus stands"; break;
		}
	}
}

TEST_F(PointerRoutingTest, CaptureSendsMovesAndReleasesToTheCaptorAloneUntilReleased)
{
	// The lambda captures the fixture and not the shared pointer, so Top does not hold a reference
	// to itself.
	Top->OnDown = [this](const FPointerEvent&) { return FReply::Handled().CaptureMouse(Top.ToSharedRef()); };
	Top->OnUp = [](const FPointerEvent&) { return FReply::Handled().ReleaseMouseCapture(); };
	SlateTest::MouseMove(FVector2D(5, 5));
	SlateTest::MouseDown(FVector2D(5, 5));
	EXPECT_TRUE(Top->HasMouseCapture());
	TakeTrace();

	// Released over the other child, the release still goes to the captor; losing capture tells it.
	SlateTest::MouseUp(FVector2D(10, 30));
	// Hover still follows the cursor during capture, so Leave and Enter come first. The release
	// then goes to Top although Bottom lies under the cursor, and CaptureLost follows because the
	// reply to that release gives the capture up.
	EXPECT_EQ(TakeTrace(), (FTrace{"Top:Leave", "Bottom:Enter", "Top:Up", "Top:CaptureLost"}));
	EXPECT_FALSE(FSlateApplication::Get().HasAnyMouseCaptor());
}

TEST_F(PointerRoutingTest, CaptureIsLostWhenAnotherWidgetTakesItOrTheCaptorLeavesItsWindow)
{
	Top->OnDown = [this](const FPointerEvent&) { return FReply::Handled().CaptureMouse(Top.ToSharedRef()); };
	SlateTest::MouseDown(FVector2D(5, 5));
	// Top still gets the second press, being both the captor and the widget under the cursor. Its
	// reply now names Outer, which moves the capture from one to the other.
	Top->OnDown = [this](const FPointerEvent&) { return FReply::Handled().CaptureMouse(Outer.ToSharedRef()); };
	SlateTest::MouseDown(FVector2D(5, 5));
	EXPECT_TRUE(Outer->HasMouseCapture());
	// Counted instead of compared as a whole, since the trace also holds the hover and press
	// entries of both clicks. Exactly one means the old captor is told once.
	EXPECT_EQ(std::count(Trace->begin(), Trace->end(), "Top:CaptureLost"), 1);

	TakeTrace();
	// Replacing the content takes Outer, the captor, out of the window. The checks come after the
	// frame, so they do not tell which of the two steps ends the capture.
	Screen.Window->SetContent(SNullWidget::NullWidget);
	Screen.Frame();
	EXPECT_EQ(std::count(Trace->begin(), Trace->end(), "Outer:CaptureLost"), 1);
	EXPECT_FALSE(FSlateApplication::Get().HasAnyMouseCaptor());
}

TEST_F(PointerRoutingTest, HoverFollowsTheCursorAndAWidgetThatMovesUnderAStillCursor)
{
	SlateTest::MouseMove(FVector2D(5, 5));
	// Enter goes from the outermost widget inwards. Every widget on the path counts as hovered,
	// but only the deepest one as directly hovered.
	EXPECT_EQ(TakeTrace(), (FTrace{"Outer:Enter", "Top:Enter"}));
	EXPECT_TRUE(Top->IsHovered());
	EXPECT_TRUE(Outer->IsHovered());
	EXPECT_TRUE(Top->IsDirectlyHovered());
	EXPECT_FALSE(Outer->IsDirectlyHovered());

	// Top collapses: Bottom moves up under the cursor; the frame that lays it out there notices.
	Top->SetVisibility(EVisibility::Collapsed);
	// Changing the visibility sends nothing by itself, as the old layout stands until the next
	// frame.
	EXPECT_EQ(TakeTrace(), FTrace{});
	Screen.Frame();
	// Bottom now covers y 0 to 20 and so contains the still cursor at (5, 5). Outer stays on the
	// path and gets neither event.
	EXPECT_EQ(TakeTrace(), (FTrace{"Top:Leave", "Bottom:Enter"}));
	EXPECT_FALSE(Top->IsHovered());
	EXPECT_TRUE(Bottom->IsHovered());
}

TEST_F(PointerRoutingTest, TheWheelBubblesFromTheWidgetUnderTheCursor)
{
	Outer->bHandleWheel = true;
	EXPECT_TRUE(SlateTest::WheelOver(*Bottom, -1.0f));
	// WheelOver brings the cursor over Bottom first, hence the two Enter entries. Bottom leaves
	// the wheel unhandled, and the true result comes from Outer.
	EXPECT_EQ(TakeTrace(), (FTrace{"Outer:Enter", "Bottom:Enter", "Bottom:Wheel(-1)", "Outer:Wheel(-1)"}));
}

TEST_F(PointerRoutingTest, ADragIsDetectedAfterFiveUnitsWithTheButtonHeld)
{
	struct FCase
	{
		FVector2D To;
		bool bHeld;
		bool bDetected;
	};
	// Distances count from the press at (5, 5), and exactly 5 is enough. The move to (8, 9) is 3
	// across and 4 down, so the square root of 9 + 16 gives 5. The last move covers 25 units, so
	// only the missing button can stop it.
	const FCase Cases[] = {
		{{9, 5}, true, false},  // 4 units
		{{5, 10}, true, true},  // 5 units
		{{8, 9}, true, true},   // 5 units diagonally
		{{30, 5}, false, false}, // the button was let go
	};
	// Detection has to be asked for in the reply to the press. A press answered without DetectDrag
	// would leave every case undetected.
	Top->OnDown = [this](const FPointerEvent&) { return FReply::Handled().DetectDrag(Top.ToSharedRef(), EKeys::LeftMouseButton); };
	for (const FCase& Case : Cases)
	{
		SlateTest::MouseMove(FVector2D(5, 5));
		SlateTest::MouseDown(FVector2D(5, 5));
		TakeTrace();
		SlateTest::MouseMove(Case.To, Case.bHeld ? TSet<FKey>{EKeys::LeftMouseButton} : TSet<FKey>());
		const FTrace Events = TakeTrace();
		EXPECT_EQ(std::count(Events.begin(), Events.end(), "Top:DragDetected"), Case.bDetected ? 1 : 0) << Case.To.X << "," << Case.To.Y;
		// Ends the press before the next case, which needs to start with a fresh one at (5, 5).
		SlateTest::MouseUp(Case.To);
	}
}

TEST_F(PointerRoutingTest, ADragCarriesItsOperationToTheDropAndPaintsItsDecoratorAtTheCursor)
{
	// The hook on Top keeps a reference to this local, and Top lives longer than the test body. No
	// drag may be detected after the body returns.
	TSharedPtr<FTestDrag> Operation;
	Top->OnDown = [this](const FPointerEvent&) { return FReply::Handled().DetectDrag(Top.ToSharedRef(), EKeys::LeftMouseButton); };
	Top->OnDragDetectedReply = [&Operation](const FPointerEvent&) {
		Operation = MakeShared<FTestDrag>();
		Operation->Construct();
		return FReply::Handled().BeginDragDrop(Operation.ToSharedRef());
	};
	Bottom->OnDropReply = [](const FDragDropEvent& Event) {
		// These checks run only if the drop reaches Bottom. The "Bottom:Drop" entry expected
		// further down proves that they did.
		EXPECT_TRUE(Event.GetOperationAs<FTestDrag>().IsValid());
		EXPECT_FALSE(Event.GetOperationAs<FOtherDrag>().IsValid());
		return FReply::Handled();
	};

	SlateTest::MouseMove(FVector2D(5, 5));
	SlateTest::MouseDown(FVector2D(5, 5));
	// Seven units down is past the threshold of 5 and still inside Top, which ends at y 20. The
	// drag therefore begins over Top, and the next move has a widget to leave.
	SlateTest::MouseMove(FVector2D(5, 12), TSet<FKey>{EKeys::LeftMouseButton});
	// An assertion that stops the test, because Operation is still null when no drag began and is
	// dereferenced later.
	ASSERT_TRUE(FSlateApplication::Get().IsDragDropping());
	TakeTrace();
	SlateTest::MouseMove(FVector2D(6, 30), TSet<FKey>{EKeys::LeftMouseButton});
	// The drag leaves Top before the hover does, and on the other side the hover arrives before
	// the drag. Outer contains both points and hears nothing.
	EXPECT_EQ(TakeTrace(), (FTrace{"Top:DragLeave", "Top:Leave", "Bottom:Enter", "Bottom:DragEnter"}));

	Screen.Frame();
	const TArray<const FSlateDrawElement*> Decorator = SlateTest::ElementsWithText(Screen.Elements(), TEXT("dragged"));
	ASSERT_EQ(Decorator.Num(), 1);
	// The decorator sits exactly at the cursor's last position, with no offset.
	EXPECT_EQ(Decorator[0]->Position, FVector2D(6, 30));
	int32 HighestOther = 0;
	for (const FSlateDrawElement& Element : Screen.Elements().GetElements())
	{
		// Comparing addresses works because the decorator pointer refers to an element in this
		// same list. Another frame between the lookup and this loop would break that.
		if (&Element != Decorator[0])
		{
			HighestOther = std::max(HighestOther, Element.Layer);
		}
	}
	EXPECT_GT(Decorator[0]->Layer, HighestOther);

	SlateTest::MouseUp(FVector2D(6, 30));
	// The release arrives as a drop and not as a button up. Bottom handles it, so it does not
	// bubble to Outer.
	EXPECT_EQ(TakeTrace(), (FTrace{"Bottom:Drop"}));
	EXPECT_EQ(Operation->Outcome, "dropped");
	EXPECT_FALSE(FSlateApplication::Get().IsDragDropping());
}

TEST_F(PointerRoutingTest, ADropNobodyHandlesCancelsTheDrag)
{
	const TSharedRef<FTestDrag> Operation = MakeShared<FTestDrag>();
	Top->OnDown = [this](const FPointerEvent&) { return FReply::Handled().DetectDrag(Top.ToSharedRef(), EKeys::LeftMouseButton); };
	Top->OnDragDetectedReply = [&Operation](const FPointerEvent&) { return FReply::Handled().BeginDragDrop(Operation); };
	// At (150, 80) only Outer is under the cursor. It has no drop hook and answers Unhandled,
	// which the operation receives as false.
	SlateTest::DragTo(FVector2D(5, 5), FVector2D(150, 80));
	EXPECT_EQ(Operation->Outcome, "cancelled");
	EXPECT_FALSE(FSlateApplication::Get().IsDragDropping());
}

TEST(SlateDragDrop, TypeTestsAcceptTheTypeAndItsBasesIgnoringCase)
{
	// The type tests need neither Construct nor a running drag, so a bare constant object is
	// enough.
	const FTestDrag Drag;
	EXPECT_TRUE(Drag.IsOfType<FTestDrag>());
	EXPECT_TRUE(Drag.IsOfType<FDragDropOperation>());
	EXPECT_FALSE(Drag.IsOfType<FOtherDrag>());
	// The lower-case spelling still matches, so the type name is compared without regard to case.
	EXPECT_TRUE(Drag.IsOfTypeImpl(TEXT("ftestdrag")));
}

TEST_F(PointerRoutingTest, TheHoveredPathReportsItsDeepestCursorAndToolTip)
{
	Outer->SetCursor(EMouseCursor::Hand);
	Outer->SetToolTipText(FText::FromString(TEXT("outer tip")));
	Top->SetCursor(EMouseCursor::GrabHand);
	FSlateApplication& App = FSlateApplication::Get();

	SlateTest::MouseMove(FVector2D(5, 5));
	// Cursor and tool tip are looked up separately along the path. Top sets a cursor but no tip
	// yet, so the cursor comes from Top and the tip from Outer.
	EXPECT_EQ(App.GetHoveredCursor(), EMouseCursor::GrabHand);
	EXPECT_EQ(App.GetPlatformCursor()->GetType(), EMouseCursor::GrabHand);
	EXPECT_EQ(App.GetHoveredToolTipText().ToString(), TEXT("outer tip"));

	Top->SetToolTipText(FText::FromString(TEXT("top tip")));
	// Neither a move nor a frame lies between, so the tip is read from the widgets at the time of
	// the call.
	EXPECT_EQ(App.GetHoveredToolTipText().ToString(), TEXT("top tip"));

	SlateTest::MouseMove(FVector2D(10, 30));
	// Bottom sets no cursor, so the lookup falls back to its parent.
	EXPECT_EQ(App.GetHoveredCursor(), EMouseCursor::Hand);
}
