// UMenuAnchor: a content widget (its content is what the menu hangs from, such as a button) shown as an
// SMenuAnchor. Each opening makes the menu: the widget OnGetUserMenuContentEvent gives when it is bound,
// else a new widget of MenuClass (UUserWidget::CreateWidgetInstance for this anchor); none means nothing
// opens. Open, Close, IsOpen and ShouldOpenDueToClick are the live anchor's (closed, and true, before it
// exists); the menu takes focus for the owning player's user.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "Widgets/Input/SMenuAnchor.h"

class UUserWidget;

DECLARE_DYNAMIC_DELEGATE_RetVal(UUserWidget*, FGetUserWidget);

UCLASS()
class UMenuAnchor : public UContentWidget
{
	GENERATED_BODY(UMenuAnchor, UContentWidget)

public:
	UPROPERTY()
	TSubclassOf<UUserWidget> MenuClass;
	FGetUserWidget OnGetUserMenuContentEvent;
	EMenuPlacement Placement = MenuPlacement_BelowAnchor;

	void Open(bool bFocusMenu);
	void Close();
	bool IsOpen() const;
	bool ShouldOpenDueToClick() const;

	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	void OnSlotAdded(UPanelSlot* InSlot) override;
	void OnSlotRemoved(UPanelSlot* InSlot) override;
	TSharedRef<SWidget> RebuildWidget() override;
	TSharedRef<SWidget> HandleGetMenuContent();

	TSharedPtr<SMenuAnchor> MyMenuAnchor;
};
