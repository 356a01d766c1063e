// The console window the game draws: DeveloperConsoleView (the panel over the game), its layer and its
// preferences popup, as the game's AngelScript would write them with the console's view API. The panel hangs
// from the top of the viewport, PanelHeight tall (the whole viewport when maximized):
//
//   toolbar        a check box and shortcut per panel, the preferences button at the right edge
//   state summary  the non-default state, at most three lines
//   history | log  what ran (newest at the bottom, wheel to scroll) and its output    | common commands
//                                                                                     | favourites
//   help           the command under the caret, or the hint
//   suggestions    the rows for what is typed, the selected one highlighted
//   > input        the line, with the ghost completion, and the Run button
//
// Every draw asks for the same widgets again (immediate mode): what is shown follows the session's fields.
#include "Scripts/QelGameScriptThemes.h"

#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/CheckBox.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/MenuAnchor.h"
#include "Components/ScrollBox.h"
#include "Components/SizeBox.h"
#include "Components/Spacer.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WrapBox.h"
#include "Framework/Application/SlateApplication.h"
#include "MMWidget.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleFavouriteGrip.h"
#include "Qel_ConsoleStateWidget.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleView.h"
#include "Styling/CoreStyle.h"

namespace
{
	// The part after the dot must match the name given to the preferences builder in
	// AddConsoleViewScripts. DrawToolbar looks the class up by this path at draw time, so renaming
	// one without the other leaves the menu without a class.
	const TCHAR* const PreferencesClassPath = TEXT("/Script/Angelscript.DeveloperConsolePreferences");
	const TCHAR* const LayerBasePath = TEXT("/Script/QelDeveloperConsole.Qel_ConsoleInputLayer");

	// DrawHistory divides the region's height by this to find how many records fit, and RouteIcon
	// and the suggestion pictures are held to it. A row that grows taller than this makes the
	// history page count too high for its room.
	constexpr float LineHeight = 16.0f;
	constexpr float PanelPadding = 8.0f;
	constexpr float SideWidth = 232.0f;
	constexpr int32 SummaryLines = 3;
	// Caps the text blocks the log asks for in a draw. With 250 messages the loop starts at index
	// 50 and shows the newest 200.
	constexpr int32 LogMessagesShown = 200;

	const FLinearColor TextColour(0.8f, 0.85f, 0.9f, 1.0f);
	const FLinearColor DimColour(0.45f, 0.5f, 0.56f, 1.0f);
	const FLinearColor AccentColour(0.42f, 0.7f, 0.92f, 1.0f);
	const FLinearColor TitleColour(0.62f, 0.7f, 0.78f, 1.0f);
	const FLinearColor ErrorColour(1.0f, 0.45f, 0.35f, 1.0f);
	const FLinearColor WarningColour(1.0f, 0.73f, 0.2f, 1.0f);
	const FLinearColor GoodColour(0.45f, 0.8f, 0.55f, 1.0f);
	const FLinearColor SelectedRowColour(0.13f, 0.24f, 0.36f, 1.0f);
	const FLinearColor RuleColour(0.16f, 0.2f, 0.25f, 1.0f);

	// --- Small pieces every panel uses ---

	void SetSize(UWidget* Widget, ESlateSizeRule::Type Rule, float Weight = 1.0f)
	{
		// Does nothing for a null widget or one whose slot is not a box slot, so it must be called
		// once the widget sits in its parent. Weight matters only with the Fill rule, where it
		// sets the share of the leftover room.
		if (UBoxSlotBase* BoxSlot = Widget ? Cast<UBoxSlotBase>(Widget->Slot) : nullptr)
		{
			FSlateChildSize Size(Rule);
			Size.Value = Weight;
			BoxSlot->SetSize(Size);
		}
	}

	void SetAlignment(UWidget* Widget, EHorizontalAlignment Horizontal, EVerticalAlignment Vertical)
	{
		if (UBoxSlotBase* BoxSlot = Widget ? Cast<UBoxSlotBase>(Widget->Slot) : nullptr)
		{
			BoxSlot->SetHorizontalAlignment(Horizontal);
			BoxSlot->SetVerticalAlignment(Vertical);
		}
	}

	void SetPadding(UWidget* Widget, const FMargin& Padding)
	{
		if (UBoxSlotBase* BoxSlot = Widget ? Cast<UBoxSlotBase>(Widget->Slot) : nullptr)
		{
			BoxSlot->SetPadding(Padding);
		}
	}

	UTextBlock* Text(const FString& Content, const FLinearColor& Colour, FName Key = NAME_None)
	{
		UTextBlock* Block = mm::Widget<UTextBlock>(Key);
		Block->SetText(FText::FromString(Content));
		Block->SetColorAndOpacity(FSlateColor(Colour));
		// A line too long for its cell ends in an ellipsis instead of pushing its neighbours.
		// DrawLog turns on wrapping for its own blocks afterwards.
		Block->SetTextOverflowPolicy(ETextOverflowPolicy::Ellipsis);
		return Block;
	}

	// The shortcut at the end of a row whose label fills the rest: a cell of room keeps a label that fills
	// its column from running into the chord.
	void ChordAfterLabel(const FString& Shortcut)
	{
		UTextBlock* Chord = Text(Shortcut, DimColour);
		SetSize(Chord, ESlateSizeRule::Automatic);
		SetPadding(Chord, FMargin(8.0f, 0.0f, 0.0f, 0.0f));
	}

