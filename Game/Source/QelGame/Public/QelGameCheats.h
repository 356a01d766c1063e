// The sample game's native gameplay classes that carry Exec functions, the way a game's C++ declares its
// cheats: the player's character, and a cheat-manager extension that the game's cheat manager adds to
// every player's cheats. Console declarations in Private/Scripts/HandlerScripts.cpp give them aliases.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "GameFramework/CheatManager.h"

// How a spawned bot behaves; a handler parameter of the sample's spawn cheat.
UENUM()
enum class EQelBotTemper : uint8
{
	Calm,
	Wary,
	Fierce,
};

UCLASS()
class AQelGameCharacter : public ACharacter
{
	GENERATED_BODY(AQelGameCharacter, ACharacter)

public:
	// Logs "Jump height of <pawn> is now <Height>."
	UFUNCTION(Exec)
	void SetJumpHeight(float Height);

	float JumpHeight = 420.0f;
	// Set by the god-mode and stamina cheats; nothing else reads them in the sample.
	bool bGodMode = false;
	bool bInfiniteStamina = false;
};

UCLASS()
class UQelGameCheats : public UCheatManagerExtension
{
	GENERATED_BODY(UQelGameCheats, UCheatManagerExtension)

public:
	// Logs "<player> scores <Points> points (<Score> in all)."
	UFUNCTION(Exec)
	void AddScore(int32 Points);

	int32 Score = 0;
};

// Adds one UQelGameCheats to every cheat manager it makes.
UCLASS()
class UQelGameCheatManager : public UCheatManager
{
	GENERATED_BODY(UQelGameCheatManager, UCheatManager)

public:
	void InitCheatManager() override;
};
