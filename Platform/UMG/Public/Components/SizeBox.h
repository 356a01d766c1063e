// USizeBox: a content widget shown as an SBox whose overrides and limits are set one by one (unset ones
// follow the content).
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
	TOptional<float> MinDesiredWidth;
	TOptional<float> MinDesiredHeight;
	TOptional<float> MaxDesiredWidth;
	TOptional<float> MaxDesiredHeight;
	EHorizontalAlignment HorizontalAlignment = HAlign_Fill;
	EVerticalAlignment VerticalAlignment = VAlign_Fill;

	void SetWidthOverride(float InWidthOverride);
	void ClearWidthOverride();
	void SetHeightOverride(float InHeightOverride);
	void ClearHeightOverride();
	void SetMinDesiredWidth(float InMinDesiredWidth);
	void SetMinDesiredHeight(float InMinDesiredHeight);
	void SetMaxDesiredWidth(float InMaxDesiredWidth);
	void SetMaxDesiredHeight(float InMaxDesiredHeight);
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SBox> MySizeBox;
};
