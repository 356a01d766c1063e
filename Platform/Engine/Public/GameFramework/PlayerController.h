// APlayerController: the controller of a human player.
// - Player is the local player driving it (standalone, the listen server's own players, a client's own
//   controller), or on the server the net connection of the remote client that owns it.
// - NetConnection is the link to the other side: on the server, the owning client's connection (none for
//   local players); on a client, the connection to the server.
// - PlayerInput exists where the controller is local; the HUD likewise (a remote client's HUD is made on that
//   client when the server calls ClientSetHUD); the cheat manager exists where cheats were added (AddCheats).
//
// ConsoleCommand runs one line through the engine's Exec chain and stops at the first receiver that
// handles it: the player input, this controller, its pawn or spectator pawn, its HUD, the world's authority
// game mode, the cheat manager's extensions in array order, the cheat manager, the world's game state, this
// controller's player state (each by CallFunctionByNameWithArguments with this controller as executor);
// then the engine (UEngine::Exec, which ends in the console manager). When nothing handles it,
// "Command not recognized: <line>" is written. With bWriteToLog the output goes to GLog and the result is
// empty; otherwise the output is collected and returned, each message followed by a line feed. A blank line
// asks nobody. Unlike the engine's, the line is not split at '|', and a controller without a player (the
// one a debug camera stands in for) still runs it.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"

class AHUD;
class ASpectatorPawn;
class FOutputDevice;
class UCheatManager;
class ULocalPlayer;
class UNetConnection;
class UPlayer;
class UPlayerInput;

UCLASS()
class APlayerController : public AController
{
	GENERATED_BODY(APlayerController, AController)

public:
	APlayerController();

	UPROPERTY()
	TObjectPtr<UPlayer> Player;
	UPROPERTY()
	TObjectPtr<UNetConnection> NetConnection;
	UPROPERTY()
	TObjectPtr<UPlayerInput> PlayerInput;
	UPROPERTY()
	TObjectPtr<UCheatManager> CheatManager;
	UPROPERTY()
	TSubclassOf<UCheatManager> CheatClass;
	UPROPERTY()
	TSubclassOf<UPlayerInput> OverridePlayerInputClass;
	UPROPERTY()
	TObjectPtr<AHUD> MyHUD;

	ULocalPlayer* GetLocalPlayer() const;
	UNetConnection* GetNetConnection() const override;
	bool IsLocalController() const override;
	bool IsLocalPlayerController() const { return IsLocalController(); }

	AHUD* GetHUD() const { return MyHUD; }
	template <class T>
	T* GetHUD() const { return Cast<T>(GetHUD()); }
	ASpectatorPawn* GetSpectatorPawn() const { return SpectatorPawn; }
	// The pawn, or the spectator pawn while there is none.
	APawn* GetPawnOrSpectator() const;
	// Spawns (or with null, destroys) the spectator pawn on this machine.
	void SetSpectatorPawn(ASpectatorPawn* NewSpectatorPawn);

	virtual FString ConsoleCommand(const FString& Cmd, bool bWriteToLog = true);
	// The Exec chain of ConsoleCommand (above) writing to Ar; true when something handled the line.
	bool ExecConsoleCommand(const TCHAR* Cmd, FOutputDevice& Ar);

	// Makes the cheat manager (of CheatClass) when there is none and cheats are allowed here: with bForce,
	// or when the world's authority game mode allows them (AGameModeBase::AllowCheats).
	virtual void AddCheats(bool bForce = false);

	// Takes the player (local player or connection) and, where it is local, makes the player input.
	virtual void SetPlayer(UPlayer* InPlayer);
	virtual void InitInputSystem();

	// Spawns the HUD of the class on the machine where the controller is local.
	UFUNCTION(Client, Reliable)
	void ClientSetHUD(TSubclassOf<AHUD> NewHUDClass);
	virtual void ClientSetHUD_Implementation(TSubclassOf<AHUD> NewHUDClass);

	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	UPROPERTY()
	TObjectPtr<ASpectatorPawn> SpectatorPawn;
};
