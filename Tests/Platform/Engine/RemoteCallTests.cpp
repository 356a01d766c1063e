/*
 * Sends remote calls between a listen server and its clients and checks when, where and whether
 * they run. A call made on a component is queued on the connection of the sending side, and
 * Host.PumpNetwork delivers it to the paired component on the other side, which writes what it got
 * into Received. The tests therefore make calls, look at the queue, pump, and then read the
 * receiver. Others cover dropped, held and refused calls, and games where no link lies between
 * caller and receiver, so that calls run at once.
 */
#include "EngineTestHost.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

namespace
{
	// A fixed value keeps the expected text constant: the receiver prints it as 32 hexadecimal
	// digits without hyphens.
	const FGuid RequestId(0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u);

	// A listen server with one remote client, both running the tests' controller and its Net component.
	class RemoteCallTest : public ::testing::Test
	{
	protected:
		// The server has to run before a client can join it, and the members are declared in the
		// same order because that order decides their initialisation.
		RemoteCallTest()
			: Host(MakeEngineTestOptions())
			, Server(Host.StartListenServer())
			, Client(Host.AddRemoteClient())
		{
		}

		// The client's own component. Server calls made on it arrive at ServerNetOfClient, its
		// counterpart in the server's world.
		UEngineTestNetComponent* ClientNet() const { return Cast<AEngineTestController>(Client.GetPlayerController())->Net; }
		UEngineTestNetComponent* ServerNetOfClient() const { return Cast<AEngineTestController>(Client.GetControllerOnServer())->Net; }
		// Belongs to the player who sits at the listen server, so no connection lies behind it.
		UEngineTestNetComponent* HostNet() const { return Cast<AEngineTestController>(Server.GetPlayerController())->Net; }
		// Holds the calls the client has sent and the server has not yet received. ServerToClient
		// is the opposite end, with its own queue and counters.
		UNetConnection* ClientToServer() const { return Client.GetServerConnection(); }
		UNetConnection* ServerToClient() const { return Client.GetConnectionOnServer(); }

		// Builds what ServerRecord leaves behind for a call with no items, an empty id and the
		// number 0, as many of the tests send it.
		static FString Record(const TCHAR* Text) { return FString::Printf(TEXT("Server %s 0 %s"), Text, *FGuid().ToString()); }

		FQelGameHost Host;
		FQelHostedGame& Server;
		FQelHostedGame& Client;
	};

	TEST_F(RemoteCallTest, ArgumentsAreCopiedWhenTheCallIsMadeNotWhenItArrives)
	{
		// Quotes, a backslash, a tab, a line break and a trailing space would be changed by a
		// careless conversion to text and back.
		FString Text = TEXT("quote \" backslash \\ tab\t line\nend with space ");
		TArray<FEngineTestPayload> Items = {FEngineTestPayload{TEXT("first, with comma"), 1}, FEngineTestPayload{TEXT("(paren)"), -2}};
		ClientNet()->ServerRecord(Text, Items, RequestId, 42);

		// The caller's variables change before delivery, so the old values can only arrive if the
		// call holds its own copies.
		Text = TEXT("changed");
		Items[0].Label = TEXT("changed");
		Items.Empty();
		Host.PumpNetwork();

		ASSERT_EQ(ServerNetOfClient()->Received.Num(), 1);
		// Two spaces stand before 42: one ends the sent text and the other separates the fields.
		EXPECT_EQ(ServerNetOfClient()->Received[0],
			FString(TEXT("Server quote \" backslash \\ tab\t line\nend with space  42 11111111222222223333333344444444 [first, with comma=1] [(paren)=-2]")));
	}

