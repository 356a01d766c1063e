#include "QelTerminalSession.h"
#include "SlateTestSupport.h"
#include "TerminalTestSupport.h"

#include "HAL/PlatformTime.h"
#include "Input/Reply.h"
#include "QelPngCanvas.h"
#include "Rendering/DrawElements.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "TemporaryDirectory.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	using QelTerminal::FTerminalInput;

	using TerminalTest::Modifiers;

	std::string Number(double Value) { return SlateTest::ShortNumber(Value); }

	// Takes focus and every key and pointer event, and writes down what reached it.
	class SInputRecorder final : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SInputRecorder) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&) {}
		bool SupportsKeyboardFocus() const override { return true; }

		FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override
		{
			Add("down " + Modifiers(Event.GetModifierKeys()) + Event.GetKey().ToString().ToUtf8() + (Event.IsRepeat() ? " repeat" : ""));
			return FReply::Handled();
		}
		FReply OnKeyUp(const FGeometry&, const FKeyEvent& Event) override
		{
			Add("up " + Event.GetKey().ToString().ToUtf8());
			return FReply::Handled();
		}
		FReply OnKeyChar(const FGeometry&, const FCharacterEvent& Event) override
		{
			Add("char " + std::to_string(static_cast<uint32>(Event.GetCharacter())));
			return FReply::Handled();
		}
		FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent& Event) override { return Pointer("press", Event); }
		FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent& Event) override { return Pointer("release", Event); }
		FReply OnMouseMove(const FGeometry&, const FPointerEvent& Event) override { return Pointer("move", Event); }
		FReply OnMouseWheel(const FGeometry&, const FPointerEvent& Event) override { return Pointer("wheel " + Number(Event.GetWheelDelta()), Event); }

		std::string Take() { return std::exchange(Log, std::string()); }

	private:
		FReply Pointer(const std::string& What, const FPointerEvent& Event)
		{
			std::string Held;
			for (const FKey& Button : Event.GetPressedButtons())
			{
				Held += (Held.empty() ? "" : ",") + Button.ToString().ToUtf8();
			}
			Add(What + " " + Modifiers(Event.GetModifierKeys()) + Event.GetEffectingButton().ToString().ToUtf8() + " @" + Number(Event.GetScreenSpacePosition().X) + ","
				+ Number(Event.GetScreenSpacePosition().Y) + " held " + Held);
			return FReply::Handled();
		}
		void Add(const std::string& Line) { Log += (Log.empty() ? "" : " | ") + Line; }

		std::string Log;
	};

	// Paints a white box over the first ten cells of the top row and "open" from its second cell, the way
	// a console's background covers the game's HUD.
	class SPanelPainter final : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SPanelPainter) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&) {}

	protected:
		int32 OnPaint(const FPaintArgs&, const FGeometry& Geometry, const FSlateRect&, FSlateWindowElementList& Elements, int32 LayerId, const FWidgetStyle&, bool) const override
		{
			FSlateDrawElement::MakeBox(Elements, LayerId, Geometry.ToPaintGeometry(FVector2D(80, 16), FSlateLayoutTransform()), FAppStyle::GetBrush("WhiteBrush"),
				ESlateDrawEffect::None, FLinearColor(0.0f, 0.0f, 1.0f, 1.0f));
			FSlateDrawElement::MakeText(Elements, LayerId + 1, Geometry.ToPaintGeometry(FVector2D(32, 16), FSlateLayoutTransform(FVector2D(8, 0))), TEXT("open"),
				FCoreStyle::GetDefaultFontStyle("Regular", 10));
			return LayerId + 1;
		}
	};

	struct FSessionFixture
	{
		explicit FSessionFixture(double RepeatSeconds = 0.0, const TCHAR* HudLine = TEXT(""))
		{
			Screen.Window->SetContent(Recorder);
			FQelTerminalSession::FOptions Options;
			Options.RepeatSeconds = RepeatSeconds;
			Options.HudLine = HudLine;
			Session = MakeUnique<FQelTerminalSession>(Screen.Window, [this](float Delta) {
				++Steps;
				Screen.Frame(Delta);
			}, Options);
			Session->SetSize(40, 11);
			Screen.Frame();
			FSlateApplication::Get().SetKeyboardFocus(Recorder);
		}

		std::string Feed(const char* Bytes)
		{
			for (const FTerminalInput& Event : QelTerminal::DecodeTerminalInput(Bytes, true).Events)
			{
				Session->Feed(Event);
			}
			return Recorder->Take();
		}

		SlateTest::FScopedWindow Screen;
		TSharedRef<SInputRecorder> Recorder = SNew(SInputRecorder);
		TUniquePtr<FQelTerminalSession> Session;
		int32 Steps = 0;
	};
}

