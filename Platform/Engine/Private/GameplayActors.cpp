/*
 * Registers reflection for several gameplay classes and finds controllers by casting a player
 * input's outer or a player state's owner, so either lookup gives null when that object has
 * another type. Player states and game states mark themselves as replicated.
 */
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerState.h"

#include "GameFramework/PlayerController.h"

IMPLEMENT_CLASS(AHUD)
{
	Class.Property(TEXT("PlayerOwner"), &ThisClass::PlayerOwner);
}

IMPLEMENT_CLASS(UPlayerInput)
{
}

IMPLEMENT_CLASS(APlayerState)
{
	Class.Property(TEXT("PlayerName"), &ThisClass::PlayerName);
	Class.Property(TEXT("PlayerId"), &ThisClass::PlayerId);
}

IMPLEMENT_CLASS(AGameStateBase)
{
}

APlayerController* UPlayerInput::GetOuterAPlayerController() const
{
	return Cast<APlayerController>(GetOuter());
}

APlayerState::APlayerState()
{
	bReplicates = true;
}

APlayerController* APlayerState::GetPlayerController() const
{
	return Cast<APlayerController>(GetOwner());
}

AGameStateBase::AGameStateBase()
{
	bReplicates = true;
}