	TEST_F(RemoteCallTest, CallsWaitInTheQueueUntilTheNetworkIsPumped)
	{
		ClientNet()->ServerRecord(TEXT("one"), {}, FGuid(), 0);
		ClientNet()->ServerRecord(TEXT("two"), {}, FGuid(), 0);

		EXPECT_TRUE(ServerNetOfClient()->Received.IsEmpty());
		EXPECT_TRUE(ClientNet()->Received.IsEmpty());
		EXPECT_EQ(ClientToServer()->GetQueuedCallCount(), 2);
		EXPECT_EQ(ClientToServer()->GetQueuedFunctionNames(), TArray<FName>({FName(TEXT("ServerRecord")), FName(TEXT("ServerRecord"))}));

		// The result is the number of calls delivered, here the two queued above.
		EXPECT_EQ(Host.PumpNetwork(), 2);
		EXPECT_EQ(ClientToServer()->GetQueuedCallCount(), 0);
		EXPECT_EQ(ServerNetOfClient()->Received, TArray<FString>({Record(TEXT("one")), Record(TEXT("two"))}));
	}

	TEST_F(RemoteCallTest, CallsOfOneActorArriveInTheOrderTheyWereMade)
	{
		const TCHAR* Texts[] = {TEXT("a"), TEXT("b"), TEXT("c"), TEXT("d"), TEXT("e")};
		for (const TCHAR* Text : Texts)
		{
			ClientNet()->ServerRecord(Text, {}, FGuid(), 0);
		}
		Host.PumpNetwork();

		TArray<FString> Expected;
		for (const TCHAR* Text : Texts)
		{
			Expected.Add(Record(Text));
		}
		EXPECT_EQ(ServerNetOfClient()->Received, Expected);
	}

	TEST_F(RemoteCallTest, AClientCallRunsOnTheOwningClientOnly)
	{
		// A second client is needed to tell a call to the owner from a call to everyone.
		FQelHostedGame& Other = Host.AddRemoteClient();
		ServerNetOfClient()->ClientRecord(TEXT("for you"));
		EXPECT_TRUE(ClientNet()->Received.IsEmpty());

		Host.PumpNetwork();
		EXPECT_EQ(ClientNet()->Received, TArray<FString>({TEXT("Client for you")}));
		EXPECT_TRUE(ServerNetOfClient()->Received.IsEmpty());
		EXPECT_TRUE(Cast<AEngineTestController>(Other.GetPlayerController())->Net->Received.IsEmpty());
	}

	TEST_F(RemoteCallTest, AnAnswerMadeWhileDeliveringWaitsForTheNextPump)
	{
		// The text "echo" makes the server's component answer with a client call from inside the
		// delivery. That answer stays queued for the second pump, so one pump does not chase
		// replies without end.
		ClientNet()->ServerRecord(TEXT("echo"), {}, FGuid(), 0);

		EXPECT_EQ(Host.PumpNetwork(), 1);
		EXPECT_EQ(ServerNetOfClient()->Received, TArray<FString>({Record(TEXT("echo"))}));
		EXPECT_TRUE(ClientNet()->Received.IsEmpty());
		EXPECT_EQ(ServerToClient()->GetQueuedCallCount(), 1);

		EXPECT_EQ(Host.PumpNetwork(), 1);
		EXPECT_EQ(ClientNet()->Received, TArray<FString>({TEXT("Client echo back")}));
	}

	TEST_F(RemoteCallTest, ADroppedCallNeverArrives)
	{
		ClientToServer()->DropNextCalls(1);
		ClientNet()->ServerRecord(TEXT("lost"), {}, FGuid(), 0);
		ClientNet()->ServerRecord(TEXT("kept"), {}, FGuid(), 0);
		// The dropped call never enters the queue, which leaves only "kept" to count.
		EXPECT_EQ(ClientToServer()->GetQueuedCallCount(), 1);

		Host.PumpNetworkUntilIdle();
		// Gives the lost call another full step in which to turn up.
		Host.Step();
		EXPECT_EQ(ServerNetOfClient()->Received, TArray<FString>({Record(TEXT("kept"))}));
		EXPECT_EQ(ClientToServer()->GetDroppedCallCount(), 1);
		EXPECT_EQ(ClientToServer()->GetDeliveredCallCount(), 1);
	}

