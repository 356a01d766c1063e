// The rich text of one output message: its markup, its style by level and the settings of its text block.
#include "Qel_ConsoleOutputLabel.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

#include <string>

TEST(OutputText, TheCategoryPrefixIsPickedOutOnlyWhereALineStartsWithItAndEverythingIsEscaped)
{
	struct FCase
	{
		const char* What;
		const TCHAR* Text;
		const TCHAR* Category;
		const char* Markup;
	};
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
	const FQel_ConsoleOutputMessage Warning(TEXT("[LogTemp] careful"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp"));
	const TSharedRef<SRichTextBlock> Wrapped = UQel_ConsoleOutputLabel::MakeText(Warning, true);
	EXPECT_EQ(Wrapped->GetText().ToString(), FString(TEXT("<Category>[LogTemp]</> careful")));
	EXPECT_EQ(Wrapped->GetTextStyle().Font, FSlateFontInfo(FName(TEXT("Regular")), 11.0f));
	EXPECT_EQ(Wrapped->GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor(1.0f, 0.73f, 0.2f, 1.0f));
	EXPECT_TRUE(Wrapped->GetAutoWrapText());
	EXPECT_EQ(Wrapped->GetWrappingPolicy(), ETextWrappingPolicy::AllowPerCharacterWrapping);
	EXPECT_EQ(Wrapped->GetOverflowPolicy(), ETextOverflowPolicy::Clip);

	const TSharedRef<SRichTextBlock> Unwrapped = UQel_ConsoleOutputLabel::MakeText(Warning, false);
	EXPECT_FALSE(Unwrapped->GetAutoWrapText());
	EXPECT_EQ(Unwrapped->GetOverflowPolicy(), ETextOverflowPolicy::Ellipsis);

	// The category run takes the "Category" style of the output's own style set.
	Wrapped->SlatePrepass(1.0f);
	const TArray<FTextBlockStyle>& Styles = Wrapped->GetTextLayout().GetStyles();
	const bool bHasCategoryStyle = Styles.ContainsByPredicate([](const FTextBlockStyle& Style)
		{
			return Style.Font == FSlateFontInfo(FName(TEXT("Regular")), 9.0f) && Style.ColorAndOpacity.GetSpecifiedColor() == FLinearColor(0.43f, 0.55f, 0.63f, 1.0f);
		});
	EXPECT_TRUE(bHasCategoryStyle);
	EXPECT_EQ(QelConsole::MessageStyle(EQel_ConsoleOutputLevel::Verbose).ColorAndOpacity.GetSpecifiedColor(), FLinearColor(0.5f, 0.56f, 0.63f, 1.0f));
}
