/*
 * Carries out player cheats and swaps a player over to a free debug camera and back. A
 * UCheatManager finds its controller, and through it the world and pawn, from its outer object,
 * and extensions reach the same objects through the manager that is their outer. The debug camera
 * is a controller of its own: OnActivate takes the player from the original controller and
 * remembers both, and OnDeactivate hands the player back. Which way ToggleDebugCamera goes depends
 * on the kind of controller that owns the cheat manager it is called on.
 */
#include "GameFramework/CheatManager.h"

#include "Engine/Player.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpectatorPawn.h"

IMPLEMENT_CLASS(UCheatManager)
{
	Class.Property(TEXT("DebugCameraControllerRef"), &ThisClass::DebugCameraControllerRef);
	Class.Property(TEXT("DebugCameraControllerClass"), &ThisClass::DebugCameraControllerClass);
	Class.Property(TEXT("CheatManagerExtensions"), &ThisClass::CheatManagerExtensions);
	Class.Function(TEXT("Fly"), &ThisClass::Fly).Flags(FUNC_Exec | FUNC_BlueprintCallable);
	Class.Function(TEXT("Ghost"), &ThisClass::Ghost).Flags(FUNC_Exec | FUNC_BlueprintCallable);
	Class.Function(TEXT("Walk"), &ThisClass::Walk).Flags(FUNC_Exec | FUNC_BlueprintCallable);
	Class.Function(TEXT("PlayersOnly"), &ThisClass::PlayersOnly).Flags(FUNC_Exec | FUNC_BlueprintCallable);
	Class.Function(TEXT("ToggleDebugCamera"), &ThisClass::ToggleDebugCamera).Flags(FUNC_Exec | FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UCheatManagerExtension)
{
}

IMPLEMENT_CLASS(ADebugCameraController)
{
	Class.Property(TEXT("OriginalControllerRef"), &ThisClass::OriginalControllerRef);
	Class.Property(TEXT("OriginalPlayer"), &ThisClass::OriginalPlayer);
}

UCheatManager::UCheatManager()
{
	DebugCameraControllerClass = ADebugCameraController::StaticClass();
}

APlayerController* UCheatManager::GetOuterAPlayerController() const
{
	return Cast<APlayerController>(GetOuter());
}

UWorld* UCheatManager::GetWorld() const
{
	const APlayerController* Controller = GetOuterAPlayerController();
	return Controller ? Controller->GetWorld() : nullptr;
}

void UCheatManager::InitCheatManager()
{
}

// Refuses null and duplicates, so one successful RemoveCheatManagerExtension is enough to take an
// extension out.
bool UCheatManager::AddCheatManagerExtension(UCheatManagerExtension* CheatObject)
{
	if (!CheatObject || CheatManagerExtensions.Contains(CheatObject))
	{
		return false;
	}
	CheatManagerExtensions.Add(CheatObject);
	return true;
}

bool UCheatManager::RemoveCheatManagerExtension(UCheatManagerExtension* CheatObject)
{
	return CheatManagerExtensions.Remove(CheatObject) > 0;
}

// Matches subclasses of InClass too, and returns the earliest added match.
UCheatManagerExtension* UCheatManager::FindCheatManagerExtension(const UClass* InClass) const
{
	for (UCheatManagerExtension* Extension : CheatManagerExtensions)
	{
		if (Extension && Extension->IsA(InClass))
		{
			return Extension;
		}
	}
	return nullptr;
}

namespace
{
	// Null when there is no controller, no pawn, or a pawn that is not an ACharacter; the movement
	// cheats then do nothing.
	ACharacter* CharacterOf(const UCheatManager& CheatManager)
	{
		const APlayerController* Controller = CheatManager.GetOuterAPlayerController();
		return Controller ? Cast<ACharacter>(Controller->GetPawn()) : nullptr;
	}
}

void UCheatManager::Fly()
{
	if (ACharacter* Character = CharacterOf(*this))
	{
		Character->ClientCheatFly();
	}
}

void UCheatManager::Ghost()
{
	if (ACharacter* Character = CharacterOf(*this))
	{
		Character->ClientCheatGhost();
	}
}

void UCheatManager::Walk()
{
	if (ACharacter* Character = CharacterOf(*this))
	{
		Character->ClientCheatWalk();
	}
}

void UCheatManager::PlayersOnly()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// A request still pending counts as on, so calling twice before it takes effect cancels it.
	// Turning off clears both flags at once, whereas turning on sets just the pending one.
	if (World->bPlayersOnly || World->bPlayersOnlyPending)
	{
		World->bPlayersOnly = false;
		World->bPlayersOnlyPending = false;
	}
	else
	{
		World->bPlayersOnlyPending = true;
	}
}

