/*
 * Builds the toast's widget tree, puts it on the player's viewport and takes it down again. Show
 * creates the tree, Present adds it and starts the ticker, and Update fills the output rows; Tick
 * then fades the panel until its time is up. Expiry, refusal and destruction go through Hide,
 * which clears the state the other methods test, so a late Tick or Update finds nothing to work
 * on.
 */
#include "Qel_ConsoleExecutionToast.h"

#include "Brushes/SlateRoundedBoxBrush.h"
#include "Engine/Console.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "HAL/PlatformTime.h"
#include "Misc/Char.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleOutputLabel.h"
#include "Qel_ConsoleView.h"
#include "Styling/CoreStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/SRichTextBlock.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// The fade takes the last quarter of the time shown.
	constexpr double FadeFactor = 4.0;

	// Read afresh by each Tick, so a changed setting also applies to a toast already on screen.
	double FeedbackDuration()
	{
		return GetDefault<UQel_ConsoleEditorSettings>()->GetCommandFeedbackDuration();
	}

	// The border is given a pointer to this brush, so the brush must outlive the widgets; a
	// function static does.
	const FSlateBrush& BackgroundBrush()
	{
		static const FSlateRoundedBoxBrush Brush(FLinearColor(0.009f, 0.013f, 0.02f, 0.96f), 5.0f, FLinearColor::Transparent, 0.0f, FVector2D::ZeroVector);
		return Brush;
	}

	bool EngineConsoleOpen(const UGameViewportClient& Client)
	{
		return Client.ViewportConsole && !Client.ViewportConsole->ConsoleState.IsNone();
	}

	// A line as an offset and a length into the text, so that cutting copies no characters.
	struct FLineRange
	{
		int32 Start;
		int32 Length;
	};

	// The lines of Text between First and End, cut at line feeds; the first may begin inside a line.
	TArray<FLineRange> CutLines(const FString& Text, int32 First, int32 End)
	{
		TArray<FLineRange> Lines;
		// For "ab\n\ncd" with First 0 and End 6 the ranges are (0, 2), (3, 0) and (4, 2): a blank
		// line keeps its place as a range of length 0.
		for (int32 Start = First; Start < End;)
		{
			int32 LineEnd = Text.Find(TEXT("\n"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Start);
			// The search runs over the whole Text, so it can find a line feed beyond End, in the
			// trimmed tail; the last line must still stop at End.
			if (LineEnd == INDEX_NONE || LineEnd > End)
			{
				LineEnd = End;
			}
			Lines.Add(FLineRange{Start, LineEnd - Start});
			Start = LineEnd + 1;
		}
		return Lines;
	}
}

// The viewport holds its own reference to the tree, so letting go of Root alone would leave the
// panel on screen.
FQel_ConsoleExecutionToast::~FQel_ConsoleExecutionToast()
{
	Hide();
}

