// FSlateApplication: the headless application that owns the windows, the keyboard focus of each user and
// the routing of key events. There is no operating-system input: the host creates the application, adds
// windows and feeds events; everything happens inside the call that feeds it, on the game thread.
//
// Key routing, for ProcessKeyDownEvent:
//   1. input pre-processors in list order; the first that consumes the event ends its routing;
//   2. the preview tunnel: OnPreviewKeyDown along the focus path from the window down to the focused widget;
//   3. bubbling: OnKeyDown from the focused widget up to the window.
// The first Handled reply ends the routing. ProcessKeyUpEvent does 1 (HandleKeyUpEvent) and 3 (OnKeyUp);
// ProcessKeyCharEvent only bubbles OnKeyChar. The focus path is taken when the event arrives and holds its
// widgets alive until the event is done, so a handler may tear down the tree it is in. A pre-processor that
// is unregistered while an event is being routed is not called for the rest of it; one registered meanwhile
// sees the next event.
//
// Focus: each user (user 0 is the keyboard's) has at most one focused widget. Focusing a widget that takes
// no keyboard focus focuses its nearest ancestor that does; a widget that is not in a window the application
// has, or that is hidden or collapsed or under such a widget, cannot be focused. A focused widget that later
// leaves its window or stops being visible no longer counts as focused, and the next Tick clears that focus
// with the usual notifications (DestroyWindowImmediately clears it at once). When focus moves, the new focus is in place before any widget is told; a
// focus change asked for while widgets are being told (from OnFocusLost, say) follows once they all have been.
#pragma once

#include "CoreMinimal.h"
#include "Application/SlateApplicationBase.h"
#include "Framework/Application/IInputProcessor.h"
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Input/DragAndDrop.h"
#include "Input/HittestGrid.h"
#include "Layout/WidgetPath.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"

#include <map>

class SWidget;
class SWindow;

class FSlateApplication final : public FSlateApplicationBase
{
	struct FPrivateToken
	{
		explicit FPrivateToken() = default;
	};

public:
	// Host seam: there is no application until Create, and none again after Shutdown.
	static TSharedRef<FSlateApplication> Create();
	static void Shutdown();
	static bool IsInitialized() { return CurrentApplication.IsValid(); }
	static FSlateApplication& Get()
	{
		check(CurrentApplication);
		return *CurrentApplication;
	}

	explicit FSlateApplication(FPrivateToken);
	~FSlateApplication() override;

	// Windows. bShowImmediately is accepted for the engine's signature; a headless window is always shown.
	TSharedRef<SWindow> AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately = true);
	void DestroyWindowImmediately(TSharedRef<SWindow> WindowToDestroy);
	const TArray<TSharedRef<SWindow>>& GetTopLevelWindows() const { return TopLevelWindows; }
	// The path from the widget's window down to the widget; false when the widget is in no window of the
	// application or is not visible on the way there.
	bool FindPathToWidget(TSharedRef<const SWidget> InWidget, FWidgetPath& OutWidgetPath) const;

	// Pre-processors. Index 0 puts the processor first; -1 (or any index past the end) appends it.
	// False for a null processor or one already registered.
	bool RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index = -1);
	void UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor);
	// The processor's place in the list, INDEX_NONE when it is not registered.
	int32 FindInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor) const;

	// Focus. Setting a null widget clears the focus. False when the widget cannot be focused (see above);
	// the focus is then unchanged.
	bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	bool SetUserFocus(uint32 InUserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearUserFocus(uint32 InUserIndex, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);

	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const override { return GetUserFocusedWidget(0); }
	TSharedPtr<SWidget> GetUserFocusedWidget(uint32 UserIndex) const override;
	TOptional<EFocusCause> HasUserFocus(const SWidget& Widget, int32 UserIndex) const override;
	bool HasUserFocusedDescendants(const SWidget& Widget, int32 UserIndex) const override;
	TOptional<EFocusCause> HasUserFocus(const TSharedPtr<const SWidget>& Widget, int32 UserIndex) const;
	bool HasFocusedDescendants(const TSharedRef<const SWidget>& Widget) const { return HasUserFocusedDescendants(*Widget, 0); }
	bool HasUserFocusedDescendants(const TSharedRef<const SWidget>& Widget, int32 UserIndex) const { return HasUserFocusedDescendants(*Widget, UserIndex); }
	// The user's focus path, window first; false when the user has no focused widget.
	bool GetUserFocusPath(uint32 UserIndex, FWidgetPath& OutWidgetPath) const;

	// Input; true when the event was consumed or handled.
	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent);
	// The modifier keys of the last input event fed to the application.
	FModifierKeysState GetModifierKeys() const { return ModifierKeys; }

	// One frame (see above).
	void Tick(float DeltaTime);
	TSharedPtr<ICursor> GetPlatformCursor() const { return Cursor; }

	// Scale and paint results.
	float GetApplicationScale() const override { return ApplicationScale; }
	void SetApplicationScale(float InScale) { ApplicationScale = InScale > 0.0f ? InScale : 1.0f; }
	FSlateRenderer* GetRenderer() const { return &Renderer.Get(); }
	// The elements the window's last frame painted (an empty list before its first frame).
	const FSlateWindowElementList& GetLastPaintedElements(const TSharedRef<SWindow>& Window) const;
	const FHittestGrid& GetLastHittestGrid(const TSharedRef<SWindow>& Window) const;

	// Pointer input; true when the event was consumed or handled.
	bool ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent, bool bIsSynthetic = false);
	bool ProcessMouseWheelOrGestureEvent(const FPointerEvent& InWheelEvent, const FPointerEvent* InGestureEvent = nullptr);
	FVector2D GetCursorPos() const { return CursorPosition; }
	FVector2D GetLastCursorPos() const { return LastCursorPosition; }
	const TSet<FKey>& GetPressedMouseButtons() const { return PressedMouseButtons; }

	// Capture.
	bool HasMouseCapture(const SWidget& Widget) const override;
	TSharedPtr<SWidget> GetMouseCaptor() const { return MouseCaptor.Pin(); }
	bool HasAnyMouseCaptor() const { return MouseCaptor.IsValid(); }
	void ReleaseAllPointerCapture();

	// Drag and drop.
	bool IsDragDropping() const { return DragDropContent.IsValid(); }
	TSharedPtr<FDragDropOperation> GetDragDroppingContent() const { return DragDropContent; }
	// Ends the drag as a drop that nobody handled.
	void CancelDragDrop();

	// The hovered path, window first, and what its deepest widgets ask for.
	TArray<TSharedRef<SWidget>> GetHoveredWidgets() const;
	EMouseCursor::Type GetHoveredCursor() const;
	FText GetHoveredToolTipText() const;

