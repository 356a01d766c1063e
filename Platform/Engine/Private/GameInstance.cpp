/*
 * Owns the list of local players and creates and removes them. CreateLocalPlayer registers a
 * player and, where the world has a game mode, asks the world to spawn its controller;
 * RemoveLocalPlayer undoes both and tells the viewport. World and viewport are reached through the
 * world context, so both lookups return null once the engine has detached it.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_CLASS(UGameInstance)
{
	Class.Property(TEXT("LocalPlayerClass"), &ThisClass::LocalPlayerClass);
	Class.Property(TEXT("LocalPlayers"), &ThisClass::LocalPlayers);
}

void UGameInstance::Shutdown()
{
	// Runs backwards because each removal shifts later entries down. The index is checked again
	// since a removal can trigger calls that shorten the list further.
	for (int32 Index = LocalPlayers.Num() - 1; Index >= 0; --Index)
	{
		if (LocalPlayers.IsValidIndex(Index))
		{
			RemoveLocalPlayer(LocalPlayers[Index]);
		}
	}
}

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext ? WorldContext->World() : nullptr;
}

UGameViewportClient* UGameInstance::GetGameViewportClient() const
{
	return WorldContext ? WorldContext->GameViewport : nullptr;
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(const int32 Index) const
{
	return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}

ULocalPlayer* UGameInstance::GetFirstGamePlayer() const
{
	return LocalPlayers.IsEmpty() ? nullptr : LocalPlayers[0];
}

// Returns the first controller found in list order, which need not belong to player 0 if that
// player has none in this world.
APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* World) const
{
	for (ULocalPlayer* Player : LocalPlayers)
	{
		if (Player)
		{
			if (APlayerController* Controller = Player->GetPlayerController(World))
			{
				return Controller;
			}
		}
	}
	return nullptr;
}

// Fails if the controller ID is taken. With no world or no game mode, as on a network client, the
// player is returned without a controller and this is not an error.
ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController)
{
	for (ULocalPlayer* Existing : LocalPlayers)
	{
		if (Existing && Existing->GetControllerId() == ControllerId)
		{
			OutError = FString::Printf(TEXT("A local player already exists for controller ID %d"), ControllerId);
			return nullptr;
		}
	}
	UClass* Class = LocalPlayerClass.Get() ? LocalPlayerClass.Get() : ULocalPlayer::StaticClass();
	ULocalPlayer* NewPlayer = NewObject<ULocalPlayer>(this, Class);
	// Added before the controller is spawned, so a failed spawn has to be rolled back with
	// RemoveLocalPlayer.
	AddLocalPlayer(NewPlayer, ControllerId);
	if (bSpawnPlayerController)
	{
		if (UWorld* World = GetWorld(); World && World->GetAuthGameMode())
		{
			if (!World->SpawnPlayActor(NewPlayer, ROLE_SimulatedProxy, OutError))
			{
				RemoveLocalPlayer(NewPlayer);
				return nullptr;
			}
		}
	}
	return NewPlayer;
}

// Adding a player twice returns its existing index and does not call PlayerAdded again.
int32 UGameInstance::AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId)
{
	if (!NewPlayer)
	{
		return INDEX_NONE;
	}
	const int32 Existing = LocalPlayers.Find(NewPlayer);
	if (Existing != INDEX_NONE)
	{
		return Existing;
	}
	const int32 Index = LocalPlayers.Add(NewPlayer);
	NewPlayer->PlayerAdded(GetGameViewportClient(), ControllerId);
	return Index;
}

bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
	const int32 Index = LocalPlayers.Find(ExistingPlayer);
	if (!ExistingPlayer || Index == INDEX_NONE)
	{
		return false;
	}
	if (APlayerController* Controller = ExistingPlayer->PlayerController)
	{
		// With authority the controller is destroyed; otherwise it is left alive and just loses
		// its link to the player.
		if (Controller->GetLocalRole() == ROLE_Authority)
		{
			// A debug camera flying for the player stands in for the player's own controller.
			if (ADebugCameraController* DebugCamera = Cast<ADebugCameraController>(Controller))
			{
				if (APlayerController* Original = DebugCamera->OriginalControllerRef)
				{
					Original->Destroy();
				}
			}
			Controller->Destroy();
		}
		else if (Controller->Player == ExistingPlayer)
		{
			Controller->Player = nullptr;
		}
	}
	ExistingPlayer->PlayerRemoved();
	LocalPlayers.RemoveAt(Index);
	if (UGameViewportClient* Viewport = GetGameViewportClient())
	{
		// Index is the position the player had before removal.
		Viewport->NotifyPlayerRemoved(Index, ExistingPlayer);
	}
	return true;
}
