/*
 * Carries actors and remote calls between a server world and client worlds in the same process.
 * AcceptConnection links two connections, one per side, and each one's Queue holds what its own
 * side sends. Pump first brings the client copies up to date through ReplicateActorsTo, then
 * DeliverCalls takes queued calls to ReceiveCall on the other side. Objects are named by net ids
 * that the server assigns and clients only register; 0 means no id. Parameters travel as text,
 * with objects among them sent as ids.
 */
#include "Engine/NetDriver.h"

#include "Components/ActorComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/SpectatorPawn.h"
#include "Misc/LexFromString.h"

IMPLEMENT_CLASS(UNetDriver)
{
	Class.Property(TEXT("ServerConnection"), &ThisClass::ServerConnection);
	Class.Property(TEXT("ClientConnections"), &ThisClass::ClientConnections);
}

IMPLEMENT_CLASS(UNetConnection)
{
	Class.Property(TEXT("Driver"), &ThisClass::Driver);
	Class.Property(TEXT("RemoteConnection"), &ThisClass::RemoteConnection);
}

TArray<FName> UNetConnection::GetQueuedFunctionNames() const
{
	TArray<FName> Names;
	for (const FQueuedCall& Call : Queue)
	{
		Names.Add(Call.FunctionName);
	}
	return Names;
}

namespace
{
	// Ownership is judged by actor, so a component stands for the actor it belongs to; any other
	// object gives null.
	AActor* OwningActorOf(UObject* Object)
	{
		if (AActor* Actor = Cast<AActor>(Object))
		{
			return Actor;
		}
		const UActorComponent* Component = Cast<UActorComponent>(Object);
		return Component ? Component->GetOwner() : nullptr;
	}

	// The parameters in declaration order, without the return value. Sender and receiver both use
	// this list, so the texts of a call match the parameters by index.
	TArray<const FProperty*> CallParameters(const UFunction* Function)
	{
		TArray<const FProperty*> Parameters;
		// Parameters come before a function's local variables, so the walk ends at the first
		// property that is not one.
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			if (!It->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				Parameters.Add(*It);
			}
		}
		return Parameters;
	}
}

void UNetDriver::InitAsServer(UWorld* InWorld, bool bInDedicated)
{
	check(InWorld);
	World = InWorld;
	bIsServer = true;
	bIsDedicated = bInDedicated;
	InWorld->SetNetDriver(this);
}

void UNetDriver::InitAsClient(UWorld* InWorld)
{
	check(InWorld);
	World = InWorld;
	bIsServer = false;
	bIsDedicated = false;
	InWorld->SetNetDriver(this);
}

// Makes both ends of a link and returns the server's. The check demands a client driver that is
// not connected yet, since a client has a single server connection.
UNetConnection* UNetDriver::AcceptConnection(UNetDriver* ClientDriver)
{
	check(IsServer() && ClientDriver && !ClientDriver->IsServer() && !ClientDriver->ServerConnection);
	UNetConnection* ServerEnd = NewObject<UNetConnection>(this);
	UNetConnection* ClientEnd = NewObject<UNetConnection>(ClientDriver);
	ServerEnd->Driver = this;
	ClientEnd->Driver = ClientDriver;
	ServerEnd->RemoteConnection = ClientEnd;
	ClientEnd->RemoteConnection = ServerEnd;
	ServerEnd->bOpen = true;
	ClientEnd->bOpen = true;
	// Each side finds the link from its own driver: the server in a list, the client in one
	// pointer.
	ClientConnections.Add(ServerEnd);
	ClientDriver->ServerConnection = ClientEnd;
	return ServerEnd;
}