	// A row of the current panel: a horizontal box that the caller fills and ends.
	UHorizontalBox* BeginRow(FName Key = NAME_None)
	{
		UHorizontalBox* Row = mm::BeginPanel<UHorizontalBox>(Key);
		SetSize(Row, ESlateSizeRule::Automatic);
		return Row;
	}

	// Leaves the border open as the current panel, so the caller must balance it with
	// mm::EndPanel. A border holds a single child, which is why callers with several pieces open a
	// box inside it.
	UBorder* BeginFrame(const FLinearColor& Colour, const FMargin& Padding, FName Key = NAME_None)
	{
		UBorder* Frame = mm::BeginPanel<UBorder>(Key);
		Frame->SetBrushColor(Colour);
		Frame->SetPadding(Padding);
		return Frame;
	}

	// A flat button: no box until hovered, so rows read as text.
	const FButtonStyle& FlatButtonStyle()
	{
		// Built on the first call and then shared by the flat buttons. Normal and pressed padding
		// are both zero so that the label does not shift while the button is held down.
		static const FButtonStyle Style = FButtonStyle()
			.SetNormal(FSlateNoResource())
			.SetHovered(FSlateColorBrush(FLinearColor(0.18f, 0.24f, 0.32f, 1.0f), TEXT("WhiteBrush")))
			.SetPressed(FSlateColorBrush(FLinearColor(0.1f, 0.14f, 0.2f, 1.0f), TEXT("WhiteBrush")))
			.SetNormalPadding(FMargin(0.0f))
			.SetPressedPadding(FMargin(0.0f));
		return Style;
	}

	// Like BeginFrame, this leaves the panel open. Callers fill it, end it, and only then ask
	// WasClicked about the button it returned.
	UButton* BeginFlatButton(FName Key = NAME_None)
	{
		UButton* Button = mm::BeginPanel<UButton>(Key);
		Button->SetStyle(FlatButtonStyle());
		return Button;
	}

	// The route glyph of a destination, kept to the height of a text line so that rows stay one line tall.
	void RouteIcon(const FString& Destination, const FLinearColor& Colour)
	{
		USizeBox* Box = mm::BeginPanel<USizeBox>(TEXT("Route"));
		Box->SetHeightOverride(LineHeight);
		SetSize(Box, ESlateSizeRule::Automatic);
		mm::Widget<UQel_ConsoleRouteIcon>()->SetRoute(Destination, Colour);
		mm::EndPanel();
	}

	// A click moves focus to what was clicked; the typed line takes it back.
	bool WasClicked(UQel_ConsoleSubsystem& Console, UButton* Button)
	{
		// Focus is requested only on a click, so draws without one leave it where it is. The
		// request comes before the caller's own action, such as Insert or Execute.
		if (!mm::WasClicked(Button))
		{
			return false;
		}
		Console.FocusInput();
		return true;
	}

	bool ToggleValue(const UQel_ConsoleSubsystem& Console, EQel_ConsoleUIToggle Toggle)
	{
		// The reading side of SetPanelVisible. A toggle without a case here reads as false: its
		// check box would be drawn unchecked each time, and SwitchToggle would always ask for it
		// to be turned on. A new toggle therefore needs a case here as well.
		switch (Toggle)
		{
			case EQel_ConsoleUIToggle::History: return Console.bLibrary;
			case EQel_ConsoleUIToggle::Log: return Console.bLog;
			case EQel_ConsoleUIToggle::Common: return Console.bCommon;
			case EQel_ConsoleUIToggle::Favourites: return Console.bFavourites;
			case EQel_ConsoleUIToggle::Maximize: return Console.bMaximized;
			case EQel_ConsoleUIToggle::AutoClose: return Console.bAutoCloseOnExecute;
			case EQel_ConsoleUIToggle::AutoScroll: return Console.bAutoScrollToLatest;
			case EQel_ConsoleUIToggle::StateSummary: return Console.bStateSummary;
			case EQel_ConsoleUIToggle::OverrideDefaultConsole: return Console.bOverrideDefaultConsole;
			default: return false;
		}
	}

	// A check box with its label and shortcut that shows and switches one toggle.
	void ToggleBox(UQel_ConsoleSubsystem& Console, EQel_ConsoleUIToggle Toggle, FName Key)
	{
		UCheckBox* Box = mm::BeginPanel<UCheckBox>(Key);
		UHorizontalBox* Label = mm::BeginPanel<UHorizontalBox>();
		Text(UQel_ConsoleView::GetUIToggleLabel(Toggle), TextColour);
		const FString Shortcut = UQel_ConsoleView::GetUIToggleShortcut(Toggle);
		// The block is asked for even when there is no shortcut, with empty text, so the label box
		// keeps the same two children either way.
		UTextBlock* Chord = Text(Shortcut.IsEmpty() ? FString() : TEXT(" ") + Shortcut, DimColour);
		SetSize(Chord, ESlateSizeRule::Automatic);
		// Child 0 is the label text, because it was the first widget asked for inside the box.
		// Adding something before it would size the wrong child.
		SetSize(Label->GetChildAt(0), ESlateSizeRule::Automatic);
		mm::EndPanel();
		mm::EndPanel();
		// The user's change must be read before the box is written below. Setting the checked
		// state first would overwrite the new value with the session's old one, and the click
		// would be lost.
		if (mm::WasToggled(Box))
		{
			Console.SetPanelVisible(Toggle, Box->IsChecked());
			Console.FocusInput();
		}
		// Runs on every draw, clicked or not, so the box shows what the session holds now,
		// including a change made through SwitchToggle or one that SetPanelVisible did not take
		// over.
		Box->SetIsChecked(ToggleValue(Console, Toggle));
	}

