// An application with one window of a full console view's size (1280 x 800) showing a grid of labels: 50
// rows of 4, each cell made by MakeCell and filling its share of the row, each row given to MakeRow (which
// may wrap it) before it is stacked; one frame is run. Gone with the object, application included.
#pragma once

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"

#include <functional>

class FLabelGridScreen
{
public:
	static constexpr int32 LabelRows = 50;
	static constexpr int32 LabelsPerRow = 4;

	explicit FLabelGridScreen(const std::function<TSharedRef<SWidget>(int32 Row, int32 Column)>& MakeCell,
		const std::function<TSharedRef<SWidget>(const TSharedRef<SWidget>& Line)>& MakeRow = [](const TSharedRef<SWidget>& Line) { return Line; })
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
				Line->AddSlot().FillWidth(1.0f)[MakeCell(Row, Column)];
			}
			Rows->AddSlot().AutoHeight()[MakeRow(Line)];
		}
		Window->SetContent(Rows);
		FSlateApplication::Get().Tick(1.0f / 60.0f);
	}
	~FLabelGridScreen()
	{
		FSlateApplication::Get().DestroyWindowImmediately(Window);
		FSlateApplication::Shutdown();
	}
	FLabelGridScreen(const FLabelGridScreen&) = delete;
	FLabelGridScreen& operator=(const FLabelGridScreen&) = delete;

	TSharedRef<SWindow> Window;
};
