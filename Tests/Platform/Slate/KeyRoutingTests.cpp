#include "SlateProbes.h"

#include <gmock/gmock.h>

using namespace SlateTest;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace
{
	// Window > Outer > Middle > Inner, with the keyboard focus on Inner.
	class KeyRouting : public FSlateFixture
	{
	public:
		void SetUp() override
		{
			FSlateFixture::SetUp();
			Outer = Probe("Outer");
			Middle = Probe("Middle");
			Inner = Probe("Inner", true);
			Middle->SetContent(Inner.ToSharedRef());
			Outer->SetContent(Middle.ToSharedRef());
			Root = Window(Outer.ToSharedRef());
			// Focusing Inner makes the probes record focus notifications, so the trace is cleared
			// afterwards and tests start with an empty one.
			ASSERT_TRUE(App->SetKeyboardFocus(Inner));
			Trace->clear();
		}

		TSharedPtr<SWindow> Root;
		TSharedPtr<SProbe> Outer;
		TSharedPtr<SProbe> Middle;
		TSharedPtr<SProbe> Inner;
	};
}

TEST_F(KeyRouting, PreProcessorsSeeKeysInIndexOrderAndTheFirstToConsumeStopsTheRest)
{
	struct FCase
	{
		const char* Consumer;
		std::vector<std::string> Expected;
	};
	const FCase Cases[] = {
		{"", {"C:KeyDown(H)", "D:KeyDown(H)", "A:KeyDown(H)", "B:KeyDown(H)", "Outer:Preview(H)", "Middle:Preview(H)", "Inner:Preview(H)",
				 "Inner:KeyDown(H)", "Middle:KeyDown(H)", "Outer:KeyDown(H)"}},
		{"C", {"C:KeyDown(H)"}},
		{"D", {"C:KeyDown(H)", "D:KeyDown(H)"}},
		{"B", {"C:KeyDown(H)", "D:KeyDown(H)", "A:KeyDown(H)", "B:KeyDown(H)"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Consumer);
		// A and B append; C goes first; D is inserted at 1, between C and A.
		TArray<TSharedRef<FProbeProcessor>> Processors = {Processor("A"), Processor("B"), Processor("C"), Processor("D")};
		ASSERT_TRUE(App->RegisterInputPreProcessor(Processors[0]));
		ASSERT_TRUE(App->RegisterInputPreProcessor(Processors[1], -1));
		ASSERT_TRUE(App->RegisterInputPreProcessor(Processors[2], 0));
		ASSERT_TRUE(App->RegisterInputPreProcessor(Processors[3], 1));
		for (const TSharedRef<FProbeProcessor>& P : Processors)
		{
			P->bConsumeKeyDown = P->Name == Case.Consumer;
		}
		Trace->clear();

		const bool bHandled = App->ProcessKeyDownEvent(KeyEvent(EKeys::H));

		EXPECT_EQ(bHandled, std::string(Case.Consumer) != "");
		EXPECT_THAT(*Trace, ElementsAreArray(Case.Expected));
		// All rows share one application, so a processor left registered would also show up in the
		// next row's trace.
		for (const TSharedRef<FProbeProcessor>& P : Processors)
		{
			App->UnregisterInputPreProcessor(P);
		}
	}
}

TEST_F(KeyRouting, AnIndexPastTheEndAppendsTheProcessor)
{
	const TSharedRef<FProbeProcessor> First = Processor("First");
	const TSharedRef<FProbeProcessor> Late = Processor("Late");
	ASSERT_TRUE(App->RegisterInputPreProcessor(First));
	// Only one processor is registered at this point, so index 7 lies well past the end and must
	// act like an append.
	ASSERT_TRUE(App->RegisterInputPreProcessor(Late, 7));

	App->ProcessKeyDownEvent(KeyEvent(EKeys::H));

	EXPECT_EQ((*Trace)[0], "First:KeyDown(H)");
	EXPECT_EQ((*Trace)[1], "Late:KeyDown(H)");
}

TEST_F(KeyRouting, RegistrationRefusesNullAndDuplicateProcessors)
{
	const TSharedRef<FProbeProcessor> Once = Processor("Once");

	EXPECT_FALSE(App->RegisterInputPreProcessor(nullptr));
	EXPECT_TRUE(App->RegisterInputPreProcessor(Once));
	// The duplicate is refused even though it asks for another position. The count below confirms
	// that one key reaches the processor once.
	EXPECT_FALSE(App->RegisterInputPreProcessor(Once, 0));
	App->ProcessKeyDownEvent(KeyEvent(EKeys::H));

	EXPECT_EQ(std::count(Trace->begin(), Trace->end(), "Once:KeyDown(H)"), 1);
}

TEST_F(KeyRouting, AnUnregisteredProcessorSeesNoFurtherKeysEvenWithinTheSameEvent)
{
	const TSharedRef<FProbeProcessor> First = Processor("First");
	const TSharedRef<FProbeProcessor> Second = Processor("Second");
	ASSERT_TRUE(App->RegisterInputPreProcessor(First));
	ASSERT_TRUE(App->RegisterInputPreProcessor(Second));
	// Second is removed while the key is already on its way through the processors, so the routing
	// must notice the removal before it gets there. The test still holds a reference to Second, so
	// its silence is due to unregistering and not to its destruction.
	First->OnKeyDown = [this, Second] { App->UnregisterInputPreProcessor(Second); };

	App->ProcessKeyDownEvent(KeyEvent(EKeys::H));
	EXPECT_THAT(*Trace, ElementsAre("First:KeyDown(H)", "Outer:Preview(H)", "Middle:Preview(H)", "Inner:Preview(H)", "Inner:KeyDown(H)",
							"Middle:KeyDown(H)", "Outer:KeyDown(H)"));

	Trace->clear();
	First->OnKeyDown = nullptr;
	App->UnregisterInputPreProcessor(First);
	App->ProcessKeyDownEvent(KeyEvent(EKeys::J));
	// With First gone as well, the widgets' preview has to be the very first entry.
	EXPECT_EQ(Trace->front(), "Outer:Preview(J)");
}

TEST_F(KeyRouting, TheFirstHandledReplyEndsTheRouting)
{
	struct FCase
	{
		const char* Name;
		std::function<void(KeyRouting&)> Arrange;
		std::vector<std::string> Expected;
	};
	// The preview runs from Outer to Inner and the key down from Inner to Outer. Handling in
	// Middle's key down therefore still shows all three previews and Inner's key down, but never
	// reaches Outer's.
	const FCase Cases[] = {
		{"outer preview", [](KeyRouting& T) { T.Outer->bHandlePreview = true; }, {"Outer:Preview(Tab)"}},
		{"focused preview", [](KeyRouting& T) { T.Inner->bHandlePreview = true; }, {"Outer:Preview(Tab)", "Middle:Preview(Tab)", "Inner:Preview(Tab)"}},
		{"focused key down", [](KeyRouting& T) { T.Inner->bHandleKeyDown = true; },
			{"Outer:Preview(Tab)", "Middle:Preview(Tab)", "Inner:Preview(Tab)", "Inner:KeyDown(Tab)"}},
		{"middle key down", [](KeyRouting& T) { T.Middle->bHandleKeyDown = true; },
			{"Outer:Preview(Tab)", "Middle:Preview(Tab)", "Inner:Preview(Tab)", "Inner:KeyDown(Tab)", "Middle:KeyDown(Tab)"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The widgets are kept from row to row, so the flags set by the previous row have to be
		// taken back first.
		for (SProbe* P : {Outer.Get(), Middle.Get(), Inner.Get()})
		{
			P->bHandlePreview = false;
			P->bHandleKeyDown = false;
		}
		Case.Arrange(*this);
		Trace->clear();

		EXPECT_TRUE(App->ProcessKeyDownEvent(KeyEvent(EKeys::Tab)));
		EXPECT_THAT(*Trace, ElementsAreArray(Case.Expected));
	}
}

TEST_F(KeyRouting, CharactersOnlyBubbleAndKeyUpsSkipThePreview)
{
	const TSharedRef<FProbeProcessor> Pre = Processor("Pre");
	ASSERT_TRUE(App->RegisterInputPreProcessor(Pre));

	EXPECT_FALSE(App->ProcessKeyCharEvent(CharEvent(TEXT('h'))));
	// Pre is registered but absent here, because characters are not offered to preprocessors. They
	// go straight to the focused widget and up.
	EXPECT_THAT(*Trace, ElementsAre("Inner:Char(h)", "Middle:Char(h)", "Outer:Char(h)"));

	Trace->clear();
	Middle->bHandleKeyUp = true;
	EXPECT_TRUE(App->ProcessKeyUpEvent(KeyEvent(EKeys::H)));
	EXPECT_THAT(*Trace, ElementsAre("Pre:KeyUp(H)", "Inner:KeyUp(H)", "Middle:KeyUp(H)"));

	Trace->clear();
	// Middle would still handle the key up, so the shortened trace shows that the preprocessor
	// stopped it before any widget was asked.
	Pre->bConsumeKeyUp = true;
	EXPECT_TRUE(App->ProcessKeyUpEvent(KeyEvent(EKeys::H)));
	EXPECT_THAT(*Trace, ElementsAre("Pre:KeyUp(H)"));
}

TEST_F(KeyRouting, TheCharacterOfAKeyHandledInPreviewStillArrives)
{
	// Handling the key down ends that event alone. The character and the key up are routed
	// separately and take their full way up the path.
	Outer->bHandlePreview = true;

	EXPECT_TRUE(App->ProcessKeyDownEvent(KeyEvent(EKeys::H, Held({EKeys::LeftControl}))));
	EXPECT_FALSE(App->ProcessKeyCharEvent(CharEvent(TEXT('h'))));
	EXPECT_FALSE(App->ProcessKeyUpEvent(KeyEvent(EKeys::H)));

	EXPECT_THAT(*Trace, ElementsAre("Outer:Preview(H)", "Inner:Char(h)", "Middle:Char(h)", "Outer:Char(h)", "Inner:KeyUp(H)", "Middle:KeyUp(H)",
							"Outer:KeyUp(H)"));
}

TEST_F(KeyRouting, WithoutFocusOnlyThePreProcessorsSeeKeys)
{
	const TSharedRef<FProbeProcessor> Pre = Processor("Pre");
	ASSERT_TRUE(App->RegisterInputPreProcessor(Pre));
	// Processors do not depend on focus, so Pre still sees the key down. With no path to follow,
	// the event then ends unhandled.
	App->ClearKeyboardFocus();
	Trace->clear();

	EXPECT_FALSE(App->ProcessKeyDownEvent(KeyEvent(EKeys::Escape)));
	EXPECT_FALSE(App->ProcessKeyCharEvent(CharEvent(TEXT('x'))));

	EXPECT_THAT(*Trace, ElementsAre("Pre:KeyDown(Escape)"));
}

TEST_F(KeyRouting, AHandlerMayTearDownTheTreeItIsIn)
{
	// Replaces the window's content and drops the fixture's references to Outer and Middle while
	// their key down is still to come. Inner is kept, since its handler is running and it is
	// queried afterwards.
	Inner->OnKeyDownReply = [this]
	{
		Root->SetContent(SNullWidget::NullWidget);
		Outer.Reset();
		Middle.Reset();
		return FReply::Unhandled();
	};

	EXPECT_FALSE(App->ProcessKeyDownEvent(KeyEvent(EKeys::Enter)));

	// Middle and Outer are still called after leaving the tree, so the route is fixed when the
	// event starts and must keep its widgets alive until it ends.
	EXPECT_THAT(*Trace, ElementsAre("Outer:Preview(Enter)", "Middle:Preview(Enter)", "Inner:Preview(Enter)", "Inner:KeyDown(Enter)",
							"Middle:KeyDown(Enter)", "Outer:KeyDown(Enter)"));
	EXPECT_FALSE(Inner->HasKeyboardFocus());
	EXPECT_EQ(App->GetKeyboardFocusedWidget(), nullptr);
}

TEST_F(KeyRouting, AHandledReplyMayMoveTheFocus)
{
	const TSharedRef<SProbe> Other = Probe("Other", true);
	Window(Other);
	struct FCase
	{
		const char* Name;
		bool bHandled;
		bool bClear;
		bool bOtherFocused;
		bool bInnerFocused;
	};
	// The last row asks for a focus change in an unhandled reply, which must be ignored: Inner
	// keeps the focus.
	const FCase Cases[] = {
		{"handled, set focus", true, false, true, false},
		{"handled, clear focus", true, true, false, false},
		{"unhandled, set focus", false, false, false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_TRUE(App->SetKeyboardFocus(Inner));
		// Case is captured by reference, which works because the row's key event is processed
		// within the same iteration, and the next row installs a new handler.
		Inner->OnKeyDownReply = [&Case, Other]
		{
			FReply Reply = Case.bHandled ? FReply::Handled() : FReply::Unhandled();
			return Case.bClear ? Reply.ClearUserFocus() : Reply.SetUserFocus(Other);
		};

		App->ProcessKeyDownEvent(KeyEvent(EKeys::Tab));

		EXPECT_EQ(Other->HasKeyboardFocus(), Case.bOtherFocused);
		EXPECT_EQ(Inner->HasKeyboardFocus(), Case.bInnerFocused);
	}
}

TEST_F(KeyRouting, KeysFollowTheFocusOfTheUserTheyBelongTo)
{
	const TSharedRef<SProbe> Second = Probe("Second", true);
	Window(Second);
	ASSERT_TRUE(App->SetUserFocus(1, Second));
	Trace->clear();

	// The key belongs to user 1 and goes to Second, while the character belongs to user 0 and goes
	// up from Inner. Neither event moves either user's focus.
	App->ProcessKeyDownEvent(KeyEvent(EKeys::A, FModifierKeysState(), false, 1));
	App->ProcessKeyCharEvent(CharEvent(TEXT('a'), 0));

	EXPECT_THAT(*Trace, ElementsAre("Second:Preview(A)", "Second:KeyDown(A)", "Inner:Char(a)", "Middle:Char(a)", "Outer:Char(a)"));
	EXPECT_TRUE(Inner->HasKeyboardFocus());
	EXPECT_FALSE(Second->HasKeyboardFocus());
	EXPECT_TRUE(Second->HasUserFocus(1).IsSet());
}

TEST_F(KeyRouting, TickRunsEveryPreProcessorInOrderWithTheApplicationAndItsCursor)
{
	const TSharedRef<FProbeProcessor> Late = Processor("Late");
	const TSharedRef<FProbeProcessor> Early = Processor("Early");
	ASSERT_TRUE(App->RegisterInputPreProcessor(Late));
	// Early is registered second but at index 0, so it has to tick first.
	ASSERT_TRUE(App->RegisterInputPreProcessor(Early, 0));

	App->Tick(0.25f);

	EXPECT_THAT(*Trace, ElementsAre("Early:Tick(0.250000)", "Late:Tick(0.250000)"));
	EXPECT_EQ(Early->TickApplication, App.Get());
	// Ruling out null first keeps the comparison below from passing merely because both pointers
	// are null.
	ASSERT_NE(Early->TickCursor, nullptr);
	EXPECT_EQ(Early->TickCursor, App->GetPlatformCursor().Get());
}

TEST_F(KeyRouting, TheApplicationRemembersTheModifiersOfTheLastEvent)
{
	App->ProcessKeyDownEvent(KeyEvent(EKeys::H, Held({EKeys::RightAlt})));
	EXPECT_TRUE(App->GetModifierKeys().IsRightAltDown());

	// This event carries no modifiers, and its state replaces the remembered one instead of being
	// merged with it.
	App->ProcessKeyUpEvent(KeyEvent(EKeys::H));
	EXPECT_FALSE(App->GetModifierKeys().AnyModifiersDown());
}
