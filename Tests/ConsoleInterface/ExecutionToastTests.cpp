// The execution toast on a game viewport: its time on the manual clock and its fade, the output rows it lays
// out, what it draws, and every way it goes away.
#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "Engine/Console.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleExecutionToast.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SlateTestSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SViewport.h"
#include "Widgets/Text/SRichTextBlock.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
	using ELevel = EQel_ConsoleOutputLevel;

	// Command is "God" in these records while ShowAt passes "pw.Cheat.God" as the line; the
	// drawing test finds the latter, so the toast shows the line it is given and not the record's
	// command.
	FQel_ConsoleRecord RecordWith(const TCHAR* Id, const FString& Output, TArray<FQel_ConsoleOutputSpan> Spans = {})
	{
		FQel_ConsoleRecord Record;
		Record.Id = Id;
		Record.Command = TEXT("God");
		Record.Output = Output;
		Record.OutputSpans = std::move(Spans);
		return Record;
	}

	// Start and Length count characters of the record's output, line breaks included: "fine" with
	// its break is Span(0, 5), and the next line starts at 5.
	FQel_ConsoleOutputSpan Span(int32 Start, int32 Length, ELevel Level, const TCHAR* Category = TEXT(""))
	{
		FQel_ConsoleOutputSpan Made;
		Made.Start = Start;
		Made.Length = Length;
		Made.Level = Level;
		Made.Category = Category;
		return Made;
	}

	// A standalone game on the manual clock, with a toast for its player.
	class ExecutionToast : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			Game = &Host.StartStandalone();
			Player = Game->GetLocalPlayer();
			ASSERT_NE(Player, nullptr);
		}

		static UQel_ConsoleEditorSettings* Settings() { return GetMutableDefault<UQel_ConsoleEditorSettings>(); }

		// The clock is set first because the toast's age is counted from the moment of Show. The
		// record's own id is passed on, so that a later Update with that id reaches this toast.
		void ShowAt(double Seconds, const FQel_ConsoleRecord& Record = RecordWith(TEXT("A1"), FString()))
		{
			QelTime::SetManualSeconds(Seconds);
			Toast->Show(Player, Record.Id, TEXT("pw.Cheat.God"), Record);
		}

		// One frame at that time: the toast's tick, then layout and paint.
		void FrameAt(double Seconds)
		{
			QelTime::SetManualSeconds(Seconds);
			Host.Step(0.0f);
		}

		bool OnViewport() const
		{
			const TSharedPtr<SOverlay>& Root = Toast->GetRoot();
			// Root is null once the toast is hidden, and ToSharedRef must not be called on a null
			// pointer, hence the test before it.
			return Root && Game->GetViewportClient()->GetViewportWidgetsForPlayer(Player).Contains(Root.ToSharedRef());
		}

		// The output rows as shown: "..." for the marker, else a row's markup.
		std::vector<std::string> Rows() const
		{
			std::vector<std::string> Result;
			const TSharedPtr<SVerticalBox>& Box = Toast->GetOutputBox();
			// A hidden toast has no box and a toast without output has a collapsed one. Both give
			// an empty list, so use IsShown where the difference matters.
			if (!Box || Box->GetVisibility() == EVisibility::Collapsed)
			{
				return Result;
			}
			FChildren* Children = Box->GetChildren();
			for (int32 Index = 0; Index < Children->Num(); ++Index)
			{
				const TSharedRef<SWidget> Row = Children->GetChildAt(Index);
				// The cast depends on the row's real type: output lines are rich text blocks, the
				// marker is a plain text block. A rich text block returns its source markup, so
				// characters that were escaped for it are still escaped here.
				Result.push_back(Row->GetType() == FName(TEXT("SRichTextBlock")) ? StaticCastSharedRef<SRichTextBlock>(Row)->GetText().ToString().ToUtf8()
																					 : StaticCastSharedRef<STextBlock>(Row)->GetText().ToString().ToUtf8());
			}
			return Result;
		}

		// Holds what the last paint drew. ShowAt paints nothing by itself, so run FrameAt first.
		const FSlateWindowElementList& Painted() const { return FSlateApplication::Get().GetLastPaintedElements(Game->GetWindow().ToSharedRef()); }

		// Members are destroyed in reverse order: the toast goes first, while the host and its
		// viewport still exist, and the clock, settings and config outlive the game that runs on
		// them. Keep this order.
		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		QelTime::FManualClockScope Clock{0.0};
		FQelGameHost Host;
		FQelHostedGame* Game = nullptr;
		ULocalPlayer* Player = nullptr;
		TSharedPtr<FQel_ConsoleExecutionToast> Toast = MakeShared<FQel_ConsoleExecutionToast>();
	};
}