	// --- The panel's phases, top to bottom ---

	void DrawToolbar(UQel_ConsoleView& View, UQel_ConsoleSubsystem& Console, float Width)
	{
		UWrapBox* Toolbar = mm::BeginPanel<UWrapBox>(TEXT("Toolbar"));
		SetSize(Toolbar, ESlateSizeRule::Automatic);
		const EQel_ConsoleUIToggle Panels[] = {EQel_ConsoleUIToggle::History, EQel_ConsoleUIToggle::Log, EQel_ConsoleUIToggle::Common, EQel_ConsoleUIToggle::Favourites,
			EQel_ConsoleUIToggle::StateSummary};
		for (const EQel_ConsoleUIToggle Toggle : Panels)
		{
			ToggleBox(Console, Toggle, FName(*UEnum::GetValueAsString(Toggle)));
		}
		USpacer* Gap = mm::Widget<USpacer>(TEXT("Gap"));
		UMenuAnchor* Anchor = mm::BeginPanel<UMenuAnchor>(TEXT("Preferences"));
		// The lookup is tried only while the anchor has no class. FindObject returns null for a
		// class that does not exist yet, MenuClass then stays null, and the next draw tries again.
		if (!Anchor->MenuClass.Get())
		{
			Anchor->MenuClass = FindObject<UClass>(nullptr, PreferencesClassPath);
		}
		UButton* Button = mm::BeginPanel<UButton>();
		Text(TEXT("Settings"), TextColour);
		// The three ends close the button, the menu anchor and the toolbar, in that order.
		mm::EndPanel();
		mm::EndPanel();
		mm::EndPanel();
		// Binding is skipped on draws where the view already holds this anchor, and runs again if
		// the toolbar comes back with a different one.
		if (View.Preferences != Anchor)
		{
			View.BindPreferences(Anchor, Button);
		}
		// Comes last because it is handed the whole toolbar: the check boxes, the spacer and the
		// anchor must all be in it before they can be laid out for this width.
		UQel_ConsoleView::LayoutToolbar(Toolbar, Gap, Width);
	}

	void DrawSummary(UQel_ConsoleSubsystem& Console, float Width)
	{
		// The summary throttles itself; the view asks every frame.
		Console.UpdateStateSummary();
		UQel_ConsoleStateWidget* Summary = mm::Widget<UQel_ConsoleStateWidget>(TEXT("Summary"));
		SetSize(Summary, ESlateSizeRule::Automatic);
		SetPadding(Summary, FMargin(0.0f, 2.0f));
		// The 16 gives back the two side paddings of 8 that DrawConsole took off: a viewport 1920
		// wide gives 1904 inside and 1920 here. The height limit is 3 * (16 + 6 + 3) = 75.
		Summary->UpdateSummary(&Console, Width + 16.0f, SummaryLines * (LineHeight + 6.0f + 3.0f));
	}

	FLinearColor StateColour(const FString& State)
	{
		// Case is ignored. A state that is not named here, the empty one included, gets the
		// warning colour rather than passing as success or failure.
		if (State.Equals(TEXT("Dispatched"), ESearchCase::IgnoreCase))
		{
			return GoodColour;
		}
		if (State.Equals(TEXT("Failed"), ESearchCase::IgnoreCase) || State.Equals(TEXT("Validation failed"), ESearchCase::IgnoreCase)
			|| State.Equals(TEXT("Unavailable"), ESearchCase::IgnoreCase))
		{
			return ErrorColour;
		}
		return WarningColour;
	}

