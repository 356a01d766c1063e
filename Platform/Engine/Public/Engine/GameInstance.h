// UGameInstance: one running game (one world context): its world, its local players in order and its game
// viewport client (none on a dedicated server).
// - AddLocalPlayer adds the player at the end and calls PlayerAdded (the local-player subsystems are made).
//   CreateLocalPlayer makes one and adds it; asked to, it then has the world's game mode log it in (a
//   controller for it), on the server or standalone.
// - RemoveLocalPlayer destroys the player's controller where this machine has authority over it, calls
//   PlayerRemoved (the subsystems are deinitialized) and takes the player out; false when it was not there.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class APlayerController;
class UGameViewportClient;
class ULocalPlayer;
class UWorld;
struct FWorldContext;

UCLASS()
class UGameInstance : public UObject
{
	GENERATED_BODY(UGameInstance, UObject)

public:
	UPROPERTY()
	TSubclassOf<ULocalPlayer> LocalPlayerClass;

	virtual void Init() {}
	virtual void Shutdown();

	FWorldContext* GetWorldContext() const { return WorldContext; }
	void SetWorldContext(FWorldContext* InWorldContext) { WorldContext = InWorldContext; }
	UWorld* GetWorld() const override;
	UGameViewportClient* GetGameViewportClient() const;

	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
	ULocalPlayer* GetLocalPlayerByIndex(const int32 Index) const;
	ULocalPlayer* GetFirstGamePlayer() const;
	// The controller of the first local player that has one in the given world (any world with none).
	APlayerController* GetFirstLocalPlayerController(const UWorld* World = nullptr) const;

	// Makes a player of LocalPlayerClass and adds it; null with OutError when the id is taken. With
	// bSpawnPlayerController false no controller is made here.
	ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController);
	virtual int32 AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId);
	virtual bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);

private:
	UPROPERTY()
	TArray<ULocalPlayer*> LocalPlayers;
	FWorldContext* WorldContext = nullptr;
};
