// Gameplay classes for the command-running tests: a character, a cheat manager and a cheat-manager extension,
// each with Exec functions that write "<Receiver> <Function> <arguments>" to RunTestLog when called.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

#include "GameFramework/Character.h"
#include "GameFramework/CheatManager.h"
#include "Host/QelGameHost.h"

UENUM()
enum class ERunTestTemper : uint8
{
	Calm,
	Wary,
	Fierce,
};

struct FRunTestLog
{
	static TArray<FString>& Entries();
	static void Reset() { Entries().Empty(); }
};

UCLASS()
class ARunTestCharacter : public ACharacter
{
	GENERATED_BODY(ARunTestCharacter, ACharacter)

public:
	UFUNCTION(Exec)
	void Jetpack(int32 Height);
	UFUNCTION(Exec)
	void Shared();
};

UCLASS()
class URunTestCheatExtension : public UCheatManagerExtension
{
	GENERATED_BODY(URunTestCheatExtension, UCheatManagerExtension)

public:
	UFUNCTION(Exec)
	void Shared();
	UFUNCTION(Exec)
	void GrantGold(int32 Amount, const FString& Reason);
	UFUNCTION(Exec, BlueprintAuthorityOnly)
	void ServerSpell();
};

// Adds one URunTestCheatExtension when it is made.
UCLASS()
class URunTestCheatManager : public UCheatManager
{
	GENERATED_BODY(URunTestCheatManager, UCheatManager)

public:
	void InitCheatManager() override;

	UFUNCTION(Exec)
	void Shared();
	UFUNCTION(Exec, BlueprintAuthorityOnly)
	void Smite();
	// Authority-only but not an Exec function.
	UFUNCTION(BlueprintAuthorityOnly)
	void Quiet();
};

inline FQelGameHostOptions MakeRunTestOptions()
{
	FQelGameHostOptions Options;
	Options.DefaultPawnClass = ARunTestCharacter::StaticClass();
	Options.CheatManagerClass = URunTestCheatManager::StaticClass();
	return Options;
}