// Accepts either end and closes both. Calls still queued in either direction are discarded, not
// delivered.
void UNetDriver::CloseConnection(UNetConnection* Connection)
{
	if (!Connection)
	{
		return;
	}
	UNetConnection* Other = Connection->RemoteConnection;
	// Which end is the server's is settled before the loop below cuts the links, because
	// afterwards neither end leads to the other. If only a client end is left, ServerEnd is null
	// and the logout is skipped.
	UNetConnection* ServerEnd = (Connection->Driver && Connection->Driver->IsServer()) ? Connection : Other;
	UNetConnection* ClientEnd = ServerEnd == Connection ? Other : Connection;
	for (UNetConnection* End : {Connection, Other})
	{
		if (End)
		{
			End->bOpen = false;
			End->Queue.clear();
			End->RemoteConnection = nullptr;
		}
	}
	if (ServerEnd)
	{
		UNetDriver* ServerDriver = ServerEnd->Driver;
		UWorld* ServerWorld = ServerDriver ? ServerDriver->GetWorld() : nullptr;
		APlayerController* Controller = ServerEnd->PlayerController;
		// The server logs the client's controller out, unless the server world is going away anyway.
		if (IsValid(Controller) && ServerWorld && !ServerWorld->bIsTearingDown)
		{
			if (AGameModeBase* GameMode = ServerWorld->GetAuthGameMode())
			{
				// Logout comes before Destroy so that the game mode still gets a whole controller
				// to work with.
				GameMode->Logout(Controller);
			}
			Controller->Destroy();
		}
		ServerEnd->PlayerController = nullptr;
		// Forgets what this client had been sent; the copies in the client's world are not
		// destroyed here.
		ServerEnd->ReplicatedIds.Empty();
		if (ServerDriver)
		{
			ServerDriver->ClientConnections.Remove(ServerEnd);
		}
	}
	// Compared first, so that a driver that has moved on to another connection keeps it.
	if (ClientEnd && ClientEnd->Driver && ClientEnd->Driver->ServerConnection == ClientEnd)
	{
		ClientEnd->Driver->ServerConnection = nullptr;
	}
}

// One network round for all clients, run on the server. Returns the number of calls that were
// delivered and accepted.
int32 UNetDriver::Pump()
{
	check(IsServer());
	// Goes first so that a call's target, and the objects among its parameters, have their copies
	// on the client before the call arrives.
	ReplicateActors();

	struct FPending
	{
		// Weak, because a call delivered earlier in this pump may close or destroy a connection
		// that is still on the list.
		TWeakObjectPtr<UNetConnection> From;
		int32 Count = 0;
	};
	// Only what was queued before this pump: calls made while delivering wait for the next one.
	TArray<FPending> ToServer;
	TArray<FPending> ToClients;
	for (UNetConnection* ServerEnd : ClientConnections)
	{
		if (!ServerEnd)
		{
			continue;
		}
		if (UNetConnection* ClientEnd = ServerEnd->RemoteConnection)
		{
			// The counts for all links are taken before any call runs. If the client has 2 calls
			// queued and the first makes the server answer, that answer sits behind the ServerEnd
			// count and goes with the next pump.
			ToServer.Add(FPending{ClientEnd, ClientEnd->GetQueuedCallCount()});
		}
		ToClients.Add(FPending{ServerEnd, ServerEnd->GetQueuedCallCount()});
	}
	int32 Delivered = 0;
	for (const FPending& Pending : ToServer)
	{
		Delivered += DeliverCalls(Pending.From.Get(), Pending.Count);
	}
	for (const FPending& Pending : ToClients)
	{
		Delivered += DeliverCalls(Pending.From.Get(), Pending.Count);
	}
	return Delivered;
}

// Takes up to MaxCalls calls from the front of one end's queue, oldest first. Rejected calls use
// up the limit but are not in the result: 3 taken with 1 rejected returns 2.
int32 UNetDriver::DeliverCalls(UNetConnection* From, int32 MaxCalls)
{
	int32 Delivered = 0;
	for (int32 Index = 0; Index < MaxCalls; ++Index)
	{
		// Checked again for each call, because the call before it may have closed the link or held
		// its delivery. Held calls stay in the queue.
		if (!IsValid(From) || !From->bOpen || From->bDeliveryHeld || From->Queue.empty())
		{
			break;
		}
		UNetConnection* Arrival = From->RemoteConnection;
		if (!IsValid(Arrival) || !Arrival->bOpen || !Arrival->Driver)
		{
			break;
		}
		// Taken off the queue before it runs, since the call may add to the queue or close the
		// connection, which clears it.
		const UNetConnection::FQueuedCall Call = std::move(From->Queue.front());
		From->Queue.pop_front();
		if (Arrival->Driver->ReceiveCall(Arrival, Call))
		{
			++Delivered;
			++From->DeliveredCalls;
		}
		else
		{
			++From->RejectedCalls;
		}
	}
	return Delivered;
}

