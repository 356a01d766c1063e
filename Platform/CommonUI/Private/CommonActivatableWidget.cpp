/*
 * Switches a widget on and off as a guarded state change: the flag flips before the virtual hook
 * runs, so a repeated call, or one made from inside the hook, returns early.
 */
#include "CommonActivatableWidget.h"

#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"

#include <algorithm>

IMPLEMENT_CLASS(UCommonActivatableWidget)
{
	Class.ClassFlags(CLASS_Abstract);
	Class.Property(TEXT("bAutoRestoreFocus"), &ThisClass::bAutoRestoreFocus);
}

void UCommonActivatableWidget::ActivateWidget()
{
	if (bIsActive)
	{
		return;
	}
	bIsActive = true;
	NativeOnActivated();
}

void UCommonActivatableWidget::DeactivateWidget()
{
	if (!bIsActive)
	{
		return;
	}
	bIsActive = false;
	NativeOnDeactivated();
}

void UCommonActivatableWidget::NativeOnActivated()
{
	const UWidget* Target = GetDesiredFocusTarget();
	const TSharedPtr<SWidget> TargetWidget = Target ? Target->GetCachedWidget() : nullptr;
	if (TargetWidget && FSlateApplication::IsInitialized())
	{
		const ULocalPlayer* Player = GetOwningLocalPlayer();
		// A negative controller id would wrap to a huge index in the unsigned cast, so -1 becomes
		// user 0.
		const uint32 User = static_cast<uint32>(Player ? std::max(0, Player->GetControllerId()) : 0);
		FSlateApplication::Get().SetUserFocus(User, TargetWidget, EFocusCause::SetDirectly);
	}
}

void UCommonActivatableWidget::NativeOnDeactivated()
{
	OnDeactivatedEvent.Broadcast();
}
