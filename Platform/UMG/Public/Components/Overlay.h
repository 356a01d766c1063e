// UOverlay: a UMG panel shown as an SOverlay; each child's slot (UOverlaySlot) has padding and alignment.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/SOverlay.h"

// A new slot starts with no stretching: the defaults align the child to the top left.
UCLASS()
class UOverlaySlot : public UPanelSlot
{
	GENERATED_BODY(UOverlaySlot, UPanelSlot)

public:
	FMargin Padding;
	EHorizontalAlignment HorizontalAlignment = HAlign_Left;
	EVerticalAlignment VerticalAlignment = VAlign_Top;

	void SetPadding(FMargin InPadding);
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;
	void BuildSlot(SOverlay& Overlay);
	void RemoveFromOverlay(SOverlay& Overlay);

private:
	// This raw pointer doesn't keep the Slate slot alive, so it is only good while the live
	// SOverlay still holds that slot.
	SOverlay::FOverlaySlot* LiveSlot = nullptr;
};

UCLASS()
class UOverlay : public UPanelWidget
{
	GENERATED_BODY(UOverlay, UPanelWidget)

public:
	// The cast succeeds because GetSlotClass names UOverlaySlot; when AddChild gives null, so does
	// this.
	UOverlaySlot* AddChildToOverlay(UWidget* Content) { return Cast<UOverlaySlot>(AddChild(Content)); }
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	UClass* GetSlotClass() const override { return UOverlaySlot::StaticClass(); }
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;

	// The base class caches its widget weakly, so this strong pointer is what keeps the SOverlay
	// alive while no Slate parent holds it.
	TSharedPtr<SOverlay> MyOverlay;
};
