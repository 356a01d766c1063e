// The native half of the console window: the wheel over its regions, the focus-loss check, its shut-down,
// the preferences content it makes, the shortcut lines it runs, its toolbar layout, its origin icons, and
// the names the game's script view reaches it by.
#include "Components/CheckBox.h"
#include "Components/MenuAnchor.h"
#include "Components/TextBlock.h"
#include "Components/Spacer.h"
#include "Components/WrapBox.h"
#include "ConsoleWindowTestSupport.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleStateWidget.h"
#include "Slate/SObjectWidget.h"

#include <gtest/gtest.h>

namespace
{
	// Opens the console with its history panel showing and auto-close on, then draws a frame, so
	// that the view's regions are laid out before a case sends the wheel, clicks or moves focus.
	// Cases write the session's counts and offsets directly and read them back after the event,
	// which makes the session the state shared by test and view.
	class ConsoleViewTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(World.IsStarted());
			// The settings' default object is the process's: a test before this one may have changed it.
			GetMutableDefault<UQel_ConsoleEditorSettings>()->bAutoCloseOnFocusLost = true;
			// Set before the console opens, so the view is built with the history region that the
			// wheel cases need.
			Console().SetPanelVisible(EQel_ConsoleUIToggle::History, true);
			World.Toggle();
			ASSERT_TRUE(Console().bVisible);
			World.Frame();
		}

		UQel_ConsoleSubsystem& Console() { return *World.Console(); }
		UQel_ConsoleView& View() { return *World.View(); }

		FConsoleWindowGame World;
	};

	// Makes a record whose id and command both carry the index, so a case can find one row on the
	// screen by its text.
	FQel_ConsoleRecord Record(int32 Index)
	{
		FQel_ConsoleRecord Made;
		Made.Id = FString::Printf(TEXT("record-%d"), Index);
		Made.Command = FString::Printf(TEXT("JoinTeam Blue %d"), Index);
		Made.State = TEXT("Dispatched");
		return Made;
	}
}

TEST_F(ConsoleViewTest, TheWheelScrollsTheRegionUnderItThreeRowsANotchWithinItsList)
{
	struct FCase
	{
		const char* What;
		int32 Lines;
		int32 Page;
		int32 Offset;
		float Delta;
		int32 Expected;
	};
	// Expected is Offset less three rows per unit of Delta, rounded and then held between 0 and
	// Lines - Page. For 30 lines and a page of 10 the last offset is 20: 20 - 3 gives 17, while 19
	// + 3 = 22 is cut to 20. With 5 lines the upper end is 0, not -5.
	const FCase Cases[] = {
		{"up three lines", 30, 10, 20, 1.0f, 17},
		{"up stops at the start", 30, 10, 1, 1.0f, 0},
		{"down stops at the last page", 30, 10, 19, -1.0f, 20},
		{"fewer lines than a page stay put", 5, 10, 0, -1.0f, 0},
		{"half a notch up rounds its 1.5 rows to 2", 30, 10, 10, 0.5f, 8},
		{"half a notch down rounds -1.5 up to -1", 30, 10, 10, -0.5f, 11},
	};
	UWidget* History = View().HistoryRegion;
	ASSERT_NE(History, nullptr);
	for (const FCase& Case : Cases)
	{
		// Set anew for each case and followed by the wheel with no World.Frame between, because a
		// frame takes the line count from the session's real records.
		Console().HistoryLineCount = Case.Lines;
		Console().HistoryPageSize = Case.Page;
		Console().HistoryOffset = Case.Offset;
		// The event counts as handled even where the offset cannot move, as with 5 lines on a page
		// of 10.
		EXPECT_TRUE(SlateTest::WheelOver(*History->GetCachedWidget(), Case.Delta)) << Case.What;
		EXPECT_EQ(Console().HistoryOffset, Case.Expected) << Case.What;
	}

	// Over neither region the wheel is left to what lies under the pointer.
	UCheckBox* Toolbar = World.FindInView<UCheckBox>();
	ASSERT_NE(Toolbar, nullptr);
	// Values with room to scroll: one notch up would give 7, so an offset still at 10 shows that
	// the wheel was ignored.
	Console().HistoryLineCount = 30;
	Console().HistoryOffset = 10;
	EXPECT_FALSE(SlateTest::WheelOver(*Toolbar->GetCachedWidget(), 1.0f));
	EXPECT_EQ(Console().HistoryOffset, 10);
}

