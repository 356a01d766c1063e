// The command label: its markup and escaping, the styles its runs are drawn in, how it fits its text into
// the slot it is given (wrap first, then scale down, centred in the line), and what a repeated SetContent
// pushes to its Slate widgets.
#include "Qel_ConsoleCommandLabel.h"

#include "SlateTestSupport.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

namespace
{
	// The fields follow the order in which the cases are written, label, arguments, description,
	// which is not the parameter order of the label's own SetContent; the fixture's SetContent
	// maps one to the other.
	struct FContent
	{
		FString Label;
		FString Arguments;
		FString Description;
	};

	// A label shown at the top left of a window in a slot of the given width.
	class CommandLabel : public testing::Test
	{
	protected:
		void Show(float SlotWidth)
		{
			Fitted = StaticCastSharedRef<SConsoleFittedText>(Label->TakeWidget());
			// The outer box fills the window and aligns its child to the top left, so the inner
			// box keeps exactly SlotWidth and gets the height the label asks for. Without the
			// alignment the label would be stretched to the window.
			Screen.Window->SetContent(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SBox).WidthOverride(SlotWidth)[Fitted.ToSharedRef()]]);
		}
		void SetContent(const FContent& Content, bool bWrap = true, const FLinearColor& Color = FLinearColor::White)
		{
			Label->SetContent(Content.Label, Content.Arguments, Color, bWrap, Content.Description);
		}
		// Valid only once Fitted is set, by Show or by the test itself. The rich text block is the
		// first child of the fitted text.
		SRichTextBlock& Text() const { return static_cast<SRichTextBlock&>(Fitted->GetChildren()->GetChildAt(0).Get()); }
		// The source text with its tags and escapes still in it, not what is drawn.
		std::string Markup() const { return Text().GetText().ToString().ToUtf8(); }
		// The desired size follows the arrangement by one frame, as in the engine.
		void Settle()
		{
			Screen.Frame();
			Screen.Frame();
		}

		SlateTest::FScopedWindow Screen{FVector2D(400, 120)};
		// The label is a UObject that nothing else here refers to, so the strong pointer is what
		// keeps it from being garbage collected.
		TStrongObjectPtr<UQel_ConsoleCommandLabel> Label{NewObject<UQel_ConsoleCommandLabel>()};
		TSharedPtr<SConsoleFittedText> Fitted;
	};

	TEST(CommandLabelText, EscapingReplacesTheFourMarkupCharactersAmpersandFirst)
	{
		// The order matters: with the ampersand replaced last, "<" would first become "&lt;" and
		// then "&amp;lt;", and the escape itself would be shown.
		EXPECT_EQ(QelConsole::EscapeLabelText(TEXT("a<b> & \"c\"")), FString(TEXT("a&lt;b&gt; &amp; &quot;c&quot;")));
		// Text that already looks escaped is escaped again, so it is drawn as the characters that
		// were typed.
		EXPECT_EQ(QelConsole::EscapeLabelText(TEXT("&lt;")), FString(TEXT("&amp;lt;")));
		EXPECT_EQ(QelConsole::EscapeLabelText(TEXT("plain")), FString(TEXT("plain")));
	}

	TEST_F(CommandLabel, MarkupPutsTheDescriptionFirstAndTheTrimmedArgumentsAfterTwoSpaces)
	{
		struct FCase
		{
			FContent Content;
			const char* Markup;
		};
		// The two spaces belong to the arguments and not to the label, so they appear even when
		// the label is empty. The line break is written only when a label or arguments follow the
		// description, and blanks before the arguments are dropped.
		const FCase Cases[] = {
			{{TEXT("God"), TEXT(""), TEXT("")}, "God"},
			{{TEXT("JoinTeam"), TEXT("   <Team>"), TEXT("")}, "JoinTeam  <Arguments>&lt;Team&gt;</>"},
			{{TEXT("Give"), TEXT("Item Count"), TEXT("Gives \"items\" & more")}, "<Description>Gives &quot;items&quot; &amp; more</>\nGive  <Arguments>Item Count</>"},
			{{TEXT(""), TEXT(""), TEXT("Only a description")}, "<Description>Only a description</>"},
			{{TEXT(""), TEXT("Count"), TEXT("")}, "  <Arguments>Count</>"},
			{{TEXT(""), TEXT("Count"), TEXT("Counts")}, "<Description>Counts</>\n  <Arguments>Count</>"},
			{{TEXT("a<b>"), TEXT(""), TEXT("</>")}, "<Description>&lt;/&gt;</>\na&lt;b&gt;"},
			{{TEXT(""), TEXT(""), TEXT("")}, ""},
		};
		Show(400.0f);
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Markup);
			// From another content first, so that each case is a change.
			SetContent({TEXT("other"), TEXT("x"), TEXT("y")});
			SetContent(Case.Content);
			EXPECT_EQ(Markup(), Case.Markup);
		}
	}

	TEST_F(CommandLabel, RunsAreDrawnInTheirStylesAndMarkupCharactersLiterally)
	{
		SetContent({TEXT("Give<x>"), TEXT("Item"), TEXT("Gives & takes")}, true, FLinearColor(1.0f, 0.5f, 0.0f, 1.0f));
		Show(400.0f);
		Settle();
		// Two lines of 16: taller than the line, so not moved down.
		EXPECT_EQ(SlateTest::PaintDump(*Fitted, Screen.Elements()),
			"L0 text 0,0 104x16 font=Regular/9 tint=(0.34,0.38,0.43,1) \"Gives & takes\"\n"
			"L0 text 0,16 72x16 font=Regular/12 tint=(1,0.5,0,1) \"Give<x>  \"\n"
			"L0 text 72,16 32x16 font=Regular/12 tint=(0.42,0.56,0.68,1) \"Item\"\n");
		// No width is asked for although the text is 104 wide: the slot decides the width and the
		// label answers with a height, here two lines of 16.
		EXPECT_EQ(Fitted->GetDesiredSize(), FVector2D(0, 32));
	}

	TEST_F(CommandLabel, FitsTheTextToItsSlotByWrappingFirstThenScalingDownCentredInTheLine)
	{
		struct FCase
		{
			const char* What;
			FContent Content;
			bool bWrap;
			float SlotWidth;
			// "<scale> at <x>,<y> <local width>x<height>" of the text, "none" when it is not arranged.
			const char* Placement;
			float Height;
		};
		// At 8 per character this is 320 wide, exactly twice the 160 slot of the cases that use
		// it, and it has no space to wrap at.
		const FString Forty(TEXT("abcdefghijabcdefghijabcdefghijabcdefghij"));
		// With a line height of 20, unscaled text of 16 sits at (20 - 16) / 2 = 2, and text at
		// half scale is 8 high and sits at (20 - 8) / 2 = 6. "alpha beta gamma delta" is 176 wide
		// and wraps at 96 into two lines, 32 high, which exceeds the line height and so starts at
		// 0. The long word is 160 wide with no break, so in a slot of 80 it falls back to scale
		// 0.5.
		const FCase Cases[] = {
			{"narrow stays at scale 1, centred in the line", {TEXT("JoinTeam"), TEXT("Team"), TEXT("")}, true, 200.0f, "1 at 0,2 200x16", 20.0f},
			{"too wide without wrap scales to the slot, still centred at half scale", {Forty, TEXT(""), TEXT("")}, false, 160.0f, "0.5 at 0,6 320x16", 20.0f},
			{"with wrap it wraps instead of scaling", {TEXT("alpha beta gamma delta"), TEXT(""), TEXT("")}, true, 96.0f, "1 at 0,0 96x32", 32.0f},
			{"a word longer than the slot is scaled after wrapping", {TEXT("Supercalifragilistic"), TEXT(""), TEXT("")}, true, 80.0f, "0.5 at 0,6 160x16", 20.0f},
			{"width 0 places nothing and keeps the line height", {TEXT("God"), TEXT(""), TEXT("")}, true, 0.0f, "none", 20.0f},
			{"a description alone has no line height: exactly the scaled text", {TEXT(""), TEXT(""), Forty}, false, 160.0f, "0.5 at 0,0 320x16", 8.0f},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			// A fresh label for each case, so no wrap width or scale is carried over from the slot
			// before.
			Label.Reset(NewObject<UQel_ConsoleCommandLabel>());
			SetContent(Case.Content, Case.bWrap);
			Show(Case.SlotWidth);
			Settle();

			std::string Placement = "none";
			// Text that drew no elements was not arranged, as in the case of width 0; its cached
			// geometry would say nothing about this case.
			if (!SlateTest::ElementsOf(Screen.Elements(), Text()).IsEmpty())
			{
				const FGeometry& Geometry = Text().GetCachedGeometry();
				// Dividing by the fitted text's own scale leaves the fit alone, without any scale
				// of the window. The size is local, before scaling: 320x16 at 0.5 covers 160x8.
				Placement = SlateTest::ShortNumber(Geometry.Scale / Fitted->GetCachedGeometry().Scale) + " at " + SlateTest::ShortNumber(Geometry.Position.X) + "," +
					SlateTest::ShortNumber(Geometry.Position.Y) + " " + SlateTest::ShortNumber(Geometry.Size.X) + "x" + SlateTest::ShortNumber(Geometry.Size.Y);
			}
			EXPECT_EQ(Placement, Case.Placement);
			EXPECT_EQ(Fitted->GetDesiredSize(), FVector2D(0, Case.Height));
			EXPECT_EQ(Fitted->GetCachedGeometry().GetLocalSize().Y, Case.Height) << "the slot gives the label the height it asks for";
		}
	}

	TEST(ConsoleFittedText, FitScaleIsOneUntilAWidthIsAllottedAndForATextOfNoWidth)
	{
		const TSharedRef<SConsoleFittedText> Fitted = SNew(SConsoleFittedText).Text(SNew(SRichTextBlock));
		// Nothing has been arranged yet, so there is no width to fit to and the scale stays 1.
		EXPECT_EQ(Fitted->FitScale(500.0f), 1.0f);
		SlateTest::FScopedWindow Screen(FVector2D(100, 40));
		Screen.Window->SetContent(Fitted);
		Screen.Frame();
		// The window allots 100, so a text 400 wide gets 100 / 400 = 0.25. A text 50 wide would
		// come to 2 and is held at 1, and a text of no width gives 1 rather than a division by
		// zero.
		EXPECT_EQ(Fitted->FitScale(400.0f), 0.25f);
		EXPECT_EQ(Fitted->FitScale(50.0f), 1.0f) << "never enlarged";
		EXPECT_EQ(Fitted->FitScale(0.0f), 1.0f);
		EXPECT_FALSE(Fitted->GetCanTick());
		EXPECT_EQ(Fitted->GetClipping(), EWidgetClipping::ClipToBoundsAlways);
	}

	TEST_F(CommandLabel, ReWrapsOnlyWhenTheWidthOrTheWrapSettingsChange)
	{
		SetContent({TEXT("JoinTeam"), TEXT("Team"), TEXT("")});
		// Built by hand instead of through Show, because the test needs the slot later to change
		// its width. TakeWidget gives back the same widget while one is alive, so the second call
		// below yields the one inside the slot.
		TSharedRef<SBox> Slot = SNew(SBox).WidthOverride(200.0f)[Label->TakeWidget()];
		Fitted = StaticCastSharedRef<SConsoleFittedText>(Label->TakeWidget());
		Screen.Window->SetContent(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[Slot]);
		Settle();
		// The count is taken after the layout has settled; an equal count later means that neither
		// another frame nor the same content caused new layout work.
		const int32 Settled = Fitted->GetInvalidationCount();
		Screen.Frame();
		SetContent({TEXT("JoinTeam"), TEXT("Team"), TEXT("")});
		Screen.Frame();
		EXPECT_EQ(Fitted->GetInvalidationCount(), Settled) << "the same width and content";
		EXPECT_EQ(Text().GetWrapTextAt(), 200.0f);

		SetContent({TEXT("JoinTeam"), TEXT("Team"), TEXT("")}, false);
		EXPECT_FALSE(Fitted->GetWrap());
		Screen.Frame();
		EXPECT_EQ(Text().GetWrapTextAt(), 0.0f) << "no wrapping once it is off";
		EXPECT_GT(Fitted->GetInvalidationCount(), Settled);

		const int32 Unwrapped = Fitted->GetInvalidationCount();
		// The text is 14 characters, 112 wide, and still fits into 120 at scale 1, so it is the
		// changed width itself that invalidates, even with wrapping off.
		Slot->SetWidthOverride(120.0f);
		Screen.Frame();
		EXPECT_GT(Fitted->GetInvalidationCount(), Unwrapped);
	}

	TEST_F(CommandLabel, SetContentRedrawsChangesOnlyAndALetterCaseChangeIsNone)
	{
		SetContent({TEXT("JoinTeam"), TEXT("Team"), TEXT("")});
		Show(400.0f);
		// The new casing counts as equal to the old, so nothing is pushed and the first casing
		// stays on screen.
		SetContent({TEXT("JOINTEAM"), TEXT("team"), TEXT("")});
		EXPECT_EQ(Markup(), "JoinTeam  <Arguments>Team</>") << "strings compare ignoring case, as the engine's do";

		// Colour is compared apart from the strings: the text is the same as before, yet the style
		// has to take the new colour.
		SetContent({TEXT("JoinTeam"), TEXT("Team"), TEXT("")}, true, FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
		EXPECT_EQ(Text().GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
		EXPECT_EQ(Text().GetTextStyle().Font.Size, 12.0f);
		EXPECT_EQ(Markup(), "JoinTeam  <Arguments>Team</>");

		// A label that becomes a description alone takes the description's style and no line height.
		SetContent({TEXT(""), TEXT(""), TEXT("Only this")}, true, FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
		// The base font goes from the label's 12 to the description's 9, while the base colour
		// remains the one passed in.
		EXPECT_EQ(Text().GetTextStyle().Font.Size, 9.0f);
		EXPECT_EQ(Text().GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
		EXPECT_EQ(Fitted->GetLineHeight(), 0.0f);
	}

	TEST_F(CommandLabel, ARebuiltLabelShowsTheLastContentGiven)
	{
		SetContent({TEXT("Before"), TEXT(""), TEXT("")});
		Show(400.0f);
		// The old widget has to go completely. The window content and Fitted also hold it, and
		// while either does TakeWidget could hand back the old widget instead of building a new
		// one.
		Label->ReleaseSlateResources(true);
		Screen.Window->SetContent(SNew(SBox));
		Fitted.Reset();
		// Set while the label has no widget, so the values must be kept in the label and applied
		// when Show builds the next one.
		SetContent({TEXT("After"), TEXT("Arg"), TEXT("")}, false, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
		Show(400.0f);
		EXPECT_EQ(Markup(), "After  <Arguments>Arg</>");
		EXPECT_EQ(Text().GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
		EXPECT_FALSE(Fitted->GetWrap());
		EXPECT_EQ(Fitted->GetLineHeight(), 20.0f);
	}
}