TEST_F(ExecutionToast, ItStaysItsFeedbackTimeAndFadesOverTheLastQuarter)
{
	constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
	struct FPoint
	{
		double After;
		float Opacity; // below 0: hidden
	};
	// In the last quarter the opacity is the time left divided by a quarter of the duration. For 2
	// s the fade begins at 1.5 s and lasts 0.5 s: at 1.75 s it is 0.25 / 0.5 = 0.5, at 1.9 s 0.1 /
	// 0.5 = 0.2. For 1 s it begins at 0.75 s, and at 0.875 s it is 0.125 / 0.25 = 0.5.
	struct FCase
	{
		const char* What;
		float Setting;
		std::vector<FPoint> Points;
	};
	const FCase Cases[] = {
		{"two seconds", 2.0f, {{0.0, 1.0f}, {1.5, 1.0f}, {1.75, 0.5f}, {1.9, 0.2f}, {2.0, -1.0f}}},
		{"not a number counts as two", NotANumber, {{1.5, 1.0f}, {1.75, 0.5f}, {2.0, -1.0f}}},
		{"more than two counts as two", 5.0f, {{1.75, 0.5f}, {2.0, -1.0f}}},
		{"one second", 1.0f, {{0.75, 1.0f}, {0.875, 0.5f}, {1.0, -1.0f}}},
	};
	double Start = 200.0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Settings()->CommandFeedbackDuration = Case.Setting;
		// Ten seconds is longer than the two-second cap, so the clock keeps moving forward and no
		// case runs into the one before.
		Start += 10.0;
		ShowAt(Start);
		ASSERT_TRUE(Toast->IsShown());
		ASSERT_TRUE(OnViewport());
		for (const FPoint& Point : Case.Points)
		{
			SCOPED_TRACE(testing::Message() << "after " << Point.After << " s");
			FrameAt(Start + Point.After);
			if (Point.Opacity < 0.0f)
			{
				EXPECT_FALSE(Toast->IsShown());
				EXPECT_EQ(Toast->GetRoot(), nullptr);
			}
			else
			{
				ASSERT_TRUE(Toast->IsShown());
				EXPECT_FLOAT_EQ(Toast->GetRoot()->GetRenderOpacity(), Point.Opacity);
			}
		}
		EXPECT_TRUE(Game->GetViewportClient()->GetViewportWidgetsForPlayer(Player).IsEmpty());
		Toast->Hide();
	}
}

TEST_F(ExecutionToast, AZeroFeedbackTimeShowsNothingAndRegistersNoTick)
{
	Settings()->CommandFeedbackDuration = 0.0f;
	ShowAt(10.0, RecordWith(TEXT("A1"), TEXT("done\n")));
	EXPECT_FALSE(Toast->IsShown());
	EXPECT_EQ(Toast->GetRoot(), nullptr);
	EXPECT_EQ(Toast->GetId(), FString());
	EXPECT_TRUE(Game->GetViewportClient()->GetViewportWidgetsForPlayer(Player).IsEmpty());

	// Output for it later changes nothing either.
	Toast->Update(TEXT("A1"), RecordWith(TEXT("A1"), TEXT("more\n")));
	EXPECT_FALSE(Toast->IsShown());
}