TEST_F(ConsoleViewTest, TheWheelOverTheSuggestionsMovesTheirOffsetAndNothingWhileClosed)
{
	SlateTest::TypeText(TEXT("p"));
	World.Frame(2);
	const int32 Count = Console().GetSuggestionCount();
	const int32 Page = Console().SuggestionPageSize;
	// Needs three rows beyond a page, otherwise the last case's step from 0 to 3 would be cut
	// short.
	ASSERT_GE(Count, Page + 3);
	UWidget* Rows = View().SuggestionRegion;
	ASSERT_NE(Rows, nullptr);
	struct FCase
	{
		const char* What;
		int32 Offset;
		float Delta;
		int32 Expected;
	};
	// The order matters: the last case leaves the offset at 3, and the checks after the loop
	// expect that value. In the second case Count - Page - 1 plus three rows passes the end and is
	// cut to Count - Page.
	const FCase Cases[] = {
		{"up stops at the first row", 1, 1.0f, 0},
		{"down stops at the last page", Count - Page - 1, -1.0f, Count - Page},
		{"down three rows", 0, -1.0f, 3},
	};
	for (const FCase& Case : Cases)
	{
		Console().SuggestionOffset = Case.Offset;
		EXPECT_TRUE(SlateTest::WheelOver(*Rows->GetCachedWidget(), Case.Delta)) << Case.What;
		EXPECT_EQ(Console().SuggestionOffset, Case.Expected) << Case.What;
	}
	EXPECT_EQ(Console().HistoryOffset, 0) << "the suggestions are the region under the pointer";
	World.Frame();
	EXPECT_EQ(Console().SuggestionOffset, 3) << "the window keeps the scroll while the selection stays";

	// A console that is no longer visible scrolls nothing, whatever its view still knows.
	Console().bVisible = false;
	EXPECT_FALSE(SlateTest::WheelOver(*Rows->GetCachedWidget(), -1.0f));
	EXPECT_EQ(Console().SuggestionOffset, 3);
	Console().bVisible = true;
}

TEST_F(ConsoleViewTest, AClickOnThePanelPutsFocusBackInTheLine)
{
	// Focus is gone when the click comes, so finding it in the line afterwards is the click's
	// doing.
	FSlateApplication::Get().ClearKeyboardFocus();
	// The panel's empty middle: no widget there takes the press but the view.
	SlateTest::ClickAt(FVector2D(300.0, 200.0));
	EXPECT_EQ(World.Focused(), World.Input()->GetCachedWidget());
	// Auto-close is on, and a check for lost focus runs with the frames. The console staying open
	// shows that focus came back in time.
	World.Frame(2);
	EXPECT_TRUE(Console().bVisible);
}

