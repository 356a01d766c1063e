// The receivers and declarations of the resolution tests: a cheat manager with Exec functions of the
// parameter shapes resolution tells apart, an object no player reaches, and FResolveFixture, a standalone
// game with a cheating player and one without cheats, the console objects and the declarations that the
// typed lines of the tests name.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CheatManager.h"
#include "Host/QelGameHost.h"

#include <gtest/gtest.h>

#include <vector>

class APlayerController;
class IConsoleObject;
class UQel_ConsoleRegistry;

UENUM()
enum class EResolveTestMood : uint8
{
	Calm,
	Wary,
	Fierce,
};

UCLASS()
class UResolveTestCheatManager : public UCheatManager
{
	GENERATED_BODY(UResolveTestCheatManager, UCheatManager)

public:
	UFUNCTION(Exec)
	void Say(FString Words) {}
	UFUNCTION(Exec)
	void SpawnCrowd(int32 Count, FName Kind) {}
	UFUNCTION(Exec)
	void SetMood(EResolveTestMood Mood) {}
	UFUNCTION(Exec)
	void SetVolume(uint8 Level) {}
	UFUNCTION(Exec)
	void Slomo(float Rate) {}
	UFUNCTION(Exec)
	void Gravity(double Scale) {}
	UFUNCTION(Exec)
	void Pause() {}
	UFUNCTION(Exec, BlueprintAuthorityOnly)
	void Smite(FName Target) {}
	UFUNCTION(Exec, Server)
	void ServerKick() {}
};

// No player's receiver derives from this class.
UCLASS()
class UResolveTestElsewhere : public UObject
{
	GENERATED_BODY(UResolveTestElsewhere, UObject)

public:
	UFUNCTION(Exec)
	void Unreached() {}
};

// What the place provider of the fixture saw in its last query.
struct FResolvePlaceQuery
{
	int32 Calls = 0;
	UWorld* World = nullptr;
	APlayerController* Player = nullptr;
	TOptional<FString> DependencyValue;
};

namespace ResolveTest
{
	FResolvePlaceQuery& PlaceQuery();
}

class FResolveFixture : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	TUniquePtr<FQelGameHost> Host;
	// The game's first local player, with a cheat manager.
	APlayerController* Player = nullptr;
	// A second local player of the same game, without one.
	APlayerController* NoCheats = nullptr;
	UQel_ConsoleRegistry* Registry = nullptr;

private:
	TArray<IConsoleObject*> ConsoleObjects;
};
