// Text metrics and layout: 8 units per code point (16 for wide ones), 16 per line; wrapping at spaces,
// per-character wrapping, ellipsis; the rich-text markup; what the text widgets paint.
#include "Fonts/FontMeasure.h"
#include "Framework/Text/RichTextMarkupParser.h"
#include "Framework/Text/SlateTextLayout.h"
#include "SlateTestSupport.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Widgets/Text/SRichTextBlock.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	std::vector<std::string> LinesOf(const FString& Text, float Wrap, ETextWrappingPolicy Policy = ETextWrappingPolicy::DefaultWrapping)
	{
		std::vector<std::string> Lines;
		// The text goes in as one run with index 0. A Wrap of 0 means no wrapping, so then only
		// line feeds separate lines.
		for (const FSlateLaidOutLine& Line : SlateTextLayout::Layout({FSlateTextRun{Text, 0}}, Wrap, Policy))
		{
			Lines.push_back(Line.GetText().ToUtf8());
		}
		return Lines;
	}
}

TEST(SlateFontMeasure, EveryFontAdvancesByCodePointAtItsScale)
{
	struct FCase
	{
		FString Text;
		float Scale;
		FVector2D Expected;
	};
	// Three narrow characters give 3 x 8 = 24, and half the scale gives 12 x 8. Empty text is 0
	// wide but keeps the height of a line. The surrogate pair is two units of the string but one
	// wide code point, so it measures 16 and not 32.
	const FCase Cases[] = {
		{TEXT("abc"), 1.0f, {24, 16}},
		{TEXT(""), 1.0f, {0, 16}},
		{TEXT("abc"), 0.5f, {12, 8}},
		{FString(u"\U0001F600"), 1.0f, {16, 16}}, // one wide code point in a surrogate pair
		{FString(u"\u00e9x"), 1.0f, {16, 16}},
		{FString(u"\u65e5\u672c"), 1.0f, {32, 16}},
		{FString(u"a\tb\x01"), 1.0f, {16, 16}}, // controls take no room
	};
	const FSlateFontMeasure& Measure = FSlateFontMeasure::Get().Get();
	for (const FCase& Case : Cases)
	{
		// The font asked for is bold at size 24, yet the widths stay at 8 per character: neither
		// typeface nor size enters the measure, only the scale.
		EXPECT_EQ(Measure.Measure(Case.Text, FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 24.0f), Case.Scale), Case.Expected) << Case.Text.ToUtf8();
	}
	// The line height of 16 times 1.5 gives 24, again regardless of the font size of 9.
	EXPECT_EQ(Measure.GetMaxCharacterHeight(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 9.0f), 1.5f), 24.0f);
}