// Sends a call along the connection that owns the actor. An actor without one, such as a server
// actor no client owns, cannot make remote calls; that is logged, and false tells the caller
// nothing was sent.
bool UNetDriver::ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parms, UObject* SubObject)
{
	if (!Actor || !Function)
	{
		return false;
	}
	// The call runs on the subobject when there is one, but the connection is always looked up
	// through the actor.
	UObject* Target = SubObject ? SubObject : Actor;
	UNetConnection* Connection = Actor->GetNetConnection();
	if (!Connection || Connection->Driver != this)
	{
		if (!IsServer())
		{
			++AbsorbedCalls;
			UE_LOG(LogNet, Warning, TEXT("No owning connection for actor %s. Function %s will not be processed."), *Actor->GetName(), *Function->GetName());
		}
		else
		{
			UE_LOG(LogNet, Warning, TEXT("No client owns actor %s. Function %s will not be processed."), *Actor->GetName(), *Function->GetName());
		}
		return false;
	}
	return QueueRemoteCall(Connection, Target, Function, Parms);
}

// Turns a call into ids and text and appends it to this side's queue; nothing runs until a pump
// delivers it. False means it could not be sent.
bool UNetDriver::QueueRemoteCall(UNetConnection* Connection, UObject* Target, UFunction* Function, void* Parms)
{
	if (!IsValid(Connection) || !Connection->bOpen || Connection->Driver != this || !Target || !Function)
	{
		UE_LOG(LogNet, Warning, TEXT("Remote call %s is not sent: the connection is closed"), Function ? *Function->GetName() : TEXT("None"));
		return false;
	}
	// The server may give an object its id at this point, on first use. A client can only name
	// objects that were replicated to it, so a purely local target gives 0.
	const uint32 TargetId = IsServer() ? AssignNetId(Target) : GetNetId(Target);
	if (TargetId == 0)
	{
		UE_LOG(LogNet, Warning, TEXT("Remote call %s is not sent: %s does not replicate"), *Function->GetName(), *Target->GetName());
		return false;
	}
	UNetConnection::FQueuedCall Call;
	Call.TargetId = TargetId;
	Call.FunctionName = Function->GetFName();
	for (const FProperty* Parameter : CallParameters(Function))
	{
		// The values are written out now, so later changes to Parms do not alter the queued call.
		Call.ParameterTexts.Add(ExportParameter(Parameter, Parms));
	}
	// Imitates loss on the link: the caller is still told that the call was sent. With CallsToDrop
	// at 2, the next two sendable calls vanish and the third is queued.
	if (Connection->CallsToDrop > 0)
	{
		--Connection->CallsToDrop;
		++Connection->DroppedCalls;
		return true;
	}
	Connection->Queue.push_back(std::move(Call));
	return true;
}

// Writes one parameter as text that ImportParameter reads back on the other side, so the two must
// treat each kind of property alike.
FString UNetDriver::ExportParameter(const FProperty* Property, void* Parms)
{
	void* Value = Property->ContainerPtrToValuePtr<void>(Parms);
	FString Text;
	if (CastField<FClassProperty>(Property) || CastField<FSoftObjectProperty>(Property))
	{
		// Classes are the same objects on both sides, and a soft reference is a path.
		Property->ExportText_Direct(Text, Value, nullptr, nullptr, PPF_Delimited);
	}
	else if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		// Objects travel as network ids, so that the receiver gets its own copy (or none).
		UObject* Object = ObjectProperty->GetObjectPropertyValue(Value);
		const uint32 Id = Object ? (IsServer() ? AssignNetId(Object) : GetNetId(Object)) : 0;
		// A null object, or one without an id, leaves the text empty, and the receiver reads that
		// as null.
		if (Id != 0)
		{
			Text = FString::Printf(TEXT("%u"), Id);
		}
	}
	else
	{
		// A reference inside a struct or container would be exported as the sender's own object,
		// not the receiver's copy, so such a parameter stops the program.
		checkf(!Property->ContainsObjectReference(), TEXT("a remote call cannot carry object references inside the value of parameter %s; pass replicated objects as parameters of their own"), *Property->GetName());
		Property->ExportText_Direct(Text, Value, nullptr, nullptr, PPF_Delimited);
	}
	return Text;
}

