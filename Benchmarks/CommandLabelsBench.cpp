// One frame of a full console view's command labels: 200 labels (50 rows of 4 in a 1280 x 800 window), each
// given its content again as the script view does every frame, then laid out and painted by
// FSlateApplication::Tick; and the same labels when one row's slot width changes every frame, so that its
// labels wrap and measure again.
#include "Framework/Application/SlateApplication.h"
#include "Qel_ConsoleCommandLabel.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 LabelRows = 50;
	constexpr int32 LabelsPerRow = 4;

	struct FLabelContent
	{
		FString Name;
		FString Arguments;
		FString Description;
	};

	// The application, one window of the view's size, and the labels in it.
	class FCommandLabelScreen
	{
	public:
		FCommandLabelScreen()
			: Window(SNew(SWindow).ClientSize(FVector2D(1280, 800)))
		{
			FSlateApplication::Create();
			FSlateApplication::Get().AddWindow(Window);
			const TSharedRef<SVerticalBox> Rows = SNew(SVerticalBox);
			for (int32 Row = 0; Row < LabelRows; ++Row)
			{
				const TSharedRef<SHorizontalBox> Line = SNew(SHorizontalBox);
				for (int32 Column = 0; Column < LabelsPerRow; ++Column)
				{
					// Every fifth label carries a description, as the suggestion rows of the view do.
					Contents.Add({FString::Printf(TEXT("pw.Command%d.%d"), Row, Column), FString::Printf(TEXT("<Count %d> [Target]"), Row * Column),
						Column == 0 && Row % 5 == 0 ? FString(TEXT("Sets the count of the target & reports it")) : FString()});
					UQel_ConsoleCommandLabel* Label = NewObject<UQel_ConsoleCommandLabel>();
					Labels.Emplace(Label);
					SetContent(Labels.Num() - 1);
					Line->AddSlot().FillWidth(1.0f)[Label->TakeWidget()];
				}
				const TSharedRef<SBox> Slot = SNew(SBox).WidthOverride(1280.0f)[Line];
				RowSlots.Add(Slot);
				Rows->AddSlot().AutoHeight().HAlign(HAlign_Left)[Slot];
			}
			Window->SetContent(Rows);
			FSlateApplication::Get().Tick(1.0f / 60.0f);
		}
		~FCommandLabelScreen()
		{
			FSlateApplication::Get().DestroyWindowImmediately(Window);
			FSlateApplication::Shutdown();
		}

		void SetContent(int32 Index)
		{
			const FLabelContent& Content = Contents[Index];
			Labels[Index]->SetContent(Content.Name, Content.Arguments, FLinearColor::White, true, Content.Description);
		}
		void SetEveryContent()
		{
			for (int32 Index = 0; Index < Labels.Num(); ++Index)
			{
				SetContent(Index);
			}
		}

		TSharedRef<SWindow> Window;
		TArray<TStrongObjectPtr<UQel_ConsoleCommandLabel>> Labels;
		TArray<FLabelContent> Contents;
		TArray<TSharedRef<SBox>> RowSlots;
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
	State.counters["elements"] = static_cast<double>(FSlateApplication::Get().GetLastPaintedElements(Screen.Window).GetElements().Num());
}
BENCHMARK(BM_CommandLabelsFrame)->Unit(benchmark::kMicrosecond);

static void BM_CommandLabelsFrameWithOneRowResized(benchmark::State& State)
{
	FCommandLabelScreen Screen;
	int32 Frame = 0;
	for (auto _ : State)
	{
		// Each row in turn, halved on one pass over the rows and restored on the next.
		Screen.RowSlots[Frame % LabelRows]->SetWidthOverride((Frame / LabelRows) % 2 == 0 ? 640.0f : 1280.0f);
		++Frame;
		Screen.SetEveryContent();
		FSlateApplication::Get().Tick(1.0f / 60.0f);
	}
}
BENCHMARK(BM_CommandLabelsFrameWithOneRowResized)->Unit(benchmark::kMicrosecond);