TEST(SlateTextLayout, WrapsGreedilyAtSpacesAndBreaksLongWordsOnlyWhenAllowed)
{
	struct FCase
	{
		const char* Name;
		FString Text;
		float Wrap;
		ETextWrappingPolicy Policy;
		std::vector<std::string> Expected;
	};
	const ETextWrappingPolicy Words = ETextWrappingPolicy::DefaultWrapping;
	const ETextWrappingPolicy Chars = ETextWrappingPolicy::AllowPerCharacterWrapping;
	// At 8 units a character, "alpha beta" is exactly 80 wide and still fits in 80. In 40 units a
	// broken word gets 5 characters per line. In 32 units "a bcdefgh" becomes "a", "bcde" and
	// "fgh": the word starts a new line first instead of filling the room after "a". A line takes
	// at least one character, so a width of 4 still makes progress.
	const FCase Cases[] = {
		{"no wrap width keeps the line", TEXT("alpha beta gamma"), 0, Words, {"alpha beta gamma"}},
		{"fits exactly", TEXT("alpha beta"), 80, Words, {"alpha beta"}},
		{"breaks at the space, which is absorbed", TEXT("alpha beta gamma"), 80, Words, {"alpha beta", "gamma"}},
		{"several spaces at a break are absorbed", TEXT("alpha   beta"), 48, Words, {"alpha", "beta"}},
		{"leading spaces of a line are text", TEXT("  ab"), 80, Words, {"  ab"}},
		{"line feeds break, a carriage return before one is dropped", TEXT("one\r\ntwo\n\nthree"), 0, Words, {"one", "two", "", "three"}},
		{"a long word overflows on its own line", TEXT("ab abcdefghij cd"), 40, Words, {"ab", "abcdefghij", "cd"}},
		{"a long word breaks between characters", TEXT("ab abcdefghij cd"), 40, Chars, {"ab", "abcde", "fghij", "cd"}},
		{"a word moves to the next line before it is broken", TEXT("a bcdefgh"), 32, Chars, {"a", "bcde", "fgh"}},
		{"a wrap narrower than a character keeps one per line", TEXT("abc"), 4, Chars, {"a", "b", "c"}},
		{"empty text is one empty line", TEXT(""), 40, Words, {""}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(LinesOf(Case.Text, Case.Wrap, Case.Policy), Case.Expected) << Case.Name;
	}
}

TEST(SlateTextLayout, EllipsisCutsAnOverlongLineToItsWidthIncludingTheEllipsis)
{
	struct FCase
	{
		FString Text;
		float Width;
		std::string Expected;
	};
	// The ellipsis takes 8 units itself. "abcdefg" is 56 wide, so in 48 there are 40 left for 5
	// characters; in 47 there are 39, enough for only 4. A width of 8 holds the ellipsis alone,
	// and 7 holds nothing.
	const FCase Cases[] = {
		{TEXT("abcdef"), 48, "abcdef"},
		{TEXT("abcdefg"), 48, "abcde\u2026"},
		{TEXT("abcdefg"), 47, "abcd\u2026"},
		{TEXT("abc"), 8, "\u2026"},
		{TEXT("abc"), 7, ""},
	};
	for (const FCase& Case : Cases)
	{
		// Laid out without wrapping, so the first line holds the whole text and only the ellipsis
		// step shortens it.
		const TArray<FSlateLaidOutLine> Lines = SlateTextLayout::Layout({FSlateTextRun{Case.Text, 0}}, 0.0f, ETextWrappingPolicy::DefaultWrapping);
		const FSlateLaidOutLine Cut = SlateTextLayout::ApplyEllipsis(Lines[0], Case.Width);
		EXPECT_EQ(Cut.GetText().ToUtf8(), Case.Expected) << Case.Text.ToUtf8() << " in " << Case.Width;
		// The width stored in the line has to shrink with its text. For "abcdefg" in 47 it is 5 x
		// 8 = 40.
		EXPECT_LE(Cut.Width, Case.Width);
	}
}

TEST(SlateRichText, MarkupGivesFlatRunsWithDecodedEntities)
{
	struct FCase
	{
		FString Markup;
		std::vector<std::pair<std::string, std::string>> Expected; // (style, text)
	};
	// Tags do not nest: after <A> the first </> closes the run, so the inner <B> stays as text and
	// the rest falls to the default style. Tags that never close and closers without an opener are
	// kept as written. Entities are decoded without being parsed again, so &lt;x&gt; becomes the
	// text <x> and not a tag; unknown ones such as &nbsp; stay as they are.
	const FCase Cases[] = {
		{TEXT("plain"), {{"None", "plain"}}},
		{TEXT("<Description>Gives tools</>\nGiveTools  <Arguments>Count</>"), {{"Description", "Gives tools"}, {"None", "\nGiveTools  "}, {"Arguments", "Count"}}},
		{TEXT("a &lt;b&gt; &amp; &quot;c&quot; &nbsp;"), {{"None", "a <b> & \"c\" &nbsp;"}}},
		{TEXT("<Name>&lt;x&gt;</>"), {{"Name", "<x>"}}},
		{TEXT("<Open>never closed"), {{"None", "<Open>never closed"}}},
		{TEXT("1 < 2 and <not a tag>"), {{"None", "1 < 2 and <not a tag>"}}},
		{TEXT("<A>x <B>y</> z</>"), {{"A", "x <B>y"}, {"None", " z</>"}}},
		{TEXT("<Category>[LogTemp]</></>"), {{"Category", "[LogTemp]"}, {"None", "</>"}}},
	};
	for (const FCase& Case : Cases)
	{
		std::vector<std::pair<std::string, std::string>> Runs;
		for (const FRichTextRun& Run : RichTextMarkup::Parse(Case.Markup))
		{
			Runs.emplace_back(Run.StyleName.ToString().ToUtf8(), Run.Text.ToUtf8());
		}
		EXPECT_EQ(Runs, Case.Expected) << Case.Markup.ToUtf8();
	}
}

TEST(SlateRichText, TaggedRunsTakeTheirStyleFromTheDecoratorSetAndUnknownTagsTheDefault)
{
	// The text block is given the addresses of Styles and Default. Both are declared before
	// Screen, so they outlive the window that holds the block as its content.
	FSlateStyleSet Styles(TEXT("Test.Rich"));
	Styles.Set(TEXT("Arguments"), FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 12.0f)).SetColorAndOpacity(FLinearColor(0.42f, 0.56f, 0.68f, 1.0f)));
	const FTextBlockStyle Default = FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10.0f)).SetColorAndOpacity(FLinearColor::White);

	SlateTest::FScopedWindow Screen(FVector2D(320, 64));
	const TSharedRef<SRichTextBlock> Text = SNew(SRichTextBlock).Text(FText::FromString(TEXT("Join  <Arguments>Team</> <Missing>x</>"))).TextStyle(&Default).DecoratorStyleSet(&Styles);
	Screen.Window->SetContent(Text);
	Screen.Frame();
	// "Join" with its two spaces is 6 x 8 = 48 wide, so "Team" starts at 48 and ends at 80. The
	// set has no style named Missing: its tags vanish, and its text joins the space before it as
	// one default run. The widths 48 + 32 + 16 add up to the desired 96.
	EXPECT_EQ(SlateTest::PaintDump(*Text, Screen.Elements()),
		"L0 text 0,0 48x16 font=Bold/10 tint=(1,1,1,1) \"Join  \"\n"
		"L0 text 48,0 32x16 font=Regular/12 tint=(0.42,0.56,0.68,1) \"Team\"\n"
		"L0 text 80,0 16x16 font=Bold/10 tint=(1,1,1,1) \" x\"\n");
	EXPECT_EQ(Text->GetDesiredSize(), FVector2D(96, 16));
}

