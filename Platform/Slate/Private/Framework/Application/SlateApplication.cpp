/*
 * Runs the widgets of the registered top-level windows: it keeps a keyboard focus for each user,
 * routes key events along the focused path, and ticks, lays out and paints the windows once a
 * frame. Focus is held weakly, and its path is found again from the live tree at each query, so a
 * removed or hidden widget gets no more keys. Focus requests go through RequestFocusChange, which
 * queues those a user's widgets make while they are being notified. Painting fills an element list
 * and a hit-test grid kept for each window until its next paint.
 */
#include "Framework/Application/SlateApplication.h"

#include "Widgets/SWidget.h"
#include "HAL/PlatformTime.h"
#include "Widgets/SWindow.h"

namespace
{
	// Only remembers the position and type it is given; no platform cursor is moved or read.
	class FHeadlessCursor final : public ICursor
	{
	public:
		FVector2D GetPosition() const override { return Position; }
		void SetPosition(const int32 X, const int32 Y) override { Position = FVector2D(X, Y); }
		EMouseCursor::Type GetType() const override { return Type; }
		void SetType(const EMouseCursor::Type InNewCursor) override { Type = InNewCursor; }

	private:
		FVector2D Position;
		EMouseCursor::Type Type = EMouseCursor::Default;
	};

	// Compares by widget identity and ignores geometry. An expired weak entry pins to null, so it
	// matches no widget of the live path.
	bool SamePath(const FWidgetPath& A, const FWeakWidgetPath& B)
	{
		if (A.Widgets.Num() != B.Widgets.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Widgets.Num(); ++Index)
		{
			if (A.Widgets[Index].GetWidgetPtr() != B.Widgets[Index].Pin().Get())
			{
				return false;
			}
		}
		return true;
	}
}

TSharedPtr<FSlateApplication> FSlateApplication::CurrentApplication;

// Only one application can be current: Shutdown must come before the next Create. The shared
// pointer owns the application, while CurrentBaseApplication is a raw pointer set and cleared
// beside it.
TSharedRef<FSlateApplication> FSlateApplication::Create()
{
	check(!CurrentApplication);
	TSharedRef<FSlateApplication> Application = MakeShared<FSlateApplication>(FPrivateToken());
	CurrentApplication = Application;
	CurrentBaseApplication = &Application.Get();
	return Application;
}

// A caller that still holds a reference keeps the object alive after this, but it is no longer the
// current application.
void FSlateApplication::Shutdown()
{
	if (CurrentApplication)
	{
		CurrentBaseApplication = nullptr;
		CurrentApplication.Reset();
	}
}

FSlateApplication::FSlateApplication(FPrivateToken)
	: Cursor(MakeShared<FHeadlessCursor>()), Renderer(MakeShared<FSlateRenderer>())
{
}

FSlateApplication::~FSlateApplication()
{
	// An application kept alive past Shutdown may die after a new one was created; the comparison
	// keeps it from clearing the new one's pointer.
	if (CurrentBaseApplication == this)
	{
		CurrentBaseApplication = nullptr;
	}
}

// Adding a window twice keeps one entry. The unnamed flag is not read.
TSharedRef<SWindow> FSlateApplication::AddWindow(TSharedRef<SWindow> InSlateWindow, const bool)
{
	TopLevelWindows.AddUnique(InSlateWindow);
	return InSlateWindow;
}

void FSlateApplication::DestroyWindowImmediately(TSharedRef<SWindow> WindowToDestroy)
{
	if (TopLevelWindows.Remove(WindowToDestroy) > 0)
	{
		// Also sweeps out the paints of windows that have expired. Focus and capture are validated
		// after the window has left TopLevelWindows, since a path counts only when it ends at a
		// registered window.
		WindowPaints.RemoveAll([&WindowToDestroy](const TUniquePtr<FWindowPaint>& Paint) { return Paint->Window.Pin() == WindowToDestroy || !Paint->Window.IsValid(); });
		ValidateFocus();
		ValidateCapture();
	}
}