TEST_F(ConsoleViewTest, FocusLeavingClosesOnlyWhileTheSettingSaysSoAndNotAfterARelease)
{
	struct FCase
	{
		const char* What;
		bool bSetting;
		bool bReleaseFirst;
		bool bClosed;
	};
	const FCase Cases[] = {
		{"the setting on", true, false, true},
		{"the setting off", false, false, false},
		{"a release removes the pending check", true, true, false},
	};
	for (const FCase& Case : Cases)
	{
		// A case that closed the console leaves it shut for the next one, so it is opened again,
		// with a frame to lay it out.
		if (!Console().bVisible)
		{
			World.Toggle();
			World.Frame();
		}
		GetMutableDefault<UQel_ConsoleEditorSettings>()->bAutoCloseOnFocusLost = Case.bSetting;
		// Moving focus away closes nothing by itself. It leaves a check pending that the
		// World.Frame below carries out, and the release has to fall between the two.
		FSlateApplication::Get().SetKeyboardFocus(World.Viewport());
		if (Case.bReleaseFirst)
		{
			View().ReleaseSlateResources(false);
		}
		World.Frame();
		EXPECT_EQ(!Console().bVisible, Case.bClosed) << Case.What;
		if (Case.bClosed)
		{
			// Closing must not pull focus back: it stays with the viewport, where the player put
			// it.
			EXPECT_EQ(World.Focused(), World.Viewport()) << Case.What;
		}
	}
	// The default object outlives this test, so the setting is put back for those that follow.
	GetMutableDefault<UQel_ConsoleEditorSettings>()->bAutoCloseOnFocusLost = true;
}

TEST_F(ConsoleViewTest, AShutDownViewDrawsNoMoreAndPassesEveryEventOn)
{
	UQel_ConsoleView* Closed = &View();
	// Held across the close, so that the Slate widget is still there to be asked for its owner at
	// the end.
	const TSharedPtr<SWidget> Slate = Closed->GetCachedWidget();
	World.Toggle();
	EXPECT_EQ(Closed->Console, nullptr);
	EXPECT_EQ(Closed->SuggestionRegion, nullptr);
	EXPECT_EQ(Closed->HistoryRegion, nullptr);
	EXPECT_EQ(Closed->Preferences, nullptr);
	EXPECT_FALSE(Closed->bAllowDraw);
	const FKeyEvent Escape(EKeys::Escape, FModifierKeysState(), 0, false, 0, 0);
	// The handlers are called directly, since a closed view is no longer in the path of the
	// application's events. Each must answer unhandled although Console is null by now.
	EXPECT_FALSE(Closed->NativeOnPreviewKeyDown(FGeometry(), Escape).IsEventHandled());
	EXPECT_FALSE(Closed->NativeOnKeyDown(FGeometry(), Escape).IsEventHandled());
	EXPECT_FALSE(Closed->NativeOnMouseButtonDown(FGeometry(), FPointerEvent()).IsEventHandled());
	EXPECT_FALSE(Closed->NativeOnMouseWheel(FGeometry(), FPointerEvent()).IsEventHandled());
	ASSERT_TRUE(Slate);
	EXPECT_EQ(StaticCastSharedPtr<SObjectWidget>(Slate)->GetWidgetObject(), nullptr) << "its Slate widget let it go";
}

TEST_F(ConsoleViewTest, ReleasingWithChildrenReachesEveryWidgetTheViewMadeShownOrNot)
{
	UTextBlock* Detached = View().WidgetTree->ConstructWidget<UTextBlock>();
	// Gives the text block a Slate widget of its own, since without one there would be nothing for
	// the release to drop.
	Detached->TakeWidget();
	ASSERT_TRUE(Detached->GetCachedWidget());
	// Fetched before the release, so that the check afterwards is on the very widget that was
	// shown.
	UQel_ConsoleInput* Input = World.Input();
	View().ReleaseSlateResources(true);
	EXPECT_FALSE(Detached->GetCachedWidget()) << "in the view's tree, though in no panel";
	EXPECT_FALSE(Input->GetCachedWidget());
}

TEST_F(ConsoleViewTest, APreferencesMenuOfAnotherClassOpensNothing)
{
	UMenuAnchor* Anchor = World.FindInView<UMenuAnchor>();
	ASSERT_NE(Anchor, nullptr);
	Anchor->MenuClass = FindObject<UClass>(nullptr, TEXT("/Script/Angelscript.DeveloperConsoleView"));
	Anchor->Open(true);
	// A refused open must leave no trace: the anchor stays closed, the session counts no open
	// preferences, and focus remains in the input line.
	EXPECT_FALSE(Anchor->IsOpen());
	EXPECT_FALSE(Console().HasOpenPreferences());
	EXPECT_EQ(World.Focused(), World.Input()->GetCachedWidget());
}

