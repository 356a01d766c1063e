/*
 * Shows the console's state entries as a wrapping flow of text chips inside a scroll box and
 * reports the height they need. UpdateSummary is the way in: it compares the console's revision,
 * the width, the height limit and the scale with those of the last layout and calls Layout only
 * when one differs. Layout sorts the entries, turns each into styled markup, asks Chip for a
 * widget and then measures the result. Chips are kept in EntryWidgets between layouts, so an
 * unchanged row keeps its widget, until the width changes.
 */
#include "Qel_ConsoleStateWidget.h"

#include "Framework/Application/SlateApplication.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "Qel_ConsoleCommandLabel.h"
#include "Qel_ConsoleSubsystem.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWrapBox.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UQel_ConsoleStateWidget)
{
	Class.Function(TEXT("UpdateSummary"), &ThisClass::UpdateSummary, TEXT("Console"), TEXT("Width"), TEXT("MaximumHeight"), TEXT("LayoutScale"))
		.Flags(FUNC_BlueprintCallable)
		.Meta(TEXT("CPP_Default_LayoutScale"), TEXT("1.0"));
}

namespace
{
	FLinearColor ChipColour(float Opacity)
	{
		return FLinearColor(0.009f, 0.013f, 0.02f, Opacity);
	}

	// The group of a row: its id up to its last '.'.
	FString GroupOf(const FString& Id)
	{
		// "a.b.c" gives "a.b"; an id without a '.' gives an empty group, which sorts before the
		// named ones.
		int32 Dot = INDEX_NONE;
		return Id.FindLastChar(TEXT('.'), Dot) ? Id.Left(Dot) : FString();
	}
}

const FSlateStyleSet& QelConsole::SummaryTextStyle()
{
	// Built on the first call and kept for the life of the module, as the chips hold pointers into
	// it. The style names are the tags that Layout writes into its markup, so both must change
	// together.
	static const TSharedRef<FSlateStyleSet> Style = []
	{
		const TSharedRef<FSlateStyleSet> Made = MakeShared<FSlateStyleSet>(FName(TEXT("QelConsole.StateSummary")));
		const auto Text = [](const TCHAR* Typeface, float Size, const FLinearColor& Color)
		{
			return FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(FName(Typeface), Size)).SetColorAndOpacity(FSlateColor(Color));
		};
		Made->Set(FName(TEXT("Name")), Text(TEXT("Regular"), 11.0f, FLinearColor(0.65f, 0.77f, 0.86f, 1.0f)));
		Made->Set(FName(TEXT("ProjectName")), Text(TEXT("Regular"), 11.0f, FLinearColor(0.61f, 0.83f, 0.75f, 1.0f)));
		Made->Set(FName(TEXT("Namespace")), Text(TEXT("Regular"), 10.0f, FLinearColor(0.28f, 0.35f, 0.42f, 1.0f)));
		Made->Set(FName(TEXT("Scope")), Text(TEXT("Regular"), 9.0f, FLinearColor(0.28f, 0.35f, 0.42f, 1.0f)));
		Made->Set(FName(TEXT("Value")), Text(TEXT("Bold"), 11.0f, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)));
		Made->Set(FName(TEXT("Unavailable")), Text(TEXT("Regular"), 11.0f, FLinearColor(0.40f, 0.46f, 0.52f, 1.0f)));
		Made->Set(FName(TEXT("Status")), Text(TEXT("Regular"), 11.0f, FLinearColor(1.0f, 0.73f, 0.20f, 1.0f)));
		return Made;
	}();
	return *Style;
}

UQel_ConsoleStateWidget::UQel_ConsoleStateWidget() = default;

UQel_ConsoleStateWidget::~UQel_ConsoleStateWidget() = default;

TSharedRef<SWidget> UQel_ConsoleStateWidget::RebuildWidget()
{
	// The new wrap box is empty: without a revision the next UpdateSummary lays out again, even if
	// nothing else changed.
	LayoutRevision.Reset();
	WrapBox = SNew(SWrapBox).InnerSlotPadding(FVector2D(4.0, 3.0));
	ScrollBox = SNew(SScrollBox).Orientation(Orient_Vertical).ScrollBarThickness(FVector2D(8.0, 8.0)).ScrollBarPadding(FMargin(0.0f)) + SScrollBox::Slot()[WrapBox.ToSharedRef()];
	Root = SNew(SBox)[ScrollBox.ToSharedRef()];
	return Root.ToSharedRef();
}

void UQel_ConsoleStateWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	Root.Reset();
	WrapBox.Reset();
	ScrollBox.Reset();
	EntryWidgets.Empty();
	LayoutRevision.Reset();
}