// The previous toast goes first, even when the new one is then refused for a missing player,
// client or world or an empty command. The members are set before Present because CanDisplay tests
// them.
void FQel_ConsoleExecutionToast::Show(ULocalPlayer* InPlayer, const FString& Id, const FString& Command, const FQel_ConsoleRecord& Record)
{
	Hide();
	UGameViewportClient* Client = InPlayer ? InPlayer->ViewportClient.Get() : nullptr;
	UWorld* PlayerWorld = InPlayer ? InPlayer->GetWorld() : nullptr;
	if (!Client || !PlayerWorld || PlayerWorld->bIsTearingDown || Command.IsEmpty())
	{
		return;
	}
	Player = InPlayer;
	ViewportClient = Client;
	World = PlayerWorld;
	RecordId = Id;

	TSharedPtr<SVerticalBox> Output;
	Root = SNew(SOverlay)
		+ SOverlay::Slot()
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Bottom)
		.Padding(FMargin(24.0f, 0.0f, 24.0f, 24.0f))
		[
			SNew(SBox)
			.MaxDesiredWidth(700.0f)
			.MaxDesiredHeight(240.0f)
			.Clipping(EWidgetClipping::ClipToBounds)
			[
				SNew(SBorder)
				.BorderImage(&BackgroundBrush())
				.Padding(FMargin(16.0f, 10.0f, 16.0f, 10.0f))
				[
					SNew(SVerticalBox)
					+ SVerticalBox::Slot()
					.AutoHeight()
					.Padding(FMargin(0.0f, 0.0f, 0.0f, 4.0f))
					[
						SNew(STextBlock)
						.Text(FText::FromString(TEXT("COMMAND ISSUED")))
						.Font(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), 9.0f))
						.ColorAndOpacity(FLinearColor(0.63f, 0.7f, 0.78f, 1.0f))
					]
					+ SVerticalBox::Slot()
					.AutoHeight()
					[
						SNew(SBox)
						.MaxDesiredHeight(56.0f)
						.Clipping(EWidgetClipping::ClipToBounds)
						[
							SNew(STextBlock)
							.Text(FText::AsCultureInvariant(Command))
							.Font(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Bold")), 14.0f))
							.ColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
							.AutoWrapText(true)
							.WrappingPolicy(ETextWrappingPolicy::AllowPerCharacterWrapping)
						]
					]
					+ SVerticalBox::Slot()
					.AutoHeight()
					[
						SNew(SBox)
						.MaxDesiredHeight(140.0f)
						.Clipping(EWidgetClipping::ClipToBounds)
						[
							SAssignNew(Output, SVerticalBox)
							.Visibility(EVisibility::Collapsed)
						]
					]
				]
			]
		];
	// The box starts collapsed and takes no room until Update has rows for it.
	OutputBox = Output;
	// Weak, like the fade tick: the widget tree must not keep the toast alive.
	Root->SetVisibility(TAttribute<EVisibility>::Create(TAttribute<EVisibility>::FGetter::CreateSP(this, &FQel_ConsoleExecutionToast::GetRootVisibility)));

	// Present comes first: if it refuses, Hide has cleared RecordId and OutputBox, and the Update
	// below returns at once.
	Present();
	Update(Id, Record);
}

void FQel_ConsoleExecutionToast::Present()
{
	if (!CanDisplay())
	{
		Hide();
		return;
	}
	if (FeedbackDuration() <= 0.0)
	{
		Hide();
		return;
	}
	// An unset ShowTime means that neither widget nor ticker has been added, so a repeated call
	// would restart the clock without adding either twice.
	if (!ShowTime.IsSet())
	{
		ViewportClient->AddViewportWidgetForPlayer(Player.Get(), Root.ToSharedRef(), ViewportZOrder);
		TickerHandle = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateSP(this, &FQel_ConsoleExecutionToast::Tick));
	}
	ShowTime = FPlatformTime::Seconds();
	Root->SetRenderOpacity(1.0f);
}

// Returning false ends the ticker; the conditions for showing are tested again each time because
// they can change while the toast is up.
bool FQel_ConsoleExecutionToast::Tick(float)
{
	if (!CanDisplay())
	{
		Hide();
		return false;
	}
	if (!ShowTime.IsSet())
	{
		return false;
	}
	const double Duration = FeedbackDuration();
	const double Shown = FPlatformTime::Seconds() - ShowTime.GetValue();
	if (Shown >= Duration)
	{
		Hide();
		return false;
	}
	// With a Duration of 2, opacity is 1 until 1.5 seconds, 0.5 at 1.75 and close to 0 at the end.
	// A Duration of 0 does not reach this division, because the check above has already returned.
	const float Opacity = static_cast<float>(FMath::Clamp((Duration - Shown) * (FadeFactor / Duration), 0.0, 1.0));
	if (Opacity != Root->GetRenderOpacity())
	{
		Root->SetRenderOpacity(Opacity);
	}
	return true;
}

// The player's present world and viewport client are compared with those stored by Show, so a
// player who has moved to another world no longer counts.
bool FQel_ConsoleExecutionToast::CanDisplay() const
{
	const ULocalPlayer* ShownPlayer = Player.Get();
	const UGameViewportClient* Client = ViewportClient.Get();
	const UWorld* ShownWorld = World.Get();
	return Root && ShownPlayer && Client && ShownWorld && !ShownWorld->bIsTearingDown && ShownPlayer->GetWorld() == ShownWorld
		&& ShownPlayer->ViewportClient.Get() == Client && !EngineConsoleOpen(*Client);
}

