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
// parameters into a fresh parameter block and runs the function's body there.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class AActor;
class UNetConnection;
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
	// This side's copy of an object of the other side of Connection's link.
	static UObject* FindRemoteCopy(const UObject* Object, const UNetConnection* Connection);

	// Server calls on a client for actors the client does not own: dropped before any connection.
	int32 GetAbsorbedCallCount() const { return AbsorbedCalls; }
	void CountAbsorbedCall() { ++AbsorbedCalls; }

private:
	uint32 AssignNetId(UObject* Object);
	void RegisterNetId(UObject* Object, uint32 NetId);
	int32 DeliverCalls(UNetConnection* From, int32 Count);
	bool ReceiveCall(UNetConnection* Arrival, const struct FQueuedCallView& Call);

	TWeakObjectPtr<UWorld> World;
	TMap<uint32, TWeakObjectPtr<UObject>> ObjectsByNetId;
	TMap<TWeakObjectPtr<UObject>, uint32> NetIdsByObject;
	// Server: the ids each connection has a copy of, per connection (by its position in ClientConnections).
	TMap<TWeakObjectPtr<UNetConnection>, TSet<uint32>> ReplicatedIds;
	uint32 NextNetId = 1;
	int32 AbsorbedCalls = 0;
	bool bIsServer = false;
	bool bIsDedicated = false;
};