private:
	struct FPendingFocus
	{
		TSharedPtr<SWidget> Target; // null to clear
		EFocusCause Cause = EFocusCause::SetDirectly;
	};
	struct FUserFocus
	{
		TWeakPtr<SWidget> Widget;
		FWeakWidgetPath Path; // as it was when the focus was set
		EFocusCause Cause = EFocusCause::SetDirectly;
		bool bNotifying = false;
		TArray<FPendingFocus> Pending;
	};

	// A processor unregistered while an event is routed is not called for the rest of it.
	template <typename HandlerType>
	bool PreProcess(HandlerType Handler)
	{
		const TArray<TSharedPtr<IInputProcessor>> Processors = InputPreProcessors;
		for (const TSharedPtr<IInputProcessor>& Processor : Processors)
		{
			if (InputPreProcessors.Contains(Processor) && Handler(*Processor))
			{
				return true;
			}
		}
		return false;
	}
	bool FindFocusPath(const TSharedRef<SWidget>& Widget, FWidgetPath& OutPath) const;
	void RequestFocusChange(uint32 UserIndex, const TSharedPtr<SWidget>& Target, const FWidgetPath& NewPath, EFocusCause Cause);
	void ApplyFocusChange(uint32 UserIndex, const FWidgetPath& NewPath, EFocusCause Cause);
	void ProcessReply(const FReply& Reply, uint32 UserIndex);
	void ValidateFocus();

	struct FWindowPaint
	{
		TWeakPtr<SWindow> Window;
		FSlateWindowElementList Elements;
		FHittestGrid Grid;
	};
	enum class EPointerRoute : uint8
	{
		Down,
		Up,
		DoubleClick,
		Move,
		Wheel,
	};
	struct FDragDetection
	{
		TWeakPtr<SWidget> Widget;
		FKey Button;
		FVector2D StartPosition;
	};

	void TickWidgets(const TSharedRef<SWindow>& Window, double CurrentTime, float DeltaTime);
	void PaintWindow(const TSharedRef<SWindow>& Window, double CurrentTime, float DeltaTime);
	FWindowPaint& FindOrAddPaint(const TSharedRef<SWindow>& Window);
	const FWindowPaint* FindPaint(const SWindow& Window) const;
	TSharedPtr<SWindow> FindPointerWindow(const FVector2D& Position) const;
	// The path under the position from the last frame's grid; invalid when nothing hit-testable is there.
	FWidgetPath HitTestPath(const FVector2D& Position) const;
	// The captor alone, with its last painted geometry.
	FWidgetPath CaptorPath() const;
	bool BeginPointerEvent(const FPointerEvent& MouseEvent);
	bool RoutePointerEvent(EPointerRoute Route, const FPointerEvent& MouseEvent);
	void ProcessPointerReply(const FReply& Reply, const TSharedPtr<SWidget>& Handler, const FPointerEvent& MouseEvent);
	void SetMouseCaptor(const TSharedPtr<SWidget>& NewCaptor);
	void ValidateCapture();
	void UpdateHover(const FPointerEvent& MouseEvent);
	void DetectDragIfArmed(const FPointerEvent& MouseEvent);
	FPointerEvent MakeSyntheticMoveEvent() const;

	static TSharedPtr<FSlateApplication> CurrentApplication;

	TArray<TSharedRef<SWindow>> TopLevelWindows;
	TArray<TSharedPtr<IInputProcessor>> InputPreProcessors;
	TMap<uint32, FUserFocus> UserFocus;
	TSharedRef<ICursor> Cursor;
	FModifierKeysState ModifierKeys;
	TSharedRef<FSlateRenderer> Renderer;
	float ApplicationScale = 1.0f;
	TArray<TUniquePtr<FWindowPaint>> WindowPaints;
	FVector2D CursorPosition;
	FVector2D LastCursorPosition;
	// Nothing is hovered before the first pointer event tells where the cursor is.
	bool bCursorPositionKnown = false;
	TSet<FKey> PressedMouseButtons;
	TWeakPtr<SWidget> MouseCaptor;
	TOptional<FDragDetection> DragDetection;
	TSharedPtr<FDragDropOperation> DragDropContent;
	TArray<TWeakPtr<SWidget>> HoveredWidgets;
	// Counts focus requests, so a button down can tell whether a handler moved focus itself.
	uint64 FocusChangeSerial = 0;
};