// Climbs the parent links to the root, then reverses the chain: a button in a box in a window is
// collected as button, box, window and returned as window, box, button. Fails, leaving the path
// empty, when a widget on the way is not visible, a parent no longer holds its child, or the root
// is not a registered window.
bool FSlateApplication::FindPathToWidget(TSharedRef<const SWidget> InWidget, FWidgetPath& OutWidgetPath) const
{
	OutWidgetPath = FWidgetPath();
	TArray<TSharedRef<SWidget>> Chain;
	TSharedPtr<SWidget> Current = ConstCastSharedRef<SWidget>(InWidget);
	while (Current)
	{
		if (!Current->GetVisibility().IsVisible())
		{
			return false;
		}
		Chain.Add(Current.ToSharedRef());
		TSharedPtr<SWidget> Parent = Current->GetParentWidget();
		if (Parent)
		{
			// A parent link outlives a slot that gave the widget away: only a parent that still holds it counts.
			const FChildren* Children = Parent->GetAllChildren();
			bool bHeld = false;
			for (int32 Index = 0; Children && Index < Children->Num() && !bHeld; ++Index)
			{
				bHeld = &Children->GetChildAt(Index).Get() == Current.Get();
			}
			if (!bHeld)
			{
				return false;
			}
		}
		Current = Parent;
	}

	const SWidget* Root = &Chain.Last().Get();
	const int32 WindowIndex = TopLevelWindows.IndexOfByPredicate([Root](const TSharedRef<SWindow>& Window) { return &Window.Get() == Root; });
	if (WindowIndex == INDEX_NONE)
	{
		return false;
	}

	FArrangedChildren Arranged;
	for (int32 Index = Chain.Num() - 1; Index >= 0; --Index)
	{
		// The geometry is a default one, so handlers called through this path get no position or
		// size from it.
		Arranged.AddWidget(FArrangedWidget(Chain[Index], FGeometry()));
	}
	OutWidgetPath = FWidgetPath(TopLevelWindows[WindowIndex], Arranged);
	return true;
}

// Refuses null and a processor already registered. An index outside the list appends: with two
// registered, 1 inserts between them, while 2 or -1 adds at the end.
bool FSlateApplication::RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index)
{
	if (!InputProcessor || InputPreProcessors.Contains(InputProcessor))
	{
		return false;
	}
	if (Index < 0 || Index >= InputPreProcessors.Num())
	{
		InputPreProcessors.Add(InputProcessor);
	}
	else
	{
		InputPreProcessors.Insert(InputProcessor, Index);
	}
	return true;
}

void FSlateApplication::UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor)
{
	InputPreProcessors.Remove(InputProcessor);
}

int32 FSlateApplication::FindInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor) const
{
	return InputProcessor ? InputPreProcessors.Find(InputProcessor) : INDEX_NONE;
}

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	return SetUserFocus(0, OptionalWidgetToFocus, ReasonFocusIsChanging);
}

// True means the request was accepted, not that focus has moved: during a notification it is only
// queued, and may be dropped later. Null clears the focus.
bool FSlateApplication::SetUserFocus(uint32 InUserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	if (!WidgetToFocus)
	{
		ClearUserFocus(InUserIndex, ReasonFocusIsChanging);
		return true;
	}
	FWidgetPath Path;
	if (!FindFocusPath(WidgetToFocus.ToSharedRef(), Path))
	{
		return false;
	}
	// Hands over the widget as asked for, not the ancestor that FindFocusPath may have settled on,
	// because a queued request is resolved again from it.
	RequestFocusChange(InUserIndex, WidgetToFocus, Path, ReasonFocusIsChanging);
	return true;
}

void FSlateApplication::ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging)
{
	ClearUserFocus(0, ReasonFocusIsChanging);
}

void FSlateApplication::ClearUserFocus(uint32 InUserIndex, EFocusCause ReasonFocusIsChanging)
{
	RequestFocusChange(InUserIndex, nullptr, FWidgetPath(), ReasonFocusIsChanging);
}

// Cuts the path after the deepest widget that supports keyboard focus. For window, box, button,
// text where only the button supports it, the index goes from 3 to 2 and the path ends at the
// button. OutPath is untouched on failure.
bool FSlateApplication::FindFocusPath(const TSharedRef<SWidget>& Widget, FWidgetPath& OutPath) const
{
	FWidgetPath Path;
	if (!FindPathToWidget(Widget, Path))
	{
		return false;
	}
	int32 FocusIndex = Path.Widgets.Num() - 1;
	while (FocusIndex >= 0 && !Path.Widgets[FocusIndex].Widget->SupportsKeyboardFocus())
	{
		--FocusIndex;
	}
	if (FocusIndex < 0)
	{
		return false;
	}
	FArrangedChildren Focused;
	for (int32 Index = 0; Index <= FocusIndex; ++Index)
	{
		Focused.AddWidget(Path.Widgets[Index]);
	}
	OutPath = FWidgetPath(Path.TopLevelWindow, Focused);
	return true;
}

