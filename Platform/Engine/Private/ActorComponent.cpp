/*
 * Ties a component's life to the actor it was created inside. PostInitProperties() finds that
 * actor and joins its list, registration makes the component eligible to begin play, and
 * DestroyComponent() ends play and leaves the list. World, role, net mode and remote calls are all
 * answered through the owner, with fallbacks when there is none.
 */
#include "Components/ActorComponent.h"

#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

IMPLEMENT_CLASS(UActorComponent)
{
	Class.Property(TEXT("OwnerPrivate"), &ThisClass::OwnerPrivate);
}

UActorComponent::UActorComponent() = default;

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// Searches up the whole outer chain, so a component nested inside another object still finds
	// its actor.
	OwnerPrivate = GetTypedOuter<AActor>();
	if (OwnerPrivate)
	{
		OwnerPrivate->AddOwnedComponent(this);
		// Made by the owner's constructor: part of the actor from the start.
		if (HasAnyFlags(RF_DefaultSubObject))
		{
			// Sets the flag directly instead of calling RegisterComponent(), so play is not begun
			// here; the actor's DispatchBeginPlay() picks the component up.
			bRegistered = true;
		}
	}
}

void UActorComponent::BeginDestroy()
{
	if (OwnerPrivate)
	{
		// After DestroyComponent() the component is already off the list, and removing it again
		// changes nothing.
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	Super::BeginDestroy();
}

UWorld* UActorComponent::GetWorld() const
{
	return OwnerPrivate ? OwnerPrivate->GetWorld() : Super::GetWorld();
}

ENetRole UActorComponent::GetOwnerRole() const
{
	return OwnerPrivate ? OwnerPrivate->GetLocalRole() : ROLE_None;
}

ENetMode UActorComponent::GetNetMode() const
{
	return OwnerPrivate ? OwnerPrivate->GetNetMode() : NM_Standalone;
}

void UActorComponent::RegisterComponent()
{
	if (bRegistered || !OwnerPrivate)
	{
		return;
	}
	bRegistered = true;
	// The actor's own pass over its components may be over by now, so a late component has to
	// begin play itself. If that pass reaches it as well, bHasBegunPlay stops a second start.
	if (OwnerPrivate->HasActorBegunPlay() && !OwnerPrivate->IsActorBeingDestroyed())
	{
		DispatchBeginPlay();
	}
}

void UActorComponent::BeginPlay()
{
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (!IsValid(this))
	{
		return;
	}
	// Runs first, so EndPlay() still sees the component registered and in its owner's list.
	RouteEndPlay(EEndPlayReason::Destroyed);
	if (OwnerPrivate)
	{
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	bRegistered = false;
	MarkAsGarbage();
}

void UActorComponent::DispatchBeginPlay()
{
	if (bHasBegunPlay || bHasEndedPlay)
	{
		return;
	}
	bHasBegunPlay = true;
	BeginPlay();
}

void UActorComponent::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bHasEndedPlay)
	{
		return;
	}
	// Set even if play never began, so a component ended early can no longer start.
	bHasEndedPlay = true;
	if (bHasBegunPlay)
	{
		EndPlay(EndPlayReason);
	}
}

int32 UActorComponent::GetFunctionCallspace(UFunction* Function, FFrame* Stack)
{
	if (!OwnerPrivate)
	{
		// Without an owner there is no actor to route through, so a net function is absorbed,
		// neither run nor sent, while an ordinary one still runs.
		return Function->HasAnyFunctionFlags(FUNC_Net) ? FunctionCallspace::Absorbed : FunctionCallspace::Local;
	}
	return OwnerPrivate->GetFunctionCallspace(Function, Stack);
}

bool UActorComponent::CallRemoteFunction(UFunction* Function, void* Parameters, FOutParmRec* OutParms, FFrame* Stack)
{
	UWorld* World = OwnerPrivate ? OwnerPrivate->GetWorld() : nullptr;
	UNetDriver* Driver = World ? World->GetNetDriver() : nullptr;
	if (!Driver)
	{
		return false;
	}
	// The call travels under the owning actor, with this component passed as the object it is
	// meant for.
	return Driver->ProcessRemoteFunction(OwnerPrivate, Function, Parameters, this);
}
