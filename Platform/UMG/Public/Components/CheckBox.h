// UCheckBox: a content widget shown as an SCheckBox in the application's "Checkbox" style; the content is
// its label. A click sets CheckedState and broadcasts OnCheckStateChanged; SetIsChecked and
// SetCheckedState set the state without broadcasting.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Styling/SlateTypes.h"
#include "UObject/ScriptDelegates.h"

class SCheckBox;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCheckBoxComponentStateChanged, bool, bIsChecked);

UCLASS()
class UCheckBox : public UContentWidget
{
	GENERATED_BODY(UCheckBox, UContentWidget)

public:
	UCheckBox();

	ECheckBoxState CheckedState = ECheckBoxState::Unchecked;
	FCheckBoxStyle WidgetStyle;
	bool IsFocusable = true;
	FOnCheckBoxComponentStateChanged OnCheckStateChanged;

	bool IsChecked() const { return CheckedState == ECheckBoxState::Checked; }
	ECheckBoxState GetCheckedState() const { return CheckedState; }
	void SetIsChecked(bool InIsChecked) { SetCheckedState(InIsChecked ? ECheckBoxState::Checked : ECheckBoxState::Unchecked); }
	void SetCheckedState(ECheckBoxState InCheckedState) { CheckedState = InCheckedState; }

	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;
	void SlateOnCheckStateChangedCallback(ECheckBoxState NewState);

	TSharedPtr<SCheckBox> MyCheckbox;
};