TEST_F(ConsoleViewTest, AFavouriteChordRunsTheLineAsTheConsoleWithoutKeepingItOpen)
{
	// Auto-close is turned on so that the closed console at the end proves something: a chord that
	// kept it open would fail there.
	Console().SetAutoCloseOnExecute(true);
	Console().SetPanelVisible(EQel_ConsoleUIToggle::Favourites, true);
	Console().Favourites = {TEXT("JoinTeam Red")};
	// The third modifier is the left Ctrl, and Ctrl+1 runs the first favourite, the only one in
	// the list.
	const FModifierKeysState Ctrl(false, false, true, false, false, false, false, false, false);
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::One, Ctrl, 0, false, 0, 0)));
	// Stops the test here if nothing ran, as History[0] below would be out of range. The newest
	// record is at index 0.
	ASSERT_FALSE(Console().History.IsEmpty());
	EXPECT_EQ(Console().History[0].Command, FString(TEXT("JoinTeam Red")));
	EXPECT_EQ(Console().History[0].Source, FString(TEXT("Console")));
	EXPECT_FALSE(Console().bVisible) << "auto-close applies: the chord does not keep the console open";
}

TEST_F(ConsoleViewTest, NewRecordsScrollTheHistoryToTheLatestWhileFollowingIt)
{
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// Inserted at the front, as the session keeps the newest first, so record 39 ends up at
		// index 0. The window lists them the other way round, with the newest on its last line.
		Console().History.Insert(Record(Index), 0);
	}
	World.Frame();
	const int32 Page = Console().HistoryPageSize;
	ASSERT_GT(Page, 1);
	EXPECT_EQ(Console().HistoryLineCount, 40);
	EXPECT_EQ(Console().HistoryOffset, 40 - Page);
	EXPECT_EQ(SlateTest::ElementsWithText(World.Elements(), TEXT("JoinTeam Blue 39")).Num(), 1) << "the newest is shown";
	EXPECT_TRUE(SlateTest::ElementsWithText(World.Elements(), TEXT("JoinTeam Blue 0")).IsEmpty());
}

// Calls the static layout on a bare wrap box, without a game or a view. It returns the height that
// wrapping adds beyond one row, sizes the gap and sets the box's padding and wrap width, and each
// of these is checked.
TEST(ConsoleToolbar, TheAlignmentGapFillsTheRowAndWrappingReportsTheExtraHeight)
{
	struct FCase
	{
		const char* What;
		float Width;
		double GapWidth;
		float Extra;
	};
	// Three children of 100 x 20 and the gap between the second and third; gaps of 6.
	const FCase Cases[] = {
		{"everything fits: the gap takes the rest", 400.0f, 82.0, 0.0f},
		{"a width that is not whole is floored", 400.75f, 82.0, 0.0f},
		{"too narrow: wrapped, the gap closes", 200.0f, 0.0, 48.0f},
		// Each on its own line, the closed gap too (a line of no height): 20 + 4 + 20 + 4 + 0 + 4 + 20, less 20.
		{"no width at all counts as one", 0.0f, 0.0, 52.0f},
	};
	for (const FCase& Case : Cases)
	{
		SlateTest::FScopedWindow Screen(FVector2D(800, 200));
		UWrapBox* Toolbar = NewObject<UWrapBox>();
		USpacer* Gap = NewObject<USpacer>();
		for (int32 Index = 0; Index < 3; ++Index)
		{
			if (Index == 2)
			{
				// Added just before the third item, so that a wide row holds four children with
				// three paddings between them.
				Toolbar->AddChildToWrapBox(Gap);
			}
			USpacer* Item = NewObject<USpacer>();
			Item->SetSize(FVector2D(100, 20));
			Toolbar->AddChildToWrapBox(Item);
		}
		Screen.Window->SetContent(Toolbar->TakeWidget());
		// At 400 the items take 300 and the three paddings 18, which leaves 82 for the gap. At 200
		// two items need 206 and so wrap, and the closed gap shares the second item's line: 20 + 4
		// + 20 + 4 + 20 is 68, which is 48 more than one row.
		EXPECT_EQ(UQel_ConsoleView::LayoutToolbar(Toolbar, Gap, Case.Width), Case.Extra) << Case.What;
		EXPECT_EQ(Gap->GetSize(), FVector2D(Case.GapWidth, 0.0)) << Case.What;
		EXPECT_TRUE(Toolbar->UseExplicitWrapSize()) << Case.What;
		EXPECT_EQ(Toolbar->GetInnerSlotPadding(), FVector2D(6, 4)) << Case.What;
		// The wrap width keeps its fraction, 400.75 here, as only the gap's size comes from the
		// floored width. A width of 0 is raised to 1.
		EXPECT_EQ(Toolbar->GetWrapSize(), FMath::Max(Case.Width, 1.0f)) << Case.What;
	}
	// With neither a toolbar nor a gap there is nothing to lay out, and the extra height is 0.
	EXPECT_EQ(UQel_ConsoleView::LayoutToolbar(nullptr, nullptr, 100.0f), 0.0f);
}