// Applies one change at a time for each user, so that every widget hears of a change before the
// next begins. Requests made by handlers are applied in the order they came, by the outermost
// call.
void FSlateApplication::RequestFocusChange(uint32 UserIndex, const TSharedPtr<SWidget>& Target, const FWidgetPath& NewPath, EFocusCause Cause)
{
	// Counts requests, not changes: it rises even when the request is queued or turns out to
	// change nothing.
	++FocusChangeSerial;
	FUserFocus& State = UserFocus.FindOrAdd(UserIndex);
	if (State.bNotifying)
	{
		// Widgets are still being told of the last change; this one follows once they all have been.
		State.Pending.Add(FPendingFocus{Target, Cause});
		return;
	}
	State.bNotifying = true;
	ApplyFocusChange(UserIndex, NewPath, Cause);
	for (;;)
	{
		// Looked up again each round: a handler may have added another user to the map, which can
		// move its entries and leave the earlier reference dangling.
		FUserFocus& Current = UserFocus.FindChecked(UserIndex);
		if (Current.Pending.IsEmpty())
		{
			Current.bNotifying = false;
			return;
		}
		// Copied, since the removal destroys the entry. A null target leaves NextPath empty, which
		// clears the focus.
		const FPendingFocus Next = Current.Pending[0];
		Current.Pending.RemoveAt(0);
		FWidgetPath NextPath;
		// The tree may have changed since the request: a target that can no longer be focused is dropped.
		if (!Next.Target || FindFocusPath(Next.Target.ToSharedRef(), NextPath))
		{
			ApplyFocusChange(UserIndex, NextPath, Next.Cause);
		}
	}
}

// Stores the new state, then notifies in order: the old widget's loss, the changing paths, the new
// widget's gain. The user's entry must exist already, and an empty path means no focus.
void FSlateApplication::ApplyFocusChange(uint32 UserIndex, const FWidgetPath& NewPath, EFocusCause Cause)
{
	FUserFocus& State = UserFocus.FindChecked(UserIndex);
	const TSharedPtr<SWidget> OldWidget = State.Widget.Pin();
	const TSharedPtr<SWidget> NewWidget = NewPath.IsValid() ? TSharedPtr<SWidget>(NewPath.GetLastWidget()) : nullptr;
	// If the old widget has died but its stored path is not empty, the change goes on, so that the
	// survivors of that path are told and the path is cleared.
	if (!OldWidget && !NewWidget && State.Path.Widgets.IsEmpty())
	{
		return;
	}
	// The same widget under other parents is still a change: the paths are told of it, but the
	// widget gets neither OnFocusLost nor OnFocusReceived.
	if (OldWidget && OldWidget == NewWidget && SamePath(NewPath, State.Path))
	{
		return;
	}

	// Copied before the state is overwritten. The state is complete before the first handler runs,
	// and is not touched through this reference afterwards, as handlers may move the map's
	// entries.
	const FWeakWidgetPath PreviousPath = State.Path;
	State.Widget = NewWidget;
	State.Path = FWeakWidgetPath(NewPath);
	State.Cause = Cause;

	const FFocusEvent FocusEvent(Cause, UserIndex);
	if (OldWidget && OldWidget != NewWidget)
	{
		OldWidget->OnFocusLost(FocusEvent);
	}

	// Strong references keep the widgets alive while handlers change the tree. A shared ancestor
	// is told once: moving between two buttons in one box tells window, box and old button, then
	// the new button.
	TArray<TSharedRef<SWidget>> Changing;
	for (const TWeakPtr<SWidget>& Weak : PreviousPath.Widgets)
	{
		if (const TSharedPtr<SWidget> Widget = Weak.Pin())
		{
			Changing.Add(Widget.ToSharedRef());
		}
	}
	for (const FArrangedWidget& Arranged : NewPath.Widgets)
	{
		if (!PreviousPath.ContainsWidget(Arranged.GetWidgetPtr()))
		{
			Changing.Add(Arranged.Widget);
		}
	}
	for (const TSharedRef<SWidget>& Widget : Changing)
	{
		Widget->OnFocusChanging(PreviousPath, NewPath, FocusEvent);
	}

	if (NewWidget && NewWidget != OldWidget)
	{
		// The reply may pass the focus on. This user is still marked as notifying, so that request
		// is queued and not applied from within this call.
		ProcessReply(NewWidget->OnFocusReceived(NewPath.Widgets.Last().Geometry, FocusEvent), UserIndex);
	}
}

