/*
 * Holds the console's small custom widgets: a grip that resizes the panel, a painted route icon, a
 * scroll bar for the suggestions or the history, and an execute button that notes the Ctrl key.
 * The grip and the scroll bar keep no height or offset of their own as the truth; they write to
 * the console subsystem. For the grip, the icon and the scroll bar, the UObject keeps the
 * settings, so its bind or set method works before the Slate widget exists and updates it directly
 * once it does.
 */
#include "Qel_ConsoleViewWidgets.h"

#include "Framework/Application/SlateApplication.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleSubsystem.h"
#include "Rendering/DrawElements.h"
#include "Styling/AppStyle.h"
#include "UObject/ReflectionRegistration.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SScrollBar.h"

IMPLEMENT_CLASS(UQel_ConsoleResizeGrip)
{
	Class.Property(TEXT("Console"), &ThisClass::Console);
	Class.Function(TEXT("BindConsole"), &ThisClass::BindConsole, TEXT("InConsole")).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsoleRouteIcon)
{
	Class.Function(TEXT("SetRoute"), &ThisClass::SetRoute, TEXT("Destination"), TEXT("Color")).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsoleSuggestionScroll)
{
	Class.Property(TEXT("Console"), &ThisClass::Console);
	Class.Function(TEXT("BindConsole"), &ThisClass::BindConsole, TEXT("InConsole"), TEXT("bForHistory")).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsoleExecuteButton)
{
	Class.Property(TEXT("bKeepOpenOnClick"), &ThisClass::bKeepOpenOnClick, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

namespace
{
	const FSlateBrush* WhiteBrush()
	{
		return FAppStyle::Get().GetBrush(FName(TEXT("WhiteBrush")));
	}
}

// --- Resize grip ---

void SQel_ConsoleResizeGrip::Construct(const FArguments& InArgs)
{
	Console = InArgs._Console;
	SBorder::Construct(SBorder::FArguments().BorderImage(WhiteBrush()).BorderBackgroundColor(FSlateColor(FLinearColor(0.18f, 0.24f, 0.3f, 1.0f))));
	SetCursor(EMouseCursor::ResizeUpDown);
}

void SQel_ConsoleResizeGrip::SetConsole(UQel_ConsoleSubsystem* InConsole)
{
	Console = InConsole;
}

FReply SQel_ConsoleResizeGrip::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	UQel_ConsoleSubsystem* Live = Console.Get();
	if (!Live || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	// Both starting values are kept so that each move is measured from the press, and rounding or
	// clamping does not add up over the drag.
	DragStartY = static_cast<float>(MouseEvent.GetScreenSpacePosition().Y);
	StartHeight = Live->PanelHeight;
	Live->BeginPanelResize();
	// The grip is easily left by the pointer; with the capture, moves and the release still arrive
	// here.
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SQel_ConsoleResizeGrip::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	UQel_ConsoleSubsystem* Live = Console.Get();
	if (!HasMouseCapture() || !Live)
	{
		return FReply::Unhandled();
	}
	// Screen pixels over the scale are panel units; up is taller.
	const float Moved = (DragStartY - static_cast<float>(MouseEvent.GetScreenSpacePosition().Y)) / MyGeometry.Scale;
	// From Y 800 up to 740 at scale 1.5 is 60 / 1.5 = 40 units taller than StartHeight. Past a
	// limit the height stays put until the pointer comes back within range.
	Live->PanelHeight = FMath::Clamp(StartHeight + Moved, UQel_ConsoleEditorSettings::MinPanelHeight, UQel_ConsoleEditorSettings::MaxPanelHeight);
	return FReply::Handled();
}

FReply SQel_ConsoleResizeGrip::OnMouseButtonUp(const FGeometry&, const FPointerEvent&)
{
	if (!HasMouseCapture())
	{
		return FReply::Unhandled();
	}
	// The release of the capture calls OnMouseCaptureLost as well; the console saves only the first end.
	if (UQel_ConsoleSubsystem* Live = Console.Get())
	{
		Live->EndPanelResize();
	}
	return FReply::Handled().ReleaseMouseCapture();
}

void SQel_ConsoleResizeGrip::OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent)
{
	// Also ends a drag whose capture is taken away without a button release.
	if (UQel_ConsoleSubsystem* Live = Console.Get())
	{
		Live->EndPanelResize();
	}
	SBorder::OnMouseCaptureLost(CaptureLostEvent);
}

void UQel_ConsoleResizeGrip::BindConsole(UQel_ConsoleSubsystem* InConsole)
{
	// Kept here as well, as RebuildWidget hands it to a grip made later.
	Console = InConsole;
	if (const TSharedPtr<SWidget> Widget = GetCachedWidget())
	{
		StaticCastSharedPtr<SQel_ConsoleResizeGrip>(Widget)->SetConsole(InConsole);
	}
}

TSharedRef<SWidget> UQel_ConsoleResizeGrip::RebuildWidget()
{
	return SNew(SQel_ConsoleResizeGrip).Console(Console.Get());
}

// --- Route icon ---

void SQel_ConsoleRouteIcon::SetRoute(uint8 InRouteKind, const FLinearColor& InColor)
{
	// Setting the same route and colour again costs no repaint.
	if (RouteKind == InRouteKind && Color == InColor)
	{
		return;
	}
	RouteKind = InRouteKind;
	Color = InColor;
	Invalidate(EInvalidateWidgetReason::Paint);
}

FVector2D SQel_ConsoleRouteIcon::ComputeDesiredSize(float) const
{
	// The glyph is 18 high, so at this size it has 2 units free above and below.
	return FVector2D(18.0, 22.0);
}

int32 SQel_ConsoleRouteIcon::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool) const
{
	struct FShape
	{
		float X, Y, Width, Height;
	};
	// Glyph units, from the corner of the 18 x 18 glyph centred in the widget.
	const FVector2D Origin = (AllottedGeometry.GetLocalSize() - FVector2D(18.0, 18.0)) * 0.5;
	const FLinearColor Tint = Color * InWidgetStyle.GetColorAndOpacityTint();
	const auto Box = [&](const FShape& Shape)
	{
		// The boxes share one layer, which is also the layer OnPaint returns.
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId,
			AllottedGeometry.ToPaintGeometry(FVector2D(Shape.Width, Shape.Height), FSlateLayoutTransform(Origin + FVector2D(Shape.X, Shape.Y))), WhiteBrush(),
			ESlateDrawEffect::None, Tint);
	};
	// A hollow rectangle from 2 to Height + 2, so 14 reaches down to 16. The sides run from 3.5 to
	// Height + 0.5, between the two bars, so a translucent tint is not drawn twice at the corners.
	const auto Frame = [&](float Height)
	{
		Box({2.0f, 2.0f, 14.0f, 1.5f});
		Box({2.0f, Height + 0.5f, 14.0f, 1.5f});
		Box({2.0f, 3.5f, 1.5f, Height - 3.0f});
		Box({14.5f, 3.5f, 1.5f, Height - 3.0f});
	};

	switch (RouteKind)
	{
	case UQel_ConsoleRouteIcon::ServerRoute:
		// A box halved by a bar, with a dot in each half.
		Frame(14.0f);
		Box({3.5f, 8.25f, 11.0f, 1.5f});
		Box({5.0f, 5.0f, 1.5f, 1.5f});
		Box({5.0f, 11.5f, 1.5f, 1.5f});
		break;
	case UQel_ConsoleRouteIcon::LocalRoute:
		// A lower frame ending at 12, where the stem begins; the foot follows at 14.5, giving a
		// screen on a stand.
		Frame(10.0f);
		Box({8.25f, 12.0f, 1.5f, 2.5f});
		Box({5.0f, 14.5f, 8.0f, 1.5f});
		break;
	default:
		// Any other route is a frame with three dots in a row.
		Frame(14.0f);
		Box({5.0f, 8.25f, 1.5f, 1.5f});
		Box({8.25f, 8.25f, 1.5f, 1.5f});
		Box({11.5f, 8.25f, 1.5f, 1.5f});
		break;
	}
	return LayerId;
}

