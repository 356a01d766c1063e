// UVerticalBox and UHorizontalBox: UMG panels shown as SVerticalBox and SHorizontalBox. Each child's slot
// (UVerticalBoxSlot, UHorizontalBoxSlot) has a size rule (Fill with its weight, or Automatic), padding and
// alignment, pushed to the live Slate slot when they change.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/SBoxPanel.h"

// The settings of a box slot, shared by both boxes' slots.
UCLASS(Abstract)
class UBoxSlotBase : public UPanelSlot
{
	GENERATED_BODY(UBoxSlotBase, UPanelSlot)

public:
	FSlateChildSize Size;
	FMargin Padding;
	EHorizontalAlignment HorizontalAlignment = HAlign_Fill;
	EVerticalAlignment VerticalAlignment = VAlign_Fill;

	void SetSize(FSlateChildSize InSize);
	void SetPadding(FMargin InPadding);
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;
	// Adds the content to the live box and keeps its slot.
	void BuildSlot(SBoxPanel& Box);
	// Takes the content out of the live box.
	void RemoveFromBox(SBoxPanel& Box);

private:
	SBoxPanel::FSlot* LiveSlot = nullptr;
};

UCLASS()
class UVerticalBoxSlot : public UBoxSlotBase
{
	GENERATED_BODY(UVerticalBoxSlot, UBoxSlotBase)
};

UCLASS()
class UHorizontalBoxSlot : public UBoxSlotBase
{
	GENERATED_BODY(UHorizontalBoxSlot, UBoxSlotBase)
};

UCLASS()
class UVerticalBox : public UPanelWidget
{
	GENERATED_BODY(UVerticalBox, UPanelWidget)

public:
	UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content) { return Cast<UVerticalBoxSlot>(AddChild(Content)); }
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	UClass* GetSlotClass() const override { return UVerticalBoxSlot::StaticClass(); }
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SVerticalBox> MyVerticalBox;
};

UCLASS()
class UHorizontalBox : public UPanelWidget
{
	GENERATED_BODY(UHorizontalBox, UPanelWidget)

public:
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	UClass* GetSlotClass() const override { return UHorizontalBoxSlot::StaticClass(); }
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SHorizontalBox> MyHorizontalBox;
};
