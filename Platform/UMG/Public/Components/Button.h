// UButton: a content widget shown as an SButton in the "Button" style of the application. A click of the
// Slate button runs SlateHandleClicked, which broadcasts OnClicked (a dynamic delegate: bind a reflected
// function with AddDynamic or AddUniqueDynamic) and answers handled. The click method and
// focusability are pushed to the live button.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Delegates/Delegate.h"
#include "Input/Reply.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"
#include "UObject/ScriptDelegates.h"

class SButton;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonClickedEvent);

UCLASS()
class UButton : public UContentWidget
{
	GENERATED_BODY(UButton, UContentWidget)

public:
	UButton();

	FOnButtonClickedEvent OnClicked;

	UPROPERTY()
	FButtonStyle WidgetStyle;
	UPROPERTY()
	EButtonClickMethod::Type ClickMethod = EButtonClickMethod::DownAndUp;
	UPROPERTY()
	bool IsFocusable = true;

	void SetClickMethod(EButtonClickMethod::Type InClickMethod);
	// Brushes show from the next paint; the content padding is pushed to the live button.
	void SetStyle(const FButtonStyle& InStyle);
	bool IsPressed() const;

	void ReleaseSlateResources(bool bReleaseChildren) override;
	void SynchronizeProperties() override;

protected:
	TSharedRef<SWidget> RebuildWidget() override;
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;

	FReply SlateHandleClicked();

	TSharedPtr<SButton> MyButton;
};
