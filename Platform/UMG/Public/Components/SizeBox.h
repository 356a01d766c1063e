// USizeBox: a content widget shown as an SBox whose width and height overrides are set one by one (an
// unset one follows the content).
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Types/SlateEnums.h"

class SBox;

UCLASS()
class USizeBox : public UContentWidget
{
	GENERATED_BODY(USizeBox, UContentWidget)

public:
	TOptional<float> WidthOverride;
	TOptional<float> HeightOverride;

	void SetWidthOverride(float InWidthOverride);
	void ClearWidthOverride();
	void SetHeightOverride(float InHeightOverride);
	void ClearHeightOverride();

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SBox> MySizeBox;
};
