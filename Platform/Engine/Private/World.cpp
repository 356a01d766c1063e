/*
 * Runs a world's life: creating it with a persistent level, spawning and destroying actors,
 * logging players in, beginning play and tearing down. Spawned actors live in the persistent
 * level's actor list, and player controllers are also kept in a weak list that the iterator and
 * the counting functions read. BeginPlay and BeginTearDown each do their work once, and both walk
 * copies of the actor lists because the actors they call may change them. Once teardown starts,
 * spawning is refused.
 */
#include "Engine/World.h"

#include "Components/ActorComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "EngineLogs.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

IMPLEMENT_CLASS(UWorld)
{
	Class.Property(TEXT("PersistentLevel"), &ThisClass::PersistentLevel);
	Class.Property(TEXT("Levels"), &ThisClass::Levels);
	Class.Property(TEXT("AuthorityGameMode"), &ThisClass::AuthorityGameMode);
	Class.Property(TEXT("GameState"), &ThisClass::GameState);
	Class.Property(TEXT("OwningGameInstance"), &ThisClass::OwningGameInstance);
	Class.Property(TEXT("NetDriver"), &ThisClass::NetDriver);
	Class.Property(TEXT("ParameterCollectionInstances"), &ThisClass::ParameterCollectionInstances);
}

IMPLEMENT_CLASS(ULevel)
{
	Class.Property(TEXT("Actors"), &ThisClass::Actors);
}

FWorldDelegates::FWorldEvent FWorldDelegates::OnWorldBeginTearDown;

UWorld* ULevel::GetWorld() const
{
	return Cast<UWorld>(GetOuter());
}

FConstPlayerControllerIterator::FConstPlayerControllerIterator(const TArray<TWeakObjectPtr<APlayerController>>& InControllers)
	: Controllers(&InControllers)
{
	SkipInvalid();
}

APlayerController* FConstPlayerControllerIterator::Get() const
{
	return (*Controllers)[Index].Get();
}

FConstPlayerControllerIterator& FConstPlayerControllerIterator::operator++()
{
	++Index;
	SkipInvalid();
	return *this;
}

// Moves to the next live controller or to the end. The constructor and the increment both call it,
// so the iterator does not rest on an entry whose controller is gone.
void FConstPlayerControllerIterator::SkipInvalid()
{
	while (Index < Controllers->Num() && !(*Controllers)[Index].IsValid())
	{
		++Index;
	}
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, FName WorldName)
{
	// A world named Arena gets the package /Game/Maps/Arena.
	UPackage* Package = CreatePackage(*(FString(TEXT("/Game/Maps/")) + WorldName.ToString()));
	UWorld* World = NewObject<UWorld>(Package, WorldName);
	World->WorldType = InWorldType;
	World->PersistentLevel = NewObject<ULevel>(World, FName(TEXT("PersistentLevel")));
	World->Levels.Add(World->PersistentLevel);
	return World;
}

bool UWorld::IsGameWorld() const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview || WorldType == EWorldType::GameRPC;
}

ENetMode UWorld::GetNetMode() const
{
	// No driver means standalone. With one, a driver that is not a server makes this a client, and
	// only a server is asked whether it is dedicated.
	if (!NetDriver)
	{
		return NM_Standalone;
	}
	if (!NetDriver->IsServer())
	{
		return NM_Client;
	}
	return NetDriver->IsDedicated() ? NM_DedicatedServer : NM_ListenServer;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
	{
		if (APlayerController* Alive = Controller.Get())
		{
			return Alive;
		}
	}
	return nullptr;
}

int32 UWorld::GetNumPlayerControllers() const
{
	int32 Count = 0;
	for (FConstPlayerControllerIterator It = GetPlayerControllerIterator(); It; ++It)
	{
		++Count;
	}
	return Count;
}

void UWorld::AddController(AController* Controller)
{
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		PlayerControllerList.AddUnique(PlayerController);
	}
}

