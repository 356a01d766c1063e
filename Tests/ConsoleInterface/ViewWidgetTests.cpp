// The view's small widgets: the resize grip's gesture and its one save, the three route glyphs, the scroll
// bar's state and offset rule, and the execute button's Control flag.
#include "Qel_ConsoleViewWidgets.h"

#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleSubsystem.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SlateTestSupport.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBar.h"

#include <gtest/gtest.h>

// What the script's click handler sees of the execute button it is bound to.
UCLASS()
class UExecuteClickWitness : public UObject
{
	GENERATED_BODY(UExecuteClickWitness, UObject)

public:
	// Must be set before the first click, because HandleClicked reads through it without a null
	// check.
	UQel_ConsoleExecuteButton* Button = nullptr;
	// Holds one value per run of the handler, in click order, so a handler that ran twice or not
	// at all shows up as well as a wrong flag.
	TArray<bool> Seen;
	void HandleClicked() { Seen.Add(Button->bKeepOpenOnClick); }
};

IMPLEMENT_CLASS(UExecuteClickWitness)
{
	Class.Function(TEXT("HandleClicked"), &ThisClass::HandleClicked);
}

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;

	// Shows Widget at the top left of the window, at its desired size unless a size is given.
	void ShowAtTopLeft(SlateTest::FScopedWindow& Screen, const TSharedRef<SWidget>& Widget, FOptionalSize Width = FOptionalSize(), FOptionalSize Height = FOptionalSize())
	{
		// The outer box aligns its content left and top, so the inner box is not stretched over
		// the window. An unset Width or Height leaves that axis at the widget's desired size.
		Screen.Window->SetContent(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SBox).WidthOverride(Width).HeightOverride(Height)[Widget]]);
		// A frame has to run here so that the widget has its geometry before a test aims the
		// cursor at it or reads its paint output.
		Screen.Frame();
	}

	// A console session of its own settings file, and its resize grip shown at an application scale of 2.
	class ResizeGrip : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			Grip->BindConsole(Session.Get());
			// The size is in Slate units: at the scale of 2 the 80 by 8 grip covers 160 by 16
			// pixels.
			ShowAtTopLeft(Screen, Grip->TakeWidget(), 80.0f, 8.0f);
		}
		// The Slate application is shared by all tests, so a test that stops in the middle of a
		// drag must not leave the mouse captured for the next one.
		void TearDown() override { FSlateApplication::Get().ReleaseAllPointerCapture(); }

		FVector2D Centre() const { return SlateTest::CentreOf(*Grip->GetCachedWidget()); }
		// Presses the left button on the grip and moves the cursor by Pixels downwards (negative: up).
		void PressAndMove(double Pixels)
		{
			// The cursor is put on the grip first, so that the later move differs from the press
			// by exactly Pixels.
			SlateTest::MouseMove(Centre());
			EXPECT_TRUE(SlateTest::MouseDown(Centre()));
			// The held button is passed along with the move, as it would be during a real drag.
			// The button stays down on return; the caller ends the gesture.
			SlateTest::MouseMove(Centre() + FVector2D(0, Pixels), TSet<FKey>{EKeys::LeftMouseButton});
		}
		static std::string SettingsFile() { return FScopedConfigSystem::ReadFile(GEditorPerProjectIni); }
		// Replaces the settings file, so that a later save shows.
		static void MarkSettingsFile() { ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT("marker")), *GEditorPerProjectIni)); }

		// Members are built in this order and destroyed in reverse, so the test's own
		// configuration is in place before the session and the grip exist and goes away after
		// them.
		FScopedConfigSystem Config;
		// A finished drag writes the height into the settings class's default object, which the
		// whole process shares, so it is put back after each test.
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		SlateTest::FScopedWindow Screen{FVector2D(400, 200), 2.0f};
		// The strong pointers keep the session and the grip from being garbage collected. The
		// fixture is new for each test, so each starts from the session's initial height.
		TStrongObjectPtr<UQel_ConsoleSubsystem> Session{NewObject<UQel_ConsoleSubsystem>()};
		TStrongObjectPtr<UQel_ConsoleResizeGrip> Grip{NewObject<UQel_ConsoleResizeGrip>()};
	};

	// At scale 2 two pixels are one panel unit, and moving up counts as growth: 360 - (-100 / 2) =
	// 410 and 360 - 100 / 2 = 310. The last two cases reach the limits: 1580 + 50 = 1630 is cut to
	// 1600, and 200 - 50 = 150 is raised to 160.
	TEST_F(ResizeGrip, DraggingUpMakesThePanelTallerInPanelUnitsWithinItsLimits)
	{
		struct FCase
		{
			float Start;
			double Pixels;
			float Height;
		};
		const FCase Cases[] = {
			{360.0f, -100.0, 410.0f},
			{360.0f, 100.0, 310.0f},
			{1580.0f, -100.0, 1600.0f},
			{200.0f, 100.0, 160.0f},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.Start << " moved " << Case.Pixels);
			// Set before the press, because the drag measures its change from the height the panel
			// has at that time.
			Session->PanelHeight = Case.Start;
			PressAndMove(Case.Pixels);
			EXPECT_EQ(Session->PanelHeight, Case.Height);
			// The resizing flag spans the gesture: it is up while the button is held and down once
			// the release has been handled.
			EXPECT_TRUE(Access::PanelResizing(*Session));
			SlateTest::MouseUp(Centre() + FVector2D(0, Case.Pixels));
			EXPECT_FALSE(Access::PanelResizing(*Session));
			// The release also copies the limited height, not the raw one, into the settings
			// object.
			EXPECT_EQ(GetDefault<UQel_ConsoleEditorSettings>()->PanelHeight, Case.Height);
		}
		EXPECT_EQ(Grip->GetCachedWidget()->GetCursor(), TOptional<EMouseCursor::Type>(EMouseCursor::ResizeUpDown));
	}

	// A drag can end in two ways, by release or by loss of the capture. Both have to save the
	// height, and whichever comes second must find nothing left to do.
	TEST_F(ResizeGrip, TheHeightIsSavedOnceWhenTheButtonIsReleasedOrTheCaptureLost)
	{
		PressAndMove(-100.0);
		// The session starts at 360, so 100 pixels up gives 410. The text is looked up in the file
		// itself, which shows what reached the disk and not just the settings object.
		EXPECT_EQ(SettingsFile().find("PanelHeight=410"), std::string::npos) << "not while dragging";
		SlateTest::MouseUp(Centre());
		EXPECT_NE(SettingsFile().find("PanelHeight=410"), std::string::npos);
		MarkSettingsFile();
		// Both ways of ending a drag are tried again after it is over. A second save would
		// overwrite the marker.
		FSlateApplication::Get().ReleaseAllPointerCapture();
		SlateTest::MouseUp(Centre());
		EXPECT_EQ(SettingsFile(), "marker") << "nothing more is saved once the drag ended";

		// The panel still stands at 410 from the first drag, so 40 pixels, or 20 units, bring it
		// to 430.
		PressAndMove(-40.0);
		FSlateApplication::Get().ReleaseAllPointerCapture();
		EXPECT_FALSE(Access::PanelResizing(*Session));
		EXPECT_NE(SettingsFile().find("PanelHeight=430"), std::string::npos);
		MarkSettingsFile();
		// The button still counts as held here, but the drag ended with the capture. A grip that
		// went on following the cursor would leave 430.
		SlateTest::MouseMove(Centre() + FVector2D(0, -100), TSet<FKey>{EKeys::LeftMouseButton});
		EXPECT_FALSE(SlateTest::MouseUp(Centre())) << "without the capture the release is passed on";
		EXPECT_EQ(Session->PanelHeight, 430.0f);
		EXPECT_EQ(SettingsFile(), "marker");
	}

	TEST_F(ResizeGrip, OtherButtonsAndAGripWithoutAConsolePassThePressOn)
	{
		SlateTest::MouseMove(Centre());
		// MouseDown returns whether the press was handled; false means that the grip let it
		// through.
		EXPECT_FALSE(SlateTest::MouseDown(Centre(), EKeys::RightMouseButton));
		// The same move with the left button would give 410, so the unchanged 360 shows that no
		// drag began.
		SlateTest::MouseMove(Centre() + FVector2D(0, -100), TSet<FKey>{EKeys::RightMouseButton});
		SlateTest::MouseUp(Centre(), EKeys::RightMouseButton);
		EXPECT_EQ(Session->PanelHeight, 360.0f);
		EXPECT_FALSE(Access::PanelResizing(*Session));

		// Unbinding an already shown grip is enough to make it ignore the left button too.
		Grip->BindConsole(nullptr);
		EXPECT_FALSE(SlateTest::MouseDown(Centre()));
		SlateTest::MouseUp(Centre());
		EXPECT_FALSE(Access::PanelResizing(*Session));
	}

	// The cases fit a match at the very start of the text: "server | authority" counts as a server
	// route, while " Server" with its leading space does not. Whatever matches neither word, the
	// empty text included, gets the neutral glyph.
	TEST(RouteIcon, TheRouteTextChoosesTheGlyphIgnoringCase)
	{
		struct FCase
		{
			const TCHAR* Destination;
			uint8 Kind;
		};
		const FCase Cases[] = {
			{TEXT("Server"), UQel_ConsoleRouteIcon::ServerRoute},
			{TEXT("server | authority"), UQel_ConsoleRouteIcon::ServerRoute},
			{TEXT("SERVER"), UQel_ConsoleRouteIcon::ServerRoute},
			{TEXT("Local"), UQel_ConsoleRouteIcon::LocalRoute},
			{TEXT("local | typed here"), UQel_ConsoleRouteIcon::LocalRoute},
			{TEXT(""), UQel_ConsoleRouteIcon::OtherRoute},
			{TEXT("Command-defined | routing set by handler"), UQel_ConsoleRouteIcon::OtherRoute},
			{TEXT("Unavailable: not connected"), UQel_ConsoleRouteIcon::OtherRoute},
			{TEXT(" Server"), UQel_ConsoleRouteIcon::OtherRoute},
		};
		const TStrongObjectPtr<UQel_ConsoleRouteIcon> Icon(NewObject<UQel_ConsoleRouteIcon>());
		// The Slate widget is built before the first route is set, so each pass also checks that
		// SetRoute reaches a widget already on show. One icon serves all cases, so a kind left
		// over from the case before would be noticed.
		const TSharedRef<SQel_ConsoleRouteIcon> Shown = StaticCastSharedRef<SQel_ConsoleRouteIcon>(Icon->TakeWidget());
		for (const FCase& Case : Cases)
		{
			Icon->SetRoute(Case.Destination, FLinearColor::White);
			EXPECT_EQ(Icon->GetRouteKind(), Case.Kind) << FString(Case.Destination).ToUtf8();
			EXPECT_EQ(Shown->GetRouteKind(), Case.Kind) << FString(Case.Destination).ToUtf8();
		}
	}

	// Each glyph fills a 14 by 14 square. In the 18 by 22 box this leaves (18 - 14) / 2 = 2 at the
	// sides and (22 - 14) / 2 = 4 above and below, so the boxes start at 2,4 and the lowest one
	// ends at 16.5 + 1.5 = 18.
	TEST(RouteIcon, EachGlyphIsCentredInItsBoxAndTintedByTheWidget)
	{
		struct FCase
		{
			const TCHAR* Destination;
			// One painted box per line, as "left,top widthxheight", in the order of painting.
			const char* Boxes;
		};
		const FCase Cases[] = {
			{TEXT("Server"),
				"2,4 14x1.5\n2,16.5 14x1.5\n2,5.5 1.5x11\n14.5,5.5 1.5x11\n"
				"3.5,10.25 11x1.5\n5,7 1.5x1.5\n5,13.5 1.5x1.5\n"},
			{TEXT("Local"),
				"2,4 14x1.5\n2,12.5 14x1.5\n2,5.5 1.5x7\n14.5,5.5 1.5x7\n"
				"8.25,14 1.5x2.5\n5,16.5 8x1.5\n"},
			{TEXT("Unavailable"),
				"2,4 14x1.5\n2,16.5 14x1.5\n2,5.5 1.5x11\n14.5,5.5 1.5x11\n"
				"5,10.25 1.5x1.5\n8.25,10.25 1.5x1.5\n11.5,10.25 1.5x1.5\n"},
		};
		SlateTest::FScopedWindow Screen(FVector2D(60, 40));
		for (const FCase& Case : Cases)
		{
			const TStrongObjectPtr<UQel_ConsoleRouteIcon> Icon(NewObject<UQel_ConsoleRouteIcon>());
			// Colour and opacity are set before TakeWidget, so the newly built widget has to pick
			// them up. The route's alpha of 1 times the render opacity of 0.5 gives the 0.5 in the
			// expected tint.
			Icon->SetRoute(Case.Destination, FLinearColor(1.0f, 0.5f, 0.0f, 1.0f));
			Icon->SetRenderOpacity(0.5f);
			const TSharedRef<SWidget> Shown = Icon->TakeWidget();
			ShowAtTopLeft(Screen, Shown);
			EXPECT_EQ(Shown->GetDesiredSize(), FVector2D(18, 22));

			std::string Expected;
			TArray<FString> Lines;
			// Empty pieces are dropped by default, so the line break at the end adds no blank box.
			FString(Case.Boxes).ParseIntoArray(Lines, TEXT("\n"));
			for (const FString& Line : Lines)
			{
				Expected += "L0 box " + Line.ToUtf8() + " brush=WhiteBrush tint=(1,0.5,0,0.5)\n";
			}
			// The whole dump is compared, so an extra box, a missing one or a changed paint order
			// fails too.
			EXPECT_EQ(SlateTest::PaintDump(*Shown, Screen.Elements()), Expected) << Case.Boxes;
		}
	}

	TEST(RouteIcon, AChangedRouteRepaintsAndARebuiltIconKeepsIt)
	{
		const TStrongObjectPtr<UQel_ConsoleRouteIcon> Icon(NewObject<UQel_ConsoleRouteIcon>());
		const TSharedRef<SWidget> Shown = Icon->TakeWidget();
		// Read after the widget is built, so that only what SetRoute causes is counted.
		const int32 Before = Shown->GetInvalidationCount();
		Icon->SetRoute(TEXT("Other"), FLinearColor::White);
		EXPECT_EQ(Shown->GetInvalidationCount(), Before) << "the neutral white glyph it already shows";
		Icon->SetRoute(TEXT("Server"), FLinearColor::White);
		EXPECT_EQ(Shown->GetInvalidationCount(), Before + 1);
		// The kind stays the same and only the colour differs, which needs a repaint just as well.
		Icon->SetRoute(TEXT("Server"), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
		EXPECT_EQ(Shown->GetInvalidationCount(), Before + 2);

		Icon->ReleaseSlateResources(true);
		// Shown still refers to the earlier widget, so the check uses what TakeWidget returns now.
		// The route has to come from the icon object, which received it before the release.
		EXPECT_EQ(StaticCastSharedRef<SQel_ConsoleRouteIcon>(Icon->TakeWidget())->GetRouteKind(), UQel_ConsoleRouteIcon::ServerRoute);
	}

	// A console with some suggestion rows or history lines, and a scroll bar bound to it.
	class SuggestionScroll : public testing::Test
	{
	protected:
		// Taking the widget here means that the bar exists before a test binds a console to it.
		void SetUp() override { Bar = StaticCastSharedRef<SScrollBar>(Scroll->TakeWidget()); }
		// Fills one of the two lists and leaves the other alone. The history is described by
		// numbers alone, while the suggestions need real rows because their count is the size of
		// the array.
		void SetList(bool bHistory, int32 Count, int32 Page, int32 Offset)
		{
			if (bHistory)
			{
				Session->HistoryLineCount = Count;
				Session->HistoryPageSize = Page;
				Session->HistoryOffset = Offset;
			}
			else
			{
				Access::SuggestionRows(*Session).SetNum(Count);
				Session->SuggestionPageSize = Page;
				Session->SuggestionOffset = Offset;
			}
		}

		TStrongObjectPtr<UQel_ConsoleSubsystem> Session{NewObject<UQel_ConsoleSubsystem>()};
		TStrongObjectPtr<UQel_ConsoleSuggestionScroll> Scroll{NewObject<UQel_ConsoleSuggestionScroll>()};
		TSharedPtr<SScrollBar> Bar;
	};

	// The offset fraction is Offset / Count and the thumb is Page / Count: 3 / 10 = 0.3 and 4 / 10
	// = 0.4. When everything fits on the page, or there are no rows to divide by, the bar shows 0
	// and a full thumb. A page of 0 is taken as 1, hence 1 / 5 = 0.2.
	TEST_F(SuggestionScroll, TheBarShowsTheOffsetAndPageOfTheListAndAFullThumbForAShortOne)
	{
		struct FCase
		{
			const char* What;
			bool bHistory;
			int32 Count;
			int32 Page;
			int32 Offset;
			float OffsetFraction;
			float Thumb;
		};
		const FCase Cases[] = {
			{"a page of a longer list", false, 10, 4, 3, 0.3f, 0.4f},
			{"a list shorter than its page", false, 3, 8, 0, 0.0f, 1.0f},
			{"no rows", false, 0, 5, 0, 0.0f, 1.0f},
			{"no rows and no page", false, 0, 0, 0, 0.0f, 1.0f},
			{"a page below 1 counts as one row", false, 5, 0, 1, 0.2f, 0.2f},
			{"the history", true, 20, 5, 10, 0.5f, 0.25f},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			SetList(Case.bHistory, Case.Count, Case.Page, Case.Offset);
			int32 Raised = 0;
			// The lambda refers to this pass's counter, so it is set anew in each pass, before the
			// binding that it watches.
			Bar->SetOnUserScrolled(FOnUserScrolled::CreateLambda([&Raised](float) { ++Raised; }));
			Scroll->BindConsole(Session.Get(), Case.bHistory);
			EXPECT_FLOAT_EQ(Bar->DistanceFromTop(), Case.OffsetFraction);
			EXPECT_FLOAT_EQ(Bar->GetThumbSizeFraction(), Case.Thumb);
			EXPECT_EQ(Raised, 0) << "binding does not raise the user's scroll";
		}
	}

	// The offset is Fraction * Count, rounded with halves going up, then limited to 0 and Count -
	// Page. So 0.55 * 10 = 5.5 becomes 6, and 1.0 * 10 = 10 is cut to 10 - 4 = 6. With 3 rows on a
	// page of 8 the limit would be negative, so it is 0.
	TEST_F(SuggestionScroll, ADragWritesTheNearestOffsetKeptWithinTheList)
	{
		struct FCase
		{
			const char* What;
			bool bHistory;
			int32 Count;
			int32 Page;
			float Fraction;
			int32 Offset;
		};
		const FCase Cases[] = {
			{"5.5 rounds up to 6, the last page", false, 10, 4, 0.55f, 6},
			{"2.5 rounds up to 3", false, 10, 4, 0.25f, 3},
			{"never past the last page", false, 10, 4, 1.0f, 6},
			{"a list shorter than its page stays at 0", false, 3, 8, 0.9f, 0},
			{"no rows", false, 0, 5, 0.5f, 0},
			{"the history", true, 20, 5, 0.4f, 8},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			SetList(Case.bHistory, Case.Count, Case.Page, 0);
			// The other list gets ten rows and a page of 1, which leaves it room to scroll. A
			// write to the wrong list would then show instead of being limited to 0.
			SetList(!Case.bHistory, 10, 1, 0);
			Scroll->BindConsole(Session.Get(), Case.bHistory);
			// The last argument makes the bar report the change as a scroll by the user. The thumb
			// size of 0.1 plays no part in the expected offset.
			Bar->SetState(Case.Fraction, 0.1f, true);
			EXPECT_EQ(Case.bHistory ? Session->HistoryOffset : Session->SuggestionOffset, Case.Offset);
			EXPECT_EQ(Case.bHistory ? Session->SuggestionOffset : Session->HistoryOffset, 0) << "the other list keeps its offset";
		}
	}

	TEST_F(SuggestionScroll, WithoutAConsoleTheBarChangesNothing)
	{
		SetList(false, 10, 4, 3);
		Scroll->BindConsole(nullptr);
		// With a console bound, this list would give a thumb of 4 / 10 = 0.4.
		EXPECT_EQ(Bar->GetThumbSizeFraction(), 1.0f) << "not brought up to date";
		// A bound console would receive 0.5 * 10 = 5; the offset has to stay at 3.
		Bar->SetState(0.5f, 0.4f, true);
		EXPECT_EQ(Session->SuggestionOffset, 3);

		// Bound before its bar exists, a console is followed once the bar is built and bound again.
		const TStrongObjectPtr<UQel_ConsoleSuggestionScroll> Unbuilt(NewObject<UQel_ConsoleSuggestionScroll>());
		Unbuilt->BindConsole(Session.Get());
		const TSharedRef<SScrollBar> Built = StaticCastSharedRef<SScrollBar>(Unbuilt->TakeWidget());
		// The second binding is to the same console, so it must refresh the bar even though the
		// console has not changed.
		Unbuilt->BindConsole(Session.Get());
		EXPECT_FLOAT_EQ(Built->GetThumbSizeFraction(), 0.4f);
	}

	TEST(ExecuteButton, TheControlFlagIsSetBeforeTheClickHandlersRun)
	{
		SlateTest::FScopedWindow Screen(FVector2D(100, 40));
		const TStrongObjectPtr<UQel_ConsoleExecuteButton> Button(NewObject<UQel_ConsoleExecuteButton>());
		const TStrongObjectPtr<UExecuteClickWitness> Witness(NewObject<UExecuteClickWitness>());
		Witness->Button = Button.Get();
		Button->OnClicked.AddDynamic(Witness.Get(), &UExecuteClickWitness::HandleClicked);
		const TSharedRef<SWidget> Shown = Button->TakeWidget();
		ShowAtTopLeft(Screen, Shown, 60.0f, 20.0f);

		// The arguments are left and right Shift, left and right Control, left and right Alt, left
		// and right Command, then Caps Lock.
		const FModifierKeysState LeftControl(false, false, true, false, false, false, false, false, false);
		const FModifierKeysState RightControl(false, false, false, true, false, false, false, false, false);
		const FModifierKeysState Shift(true, false, false, false, false, false, false, false, false);
		EXPECT_TRUE(SlateTest::ClickWidget(*Shown, EKeys::LeftMouseButton, LeftControl));
		// A plain click follows a Control click so that a flag left standing from the click before
		// would be recorded as true.
		SlateTest::ClickWidget(*Shown, EKeys::LeftMouseButton, FModifierKeysState());
		SlateTest::ClickWidget(*Shown, EKeys::LeftMouseButton, RightControl);
		SlateTest::ClickWidget(*Shown, EKeys::LeftMouseButton, Shift);
		// The handler reads the flag while it runs, so these values show that it was settled
		// before the click was broadcast. Either Control key sets it and Shift does not.
		EXPECT_EQ(Witness->Seen, TArray<bool>({true, false, true, false}));
		EXPECT_FALSE(Button->bKeepOpenOnClick);
	}
}