TEST(TerminalSession, AKeyIsKeyDownItsCharacterAndKeyUpAndTheWindowTakesTheTerminalButTheStatusLine)
{
	FSessionFixture Fixture;
	EXPECT_EQ(Fixture.Screen.Window->GetClientSizeInScreen(), FVector2D(40 * 8, 10 * 16));
	struct FCase
	{
		const char* Bytes;
		const char* Reached;
	};
	const FCase Cases[] = {
		{"J", "down Shift+J | char 74 | up J"},
		{"\x1b`", "down Alt+Tilde | up Tilde"},
		{"\x1b[109;5u", "down Ctrl+M | up M"},
		{"\r", "down Enter | up Enter"},
		// A character no key types comes alone; one outside the basic plane as its two UTF-16 units.
		{"\xc3\xa9", "char 233"},
		{"\xf0\x9f\x8e\xae", "char 55356 | char 57262"},
		// Ctrl+C is the front end's: it reaches nothing.
		{"\x03", ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(std::string(Case.Bytes)));
		EXPECT_EQ(Fixture.Feed(Case.Bytes), Case.Reached);
	}
	EXPECT_TRUE(Fixture.Session->WantsQuit());
}

TEST(TerminalSession, TheMouseActsAtTheCentreOfItsCellWithTheButtonsHeldAndItsModifiers)
{
	FSessionFixture Fixture;
	struct FCase
	{
		const char* Bytes;
		const char* Reached;
	};
	const FCase Cases[] = {
		{"\x1b[<0;13;5M", "press LeftMouseButton @100,72 held LeftMouseButton"},
		{"\x1b[<32;15;5M", "move None @116,72 held LeftMouseButton"},
		{"\x1b[<0;15;5m", "release LeftMouseButton @116,72 held "},
		{"\x1b[<16;2;1M\x1b[<16;2;1m", "press Ctrl+LeftMouseButton @12,8 held LeftMouseButton | release Ctrl+LeftMouseButton @12,8 held "},
		{"\x1b[<65;1;10M", "wheel -1 None @4,152 held "},
		{"\x1b[<35;40;3M", "move None @316,40 held "},
		// The last row is the status line: nothing there reaches the window.
		{"\x1b[<0;5;11M\x1b[<0;5;11m", ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(std::string(Case.Bytes)));
		EXPECT_EQ(Fixture.Feed(Case.Bytes), Case.Reached);
	}
}

TEST(TerminalSession, F2OpensTheChordPromptInTheStatusLineAndEnterSendsTheChord)
{
	FSessionFixture Fixture;
	EXPECT_EQ(Fixture.Session->GetStatusLine().ToUtf8(), "Alt+Tilde console \xc2\xb7 Tilde engine console \xc2\xb7 F2 chord \xc2\xb7 Ctrl+C quit");
	EXPECT_EQ(Fixture.Feed("\x1bOQ"), "");
	EXPECT_EQ(Fixture.Feed("ctrl+shift+h"), "");
	EXPECT_EQ(Fixture.Session->GetStatusLine().ToUtf8(), "chord> ctrl+shift+h");
	// The pointer goes on reaching the window while the prompt is open.
	EXPECT_EQ(Fixture.Feed("\x1b[<35;1;1M"), "move None @4,8 held ");
	EXPECT_EQ(Fixture.Feed("\r"), "down Ctrl+Shift+H | up H");
	EXPECT_FALSE(Fixture.Session->GetChordPrompt().IsOpen());
	EXPECT_EQ(Fixture.Feed("\x1bOQ\x1b"), "");
	EXPECT_EQ(Fixture.Feed("a"), "down A | char 97 | up A");
}

