// One frame of the widget layer at the size of a full console view: 200 rich-text labels in boxes (50 rows
// of 4 in a 1280 x 800 window), laid out and painted by FSlateApplication::Tick, then the painted list
// drawn into the 160 x 50 cells of a terminal. Each is reported per frame.
#include "LabelGridScreen.h"
#include "QelCellRasterizer.h"
#include "Framework/Application/SlateApplication.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/SRichTextBlock.h"
#include "Styling/AppStyle.h"

#include <benchmark/benchmark.h>

namespace
{
	const FSlateStyleSet& LabelStyles()
	{
		static const TSharedRef<FSlateStyleSet> Styles = [] {
			TSharedRef<FSlateStyleSet> Set = MakeShared<FSlateStyleSet>(TEXT("Bench.Labels"));
			Set->Set(TEXT("Arguments"), FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 12.0f)).SetColorAndOpacity(FLinearColor(0.42f, 0.56f, 0.68f, 1.0f)));
			Set->Set(TEXT("Description"), FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 9.0f)).SetColorAndOpacity(FLinearColor(0.34f, 0.38f, 0.43f, 1.0f)));
			return Set;
		}();
		return *Styles;
	}

	// The label tree: each label in a box with a background, as the view's rows are.
	class FLabelScreen : public FLabelGridScreen
	{
	public:
		FLabelScreen()
			: FLabelGridScreen([](int32 Row, int32 Column) -> TSharedRef<SWidget>
				{
					const FString Markup = FString::Printf(TEXT("pw.Command%d.%d  <Arguments>Count &lt;%d&gt;</>"), Row, Column, Row * Column);
					return SNew(SBox).HeightOverride(16.0f)
						[SNew(SBorder).Padding(0.0f).BorderImage(FAppStyle::Get().GetBrush(TEXT("WhiteBrush"))).BorderBackgroundColor(FSlateColor(FLinearColor(0.02f, 0.03f, 0.04f, 0.9f)))
							[SNew(SRichTextBlock).Text(FText::FromString(Markup)).DecoratorStyleSet(&LabelStyles()).OverflowPolicy(ETextOverflowPolicy::Ellipsis)]];
				})
		{
		}
	};
}

static void BM_WidgetFrameOfTwoHundredLabels(benchmark::State& State)
{
	FLabelScreen Screen;
	for (auto _ : State)
	{
		FSlateApplication::Get().Tick(1.0f / 60.0f);
	}
	State.counters["elements"] = static_cast<double>(FSlateApplication::Get().GetLastPaintedElements(Screen.Window).GetElements().Num());
}
BENCHMARK(BM_WidgetFrameOfTwoHundredLabels)->Unit(benchmark::kMicrosecond);

static void BM_RasterizeTwoHundredLabelsToTerminalCells(benchmark::State& State)
{
	FLabelScreen Screen;
	const FSlateWindowElementList& Elements = FSlateApplication::Get().GetLastPaintedElements(Screen.Window);
	QelTerminal::FCellGrid Grid(160, 50);
	for (auto _ : State)
	{
		Grid.Clear();
		QelTerminal::RasterizeElements(Elements, 1.0f, Grid);
		benchmark::DoNotOptimize(Grid.At(0, 0));
	}
}
BENCHMARK(BM_RasterizeTwoHundredLabelsToTerminalCells)->Unit(benchmark::kMicrosecond);