void UQel_ConsoleRouteIcon::SetRoute(const FString& Destination, FLinearColor InColor)
{
	// Only the start of the text counts, in any case: "server 2" is a server route, while an empty
	// text falls to OtherRoute.
	RouteKind = Destination.StartsWith(TEXT("Server"), ESearchCase::IgnoreCase) ? ServerRoute
		: Destination.StartsWith(TEXT("Local"), ESearchCase::IgnoreCase)		 ? LocalRoute
																				 : OtherRoute;
	Color = InColor;
	if (const TSharedPtr<SWidget> Widget = GetCachedWidget())
	{
		StaticCastSharedPtr<SQel_ConsoleRouteIcon>(Widget)->SetRoute(RouteKind, Color);
	}
}

TSharedRef<SWidget> UQel_ConsoleRouteIcon::RebuildWidget()
{
	const TSharedRef<SQel_ConsoleRouteIcon> Icon = SNew(SQel_ConsoleRouteIcon);
	// Brings in a route that was set before this widget was made.
	Icon->SetRoute(RouteKind, Color);
	return Icon;
}

// --- Suggestion scroll ---

namespace
{
	// The list a scroll bar follows, and where its offset lives.
	struct FScrolledList
	{
		int32 Count;
		int32 Page;
		// A reference into the console: writing it scrolls the list itself, even through a const
		// FScrolledList.
		int32& Offset;
	};