TEST_F(ExecutionToast, ItSitsOverThePlayersViewportBelowTheConsoleAndNeverTakesTheMouse)
{
	ShowAt(10.0);
	const TSharedPtr<SViewport> Viewport = Game->GetViewportWidget();
	const int32 Index = Viewport->FindOverlayIndex(*Toast->GetRoot());
	ASSERT_NE(Index, INDEX_NONE);
	EXPECT_EQ(Viewport->GetOverlayZOrder(Index), 9999);
	// HitTestInvisible covers the children too, so clicks over the panel and its rows go through
	// to the game.
	EXPECT_EQ(Toast->GetRoot()->GetVisibility(), EVisibility::HitTestInvisible);
	EXPECT_EQ(Toast->GetWorld(), Game->GetWorld());
	EXPECT_EQ(Toast->GetId(), FString(TEXT("A1")));

	// A later Show replaces it: one toast at a time, restarted.
	ShowAt(11.0, RecordWith(TEXT("B2"), FString()));
	EXPECT_EQ(Game->GetViewportClient()->GetViewportWidgetsForPlayer(Player).Num(), 1);
	EXPECT_EQ(Toast->GetId(), FString(TEXT("B2")));
}

TEST_F(ExecutionToast, ItDrawsTheHeadingAndTheLineAtTheBottomCentreOfTheViewport)
{
	Game->GetWindow()->SetClientSize(FVector2D(800.0, 600.0));
	ShowAt(10.0, RecordWith(TEXT("A1"), TEXT("[LogTemp] God mode on\n"), {Span(0, 22, ELevel::Display, TEXT("LogTemp"))}));
	FrameAt(10.0);

	const TArray<const FSlateDrawElement*> Heading = SlateTest::ElementsWithText(Painted(), TEXT("COMMAND ISSUED"));
	ASSERT_EQ(Heading.Num(), 1);
	EXPECT_EQ(Heading[0]->Font, FSlateFontInfo(FName(TEXT("Regular")), 9.0f));
	EXPECT_EQ(Heading[0]->Tint, FLinearColor(0.63f, 0.7f, 0.78f, 1.0f));
	const TArray<const FSlateDrawElement*> Line = SlateTest::ElementsWithText(Painted(), TEXT("pw.Cheat.God"));
	ASSERT_EQ(Line.Num(), 1);
	EXPECT_EQ(Line[0]->Font, FSlateFontInfo(FName(TEXT("Bold")), 14.0f));
	EXPECT_EQ(Line[0]->Tint, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));

	// The panel: a rounded box, centred, 24 units above the bottom, as wide as its widest line plus padding.
	const TArray<const FSlateDrawElement*> Panel = SlateTest::ElementsOfType(Painted(), FName(TEXT("SBorder")));
	ASSERT_EQ(Panel.Num(), 1);
	EXPECT_EQ(Panel[0]->DrawType, ESlateBrushDrawType::RoundedBox);
	EXPECT_EQ(Panel[0]->Tint, FLinearColor(0.009f, 0.013f, 0.02f, 0.96f));
	const FSlateRect Rect = Panel[0]->GetAbsoluteRect();
	EXPECT_DOUBLE_EQ(Rect.Bottom, 600.0 - 24.0);
	// Left + Right is twice the centre, so 800 puts the centre at 400 without the test having to
	// know how wide the text is.
	EXPECT_DOUBLE_EQ(Rect.Left + Rect.Right, 800.0);
	const std::string Text = SlateTest::TextOf(SlateTest::ElementsOf(Painted(), *Toast->GetRoot()));
	// One row of output comes out as two drawn pieces, as the category in brackets is a run of its
	// own.
	EXPECT_EQ(Text, "COMMAND ISSUED\npw.Cheat.God\n[LogTemp]\n God mode on\n");

	// Fading dims everything it draws.
	FrameAt(11.75);
	// This test leaves the duration at its default: shown at 10.0, the toast is now 1.75 s old,
	// halfway through the fade of a two-second display. The heading's alpha was 1.0 before, so 0.5
	// is the fade alone.
	EXPECT_FLOAT_EQ(SlateTest::ElementsWithText(Painted(), TEXT("COMMAND ISSUED"))[0]->Tint.A, 0.5f);
}