// Acts only on the focus part of a handled reply. A release wins over a recipient.
void FSlateApplication::ProcessReply(const FReply& Reply, uint32 UserIndex)
{
	if (!Reply.IsEventHandled() || (!Reply.GetUserFocusRecepient() && !Reply.ShouldReleaseUserFocus()))
	{
		return;
	}
	TArray<uint32> Users;
	if (Reply.ShouldSetUserFocusForAllUsers())
	{
		UserFocus.GetKeys(Users);
	}
	// The user who caused the reply may have no focus entry yet, so it is added to the known ones.
	Users.AddUnique(UserIndex);
	for (const uint32 User : Users)
	{
		if (Reply.ShouldReleaseUserFocus())
		{
			ClearUserFocus(User, Reply.GetFocusCause());
		}
		else
		{
			SetUserFocus(User, Reply.GetUserFocusRecepient(), Reply.GetFocusCause());
		}
	}
}

// Clears the focus of users whose widget has died or can no longer be reached. The keys are copied
// first because clearing runs handlers that may change the map.
void FSlateApplication::ValidateFocus()
{
	TArray<uint32> Users;
	UserFocus.GetKeys(Users);
	for (const uint32 User : Users)
	{
		const FUserFocus* State = UserFocus.Find(User);
		// An empty stored path means nothing is focused, so a cleared user is not cleared again
		// each frame.
		if (!State || State->Path.Widgets.IsEmpty())
		{
			continue;
		}
		FWidgetPath LivePath;
		if (!GetUserFocusPath(User, LivePath))
		{
			ClearUserFocus(User, EFocusCause::Cleared);
		}
	}
}

TSharedPtr<SWidget> FSlateApplication::GetUserFocusedWidget(uint32 UserIndex) const
{
	FWidgetPath Path;
	return GetUserFocusPath(UserIndex, Path) ? TSharedPtr<SWidget>(Path.GetLastWidget()) : nullptr;
}

// Starts from the weakly held widget and not from the stored path, which may describe parents it
// no longer has.
bool FSlateApplication::GetUserFocusPath(uint32 UserIndex, FWidgetPath& OutWidgetPath) const
{
	OutWidgetPath = FWidgetPath();
	const FUserFocus* State = UserFocus.Find(UserIndex);
	const TSharedPtr<SWidget> Widget = State ? State->Widget.Pin() : nullptr;
	return Widget && FindPathToWidget(Widget.ToSharedRef(), OutWidgetPath);
}

// True of the focused widget itself, not of its ancestors; those answer to
// HasUserFocusedDescendants.
TOptional<EFocusCause> FSlateApplication::HasUserFocus(const SWidget& Widget, int32 UserIndex) const
{
	if (UserIndex < 0)
	{
		return TOptional<EFocusCause>();
	}
	FWidgetPath Path;
	if (!GetUserFocusPath(static_cast<uint32>(UserIndex), Path) || Path.Widgets.Last().GetWidgetPtr() != &Widget)
	{
		return TOptional<EFocusCause>();
	}
	return UserFocus.FindChecked(static_cast<uint32>(UserIndex)).Cause;
}

TOptional<EFocusCause> FSlateApplication::HasUserFocus(const TSharedPtr<const SWidget>& Widget, int32 UserIndex) const
{
	return Widget ? HasUserFocus(*Widget, UserIndex) : TOptional<EFocusCause>();
}

bool FSlateApplication::HasUserFocusedDescendants(const SWidget& Widget, int32 UserIndex) const
{
	FWidgetPath Path;
	if (UserIndex < 0 || !GetUserFocusPath(static_cast<uint32>(UserIndex), Path))
	{
		return false;
	}
	// Stops before the last entry: the focused widget is not its own descendant.
	for (int32 Index = 0; Index < Path.Widgets.Num() - 1; ++Index)
	{
		if (Path.Widgets[Index].GetWidgetPtr() == &Widget)
		{
			return true;
		}
	}
	return false;
}

