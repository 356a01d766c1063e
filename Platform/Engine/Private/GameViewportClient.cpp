/*
 * Shows a game's Slate content in a viewport widget, with a window of its own when Slate is
 * running, and passes keyboard input to the game's console. UGameViewportClient owns the SViewport
 * and decides which overlays it holds; the SViewport keeps them sorted by ZOrder and paints the
 * console above them. PlayerWidgets records which overlays belong to a local player, so it must
 * change together with the overlay list. Init comes before any overlay is added, and
 * DetachViewport undoes it.
 */
#include "Engine/GameViewportClient.h"

#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Fonts/FontMeasure.h"
#include "Framework/Application/SlateApplication.h"
#include "Rendering/DrawElements.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateColor.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

IMPLEMENT_CLASS(UGameViewportClient)
{
	Class.Property(TEXT("ViewportConsole"), &ThisClass::ViewportConsole);
	Class.Property(TEXT("World"), &ThisClass::World);
	Class.Property(TEXT("GameInstance"), &ThisClass::GameInstance);
}

SViewport::SViewport()
	: Overlays(this)
{
}

void SViewport::Construct(const FArguments& InArgs)
{
}

// Keeps the slots sorted by ZOrder, lowest first, by walking back from the end past higher ones.
// An equal ZOrder stops the walk, so the newcomer goes above its equals: adding 5 to 0, 5, 10 puts
// it at index 2, between 5 and 10.
void SViewport::AddOverlay(const TSharedRef<SWidget>& Widget, int32 ZOrder)
{
	int32 Index = Overlays.Slots.Num();
	while (Index > 0 && Overlays.Slots[Index - 1]->ZOrder > ZOrder)
	{
		--Index;
	}
	TUniquePtr<FOverlaySlot> Slot = MakeUnique<FOverlaySlot>(Overlays);
	Slot->ZOrder = ZOrder;
	Slot->AttachWidget(Widget);
	Overlays.Slots.Insert(std::move(Slot), Index);
}

bool SViewport::RemoveOverlay(const SWidget& Widget)
{
	const int32 Index = FindOverlayIndex(Widget);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	Overlays.Slots.RemoveAt(Index);
	return true;
}

void SViewport::ClearOverlays()
{
	Overlays.Slots.Empty();
}

// Compares widgets by address, so the same widget is found however it is referenced; INDEX_NONE
// when it is not an overlay.
int32 SViewport::FindOverlayIndex(const SWidget& Widget) const
{
	return Overlays.Slots.IndexOfByPredicate([&Widget](const TUniquePtr<FOverlaySlot>& Slot) { return &Slot->GetWidget().Get() == &Widget; });
}

// Asks for no space of its own: the size comes from whatever holds the viewport.
FVector2D SViewport::ComputeDesiredSize(float) const
{
	return FVector2D::ZeroVector;
}

// Each overlay gets the whole viewport area, and slot order becomes paint order, so a higher
// ZOrder is drawn later.
void SViewport::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (const TUniquePtr<FOverlaySlot>& Slot : Overlays.Slots)
	{
		ArrangedChildren.AddWidget(FArrangedWidget(Slot->GetWidget(), AllottedGeometry.MakeChild(AllottedGeometry.GetLocalSize(), FSlateLayoutTransform())));
	}
}

int32 SViewport::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren Arranged;
	ArrangeChildren(AllottedGeometry, Arranged);
	const int32 MaxLayer = PaintArrangedChildrenStacked(Args, Arranged, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
	return PaintEngineConsole(AllottedGeometry, OutDrawElements, MaxLayer + 1, InWidgetStyle);
}

