// UNetDriver: the in-process network of one world. The server's driver (IsServer) has one connection per
// client (ClientConnections); a client's driver has the connection to the server (ServerConnection). The two
// ends of a link are a pair of UNetConnection objects, one in each world.
//
// Replication (server): Pump copies to each client every replicated actor that is relevant to it (an actor
// with bOnlyRelevantToOwner only to its owning connection) with its replicated components, matched by name
// (made when the client's copy lacks one), and destroys the copies of actors that are gone. The owning
// client's copy of its controller takes the client's local player and the connection; copies learn their
// owner, pawn, player state and game state where the client has the copies they point at.
//
// Remote calls: ProcessRemoteFunction (from AActor/UActorComponent::CallRemoteFunction) exports the
// parameters and queues the call on the connection it travels on: on a client, the server connection; on
// the server, the connection that owns the actor. Pump delivers, on every link, the calls queued before it
// started, in order: first the clients' calls to the server, then the server's calls to the clients; calls
// made while delivering wait for the next pump. The receiver finds its copy of the target, refuses a server
// call from a connection that does not own the actor and a call in the wrong direction, imports the
// parameters into a fresh parameter block and runs the function's body there. A client's server call on an
// actor it does not own never leaves the client (GetAbsorbedCallCount).
// Parameters travel in their text form; a reference to a replicated actor or component travels as its
// network id and arrives as the receiver's copy (null when it has none), classes and soft references as
// their paths. A parameter whose value holds object references inside it (a struct or array of them) is a
// programmer error.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Engine/NetConnection.h"

class AActor;
class ULocalPlayer;
class UWorld;

UCLASS()
class UNetDriver : public UObject
{
	GENERATED_BODY(UNetDriver, UObject)

public:
	UPROPERTY()
	TObjectPtr<UNetConnection> ServerConnection;
	UPROPERTY()
	TArray<TObjectPtr<UNetConnection>> ClientConnections;

	void InitAsServer(UWorld* InWorld, bool bInDedicated);
	void InitAsClient(UWorld* InWorld);
	bool IsServer() const { return bIsServer; }
	bool IsDedicated() const { return bIsDedicated; }
	UWorld* GetWorld() const override { return World.Get(); }

	// Links a client driver to this server driver; returns the server's end of the new link (the client's
	// end becomes ClientDriver->ServerConnection). Nothing is replicated until the next Pump (or
	// ReplicateActorsTo).
	UNetConnection* AcceptConnection(UNetDriver* ClientDriver);
	// Closes both ends of the link; their queued calls are lost.
	static void CloseConnection(UNetConnection* Connection);

	// Server: the whole network step described above; returns how many calls were delivered.
	int32 Pump();
	// Delivers at most MaxCalls of the calls waiting on From, in order (a seam for hand-shakes and tests);
	// returns how many the other side ran.
	static int32 DeliverCalls(UNetConnection* From, int32 MaxCalls);
	void ReplicateActors();
	void ReplicateActorsTo(UNetConnection* Connection);

	// Queues a call of Function on Actor (or on SubObject, one of its components) with the block Parms.
	// False, with a warning, when the call cannot travel (see the top of this file); it is then dropped.
	bool ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parms, UObject* SubObject = nullptr);
	// Queues the call on the given connection of this driver; ProcessRemoteFunction's last step, public so
	// that a test can send a call from a connection that does not own the actor.
	bool QueueRemoteCall(UNetConnection* Connection, UObject* Target, UFunction* Function, void* Parms);

	// The network id of a replicated object on this side (0 when it has none), and the object of an id.
	uint32 GetNetId(const UObject* Object) const;
	UObject* FindObjectByNetId(uint32 NetId) const;
	// The copy at the other end of Connection's link of an object of Connection's side; null when the other
	// side has none.
	static UObject* FindRemoteCopy(const UObject* Object, const UNetConnection* Connection);

	// Server calls made on this client for actors it does not own: dropped before reaching any connection.
	int32 GetAbsorbedCallCount() const { return AbsorbedCalls; }

private:
	// Server: the id of an object that replicates (a replicated actor, or a replicated component of one),
	// made on first request; 0 for anything else.
	uint32 AssignNetId(UObject* Object);
	void RegisterNetId(UObject* Object, uint32 NetId);
	void ForgetNetId(uint32 NetId);
	FString ExportParameter(const FProperty* Property, void* Parms);
	bool ImportParameter(const FProperty* Property, void* Parms, const FString& Text) const;
	bool ReceiveCall(UNetConnection* Arrival, const UNetConnection::FQueuedCall& Call);
	ULocalPlayer* FindPlayerForNewController() const;

	TWeakObjectPtr<UWorld> World;
	TMap<uint32, TWeakObjectPtr<UObject>> ObjectsByNetId;
	TMap<TWeakObjectPtr<UObject>, uint32> NetIdsByObject;
	uint32 NextNetId = 1;
	int32 AbsorbedCalls = 0;
	bool bIsServer = false;
	bool bIsDedicated = false;
};
