// UBorder: a content widget shown as an SBorder: a white box tinted by BrushColor behind the content, which
// sits inside Padding with its alignment.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Styling/SlateBrush.h"
#include "Types/SlateEnums.h"

class SBorder;

UCLASS()
class UBorder : public UContentWidget
{
	GENERATED_BODY(UBorder, UContentWidget)

public:
	UBorder();

	FSlateBrush Background;
	FLinearColor BrushColor = FLinearColor::White;
	FMargin Padding = FMargin(4.0f, 2.0f);
	EHorizontalAlignment HorizontalAlignment = HAlign_Fill;
	EVerticalAlignment VerticalAlignment = VAlign_Fill;

	void SetBrushColor(FLinearColor InBrushColor);
	void SetPadding(FMargin InPadding);
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SBorder> MyBorder;
};
