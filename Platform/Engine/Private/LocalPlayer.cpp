/*
 * Ties a player to its controller, viewport, game instance and subsystems. Player and controller
 * point at each other, and SwitchController keeps both sides in step. PlayerAdded starts the
 * subsystems, and removal or destruction ends them.
 */
#include "Engine/LocalPlayer.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_CLASS(UPlayer)
{
	Class.Property(TEXT("PlayerController"), &ThisClass::PlayerController);
}

IMPLEMENT_CLASS(ULocalPlayer)
{
	Class.Property(TEXT("ViewportClient"), &ThisClass::ViewportClient);
}

APlayerController* UPlayer::GetPlayerController(const UWorld* const InWorld) const
{
	// A null InWorld accepts a controller in whatever world it is.
	if (!PlayerController || (InWorld && PlayerController->GetWorld() != InWorld))
	{
		return nullptr;
	}
	return PlayerController;
}

void UPlayer::SwitchController(APlayerController* PC)
{
	// The old controller is released only if it still points here, so one that another player has
	// since taken keeps its new player.
	if (PlayerController && PlayerController->Player == this)
	{
		PlayerController->Player = nullptr;
	}
	PlayerController = PC;
	if (PC)
	{
		PC->Player = this;
	}
}

bool UPlayer::Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar)
{
	if (PlayerController)
	{
		// With a controller its answer is final; the engine is not tried when it returns false.
		return PlayerController->ExecConsoleCommand(Cmd, Ar);
	}
	return GEngine && GEngine->Exec(InWorld, Cmd, Ar);
}

UWorld* ULocalPlayer::GetWorld() const
{
	// The viewport's world takes precedence, and the game instance serves players without a
	// viewport.
	if (ViewportClient)
	{
		return ViewportClient->GetWorld();
	}
	const UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? GameInstance->GetWorld() : nullptr;
}

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return GetTypedOuter<UGameInstance>();
}

void ULocalPlayer::PlayerAdded(UGameViewportClient* InViewportClient, int32 InControllerId)
{
	ViewportClient = InViewportClient;
	ControllerId = InControllerId;
	SubsystemCollection.Initialize(this);
}

void ULocalPlayer::PlayerRemoved()
{
	SubsystemCollection.Deinitialize();
}

void ULocalPlayer::BeginDestroy()
{
	// A player that is destroyed without being removed still says goodbye to its subsystems, once.
	SubsystemCollection.Deinitialize();
	Super::BeginDestroy();
}
