// UActorComponent: a part of an actor. Its owner is the actor in its outer chain, fixed when it is made.
// - A component made in its owner's constructor is registered with the actor; one made later with NewObject
//   takes part in play once RegisterComponent is called.
// - BeginPlay and EndPlay follow the owner's (each once); DestroyComponent ends play and leaves the owner.
// - A component is not replicated unless its constructor calls SetIsReplicatedByDefault(true) or someone
//   calls SetIsReplicated(true). Only replicated components get a copy on clients (matched by name) and
//   only they can make remote calls; their calls travel with the owner actor's (see GameFramework/Actor.h).
//
// Declaring remote calls on a component (the engine's generated code is replaced by one macro per call):
//   // header
//   UFUNCTION(Server, Reliable)
//   void ServerRun(const FString& Id, const FString& Command);
//   virtual void ServerRun_Implementation(const FString& Id, const FString& Command);
//   // .cpp
//   IMPLEMENT_CLASS(UMyComponent)
//   {
//       Class.Function(TEXT("ServerRun"), &ThisClass::ServerRun_Implementation, TEXT("Id"), TEXT("Command"))
//           .Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
//   }
//   IMPLEMENT_REMOTE_FUNCTION(UMyComponent, ServerRun, (const FString& Id, const FString& Command), (Id, Command))
// (see Net/UnrealNetwork.h). Client calls use FUNC_NetClient instead of FUNC_NetServer.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Engine/EngineTypes.h"

class AActor;
class UWorld;

UCLASS()
class UActorComponent : public UObject
{
	GENERATED_BODY(UActorComponent, UObject)

public:
	UActorComponent();

	void PostInitProperties() override;
	void BeginDestroy() override;

	AActor* GetOwner() const { return OwnerPrivate; }
	template <class T>
	T* GetOwner() const { return Cast<T>(GetOwner()); }
	UWorld* GetWorld() const override;

	// Replication.
	void SetIsReplicatedByDefault(const bool bNewReplicates) { bReplicates = bNewReplicates; }
	void SetIsReplicated(bool bShouldReplicate) { bReplicates = bShouldReplicate; }
	bool GetIsReplicated() const { return bReplicates; }
	ENetRole GetOwnerRole() const;
	ENetMode GetNetMode() const;
	bool IsNetMode(ENetMode Mode) const { return GetNetMode() == Mode; }

	// Play lifetime.
	void RegisterComponent();
	bool IsRegistered() const { return bRegistered; }
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasBegunPlay() const { return bHasBegunPlay; }
	// Ends play (reason Destroyed) and leaves the owner; the object goes at the next collection.
	virtual void DestroyComponent(bool bPromoteChildren = false);
	// The owner's calls, each doing its work once.
	void DispatchBeginPlay();
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
	// Set by the owner: made by its constructor (or registered later), so it takes part in play.
	void SetRegistered(bool bInRegistered) { bRegistered = bInRegistered; }

	// Remote calls go through the owner (see GameFramework/Actor.h).
	int32 GetFunctionCallspace(UFunction* Function, FFrame* Stack) override;
	bool CallRemoteFunction(UFunction* Function, void* Parameters, FOutParmRec* OutParms, FFrame* Stack) override;

private:
	UPROPERTY()
	TObjectPtr<AActor> OwnerPrivate;

	bool bReplicates = false;
	bool bRegistered = false;
	bool bHasBegunPlay = false;
	bool bHasEndedPlay = false;
};