TEST_F(ExecutionToast, ItShowsTheLastSixLinesOfTheFilteredOutputWithAMarkerWhenThereIsMore)
{
	// 1300 characters on one line, 100 over the 1200 the toast keeps. In the last case the final
	// line break is dropped before the cut, so the 1200 kept are the break before "end" and its
	// three letters, 4 in all, and 1196 characters of this line.
	FString Long;
	for (int32 Index = 0; Index < 130; ++Index)
	{
		Long += TEXT("0123456789");
	}
	struct FCase
	{
		const char* What;
		FQel_ConsoleRecord Record;
		std::vector<std::string> Rows;
	};
	// The limit of six counts output lines and not the marker, so ten lines give seven rows. An
	// empty line inside the output keeps its row, those at the end do not. Where verbose runs are
	// left out the spans meet end to end, 0 + 5 = 5 and 5 + 6 = 11, so dropping the middle one
	// takes "noise" away with its line break and leaves no blank row.
	const FCase Cases[] = {
		{"no output", RecordWith(TEXT("A1"), FString()), {}},
		{"white space only", RecordWith(TEXT("A1"), TEXT(" \n\n\t")), {}},
		{"verbose output only", RecordWith(TEXT("A1"), TEXT("chatter\n"), {Span(0, 8, ELevel::Verbose)}), {}},
		{"six lines", RecordWith(TEXT("A1"), TEXT("1\n2\n3\n4\n5\n6\n")), {"1", "2", "3", "4", "5", "6"}},
		{"ten lines", RecordWith(TEXT("A1"), TEXT("1\n2\n3\n4\n5\n6\n7\n8\n9\n10")), {"...", "5", "6", "7", "8", "9", "10"}},
		{"an empty line inside, none at the end", RecordWith(TEXT("A1"), TEXT("a\n\nb\n\n\n")), {"a", "", "b"}},
		{"verbose runs left out", RecordWith(TEXT("A1"), TEXT("kept\nnoise\nalso\n"), {Span(0, 5, ELevel::Log), Span(5, 6, ELevel::VeryVerbose), Span(11, 5, ELevel::Log)}),
			{"kept", "also"}},
		{"markup is escaped", RecordWith(TEXT("A1"), TEXT("<b> & \"q\"\n")), {"&lt;b&gt; &amp; &quot;q&quot;"}},
		{"more than 1200 characters: the cut starts inside a line", RecordWith(TEXT("A1"), Long + TEXT("\nend\n")),
			{"...", Long.Right(1196).ToUtf8(), "end"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		ShowAt(10.0, Case.Record);
		EXPECT_EQ(Rows(), Case.Rows);
		EXPECT_EQ(Toast->GetOutputBox()->GetVisibility(), Case.Rows.empty() ? EVisibility::Collapsed : EVisibility::HitTestInvisible);
	}
}

TEST_F(ExecutionToast, EachRowTakesTheColourOfTheSpanItStartsIn)
{
	// "fine" Log, "careful" Warning, "broken" Error.
	ShowAt(10.0, RecordWith(TEXT("A1"), TEXT("fine\ncareful\nbroken\n"), {Span(0, 5, ELevel::Log), Span(5, 8, ELevel::Warning), Span(13, 7, ELevel::Error)}));
	const TSharedPtr<SVerticalBox>& Box = Toast->GetOutputBox();
	ASSERT_EQ(Box->GetChildren()->Num(), 3);
	// In row order: Log, Warning, Error. The spans start at 0, 5 and 5 + 8 = 13, which is also
	// where the three lines start, so each row begins in a span of its own.
	const FLinearColor Expected[] = {FLinearColor(0.8f, 0.85f, 0.9f, 1.0f), FLinearColor(1.0f, 0.73f, 0.2f, 1.0f), FLinearColor(1.0f, 0.45f, 0.35f, 1.0f)};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const TSharedRef<SRichTextBlock> Row = StaticCastSharedRef<SRichTextBlock>(Box->GetChildren()->GetChildAt(Index));
		EXPECT_EQ(Row->GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), Expected[Index]) << Index;
		EXPECT_TRUE(Row->GetAutoWrapText());
	}

	// The marker is in the colour of plain output.
	ShowAt(11.0, RecordWith(TEXT("A2"), TEXT("1\n2\n3\n4\n5\n6\n7\n")));
	const TSharedRef<STextBlock> Marker = StaticCastSharedRef<STextBlock>(Toast->GetOutputBox()->GetChildren()->GetChildAt(0));
	EXPECT_EQ(Marker->GetText().ToString(), FString(TEXT("...")));
	EXPECT_EQ(Marker->GetFont(), FSlateFontInfo(FName(TEXT("Regular")), 11.0f));
}

