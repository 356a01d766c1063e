// UNetConnection: one end of the in-process link between the server and one client. On the server it is
// also the UPlayer of the client's controller (PlayerController); on the client it is the controller's
// NetConnection. Outgoing remote calls wait in the connection's queue, in the order they were made, until
// the network is pumped (see Engine/NetDriver.h).
// Test seams (public API): DropNextCalls loses the next N calls made on this connection; holding delivery
// keeps the queue waiting across pumps until released; the counters tell what happened.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"

#include <deque>

class UNetDriver;

UCLASS()
class UNetConnection : public UPlayer
{
	GENERATED_BODY(UNetConnection, UPlayer)

public:
	// One queued call: the target actor or component by network id, the function by name, and each
	// parameter as exported text (references to replicated objects as network ids), so that nothing of the
	// sender is shared with the receiver.
	struct FQueuedCall
	{
		uint32 TargetId = 0;
		FName FunctionName;
		TArray<FString> ParameterTexts;
	};

	UNetDriver* GetDriver() const { return Driver; }
	UNetConnection* GetRemoteConnection() const { return RemoteConnection; }
	bool IsOpen() const { return bOpen; }

	void DropNextCalls(int32 Count) { CallsToDrop += Count; }
	void SetDeliveryHeld(bool bHeld) { bDeliveryHeld = bHeld; }
	bool IsDeliveryHeld() const { return bDeliveryHeld; }
	int32 GetQueuedCallCount() const { return static_cast<int32>(Queue.size()); }
	TArray<FName> GetQueuedFunctionNames() const;
	// Calls made on this connection that DropNextCalls lost, that the other side ran, and that it refused
	// (target unknown there, wrong direction, or a server call on an actor this connection does not own).
	int32 GetDroppedCallCount() const { return DroppedCalls; }
	int32 GetDeliveredCallCount() const { return DeliveredCalls; }
	int32 GetRejectedCallCount() const { return RejectedCalls; }

private:
	friend class UNetDriver;

	UPROPERTY()
	TObjectPtr<UNetDriver> Driver;
	UPROPERTY()
	TObjectPtr<UNetConnection> RemoteConnection;

	// Delivered from the front: a long queue drains in time linear in its length.
	std::deque<FQueuedCall> Queue;
	// Server end: the network ids the client has a copy of.
	TSet<uint32> ReplicatedIds;
	int32 CallsToDrop = 0;
	int32 DroppedCalls = 0;
	int32 DeliveredCalls = 0;
	int32 RejectedCalls = 0;
	bool bDeliveryHeld = false;
	bool bOpen = false;
};
