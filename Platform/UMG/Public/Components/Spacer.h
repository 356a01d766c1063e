// USpacer: empty space of a size, shown as an SSpacer.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"

class SSpacer;

UCLASS()
class USpacer : public UWidget
{
	GENERATED_BODY(USpacer, UWidget)

public:
	FVector2D Size = FVector2D(1.0, 1.0);

	FVector2D GetSize() const { return Size; }
	void SetSize(FVector2D InSize);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SSpacer> MySpacer;
};
