// UGameViewportClient: the game's view for one game instance: its world, its viewport widget (an SViewport,
// put in its own window when a Slate application runs), the widgets shown over the game and the engine
// console (ViewportConsole, of the engine's ConsoleClass).
// - AddViewportWidgetForPlayer shows a widget for one local player; the player's widgets go when the player
//   is removed. Z order decides what is on top (larger is higher).
// - InputKey and InputChar take what the viewport widget was given and no widget handled: the engine console
//   first; true when it was taken.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Input/Events.h"

class SViewport;
class SWidget;
class SWindow;
class UConsole;
class UGameInstance;
class ULocalPlayer;
class UWorld;

UCLASS()
class UGameViewportClient : public UObject
{
	GENERATED_BODY(UGameViewportClient, UObject)

public:
	UPROPERTY()
	TObjectPtr<UConsole> ViewportConsole;

	// Makes the console and the viewport widget.
	virtual void Init(UGameInstance* OwningGameInstance);
	UWorld* GetWorld() const override { return World; }
	void SetWorld(UWorld* InWorld) { World = InWorld; }
	UGameInstance* GetGameInstance() const { return GameInstance; }

	TSharedPtr<SViewport> GetGameViewportWidget() const { return ViewportWidget; }
	// The window the viewport widget is in; none without a Slate application.
	TSharedPtr<SWindow> GetWindow() const { return Window; }

	void AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder = 0);
	void RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent);
	void AddViewportWidgetForPlayer(ULocalPlayer* Player, TSharedRef<SWidget> ViewportContent, const int32 ZOrder);
	void RemoveViewportWidgetForPlayer(ULocalPlayer* Player, TSharedRef<SWidget> ViewportContent);
	void RemoveAllViewportWidgets();
	// The widgets shown for the player (or, with none, for nobody in particular), lowest Z order first.
	TArray<TSharedRef<SWidget>> GetViewportWidgetsForPlayer(const ULocalPlayer* Player) const;

	virtual bool InputKey(const FKeyEvent& KeyEvent);
	virtual bool InputChar(TCHAR Character);

	// Called by the game instance when it removes a player.
	virtual void NotifyPlayerRemoved(int32 PlayerIndex, ULocalPlayer* RemovedPlayer);
	// Closes the window and lets the widgets go (teardown).
	virtual void DetachViewport();

	void BeginDestroy() override;

private:
	struct FPlayerWidget
	{
		TWeakObjectPtr<ULocalPlayer> Player;
		TSharedPtr<SWidget> Widget;
	};

	UPROPERTY()
	TObjectPtr<UWorld> World;
	UPROPERTY()
	TObjectPtr<UGameInstance> GameInstance;

	TSharedPtr<SViewport> ViewportWidget;
	TSharedPtr<SWindow> Window;
	TArray<FPlayerWidget> PlayerWidgets;
};
