// AActor: an object placed in a world's level, with an owner, components, a network role and a play
// lifetime.
// - An actor's outer is its level, whose outer is the world; GetWorld follows that chain.
// - Components made with the actor as their outer (CreateDefaultSubobject in a constructor, or NewObject)
//   belong to it at once; FindComponentByClass and GetComponents list them in the order they were made.
// - BeginPlay runs once when the actor enters a world that has begun play (or when the world begins play);
//   EndPlay runs once, when the actor is destroyed or its world is torn down, after its components' EndPlay.
// - Roles: the machine that spawned the actor is its authority. Copies made by the network on clients are
//   autonomous proxies for the owning client's controller and pawn and simulated proxies otherwise.
// - Remote calls: a reflected function flagged FUNC_Net on an actor or one of its components is routed
//   by ProcessEvent through GetFunctionCallspace: a Server function called on a client that owns the actor
//   goes to the server; a Client function called on the server for an actor owned by a remote client goes
//   to that client; a Server function called on a client that does not own the actor is dropped with a
//   warning; everything else runs here (see Engine/NetDriver.h for delivery).
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Engine/EngineTypes.h"

class UActorComponent;
class ULevel;
class UNetConnection;
class UNetDriver;
class UWorld;

UCLASS()
class AActor : public UObject
{
	GENERATED_BODY(AActor, UObject)

public:
	AActor();

	ULevel* GetLevel() const;

	// Ownership and network.
	AActor* GetOwner() const { return Owner; }
	template <class T>
	T* GetOwner() const { return Cast<T>(GetOwner()); }
	virtual void SetOwner(AActor* NewOwner);
	ENetRole GetLocalRole() const { return Role; }
	ENetRole GetRemoteRole() const { return RemoteRole; }
	bool HasAuthority() const { return Role == ROLE_Authority; }
	void SetRole(ENetRole InRole) { Role = InRole; }
	void SetRemoteRoleForBackwardsCompat(const ENetRole InRemoteRole) { RemoteRole = InRemoteRole; }
	ENetMode GetNetMode() const;
	bool IsNetMode(ENetMode Mode) const { return GetNetMode() == Mode; }
	// The connection of the player controller at the end of the owner chain; null when that controller
	// is local (or there is none).
	virtual UNetConnection* GetNetConnection() const;
	bool GetIsReplicated() const { return bReplicates; }
	void SetReplicates(bool bInReplicates);

	// Replication settings read by the net driver.
	bool bReplicates = false;
	// Only the owning client gets a copy (player controllers).
	bool bOnlyRelevantToOwner = false;

	// Components.
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
	template <class T>
	T* FindComponentByClass() const { return static_cast<T*>(FindComponentByClass(T::StaticClass())); }
	void GetComponents(TArray<UActorComponent*>& OutComponents) const;
	template <class T>
	void GetComponents(TArray<T*>& OutComponents) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component))
			{
				OutComponents.Add(Typed);
			}
		}
	}
	// Called by the components themselves when they are made and destroyed.
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	// Collision.
	virtual void SetActorEnableCollision(bool bNewActorEnableCollision);
	bool GetActorEnableCollision() const { return bActorEnableCollision; }

	// Play lifetime.
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	// Destroys the actor in its world (see UWorld::DestroyActor); false when it could not be destroyed.
	bool Destroy();
	// Begins play of an actor spawned with bDeferConstruction, when its world has begun play.
	void FinishSpawning();
	// The world's calls: BeginPlay with the components' BeginPlay, and EndPlay with theirs, each once.
	void DispatchBeginPlay();
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
	// Called once the actor is in its level and its constructor's components exist.
	virtual void PostInitializeComponents() {}

	// Remote calls (see the top of this file).
	int32 GetFunctionCallspace(UFunction* Function, FFrame* Stack) override;
	bool CallRemoteFunction(UFunction* Function, void* Parameters, FOutParmRec* OutParms, FFrame* Stack) override;

private:
	friend class UNetDriver;
	friend class UWorld;

	UPROPERTY()
	TObjectPtr<AActor> Owner;
	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> OwnedComponents;

	ENetRole Role = ROLE_Authority;
	ENetRole RemoteRole = ROLE_None;
	bool bActorEnableCollision = true;
	bool bActorHasBegunPlay = false;
	bool bActorEndedPlay = false;
	bool bActorIsBeingDestroyed = false;
};