void UWorld::RemoveController(AController* Controller)
{
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		PlayerControllerList.Remove(PlayerController);
	}
}

// Makes an actor in the persistent level, or logs a warning and returns null. Owner and controller
// registration come before PostInitializeComponents, so code run from there can already rely on
// both.
AActor* UWorld::SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: %s is not a spawnable actor class"), Class ? *Class->GetName() : TEXT("None"));
		return nullptr;
	}
	if (bIsTearingDown || !PersistentLevel)
	{
		UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: the world %s is being torn down"), *GetName());
		return nullptr;
	}
	// Only an explicitly requested name is checked for a clash; with no name given, the choice is
	// left to NewObject.
	if (!SpawnParameters.Name.IsNone() && StaticFindObjectFast(nullptr, PersistentLevel, SpawnParameters.Name))
	{
		UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: an actor named %s already exists"), *SpawnParameters.Name.ToString());
		return nullptr;
	}
	AActor* Actor = NewObject<AActor>(PersistentLevel, Class, SpawnParameters.Name);
	PersistentLevel->Actors.Add(Actor);
	if (SpawnParameters.Owner)
	{
		Actor->SetOwner(SpawnParameters.Owner);
	}
	if (AController* Controller = Cast<AController>(Actor))
	{
		AddController(Controller);
	}
	Actor->PostInitializeComponents();
	// A deferred actor is returned unfinished, and the caller has to call FinishSpawning on it.
	if (!SpawnParameters.bDeferConstruction)
	{
		Actor->FinishSpawning();
	}
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor)
{
	if (!IsValid(Actor) || Actor->GetWorld() != this || Actor->IsActorBeingDestroyed())
	{
		return false;
	}
	// Set before EndPlay runs, so an actor that destroys itself again from there gets false
	// instead of a second pass.
	Actor->bActorIsBeingDestroyed = true;
	Actor->RouteEndPlay(EEndPlayReason::Destroyed);
	if (AController* Controller = Cast<AController>(Actor))
	{
		RemoveController(Controller);
	}
	if (Actor == AuthorityGameMode)
	{
		AuthorityGameMode = nullptr;
	}
	if (Actor == GameState)
	{
		GameState = nullptr;
	}
	for (ULevel* Level : Levels)
	{
		if (Level)
		{
			const int32 Index = Level->Actors.Find(Actor);
			if (Index != INDEX_NONE)
			{
				// The slot is emptied, not removed, so the positions of other actors hold for code
				// that is walking the list. Readers of Actors must therefore expect null entries.
				Level->Actors[Index] = nullptr;
			}
		}
	}
	TArray<UActorComponent*> Components;
	Actor->GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		Component->MarkAsGarbage();
	}
	Actor->MarkAsGarbage();
	return true;
}

AGameModeBase* UWorld::SetGameMode(TSubclassOf<AGameModeBase> GameModeClass)
{
	// A world takes one game mode at a time, and a client never gets one; both cases return null.
	if (AuthorityGameMode || GetNetMode() == NM_Client)
	{
		return nullptr;
	}
	UClass* Class = GameModeClass.Get() ? GameModeClass.Get() : AGameModeBase::StaticClass();
	AuthorityGameMode = SpawnActor<AGameModeBase>(Class);
	return AuthorityGameMode;
}