// Reads a text from ExportParameter into the parameter memory. False means the text does not
// parse.
bool UNetDriver::ImportParameter(const FProperty* Property, void* Parms, const FString& Text) const
{
	void* Value = Property->ContainerPtrToValuePtr<void>(Parms);
	if (!CastField<FClassProperty>(Property) && !CastField<FSoftObjectProperty>(Property))
	{
		if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			uint32 Id = 0;
			if (!Text.IsEmpty() && !LexTryParseString(Id, *Text))
			{
				return false;
			}
			// An id unknown on this side also becomes null and the call still goes through, so a
			// receiving function must expect null objects. The text 17 gives this side's object
			// number 17.
			ObjectProperty->SetObjectPropertyValue(Value, Id ? FindObjectByNetId(Id) : nullptr);
			return true;
		}
	}
	return Property->ImportText_Direct(*Text, Value, nullptr, PPF_Delimited) != nullptr;
}

// Checks an arriving call and runs it on this side's object. The connection it arrived on serves
// as the sender's identity, and the function runs only after every parameter has been read.
bool UNetDriver::ReceiveCall(UNetConnection* Arrival, const UNetConnection::FQueuedCall& Call)
{
	UObject* Target = FindObjectByNetId(Call.TargetId);
	// An ordinary case, for instance when the object was destroyed while the call waited in the
	// queue, so it is logged only as verbose.
	if (!IsValid(Target))
	{
		UE_LOG(LogNet, Verbose, TEXT("Remote call %s dropped: its target is not here"), *Call.FunctionName.ToString());
		return false;
	}
	UFunction* Function = Target->FindFunction(Call.FunctionName);
	// A server accepts only functions marked to run on the server, a client only those marked for
	// clients. A function without the matching flag cannot be called from the other side by name.
	const EFunctionFlags Direction = IsServer() ? FUNC_NetServer : FUNC_NetClient;
	if (!Function || !Function->HasAllFunctionFlags(FUNC_Net | Direction))
	{
		UE_LOG(LogNet, Warning, TEXT("Rejected remote call %s on %s: no such call in this direction"), *Call.FunctionName.ToString(), *Target->GetName());
		return false;
	}
	if (IsServer())
	{
		AActor* Actor = OwningActorOf(Target);
		// A client may call only on actors its own connection owns. A client needs no such test,
		// because its calls come from the server.
		if (!Actor || Actor->GetNetConnection() != Arrival)
		{
			UE_LOG(LogNet, Warning, TEXT("Rejected remote call %s on %s: the connection does not own the actor"), *Call.FunctionName.ToString(), *Target->GetName());
			return false;
		}
	}
	const TArray<const FProperty*> Parameters = CallParameters(Function);
	if (Parameters.Num() != Call.ParameterTexts.Num())
	{
		UE_LOG(LogNet, Warning, TEXT("Rejected remote call %s on %s: its parameters do not match"), *Call.FunctionName.ToString(), *Target->GetName());
		return false;
	}
	// Allocates and initialises the parameter block, and destroys it on every way out, including
	// the early returns below.
	FStructOnScope Parms(Function);
	for (int32 Index = 0; Index < Parameters.Num(); ++Index)
	{
		if (!ImportParameter(Parameters[Index], Parms.GetStructMemory(), Call.ParameterTexts[Index]))
		{
			UE_LOG(LogNet, Warning, TEXT("Rejected remote call %s on %s: parameter %s does not read back"), *Call.FunctionName.ToString(), *Target->GetName(), *Parameters[Index]->GetName());
			return false;
		}
	}
	Function->Invoke(Target, Parms.GetStructMemory());
	return true;
}

// Only looks an id up and never assigns one, so it works on both sides; 0 for null or unregistered
// objects.
uint32 UNetDriver::GetNetId(const UObject* Object) const
{
	if (!Object)
	{
		return 0;
	}
	const uint32* Id = NetIdsByObject.Find(TWeakObjectPtr<UObject>(const_cast<UObject*>(Object)));
	return Id ? *Id : 0;
}