void UCheatManager::ToggleDebugCamera()
{
	if (Cast<ADebugCameraController>(GetOuter()))
	{
		DisableDebugCamera();
	}
	else
	{
		EnableDebugCamera();
	}
}

// The camera controller outlives a session, so its existence proves nothing; the test is whether
// its player currently points back at it.
bool UCheatManager::IsDebugCameraActive() const
{
	const ADebugCameraController* DebugCamera = Cast<ADebugCameraController>(GetOuter());
	if (!DebugCamera)
	{
		DebugCamera = DebugCameraControllerRef;
	}
	return IsValid(DebugCamera) && DebugCamera->Player && DebugCamera->Player->PlayerController == DebugCamera;
}

void UCheatManager::EnableDebugCamera()
{
	APlayerController* Controller = GetOuterAPlayerController();
	UWorld* World = GetWorld();
	if (!Controller || !World || !Controller->Player || !Controller->IsLocalPlayerController())
	{
		return;
	}
	// Spawned on first use and reused on later activations; IsValid also fails for a destroyed
	// camera, which leads to a fresh spawn.
	if (!IsValid(DebugCameraControllerRef))
	{
		UClass* Class = DebugCameraControllerClass.Get() ? DebugCameraControllerClass.Get() : ADebugCameraController::StaticClass();
		DebugCameraControllerRef = World->SpawnActor<ADebugCameraController>(Class);
	}
	if (DebugCameraControllerRef)
	{
		DebugCameraControllerRef->OnActivate(Controller);
	}
}

// Works on a cheat manager owned by the debug camera controller itself; on the original
// controller's manager the cast fails and nothing happens.
void UCheatManager::DisableDebugCamera()
{
	ADebugCameraController* DebugCamera = Cast<ADebugCameraController>(GetOuter());
	if (DebugCamera && DebugCamera->OriginalControllerRef)
	{
		DebugCamera->OnDeactivate(DebugCamera->OriginalControllerRef);
	}
}

UCheatManager* UCheatManagerExtension::GetCheatManager() const
{
	return Cast<UCheatManager>(GetOuter());
}

APlayerController* UCheatManagerExtension::GetPlayerController() const
{
	const UCheatManager* CheatManager = GetCheatManager();
	return CheatManager ? CheatManager->GetOuterAPlayerController() : nullptr;
}

UWorld* UCheatManagerExtension::GetWorld() const
{
	const UCheatManager* CheatManager = GetCheatManager();
	return CheatManager ? CheatManager->GetWorld() : nullptr;
}

void ADebugCameraController::OnActivate(APlayerController* OriginalPC)
{
	if (!OriginalPC || !OriginalPC->Player)
	{
		return;
	}
	// The original controller is what DisableDebugCamera later passes to OnDeactivate, and
	// RemoveLocalPlayer uses it to destroy the player's own controller along with the camera.
	OriginalControllerRef = OriginalPC;
	OriginalPlayer = OriginalPC->Player;
	OriginalPlayer->SwitchController(this);
	InitInputSystem();
	AddCheats(true);
	// OnDeactivate leaves the spectator pawn in place, so a second activation finds it and spawns
	// no other.
	if (!GetSpectatorPawn())
	{
		if (UWorld* World = GetWorld())
		{
			FActorSpawnParameters Parameters;
			Parameters.Owner = this;
			SetSpectatorPawn(World->SpawnActor<ASpectatorPawn>(ASpectatorPawn::StaticClass(), Parameters));
		}
	}
}

void ADebugCameraController::OnDeactivate(APlayerController* RestoredPC)
{
	if (OriginalPlayer && RestoredPC)
	{
		OriginalPlayer->SwitchController(RestoredPC);
	}
	// Cleared after the switch, so a second DisableDebugCamera finds no original controller and
	// does nothing.
	OriginalControllerRef = nullptr;
	OriginalPlayer = nullptr;
}
