// Pointer routing of FSlateApplication: hit testing against the last frame, bubbling, capture, hover,
// drag detection and drag and drop.
#include "Framework/Application/SlateApplication.h"

#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"

#include <cmath>

namespace
{
	// How far the cursor moves with the button held before a drag is detected, in window units.
	constexpr double DragTriggerDistance = 5.0;
}

// Walks the list from its end, so where two windows both contain the point the later one wins. The
// bounds are half open: in a window 800 wide, X = 799.5 is inside and X = 800 is not. A point
// outside them all still gets the last window, so the result is null only when there are no
// windows.
TSharedPtr<SWindow> FSlateApplication::FindPointerWindow(const FVector2D& Position) const
{
	for (int32 Index = TopLevelWindows.Num() - 1; Index >= 0; --Index)
	{
		const FVector2D Size = TopLevelWindows[Index]->GetClientSizeInScreen();
		if (Position.X >= 0.0 && Position.Y >= 0.0 && Position.X < Size.X && Position.Y < Size.Y)
		{
			return TopLevelWindows[Index];
		}
	}
	return TopLevelWindows.IsEmpty() ? nullptr : TSharedPtr<SWindow>(TopLevelWindows.Last());
}

// Uses the grid kept from the window's last paint, so the path is empty until there has been one.
// It is also empty when no widget lies under the point; the bubbling loops of the callers then
// simply run zero times.
FWidgetPath FSlateApplication::HitTestPath(const FVector2D& Position) const
{
	FWidgetPath Path;
	const TSharedPtr<SWindow> Window = FindPointerWindow(Position);
	const FWindowPaint* Paint = Window ? FindPaint(*Window) : nullptr;
	if (!Paint)
	{
		return Path;
	}
	const int32 Hit = Paint->Grid.FindTopmost(Position);
	if (Hit != INDEX_NONE)
	{
		Paint->Grid.BuildPath(Hit, Window.ToSharedRef(), Path);
	}
	return Path;
}

// The result holds the captor alone, so a captured event does not bubble to its parents. The full
// path is looked up first to prove that the captor still hangs in a window and to learn which one;
// if it does not, the path is empty and the event reaches nobody.
FWidgetPath FSlateApplication::CaptorPath() const
{
	const TSharedPtr<SWidget> Captor = MouseCaptor.Pin();
	if (!Captor)
	{
		return FWidgetPath();
	}
	FWidgetPath Full;
	if (!FindPathToWidget(Captor.ToSharedRef(), Full))
	{
		return FWidgetPath();
	}
	FArrangedChildren Leaf;
	Leaf.AddWidget(FArrangedWidget(Captor.ToSharedRef(), Captor->GetCachedGeometry()));
	return FWidgetPath(Full.TopLevelWindow, Leaf);
}

// An expired captor pins to null, which never equals the address of a widget.
bool FSlateApplication::HasMouseCapture(const SWidget& Widget) const
{
	return MouseCaptor.Pin().Get() == &Widget;
}

void FSlateApplication::SetMouseCaptor(const TSharedPtr<SWidget>& NewCaptor)
{
	const TSharedPtr<SWidget> OldCaptor = MouseCaptor.Pin();
	// Capturing again with the same widget must not tell it that it lost the capture.
	if (OldCaptor == NewCaptor)
	{
		return;
	}
	// Stored before the old captor is told, so a handler that asks who has the capture, or changes
	// it again, works from the new state.
	MouseCaptor = NewCaptor;
	if (OldCaptor)
	{
		OldCaptor->OnMouseCaptureLost(FCaptureLostEvent(0, 0));
	}
}

void FSlateApplication::ReleaseAllPointerCapture()
{
	SetMouseCaptor(nullptr);
}

// Covers a captor that is alive but was taken out of its window. One that was destroyed needs no
// work, since the weak pointer already pins to null.
void FSlateApplication::ValidateCapture()
{
	const TSharedPtr<SWidget> Captor = MouseCaptor.Pin();
	FWidgetPath Path;
	if (Captor && !FindPathToWidget(Captor.ToSharedRef(), Path))
	{
		SetMouseCaptor(nullptr);
	}
}