	TEST_F(RemoteCallTest, AHeldCallArrivesOnceDeliveryIsReleased)
	{
		ServerToClient()->SetDeliveryHeld(true);
		ServerNetOfClient()->ClientRecord(TEXT("late"));
		for (int32 Pump = 0; Pump < 3; ++Pump)
		{
			// Full steps must not get past the hold either; the call stays queued through all
			// three.
			Host.Step();
		}
		EXPECT_TRUE(ClientNet()->Received.IsEmpty());
		EXPECT_EQ(ServerToClient()->GetQueuedCallCount(), 1);

		// Calls made meanwhile queue up behind it.
		ServerNetOfClient()->ClientRecord(TEXT("later"));
		// Releasing only lifts the hold, and the pump after it delivers both calls in the order
		// they were made.
		ServerToClient()->SetDeliveryHeld(false);
		Host.PumpNetwork();
		EXPECT_EQ(ClientNet()->Received, TArray<FString>({TEXT("Client late"), TEXT("Client later")}));
	}

	TEST_F(RemoteCallTest, AServerCallOnAnActorTheClientDoesNotOwnIsDroppedOnTheClient)
	{
		FQelHostedGame& Other = Host.AddRemoteClient();
		// Gives the newcomer its copies of the actors already in the server's world, so the pawn
		// can be looked up below.
		Host.PumpNetwork();
		// The other client's copy of this client's pawn: a simulated proxy without an owner there.
		AActor* PawnHere = Client.GetPlayerController()->GetPawn();
		auto* PawnThere = Cast<AEngineTestCharacter>(UNetDriver::FindRemoteCopy(Client.GetControllerOnServer()->GetPawn(), Other.GetConnectionOnServer()));
		ASSERT_TRUE(PawnHere && PawnThere);
		ASSERT_NE(static_cast<AActor*>(PawnThere), PawnHere);

		PawnThere->Net->ServerRecord(TEXT("not mine"), {}, FGuid(), 0);
		EXPECT_EQ(Other.GetServerConnection()->GetQueuedCallCount(), 0);
		// The call is counted as absorbed on the client's side and never reaches the link, so the
		// server has nothing to refuse.
		EXPECT_EQ(Other.GetNetDriver()->GetAbsorbedCallCount(), 1);

		Host.PumpNetworkUntilIdle();
		const auto* ServerPawn = Cast<AEngineTestCharacter>(Client.GetControllerOnServer()->GetPawn());
		EXPECT_TRUE(ServerPawn->Net->Received.IsEmpty());
	}

	TEST_F(RemoteCallTest, TheServerRefusesACallFromAConnectionThatDoesNotOwnTheActor)
	{
		FQelHostedGame& Other = Host.AddRemoteClient();
		Host.PumpNetwork();
		auto* PawnThere = Cast<AEngineTestCharacter>(UNetDriver::FindRemoteCopy(Client.GetControllerOnServer()->GetPawn(), Other.GetConnectionOnServer()));
		ASSERT_TRUE(PawnThere);

		// Sent straight onto the other client's link, as a client that ignores ownership would.
		UFunction* Function = PawnThere->Net->FindFunction(TEXT("ServerRecord"));
		// Allocates and initialises memory in the layout of the function's parameters, and
		// destroys them when it leaves scope. The default values will do, because the call must
		// not run.
		FStructOnScope Parms(Function);
		// Queueing through the driver goes around the ownership check that stops the ordinary call
		// in the test above, so the server's own check is what gets tested.
		ASSERT_TRUE(Other.GetNetDriver()->QueueRemoteCall(Other.GetServerConnection(), PawnThere->Net, Function, Parms.GetStructMemory()));
		Host.PumpNetwork();

		const auto* ServerPawn = Cast<AEngineTestCharacter>(Client.GetControllerOnServer()->GetPawn());
		EXPECT_TRUE(ServerPawn->Net->Received.IsEmpty());
		// A refused call has left the queue but counts as rejected, not as delivered.
		EXPECT_EQ(Other.GetServerConnection()->GetRejectedCallCount(), 1);
		EXPECT_EQ(Other.GetServerConnection()->GetDeliveredCallCount(), 0);
	}

