// UQel_ConsoleInputLayer: the activatable layer the console window sits in while the console is open. Its
// focus target is the view until an input is attached, then the input, so activation puts focus there.
#pragma once

#include "CommonActivatableWidget.h"
#include "CoreMinimal.h"

UCLASS()
class UQel_ConsoleInputLayer : public UCommonActivatableWidget
{
	GENERATED_BODY(UQel_ConsoleInputLayer, UCommonActivatableWidget)

public:
	UQel_ConsoleInputLayer();

	UPROPERTY()
	TObjectPtr<UWidget> FocusTarget;

	// Makes the widget the root of the layer's tree and its focus target.
	void SetView(UWidget* InView);

protected:
	UWidget* NativeGetDesiredFocusTarget() const override { return FocusTarget; }
};
