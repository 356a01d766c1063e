/*
 * Checks which actors and components exist on the server and on each client, and with what roles
 * and owners. UNetDriver::FindRemoteCopy links the two sides: given a server object and the
 * server's connection to a client, it returns that client's counterpart, or null when there is
 * none. New objects and removals cross with Host.PumpNetwork, so tests that change the server's
 * world pump before they look at a client again. Further tests vary the player and host options
 * for cheats and spectators, or run a dedicated server.
 */
#include "EngineTestHost.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/SpectatorPawn.h"

#include <gtest/gtest.h>

namespace
{
	class ReplicationTest : public ::testing::Test
	{
	protected:
		// Members are initialised in declaration order, so the server is listening before the
		// client joins.
		ReplicationTest()
			: Host(MakeEngineTestOptions())
			, Server(Host.StartListenServer())
			, Client(Host.AddRemoteClient())
		{
		}

		FQelGameHost Host;
		FQelHostedGame& Server;
		FQelHostedGame& Client;
	};

	TEST_F(ReplicationTest, TheClientsControllerExistsOnBothSidesWithOwnershipAndRoles)
	{
		EXPECT_EQ(Server.GetNetMode(), NM_ListenServer);
		EXPECT_EQ(Client.GetNetMode(), NM_Client);
		APlayerController* Here = Client.GetPlayerController();
		APlayerController* There = Client.GetControllerOnServer();
		ASSERT_TRUE(Here && There);
		EXPECT_EQ(Here->GetClass(), There->GetClass());
		// Same class but two objects, paired through the server's connection to this client.
		EXPECT_EQ(UNetDriver::FindRemoteCopy(There, Client.GetConnectionOnServer()), Here);

		// The roles mirror each other: what is local on one side is remote on the other. The
		// client's copy is autonomous because its own player drives it.
		EXPECT_EQ(Here->GetLocalRole(), ROLE_AutonomousProxy);
		EXPECT_EQ(Here->GetRemoteRole(), ROLE_Authority);
		EXPECT_TRUE(Here->IsLocalController());
		EXPECT_EQ(Here->GetLocalPlayer(), Client.GetLocalPlayer());
		EXPECT_EQ(Here->GetNetConnection(), Client.GetServerConnection());

		EXPECT_EQ(There->GetLocalRole(), ROLE_Authority);
		EXPECT_EQ(There->GetRemoteRole(), ROLE_AutonomousProxy);
		EXPECT_FALSE(There->IsLocalController());
		EXPECT_EQ(There->GetLocalPlayer(), nullptr);
		// On the server a net connection stands where the client has its local player, which is
		// why GetLocalPlayer gives null there.
		EXPECT_EQ(There->Player.Get(), static_cast<UPlayer*>(Client.GetConnectionOnServer()));
		EXPECT_EQ(There->GetNetConnection(), Client.GetConnectionOnServer());
	}

	TEST_F(ReplicationTest, TheControllersComponentsArePairedByName)
	{
		auto* Here = Cast<AEngineTestController>(Client.GetPlayerController());
		auto* There = Cast<AEngineTestController>(Client.GetControllerOnServer());
		EXPECT_EQ(Here->FindComponentByClass<UEngineTestNetComponent>(), Here->Net);
		EXPECT_EQ(There->FindComponentByClass<UEngineTestNetComponent>(), There->Net);
		// The two components are separate objects in separate worlds, and each takes its role from
		// the actor that owns it.
		EXPECT_EQ(UNetDriver::FindRemoteCopy(There->Net, Client.GetConnectionOnServer()), Here->Net);
		EXPECT_EQ(Here->Net->GetOwnerRole(), ROLE_AutonomousProxy);
		EXPECT_EQ(There->Net->GetOwnerRole(), ROLE_Authority);
	}

	TEST_F(ReplicationTest, AComponentAddedOnTheServerLaterGetsACopyOnTheNextPump)
	{
		APlayerController* There = Client.GetControllerOnServer();
		auto* Added = NewObject<UEngineTestNetComponent>(There, FName(TEXT("Added")));
		// The component is created while the connection is already open, so it was not part of
		// what the client received on joining.
		Added->RegisterComponent();
		APlayerController* Here = Client.GetPlayerController();
		// Registering alone sends nothing; the client has no object of that name until the pump.
		EXPECT_EQ(StaticFindObjectFast(UEngineTestNetComponent::StaticClass(), Here, FName(TEXT("Added"))), nullptr);

		Host.PumpNetwork();
		auto* Copy = Cast<UEngineTestNetComponent>(UNetDriver::FindRemoteCopy(Added, Client.GetConnectionOnServer()));
		ASSERT_TRUE(Copy);
		EXPECT_EQ(Copy->GetOwner(), Here);
		EXPECT_EQ(Copy->GetFName(), FName(TEXT("Added")));

		Added->ClientRecord(TEXT("new component"));
		// The first pump made the copy and this one carries the call to it, which shows that the
		// new pair works for remote calls too.
		Host.PumpNetwork();
		EXPECT_EQ(Copy->Received, TArray<FString>({TEXT("Client new component")}));
	}

