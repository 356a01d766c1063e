// UQel_ConsoleStateWidget: the state summary above the open console, one framed rich-text chip per row of
// the session's StateEntries (grouped by the part of the id before its last '.', then by id, local rows
// before server rows) and the session's status as a last chip, wrapped into lines, scrolled when taller than
// the height it may take. UpdateSummary may be called every frame: it lays out again only when the rows'
// revision, the width, the height limit or the scale changed, keeps the chips whose text and tooltip stay
// (each serving one row), and recolours them in place when the background opacity changes. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateStyle.h"

class SBox;
class SScrollBox;
class SWrapBox;
class UQel_ConsoleSubsystem;

UCLASS()
class UQel_ConsoleStateWidget : public UWidget
{
	GENERATED_BODY(UQel_ConsoleStateWidget, UWidget)

public:
	UQel_ConsoleStateWidget();
	~UQel_ConsoleStateWidget() override;

	void ReleaseSlateResources(bool bReleaseChildren) override;

	// Lays the summary of Console out within Width and at most MaximumHeight; the height it takes (0 when
	// nothing shows, and the widget collapses).
	UFUNCTION(BlueprintCallable)
	float UpdateSummary(UQel_ConsoleSubsystem* Console, float Width, float MaximumHeight, float LayoutScale = 1.0f);

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	void Layout(const UQel_ConsoleSubsystem& Console);
	// The chip of a text and tooltip: the one the last layout had, else a new one.
	TSharedRef<SWidget> Chip(const FString& Text, const FString& ToolTip, float WrapWidth, TMap<FString, TSharedPtr<SWidget>>& Previous,
		TMap<FString, TSharedPtr<SWidget>>& Used);

	TSharedPtr<SBox> Root;
	TSharedPtr<SWrapBox> WrapBox;
	TSharedPtr<SScrollBox> ScrollBox;
	TMap<FString, TSharedPtr<SWidget>> EntryWidgets;
	TOptional<float> LayoutOpacity;
	TOptional<int32> LayoutRevision;
	TOptional<float> LayoutWidth;
	TOptional<float> LayoutMaxHeight;
	TOptional<float> LayoutScaleFactor;
	float LayoutHeight = 0.0f;
};

namespace QelConsole
{
	// The style set "QelConsole.StateSummary" of the chips' tags: "Name", "ProjectName", "Namespace",
	// "Scope", "Value", "Unavailable" and "Status". Made on the first call and kept.
	const FSlateStyleSet& SummaryTextStyle();
}