// Returns the height the summary takes, in units before scaling, or 0 when it is hidden.
float UQel_ConsoleStateWidget::UpdateSummary(UQel_ConsoleSubsystem* Console, float Width, float MaximumHeight, float LayoutScale)
{
	if (!Console || !Console->bStateSummary)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return 0.0f;
	}
	// Makes the Slate widgets if there are none yet, as Layout uses the three boxes without
	// checking them.
	TakeWidget();
	// Opacity is not part of a chip's key, so kept chips are recoloured here instead of being laid
	// out again.
	if (!LayoutOpacity.IsSet() || LayoutOpacity.GetValue() != Console->BackgroundOpacity)
	{
		LayoutOpacity = Console->BackgroundOpacity;
		for (const TPair<FString, TSharedPtr<SWidget>>& Entry : EntryWidgets)
		{
			// The cast relies on Chip making an SBorder as the outer widget.
			StaticCastSharedPtr<SBorder>(Entry.Value)->SetBorderBackgroundColor(FSlateColor(ChipColour(LayoutOpacity.GetValue())));
		}
	}
	// A Width of 400 leaves 384 here, 372 for the wrap box and 360 for a chip's text.
	const float UsableWidth = FMath::Max(Width - 16.0f, 1.0f);
	const float HeightLimit = FMath::Max(MaximumHeight, 0.0f);
	const float ApplicationScale = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetApplicationScale() : 1.0f;
	// Kept above zero because Layout divides by it.
	const float Scale = FMath::Max(ApplicationScale * LayoutScale, 0.1f);
	// An unset optional equals no set one, so the first call, or one after a rebuild, gets past
	// this test.
	if (LayoutRevision != TOptional<int32>(Console->StateRevision) || LayoutWidth != TOptional<float>(UsableWidth) || LayoutMaxHeight != TOptional<float>(HeightLimit)
		|| LayoutScaleFactor != TOptional<float>(Scale))
	{
		if (LayoutWidth != TOptional<float>(UsableWidth))
		{
			// Their text was wrapped for another width.
			EntryWidgets.Empty();
		}
		LayoutRevision = Console->StateRevision;
		LayoutWidth = UsableWidth;
		LayoutMaxHeight = HeightLimit;
		LayoutScaleFactor = Scale;
		Layout(*Console);
	}
	SetVisibility(LayoutHeight > 0.0f ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	return LayoutHeight;
}

// Needs the width, height limit and scale that UpdateSummary stores just before the call; GetValue
// fails on an unset one.
void UQel_ConsoleStateWidget::Layout(const UQel_ConsoleSubsystem& Console)
{
	TRACE_CPUPROFILER_EVENT_SCOPE(DeveloperConsoleStateLayout);
	const float UsableWidth = LayoutWidth.GetValue();
	const float Scale = LayoutScaleFactor.GetValue();
	const float WrapWidth = FMath::Max(UsableWidth - 12.0f, 1.0f);
	// Reused chips must leave their old slots before they are added again; EntryWidgets still
	// holds them meanwhile.
	WrapBox->ClearChildren();
	WrapBox->SetWrapSize(WrapWidth);

	// Indices are sorted, not rows, as the console's own array is const here and keeps its order.
	TArray<int32> Order;
	for (int32 Index = 0; Index < Console.StateEntries.Num(); ++Index)
	{
		Order.Add(Index);
	}
	const TArray<FQel_ConsoleStateEntry>& Rows = Console.StateEntries;
	Order.StableSort([&Rows](int32 A, int32 B)
		{
			// Comparing groups first keeps a group together: "a.a", "a.b.x", "a.c" becomes "a.a",
			// "a.c", "a.b.x".
			const int32 Group = GroupOf(Rows[A].Id).Compare(GroupOf(Rows[B].Id), ESearchCase::IgnoreCase);
			if (Group != 0)
			{
				return Group < 0;
			}
			const int32 Id = Rows[A].Id.Compare(Rows[B].Id, ESearchCase::IgnoreCase);
			if (Id != 0)
			{
				return Id < 0;
			}
			// For the same id, the local row comes before the server's.
			return !Rows[A].bServer && Rows[B].bServer;
		});

	TMap<FString, TSharedPtr<SWidget>> Previous = std::move(EntryWidgets);
	TMap<FString, TSharedPtr<SWidget>> Used;
	for (const int32 Index : Order)
	{
		const FQel_ConsoleStateEntry& Row = Rows[Index];
		const FString ScopeText = Row.bServer ? TEXT("Server") : TEXT("Local");
		FString Namespace;
		FString Name = Row.Label;
		int32 Dot = INDEX_NONE;
		// "net.sync.Rate" splits into "net.sync." and "Rate", so the dimmer prefix keeps the dot;
		// a label without a dot is all name.
		if (Row.Label.FindLastChar(TEXT('.'), Dot))
		{
			Namespace = Row.Label.Left(Dot + 1);
			Name = Row.Label.Mid(Dot + 1);
		}
		const TCHAR* NameStyle = Row.Origin == EQel_ConsoleOrigin::Project ? TEXT("ProjectName") : TEXT("Name");
		const TCHAR* ValueStyle = Row.bAvailable ? TEXT("Value") : TEXT("Unavailable");
		// A server row "net.Rate" with the value 30 reads "S net.Rate = 30". Labels and values are
		// escaped before they are joined, since the tags around them are parsed as markup.
		const FString Text = FString(TEXT("<Scope>")) + ScopeText.Left(1) + TEXT(" </><Namespace>") + QelConsole::EscapeLabelText(Namespace) + TEXT("</><") + NameStyle + TEXT(">")
			+ QelConsole::EscapeLabelText(Name) + TEXT("</><Namespace> = </><") + ValueStyle + TEXT(">") + QelConsole::EscapeLabelText(Row.Value) + TEXT("</>");
		const FString ToolTip = Row.Id + TEXT("\nScope: ") + ScopeText + TEXT("\nDefault: ") + Row.DefaultValue + TEXT("\nOrigin: ")
			+ (Row.Origin == EQel_ConsoleOrigin::Project ? TEXT("Vantrel") : TEXT("Unreal")) + TEXT("\n") + Row.Detail;
		WrapBox->AddSlot()[Chip(Text, ToolTip, WrapWidth, Previous, Used)];
	}
	if (!Console.StateStatus.IsEmpty())
	{
		WrapBox->AddSlot()[Chip(TEXT("<Status>") + QelConsole::EscapeLabelText(Console.StateStatus) + TEXT("</>"), Console.StateStatus, WrapWidth, Previous, Used)];
	}
	// The chips of rows that are gone go with the previous map.
	EntryWidgets = std::move(Used);

	// The slots are new, so the desired size is only valid after this pass.
	WrapBox->SlatePrepass(Scale);
	const float Desired = static_cast<float>(WrapBox->GetDesiredSize().Y);
	// Whole pixels at this scale, and one more, so that the last line is never cut by rounding.
	LayoutHeight = Desired <= 0.0f ? 0.0f : (std::ceil(Desired * Scale) + 1.0f) / Scale;
	// A desired 50.3 at scale 1.5 is 75.45 pixels, which becomes 77 pixels or 51.33 units, unless
	// the limit is lower.
	LayoutHeight = FMath::Min(LayoutHeight, LayoutMaxHeight.GetValue());
	// The height was rounded up, so it is below the desired one only when the limit cut it.
	if (Desired > LayoutHeight)
	{
		ScrollBox->SetScrollBarVisibility(EVisibility::Visible);
	}
	else
	{
		ScrollBox->SetScrollBarVisibility(EVisibility::Collapsed);
		// An offset left from a longer list would otherwise outlive the need to scroll.
		ScrollBox->SetScrollOffset(0.0f);
	}
	Root->SetWidthOverride(UsableWidth);
	Root->SetHeightOverride(LayoutHeight);
}