	TEST_F(ReplicationTest, ALocalControllerHasItsHudAndInputWhereItIsLocal)
	{
		APlayerController* Here = Client.GetPlayerController();
		APlayerController* There = Client.GetControllerOnServer();
		APlayerController* HostController = Server.GetPlayerController();

		EXPECT_TRUE(Cast<AEngineTestHUD>(Here->GetHUD()));
		EXPECT_EQ(Here->GetHUD()->GetOwningPlayerController(), Here);
		EXPECT_TRUE(Cast<UEngineTestPlayerInput>(Here->PlayerInput));
		// The server's copy of a remote player's controller has nobody at a screen or keyboard, so
		// neither object is made for it.
		EXPECT_EQ(There->GetHUD(), nullptr);
		EXPECT_EQ(There->PlayerInput, nullptr);
		// The listen server's own player is local, so its controller has both.
		EXPECT_TRUE(Cast<AEngineTestHUD>(HostController->GetHUD()));
		EXPECT_TRUE(HostController->PlayerInput);
	}

	TEST_F(ReplicationTest, PawnsAndPlayerStatesReachEveryClientControllersOnlyTheirOwner)
	{
		FQelHostedGame& Other = Host.AddRemoteClient();
		// Lets the second client receive the actors of the first.
		Host.PumpNetwork();
		APlayerController* There = Client.GetControllerOnServer();
		UNetConnection* OtherLink = Other.GetConnectionOnServer();

		auto* PawnSeenByOther = Cast<APawn>(UNetDriver::FindRemoteCopy(There->GetPawn(), OtherLink));
		ASSERT_TRUE(PawnSeenByOther);
		EXPECT_EQ(PawnSeenByOther->GetLocalRole(), ROLE_SimulatedProxy);
		// The other client never receives this controller, as the null lookup below confirms, so
		// its copy of the pawn has none to point to.
		EXPECT_EQ(PawnSeenByOther->GetController(), nullptr);
		EXPECT_FALSE(PawnSeenByOther->IsLocallyControlled());
		EXPECT_EQ(UNetDriver::FindRemoteCopy(There, OtherLink), nullptr);
		EXPECT_TRUE(UNetDriver::FindRemoteCopy(There->PlayerState, OtherLink));

		APawn* OwnPawn = Client.GetPlayerController()->GetPawn();
		ASSERT_TRUE(OwnPawn);
		EXPECT_EQ(OwnPawn->GetLocalRole(), ROLE_AutonomousProxy);
		EXPECT_EQ(OwnPawn->GetController(), Client.GetPlayerController());
		EXPECT_TRUE(OwnPawn->IsLocallyControlled());
		EXPECT_EQ(Client.GetPlayerController()->GetPawnOrSpectator(), OwnPawn);
	}

	TEST_F(ReplicationTest, TheClientSeesTheServersGameStateAndItsOwnPlayerState)
	{
		UWorld* ClientWorld = Client.GetWorld();
		// The game mode stays on the server; clients get the game state instead.
		EXPECT_EQ(ClientWorld->GetAuthGameMode(), nullptr);
		ASSERT_TRUE(ClientWorld->GetGameState());
		EXPECT_TRUE(Cast<AEngineTestGameState>(ClientWorld->GetGameState()));
		EXPECT_EQ(UNetDriver::FindRemoteCopy(Server.GetWorld()->GetGameState(), Client.GetConnectionOnServer()), ClientWorld->GetGameState());

		const APlayerState* Here = Client.GetPlayerController()->PlayerState;
		const APlayerState* There = Client.GetControllerOnServer()->PlayerState;
		ASSERT_TRUE(Here && There);
		EXPECT_EQ(Here->GetPlayerName(), There->GetPlayerName());
		EXPECT_EQ(Here->GetPlayerId(), There->GetPlayerId());
	}