	void DrawHistory(UQel_ConsoleView& View, UQel_ConsoleSubsystem& Console)
	{
		UHorizontalBox* Region = mm::BeginPanel<UHorizontalBox>(TEXT("History"));
		SetSize(Region, ESlateSizeRule::Fill);
		View.HistoryRegion = Region;
		// Uses the geometry of the last layout, so the page follows a resize one draw late. A
		// region 200 high gives 200 / 16 = 12 lines; before the first layout the height is 0 and
		// the page is held at 1.
		const int32 Page = FMath::Max(1, FMath::FloorToInt(static_cast<float>(Region->GetCachedGeometry().GetLocalSize().Y) / LineHeight));
		const int32 Count = Console.History.Num();
		// Following the latest: when records arrive, the newest line comes into view.
		if (Console.bAutoScrollToLatest && Count != Console.HistoryLineCount)
		{
			Console.HistoryOffset = FMath::Max(0, Count - Page);
		}
		Console.HistoryPageSize = Page;
		// Must stay after the comparison above, which needs the count of the previous draw to
		// notice that records arrived.
		Console.HistoryLineCount = Count;
		// Brings the offset back into range when the history shrinks or the page grows. A first
		// draw with a page of 1 leaves 30 records at offset 29; once the page is 12, this pulls it
		// back to 18.
		Console.HistoryOffset = FMath::Clamp(Console.HistoryOffset, 0, FMath::Max(0, Count - Page));

		UVerticalBox* Lines = mm::BeginPanel<UVerticalBox>(TEXT("Lines"));
		SetSize(Lines, ESlateSizeRule::Fill);
		if (Count == 0)
		{
			Text(TEXT("No commands yet."), DimColour, TEXT("Empty"));
		}
		// Line 0 is the oldest record; History keeps the newest first.
		for (int32 Line = Console.HistoryOffset; Line < FMath::Min(Count, Console.HistoryOffset + Page); ++Line)
		{
			const FQel_ConsoleRecord& Record = Console.History[Count - 1 - Line];
			// Keyed by the record's id, not by its place on screen, so a row stays tied to its
			// record when new ones shift the list.
			UButton* Row = BeginFlatButton(FName(*Record.Id));
			SetSize(Row, ESlateSizeRule::Automatic);
			mm::BeginPanel<UHorizontalBox>();
			UTextBlock* Age = Text(UQel_ConsoleSubsystem::TimeAgo(Record.Time), DimColour);
			SetSize(Age, ESlateSizeRule::Automatic);
			SetPadding(Age, FMargin(0.0f, 0.0f, 8.0f, 0.0f));
			UTextBlock* Command = Text(Record.Command, Console.SelectedHistoryId.IsSet() && Console.SelectedHistoryId->Equals(Record.Id, ESearchCase::IgnoreCase) ? AccentColour : TextColour);
			SetSize(Command, ESlateSizeRule::Fill);
			UTextBlock* State = Text(Record.State, StateColour(Record.State));
			SetSize(State, ESlateSizeRule::Automatic);
			SetPadding(State, FMargin(8.0f, 0.0f, 4.0f, 0.0f));
			RouteIcon(Record.Route, DimColour);
			mm::EndPanel();
			mm::EndPanel();
			if (WasClicked(Console, Row))
			{
				// Record refers into Console.History, so the command is copied before the console
				// is called and stays valid whatever the call does to that array.
				const FString Typed = Record.Command;
				Console.Insert(Typed);
			}
		}
		mm::EndPanel();
		UQel_ConsoleSuggestionScroll* Bar = mm::Widget<UQel_ConsoleSuggestionScroll>(TEXT("Scroll"));
		SetSize(Bar, ESlateSizeRule::Automatic);
		SetPadding(Bar, FMargin(4.0f, 0.0f, 0.0f, 0.0f));
		// The same scroll widget serves both lists. True binds it to the history here;
		// DrawSuggestions passes false.
		Bar->BindConsole(&Console, true);
		mm::EndPanel();
	}

	void DrawLog(UQel_ConsoleSubsystem& Console)
	{
		UBorder* Frame = BeginFrame(FLinearColor(0.0f, 0.0f, 0.0f, 0.25f), FMargin(4.0f, 0.0f), TEXT("Log"));
		SetSize(Frame, ESlateSizeRule::Fill);
		UScrollBox* Scroll = mm::BeginPanel<UScrollBox>();
		Scroll->SetScrollbarPadding(FMargin(2.0f, 0.0f, 0.0f, 0.0f));
		const TArray<FQel_ConsoleOutputMessage> Messages = Console.GetLogMessages();
		if (Messages.IsEmpty())
		{
			Text(TEXT("No output yet."), DimColour, TEXT("Empty"));
		}
		for (int32 Index = FMath::Max(0, Messages.Num() - LogMessagesShown); Index < Messages.Num(); ++Index)
		{
			const FQel_ConsoleOutputMessage& Message = Messages[Index];
			FString Line = Message.Text;
			// Drops the trailing line break and spaces of a message, which would otherwise show as
			// a blank line in a wrapping block.
			Line.TrimEndInline();
			UTextBlock* Block = Text(Line, UQel_ConsoleView::GetOutputColor(Message.Level));
			Block->SetAutoWrapText(true);
		}
		if (Console.bAutoScrollToLatest)
		{
			// Asked on every draw while auto-scroll is on, so the log keeps returning to its end;
			// reading older output needs the toggle off. The history differs: it jumps only when
			// its count changes.
			Scroll->ScrollToEnd();
		}
		mm::EndPanel();
		mm::EndPanel();
	}

