// SWidget: the base of every widget. Widgets are shared objects made with SNew (see
// DeclarativeSyntaxSupport.h); a widget knows its parent weakly and its children through GetChildren.
//
// What callers rely on:
// - GetType is the class name the widget was made with by SNew ("SVerticalBox"); GetTag is the Tag argument.
// - Visibility is an attribute read each time it is asked for.
// - Focus queries ask the running application and are false while none exists. A widget has focus when it
//   is the end of a user's focus path; it has focused descendants when it lies on that path before its end.
// - Layout, once per frame (FSlateApplication::Tick): SlatePrepass walks the tree bottom-up and caches each
//   widget's ComputeDesiredSize (a collapsed widget's desired size is zero and its subtree is skipped);
//   GetDesiredSize reads the cache. Panels place their children in OnArrangeChildren; ArrangeChildren drops
//   collapsed children from the result (hidden ones keep their place and are not painted).
// - Paint (non-virtual) skips hidden and collapsed widgets, caches the geometry (GetCachedGeometry,
//   GetTickSpaceGeometry), pushes a clip when the widget's clipping asks, folds the render opacity into the
//   style's tint, enters the widget in the frame's hit-test grid and calls OnPaint, which returns the highest
//   layer it used.
// - Invalidate is recorded only (GetInvalidationCount): every frame lays out and paints the whole tree.
// - Tick runs each frame for widgets with SetCanTick(true), with the geometry of the last paint.
// - Event handlers are called by the application's routing (see SlateApplication.h) and, unless overridden,
//   leave the event unhandled. IsHovered is true while the widget lies on the hovered path.
// - The tool-tip text and the cursor are stored per widget; the application reports those of the hovered
//   path.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/ICursor.h"
#include "Input/DragAndDrop.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/ArrangedChildren.h"
#include "Layout/Children.h"
#include "Layout/Clipping.h"
#include "Layout/Geometry.h"
#include "Layout/SlateRect.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/InvalidateWidgetReason.h"

class FWidgetPath;
class FWeakWidgetPath;
class FSlateWindowElementList;
struct FSlateBaseNamedArgs;

class SWidget : public TSharedFromThis<SWidget>
{
	friend class FSlateApplication;

public:
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;
	virtual ~SWidget();

	// Called by SNew before the widget's own Construct.
	void SWidgetConstruct(const FSlateBaseNamedArgs& Args);
	void SetDebugInfo(const ANSICHAR* InType);

	FName GetType() const { return TypeOfWidget; }
	FString GetTypeAsString() const { return TypeOfWidget.ToString(); }
	FName GetTag() const { return Tag; }
	void SetTag(FName InTag) { Tag = InTag; }
	// The name of the UMG object that made this widget (set by UWidget::TakeWidget), None otherwise.
	FName GetCreatorObjectName() const { return CreatorObjectName; }
	void SetCreatorObjectName(FName InName) { CreatorObjectName = InName; }

