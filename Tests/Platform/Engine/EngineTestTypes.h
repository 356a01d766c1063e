// Gameplay classes for the engine stand-in's tests, declared the way a game declares its own: a controller
// with a replicated component that makes remote calls, and a receiver of every kind in the Exec chain that
// records when the chain asks it.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "EngineTypePrinters.h"

#include "Components/ActorComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerState.h"
#include "Subsystems/LocalPlayerSubsystem.h"

// What the tests observe across objects: the Exec chain's receivers and the subsystems write here.
struct FEngineTestLog
{
	static TArray<FString>& Entries();
	static void Reset() { Entries().Empty(); }
};

USTRUCT()
struct FEngineTestPayload
{
	GENERATED_BODY()

	UPROPERTY()
	FString Label;
	UPROPERTY()
	int32 Count = 0;
};

// A replicated component with one call of each direction; each received call is written down as text.
UCLASS()
class UEngineTestNetComponent : public UActorComponent
{
	GENERATED_BODY(UEngineTestNetComponent, UActorComponent)

public:
	UEngineTestNetComponent();

	UFUNCTION(Server, Reliable)
	void ServerRecord(const FString& Text, const TArray<FEngineTestPayload>& Items, const FGuid& Id, int32 Number);
	virtual void ServerRecord_Implementation(const FString& Text, const TArray<FEngineTestPayload>& Items, const FGuid& Id, int32 Number);

	UFUNCTION(Client, Reliable)
	void ClientRecord(const FString& Text);
	virtual void ClientRecord_Implementation(const FString& Text);

	UFUNCTION(Server, Reliable)
	void ServerPoint(AActor* Actor);
	virtual void ServerPoint_Implementation(AActor* Actor);

	UFUNCTION(Server, Reliable)
	void ServerAsset(TSoftObjectPtr<UObject> Asset, TSubclassOf<AActor> Class);
	virtual void ServerAsset_Implementation(TSoftObjectPtr<UObject> Asset, TSubclassOf<AActor> Class);

	// Received calls, in order. ServerRecord of the text "echo" answers with ClientRecord("echo back").
	TArray<FString> Received;
	TArray<AActor*> PointedAt;
};

// Every receiver of the Exec chain writes "<Tag> <line>" to the log when the chain asks it.
UCLASS()
class UEngineTestPlayerInput : public UPlayerInput
{
	GENERATED_BODY(UEngineTestPlayerInput, UPlayerInput)

public:
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;
};

UCLASS()
class AEngineTestController : public APlayerController
{
	GENERATED_BODY(AEngineTestController, APlayerController)

public:
	AEngineTestController();
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;

	UEngineTestNetComponent* Net = nullptr;
};

UCLASS()
class AEngineTestCharacter : public ACharacter
{
	GENERATED_BODY(AEngineTestCharacter, ACharacter)

public:
	AEngineTestCharacter();
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;

	// Writes "pawn ran" to the log.
	UFUNCTION(Exec)
	void PawnOnly();

	UEngineTestNetComponent* Net = nullptr;
};

UCLASS()
class AEngineTestHUD : public AHUD
{
	GENERATED_BODY(AEngineTestHUD, AHUD)

public:
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;

	// Writes "hud ran <Value>" to the log.
	UFUNCTION(Exec)
	void HudOnly(int32 Value);
};

UCLASS()
class AEngineTestGameMode : public AGameModeBase
{
	GENERATED_BODY(AEngineTestGameMode, AGameModeBase)

public:
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;
};

UCLASS()
class UEngineTestCheatExtension : public UCheatManagerExtension
{
	GENERATED_BODY(UEngineTestCheatExtension, UCheatManagerExtension)

public:
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;

	// Writes "extension ran" to the log; the cheat manager has a function of the same name.
	UFUNCTION(Exec)
	void Shared();
};

UCLASS()
class UEngineTestCheatManager : public UCheatManager
{
	GENERATED_BODY(UEngineTestCheatManager, UCheatManager)

public:
	UEngineTestCheatManager();
	void InitCheatManager() override;
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;

	// Writes "cheat manager ran" to the log.
	UFUNCTION(Exec)
	void Shared();
};

UCLASS()
class AEngineTestDebugCamera : public ADebugCameraController
{
	GENERATED_BODY(AEngineTestDebugCamera, ADebugCameraController)

public:
	AEngineTestDebugCamera();
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;
};

UCLASS()
class AEngineTestGameState : public AGameStateBase
{
	GENERATED_BODY(AEngineTestGameState, AGameStateBase)

public:
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;

	// Writes "game state ran" to the log.
	UFUNCTION(Exec)
	void StateOnly();
};

UCLASS()
class AEngineTestPlayerState : public APlayerState
{
	GENERATED_BODY(AEngineTestPlayerState, APlayerState)

public:
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false) override;
};

// Made only while bCreate is set, so that other tests' players are left alone; logs "Initialize <player>"
// and "Deinitialize <player>".
UCLASS()
class UEngineTestSubsystem : public ULocalPlayerSubsystem
{
	GENERATED_BODY(UEngineTestSubsystem, ULocalPlayerSubsystem)

public:
	static bool bCreate;

	bool ShouldCreateSubsystem(UObject* Outer) const override;
	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
};

// A component that logs "BeginPlay <name>" and "EndPlay <name> <reason>".
UCLASS()
class UEngineTestLoggingComponent : public UActorComponent
{
	GENERATED_BODY(UEngineTestLoggingComponent, UActorComponent)

public:
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};

// An actor with a logging component, made by its constructor, that logs like it.
UCLASS()
class AEngineTestActor : public AActor
{
	GENERATED_BODY(AEngineTestActor, AActor)

public:
	AEngineTestActor();
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UEngineTestLoggingComponent* Logged = nullptr;
};
