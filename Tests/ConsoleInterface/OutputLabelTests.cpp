// The rich text of one output message: its markup, its style by level and the settings of its text block;
// and the output label that shows one, pushing only what changed.
#include "Qel_ConsoleOutputLabel.h"
#include "SlateTestSupport.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

#include <string>

// Runs FormatOutput alone, without a widget, and compares the exact markup.
TEST(OutputText, TheCategoryPrefixIsPickedOutOnlyWhereALineStartsWithItAndEverythingIsEscaped)
{
	struct FCase
	{
		const char* What;
		const TCHAR* Text;
		const TCHAR* Category;
		const char* Markup;
	};
	// The prefix is looked for in the raw text with exact letter case and escaped afterwards, so
	// category A&B is found in "[A&B] ok" and written as A&amp;B inside its tag. Tags that occur
	// in the message come out as entities, so a message cannot style itself.
	const FCase Cases[] = {
		{"a categorised line", TEXT("[LogTemp] a < b\n"), TEXT("LogTemp"), "<Category>[LogTemp]</> a &lt; b\n"},
		{"another case is not the prefix", TEXT("[logtemp] x\n[LogTemp] y"), TEXT("LogTemp"), "[logtemp] x\n<Category>[LogTemp]</> y"},
		{"not at the start", TEXT("see [LogTemp]"), TEXT("LogTemp"), "see [LogTemp]"},
		{"empty lines stay", TEXT("[LogNet] a\n\n[LogNet] b"), TEXT("LogNet"), "<Category>[LogNet]</> a\n\n<Category>[LogNet]</> b"},
		{"no category: all escaped", TEXT("<Category>x</> & \"q\""), TEXT(""), "&lt;Category&gt;x&lt;/&gt; &amp; &quot;q&quot;"},
		{"a category that needs escaping", TEXT("[A&B] ok"), TEXT("A&B"), "<Category>[A&amp;B]</> ok"},
	};
	for (const FCase& Case : Cases)
	{
		const FQel_ConsoleOutputMessage Message(Case.Text, EQel_ConsoleOutputLevel::Log, Case.Category);
		EXPECT_EQ(QelConsole::FormatOutput(Message).ToString().ToUtf8(), std::string(Case.Markup)) << Case.What;
	}
}

