/*
 * Sets up what a joining player needs on the side that runs the game rules: controller, player
 * state, HUD and pawn. Login spawns the controller and its state, and PostLogin then assigns the
 * HUD and calls RestartPlayer for a pawn or spectator. Logout takes the pawn and state away again.
 * The class properties choose what is spawned, and several fall back to the engine base class when
 * unset.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/SpectatorPawn.h"
#include "GameFramework/Character.h"

IMPLEMENT_CLASS(AGameModeBase)
{
	Class.Property(TEXT("GameStateClass"), &ThisClass::GameStateClass);
	Class.Property(TEXT("PlayerControllerClass"), &ThisClass::PlayerControllerClass);
	Class.Property(TEXT("PlayerStateClass"), &ThisClass::PlayerStateClass);
	Class.Property(TEXT("HUDClass"), &ThisClass::HUDClass);
	Class.Property(TEXT("DefaultPawnClass"), &ThisClass::DefaultPawnClass);
	Class.Property(TEXT("SpectatorClass"), &ThisClass::SpectatorClass);
	Class.Property(TEXT("GameState"), &ThisClass::GameState);
}

AGameModeBase::AGameModeBase()
{
	GameStateClass = AGameStateBase::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
	PlayerStateClass = APlayerState::StaticClass();
	HUDClass = AHUD::StaticClass();
	DefaultPawnClass = ACharacter::StaticClass();
	SpectatorClass = ASpectatorPawn::StaticClass();
}

void AGameModeBase::InitGameState()
{
	UWorld* World = GetWorld();
	// An existing game state is kept, so calling this again does nothing.
	if (!World || GameState)
	{
		return;
	}
	GameState = World->SpawnActor<AGameStateBase>(GameStateClass.Get() ? GameStateClass.Get() : AGameStateBase::StaticClass());
	World->SetGameState(GameState);
}

APlayerController* AGameModeBase::SpawnPlayerController(ENetRole InRemoteRole)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return nullptr;
	}
	UClass* Class = PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	FActorSpawnParameters Parameters;
	// Construction is held back until the remote role is set, because IsLocalController depends on
	// that role and construction code may ask for it.
	Parameters.bDeferConstruction = true;
	APlayerController* Controller = World->SpawnActor<APlayerController>(Class, Parameters);
	if (Controller)
	{
		Controller->SetRemoteRoleForBackwardsCompat(InRemoteRole);
		Controller->FinishSpawning();
	}
	return Controller;
}

APlayerController* AGameModeBase::Login(UPlayer* NewPlayer, ENetRole InRemoteRole, FString& OutError)
{
	APlayerController* Controller = SpawnPlayerController(InRemoteRole);
	if (!Controller)
	{
		OutError = TEXT("Failed to spawn player controller");
		return nullptr;
	}
	// Runs before Login returns, so the caller can rely on PlayerState having been assigned by the
	// time of PostLogin.
	InitPlayerState(Controller);
	return Controller;
}

void AGameModeBase::InitPlayerState(APlayerController* NewPlayer)
{
	UWorld* World = GetWorld();
	FActorSpawnParameters Parameters;
	Parameters.Owner = NewPlayer;
	APlayerState* State = World->SpawnActor<APlayerState>(PlayerStateClass.Get() ? PlayerStateClass.Get() : APlayerState::StaticClass(), Parameters);
	if (State)
	{
		// Ids count up by one per spawned state: with NextPlayerId at 5 the player gets id 5 and
		// the name Player5, and the next one gets 6.
		const int32 Id = NextPlayerId++;
		State->SetPlayerId(Id);
		State->SetPlayerName(FString::Printf(TEXT("Player%d"), Id));
	}
	NewPlayer->PlayerState = State;
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
	NewPlayer->ClientSetHUD(HUDClass);
	RestartPlayer(NewPlayer);
}

// Gives the player a pawn of the default class, or a spectator pawn when players start as
// spectators or no default class is set. The old pawn is not destroyed here; Possess merely
// releases it.
void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	UWorld* World = GetWorld();
	if (!World || !NewPlayer)
	{
		return;
	}
	APlayerController* PlayerController = Cast<APlayerController>(NewPlayer);
	if (bStartPlayersAsSpectators || !DefaultPawnClass.Get())
	{
		// A spectator pawn lives only where its controller is local; a remote client makes its own.
		if (PlayerController && PlayerController->IsLocalController() && !PlayerController->GetSpectatorPawn())
		{
			FActorSpawnParameters Parameters;
			Parameters.Owner = PlayerController;
			PlayerController->SetSpectatorPawn(World->SpawnActor<ASpectatorPawn>(SpectatorClass.Get() ? SpectatorClass.Get() : ASpectatorPawn::StaticClass(), Parameters));
		}
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.Owner = NewPlayer;
	if (APawn* Pawn = World->SpawnActor<APawn>(DefaultPawnClass.Get(), Parameters))
	{
		NewPlayer->Possess(Pawn);
	}
}

void AGameModeBase::Logout(AController* Exiting)
{
	if (!Exiting)
	{
		return;
	}
	// The pawn is held in a local because UnPossess clears the controller's own pointer, and it is
	// released before being destroyed.
	if (APawn* Pawn = Exiting->GetPawn())
	{
		Exiting->UnPossess();
		Pawn->Destroy();
	}
	if (APlayerState* State = Exiting->PlayerState)
	{
		State->Destroy();
		Exiting->PlayerState = nullptr;
	}
}

// Cheats are allowed in standalone play, or in whatever net mode while running in the editor.
bool AGameModeBase::AllowCheats(APlayerController* P)
{
	return GetNetMode() == NM_Standalone || GIsEditor;
}