	void DrawSidePanels(UQel_ConsoleSubsystem& Console)
	{
		USizeBox* Side = mm::BeginPanel<USizeBox>(TEXT("Side"));
		SetSize(Side, ESlateSizeRule::Automatic);
		SetPadding(Side, FMargin(8.0f, 0.0f, 0.0f, 0.0f));
		Side->SetWidthOverride(SideWidth);
		// Taller than the room it has, the column scrolls rather than spilling over what is below.
		UScrollBox* Column = mm::BeginPanel<UScrollBox>();
		Column->SetScrollbarPadding(FMargin(2.0f, 0.0f, 0.0f, 0.0f));
		if (Console.bCommon)
		{
			SetSize(Text(TEXT("Common"), TitleColour, TEXT("CommonTitle")), ESlateSizeRule::Automatic);
			for (const FQel_ConsoleCommonCommand& Common : UQel_ConsoleView::GetCommonCommands())
			{
				UButton* Row = BeginFlatButton(Common.Id);
				SetSize(Row, ESlateSizeRule::Automatic);
				mm::BeginPanel<UHorizontalBox>();
				SetSize(Text(Common.Label, TextColour), ESlateSizeRule::Fill);
				ChordAfterLabel(UQel_ConsoleView::GetCommonShortcut(Common.Id));
				mm::EndPanel();
				mm::EndPanel();
				if (WasClicked(Console, Row))
				{
					const FString Line = Common.Command;
					Console.Execute(Line, TEXT("Console"), false);
					// The command may have closed the console. The row's panels are already ended,
					// so leaving the loop keeps the panel nesting balanced, and the two ends at
					// the bottom of the function still run.
					if (!Console.bVisible)
					{
						break;
					}
				}
			}
		}
		// Visibility is tested again because a common command clicked just above may have closed
		// the console during this same draw.
		if (Console.bFavourites && Console.bVisible)
		{
			UTextBlock* Title = Text(TEXT("Favourites"), TitleColour, TEXT("FavouritesTitle"));
			SetSize(Title, ESlateSizeRule::Automatic);
			// The gap of 8 separates the title from the common commands, so it is left out when
			// favourites are the first thing in the column.
			SetPadding(Title, FMargin(0.0f, Console.bCommon ? 8.0f : 0.0f, 0.0f, 0.0f));
			if (Console.Favourites.IsEmpty())
			{
				SetSize(Text(TEXT("None yet."), DimColour, TEXT("NoFavourites")), ESlateSizeRule::Automatic);
			}
			for (int32 Index = 0; Index < Console.Favourites.Num(); ++Index)
			{
				// The key counts from one while the grip below takes the zero-based index: the
				// first favourite is "Favourite1" with slot 0. The key names the place, not the
				// command, so two equal favourites still get different keys.
				mm::BeginPanel<UHorizontalBox>(FName(*FString::Printf(TEXT("Favourite%d"), Index + 1)));
				UQel_ConsoleFavouriteGrip* Grip = mm::Widget<UQel_ConsoleFavouriteGrip>();
				Grip->SetSlotIndex(Index);
				SetSize(Grip, ESlateSizeRule::Automatic);
				SetPadding(Grip, FMargin(0.0f, 0.0f, 4.0f, 0.0f));
				UButton* Row = BeginFlatButton();
				SetSize(Row, ESlateSizeRule::Fill);
				mm::BeginPanel<UHorizontalBox>();
				SetSize(Text(Console.Favourites[Index], TextColour), ESlateSizeRule::Fill);
				ChordAfterLabel(UQel_ConsoleView::GetFavouriteShortcut(Index));
				mm::EndPanel();
				mm::EndPanel();
				mm::EndPanel();
				if (WasClicked(Console, Row))
				{
					// Copied first because the original lives in Console.Favourites, which belongs
					// to the object being called.
					const FString Line = Console.Favourites[Index];
					Console.Insert(Line);
				}
			}
		}
		mm::EndPanel();
		mm::EndPanel();
	}

	void DrawMiddle(UQel_ConsoleView& View, UQel_ConsoleSubsystem& Console)
	{
		UHorizontalBox* Middle = mm::BeginPanel<UHorizontalBox>(TEXT("Middle"));
		SetSize(Middle, ESlateSizeRule::Fill);
		UVerticalBox* Left = mm::BeginPanel<UVerticalBox>(TEXT("Left"));
		SetSize(Left, ESlateSizeRule::Fill);
		// Cleared on each draw and set again by DrawHistory, so it is null while the history is
		// hidden instead of pointing at a region that is no longer drawn.
		View.HistoryRegion = nullptr;
		if (Console.bLibrary)
		{
			DrawHistory(View, Console);
		}
		if (Console.bLog)
		{
			DrawLog(Console);
		}
		if (!Console.bLibrary && !Console.bLog)
		{
			// With both lists off, this line tells the user the shortcuts that bring them back. It
			// fills the column and sits at its bottom, just above the help line.
			UTextBlock* Hidden = Text(FString::Printf(TEXT("History %s · Log %s"), *UQel_ConsoleView::GetUIToggleShortcut(EQel_ConsoleUIToggle::History),
				*UQel_ConsoleView::GetUIToggleShortcut(EQel_ConsoleUIToggle::Log)), DimColour, TEXT("Hidden"));
			SetSize(Hidden, ESlateSizeRule::Fill);
			SetAlignment(Hidden, HAlign_Left, VAlign_Bottom);
		}
		mm::EndPanel();
		if (Console.bCommon || Console.bFavourites)
		{
			DrawSidePanels(Console);
		}
		mm::EndPanel();
	}

	void DrawHelp(UQel_ConsoleSubsystem& Console)
	{
		UHorizontalBox* Help = BeginRow(TEXT("Help"));
		SetPadding(Help, FMargin(0.0f, 4.0f, 0.0f, 2.0f));
		// One line serves three purposes, in order of precedence: a hint hides the help for the
		// command under the caret, and the general key list appears only when there is neither.
		if (!Console.Hint.IsEmpty())
		{
			SetSize(Text(Console.Hint, Console.bHintError ? ErrorColour : WarningColour, TEXT("Hint")), ESlateSizeRule::Fill);
		}
		else if (!Console.HelpCommand.IsEmpty())
		{
			SetSize(Text(Console.HelpCommand, AccentColour, TEXT("Command")), ESlateSizeRule::Automatic);
			SetSize(Text(Console.HelpArguments, TitleColour, TEXT("Arguments")), ESlateSizeRule::Automatic);
			UTextBlock* Description = Text(Console.HelpDescription.IsEmpty() ? FString() : TEXT("  ") + Console.HelpDescription, DimColour, TEXT("Description"));
			SetSize(Description, ESlateSizeRule::Fill);
		}
		else
		{
			SetSize(Text(TEXT("Tab completes · Up and Down walk the history · Enter runs · Escape closes"), DimColour, TEXT("Keys")), ESlateSizeRule::Fill);
		}
		mm::EndPanel();
	}

