// UUserWidget: a widget made of other widgets, in its widget tree (UWidgetTree), shown through an
// SObjectWidget that hands it the Slate events (its Native... handlers, all leaving an event unhandled by
// default) and ticks it.
// - CreateWidget makes one for a local player's controller (or inside another widget, for that widget's
//   player) and initializes it: the widget tree, then NativeOnInitialized, once. It fails (null) without a
//   class, for an abstract class or one that is no user widget, and without a local player to own it.
// - TakeWidget shows the tree's root in a new SObjectWidget, then NativeConstruct; NativeDestruct follows
//   when the SObjectWidget lets the widget go (ResetWidget, or its destruction).
// - AddToPlayerScreen puts the widget over the game for its owning local player, through that player's game
//   viewport client, at the Z order given (larger is higher); false without a player or viewport.
//   RemoveFromParent takes it off the screen again (or out of its panel).
// - ReleaseSlateResources with bReleaseChildren releases the tree's widgets too.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Widget.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"

class APlayerController;
class FWeakWidgetPath;
class FWidgetPath;
class UGameViewportClient;
class ULocalPlayer;

UCLASS(Abstract)
class UUserWidget : public UWidget
{
	GENERATED_BODY(UUserWidget, UWidget)

public:
	UPROPERTY()
	TObjectPtr<UWidgetTree> WidgetTree;
	// Its SObjectWidget takes keyboard focus.
	UPROPERTY()
	bool bIsFocusable = false;

	// Makes the widget tree and runs NativeOnInitialized, once; false when it had already run.
	bool Initialize();

	// The controller the widget was made for; none for a widget made inside another (GetOwningPlayer asks
	// the widget around it).
	APlayerController* GetPlayerContext() const { return PlayerContext.Get(); }
	void SetOwningPlayer(APlayerController* LocalPlayerController) { PlayerContext = LocalPlayerController; }

	bool AddToPlayerScreen(int32 ZOrder = 0);
	bool IsInViewport() const;
	void RemoveFromParent() override;

	void ReleaseSlateResources(bool bReleaseChildren) override;

	// The Slate events, as SObjectWidget hands them over.
	virtual void NativeOnInitialized() {}
	virtual void NativeConstruct() {}
	virtual void NativeDestruct() {}
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}
	virtual FReply NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent) { return FReply::Unhandled(); }
	virtual void NativeOnFocusLost(const FFocusEvent& InFocusEvent) {}
	virtual void NativeOnAddedToFocusPath(const FFocusEvent& InFocusEvent) {}
	virtual void NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent) {}
	virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply NativeOnKeyChar(const FGeometry& InGeometry, const FCharacterEvent& InCharEvent) { return FReply::Unhandled(); }
	virtual FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual void NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) {}
	virtual void NativeOnMouseLeave(const FPointerEvent& InMouseEvent) {}

	// A widget of UserWidgetClass for the owning widget's player (made in the owning widget's tree when it
	// is inside one), or for a local player's controller; null as CreateWidget.
	static UUserWidget* CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);

protected:
	TSharedRef<SWidget> RebuildWidget() override;
	void OnWidgetRebuilt() override;

private:
	TWeakObjectPtr<APlayerController> PlayerContext;
	// Where AddToPlayerScreen put it.
	TWeakObjectPtr<UGameViewportClient> ScreenViewport;
	TWeakObjectPtr<ULocalPlayer> ScreenPlayer;
	TWeakPtr<SWidget> ScreenWidget;
	bool bInitialized = false;
};

template <typename WidgetT = UUserWidget>
WidgetT* CreateWidget(APlayerController* OwningPlayer, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
{
	return OwningPlayer ? Cast<WidgetT>(UUserWidget::CreateWidgetInstance(*OwningPlayer, UserWidgetClass, WidgetName)) : nullptr;
}

template <typename WidgetT = UUserWidget>
WidgetT* CreateWidget(UWidget* OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
{
	return OwningWidget ? Cast<WidgetT>(UUserWidget::CreateWidgetInstance(*OwningWidget, UserWidgetClass, WidgetName)) : nullptr;
}