// Draws a band across the top with the newest scrollback lines and, last, the line being typed.
// Returns the highest layer used, as OnPaint must.
int32 SViewport::PaintEngineConsole(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle) const
{
	const UGameViewportClient* Client = ViewportClient.Get();
	const UConsole* Console = Client ? Client->ViewportConsole.Get() : nullptr;
	if (!Console || Console->ConsoleState.IsNone())
	{
		// OnPaint passed one layer more than the overlays used, so with nothing drawn the
		// overlays' own top layer is handed back.
		return LayerId - 1;
	}
	const FSlateFontInfo Font = FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), 10.0f);
	const float LineHeight = FSlateFontMeasure::Get()->GetMaxCharacterHeight(Font);
	const int32 FirstLine = FMath::Max(Console->Scrollback.Num() - ConsoleScrollbackLines, 0);
	TArray<FString> Lines(Console->Scrollback.GetData() + FirstLine, Console->Scrollback.Num() - FirstLine);
	Lines.Add(TEXT("> ") + Console->TypedStr);

	// The 4 extra units leave 2 above the first line, where the text starts, and 2 below the last.
	// For 5 lines of height 15 the band is 79 high.
	const FVector2D Band(AllottedGeometry.GetLocalSize().X, LineHeight * Lines.Num() + 4.0f);
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(Band, FSlateLayoutTransform()), FAppStyle::GetBrush(FName(TEXT("WhiteBrush"))),
		ESlateDrawEffect::None, FLinearColor(0.0f, 0.0f, 0.0f, 0.75f) * InWidgetStyle.GetColorAndOpacityTint());
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		const bool bTyped = Index == Lines.Num() - 1;
		const FLinearColor Colour = bTyped ? FLinearColor::White : FLinearColor(0.8f, 0.8f, 0.8f, 1.0f);
		const FVector2D Size(FSlateFontMeasure::Get()->Measure(Lines[Index], Font).X, LineHeight);
		// Text goes one layer above the box so that the band cannot cover it.
		FSlateDrawElement::MakeText(OutDrawElements, LayerId + 1, AllottedGeometry.ToPaintGeometry(Size, FSlateLayoutTransform(FVector2D(4.0f, 2.0f + LineHeight * Index))),
			Lines[Index], Font, ESlateDrawEffect::None, Colour * InWidgetStyle.GetColorAndOpacityTint());
	}
	return LayerId + 1;
}

// A key the console does not use is reported as unhandled, so Slate can offer it to other widgets.
FReply SViewport::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	UGameViewportClient* Client = ViewportClient.Get();
	return Client && Client->InputKey(InKeyEvent) ? FReply::Handled() : FReply::Unhandled();
}

FReply SViewport::OnKeyChar(const FGeometry&, const FCharacterEvent& InCharacterEvent)
{
	UGameViewportClient* Client = ViewportClient.Get();
	return Client && Client->InputChar(InCharacterEvent.GetCharacter()) ? FReply::Handled() : FReply::Unhandled();
}

void SViewport::SetViewportClient(UGameViewportClient* InViewportClient)
{
	ViewportClient = InViewportClient;
}

void UGameViewportClient::Init(UGameInstance* OwningGameInstance)
{
	GameInstance = OwningGameInstance;
	// The engine's console class is used when one is set, which lets a host replace the console;
	// otherwise it is a plain UConsole.
	UClass* ConsoleClass = (GEngine && GEngine->ConsoleClass.Get()) ? GEngine->ConsoleClass.Get() : UConsole::StaticClass();
	ViewportConsole = NewObject<UConsole>(this, ConsoleClass);
	ViewportWidget = SNew(SViewport);
	ViewportWidget->SetViewportClient(this);
	// Without Slate there is no window, yet the viewport widget exists and overlays can still be
	// added to it.
	if (FSlateApplication::IsInitialized())
	{
		Window = SNew(SWindow).Title(FText::FromString(GetName()));
		Window->SetContent(ViewportWidget.ToSharedRef());
		FSlateApplication::Get().AddWindow(Window.ToSharedRef());
	}
}

void UGameViewportClient::AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder)
{
	// A widget can be an overlay only once: adding it again changes nothing, not even its ZOrder.
	if (!ViewportWidget || ViewportWidget->FindOverlayIndex(*ViewportContent) != INDEX_NONE)
	{
		return;
	}
	ViewportWidget->AddOverlay(ViewportContent, ZOrder);
}

