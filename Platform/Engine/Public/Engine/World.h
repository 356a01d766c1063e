// UWorld: one game world: its levels and actors, its net mode, its game instance and the gameplay actors the
// rules made (authority game mode, game state, player controllers in spawn order).
// - The net mode follows the net driver: none is standalone; a client driver is NM_Client; a server driver
//   is NM_DedicatedServer or NM_ListenServer.
// - SpawnActor puts a new actor in the persistent level; it begins play at once when the world has begun
//   play. DestroyActor ends its play, empties its slot in the level and marks it as garbage.
// - Tick moves a pending players-only switch into bPlayersOnly.
// - BeginTearDown (called by UEngine::DestroyWorldContext) sets bIsTearingDown, broadcasts
//   FWorldDelegates::OnWorldBeginTearDown while every actor still lives, closes the world's network links,
//   ends the play of every actor and removes the local players of the world's game instance, last first.
// - GetParameterCollectionInstance gives the world's instance of a material parameter collection, made on
//   first request with the world as its outer.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineTypes.h"

class AActor;
class AController;
class AGameModeBase;
class AGameStateBase;
class APlayerController;
class UGameInstance;
class ULevel;
class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;
class UNetDriver;
class UPlayer;

struct FActorSpawnParameters
{
	// None makes a unique name.
	FName Name;
	AActor* Owner = nullptr;
	// The actor begins play only at AActor::FinishSpawning.
	bool bDeferConstruction = false;
};

class FWorldDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FWorldEvent, UWorld*);

	// Broadcast while the world's actors still live, after the world is flagged as being torn down.
	static FWorldEvent OnWorldBeginTearDown;
};

// Walks a world's player controllers in spawn order, skipping those that are gone.
class FConstPlayerControllerIterator
{
public:
	explicit FConstPlayerControllerIterator(const TArray<TWeakObjectPtr<APlayerController>>& InControllers);
	explicit operator bool() const { return Index < Controllers->Num(); }
	FConstPlayerControllerIterator& operator++();
	APlayerController* operator*() const { return Get(); }
	APlayerController* operator->() const { return Get(); }
	APlayerController* Get() const;

private:
	void SkipInvalid();

	const TArray<TWeakObjectPtr<APlayerController>>* Controllers;
	int32 Index = 0;
};

UCLASS()
class UWorld : public UObject
{
	GENERATED_BODY(UWorld, UObject)

public:
	// A new world in its own package "/Game/Maps/<WorldName>", with its persistent level.
	static UWorld* CreateWorld(EWorldType::Type InWorldType, FName WorldName);

	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	EWorldType::Type WorldType = EWorldType::None;
	bool IsGameWorld() const;
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }

	ENetMode GetNetMode() const;
	bool IsNetMode(ENetMode Mode) const { return GetNetMode() == Mode; }
	UNetDriver* GetNetDriver() const { return NetDriver; }
	void SetNetDriver(UNetDriver* InNetDriver) { NetDriver = InNetDriver; }

	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	void SetGameInstance(UGameInstance* InGameInstance) { OwningGameInstance = InGameInstance; }

	// None on clients.
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	template <class T>
	T* GetAuthGameMode() const { return Cast<T>(GetAuthGameMode()); }
	// Spawns the authority game mode (not on a client); null when there is one already.
	AGameModeBase* SetGameMode(TSubclassOf<AGameModeBase> GameModeClass);
	// The game mode logs the player in: a controller that takes the player, then PostLogin. Null with
	// OutError when there is no game mode or it refused.
	APlayerController* SpawnPlayActor(UPlayer* NewPlayer, ENetRole RemoteRole, FString& OutError);

	AGameStateBase* GetGameState() const { return GameState; }
	template <class T>
	T* GetGameState() const { return Cast<T>(GetGameState()); }
	void SetGameState(AGameStateBase* NewGameState) { GameState = NewGameState; }

	APlayerController* GetFirstPlayerController() const;
	template <class T>
	T* GetFirstPlayerController() const { return Cast<T>(GetFirstPlayerController()); }
	FConstPlayerControllerIterator GetPlayerControllerIterator() const { return FConstPlayerControllerIterator(PlayerControllerList); }
	int32 GetNumPlayerControllers() const;
	// Kept by SpawnActor and DestroyActor.
	void AddController(AController* Controller);
	void RemoveController(AController* Controller);

	const TArray<ULevel*>& GetLevels() const { return Levels; }
	ULevel* GetCurrentLevel() const { return PersistentLevel; }
	UPROPERTY()
	TObjectPtr<ULevel> PersistentLevel;

	AActor* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <class T>
	T* SpawnActor(UClass* Class = T::StaticClass(), const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, SpawnParameters));
	}
	bool DestroyActor(AActor* Actor);

	// The game mode's game state (when there is a game mode and no game state yet), then play begins for
	// every actor. Once.
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	void Tick(float DeltaSeconds);
	double GetTimeSeconds() const { return TimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }

	bool bPlayersOnly = false;
	bool bPlayersOnlyPending = false;
	bool bIsTearingDown = false;

	UMaterialParameterCollectionInstance* GetParameterCollectionInstance(const UMaterialParameterCollection* Collection);

	// See the top of this file. Once.
	void BeginTearDown();

private:
	UPROPERTY()
	TArray<ULevel*> Levels;
	UPROPERTY()
	TObjectPtr<AGameModeBase> AuthorityGameMode;
	UPROPERTY()
	TObjectPtr<AGameStateBase> GameState;
	UPROPERTY()
	TObjectPtr<UGameInstance> OwningGameInstance;
	UPROPERTY()
	TObjectPtr<UNetDriver> NetDriver;
	UPROPERTY()
	TArray<TObjectPtr<UMaterialParameterCollectionInstance>> ParameterCollectionInstances;

	TArray<TWeakObjectPtr<APlayerController>> PlayerControllerList;
	double TimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.0f;
	bool bBegunPlay = false;
	bool bTornDown = false;
};
