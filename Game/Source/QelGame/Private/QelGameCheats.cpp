/*
 * Reflects the Exec functions of the pawn and of the cheat extension, which change a member value
 * and log the result. The cheat manager creates the extension when it is initialised.
 */
#include "QelGameCheats.h"

#include "GameFramework/PlayerController.h"
#include "QelGameLog.h"
#include "UObject/ReflectionRegistration.h"

IMPLEMENT_ENUM(EQelBotTemper)
{
	Enum.Value(TEXT("Calm"), ThisEnum::Calm);
	Enum.Value(TEXT("Wary"), ThisEnum::Wary);
	Enum.Value(TEXT("Fierce"), ThisEnum::Fierce);
}

IMPLEMENT_CLASS(AQelGameCharacter)
{
	Class.Function(TEXT("SetJumpHeight"), &ThisClass::SetJumpHeight, TEXT("Height")).Flags(FUNC_Exec);
}

void AQelGameCharacter::SetJumpHeight(float Height)
{
	JumpHeight = Height;
	UE_LOG(LogQelGame, Display, TEXT("Jump height of %s is now %g."), *GetName(), Height);
}

IMPLEMENT_CLASS(UQelGameCheats)
{
	Class.Function(TEXT("AddScore"), &ThisClass::AddScore, TEXT("Points")).Flags(FUNC_Exec);
}

void UQelGameCheats::AddScore(int32 Points)
{
	// Negative points are added as they come: -50 on a score of 20 leaves -30.
	Score += Points;
	const APlayerController* Player = GetPlayerController();
	UE_LOG(LogQelGame, Display, TEXT("%s scores %d points (%d in all)."), Player ? *Player->GetName() : TEXT("Nobody"), Points, Score);
}

IMPLEMENT_CLASS(UQelGameCheatManager)
{
}

void UQelGameCheatManager::InitCheatManager()
{
	Super::InitCheatManager();
	// The manager is the extension's outer, so each manager has an extension, and a Score, of its
	// own.
	AddCheatManagerExtension(NewObject<UQelGameCheats>(this));
}
