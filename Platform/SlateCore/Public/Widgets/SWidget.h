// SWidget: the base of every widget. Widgets are shared objects made with SNew (see
// DeclarativeSyntaxSupport.h); a widget knows its parent weakly and its children through GetChildren.
//
// What callers rely on:
// - GetType is the class name the widget was made with by SNew ("SVerticalBox"); GetTag is the Tag argument.
// - Visibility is an attribute read each time it is asked for.
// - Focus queries ask the running application and are false while none exists. A widget has focus when it
//   is the end of a user's focus path; it has focused descendants when it lies on that path before its end.
// - The event handlers are called by the application's routing (see SlateApplication.h) and, unless
//   overridden, leave the event unhandled.
// Layout (desired size, arrangement), paint, mouse and drag-and-drop handlers join this class later as further
// virtual functions with the same kind of defaults.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/Children.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"

class FWidgetPath;
class FWeakWidgetPath;
struct FSlateBaseNamedArgs;

class SWidget : public TSharedFromThis<SWidget>
{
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

protected:
	SWidget();

private:
	TWeakPtr<SWidget> ParentWidgetPtr;
	TAttribute<EVisibility> Visibility = EVisibility::Visible;
	FName TypeOfWidget;
	FName Tag;
};