// Slate asks for this itself, so the panel collapses when the engine's console opens without
// waiting for the Tick that hides it for good.
EVisibility FQel_ConsoleExecutionToast::GetRootVisibility() const
{
	const UGameViewportClient* Client = ViewportClient.Get();
	return !Client || EngineConsoleOpen(*Client) ? EVisibility::Collapsed : EVisibility::HitTestInvisible;
}

// The rows are rebuilt from the whole filtered output, not appended to.
void FQel_ConsoleExecutionToast::Update(const FString& Id, const FQel_ConsoleRecord& Record)
{
	if (!RecordId.IsSet() || !Id.Equals(RecordId.GetValue(), ESearchCase::IgnoreCase) || !OutputBox)
	{
		return;
	}
	const FQel_ConsoleRecord Filtered = QelConsole::BuildFilteredRecord(Record);
	// The output without its trailing white space, measured in place: it may be 64 KB long.
	int32 End = Filtered.Output.Len();
	while (End > 0 && FChar::IsWhitespace(Filtered.Output[End - 1]))
	{
		--End;
	}
	// Blank output leaves the box, and any rows already in it, as they were.
	if (End == 0)
	{
		return;
	}
	if (LastOutput.IsSet() && LastOutput.GetValue().Equals(Filtered.Output, ESearchCase::IgnoreCase))
	{
		return;
	}
	LastOutput = Filtered.Output;

	// With End at 3000 the text starts at 1800, possibly in the middle of a line.
	const int32 First = FMath::Max(End - MaxOutputCharacters, 0);
	const TArray<FLineRange> Lines = CutLines(Filtered.Output, First, End);
	OutputBox->ClearChildren();
	// The dots mark a cut at the front, whether by characters or by lines.
	if (First > 0 || Lines.Num() > MaxOutputLines)
	{
		OutputBox->AddSlot()
			.AutoHeight()
			[
				SNew(STextBlock)
				.Text(FText::FromString(TEXT("...")))
				.Font(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), 11.0f))
				.ColorAndOpacity(UQel_ConsoleView::GetOutputColor(EQel_ConsoleOutputLevel::Log))
			];
	}
	// Only the last lines are laid out: of 9 lines, those at index 3 to 8.
	for (int32 Index = FMath::Max(Lines.Num() - MaxOutputLines, 0); Index < Lines.Num(); ++Index)
	{
		OutputBox->AddSlot()
			.AutoHeight()
			.Padding(FMargin(0.0f, 2.0f, 0.0f, 0.0f))
			[
				UQel_ConsoleOutputLabel::MakeText(UQel_ConsoleView::GetRecordOutput(Filtered, Lines[Index].Start, Lines[Index].Length), true)
			];
	}
	OutputBox->SetVisibility(EVisibility::HitTestInvisible);
}

// Works in any state and may be repeated. The widget is removed before the resets, since removal
// needs the player, the client and the same Root that was added.
void FQel_ConsoleExecutionToast::Hide()
{
	FTSTicker::GetCoreTicker().RemoveTicker(TickerHandle);
	TickerHandle.Reset();
	if (ShowTime.IsSet() && Root)
	{
		UGameViewportClient* Client = ViewportClient.Get();
		ULocalPlayer* ShownPlayer = Player.Get();
		if (Client && ShownPlayer)
		{
			Client->RemoveViewportWidgetForPlayer(ShownPlayer, Root.ToSharedRef());
		}
	}
	ShowTime.Reset();
	RecordId.Reset();
	LastOutput.Reset();
	OutputBox.Reset();
	Root.Reset();
	Player.Reset();
	ViewportClient.Reset();
	World.Reset();
}

void FQel_ConsoleExecutionToast::DismissForWorld(const UWorld* InWorld)
{
	// The null test matters: World.Get() is null while the toast is hidden, and would equal a null
	// InWorld.
	if (InWorld && InWorld == World.Get())
	{
		Hide();
	}
}