TSharedRef<SWidget> UQel_ConsoleStateWidget::Chip(const FString& Text, const FString& ToolTip, float WrapWidth, TMap<FString, TSharedPtr<SWidget>>& Previous,
	TMap<FString, TSharedPtr<SWidget>>& Used)
{
	// Any change of value, style or tooltip makes another key. The wrap width is not in it, which
	// is why UpdateSummary empties the map when the width changes.
	const FString Key = Text + TEXT("\n") + ToolTip;
	TSharedPtr<SWidget> Widget;
	// Taken out of the previous layout's map: two rows of the same text and tooltip get a chip each, as a
	// widget has one parent.
	if (TSharedPtr<SWidget>* Cached = Previous.Find(Key))
	{
		Widget = *Cached;
		Previous.Remove(Key);
	}
	if (!Widget)
	{
		// The 12 units are the border's left and right padding of 6 each.
		const float TextWidth = FMath::Max(WrapWidth - 12.0f, 1.0f);
		const FSlateStyleSet& Styles = QelConsole::SummaryTextStyle();
		Widget = SNew(SBorder)
			.BorderImage(FAppStyle::Get().GetBrush(TEXT("WhiteBrush")))
			.BorderBackgroundColor(FSlateColor(ChipColour(LayoutOpacity.Get(0.85f))))
			.Padding(FMargin(6.0f, 3.0f, 6.0f, 3.0f))
			.ToolTipText(FText::FromString(ToolTip))
			[SNew(SBox)
					.MaxDesiredWidth(TextWidth)
					[SNew(SRichTextBlock)
							.Text(FText::FromString(Text))
							.WrapTextAt(TextWidth)
							.WrappingPolicy(ETextWrappingPolicy::AllowPerCharacterWrapping)
							.TextStyle(&Styles.GetWidgetStyle<FTextBlockStyle>(TEXT("Name")))
							.DecoratorStyleSet(&Styles)]];
	}
	// Of two equal chips only the first is kept for the next layout; the second is made again
	// there.
	if (!Used.Contains(Key))
	{
		Used.Add(Key, Widget);
	}
	return Widget.ToSharedRef();
}