	// Tree.
	virtual FChildren* GetChildren() = 0;
	const FChildren* GetAllChildren() const { return const_cast<SWidget*>(this)->GetChildren(); }
	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidgetPtr.Pin(); }
	bool IsParentValid() const { return ParentWidgetPtr.IsValid(); }
	void AssignParentWidget(TSharedPtr<SWidget> InParent);
	// Clears the parent when it is the expected one; true when it was cleared.
	bool ConditionallyDetatchParentWidget(const SWidget* InExpectedParent);

	// Visibility.
	EVisibility GetVisibility() const { return Visibility.Get(); }
	void SetVisibility(TAttribute<EVisibility> InVisibility) { Visibility = InVisibility; }
	bool IsEnabled() const { return EnabledState.Get(true); }
	void SetEnabled(const TAttribute<bool>& InEnabledState) { EnabledState = InEnabledState; }

	// Layout.
	void SlatePrepass();
	void SlatePrepass(float InLayoutScaleMultiplier);
	FVector2D GetDesiredSize() const { return DesiredSize; }
	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;
	const FGeometry& GetCachedGeometry() const { return PersistentGeometry; }
	const FGeometry& GetTickSpaceGeometry() const { return PersistentGeometry; }
	const FGeometry& GetPaintSpaceGeometry() const { return PersistentGeometry; }
	float GetPrepassLayoutScaleMultiplier() const { return PrepassLayoutScaleMultiplier; }

	// Paint.
	int32 Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const;
	void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
	float GetRenderOpacity() const { return RenderOpacity; }
	void SetClipping(EWidgetClipping InClipping) { Clipping = InClipping; }
	EWidgetClipping GetClipping() const { return Clipping; }

	// Invalidation, recorded only.
	void Invalidate(EInvalidateWidgetReason InvalidateReason);
	int32 GetInvalidationCount() const { return InvalidationCount; }
	EInvalidateWidgetReason GetInvalidateReasons() const { return InvalidateReasons; }

	// Ticking.
	void SetCanTick(bool bInCanTick) { bCanTick = bInCanTick; }
	bool GetCanTick() const { return bCanTick; }
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) {}

	// Pointer state and per-widget pointer settings.
	bool IsHovered() const { return bIsHovered; }
	bool IsDirectlyHovered() const { return bIsDirectlyHovered; }
	bool HasMouseCapture() const;
	void SetToolTipText(const TAttribute<FText>& InToolTipText) { ToolTipText = InToolTipText; }
	FText GetToolTipText() const { return ToolTipText.Get(); }
	bool HasToolTip() const { return ToolTipText.IsSet() && !ToolTipText.Get().IsEmpty(); }
	void SetCursor(const TAttribute<TOptional<EMouseCursor::Type>>& InCursor) { Cursor = InCursor; }
	TOptional<EMouseCursor::Type> GetCursor() const { return Cursor.Get(); }

	// Focus.
	virtual bool SupportsKeyboardFocus() const { return false; }
	bool HasKeyboardFocus() const;
	TOptional<EFocusCause> HasUserFocus(int32 UserIndex) const;
	bool HasFocusedDescendants() const;
	bool HasUserFocusedDescendants(int32 UserIndex) const;

	// Focus notifications, after the new focus is in place: the widget that lost focus gets OnFocusLost,
	// every widget on the old or the new path gets OnFocusChanging, the widget that gained it OnFocusReceived.
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent);
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent);
	virtual void OnFocusChanging(const FWeakWidgetPath& PreviousFocusPath, const FWidgetPath& NewWidgetPath, const FFocusEvent& InFocusEvent);

	// Keyboard. OnPreviewKeyDown tunnels from the window down to the focused widget; the others bubble
	// from the focused widget up to the window.
	virtual FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent);

	// Mouse. Button, move and wheel events bubble from the widget under the cursor (or go to the captor
	// alone); enter and leave go to each widget that joins or leaves the hovered path.
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) {}
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) {}
	virtual void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) {}

	// Drag and drop (Input/DragAndDrop.h).
	virtual FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnDragEnter(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) {}
	virtual void OnDragLeave(const FDragDropEvent& DragDropEvent) {}
	virtual FReply OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent);
	virtual FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent);

protected:
	SWidget();

	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const = 0;
	virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const = 0;
	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const = 0;

	// Paints every arranged child of this widget in order, each from the layer the previous one ended on;
	// the highest layer used.
	int32 PaintArrangedChildren(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const;
	// The same, but each child after the first starts on the layer above everything painted before it, so
	// later children are drawn over earlier ones (overlays, viewport layers, popups).
	int32 PaintArrangedChildrenStacked(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const;

private:
	TWeakPtr<SWidget> ParentWidgetPtr;
	TAttribute<EVisibility> Visibility = EVisibility::Visible;
	TAttribute<bool> EnabledState;
	TAttribute<FText> ToolTipText;
	TAttribute<TOptional<EMouseCursor::Type>> Cursor;
	FName TypeOfWidget;
	FName Tag;
	FName CreatorObjectName;
	FVector2D DesiredSize;
	mutable FGeometry PersistentGeometry;
	float PrepassLayoutScaleMultiplier = 1.0f;
	float RenderOpacity = 1.0f;
	EWidgetClipping Clipping = EWidgetClipping::Inherit;
	EInvalidateWidgetReason InvalidateReasons = EInvalidateWidgetReason::None;
	int32 InvalidationCount = 0;
	bool bCanTick = false;
	bool bIsHovered = false;
	bool bIsDirectlyHovered = false;
};