	FScrolledList ScrolledList(UQel_ConsoleSubsystem& Console, bool bForHistory)
	{
		if (bForHistory)
		{
			return FScrolledList{Console.HistoryLineCount, Console.HistoryPageSize, Console.HistoryOffset};
		}
		return FScrolledList{Console.GetSuggestionCount(), Console.SuggestionPageSize, Console.SuggestionOffset};
	}
}

void UQel_ConsoleSuggestionScroll::BindConsole(UQel_ConsoleSubsystem* InConsole, bool bInForHistory)
{
	Console = InConsole;
	bForHistory = bInForHistory;
	const TSharedPtr<SWidget> Widget = GetCachedWidget();
	if (!Console || !Widget)
	{
		return;
	}
	const FScrolledList List = ScrolledList(*Console, bForHistory);
	// At least 1, as it divides below.
	const float Count = static_cast<float>(FMath::Max(List.Count, 1));
	// A page below 1 still shows a whole row: an empty or unmeasured list draws a full thumb, not none.
	const float Page = static_cast<float>(FMath::Max(List.Page, 1));
	// With 200 rows, a page of 20 and an offset of 50, the thumb starts at 0.25 and is 0.1 long. A
	// page longer than the list is capped at a full thumb.
	StaticCastSharedPtr<SScrollBar>(Widget)->SetState(static_cast<float>(List.Offset) / Count, FMath::Min(Page / Count, 1.0f));
}

TSharedRef<SWidget> UQel_ConsoleSuggestionScroll::RebuildWidget()
{
	return SNew(SScrollBar)
		.Orientation(Orient_Vertical)
		.Style(&FAppStyle::Get().GetWidgetStyle<FScrollBarStyle>(FName(TEXT("Scrollbar"))))
		.AlwaysShowScrollbar(true)
		.Thickness(FVector2D(8.0, 8.0))
		.OnUserScrolled(FOnUserScrolled::CreateUObject(this, &ThisClass::HandleUserScrolled));
}

void UQel_ConsoleSuggestionScroll::HandleUserScrolled(float OffsetFraction)
{
	if (!Console)
	{
		return;
	}
	const FScrolledList List = ScrolledList(*Console, bForHistory);
	const int32 Nearest = FMath::RoundToInt(static_cast<double>(List.Count) * OffsetFraction);
	// With 200 rows and a page of 20 the last offset is 180, so a fraction of 0.95, row 190, ends
	// at 180. A list shorter than its page stays at 0. The thumb follows when BindConsole next
	// runs.
	List.Offset = FMath::Max(FMath::Min(Nearest, FMath::Max(List.Count - List.Page, 0)), 0);
}

// --- Execute button ---

TSharedRef<SWidget> UQel_ConsoleExecuteButton::RebuildWidget()
{
	const TSharedRef<SWidget> Widget = Super::RebuildWidget();
	// Must come after the base call, which makes MyButton with its own click handler; this one
	// replaces it.
	MyButton->SetOnClicked(FOnClicked::CreateUObject(this, &ThisClass::HandleExecuteClick));
	return Widget;
}

FReply UQel_ConsoleExecuteButton::HandleExecuteClick()
{
	// Read by the script's click handlers, which the base click broadcasts to.
	bKeepOpenOnClick = FSlateApplication::Get().GetModifierKeys().IsControlDown();
	// The base handler still broadcasts the click, and must run after the flag is set. The flag is
	// written on each click, so an earlier Ctrl does not carry over.
	return SlateHandleClicked();
}