FPointerEvent FSlateApplication::MakeSyntheticMoveEvent() const
{
	// Passes the current position for both points, so the event describes no movement.
	return FPointerEvent(0, 0, CursorPosition, CursorPosition, PressedMouseButtons, FKey(), 0.0f, ModifierKeys);
}

// Must run first in each mouse handler: hit testing and synthetic events read the state stored
// here. That state is updated even when there is no window, in which case false tells the caller
// to stop.
bool FSlateApplication::BeginPointerEvent(const FPointerEvent& MouseEvent)
{
	ModifierKeys = MouseEvent.GetModifierKeys();
	PressedMouseButtons = MouseEvent.GetPressedButtons();
	// Copied before the next line overwrites it, or the previous position would be lost.
	LastCursorPosition = CursorPosition;
	CursorPosition = MouseEvent.GetScreenSpacePosition();
	bCursorPositionKnown = true;
	// The platform cursor takes whole units, so 12.9 becomes 12; CursorPosition keeps the fraction
	// for hit testing.
	Cursor->SetPosition(static_cast<int32>(CursorPosition.X), static_cast<int32>(CursorPosition.Y));
	return !TopLevelWindows.IsEmpty();
}

// Carries out what a handled reply asks for; requests in an unhandled one are ignored. The order
// matters: release comes before capture, and the end of a drag comes last, so a reply that both
// starts and ends a drag leaves none running.
void FSlateApplication::ProcessPointerReply(const FReply& Reply, const TSharedPtr<SWidget>& Handler, const FPointerEvent& MouseEvent)
{
	if (!Reply.IsEventHandled())
	{
		return;
	}
	ProcessReply(Reply, MouseEvent.GetUserIndex());
	// With both requests in one reply the new captor stays. If it is the same widget it still
	// hears of a loss, because the release has already emptied the slot.
	if (Reply.ShouldReleaseMouse())
	{
		SetMouseCaptor(nullptr);
	}
	if (Reply.GetMouseCaptor())
	{
		SetMouseCaptor(Reply.GetMouseCaptor());
	}
	if (Reply.GetDetectDragRequest())
	{
		// Replaces an earlier armed detection. The start position is what DetectDragIfArmed
		// measures the distance from.
		DragDetection = FDragDetection{Reply.GetDetectDragRequest(), Reply.GetDetectDragRequestButton(), MouseEvent.GetScreenSpacePosition()};
	}
	if (Reply.GetDragDropContent())
	{
		// A running drag replaces both the armed detection and the capture. The captor is told of
		// its loss before the content is stored.
		DragDetection.Reset();
		SetMouseCaptor(nullptr);
		DragDropContent = Reply.GetDragDropContent();
		// The widgets under the cursor see the drag come in.
		const FDragDropEvent DragEvent(MouseEvent, DragDropContent);
		for (const TWeakPtr<SWidget>& Weak : HoveredWidgets)
		{
			if (const TSharedPtr<SWidget> Widget = Weak.Pin())
			{
				Widget->OnDragEnter(Widget->GetCachedGeometry(), DragEvent);
			}
		}
	}
	if (Reply.ShouldEndDragDrop())
	{
		// Only lets go of the operation: no OnDrop or OnDragLeave is sent from here, unlike in
		// CancelDragDrop.
		DragDropContent.Reset();
	}
}