TEST(SlateRichText, WrapTextAtTakesEffectAtOnceAndAutoWrapFollowsThePaintedWidth)
{
	SlateTest::FScopedWindow Screen(FVector2D(40, 64));
	const TSharedRef<SRichTextBlock> Text = SNew(SRichTextBlock).Text(FText::FromString(TEXT("alpha beta")));
	Text->SetWrapTextAt(48.0f);
	// A prepass without any paint is enough for a fixed wrap width. The whole text is 80 wide, so
	// it breaks after "alpha": 5 x 8 = 40 wide and two lines of 16 high.
	Text->SlatePrepass(1.0f);
	EXPECT_EQ(Text->GetDesiredSize(), FVector2D(40, 32));

	const TSharedRef<STextBlock> Auto = SNew(STextBlock).Text(FText::FromString(TEXT("alpha beta"))).AutoWrapText(true);
	Screen.Window->SetContent(Auto);
	Screen.Frame();
	// Before its first paint the text does not know its width.
	EXPECT_EQ(SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Auto)), "alpha\nbeta\n");
	// The first paint wraps to the width it is given, but the measuring before it could not use
	// that width. The second frame measures with it, and only then does the desired size show two
	// lines.
	Screen.Frame();
	EXPECT_EQ(Auto->GetDesiredSize(), FVector2D(40, 32));
}

TEST(SlateTextBlock, EllipsisShowsOnlyWhenTheLineIsWiderThanItsArrangedWidth)
{
	SlateTest::FScopedWindow Screen(FVector2D(48, 32));
	const TSharedRef<STextBlock> Text = SNew(STextBlock).Text(FText::FromString(TEXT("abcdefgh"))).OverflowPolicy(ETextOverflowPolicy::Ellipsis);
	Screen.Window->SetContent(Text);
	Screen.Frame();
	// The eight characters need 64 units and the window gives 48. The ellipsis takes 8 of those,
	// and the remaining 40 hold five characters.
	EXPECT_EQ(SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Text)), "abcde\u2026\n");
	Text->SetOverflowPolicy(ETextOverflowPolicy::Clip);
	Screen.Frame();
	// With Clip the painted element carries the whole text, although it is still wider than the
	// window.
	EXPECT_EQ(SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Text)), "abcdefgh\n");
}