TEST_F(ExecutionToast, LaterOutputOfItsRecordIsLaidOutWithoutMakingItLastLonger)
{
	ShowAt(10.0, RecordWith(TEXT("Run7"), FString()));
	EXPECT_TRUE(Rows().empty());

	struct FStep
	{
		const char* What;
		const TCHAR* Id;
		const TCHAR* Output;
		std::vector<std::string> Rows;
	};
	const FStep Steps[] = {
		{"another record's output", TEXT("Run8"), TEXT("not mine\n"), {}},
		{"its own, the id in another case", TEXT("RUN7"), TEXT("first\n"), {"first"}},
		{"more of it", TEXT("Run7"), TEXT("first\nsecond\n"), {"first", "second"}},
	};
	// The steps build on one another within a single toast, and a record carries the whole output
	// so far, not just the new part. That is why "first" is passed again in the last step and
	// still shows once.
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.What);
		Toast->Update(Step.Id, RecordWith(Step.Id, Step.Output));
		EXPECT_EQ(Rows(), Step.Rows);
	}

	// The same output again, or again in another case, leaves the rows as they are.
	const TSharedRef<SWidget> FirstRow = Toast->GetOutputBox()->GetChildren()->GetChildAt(0);
	Toast->Update(TEXT("Run7"), RecordWith(TEXT("Run7"), TEXT("FIRST\nSECOND\n")));
	EXPECT_EQ(Toast->GetOutputBox()->GetChildren()->GetChildAt(0), FirstRow);
	EXPECT_EQ(Rows(), (std::vector<std::string>{"first", "second"}));

	// Output at 1.9 s is shown, and the toast still goes at 2 s.
	FrameAt(11.9);
	Toast->Update(TEXT("Run7"), RecordWith(TEXT("Run7"), TEXT("first\nsecond\nthird\n")));
	EXPECT_EQ(Rows().size(), 3u);
	FrameAt(12.0);
	EXPECT_FALSE(Toast->IsShown());

	// A hidden toast ignores output.
	Toast->Update(TEXT("Run7"), RecordWith(TEXT("Run7"), TEXT("late\n")));
	EXPECT_FALSE(Toast->IsShown());
	EXPECT_EQ(Toast->GetOutputBox(), nullptr);
}

// Each refused call differs from the accepted one at the end in one thing: no player, an empty
// line, or a world being torn down. The last call thus shows that nothing else held them back.
TEST_F(ExecutionToast, ShowNeedsAPlayerInAViewportOfALiveWorldAndALine)
{
	Toast->Show(nullptr, TEXT("A1"), TEXT("God"), RecordWith(TEXT("A1"), FString()));
	EXPECT_FALSE(Toast->IsShown());
	Toast->Show(Player, TEXT("A1"), FString(), RecordWith(TEXT("A1"), FString()));
	EXPECT_FALSE(Toast->IsShown());
	Game->GetWorld()->bIsTearingDown = true;
	Toast->Show(Player, TEXT("A1"), TEXT("God"), RecordWith(TEXT("A1"), FString()));
	EXPECT_FALSE(Toast->IsShown());
	Game->GetWorld()->bIsTearingDown = false;
	Toast->Show(Player, TEXT("A1"), TEXT("God"), RecordWith(TEXT("A1"), FString()));
	EXPECT_TRUE(Toast->IsShown());
}