UObject* UNetDriver::FindObjectByNetId(uint32 NetId) const
{
	const TWeakObjectPtr<UObject>* Found = ObjectsByNetId.Find(NetId);
	return Found ? Found->Get() : nullptr;
}

// Goes from an object on Connection's side to its counterpart on the other side, in either
// direction. The id is what the two share, so an object that was never replicated gives null.
UObject* UNetDriver::FindRemoteCopy(const UObject* Object, const UNetConnection* Connection)
{
	if (!Object || !Connection || !Connection->Driver || !Connection->RemoteConnection || !Connection->RemoteConnection->Driver)
	{
		return nullptr;
	}
	const uint32 Id = Connection->Driver->GetNetId(Object);
	return Id ? Connection->RemoteConnection->Driver->FindObjectByNetId(Id) : nullptr;
}

// Returns an object's id, assigning the next free one at first use. The callers do this only on
// the server, so an id means the same object to every client.
uint32 UNetDriver::AssignNetId(UObject* Object)
{
	if (!IsValid(Object))
	{
		return 0;
	}
	if (const uint32 Existing = GetNetId(Object))
	{
		return Existing;
	}
	const UActorComponent* Component = Cast<UActorComponent>(Object);
	const AActor* Actor = Component ? Component->GetOwner() : Cast<AActor>(Object);
	// An actor must replicate and be in this driver's world. A component needs that of its owner
	// and must replicate itself as well.
	const bool bReplicates = Actor && Actor->GetIsReplicated() && Actor->GetWorld() == GetWorld() && (!Component || Component->GetIsReplicated());
	if (!bReplicates)
	{
		return 0;
	}
	const uint32 Id = NextNetId++;
	RegisterNetId(Object, Id);
	return Id;
}

// Fills both maps, which have to stay in step: one finds an object by id, the other an id by
// object. A client's driver is given the server's number here.
void UNetDriver::RegisterNetId(UObject* Object, uint32 NetId)
{
	ObjectsByNetId.Add(NetId, Object);
	NetIdsByObject.Add(TWeakObjectPtr<UObject>(Object), NetId);
}

void UNetDriver::ForgetNetId(uint32 NetId)
{
	if (const TWeakObjectPtr<UObject>* Found = ObjectsByNetId.Find(NetId))
	{
		// Found points into ObjectsByNetId, so that entry has to be the last one removed.
		NetIdsByObject.Remove(*Found);
	}
	ObjectsByNetId.Remove(NetId);
}

// Picks the first local player without a controller, in the order the players were added; null
// when all of them have one.
ULocalPlayer* UNetDriver::FindPlayerForNewController() const
{
	const UWorld* ClientWorld = GetWorld();
	const UGameInstance* GameInstance = ClientWorld ? ClientWorld->GetGameInstance() : nullptr;
	if (!GameInstance)
	{
		return nullptr;
	}
	for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
	{
		if (Player && !Player->PlayerController)
		{
			return Player;
		}
	}
	return nullptr;
}

void UNetDriver::ReplicateActors()
{
	check(IsServer());
	// Works on a copy, so a connection that closes while actors are replicated does not disturb
	// the loop.
	const TArray<TObjectPtr<UNetConnection>> Connections = ClientConnections;
	for (UNetConnection* Connection : Connections)
	{
		ReplicateActorsTo(Connection);
	}
}