// Compares the widgets hovered before with the path now under the cursor. Going from Window,
// Panel, Button to Window, List, first Button and then Panel are left, then List is entered;
// Window gets neither call, as it is in both.
void FSlateApplication::UpdateHover(const FPointerEvent& MouseEvent)
{
	const FWidgetPath Path = HitTestPath(CursorPosition);
	// Strong references keep the old widgets alive while their leave handlers run.
	TArray<TSharedRef<SWidget>> Old;
	for (const TWeakPtr<SWidget>& Weak : HoveredWidgets)
	{
		if (const TSharedPtr<SWidget> Widget = Weak.Pin())
		{
			Old.Add(Widget.ToSharedRef());
		}
	}
	// The list is replaced before the handlers run, so one that asks for the hovered widgets gets
	// the new set.
	HoveredWidgets.Reset();
	for (const FArrangedWidget& Arranged : Path.Widgets)
	{
		HoveredWidgets.Add(TWeakPtr<SWidget>(Arranged.Widget));
	}

	// A local copy keeps the operation alive, and the same for the whole pass, even if a handler
	// ends the drag.
	const TSharedPtr<FDragDropOperation> Drag = DragDropContent;
	// Leaving, deepest first.
	for (int32 Index = Old.Num() - 1; Index >= 0; --Index)
	{
		const TSharedRef<SWidget>& Widget = Old[Index];
		// The validity test comes first because an empty path has no last widget to compare with.
		Widget->bIsDirectlyHovered = Path.IsValid() && &Path.GetLastWidget().Get() == &Widget.Get();
		if (!Path.ContainsWidget(&Widget.Get()))
		{
			Widget->bIsHovered = false;
			Widget->bIsDirectlyHovered = false;
			if (Drag)
			{
				Widget->OnDragLeave(FDragDropEvent(MouseEvent, Drag));
			}
			Widget->OnMouseLeave(MouseEvent);
		}
	}
	// Entering, outermost first.
	for (const FArrangedWidget& Arranged : Path.Widgets)
	{
		SWidget& Widget = Arranged.Widget.Get();
		Widget.bIsDirectlyHovered = &Path.GetLastWidget().Get() == &Widget;
		// The flag decides, not the old list: a widget that stayed under the cursor still has it
		// set and is not entered twice.
		if (!Widget.bIsHovered)
		{
			Widget.bIsHovered = true;
			Widget.OnMouseEnter(Arranged.Geometry, MouseEvent);
			if (Drag)
			{
				Widget.OnDragEnter(Arranged.Geometry, FDragDropEvent(MouseEvent, Drag));
			}
		}
	}
	Cursor->SetType(GetHoveredCursor());
}

// Keeps the outermost first order and skips widgets that are gone. Callers get their own strong
// references, so they can loop while handlers change the hover.
TArray<TSharedRef<SWidget>> FSlateApplication::GetHoveredWidgets() const
{
	TArray<TSharedRef<SWidget>> Result;
	for (const TWeakPtr<SWidget>& Weak : HoveredWidgets)
	{
		if (const TSharedPtr<SWidget> Widget = Weak.Pin())
		{
			Result.Add(Widget.ToSharedRef());
		}
	}
	return Result;
}

// The deepest widget that names a cursor wins; one that leaves it unset defers to its parents.
EMouseCursor::Type FSlateApplication::GetHoveredCursor() const
{
	const TArray<TSharedRef<SWidget>> Hovered = GetHoveredWidgets();
	for (int32 Index = Hovered.Num() - 1; Index >= 0; --Index)
	{
		const TOptional<EMouseCursor::Type> Wanted = Hovered[Index]->GetCursor();
		if (Wanted.IsSet())
		{
			return Wanted.GetValue();
		}
	}
	return EMouseCursor::Default;
}

FText FSlateApplication::GetHoveredToolTipText() const
{
	const TArray<TSharedRef<SWidget>> Hovered = GetHoveredWidgets();
	for (int32 Index = Hovered.Num() - 1; Index >= 0; --Index)
	{
		// Having a tooltip decides, not its text, so a deep widget with an empty one still hides
		// those of its parents.
		if (Hovered[Index]->HasToolTip())
		{
			return Hovered[Index]->GetToolTipText();
		}
	}
	return FText();
}

// Called on each move that the input processors let through. The detection is dropped when its
// widget is gone or its button is no longer held, so a missed release cannot start a drag later.
void FSlateApplication::DetectDragIfArmed(const FPointerEvent& MouseEvent)
{
	if (!DragDetection.IsSet())
	{
		return;
	}
	const FDragDetection Detection = DragDetection.GetValue();
	const TSharedPtr<SWidget> Detector = Detection.Widget.Pin();
	if (!Detector || !MouseEvent.IsMouseButtonDown(Detection.Button))
	{
		DragDetection.Reset();
		return;
	}
	const FVector2D Delta = MouseEvent.GetScreenSpacePosition() - Detection.StartPosition;
	// Straight distance from the press: a move of (3, 3) is about 4.24 and waits, while (3, 4) is
	// exactly 5 and triggers.
	if (std::sqrt(Delta.X * Delta.X + Delta.Y * Delta.Y) < DragTriggerDistance)
	{
		return;
	}
	// Disarmed before the call, so the widget is asked once per press and a new request in its
	// reply is not wiped.
	DragDetection.Reset();
	const FReply Reply = Detector->OnDragDetected(Detector->GetCachedGeometry(), MouseEvent);
	ProcessPointerReply(Reply, Detector, MouseEvent);
}

