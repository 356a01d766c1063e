// UScrollBox: a UMG panel shown as an SScrollBox (vertical unless told otherwise); each child's slot
// (UScrollBoxSlot) has padding and alignment. The scroll offset, scroll-to-end and the bar's visibility,
// thickness and padding are pushed to the live box.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/Layout/SScrollBox.h"

UCLASS()
class UScrollBoxSlot : public UPanelSlot
{
	GENERATED_BODY(UScrollBoxSlot, UPanelSlot)

public:
	FMargin Padding;
	EHorizontalAlignment HorizontalAlignment = HAlign_Fill;
	EVerticalAlignment VerticalAlignment = VAlign_Fill;

	void SetPadding(FMargin InPadding);
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;
	void BuildSlot(SScrollBox& ScrollBox);
	void RemoveFromScrollBox(SScrollBox& ScrollBox);

private:
	SScrollBox::FSlot* LiveSlot = nullptr;
};

UCLASS()
class UScrollBox : public UPanelWidget
{
	GENERATED_BODY(UScrollBox, UPanelWidget)

public:
	EOrientation Orientation = Orient_Vertical;
	ESlateVisibility ScrollBarVisibility = ESlateVisibility::Visible;
	FVector2D ScrollbarThickness = FVector2D(8.0, 8.0);
	FMargin ScrollbarPadding = FMargin(2.0f);

	UScrollBoxSlot* AddChildToScrollBox(UWidget* Content) { return Cast<UScrollBoxSlot>(AddChild(Content)); }
	void SetScrollBarVisibility(ESlateVisibility InVisibility);
	void SetScrollbarThickness(const FVector2D& InThickness);
	void SetScrollbarPadding(const FMargin& InPadding);
	float GetScrollOffset() const;
	void SetScrollOffset(float NewScrollOffset);
	void ScrollToEnd();

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	UClass* GetSlotClass() const override { return UScrollBoxSlot::StaticClass(); }
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SScrollBox> MyScrollBox;
	// Asked for before the Slate box existed.
	float DesiredScrollOffset = 0.0f;
	bool bDesiredScrollToEnd = false;
};
