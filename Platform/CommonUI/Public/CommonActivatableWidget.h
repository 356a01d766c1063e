// UCommonActivatableWidget: a user widget that is switched on and off as a layer of the interface.
// - ActivateWidget marks it active and gives keyboard focus to the Slate widget of its desired focus target
//   (NativeGetDesiredFocusTarget; none by default) for its owning player's user, when that widget exists.
// - DeactivateWidget marks it inactive and broadcasts OnDeactivated.
// Each does nothing when the widget is already in that state. bAutoRestoreFocus is kept for subclasses that
// set it; nothing here restores focus. There is no action router or input-mode stack.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Delegates/Delegate.h"
#include "Misc/CoreDelegates.h"

UCLASS(Abstract)
class UCommonActivatableWidget : public UUserWidget
{
	GENERATED_BODY(UCommonActivatableWidget, UUserWidget)

public:
	void ActivateWidget();
	void DeactivateWidget();
	bool IsActivated() const { return bIsActive; }
	UWidget* GetDesiredFocusTarget() const { return NativeGetDesiredFocusTarget(); }

	FSimpleMulticastDelegate& OnDeactivated() const { return OnDeactivatedEvent; }

protected:
	virtual UWidget* NativeGetDesiredFocusTarget() const { return nullptr; }
	virtual void NativeOnActivated();
	virtual void NativeOnDeactivated();

	UPROPERTY()
	bool bAutoRestoreFocus = false;

private:
	bool bIsActive = false;
	mutable FSimpleMulticastDelegate OnDeactivatedEvent;
};