TEST(TerminalSession, TheStatusLineEndsWithTheHoveredWidgetsToolTip)
{
	FSessionFixture Fixture;
	Fixture.Recorder->SetToolTipText(FText::FromString(TEXT("Records input")));
	Fixture.Feed("\x1b[<35;3;3M");
	EXPECT_TRUE(Fixture.Session->GetStatusLine().EndsWith(TEXT("Ctrl+C quit  Records input"), ESearchCase::CaseSensitive)) << Fixture.Session->GetStatusLine().ToUtf8();
}

// A tool tip is outside text: its line break must not reach the terminal, and a wide glyph must take the two
// cells the terminal gives it, or the rest of the line would stand one cell off.
TEST(TerminalSession, TheStatusLineShowsAToolTipsControlsAsPicturesAndItsWideGlyphsInTwoCells)
{
	FSessionFixture Fixture;
	Fixture.Session->SetSize(160, 11);
	const FString ToolTip = TEXT("a\nb\u65E5\U0001F600c");
	Fixture.Recorder->SetToolTipText(FText::FromString(ToolTip));
	Fixture.Feed("\x1b[<35;3;3M");
	const QelTerminal::FCellGrid Screen = Fixture.Session->ComposeScreen();
	const int32 Row = Screen.GetRows() - 1;
	EXPECT_TRUE(Screen.GetRowText(Row).EndsWith(TEXT("quit  a\u240Ab\u65E5\U0001F600c"), ESearchCase::CaseSensitive)) << Screen.GetRowText(Row).ToUtf8();
	// What comes before the tool tip is one cell a unit.
	const int32 First = Fixture.Session->GetStatusLine().Len() - ToolTip.Len();
	const uint32 Expected[] = {'a', 0x240A, 'b', 0x65E5, 0, 0x1F600, 0, 'c'};
	for (int32 Offset = 0; Offset < static_cast<int32>(std::size(Expected)); ++Offset)
	{
		const QelTerminal::FCell& Cell = Screen.At(First + Offset, Row);
		EXPECT_EQ(Cell.CodePoint, Expected[Offset]) << "cell " << Offset;
		EXPECT_EQ(Cell.bContinuation, Expected[Offset] == 0) << "cell " << Offset;
	}
}

TEST(TerminalSession, AKeyRepeatedWithinTheWindowReachesTheWindowAsARepeat)
{
	FSessionFixture Fixture(0.06);
	const FTerminalInput L = QelTerminal::DecodeTerminalInput("\x0c", true).Events[0];
	Fixture.Session->Feed(L, 1.0);
	Fixture.Session->Feed(L, 1.03);
	Fixture.Session->Feed(L, 1.2);
	EXPECT_EQ(Fixture.Recorder->Take(), "down Ctrl+L | up L | down Ctrl+L repeat | up L | down Ctrl+L | up L");
}

