// UPanelSlot: where one child sits in a UMG panel. Panels that lay their children out make slot classes of
// their own with the layout settings and push them in SynchronizeProperties.
#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"

class UPanelWidget;
class UWidget;

UCLASS()
class UPanelSlot : public UVisual
{
	GENERATED_BODY(UPanelSlot, UVisual)

public:
	UPROPERTY()
	UPanelWidget* Parent = nullptr;
	UPROPERTY()
	UWidget* Content = nullptr;

	virtual void SynchronizeProperties() {}
	void ReleaseSlateResources(bool bReleaseChildren) override;
};