// Turns a player into a controller through the game mode. The order matters: Login makes the
// controller, the role and player link are then set, and PostLogin runs last so that it sees a
// controller already joined to its player. On failure the result is null.
APlayerController* UWorld::SpawnPlayActor(UPlayer* NewPlayer, ENetRole RemoteRole, FString& OutError)
{
	if (!AuthorityGameMode)
	{
		OutError = TEXT("The world has no game mode");
		return nullptr;
	}
	APlayerController* Controller = AuthorityGameMode->Login(NewPlayer, RemoteRole, OutError);
	if (!Controller)
	{
		return nullptr;
	}
	Controller->SetRole(ROLE_Authority);
	Controller->SetPlayer(NewPlayer);
	AuthorityGameMode->PostLogin(Controller);
	return Controller;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	// Set before any actor is called, so a nested BeginPlay returns at once.
	bBegunPlay = true;
	// The game state is set up before the first actor begins play, so actors can look it up from
	// their own BeginPlay.
	if (AuthorityGameMode && !GameState)
	{
		AuthorityGameMode->InitGameState();
	}
	for (ULevel* Level : Levels)
	{
		if (!Level)
		{
			continue;
		}
		// An actor spawned while this copy is walked is not in it, so this loop does not start its
		// play. One destroyed meanwhile is caught by the check below.
		const TArray<AActor*> Actors = Level->Actors;
		for (AActor* Actor : Actors)
		{
			if (IsValid(Actor) && !Actor->IsActorBeingDestroyed())
			{
				Actor->DispatchBeginPlay();
			}
		}
	}
}

void UWorld::Tick(float DeltaSeconds)
{
	// A pending players-only request takes effect at the start of a tick, not in the middle of
	// one.
	if (bPlayersOnlyPending)
	{
		bPlayersOnly = true;
		bPlayersOnlyPending = false;
	}
	DeltaTimeSeconds = DeltaSeconds;
	TimeSeconds += DeltaSeconds;
}

// Finds this world's instance for a collection or makes it on first use, so repeated calls with
// the same collection share one instance.
UMaterialParameterCollectionInstance* UWorld::GetParameterCollectionInstance(const UMaterialParameterCollection* Collection)
{
	if (!IsValid(Collection))
	{
		return nullptr;
	}
	for (UMaterialParameterCollectionInstance* Instance : ParameterCollectionInstances)
	{
		if (Instance && Instance->GetCollection() == Collection)
		{
			return Instance;
		}
	}
	UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(this);
	Instance->SetCollection(const_cast<UMaterialParameterCollection*>(Collection));
	ParameterCollectionInstances.Add(Instance);
	return Instance;
}

void UWorld::BeginTearDown()
{
	if (bTornDown)
	{
		return;
	}
	// Both flags go up before the broadcast, so a listener can neither start a second teardown nor
	// spawn actors into this world.
	bTornDown = true;
	bIsTearingDown = true;
	FWorldDelegates::OnWorldBeginTearDown.Broadcast(this);

	if (NetDriver)
	{
		if (NetDriver->ServerConnection)
		{
			UNetDriver::CloseConnection(NetDriver->ServerConnection);
		}
		// Copied so that the loop does not depend on the driver's own list staying unchanged while
		// connections close.
		const TArray<TObjectPtr<UNetConnection>> Connections = NetDriver->ClientConnections;
		for (UNetConnection* Connection : Connections)
		{
			UNetDriver::CloseConnection(Connection);
		}
	}

	// The reason is never Destroyed here, which lets a player controller's EndPlay keep its
	// player's link until the players are removed below.
	const EEndPlayReason::Type Reason = IsPlayInEditor() ? EEndPlayReason::EndPlayInEditor : EEndPlayReason::Quit;
	for (ULevel* Level : Levels)
	{
		if (!Level)
		{
			continue;
		}
		const TArray<AActor*> Actors = Level->Actors;
		for (AActor* Actor : Actors)
		{
			if (IsValid(Actor))
			{
				Actor->RouteEndPlay(Reason);
			}
		}
	}

	// Players are removed only if the game instance still points at this world; if it has moved on
	// to another, they stay. This comes after the actors' EndPlay, so controllers still have their
	// players during it.
	if (OwningGameInstance && OwningGameInstance->GetWorld() == this)
	{
		const TArray<ULocalPlayer*> Players = OwningGameInstance->GetLocalPlayers();
		for (int32 Index = Players.Num() - 1; Index >= 0; --Index)
		{
			OwningGameInstance->RemoveLocalPlayer(Players[Index]);
		}
	}
}