TEST(TerminalSession, TheGameRunsInWholeFramesWithTheManualClock)
{
	QelTime::FManualClockScope Clock(100.0);
	FSessionFixture Fixture;
	EXPECT_EQ(Fixture.Session->RunFor(0.5), 30);
	EXPECT_EQ(Fixture.Steps, 30);
	EXPECT_NEAR(FPlatformTime::Seconds(), 100.5, 1e-6);
	// A part of a frame waits for the rest of it.
	EXPECT_EQ(Fixture.Session->RunFor(0.01), 0);
	EXPECT_EQ(Fixture.Session->RunUntil(0.52), 1);
	EXPECT_EQ(Fixture.Session->RunUntil(0.52), 0);
	EXPECT_NEAR(Fixture.Session->GetGameSeconds(), 31.0 / 60.0, 1e-9);
	// A minute of frames still ends on a whole frame.
	EXPECT_EQ(Fixture.Session->RunUntil(60.0), 3600 - 31);
}

// The HUD lies under the window's paint, which covers it where a box is opaque; the status line is the
// bottom row whatever the window paints.
TEST(TerminalSession, TheScreenIsTheHudUnderTheWindowsPaintWithTheStatusLineAtTheBottom)
{
	FSessionFixture Fixture(0.0, TEXT("0123456789ABCDEFGHIJ"));
	const QelTerminal::FCellGrid Closed = Fixture.Session->ComposeScreen();
	EXPECT_EQ(Closed.GetColumns(), 40);
	EXPECT_EQ(Closed.GetRows(), 11);
	EXPECT_EQ(Closed.GetRowText(0).ToUtf8(), "0123456789ABCDEFGHIJ");
	EXPECT_EQ(Closed.GetRowText(10), Fixture.Session->GetStatusLine().Left(40));

	Fixture.Screen.Window->SetContent(SNew(SPanelPainter));
	Fixture.Session->RunFor(1.0 / 60.0);
	const QelTerminal::FCellGrid Open = Fixture.Session->ComposeScreen();
	EXPECT_EQ(Open.GetRowText(0).ToUtf8(), " open     ABCDEFGHIJ");
	EXPECT_EQ(Open.GetRowText(10), Fixture.Session->GetStatusLine().Left(40));
	EXPECT_EQ(Open.At(0, 0).Background, FLinearColor(0.0f, 0.0f, 1.0f, 1.0f));
	EXPECT_NE(Open.At(0, 10).Background, Open.At(0, 0).Background);
}

TEST(TerminalSession, TheScreensPictureIsItsCellsAtOneAndAQuarterPixelsPerUnit)
{
	if (QelTerminal::FPngCanvas::FindMonospaceFont().IsEmpty())
	{
		GTEST_SKIP() << "DejaVu Sans Mono is not installed";
	}
	FSessionFixture Fixture(0.0, TEXT("HUD"));
	Fixture.Screen.Window->SetContent(SNew(SPanelPainter));
	Fixture.Session->RunFor(1.0 / 60.0);
	FTemporaryDirectory Folder;
	const FString Path = Folder.Path() + TEXT("/screen.png");
	FString Error;
	ASSERT_TRUE(Fixture.Session->WritePicture(Path, Error)) << Error.ToUtf8();

	QelTerminal::FPngCanvas Picture(400, 220, FColor(1, 2, 3));
	ASSERT_TRUE(Picture.DrawImage(Path, {0, 0, 400, 220}, FColor::White, {0, 0, 400, 220}, Error)) << Error.ToUtf8();
	// 40 × 11 cells of 10 × 20 pixels: the panel's box over the first ten cells, black beside it, the
	// status line's background at the bottom.
	EXPECT_EQ(Picture.GetPixel(2, 18), FColor(0, 0, 255));
	EXPECT_EQ(Picture.GetPixel(150, 100), FColor(0, 0, 0));
	EXPECT_EQ(Picture.GetPixel(399, 219), FColor(48, 52, 58));
	// "open" is drawn in the panel's second cell.
	int32 Lit = 0;
	for (int32 Y = 0; Y < 20; ++Y)
	{
		for (int32 X = 10; X < 20; ++X)
		{
			Lit += Picture.GetPixel(X, Y) != FColor(0, 0, 255) ? 1 : 0;
		}
	}
	EXPECT_GT(Lit, 5);
}