	TEST(ReplicationCheatsTest, ThePlayersOptionsDecideWhetherItsControllerHasACheatManager)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelPlayerOptions NoCheats;
		// The option belongs to a player, not to the host: the server's player and the second
		// client go without cheats while the first client keeps the default.
		NoCheats.bCheats = false;
		FQelHostedGame& Server = Host.StartListenServer(NoCheats);
		FQelHostedGame& WithCheats = Host.AddRemoteClient();
		FQelHostedGame& WithoutCheats = Host.AddRemoteClient(NoCheats);

		EXPECT_EQ(Server.GetPlayerController()->CheatManager, nullptr);
		// The decision holds for both copies of a controller, so the client's side never differs
		// from the server's.
		EXPECT_TRUE(Cast<UEngineTestCheatManager>(WithCheats.GetControllerOnServer()->CheatManager));
		EXPECT_TRUE(Cast<UEngineTestCheatManager>(WithCheats.GetPlayerController()->CheatManager));
		EXPECT_EQ(WithoutCheats.GetControllerOnServer()->CheatManager, nullptr);
		EXPECT_EQ(WithoutCheats.GetPlayerController()->CheatManager, nullptr);
	}

	TEST(ReplicationSpectatorTest, SpectatorsFlyASpectatorPawnOnlyWhereTheyAreLocal)
	{
		FQelGameHostOptions Options = MakeEngineTestOptions();
		// Has to be set before the host is built, since players get their pawns as the games
		// start.
		Options.bStartPlayersAsSpectators = true;
		FQelGameHost Host(Options);
		FQelHostedGame& Server = Host.StartListenServer();
		FQelHostedGame& Client = Host.AddRemoteClient();

		EXPECT_EQ(Server.GetPlayerController()->GetPawn(), nullptr);
		EXPECT_TRUE(Server.GetPlayerController()->GetSpectatorPawn());
		// Neither a pawn nor a spectator pawn exists on the server for a remote spectator.
		EXPECT_EQ(Client.GetControllerOnServer()->GetPawnOrSpectator(), nullptr);
		ASSERT_TRUE(Client.GetPlayerController()->GetSpectatorPawn());
		EXPECT_EQ(Client.GetPlayerController()->GetPawnOrSpectator(), Client.GetPlayerController()->GetSpectatorPawn());
		// Each local side makes its own spectator pawn, so it is not replicated.
		EXPECT_FALSE(Client.GetPlayerController()->GetSpectatorPawn()->GetIsReplicated());
	}

	TEST_F(ReplicationTest, ALeavingClientIsLoggedOutAndItsCopiesGoFromTheOthers)
	{
		FQelHostedGame& Other = Host.AddRemoteClient();
		// Weak pointers, because the test has to ask about these objects after they have been
		// destroyed.
		TWeakObjectPtr<APlayerController> ServerController = Client.GetControllerOnServer();
		TWeakObjectPtr<APawn> ServerPawn = ServerController->GetPawn();
		TWeakObjectPtr<AActor> PawnSeenByOther = Cast<AActor>(UNetDriver::FindRemoteCopy(ServerPawn.Get(), Other.GetConnectionOnServer()));
		ASSERT_TRUE(PawnSeenByOther.IsValid());
		const int32 ControllersBefore = Server.GetWorld()->GetNumPlayerControllers();

		Host.TearDown(Client);
		EXPECT_FALSE(Client.IsRunning());
		EXPECT_FALSE(ServerController.IsValid());
		EXPECT_FALSE(ServerPawn.IsValid());
		EXPECT_EQ(Server.GetWorld()->GetNumPlayerControllers(), ControllersBefore - 1);
		// The server's pawn is already gone, but the other client learns of it only with the next
		// pump, so its copy is still there.
		EXPECT_TRUE(PawnSeenByOther.IsValid());

		Host.PumpNetwork();
		EXPECT_FALSE(PawnSeenByOther.IsValid());
	}

	TEST(ReplicationDedicatedTest, ADedicatedServerHasNoLocalPlayersAndServesClients)
	{
		FQelGameHost Host(MakeEngineTestOptions());
		FQelHostedGame& Server = Host.StartDedicatedServer();
		FQelHostedGame& Client = Host.AddRemoteClient();

		EXPECT_EQ(Server.GetNetMode(), NM_DedicatedServer);
		EXPECT_EQ(Server.GetNumLocalPlayers(), 0);
		EXPECT_EQ(Server.GetViewportClient(), nullptr);
		// With no local player on the server, the joining client's controller is the first in the
		// world.
		EXPECT_EQ(Server.GetWorld()->GetFirstPlayerController(), Client.GetControllerOnServer());
		EXPECT_TRUE(Client.GetPlayerController()->IsLocalController());
	}
}