TEST_F(ExecutionToast, TheEngineConsoleOpeningHidesItAtOnceOnScreenAndForGoodAtTheNextTick)
{
	ShowAt(10.0);
	FrameAt(10.1);
	ASSERT_TRUE(Toast->IsShown());
	Game->GetConsole()->FakeGotoState(FName(TEXT("Typing")));
	// The visibility follows the engine console before any tick has run; the root still exists
	// here, and the tick in the next frame is what removes it.
	EXPECT_EQ(Toast->GetRoot()->GetVisibility(), EVisibility::Collapsed);
	FrameAt(10.2);
	EXPECT_FALSE(Toast->IsShown());
	EXPECT_TRUE(Game->GetViewportClient()->GetViewportWidgetsForPlayer(Player).IsEmpty());

	// While the engine console is open nothing shows at all.
	ShowAt(10.3);
	EXPECT_FALSE(Toast->IsShown());
}

TEST_F(ExecutionToast, ItGoesWithItsWorldButNotWithAnother)
{
	ShowAt(10.0);
	Toast->DismissForWorld(nullptr);
	EXPECT_TRUE(Toast->IsShown());
	Toast->DismissForWorld(Game->GetWorld());
	EXPECT_FALSE(Toast->IsShown());

	// The world being torn down hides it at the next tick even without being told.
	ShowAt(11.0);
	Game->GetWorld()->bIsTearingDown = true;
	FrameAt(11.1);
	EXPECT_FALSE(Toast->IsShown());
	Game->GetWorld()->bIsTearingDown = false;
}

TEST_F(ExecutionToast, AToastLetGoLeavesTheViewportAndNeverTicksAgain)
{
	ShowAt(10.0);
	// Weak pointers, because a shared one would itself keep the toast or its root alive past the
	// Reset.
	const TWeakPtr<SOverlay> Root = Toast->GetRoot();
	const TWeakPtr<FQel_ConsoleExecutionToast> Weak = Toast;
	Toast.Reset();
	// Nothing else holds it: neither its fade tick nor its widgets' visibility.
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Root.IsValid());
	EXPECT_TRUE(Game->GetViewportClient()->GetViewportWidgetsForPlayer(Player).IsEmpty());
	// No check follows: a tick still registered would run here on a destroyed toast, once within
	// its two seconds and once after them.
	FrameAt(10.5);
	FrameAt(12.5);
}

TEST(ExecutionToastSession, TheSessionsToastGoesWhenItsWorldIsTornDown)
{
	FScopedConfigSystem Config;
	FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	UQel_ConsoleSubsystem* Session = Game.GetLocalPlayer()->GetSubsystem<UQel_ConsoleSubsystem>();
	ASSERT_NE(Session, nullptr);
	TSharedPtr<FQel_ConsoleExecutionToast>& Toast = FQel_ConsoleSubsystemTestAccess::Toast(*Session);
	// Planted in the session's own pointer, so that the teardown of the world has to reach it
	// through the session.
	Toast = MakeShared<FQel_ConsoleExecutionToast>();
	Toast->Show(Game.GetLocalPlayer(), TEXT("A1"), TEXT("God"), FQel_ConsoleRecord());
	ASSERT_TRUE(Toast->IsShown());
	// A second owner, because the session and its pointer, to which Toast refers, may be gone
	// after the teardown.
	const TSharedPtr<FQel_ConsoleExecutionToast> Held = Toast;
	Host.TearDown(Game);
	EXPECT_FALSE(Held->IsShown());
}