TEST(ConsoleOriginIcons, EachOriginHasItsSixtyFourPixelIconFromThePluginsFolder)
{
	FConsoleWindowGame World;
	ASSERT_TRUE(World.IsStarted());
	const FSlateBrush Project = UQel_ConsoleView::GetOriginBrush(EQel_ConsoleOrigin::Project);
	const FSlateBrush Unreal = UQel_ConsoleView::GetOriginBrush(EQel_ConsoleOrigin::Unreal);
	const FString Icons = FString(QEL_SOURCE_DIR) + TEXT("/Plugins/QelDeveloperConsole/Resources/Icons/");
	EXPECT_EQ(Project.GetResourceName().ToString(), Icons + TEXT("Vantrel.png"));
	EXPECT_EQ(Unreal.GetResourceName().ToString(), Icons + TEXT("Unreal.png"));
	// A value outside the named origins must still give a usable brush, so it gets the Unreal
	// icon.
	EXPECT_EQ(UQel_ConsoleView::GetOriginBrush(static_cast<EQel_ConsoleOrigin>(7)).GetResourceName(), Unreal.GetResourceName()) << "any other origin";
	for (const FSlateBrush& Brush : {Project, Unreal})
	{
		EXPECT_EQ(Brush.ImageSize, FVector2D(64, 64));
		EXPECT_EQ(Brush.DrawAs, ESlateBrushDrawType::Image);
		EXPECT_EQ(Brush.Tiling, ESlateBrushTileType::NoTile);
		EXPECT_EQ(Brush.ImageType, ESlateBrushImageType::FullColor);
		EXPECT_EQ(Brush.TintColor, FSlateColor(FLinearColor::White));
		// The file is there and is a 64 x 64 PNG: its header's width and height.
		TArray<uint8> Bytes;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Brush.GetResourceName().ToString())) << Brush.GetResourceName().ToString().ToUtf8();
		// A PNG opens with an 8-byte signature, then the length and type of its first chunk, 4
		// bytes each. Width and height follow at bytes 16 and 20, so 24 bytes are the least that
		// can be read here.
		ASSERT_GE(Bytes.Num(), 24);
		EXPECT_EQ(Bytes[1], 'P');
		// PNG stores its numbers with the highest byte first, so 64 is the bytes 0, 0, 0, 64.
		EXPECT_EQ((Bytes[16] << 24) | (Bytes[17] << 16) | (Bytes[18] << 8) | Bytes[19], 64);
		EXPECT_EQ((Bytes[20] << 24) | (Bytes[21] << 16) | (Bytes[22] << 8) | Bytes[23], 64);
	}
}

