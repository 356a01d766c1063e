// FReply: a handler's answer to an event. Handled stops the routing of that event; Unhandled lets it go on.
// A handled reply may also ask the application, once the handler has returned, to:
// - move focus: SetUserFocus moves the event's user's focus (or every user's) to a widget, ClearUserFocus
//   clears it;
// - capture the mouse for a widget (CaptureMouse: later moves and releases go to it alone) or release it
//   (ReleaseMouseCapture: the captor gets OnMouseCaptureLost);
// - watch for a drag (DetectDrag: a move of 5 units or more with the button held calls the widget's
//   OnDragDetected);
// - start a drag and drop (BeginDragDrop) or end one (EndDragDrop).
// Requests on an unhandled reply are ignored.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"

class SWidget;
class FDragDropOperation;

class FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

	FReply& SetUserFocus(TSharedRef<SWidget> GiveMeFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly, bool bInAllUsers = false)
	{
		FocusRecipient = GiveMeFocus;
		FocusChangeReason = ReasonFocusIsChanging;
		bReleaseUserFocus = false;
		bAllUsers = bInAllUsers;
		return *this;
	}
	FReply& ClearUserFocus(bool bInAllUsers = false) { return ClearUserFocus(EFocusCause::Cleared, bInAllUsers); }
	FReply& ClearUserFocus(EFocusCause ReasonFocusIsChanging, bool bInAllUsers = false)
	{
		FocusRecipient.Reset();
		FocusChangeReason = ReasonFocusIsChanging;
		bReleaseUserFocus = true;
		bAllUsers = bInAllUsers;
		return *this;
	}

	FReply& CaptureMouse(TSharedRef<SWidget> InMouseCaptor)
	{
		MouseCaptor = InMouseCaptor;
		bReleaseMouseCapture = false;
		return *this;
	}
	FReply& ReleaseMouseCapture()
	{
		MouseCaptor.Reset();
		bReleaseMouseCapture = true;
		return *this;
	}
	FReply& DetectDrag(const TSharedRef<SWidget>& DetectDragInMe, FKey MouseButton)
	{
		DetectDragForWidget = DetectDragInMe;
		DetectDragForMouseButton = MouseButton;
		return *this;
	}
	FReply& BeginDragDrop(TSharedRef<FDragDropOperation> InDragDropContent)
	{
		DragDropContent = InDragDropContent;
		return *this;
	}
	FReply& EndDragDrop()
	{
		bEndDragDrop = true;
		return *this;
	}

	const TSharedPtr<SWidget>& GetUserFocusRecepient() const { return FocusRecipient; }
	bool ShouldReleaseUserFocus() const { return bReleaseUserFocus; }
	bool ShouldSetUserFocusForAllUsers() const { return bAllUsers; }
	EFocusCause GetFocusCause() const { return FocusChangeReason; }
	const TSharedPtr<SWidget>& GetMouseCaptor() const { return MouseCaptor; }
	bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }
	const TSharedPtr<SWidget>& GetDetectDragRequest() const { return DetectDragForWidget; }
	FKey GetDetectDragRequestButton() const { return DetectDragForMouseButton; }
	const TSharedPtr<FDragDropOperation>& GetDragDropContent() const { return DragDropContent; }
	bool ShouldEndDragDrop() const { return bEndDragDrop; }

private:
	explicit FReply(bool bInIsHandled) : bIsHandled(bInIsHandled) {}

	TSharedPtr<SWidget> FocusRecipient;
	TSharedPtr<SWidget> MouseCaptor;
	TSharedPtr<SWidget> DetectDragForWidget;
	FKey DetectDragForMouseButton;
	TSharedPtr<FDragDropOperation> DragDropContent;
	EFocusCause FocusChangeReason = EFocusCause::SetDirectly;
	bool bIsHandled = false;
	bool bReleaseUserFocus = false;
	bool bAllUsers = false;
	bool bReleaseMouseCapture = false;
	bool bEndDragDrop = false;
};