	void DrawSuggestions(UQel_ConsoleView& View, UQel_ConsoleSubsystem& Console)
	{
		UHorizontalBox* Region = mm::BeginPanel<UHorizontalBox>(TEXT("Suggestions"));
		SetSize(Region, ESlateSizeRule::Automatic);
		View.SuggestionRegion = Region;
		UVerticalBox* Rows = mm::BeginPanel<UVerticalBox>(TEXT("Rows"));
		SetSize(Rows, ESlateSizeRule::Fill);
		const int32 Count = Console.GetSuggestionCount();
		// At least 1, so that in the clamp below the lower bound, SelectedRow - Page + 1, never
		// exceeds the upper one, SelectedRow.
		const int32 Page = FMath::Max(1, Console.SuggestionPageSize);
		// New rows start from the top; a selection that moved comes into view. Between them the wheel scrolls.
		const int32 SelectedRow = Console.Selected.IsSet() ? Console.Selected.GetValue() : -1;
		// Remembered keeps a value from one draw to the next. This reset must come before the
		// selection test, so that a new list with a row selected scrolls from the top to that row
		// and not from the old offset.
		if (mm::Remembered(TEXT("SuggestionsRevision"), -1) != Console.SuggestionsRevision)
		{
			Console.SuggestionOffset = 0;
			mm::Remembered(TEXT("SuggestionsRevision")) = Console.SuggestionsRevision;
		}
		if (mm::Remembered(TEXT("SelectedRow"), -1) != SelectedRow && SelectedRow >= 0)
		{
			// Scrolls only as far as needed. With a page of 8 and row 10 selected, offset 0
			// becomes 3 and row 10 is the last one shown; an offset of 5 already shows it and
			// stays.
			Console.SuggestionOffset = FMath::Clamp(Console.SuggestionOffset, SelectedRow - Page + 1, SelectedRow);
		}
		// Stored even when nothing is selected, as -1, so choosing the same row again after
		// clearing the selection counts as a move and brings it into view.
		mm::Remembered(TEXT("SelectedRow")) = SelectedRow;
		// Applies after the wheel too, and when the list gets shorter: 5 rows with a page of 8
		// always give offset 0.
		Console.SuggestionOffset = FMath::Clamp(Console.SuggestionOffset, 0, FMath::Max(0, Count - Page));
		for (int32 Row = Console.SuggestionOffset; Row < FMath::Min(Count, Console.SuggestionOffset + Page); ++Row)
		{
			const FQel_ConsoleOption Option = Console.GetSuggestion(Row);
			const bool bSelected = Console.Selected.IsSet() && Console.Selected.GetValue() == Row;
			// Keyed by position on screen, unlike the history rows: the top visible row is "Row1"
			// whatever the offset, so scrolling puts new content in the same set of rows.
			UButton* Button = BeginFlatButton(FName(*FString::Printf(TEXT("Row%d"), Row - Console.SuggestionOffset + 1)));
			SetSize(Button, ESlateSizeRule::Automatic);
			// The frame is there for every row and merely transparent when not selected, so moving
			// the selection changes a colour and not the row's structure.
			BeginFrame(bSelected ? SelectedRowColour : FLinearColor::Transparent, FMargin(0.0f));
			mm::BeginPanel<UHorizontalBox>();
			UImage* Origin = mm::Widget<UImage>();
			// A local copy of the brush, so the size set on the next line affects this row's icon
			// only.
			FSlateBrush Icon = UQel_ConsoleView::GetOriginBrush(Option.Origin);
			Icon.ImageSize = FVector2D(16.0, 16.0);
			Origin->SetBrush(Icon);
			SetSize(Origin, ESlateSizeRule::Automatic);
			SetPadding(Origin, FMargin(0.0f, 0.0f, 8.0f, 0.0f));
			UTextBlock* Label = Text(Option.Label.IsEmpty() ? Option.Value : Option.Label, bSelected ? FLinearColor::White : TextColour);
			SetSize(Label, ESlateSizeRule::Automatic);
			UTextBlock* Detail = Text(Option.Detail.IsEmpty() ? FString() : TEXT("  ") + Option.Detail, DimColour);
			SetSize(Detail, ESlateSizeRule::Fill);
			if (!Option.Icon.IsNull())
			{
				// The option's picture, fitted to the line.
				USizeBox* Picture = mm::BeginPanel<USizeBox>(TEXT("Picture"));
				Picture->SetWidthOverride(LineHeight);
				Picture->SetHeightOverride(LineHeight);
				SetSize(Picture, ESlateSizeRule::Automatic);
				SetPadding(Picture, FMargin(8.0f, 0.0f, 0.0f, 0.0f));
				mm::Widget<UQel_ConsoleThumbnail>()->SetOption(Option);
				mm::EndPanel();
			}
			// The status reads "owner | where it runs".
			FString Owner = Option.Status;
			FString Destination;
			// Splits at the last separator: "A | B | Server" gives owner "A | B" and destination
			// "Server". Without a separator Split leaves both outputs alone, so the owner keeps
			// the whole status and the destination stays empty.
			Option.Status.Split(TEXT(" | "), &Owner, &Destination, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			UTextBlock* Status = Text(Owner, DimColour);
			SetSize(Status, ESlateSizeRule::Automatic);
			SetPadding(Status, FMargin(8.0f, 0.0f, 4.0f, 0.0f));
			RouteIcon(Destination, bSelected ? FLinearColor::White : DimColour);
			mm::EndPanel();
			mm::EndPanel();
			mm::EndPanel();
			if (WasClicked(Console, Button))
			{
				Console.Select(Row);
				// The remaining rows are skipped because the count and offset were read before the
				// selection ran. This row's panels are already closed, so the break leaves the
				// nesting intact.
				break;
			}
		}
		if (Count > Page)
		{
			// Shown one-based: offset 3 with a page of 8 and 23 rows reads "4-11 of 23".
			UTextBlock* More = Text(FString::Printf(TEXT("%d-%d of %d"), Console.SuggestionOffset + 1, FMath::Min(Count, Console.SuggestionOffset + Page), Count), DimColour, TEXT("More"));
			SetAlignment(More, HAlign_Right, VAlign_Top);
		}
		mm::EndPanel();
		// Tested a second time because the bar belongs beside the rows, in the outer horizontal
		// box, which is the current panel again only after the end above.
		if (Count > Page)
		{
			UQel_ConsoleSuggestionScroll* Bar = mm::Widget<UQel_ConsoleSuggestionScroll>(TEXT("Scroll"));
			SetSize(Bar, ESlateSizeRule::Automatic);
			SetPadding(Bar, FMargin(4.0f, 0.0f, 0.0f, 0.0f));
			Bar->BindConsole(&Console, false);
		}
		mm::EndPanel();
	}

	void DrawInputRow(UQel_ConsoleSubsystem& Console)
	{
		UBorder* Frame = BeginFrame(FLinearColor(0.0f, 0.0f, 0.0f, 0.35f), FMargin(4.0f, 0.0f), TEXT("InputFrame"));
		SetSize(Frame, ESlateSizeRule::Automatic);
		mm::BeginPanel<UHorizontalBox>();
		UTextBlock* Prompt = Text(TEXT("> "), AccentColour, TEXT("Prompt"));
		Prompt->SetFont(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Bold")), 16.0f));
		SetSize(Prompt, ESlateSizeRule::Automatic);
		UQel_ConsoleInput* Input = mm::Widget<UQel_ConsoleInput>(TEXT("Input"));
		SetSize(Input, ESlateSizeRule::Fill);
		Input->BindConsole(&Console);
		UQel_ConsoleExecuteButton* Run = mm::BeginPanel<UQel_ConsoleExecuteButton>(TEXT("Run"));
		SetSize(Run, ESlateSizeRule::Automatic);
		Text(TEXT("Run"), TextColour);
		mm::EndPanel();
		mm::EndPanel();
		mm::EndPanel();
		// Asked after all the row's panels are closed, because running the line can hide the
		// console. DrawConsole then finds bVisible false and leaves out the resize grip.
		if (WasClicked(Console, Run))
		{
			// Ctrl+click runs the line and keeps the console open, as Ctrl+Enter does.
			Console.SubmitInput(Run->bKeepOpenOnClick);
		}
	}

	void DrawConsole(UQel_ConsoleView* View, float DeltaTime)
	{
		UQel_ConsoleSubsystem* Console = View->Console;
		// Returning before any widget is asked for is what leaves the view empty while the console
		// is hidden.
		if (!Console || !Console->bVisible)
		{
			return;
		}
		// Only the panel takes the pointer: a click beside it reaches the game.
		View->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		View->DefaultRootPanel->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		const FVector2D Viewport = View->GetCachedGeometry().GetLocalSize();
		// The viewport size is zero until the view has been laid out once; until then even a
		// maximized panel uses the session's height.
		const float PanelHeight = Console->bMaximized && Viewport.Y > 0.0 ? static_cast<float>(Viewport.Y) : Console->PanelHeight;
		const float InnerWidth = FMath::Max(0.0f, static_cast<float>(Viewport.X) - 2.0f * PanelPadding);

		UBorder* Panel = BeginFrame(FLinearColor(0.02f, 0.026f, 0.036f, Console->BackgroundOpacity), FMargin(PanelPadding, 4.0f), TEXT("Panel"));
		SetSize(Panel, ESlateSizeRule::Automatic);
		USizeBox* Height = mm::BeginPanel<USizeBox>();
		// The 8 is the frame's top and bottom padding of 4 each, so frame and content together
		// match the wanted height: 400 gives 392 inside. The minimum keeps a panel that was
		// dragged tall from outgrowing a smaller viewport.
		Height->SetHeightOverride(Viewport.Y > 0.0 ? FMath::Min(PanelHeight, static_cast<float>(Viewport.Y)) - 8.0f : PanelHeight);
		mm::BeginPanel<UVerticalBox>();
		DrawToolbar(*View, *Console, InnerWidth);
		// A click handled in one phase can close the console, so visibility is tested before the
		// later phases. These are conditions and not early returns because the three ends at the
		// bottom must run to close what was opened above.
		if (Console->bVisible)
		{
			DrawSummary(*Console, InnerWidth);
		}
		if (Console->bVisible)
		{
			DrawMiddle(*View, *Console);
		}
		if (Console->bVisible)
		{
			DrawHelp(*Console);
			DrawSuggestions(*View, *Console);
		}
		if (Console->bVisible)
		{
			DrawInputRow(*Console);
		}
		// A maximized panel takes its height from the viewport, so there is nothing for a grip to
		// resize.
		if (Console->bVisible && !Console->bMaximized)
		{
			UQel_ConsoleResizeGrip* Grip = mm::Widget<UQel_ConsoleResizeGrip>(TEXT("Resize"));
			SetSize(Grip, ESlateSizeRule::Automatic);
			SetPadding(Grip, FMargin(0.0f, 2.0f, 0.0f, 0.0f));
			Grip->BindConsole(Console);
		}
		mm::EndPanel();
		mm::EndPanel();
		mm::EndPanel();
	}

	// The behaviours the toolbar has no room for, and the focus-loss switch of the settings.
	void DrawPreferences(UQel_ConsolePreferences* Popup, float DeltaTime)
	{
		UQel_ConsoleView* View = Popup->OwningView.Get();
		// The popup reaches the session through its owning view. If the view or its console is
		// gone, or the console is hidden, it draws nothing.
		UQel_ConsoleSubsystem* Console = View ? View->Console.Get() : nullptr;
		if (!Console || !Console->bVisible)
		{
			return;
		}
		BeginFrame(FLinearColor(0.05f, 0.065f, 0.085f, 1.0f), FMargin(8.0f, 4.0f), TEXT("Frame"));
		mm::BeginPanel<UVerticalBox>();
		SetSize(Text(TEXT("Console preferences"), TitleColour, TEXT("Title")), ESlateSizeRule::Automatic);
		const EQel_ConsoleUIToggle Behaviours[] = {EQel_ConsoleUIToggle::Maximize, EQel_ConsoleUIToggle::AutoClose, EQel_ConsoleUIToggle::AutoScroll,
			EQel_ConsoleUIToggle::OverrideDefaultConsole};
		for (const EQel_ConsoleUIToggle Toggle : Behaviours)
		{
			ToggleBox(*Console, Toggle, FName(*UEnum::GetValueAsString(Toggle)));
		}
		UCheckBox* FocusLost = mm::BeginPanel<UCheckBox>(TEXT("FocusLost"));
		Text(TEXT("Close when focus leaves"), TextColour);
		mm::EndPanel();
		// This is the class's default object, so the switch is shared and not part of the console
		// session, which is why it does not go through ToggleBox. As there, the click is read
		// before the box is written.
		UQel_ConsoleEditorSettings* Settings = GetMutableDefault<UQel_ConsoleEditorSettings>();
		if (mm::WasToggled(FocusLost))
		{
			Settings->SetAutoCloseOnFocusLost(FocusLost->IsChecked());
		}
		FocusLost->SetIsChecked(Settings->bAutoCloseOnFocusLost);
		SetSize(Text(TEXT("Escape closes"), DimColour, TEXT("Escape")), ESlateSizeRule::Automatic);
		mm::EndPanel();
		mm::EndPanel();
	}

	void SwitchToggle(UQel_ConsoleView* View, EQel_ConsoleUIToggle Toggle)
	{
		// Goes through the same SetPanelVisible as the check boxes, so a shortcut and a click have
		// the same effect. A view without a console ignores the request.
		if (UQel_ConsoleSubsystem* Console = View->Console)
		{
			Console->SetPanelVisible(Toggle, !ToggleValue(*Console, Toggle));
		}
	}
}

namespace QelGameScripts
{
	void AddConsoleViewScripts(TArray<FAngelscriptClassBuilder>& Out)
	{
		FAngelscriptClassBuilder View(TEXT("DeveloperConsoleView"), UQel_ConsoleView::StaticClass());
		View.Override(TEXT("DrawWidget"), [](UQel_ConsoleView* Self, float DeltaTime) { DrawConsole(Self, DeltaTime); });
		View.Override(TEXT("ToggleUI"), [](UQel_ConsoleView* Self, EQel_ConsoleUIToggle Toggle) { SwitchToggle(Self, Toggle); });
		Out.Add(std::move(View));

		// This name is the one PreferencesClassPath ends in, through which the toolbar's menu
		// anchor finds the class.
		FAngelscriptClassBuilder Preferences(TEXT("DeveloperConsolePreferences"), UQel_ConsolePreferences::StaticClass());
		Preferences.Override(TEXT("DrawWidget"), [](UQel_ConsolePreferences* Self, float DeltaTime) { DrawPreferences(Self, DeltaTime); });
		Out.Add(std::move(Preferences));

		// The layer is the console's own: the script only names it.
		if (UClass* LayerBase = FindObject<UClass>(nullptr, LayerBasePath))
		{
			// If the base class is not found, only the layer is left out; the view and the
			// preferences have already been added.
			Out.Add(FAngelscriptClassBuilder(TEXT("DeveloperConsoleInputLayer"), LayerBase));
		}
	}
}