// Preprocessors come first, then OnPreviewKeyDown from the window down to the focused widget, then
// OnKeyDown from there back up; the first to handle the key ends it. The path is taken once, so a
// handler that changes the tree does not change who is asked next.
bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	// Recorded before the preprocessors run, so the modifiers are current even when one of them
	// consumes the key.
	ModifierKeys = InKeyEvent.GetModifierKeys();
	if (PreProcess([this, &InKeyEvent](IInputProcessor& Processor) { return Processor.HandleKeyDownEvent(*this, InKeyEvent); }))
	{
		return true;
	}
	FWidgetPath Path;
	if (!GetUserFocusPath(InKeyEvent.GetUserIndex(), Path))
	{
		return false;
	}
	for (int32 Index = 0; Index < Path.Widgets.Num(); ++Index)
	{
		const FArrangedWidget& Arranged = Path.Widgets[Index];
		const FReply Reply = Arranged.Widget->OnPreviewKeyDown(Arranged.Geometry, InKeyEvent);
		if (Reply.IsEventHandled())
		{
			ProcessReply(Reply, InKeyEvent.GetUserIndex());
			return true;
		}
	}
	for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const FArrangedWidget& Arranged = Path.Widgets[Index];
		const FReply Reply = Arranged.Widget->OnKeyDown(Arranged.Geometry, InKeyEvent);
		if (Reply.IsEventHandled())
		{
			ProcessReply(Reply, InKeyEvent.GetUserIndex());
			return true;
		}
	}
	return false;
}

// Like key down but without the preview pass: the event only climbs from the focused widget to the
// window.
bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	ModifierKeys = InKeyEvent.GetModifierKeys();
	if (PreProcess([this, &InKeyEvent](IInputProcessor& Processor) { return Processor.HandleKeyUpEvent(*this, InKeyEvent); }))
	{
		return true;
	}
	FWidgetPath Path;
	if (!GetUserFocusPath(InKeyEvent.GetUserIndex(), Path))
	{
		return false;
	}
	for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const FArrangedWidget& Arranged = Path.Widgets[Index];
		const FReply Reply = Arranged.Widget->OnKeyUp(Arranged.Geometry, InKeyEvent);
		if (Reply.IsEventHandled())
		{
			ProcessReply(Reply, InKeyEvent.GetUserIndex());
			return true;
		}
	}
	return false;
}

// Characters are not offered to the preprocessors; they go straight to the focused widget and then
// up its parents.
bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	ModifierKeys = InCharacterEvent.GetModifierKeys();
	FWidgetPath Path;
	if (!GetUserFocusPath(InCharacterEvent.GetUserIndex(), Path))
	{
		return false;
	}
	for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const FArrangedWidget& Arranged = Path.Widgets[Index];
		const FReply Reply = Arranged.Widget->OnKeyChar(Arranged.Geometry, InCharacterEvent);
		if (Reply.IsEventHandled())
		{
			ProcessReply(Reply, InCharacterEvent.GetUserIndex());
			return true;
		}
	}
	return false;
}

void FSlateApplication::Tick(float DeltaTime)
{
	// Iterates a copy, as a processor may register or unregister others in its tick. One removed
	// by an earlier one is skipped; one added waits for the next frame.
	const TArray<TSharedPtr<IInputProcessor>> Processors = InputPreProcessors;
	for (const TSharedPtr<IInputProcessor>& Processor : Processors)
	{
		if (InputPreProcessors.Contains(Processor))
		{
			Processor->Tick(DeltaTime, *this, Cursor);
		}
	}
	ValidateFocus();
	ValidateCapture();

	const double CurrentTime = FPlatformTime::Seconds();
	// Windows added or removed by a widget's tick take part from the next frame.
	const TArray<TSharedRef<SWindow>> Windows = TopLevelWindows;
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		TickWidgets(Window, CurrentTime, DeltaTime);
		// Follows the ticks, so that desired sizes include what they changed, and precedes
		// painting, which lays widgets out from those sizes.
		Window->SlatePrepass(ApplicationScale);
		PaintWindow(Window, CurrentTime, DeltaTime);
	}
	// Widgets may have moved under a cursor that stands still, so hover is worked out again after
	// the paint.
	if (!TopLevelWindows.IsEmpty() && bCursorPositionKnown)
	{
		UpdateHover(MakeSyntheticMoveEvent());
	}
}

