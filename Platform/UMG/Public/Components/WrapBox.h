// UWrapBox: a UMG panel shown as an SWrapBox. Without an explicit wrap size it wraps at the width it is
// given (SWrapBox's UseAllottedSize); with one, at WrapSize. Each child's slot (UWrapBoxSlot) has padding and
// vertical alignment.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/Layout/SWrapBox.h"

UCLASS()
class UWrapBoxSlot : public UPanelSlot
{
	GENERATED_BODY(UWrapBoxSlot, UPanelSlot)

public:
	FMargin Padding;
	EVerticalAlignment VerticalAlignment = VAlign_Top;

	void SetPadding(FMargin InPadding);
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;
	void BuildSlot(SWrapBox& WrapBox);
	void RemoveFromWrapBox(SWrapBox& WrapBox);

private:
	SWrapBox::FSlot* LiveSlot = nullptr;
};

UCLASS()
class UWrapBox : public UPanelWidget
{
	GENERATED_BODY(UWrapBox, UPanelWidget)

public:
	FVector2D InnerSlotPadding;
	float WrapSize = 500.0f;
	bool bExplicitWrapSize = false;

	UWrapBoxSlot* AddChildToWrapBox(UWidget* Content) { return Cast<UWrapBoxSlot>(AddChild(Content)); }
	FVector2D GetInnerSlotPadding() const { return InnerSlotPadding; }
	void SetInnerSlotPadding(FVector2D InPadding);
	float GetWrapSize() const { return WrapSize; }
	void SetWrapSize(float InWrapSize);
	bool UseExplicitWrapSize() const { return bExplicitWrapSize; }
	void SetExplicitWrapSize(bool bInExplicitWrapSize);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	UClass* GetSlotClass() const override { return UWrapBoxSlot::StaticClass(); }
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SWrapBox> MyWrapBox;
};
