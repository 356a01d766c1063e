// FReply: a handler's answer to an event. Handled stops the routing of that event; Unhandled lets it go on.
// A handled reply may also ask for a focus change, which the application carries out once the handler has
// returned: SetUserFocus moves the event's user's focus (or every user's) to a widget, ClearUserFocus
// clears it. Requests on an unhandled reply are ignored.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"

class SWidget;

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

	const TSharedPtr<SWidget>& GetUserFocusRecepient() const { return FocusRecipient; }
	bool ShouldReleaseUserFocus() const { return bReleaseUserFocus; }
	bool ShouldSetUserFocusForAllUsers() const { return bAllUsers; }
	EFocusCause GetFocusCause() const { return FocusChangeReason; }

private:
	explicit FReply(bool bInIsHandled) : bIsHandled(bInIsHandled) {}

	TSharedPtr<SWidget> FocusRecipient;
	EFocusCause FocusChangeReason = EFocusCause::SetDirectly;
	bool bIsHandled = false;
	bool bReleaseUserFocus = false;
	bool bAllUsers = false;
};
