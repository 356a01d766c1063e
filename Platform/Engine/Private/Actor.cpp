/*
 * Implements an actor's ownership, its component list, its play lifecycle and the routing of its
 * network function calls. DispatchBeginPlay() and RouteEndPlay() wrap the BeginPlay() and
 * EndPlay() hooks with flags, so each hook runs at most once through them and play cannot begin
 * after it has ended. Components add and remove themselves through AddOwnedComponent() and
 * RemoveOwnedComponent(). The owner chain leads to the net connection, which decides whether a
 * client function is sent or run locally.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "EngineLogs.h"
#include "Engine/Level.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"

IMPLEMENT_CLASS(AActor)
{
	Class.Property(TEXT("Owner"), &ThisClass::Owner);
	Class.Property(TEXT("OwnedComponents"), &ThisClass::OwnedComponents);
}

AActor::AActor() = default;

ULevel* AActor::GetLevel() const
{
	return Cast<ULevel>(GetOuter());
}

void AActor::SetOwner(AActor* NewOwner)
{
	// An owner chain must not loop back to this actor.
	for (const AActor* Link = NewOwner; Link; Link = Link->Owner)
	{
		// With A owning B, A.SetOwner(B) visits B and then A, and is refused. GetNetConnection()
		// recurses along this chain and would never return on a loop. A null NewOwner skips the
		// walk and clears the owner.
		if (Link == this)
		{
			UE_LOG(LogEngine, Warning, TEXT("SetOwner(): %s cannot own itself through its owners"), *GetName());
			return;
		}
	}
	Owner = NewOwner;
}

ENetMode AActor::GetNetMode() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetNetMode() : NM_Standalone;
}

UNetConnection* AActor::GetNetConnection() const
{
	return Owner ? Owner->GetNetConnection() : nullptr;
}

void AActor::SetReplicates(bool bInReplicates)
{
	bReplicates = bInReplicates;
	// Fills in a remote role only where none was chosen. Turning replication off leaves RemoteRole
	// as it was.
	if (bReplicates && RemoteRole == ROLE_None && Role == ROLE_Authority)
	{
		RemoteRole = ROLE_SimulatedProxy;
	}
}

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Wanted = ComponentClass.Get();
	if (!Wanted)
	{
		return nullptr;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		// IsA() also accepts subclasses, and the first match in list order wins.
		if (Component && Component->IsA(Wanted))
		{
			return Component;
		}
	}
	return nullptr;
}

void AActor::GetComponents(TArray<UActorComponent*>& OutComponents) const
{
	OutComponents.Reset();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component)
		{
			OutComponents.Add(Component);
		}
	}
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component && !OwnedComponents.Contains(Component))
	{
		OwnedComponents.Add(Component);
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
	bActorEnableCollision = bNewActorEnableCollision;
}

void AActor::BeginPlay()
{
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
}

bool AActor::Destroy()
{
	UWorld* World = GetWorld();
	return World && World->DestroyActor(this);
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay || bActorEndedPlay)
	{
		return;
	}
	// Set before BeginPlay() so that a nested call from inside the hook returns at the guard
	// above.
	bActorHasBegunPlay = true;
	BeginPlay();
	// Iterates over a copy because a component's BeginPlay() may create or destroy components,
	// which changes OwnedComponents.
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		// A component destroyed earlier in this loop is still in the copy, so it has to be
		// filtered out here.
		if (IsValid(Component) && Component->IsRegistered())
		{
			Component->DispatchBeginPlay();
		}
	}
}

void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bActorEndedPlay)
	{
		return;
	}
	// Set even when play never began, which makes a later DispatchBeginPlay() do nothing.
	bActorEndedPlay = true;
	if (!bActorHasBegunPlay)
	{
		return;
	}
	const TArray<TObjectPtr<UActorComponent>> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component)
		{
			Component->RouteEndPlay(EndPlayReason);
		}
	}
	// The actor ends after its components, mirroring DispatchBeginPlay(), where it begins before
	// them.
	EndPlay(EndPlayReason);
}

int32 AActor::GetFunctionCallspace(UFunction* Function, FFrame* Stack)
{
	if (!Function->HasAnyFunctionFlags(FUNC_Net))
	{
		return FunctionCallspace::Local;
	}
	const UWorld* World = GetWorld();
	if (!World || World->GetNetMode() == NM_Standalone)
	{
		return FunctionCallspace::Local;
	}
	if (Function->HasAnyFunctionFlags(FUNC_NetServer))
	{
		// The driver drops it when this client does not own the actor.
		return HasAuthority() ? FunctionCallspace::Local : FunctionCallspace::Remote;
	}
	if (Function->HasAnyFunctionFlags(FUNC_NetClient))
	{
		if (!HasAuthority())
		{
			return FunctionCallspace::Local;
		}
		// With authority but no owning connection there is no client to send to, so the function
		// runs here.
		return GetNetConnection() ? FunctionCallspace::Remote : FunctionCallspace::Local;
	}
	return FunctionCallspace::Local;
}

bool AActor::CallRemoteFunction(UFunction* Function, void* Parameters, FOutParmRec* OutParms, FFrame* Stack)
{
	UWorld* World = GetWorld();
	UNetDriver* Driver = World ? World->GetNetDriver() : nullptr;
	if (!Driver)
	{
		return false;
	}
	return Driver->ProcessRemoteFunction(this, Function, Parameters, nullptr);
}

void AActor::FinishSpawning()
{
	const UWorld* World = GetWorld();
	// Before the world has begun play nothing starts here, and the actor waits for a later
	// DispatchBeginPlay().
	if (World && World->HasBegunPlay() && !bActorIsBeingDestroyed)
	{
		DispatchBeginPlay();
	}
}