// Looks functions and properties up in the reflection data by their names, as script and
// name-bound delegates do. Renaming one, or changing how it is exposed, still compiles in C++, so
// this is where such a change shows.
TEST(ConsoleViewScript, TheScriptFindsWhatItCallsAndReadsByName)
{
	UClass* const View = UQel_ConsoleView::StaticClass();
	struct FFunctionCase
	{
		UClass* Class;
		const TCHAR* Name;
		EFunctionFlags Flags;
	};
	const FFunctionCase Functions[] = {
		{View, TEXT("BindPreferences"), FUNC_BlueprintCallable},
		{View, TEXT("LayoutToolbar"), FUNC_BlueprintCallable | FUNC_Static},
		{View, TEXT("GetOutputColor"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static},
		{View, TEXT("GetRecordOutput"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static},
		{View, TEXT("GetCommonCommands"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static},
		{View, TEXT("GetCommonShortcut"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static},
		{View, TEXT("GetFavouriteShortcut"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static},
		{View, TEXT("GetUIToggleLabel"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static},
		{View, TEXT("GetUIToggleShortcut"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static},
		// The script's view overrides it.
		{View, TEXT("ToggleUI"), FUNC_BlueprintEvent},
		// Bound by name to the anchor's menu content and the button's click.
		{View, TEXT("CreatePreferencesContent"), FUNC_Private},
		{View, TEXT("HandlePreferencesClicked"), FUNC_Private},
		{UQel_ConsoleInput::StaticClass(), TEXT("BindConsole"), FUNC_BlueprintCallable},
		{UQel_ConsoleStateWidget::StaticClass(), TEXT("UpdateSummary"), FUNC_BlueprintCallable},
	};
	for (const FFunctionCase& Case : Functions)
	{
		const UFunction* Function = Case.Class->FindFunctionByName(Case.Name);
		ASSERT_NE(Function, nullptr) << FString(Case.Name).ToUtf8();
		// The listed flags are a minimum. The mask lets a function carry others as well.
		EXPECT_TRUE((Function->FunctionFlags & Case.Flags) == Case.Flags) << FString(Case.Name).ToUtf8();
	}
	// The default of a C++ parameter reaches script as metadata on the function, so a changed
	// default shows here as a changed string.
	EXPECT_EQ(UQel_ConsoleStateWidget::StaticClass()->FindFunctionByName(TEXT("UpdateSummary"))->GetMetaData(TEXT("CPP_Default_LayoutScale")), FString(TEXT("1.0")));

	struct FPropertyCase
	{
		UClass* Class;
		const TCHAR* Name;
		bool bScriptVisible;
		bool bReadOnly;
	};
	const FPropertyCase Properties[] = {
		{View, TEXT("Console"), true, true},
		{View, TEXT("SuggestionRegion"), true, false},
		{View, TEXT("HistoryRegion"), true, false},
		{View, TEXT("Preferences"), false, false},
		{UQel_ConsoleInput::StaticClass(), TEXT("Console"), false, false},
		{UQel_ConsoleInputLayer::StaticClass(), TEXT("FocusTarget"), false, false},
	};
	for (const FPropertyCase& Case : Properties)
	{
		const FProperty* Property = Case.Class->FindPropertyByName(Case.Name);
		// Each of these must be a reflected property, including those that script may not see. The
		// two flags are then compared exactly, so exposing one of the hidden ones fails too.
		ASSERT_NE(Property, nullptr) << FString(Case.Name).ToUtf8();
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_BlueprintVisible), Case.bScriptVisible) << FString(Case.Name).ToUtf8();
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly), Case.bReadOnly) << FString(Case.Name).ToUtf8();
	}
	EXPECT_EQ(UQel_ConsolePreferences::StaticClass()->FindPropertyByName(TEXT("OwningView")), nullptr) << "the popup knows its view natively only";
}