TEST(OutputText, MakeTextWrapsOrEndsInAnEllipsisInTheLevelsStyle)
{
	// One message is built both ways, so the differences below come from the wrap argument alone.
	const FQel_ConsoleOutputMessage Warning(TEXT("[LogTemp] careful"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp"));
	const TSharedRef<SRichTextBlock> Wrapped = UQel_ConsoleOutputLabel::MakeText(Warning, true);
	EXPECT_EQ(Wrapped->GetText().ToString(), FString(TEXT("<Category>[LogTemp]</> careful")));
	EXPECT_EQ(Wrapped->GetTextStyle().Font, FSlateFontInfo(FName(TEXT("Regular")), 11.0f));
	EXPECT_EQ(Wrapped->GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor(1.0f, 0.73f, 0.2f, 1.0f));
	EXPECT_TRUE(Wrapped->GetAutoWrapText());
	// Lets a word longer than the line break in the middle, where wrapping at spaces would leave
	// it running past the edge.
	EXPECT_EQ(Wrapped->GetWrappingPolicy(), ETextWrappingPolicy::AllowPerCharacterWrapping);
	EXPECT_EQ(Wrapped->GetOverflowPolicy(), ETextOverflowPolicy::Clip);

	const TSharedRef<SRichTextBlock> Unwrapped = UQel_ConsoleOutputLabel::MakeText(Warning, false);
	EXPECT_FALSE(Unwrapped->GetAutoWrapText());
	// Clip goes with wrapping and Ellipsis with a single line; the label has to switch both
	// settings together.
	EXPECT_EQ(Unwrapped->GetOverflowPolicy(), ETextOverflowPolicy::Ellipsis);

	// The category run takes the "Category" style of the output's own style set.
	Wrapped->SlatePrepass(1.0f);
	// The styles are read after the prepass, which lays the text out and resolves the markup's
	// runs to their styles.
	const TArray<FTextBlockStyle>& Styles = Wrapped->GetTextLayout().GetStyles();
	// Searches the whole list, since the text around the category run brings its own size 11 style
	// with it.
	const bool bHasCategoryStyle = Styles.ContainsByPredicate([](const FTextBlockStyle& Style)
		{
			return Style.Font == FSlateFontInfo(FName(TEXT("Regular")), 9.0f) && Style.ColorAndOpacity.GetSpecifiedColor() == FLinearColor(0.43f, 0.55f, 0.63f, 1.0f);
		});
	EXPECT_TRUE(bHasCategoryStyle);
	EXPECT_EQ(QelConsole::MessageStyle(EQel_ConsoleOutputLevel::Verbose).ColorAndOpacity.GetSpecifiedColor(), FLinearColor(0.5f, 0.56f, 0.63f, 1.0f));
}

TEST(OutputText, EachLevelHasItsColourAndAnyOtherValueTheDefault)
{
	struct FCase
	{
		EQel_ConsoleOutputLevel Level;
		FLinearColor Color;
	};
	const FLinearColor Default(0.8f, 0.85f, 0.9f, 1.0f);
	// Error shares its colour with Fatal, and Verbose with VeryVerbose. 200 is none of the listed
	// levels and must fall through to the default colour instead of failing.
	const FCase Cases[] = {
		{EQel_ConsoleOutputLevel::Log, Default},
		{EQel_ConsoleOutputLevel::Display, Default},
		{EQel_ConsoleOutputLevel::Warning, FLinearColor(1.0f, 0.73f, 0.2f, 1.0f)},
		{EQel_ConsoleOutputLevel::Error, FLinearColor(1.0f, 0.45f, 0.35f, 1.0f)},
		{EQel_ConsoleOutputLevel::Fatal, FLinearColor(1.0f, 0.45f, 0.35f, 1.0f)},
		{EQel_ConsoleOutputLevel::Verbose, FLinearColor(0.5f, 0.56f, 0.63f, 1.0f)},
		{EQel_ConsoleOutputLevel::VeryVerbose, FLinearColor(0.5f, 0.56f, 0.63f, 1.0f)},
		{static_cast<EQel_ConsoleOutputLevel>(200), Default},
	};
	for (const FCase& Case : Cases)
	{
		const FTextBlockStyle Style = QelConsole::MessageStyle(Case.Level);
		EXPECT_EQ(Style.ColorAndOpacity.GetSpecifiedColor(), Case.Color) << static_cast<int>(Case.Level);
		// The level changes the colour but not the font.
		EXPECT_EQ(Style.Font, FSlateFontInfo(FName(TEXT("Regular")), 11.0f));
	}
}

namespace
{
	// A label shown in a slot 160 wide (20 cells).
	class OutputLabel : public testing::Test
	{
	protected:
		// Must run before Text or Paint, which both dereference Shown. The outer box aligns left
		// and top, so the inner one keeps its 160 units instead of being stretched over the 320 of
		// the window.
		void Show()
		{
			Shown = Label->TakeWidget();
			Screen.Window->SetContent(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SBox).WidthOverride(160.0f)[Shown.ToSharedRef()]]);
		}
		// The unchecked cast relies on the label's widget being the rich text block itself, with
		// no wrapper around it.
		SRichTextBlock& Text() const { return static_cast<SRichTextBlock&>(*Shown); }
		// Wrapping at the arranged width shows from the frame after it was painted, as in the engine.
		std::string Paint()
		{
			Screen.Frame();
			Screen.Frame();
			return SlateTest::PaintDump(*Shown, Screen.Elements());
		}

		SlateTest::FScopedWindow Screen{FVector2D(320, 80)};
		// Held strongly so that garbage collection cannot take the label during a test.
		TStrongObjectPtr<UQel_ConsoleOutputLabel> Label{NewObject<UQel_ConsoleOutputLabel>()};
		TSharedPtr<SWidget> Shown;
	};

	TEST_F(OutputLabel, ShowsThePrefixInTheCategoryStyleAndTheRestLiterallyInTheLevelsColour)
	{
		Label->SetContent(FQel_ConsoleOutputMessage(TEXT("[LogTemp] a < b\n[logtemp] c"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp")), false);
		Show();
		// Each character is 8 units wide: "[LogTemp]" has 9, so 72, and the rest of the line
		// starts at x 72. The second line, 16 lower, stays one run because its prefix differs in
		// case.
		EXPECT_EQ(Paint(),
			"L0 text 0,0 72x16 font=Regular/9 tint=(0.43,0.55,0.63,1) \"[LogTemp]\"\n"
			"L0 text 72,0 48x16 font=Regular/11 tint=(1,0.73,0.2,1) \" a < b\"\n"
			"L0 text 0,16 88x16 font=Regular/11 tint=(1,0.73,0.2,1) \"[logtemp] c\"\n");
	}

	TEST_F(OutputLabel, TurningWrappingOffEndsAnOverLongLineInAnEllipsis)
	{
		// 27 characters against a line of 20: "one two three four" takes 18 and " five" would make
		// it 23, so the wrapped text breaks before "five".
		const FQel_ConsoleOutputMessage Long(TEXT("one two three four five six"), EQel_ConsoleOutputLevel::Log, TEXT(""));
		Label->SetContent(Long, true);
		Show();
		Paint();
		EXPECT_EQ(SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Shown)), "one two three four\nfive six\n");

		// Changes the wrapping of a label already on screen, without Show, so the new setting has
		// to reach the existing widget. The 18 characters, a space and the ellipsis then fill the
		// 20 cells exactly.
		Label->SetContent(Long, false);
		EXPECT_EQ(Text().GetOverflowPolicy(), ETextOverflowPolicy::Ellipsis);
		Paint();
		EXPECT_EQ(SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Shown)), "one two three four \u2026\n");

		// Turning wrapping back on must also undo the ellipsis, or the wrapped text would keep the
		// single-line policy.
		Label->SetContent(Long, true);
		EXPECT_EQ(Text().GetOverflowPolicy(), ETextOverflowPolicy::Clip);
		EXPECT_TRUE(Text().GetAutoWrapText());
	}

	TEST_F(OutputLabel, SetContentPushesWhatChangedAndALetterCaseChangeIsNone)
	{
		Label->SetContent(FQel_ConsoleOutputMessage(TEXT("[LogNet] ok"), EQel_ConsoleOutputLevel::Log, TEXT("LogNet")), false);
		Show();
		// Text and category differ from the first message in letter case alone and the level is
		// the same, so nothing is pushed and the widget keeps its old spelling.
		Label->SetContent(FQel_ConsoleOutputMessage(TEXT("[LOGNET] OK"), EQel_ConsoleOutputLevel::Log, TEXT("lognet")), false);
		EXPECT_EQ(Text().GetText().ToString(), FString(TEXT("<Category>[LogNet]</> ok"))) << "text and category compare ignoring case, as the engine's strings do";

		// Now the level differs: the style is pushed by itself, and the text still has the
		// spelling of the first message.
		Label->SetContent(FQel_ConsoleOutputMessage(TEXT("[LOGNET] OK"), EQel_ConsoleOutputLevel::Error, TEXT("lognet")), false);
		EXPECT_EQ(Text().GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor(1.0f, 0.45f, 0.35f, 1.0f));
		EXPECT_EQ(Text().GetText().ToString(), FString(TEXT("<Category>[LogNet]</> ok")));

		// A real change of wording, at the same level, replaces the text.
		Label->SetContent(FQel_ConsoleOutputMessage(TEXT("[LogNet] failed"), EQel_ConsoleOutputLevel::Error, TEXT("LogNet")), false);
		EXPECT_EQ(Text().GetText().ToString(), FString(TEXT("<Category>[LogNet]</> failed")));

		// A rebuilt label shows the last message given, in its level and wrapping.
		Label->ReleaseSlateResources(true);
		// The label has let go of its widget, so it has to remember this content until Show builds
		// a new one.
		Label->SetContent(FQel_ConsoleOutputMessage(TEXT("later"), EQel_ConsoleOutputLevel::Verbose, TEXT("")), true);
		Show();
		EXPECT_EQ(Text().GetText().ToString(), FString(TEXT("later")));
		EXPECT_EQ(Text().GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor(0.5f, 0.56f, 0.63f, 1.0f));
		EXPECT_TRUE(Text().GetAutoWrapText());
	}
}
