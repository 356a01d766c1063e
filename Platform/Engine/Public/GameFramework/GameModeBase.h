// AGameModeBase: the rules of the game; exists only on the server (or standalone), where the world's
// authority game mode (UWorld::GetAuthGameMode) is it. It names the classes of the other gameplay actors and
// makes them:
// - InitGameState spawns the game state (GameStateClass) when the world begins play;
// - Login spawns a player controller (PlayerControllerClass) for a new player, gives it the player (a local
//   player or a remote client's connection) and a player state (PlayerStateClass);
// - PostLogin gives a local controller its HUD directly and a remote one through ClientSetHUD (HUDClass),
//   then RestartPlayer: a pawn of DefaultPawnClass (ACharacter unless changed) possessed by the controller,
//   or, with bStartPlayersAsSpectators (or no pawn class), a spectator pawn (SpectatorClass) where it is local;
// - Logout destroys the controller's pawn and player state.
// Cheats are not added here: whoever hosts the game decides (APlayerController::AddCheats).
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class AController;
class AGameStateBase;
class AHUD;
class APawn;
class APlayerController;
class APlayerState;
class ASpectatorPawn;
class UPlayer;

UCLASS()
class AGameModeBase : public AActor
{
	GENERATED_BODY(AGameModeBase, AActor)

public:
	AGameModeBase();

	UPROPERTY()
	TSubclassOf<AGameStateBase> GameStateClass;
	UPROPERTY()
	TSubclassOf<APlayerController> PlayerControllerClass;
	UPROPERTY()
	TSubclassOf<APlayerState> PlayerStateClass;
	UPROPERTY()
	TSubclassOf<AHUD> HUDClass;
	UPROPERTY()
	TSubclassOf<APawn> DefaultPawnClass;
	UPROPERTY()
	TSubclassOf<ASpectatorPawn> SpectatorClass;
	bool bStartPlayersAsSpectators = false;

	UPROPERTY()
	TObjectPtr<AGameStateBase> GameState;
	template <class T>
	T* GetGameState() const { return Cast<T>(GameState.Get()); }

	virtual void InitGameState();
	// Null with OutError set when no controller could be made.
	virtual APlayerController* Login(UPlayer* NewPlayer, ENetRole InRemoteRole, FString& OutError);
	virtual void PostLogin(APlayerController* NewPlayer);
	virtual void Logout(AController* Exiting);
	virtual void RestartPlayer(AController* NewPlayer);
	// Standalone games and the editor allow cheats; a networked game outside the editor does not.
	virtual bool AllowCheats(APlayerController* P);

protected:
	virtual APlayerController* SpawnPlayerController(ENetRole InRemoteRole);
	virtual void InitPlayerState(APlayerController* NewPlayer);

private:
	int32 NextPlayerId = 1;
};
