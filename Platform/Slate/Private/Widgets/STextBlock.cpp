/*
 * Two text widgets share one pattern: UpdateLayout copies the current text and styles into
 * TextLayout, which then does the measuring, wrapping and painting. STextBlock hands over one run
 * in one style; SRichTextBlock parses markup into runs that point into a list of styles. The
 * measuring and painting methods call UpdateLayout first, so changed bound values are picked up
 * without a notice, and unchanged input returns early.
 */
#include "Widgets/Text/STextBlock.h"

#include "Framework/Text/RichTextMarkupParser.h"
#include "Rendering/DrawElements.h"
#include "Widgets/Text/SRichTextBlock.h"

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	TextStyle = InArgs._TextStyle ? *InArgs._TextStyle : FTextBlockStyle::GetDefault();
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	Wrap.Init(InArgs);
}

FSlateFontInfo STextBlock::GetFont() const
{
	return Font.IsSet() ? Font.Get() : TextStyle.Font;
}

void STextBlock::UpdateLayout() const
{
	FTextBlockStyle Style = TextStyle;
	// Bound font and colour are folded in before the comparison, so a change in either one refills
	// the layout.
	Style.Font = GetFont();
	if (ColorAndOpacity.IsSet())
	{
		Style.ColorAndOpacity = ColorAndOpacity.Get();
	}
	const FString& Text = BoundText.Get().ToString();
	// The comparison minds case, or a change from "ok" to "OK" would keep the old text.
	const TArray<FSlateTextRun>& Shown = TextLayout.GetRuns();
	// Asked every layout and paint: only a changed text or style is copied in.
	if (Shown.Num() == 1 && Shown[0].Text.Equals(Text, ESearchCase::CaseSensitive) && TextLayout.GetStyles().Num() == 1 && TextLayout.GetStyles()[0] == Style)
	{
		return;
	}
	TextLayout.SetContent(TArray<FSlateTextRun>{FSlateTextRun{Text, 0}}, TArray<FTextBlockStyle>{Style});
}

const TArray<FSlateLaidOutLine>& STextBlock::GetLaidOutLines() const
{
	UpdateLayout();
	return TextLayout.GetDesiredLines(Wrap);
}

FVector2D STextBlock::ComputeDesiredSize(float) const
{
	UpdateLayout();
	return TextLayout.ComputeDesiredSize(Wrap);
}

int32 STextBlock::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	UpdateLayout();
	return TextLayout.Paint(AllottedGeometry, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled, Wrap);
}

void SRichTextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	TextStyle = InArgs._TextStyle ? *InArgs._TextStyle : FTextBlockStyle::GetDefault();
	DecoratorStyleSet = InArgs._DecoratorStyleSet;
	Wrap.Init(InArgs);
}

void SRichTextBlock::UpdateLayout() const
{
	const FText& Text = BoundText.Get();
	// bParsed makes the first call build, whatever the other fields start as. The style set is
	// compared by identity, not by content.
	if (bParsed && ParsedStyleSet == DecoratorStyleSet && ParsedStyle == TextStyle && ParsedMarkup.Equals(Text.ToString(), ESearchCase::CaseSensitive))
	{
		return;
	}
	bParsed = true;
	ParsedMarkup = Text.ToString();
	ParsedStyle = TextStyle;
	ParsedStyleSet = DecoratorStyleSet;

	// Styles and StyleNames run in parallel, with the base style at 0. Runs that are plain, Bold,
	// plain and Bold get indices 0, 1, 0 and 1 if the set has Bold, so a style is stored once.
	TArray<FTextBlockStyle> Styles{TextStyle};
	TArray<FName> StyleNames{NAME_None};
	TArray<FSlateTextRun> Runs;
	for (FRichTextRun& Run : RichTextMarkup::Parse(ParsedMarkup))
	{
		int32 StyleIndex = 0;
		// A run with no style name, an unknown name or no style set keeps index 0, the base style.
		if (!Run.StyleName.IsNone() && DecoratorStyleSet && DecoratorStyleSet->HasWidgetStyle<FTextBlockStyle>(Run.StyleName))
		{
			StyleIndex = StyleNames.IndexOfByPredicate([&Run](const FName& Name) { return Name == Run.StyleName; });
			if (StyleIndex == INDEX_NONE)
			{
				StyleIndex = Styles.Add(DecoratorStyleSet->GetWidgetStyle<FTextBlockStyle>(Run.StyleName));
				StyleNames.Add(Run.StyleName);
			}
		}
		Runs.Add(FSlateTextRun{std::move(Run.Text), StyleIndex});
	}
	TextLayout.SetContent(std::move(Runs), std::move(Styles));
}

const FSlateTextBlockLayout& SRichTextBlock::GetTextLayout() const
{
	// The returned reference is to the live layout, which a later update can refill.
	UpdateLayout();
	return TextLayout;
}

const TArray<FSlateLaidOutLine>& SRichTextBlock::GetLaidOutLines() const
{
	UpdateLayout();
	return TextLayout.GetDesiredLines(Wrap);
}

FVector2D SRichTextBlock::ComputeDesiredSize(float) const
{
	UpdateLayout();
	return TextLayout.ComputeDesiredSize(Wrap);
}

int32 SRichTextBlock::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	UpdateLayout();
	return TextLayout.Paint(AllottedGeometry, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled, Wrap);
}