void UGameViewportClient::RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent)
{
	if (ViewportWidget)
	{
		ViewportWidget->RemoveOverlay(*ViewportContent);
	}
	// This removal also covers a widget that was added for a player, so its ownership record has
	// to go too.
	PlayerWidgets.RemoveAll([&ViewportContent](const FPlayerWidget& Entry) { return Entry.Widget == ViewportContent; });
}

void UGameViewportClient::AddViewportWidgetForPlayer(ULocalPlayer* Player, TSharedRef<SWidget> ViewportContent, const int32 ZOrder)
{
	if (!Player || !ViewportWidget || ViewportWidget->FindOverlayIndex(*ViewportContent) != INDEX_NONE)
	{
		return;
	}
	PlayerWidgets.Add(FPlayerWidget{Player, ViewportContent});
	ViewportWidget->AddOverlay(ViewportContent, ZOrder);
}

// Removes the widget only if it was added for this very player; another player's overlay, or one
// added for nobody, stays on screen.
void UGameViewportClient::RemoveViewportWidgetForPlayer(ULocalPlayer* Player, TSharedRef<SWidget> ViewportContent)
{
	const int32 Removed = PlayerWidgets.RemoveAll([Player, &ViewportContent](const FPlayerWidget& Entry) { return Entry.Player == Player && Entry.Widget == ViewportContent; });
	if (Removed > 0 && ViewportWidget)
	{
		ViewportWidget->RemoveOverlay(*ViewportContent);
	}
}

void UGameViewportClient::RemoveAllViewportWidgets()
{
	PlayerWidgets.Empty();
	if (ViewportWidget)
	{
		ViewportWidget->ClearOverlays();
	}
}

// Walks the overlays rather than PlayerWidgets, so the result is in ZOrder order, lowest first. A
// null Player asks for the overlays that belong to no player.
TArray<TSharedRef<SWidget>> UGameViewportClient::GetViewportWidgetsForPlayer(const ULocalPlayer* Player) const
{
	TArray<TSharedRef<SWidget>> Result;
	if (!ViewportWidget)
	{
		return Result;
	}
	FChildren* Children = ViewportWidget->GetChildren();
	for (int32 Index = 0; Index < Children->Num(); ++Index)
	{
		TSharedRef<SWidget> Widget = Children->GetChildAt(Index);
		const FPlayerWidget* Entry = PlayerWidgets.FindByPredicate([&Widget](const FPlayerWidget& Candidate) { return Candidate.Widget == Widget; });
		const ULocalPlayer* Owner = Entry ? Entry->Player.Get() : nullptr;
		if (Owner == Player)
		{
			Result.Add(Widget);
		}
	}
	return Result;
}

bool UGameViewportClient::InputKey(const FKeyEvent& KeyEvent)
{
	return ViewportConsole && ViewportConsole->InputKey(KeyEvent);
}

bool UGameViewportClient::InputChar(TCHAR Character)
{
	return ViewportConsole && ViewportConsole->InputChar(Character);
}

void UGameViewportClient::NotifyPlayerRemoved(int32 PlayerIndex, ULocalPlayer* RemovedPlayer)
{
	// The leaving entries are copied out first: they keep their widgets referenced and tell which
	// overlays to take down once the records are gone.
	TArray<FPlayerWidget> Leaving = PlayerWidgets.FilterByPredicate([RemovedPlayer](const FPlayerWidget& Entry) { return Entry.Player == RemovedPlayer; });
	PlayerWidgets.RemoveAll([RemovedPlayer](const FPlayerWidget& Entry) { return Entry.Player == RemovedPlayer; });
	if (ViewportWidget)
	{
		for (const FPlayerWidget& Entry : Leaving)
		{
			ViewportWidget->RemoveOverlay(*Entry.Widget);
		}
	}
}

// Runs from BeginDestroy too, so it may be called twice; the second time the window and widget are
// already null and nothing more happens.
void UGameViewportClient::DetachViewport()
{
	RemoveAllViewportWidgets();
	// Slate may have shut down before this object is destroyed, and then there is no application
	// left to ask.
	if (Window && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
	}
	Window.Reset();
	ViewportWidget.Reset();
}

void UGameViewportClient::BeginDestroy()
{
	DetachViewport();
	Super::BeginDestroy();
}
