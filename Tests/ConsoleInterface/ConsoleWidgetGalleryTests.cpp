// The console's small widgets on one screen, rasterized to terminal cells and compared with their golden:
// labels in their styles (one scaled down to its slot), the output prefix, route glyphs and grip dots as
// braille, the resize bar, the scroll thumb, the execute button and a thumbnail's image letter.
#include "Qel_ConsoleCommandLabel.h"
#include "Qel_ConsoleFavouriteGrip.h"
#include "Qel_ConsoleOutputLabel.h"
#include "Qel_ConsoleViewWidgets.h"

#include "ConsoleSubsystemTestAccess.h"
#include "Engine/Texture2D.h"
#include "ScreenGolden.h"
#include "SlateTestSupport.h"
#include "Styling/AppStyle.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

// Builds each small widget on its own, places them all in one window by hand and compares the
// drawn result with a stored screen. No game runs: a bare session supplies the few numbers that
// the scroll bar reads. The widgets get their content first, then the Slate tree takes them, then
// the scroll bar is bound, and only after that are frames drawn.
TEST(ConsoleWidgetGallery, TheScreenMatchesItsGolden)
{
	SlateTest::FScopedWindow Screen(FVector2D(400, 128));
	// No other object refers to the session or to the widgets below, so strong pointers keep the
	// garbage collector from taking them while the window is in use.
	const TStrongObjectPtr<UQel_ConsoleSubsystem> Session(NewObject<UQel_ConsoleSubsystem>());
	// Ten rows, a page of four and an offset of three out of at most six: the thumb stands clear
	// of both ends, so a wrong position or length can be seen.
	FQel_ConsoleSubsystemTestAccess::SuggestionRows(*Session).SetNum(10);
	Session->SuggestionPageSize = 4;
	Session->SuggestionOffset = 3;

	const TStrongObjectPtr<UQel_ConsoleResizeGrip> Resize(NewObject<UQel_ConsoleResizeGrip>());
	const TStrongObjectPtr<UQel_ConsoleCommandLabel> Command(NewObject<UQel_ConsoleCommandLabel>());
	Command->SetContent(TEXT("JoinTeam"), TEXT("<Team>"), FLinearColor::White, true);
	const TStrongObjectPtr<UQel_ConsoleCommandLabel> Scaled(NewObject<UQel_ConsoleCommandLabel>());
	// Its name alone is 23 characters long and its slot below only 128 units wide, which makes
	// this the label that has to shrink. The one above it has 200 units.
	Scaled->SetContent(TEXT("pw.Debug.Console.Toggle"), TEXT("[Visible]"), FLinearColor(1.0f, 0.75f, 0.2f, 1.0f), false);
	const TStrongObjectPtr<UQel_ConsoleOutputLabel> Output(NewObject<UQel_ConsoleOutputLabel>());
	// The text has both square and angle brackets in it, so the golden also shows how the label
	// treats them inside an ordinary message.
	Output->SetContent(FQel_ConsoleOutputMessage(TEXT("[LogTemp] Team <Red> is full; try another one"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp")), false);
	TArray<TStrongObjectPtr<UQel_ConsoleRouteIcon>> Routes;
	for (const TCHAR* Route : {TEXT("Server"), TEXT("Local"), TEXT("Unavailable")})
	{
		Routes.Emplace(NewObject<UQel_ConsoleRouteIcon>());
		Routes.Last()->SetRoute(Route, FLinearColor(0.42f, 0.56f, 0.68f, 1.0f));
	}
	const TStrongObjectPtr<UQel_ConsoleFavouriteGrip> Grip(NewObject<UQel_ConsoleFavouriteGrip>());
	const TStrongObjectPtr<UQel_ConsoleSuggestionScroll> Scroll(NewObject<UQel_ConsoleSuggestionScroll>());
	const TStrongObjectPtr<UQel_ConsoleExecuteButton> Execute(NewObject<UQel_ConsoleExecuteButton>());
	const TStrongObjectPtr<UQel_ConsoleThumbnail> Thumbnail(NewObject<UQel_ConsoleThumbnail>());
	// The texture is made in memory under a path of its own, so the soft pointer below has a path
	// and finds the object already there, with nothing to load from disk.
	UTexture2D* Icon = NewObject<UTexture2D>(CreatePackage(TEXT("/Game/Gallery/Vantrel")), FName(TEXT("Vantrel")));
	Icon->SetSize(64, 64);
	Thumbnail->SetPreview(TSoftObjectPtr<UObject>(Icon));

	// The cast relies on the execute button's Slate widget being an SButton. Its caption is set
	// from here, through that button.
	const TSharedRef<SButton> ExecuteButton = StaticCastSharedRef<SButton>(Execute->TakeWidget());
	ExecuteButton->SetContent(SNew(STextBlock).Text(FText::FromString(TEXT("Run"))));
	// Puts an icon and its label side by side. The label's width is forced and does not follow its
	// text, which is what makes one of them too long for its place.
	const auto Row = [](const TSharedRef<SWidget>& Icon, const TSharedRef<SWidget>& Content, float Width)
	{
		return SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[Icon]
			+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(6, 0, 0, 0))[SNew(SBox).WidthOverride(Width)[Content]];
	};
	const FSlateBrush* White = FAppStyle::Get().GetBrush(TEXT("WhiteBrush"));
	Screen.Window->SetContent(SNew(SBorder).Padding(0.0f).BorderImage(White).BorderBackgroundColor(FSlateColor(FLinearColor(0.02f, 0.03f, 0.04f, 0.9f)))
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).HeightOverride(16.0f)[Resize->TakeWidget()]]
			+ SVerticalBox::Slot().FillHeight(1.0f)
			[SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().FillWidth(1.0f)
				[SNew(SVerticalBox)
					+ SVerticalBox::Slot().AutoHeight()[Row(Routes[0]->TakeWidget(), Command->TakeWidget(), 200.0f)]
					+ SVerticalBox::Slot().AutoHeight()[Row(Routes[1]->TakeWidget(), Scaled->TakeWidget(), 128.0f)]
					+ SVerticalBox::Slot().AutoHeight()[Row(Routes[2]->TakeWidget(), Output->TakeWidget(), 288.0f)]
					+ SVerticalBox::Slot().AutoHeight()
					[SNew(SHorizontalBox)
						+ SHorizontalBox::Slot().AutoWidth()[Grip->TakeWidget()]
						+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(8, 4, 0, 0))[SNew(SBox).WidthOverride(16.0f).HeightOverride(16.0f)[Thumbnail->TakeWidget()]]
						+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(16, 0, 0, 0))[ExecuteButton]]]
				+ SHorizontalBox::Slot().AutoWidth()[Scroll->TakeWidget()]]]);
	// Bound after TakeWidget has built the Slate widget, and with the session's rows, page and
	// offset already set, so the frames below draw the thumb from them.
	Scroll->BindConsole(Session.Get());
	Screen.Frame();
	// The golden shows the second frame, drawn after a first full layout and paint.
	Screen.Frame();

	EXPECT_TRUE(SlateTest::MatchesScreenGolden(Screen, TEXT("Tests/ConsoleInterface/Screens/ConsoleWidgets.screen")));
}