// Clears the content first, so handlers see no drag under way; the local pointer keeps the
// operation alive until it has heard that nobody took the drop.
void FSlateApplication::CancelDragDrop()
{
	const TSharedPtr<FDragDropOperation> Drag = DragDropContent;
	if (!Drag)
	{
		return;
	}
	DragDropContent.Reset();
	const FPointerEvent Event = MakeSyntheticMoveEvent();
	for (const TSharedRef<SWidget>& Widget : GetHoveredWidgets())
	{
		Widget->OnDragLeave(FDragDropEvent(Event, Drag));
	}
	Drag->OnDrop(false, Event);
}

// Bubbles from the deepest widget outwards and stops at the first that handles the event. A captor
// gets everything except the wheel, which goes to what is under the cursor.
bool FSlateApplication::RoutePointerEvent(EPointerRoute Route, const FPointerEvent& MouseEvent)
{
	// Read once, before the handlers run: a press whose handler captures the mouse still counts as
	// not captured for the focus step below.
	const bool bCaptured = MouseCaptor.IsValid() && Route != EPointerRoute::Wheel;
	const FWidgetPath Path = bCaptured ? CaptorPath() : HitTestPath(CursorPosition);
	const uint64 SerialBefore = FocusChangeSerial;
	bool bHandled = false;
	for (int32 Index = Path.Widgets.Num() - 1; Index >= 0 && !bHandled; --Index)
	{
		const FArrangedWidget& Arranged = Path.Widgets[Index];
		FReply Reply = FReply::Unhandled();
		switch (Route)
		{
			case EPointerRoute::Down: Reply = Arranged.Widget->OnMouseButtonDown(Arranged.Geometry, MouseEvent); break;
			case EPointerRoute::Up: Reply = Arranged.Widget->OnMouseButtonUp(Arranged.Geometry, MouseEvent); break;
			case EPointerRoute::DoubleClick: Reply = Arranged.Widget->OnMouseButtonDoubleClick(Arranged.Geometry, MouseEvent); break;
			case EPointerRoute::Move: Reply = Arranged.Widget->OnMouseMove(Arranged.Geometry, MouseEvent); break;
			case EPointerRoute::Wheel: Reply = Arranged.Widget->OnMouseWheel(Arranged.Geometry, MouseEvent); break;
		}
		if (Reply.IsEventHandled())
		{
			bHandled = true;
			ProcessPointerReply(Reply, Arranged.Widget, MouseEvent);
		}
	}

	// A press moves the focus to the deepest widget on the path that accepts it, handled or not.
	// An unchanged serial shows that no handler moved the focus itself; without this test the
	// click would override its choice.
	if ((Route == EPointerRoute::Down || Route == EPointerRoute::DoubleClick) && !bCaptured && FocusChangeSerial == SerialBefore)
	{
		for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
		{
			const TSharedRef<SWidget>& Candidate = Path.Widgets[Index].Widget;
			if (Candidate->SupportsKeyboardFocus())
			{
				SetUserFocus(MouseEvent.GetUserIndex(), Candidate, EFocusCause::Mouse);
				break;
			}
		}
	}
	return bHandled;
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent)
{
	if (!BeginPointerEvent(MouseEvent))
	{
		return false;
	}
	// A processor that takes the event ends it here, before hover and widgets are touched.
	if (PreProcess([this, &MouseEvent](IInputProcessor& Processor) { return Processor.HandleMouseButtonDownEvent(*this, MouseEvent); }))
	{
		return true;
	}
	UpdateHover(MouseEvent);
	return RoutePointerEvent(EPointerRoute::Down, MouseEvent);
}

bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent)
{
	if (!BeginPointerEvent(MouseEvent))
	{
		return false;
	}
	if (PreProcess([this, &MouseEvent](IInputProcessor& Processor) { return Processor.HandleMouseButtonDoubleClickEvent(*this, MouseEvent); }))
	{
		return true;
	}
	UpdateHover(MouseEvent);
	// A double click nobody takes is a second press.
	return RoutePointerEvent(EPointerRoute::DoubleClick, MouseEvent) || RoutePointerEvent(EPointerRoute::Down, MouseEvent);
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent)
{
	if (!BeginPointerEvent(MouseEvent))
	{
		return false;
	}
	if (PreProcess([this, &MouseEvent](IInputProcessor& Processor) { return Processor.HandleMouseButtonUpEvent(*this, MouseEvent); }))
	{
		return true;
	}
	// Runs while the drag is still set, so widgets that the cursor enters or leaves on this event
	// get their drag calls before the drop.
	UpdateHover(MouseEvent);
	if (DragDetection.IsSet() && DragDetection->Button == MouseEvent.GetEffectingButton())
	{
		DragDetection.Reset();
	}

	if (const TSharedPtr<FDragDropOperation> Drag = DragDropContent)
	{
		// Cleared before the widgets are asked, so a reply that starts a new drag is not wiped
		// afterwards. With a drag running, the release is delivered as OnDrop and OnMouseButtonUp
		// is not called.
		DragDropContent.Reset();
		const FDragDropEvent DropEvent(MouseEvent, Drag);
		const FWidgetPath Path = HitTestPath(CursorPosition);
		bool bHandled = false;
		for (int32 Index = Path.Widgets.Num() - 1; Index >= 0 && !bHandled; --Index)
		{
			const FArrangedWidget& Arranged = Path.Widgets[Index];
			const FReply Reply = Arranged.Widget->OnDrop(Arranged.Geometry, DropEvent);
			if (Reply.IsEventHandled())
			{
				bHandled = true;
				ProcessPointerReply(Reply, Arranged.Widget, MouseEvent);
			}
		}
		// Comes last because the operation is told whether a widget took the drop.
		Drag->OnDrop(bHandled, MouseEvent);
		return bHandled;
	}
	return RoutePointerEvent(EPointerRoute::Up, MouseEvent);
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& MouseEvent, bool bIsSynthetic)
{
	if (!BeginPointerEvent(MouseEvent))
	{
		return false;
	}
	if (PreProcess([this, &MouseEvent](IInputProcessor& Processor) { return Processor.HandleMouseMoveEvent(*this, MouseEvent); }))
	{
		return true;
	}
	// Comes before the hover update, so a drag that starts on this move already gets its enter,
	// leave and over calls from it.
	DetectDragIfArmed(MouseEvent);
	UpdateHover(MouseEvent);
	if (const TSharedPtr<FDragDropOperation> Drag = DragDropContent)
	{
		const FDragDropEvent DragEvent(MouseEvent, Drag);
		Drag->OnDragged(DragEvent);
		const FWidgetPath Path = HitTestPath(CursorPosition);
		for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
		{
			if (Path.Widgets[Index].Widget->OnDragOver(Path.Widgets[Index].Geometry, DragEvent).IsEventHandled())
			{
				break;
			}
		}
		// While dragging, widgets get OnDragOver in place of OnMouseMove, and the move counts as
		// handled even if none of them took it.
		return true;
	}
	return RoutePointerEvent(EPointerRoute::Move, MouseEvent);
}

// The gesture event goes to the input processors only; widgets are routed the wheel event.
bool FSlateApplication::ProcessMouseWheelOrGestureEvent(const FPointerEvent& InWheelEvent, const FPointerEvent* InGestureEvent)
{
	if (!BeginPointerEvent(InWheelEvent))
	{
		return false;
	}
	if (PreProcess([this, &InWheelEvent, InGestureEvent](IInputProcessor& Processor) { return Processor.HandleMouseWheelOrGestureEvent(*this, InWheelEvent, InGestureEvent); }))
	{
		return true;
	}
	UpdateHover(InWheelEvent);
	return RoutePointerEvent(EPointerRoute::Wheel, InWheelEvent);
}