// Brings one client's copies in line with the server world, in stages: remove stale copies, spawn
// missing ones, link them to one another, attach the local player, then finish spawning.
// ReplicatedIds records what this client has been sent.
void UNetDriver::ReplicateActorsTo(UNetConnection* Connection)
{
	check(IsServer());
	UWorld* ServerWorld = GetWorld();
	UNetConnection* ClientEnd = Connection ? Connection->RemoteConnection.Get() : nullptr;
	UNetDriver* ClientDriver = ClientEnd ? ClientEnd->Driver.Get() : nullptr;
	UWorld* ClientWorld = ClientDriver ? ClientDriver->GetWorld() : nullptr;
	if (!ServerWorld || !Connection->bOpen || !ClientWorld || ClientWorld->bIsTearingDown || !ServerWorld->PersistentLevel)
	{
		return;
	}

	// Decides what this client may have. An actor relevant only to its owner, as player
	// controllers usually are, goes only to the connection that owns it.
	const auto IsRelevant = [Connection](const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed() && Actor->GetIsReplicated() && (!Actor->bOnlyRelevantToOwner || Actor->GetNetConnection() == Connection);
	};

	// Copies of what is gone (or no longer relevant) go first.
	const TArray<uint32> Known = Connection->ReplicatedIds.Array();
	// Walks a copy of the ids because entries are removed from the set on the way.
	for (const uint32 Id : Known)
	{
		UObject* ServerObject = FindObjectByNetId(Id);
		UActorComponent* ServerComponent = Cast<UActorComponent>(ServerObject);
		// A component shares the fate of its owner. An id whose server object no longer exists
		// counts as gone too.
		const bool bGone = !IsValid(ServerObject) || (ServerComponent ? !IsRelevant(ServerComponent->GetOwner()) : !IsRelevant(Cast<AActor>(ServerObject)));
		if (!bGone)
		{
			continue;
		}
		if (UObject* Copy = ClientDriver->FindObjectByNetId(Id))
		{
			if (AActor* CopyActor = Cast<AActor>(Copy))
			{
				ClientWorld->DestroyActor(CopyActor);
			}
			else if (UActorComponent* CopyComponent = Cast<UActorComponent>(Copy))
			{
				CopyComponent->DestroyComponent();
			}
		}
		Connection->ReplicatedIds.Remove(Id);
		// Both records go, so an actor that becomes relevant again is spawned afresh under the
		// same server id.
		ClientDriver->ForgetNetId(Id);
	}

	struct FPair
	{
		AActor* Server = nullptr;
		AActor* Client = nullptr;
		bool bNew = false;
	};
	// Holds every relevant actor, not only the new ones, because the links below are refreshed on
	// each pass.
	TArray<FPair> Pairs;
	const TArray<AActor*> Actors = ServerWorld->PersistentLevel->Actors;
	for (AActor* Actor : Actors)
	{
		if (!IsRelevant(Actor))
		{
			continue;
		}
		const uint32 Id = AssignNetId(Actor);
		AActor* Copy = Cast<AActor>(ClientDriver->FindObjectByNetId(Id));
		bool bNew = false;
		// Also true when the client's copy was destroyed on its own side; a new one is then
		// spawned under the old id.
		if (!Copy || !Connection->ReplicatedIds.Contains(Id))
		{
			FActorSpawnParameters Parameters;
			// The copy keeps the server actor's name if that is free in the client's level, and
			// otherwise gets a generated one.
			Parameters.Name = StaticFindObjectFast(nullptr, ClientWorld->PersistentLevel, Actor->GetFName()) ? FName() : Actor->GetFName();
			// Construction is put off until FinishSpawning at the end, so that a copy starts with
			// its role, owner and other links already set.
			Parameters.bDeferConstruction = true;
			Copy = ClientWorld->SpawnActor(Actor->GetClass(), Parameters);
			if (!Copy)
			{
				continue;
			}
			// Only the owning client gets the autonomous role; for everyone else the same actor is
			// a simulated proxy.
			Copy->SetRole(Actor->GetNetConnection() == Connection ? ROLE_AutonomousProxy : ROLE_SimulatedProxy);
			Copy->SetRemoteRoleForBackwardsCompat(ROLE_Authority);
			ClientDriver->RegisterNetId(Copy, Id);
			Connection->ReplicatedIds.Add(Id);
			bNew = true;
		}
		Pairs.Add(FPair{Actor, Copy, bNew});

		TArray<UActorComponent*> Components;
		Actor->GetComponents(Components);
		for (UActorComponent* Component : Components)
		{
			if (!IsValid(Component) || !Component->GetIsReplicated())
			{
				continue;
			}
			const uint32 ComponentId = AssignNetId(Component);
			if (Connection->ReplicatedIds.Contains(ComponentId) && ClientDriver->FindObjectByNetId(ComponentId))
			{
				continue;
			}
			// Spawning the copy may already have made this component, since both actors have the
			// same class. It is looked up by class and name, and only a component added on the
			// server at run time has to be created.
			UActorComponent* CopyComponent = Cast<UActorComponent>(StaticFindObjectFast(Component->GetClass(), Copy, Component->GetFName(), true));
			if (!CopyComponent)
			{
				CopyComponent = NewObject<UActorComponent>(Copy, Component->GetClass(), Component->GetFName());
				CopyComponent->RegisterComponent();
			}
			CopyComponent->SetIsReplicated(true);
			ClientDriver->RegisterNetId(CopyComponent, ComponentId);
			Connection->ReplicatedIds.Add(ComponentId);
		}
	}

	// Translates a server object into this client's copy of it, or null where the client has none,
	// such as a controller that belongs to another player.
	const auto CopyOf = [this, ClientDriver](const UObject* Object) -> UObject*
	{
		const uint32 Id = GetNetId(Object);
		return Id ? ClientDriver->FindObjectByNetId(Id) : nullptr;
	};

	// What the copies point at, where the client has a copy of it.
	for (const FPair& Pair : Pairs)
	{
		// Done in a pass of its own, after all copies exist: a controller may come before its pawn
		// in the level's actor list, and its link would otherwise be null.
		Pair.Client->Owner = Cast<AActor>(CopyOf(Pair.Server->GetOwner()));
		if (const AController* ServerController = Cast<AController>(Pair.Server))
		{
			// The cast needs no check because the copy was spawned from the server actor's own
			// class.
			AController* ClientController = static_cast<AController*>(Pair.Client);
			ClientController->SetPawn(Cast<APawn>(CopyOf(ServerController->GetPawn())));
			ClientController->PlayerState = Cast<APlayerState>(CopyOf(ServerController->PlayerState));
		}
		if (const APawn* ServerPawn = Cast<APawn>(Pair.Server))
		{
			static_cast<APawn*>(Pair.Client)->Controller = Cast<AController>(CopyOf(ServerPawn->GetController()));
		}
		if (const APlayerState* ServerState = Cast<APlayerState>(Pair.Server))
		{
			APlayerState* ClientState = static_cast<APlayerState*>(Pair.Client);
			ClientState->SetPlayerName(ServerState->GetPlayerName());
			ClientState->SetPlayerId(ServerState->GetPlayerId());
		}
		if (Cast<AGameStateBase>(Pair.Server))
		{
			ClientWorld->SetGameState(static_cast<AGameStateBase*>(Pair.Client));
		}
	}

	// The client's own controller takes the client's local player, with what a local controller has.
	for (const FPair& Pair : Pairs)
	{
		const APlayerController* ServerController = Cast<APlayerController>(Pair.Server);
		APlayerController* ClientController = Cast<APlayerController>(Pair.Client);
		if (!ServerController || !ClientController || ServerController->GetNetConnection() != Connection)
		{
			continue;
		}
		// Done once per copy. On later passes the controller already has its connection, its
		// player and its cheats.
		if (Pair.bNew)
		{
			// Gives the controller the client's end of the link, which carries calls from this
			// side to the server.
			ClientController->NetConnection = ClientEnd;
			if (ULocalPlayer* Player = ClientDriver->FindPlayerForNewController())
			{
				ClientController->SetPlayer(Player);
			}
			if (ServerController->CheatManager)
			{
				// The class comes from the server's cheat manager, so the client has cheats only
				// if the server gave them, and of the same kind.
				ClientController->CheatClass = ServerController->CheatManager->GetClass();
				ClientController->AddCheats(true);
			}
		}
		// A controller without a pawn gets a spectator pawn so that its player still has one, and
		// the spectator goes as soon as a real pawn is replicated. The spectator is local to the
		// client and has no net id.
		if (ClientController->GetPawn())
		{
			ClientController->SetSpectatorPawn(nullptr);
		}
		else if (!ClientController->GetSpectatorPawn())
		{
			FActorSpawnParameters Parameters;
			Parameters.Owner = ClientController;
			ClientController->SetSpectatorPawn(ClientWorld->SpawnActor<ASpectatorPawn>(ASpectatorPawn::StaticClass(), Parameters));
		}
	}

	// Runs last, when every copy has its links and the local player is attached, so code that runs
	// at the start of an actor finds them in place.
	for (const FPair& Pair : Pairs)
	{
		if (Pair.bNew)
		{
			Pair.Client->FinishSpawning();
		}
	}
}