	TEST_F(RemoteCallTest, TheOwnersPawnComponentReachesTheServersPawn)
	{
		auto* Pawn = Cast<AEngineTestCharacter>(Client.GetPlayerController()->GetPawn());
		ASSERT_TRUE(Pawn);
		// The client owns this pawn through its controller, so the call is sent, unlike one made
		// on another client's copy.
		Pawn->Net->ServerRecord(TEXT("from pawn"), {}, FGuid(), 3);
		Host.PumpNetwork();

		const auto* ServerPawn = Cast<AEngineTestCharacter>(Client.GetControllerOnServer()->GetPawn());
		EXPECT_EQ(ServerPawn->Net->Received, TArray<FString>({FString::Printf(TEXT("Server from pawn 3 %s"), *FGuid().ToString())}));
	}

	TEST_F(RemoteCallTest, AReplicatedObjectArgumentArrivesAsTheReceiversOwnCopy)
	{
		AActor* ClientPawn = Client.GetPlayerController()->GetPawn();
		ClientNet()->ServerPoint(ClientPawn);
		ClientNet()->ServerPoint(nullptr);
		Host.PumpNetwork();

		ASSERT_EQ(ServerNetOfClient()->PointedAt.Num(), 2);
		// The client sent its own pawn, and the server receives its counterpart, which is a
		// different object. A null argument stays null.
		EXPECT_EQ(ServerNetOfClient()->PointedAt[0], Client.GetControllerOnServer()->GetPawn());
		EXPECT_EQ(ServerNetOfClient()->PointedAt[1], nullptr);
	}

	TEST_F(RemoteCallTest, SoftReferencesAndClassesTravelAsTheirPaths)
	{
		// The asset need not exist or be loaded, since only its path travels.
		ClientNet()->ServerAsset(TSoftObjectPtr<UObject>(FSoftObjectPath(TEXT("/Game/Icons/Thing.Thing"))), AEngineTestCharacter::StaticClass());
		ClientNet()->ServerAsset(TSoftObjectPtr<UObject>(), nullptr);
		Host.PumpNetwork();
		EXPECT_EQ(ServerNetOfClient()->Received, TArray<FString>({TEXT("Asset /Game/Icons/Thing.Thing EngineTestCharacter"), TEXT("Asset  None")}));
	}

	TEST_F(RemoteCallTest, TheListenServersOwnPlayerRunsServerCallsAtOnce)
	{
		APlayerController* HostController = Server.GetPlayerController();
		EXPECT_TRUE(HostController->IsLocalController());
		EXPECT_TRUE(HostController->HasAuthority());
		EXPECT_EQ(HostController->GetNetConnection(), nullptr);

		HostNet()->ServerRecord(TEXT("here"), {}, FGuid(), 1);
		HostNet()->ClientRecord(TEXT("here too"));
		// Checked before any pump: with no connection behind the controller, both calls run while
		// they are being made.
		EXPECT_EQ(HostNet()->Received, TArray<FString>({FString::Printf(TEXT("Server here 1 %s"), *FGuid().ToString()), TEXT("Client here too")}));
		EXPECT_EQ(ServerToClient()->GetQueuedCallCount(), 0);
		EXPECT_EQ(Host.PumpNetwork(), 0);
	}

	TEST(RemoteCallStandaloneTest, AStandaloneGameRunsRemoteCallsLocally)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Game = Host.StartStandalone();
		UEngineTestNetComponent* Net = Cast<AEngineTestController>(Game.GetPlayerController())->Net;
		Net->ServerRecord(TEXT("alone"), {}, FGuid(), 0);
		Net->ClientRecord(TEXT("alone"));
		EXPECT_EQ(Net->Received, TArray<FString>({FString::Printf(TEXT("Server alone 0 %s"), *FGuid().ToString()), TEXT("Client alone")}));
	}

	TEST_F(RemoteCallTest, CallsQueuedOnALinkAreLostWhenTheClientLeaves)
	{
		UEngineTestNetComponent* Net = ServerNetOfClient();
		Net->ClientRecord(TEXT("too late"));
		// Fetched before the teardown, because the checks afterwards are about the link of a
		// client that has left.
		UNetConnection* Link = ServerToClient();
		Host.TearDown(Client);

		EXPECT_FALSE(Link->IsOpen());
		EXPECT_EQ(Link->GetQueuedCallCount(), 0);
		// Nothing is delivered, since closing the link has already emptied its queue.
		EXPECT_EQ(Host.PumpNetwork(), 0);
	}
}
