// One frame of a full console view's command labels: 200 labels (50 rows of 4 in a 1280 x 800 window), each
// given its content again as the script view does every frame, then laid out and painted by
// FSlateApplication::Tick; and the same labels when one row's slot width changes every frame, so that its
// labels wrap and measure again.
#include "Framework/Application/SlateApplication.h"
#include "LabelGridScreen.h"
#include "Qel_ConsoleCommandLabel.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Layout/SBox.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FLabelContent
	{
		FString Name;
		FString Arguments;
		FString Description;
	};

	// The labels, each row of them in a slot whose width the benchmark may change.
	class FCommandLabelScreen
	{
	public:
		FCommandLabelScreen()
			: Screen([this](int32 Row, int32 Column) { return MakeLabel(Row, Column); },
				  [this](const TSharedRef<SWidget>& Line) -> TSharedRef<SWidget>
				  {
					  const TSharedRef<SBox> Slot = SNew(SBox).WidthOverride(1280.0f)[Line];
					  RowSlots.Add(Slot);
					  return SNew(SBox).HAlign(HAlign_Left)[Slot];
				  })
		{
		}

		void SetEveryContent()
		{
			for (int32 Index = 0; Index < Labels.Num(); ++Index)
			{
				SetContent(Index);
			}
		}

		TArray<TStrongObjectPtr<UQel_ConsoleCommandLabel>> Labels;
		TArray<FLabelContent> Contents;
		TArray<TSharedRef<SBox>> RowSlots;
		FLabelGridScreen Screen;

	private:
		TSharedRef<SWidget> MakeLabel(int32 Row, int32 Column)
		{
			// Every fifth row starts with a label that carries a description, as suggestion rows may.
			Contents.Add({FString::Printf(TEXT("pw.Command%d.%d"), Row, Column), FString::Printf(TEXT("<Count %d> [Target]"), Row * Column),
				Column == 0 && Row % 5 == 0 ? FString(TEXT("Sets the count of the target & reports it")) : FString()});
			Labels.Emplace(NewObject<UQel_ConsoleCommandLabel>());
			SetContent(Labels.Num() - 1);
			return Labels.Last()->TakeWidget();
		}
		void SetContent(int32 Index)
		{
			const FLabelContent& Content = Contents[Index];
			Labels[Index]->SetContent(Content.Name, Content.Arguments, FLinearColor::White, true, Content.Description);
		}
	};
}

static void BM_CommandLabelsFrame(benchmark::State& State)
{
	FCommandLabelScreen Screen;
	for (auto _ : State)
	{
		Screen.SetEveryContent();
		FSlateApplication::Get().Tick(1.0f / 60.0f);
	}
	State.counters["elements"] = static_cast<double>(FSlateApplication::Get().GetLastPaintedElements(Screen.Screen.Window).GetElements().Num());
}
BENCHMARK(BM_CommandLabelsFrame)->Unit(benchmark::kMicrosecond);

static void BM_CommandLabelsFrameWithOneRowResized(benchmark::State& State)
{
	FCommandLabelScreen Screen;
	int32 Frame = 0;
	for (auto _ : State)
	{
		// Each row in turn, halved on one pass over the rows and restored on the next.
		Screen.RowSlots[Frame % FLabelGridScreen::LabelRows]->SetWidthOverride((Frame / FLabelGridScreen::LabelRows) % 2 == 0 ? 640.0f : 1280.0f);
		++Frame;
		Screen.SetEveryContent();
		FSlateApplication::Get().Tick(1.0f / 60.0f);
	}
}
BENCHMARK(BM_CommandLabelsFrameWithOneRowResized)->Unit(benchmark::kMicrosecond);