// Collects the widgets first and ticks them afterwards, so a tick that changes the tree cannot
// disturb the walk; a widget removed by an earlier tick still gets its own this frame. An
// invisible widget leaves out its whole subtree.
void FSlateApplication::TickWidgets(const TSharedRef<SWindow>& Window, double CurrentTime, float DeltaTime)
{
	TArray<TSharedRef<SWidget>> Tickable;
	TArray<TSharedRef<SWidget>> Pending{Window};
	while (!Pending.IsEmpty())
	{
		const TSharedRef<SWidget> Widget = Pending.Pop();
		if (!Widget->GetVisibility().IsVisible())
		{
			continue;
		}
		if (Widget->GetCanTick())
		{
			Tickable.Add(Widget);
		}
		FChildren* Children = Widget->GetChildren();
		// Pushed last to first, because Pop takes from the end: parents tick before their
		// children, and children in their own order.
		for (int32 Index = Children->Num() - 1; Index >= 0; --Index)
		{
			Pending.Add(Children->GetChildAt(Index));
		}
	}
	for (const TSharedRef<SWidget>& Widget : Tickable)
	{
		Widget->Tick(Widget->GetTickSpaceGeometry(), CurrentTime, DeltaTime);
	}
}

// Each paint is allocated on its own, so the returned reference stays good when the array grows.
FSlateApplication::FWindowPaint& FSlateApplication::FindOrAddPaint(const TSharedRef<SWindow>& Window)
{
	for (const TUniquePtr<FWindowPaint>& Paint : WindowPaints)
	{
		if (Paint->Window.Pin() == Window)
		{
			return *Paint;
		}
	}
	TUniquePtr<FWindowPaint> Paint = MakeUnique<FWindowPaint>();
	Paint->Window = Window;
	Paint->Elements = FSlateWindowElementList(Window);
	WindowPaints.Add(std::move(Paint));
	return *WindowPaints.Last();
}

const FSlateApplication::FWindowPaint* FSlateApplication::FindPaint(const SWindow& Window) const
{
	for (const TUniquePtr<FWindowPaint>& Paint : WindowPaints)
	{
		if (Paint->Window.Pin().Get() == &Window)
		{
			return Paint.Get();
		}
	}
	return nullptr;
}

// Replaces what the window's last paint left; the list and grid must be emptied first, or old
// elements and hit areas would pile up.
void FSlateApplication::PaintWindow(const TSharedRef<SWindow>& Window, double CurrentTime, float DeltaTime)
{
	FWindowPaint& Paint = FindOrAddPaint(Window);
	Paint.Elements.Reset();
	Paint.Grid.Clear();
	const FGeometry Root = Window->GetWindowGeometryInScreen(ApplicationScale);
	const FSlateRect WindowRect = Root.GetLayoutBoundingRect();
	Paint.Elements.SetWindowRect(WindowRect);
	const FPaintArgs Args(&Paint.Grid, CurrentTime, DeltaTime);
	const int32 MaxLayer = Window->Paint(Args, Root, WindowRect, Paint.Elements, 0, FWidgetStyle(), true);

	const TSharedPtr<SWidget> Decorator = DragDropContent ? DragDropContent->GetDecoratorWidget() : nullptr;
	// Only the window under the cursor draws the decorator. It starts one layer above the highest
	// the window used: with 7 returned, it paints from 8.
	if (Decorator && FindPointerWindow(CursorPosition) == Window)
	{
		// The decorator follows the cursor over everything and is never hit: it has no grid.
		Decorator->SlatePrepass(ApplicationScale);
		// The cursor position is in screen space, so it is turned into the window's local space
		// before it serves as the offset.
		const FGeometry DecoratorGeometry = Root.MakeChild(Decorator->GetDesiredSize(), FSlateLayoutTransform(Root.AbsoluteToLocal(CursorPosition)));
		Decorator->Paint(FPaintArgs(nullptr, CurrentTime, DeltaTime), DecoratorGeometry, WindowRect, Paint.Elements, MaxLayer + 1, FWidgetStyle(), true);
	}
}

// A window not painted yet gives a shared empty list, static so that the reference outlives the
// call. Otherwise the reference is to the stored list, which the next paint refills and destroying
// the window frees.
const FSlateWindowElementList& FSlateApplication::GetLastPaintedElements(const TSharedRef<SWindow>& Window) const
{
	static const FSlateWindowElementList Empty;
	const FWindowPaint* Paint = FindPaint(*Window);
	return Paint ? Paint->Elements : Empty;
}

// The same lifetime holds for the grid: copy it to keep one frame's hit areas beyond the next
// paint.
const FHittestGrid& FSlateApplication::GetLastHittestGrid(const TSharedRef<SWindow>& Window) const
{
	static const FHittestGrid Empty;
	const FWindowPaint* Paint = FindPaint(*Window);
	return Paint ? Paint->Grid : Empty;
}
