/*
 * Runs one or more games in a single process: standalone, or a server with remote clients, each
 * with its own world, game instance and, unless it is a dedicated server, viewport. FQelGameHost
 * creates the global engine, starts games through StartGame, logs players in and moves everything
 * forward in Step. FQelHostedGame is a handle whose getters give null or a neutral value once its
 * game is torn down. Handles stay in Games until the host goes, so references to them outlive
 * TearDown. The server has to start before its clients.
 */
#include "Host/QelGameHost.h"

#include "Async/Async.h"
#include "Containers/Ticker.h"
#include "CoreGlobals.h"
#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

UWorld* FQelHostedGame::GetWorld() const
{
	return World.Get();
}

UGameInstance* FQelHostedGame::GetGameInstance() const
{
	return GameInstance.Get();
}

UGameViewportClient* FQelHostedGame::GetViewportClient() const
{
	return ViewportClient.Get();
}

UNetConnection* FQelHostedGame::GetConnectionOnServer() const
{
	return ConnectionOnServer.Get();
}

// Without a world it reports standalone, so callers need not test for a game that has ended first.
ENetMode FQelHostedGame::GetNetMode() const
{
	const UWorld* Current = GetWorld();
	return Current ? Current->GetNetMode() : NM_Standalone;
}

FWorldContext* FQelHostedGame::GetWorldContext() const
{
	return GEngine ? GEngine->GetWorldContextFromWorld(GetWorld()) : nullptr;
}

UConsole* FQelHostedGame::GetConsole() const
{
	const UGameViewportClient* Viewport = GetViewportClient();
	return Viewport ? Viewport->ViewportConsole.Get() : nullptr;
}

TSharedPtr<SViewport> FQelHostedGame::GetViewportWidget() const
{
	const UGameViewportClient* Viewport = GetViewportClient();
	return Viewport ? Viewport->GetGameViewportWidget() : nullptr;
}

TSharedPtr<SWindow> FQelHostedGame::GetWindow() const
{
	const UGameViewportClient* Viewport = GetViewportClient();
	return Viewport ? Viewport->GetWindow() : nullptr;
}

UNetDriver* FQelHostedGame::GetNetDriver() const
{
	const UWorld* Current = GetWorld();
	return Current ? Current->GetNetDriver() : nullptr;
}

int32 FQelHostedGame::GetNumLocalPlayers() const
{
	const UGameInstance* Instance = GetGameInstance();
	return Instance ? Instance->GetNumLocalPlayers() : 0;
}

ULocalPlayer* FQelHostedGame::GetLocalPlayer(int32 Index) const
{
	const UGameInstance* Instance = GetGameInstance();
	return Instance ? Instance->GetLocalPlayerByIndex(Index) : nullptr;
}

APlayerController* FQelHostedGame::GetPlayerController(int32 Index) const
{
	const ULocalPlayer* Player = GetLocalPlayer(Index);
	return Player ? Player->PlayerController.Get() : nullptr;
}

// Null on a server: only a client's driver has a connection to a server. The server's end of a
// client's link is ConnectionOnServer.
UNetConnection* FQelHostedGame::GetServerConnection() const
{
	const UNetDriver* Driver = GetNetDriver();
	return (Driver && !Driver->IsServer()) ? Driver->ServerConnection.Get() : nullptr;
}

// The server's controller for this client, which lives in the server's world; GetPlayerController
// gives the client's own copy of it.
APlayerController* FQelHostedGame::GetControllerOnServer() const
{
	const UNetConnection* Connection = GetConnectionOnServer();
	return Connection ? Connection->PlayerController.Get() : nullptr;
}

// Sets up the process-wide state that the games share. The check on GEngine keeps a second host
// from taking over the engine of a living one.
FQelGameHost::FQelGameHost(FQelGameHostOptions InOptions)
	: Options(std::move(InOptions))
{
	checkf(!GEngine, TEXT("one game host at a time"));
	// A cook also counts as a commandlet, so bCookCommandlet alone turns both flags on.
	QelRuntime::SetRunningCommandlet(Options.bCommandlet || Options.bCookCommandlet, Options.bCookCommandlet);
	if (Options.bSlateApplication && !FSlateApplication::IsInitialized())
	{
		FSlateApplication::Create();
		// Remembered so that the destructor shuts down Slate only if this host made it, and leaves
		// an application that was already there running.
		bMadeSlateApplication = true;
	}
	// The root flag keeps the engine out of garbage collection; the destructor has to take it off
	// again before the engine can be collected.
	GEngine = NewObject<UEngine>(GetTransientPackage(), FName(TEXT("Engine")), RF_MarkAsRootSet);
	if (Options.ConsoleClass.Get())
	{
		GEngine->ConsoleClass = Options.ConsoleClass;
	}
}

// Undoes the set-up in an order that matters: games, modules, engine, garbage, Slate. Games go
// newest first, so clients end before the server they were added to.
FQelGameHost::~FQelGameHost()
{
	for (int32 Index = Games.Num() - 1; Index >= 0; --Index)
	{
		TearDown(*Games[Index]);
	}
	if (bStartedModules)
	{
		StopModules();
	}
	if (GEngine)
	{
		GEngine->ClearOnScreenDebugMessages();
		GEngine->RemoveFromRoot();
		GEngine->MarkAsGarbage();
		GEngine = nullptr;
	}
	// Collected while Slate still runs, because a viewport client that is destroyed here detaches
	// its viewport and may have a window to close.
	CollectGarbage();
	if (bMadeSlateApplication && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Shutdown();
	}
	QelRuntime::SetRunningCommandlet(false, false);
}

bool FQelGameHost::StartModules(const TArray<FName>& ModuleNames)
{
	// Set before loading, so that the destructor also shuts modules down after a load that only
	// partly succeeded.
	bStartedModules = true;
	return FModuleManager::Get().LoadModulesAndCompleteLoadingPhases(ModuleNames);
}

void FQelGameHost::StopModules()
{
	if (!bStartedModules)
	{
		return;
	}
	// Cleared first, so a second call, or the destructor after an explicit call, neither
	// broadcasts the exit nor shuts modules down again.
	bStartedModules = false;
	FCoreDelegates::OnPreExit.Broadcast();
	FModuleManager::Get().ShutdownAllModules();
}

// Gives each game's world a name of its own. For the map Arena, play in editor gives
// UEDPIE_0_Arena and UEDPIE_1_Arena; otherwise the first is plain Arena and the next Arena_1.
FString FQelGameHost::MakeWorldName(int32 Instance) const
{
	if (Options.bPlayInEditor)
	{
		return FString::Printf(TEXT("UEDPIE_%d_%s"), Instance, *Options.MapName);
	}
	return Instance == 0 ? Options.MapName : FString::Printf(TEXT("%s_%d"), *Options.MapName, Instance);
}

// Overrides only what the options name, so an unset class leaves the game mode's own choice. The
// spectator option can turn that start on but not off.
void FQelGameHost::ApplyClassOptions(AGameModeBase& GameMode) const
{
	if (Options.PlayerControllerClass.Get())
	{
		GameMode.PlayerControllerClass = Options.PlayerControllerClass;
	}
	if (Options.DefaultPawnClass.Get())
	{
		GameMode.DefaultPawnClass = Options.DefaultPawnClass;
	}
	if (Options.HUDClass.Get())
	{
		GameMode.HUDClass = Options.HUDClass;
	}
	if (Options.PlayerStateClass.Get())
	{
		GameMode.PlayerStateClass = Options.PlayerStateClass;
	}
	if (Options.GameStateClass.Get())
	{
		GameMode.GameStateClass = Options.GameStateClass;
	}
	if (Options.bStartPlayersAsSpectators)
	{
		GameMode.bStartPlayersAsSpectators = true;
	}
}

// Builds a game up to BeginPlay but without players; the callers add those. The order matters: the
// world must know its game instance, net driver and game mode before play begins.
FQelHostedGame& FQelGameHost::StartGame(ENetMode NetMode)
{
	check(GEngine);
	// Counts up and is not reused after a game ends, so later worlds do not repeat the name of an
	// earlier one.
	const int32 Instance = NextInstance++;
	FWorldContext& Context = GEngine->CreateNewWorldContext(Options.bPlayInEditor ? EWorldType::PIE : EWorldType::Game);
	Context.PIEInstance = Options.bPlayInEditor ? Instance : -1;

	UWorld* World = UWorld::CreateWorld(Context.WorldType, FName(*MakeWorldName(Instance)));
	Context.SetCurrentWorld(World);

	UClass* GameInstanceClass = Options.GameInstanceClass.Get() ? Options.GameInstanceClass.Get() : UGameInstance::StaticClass();
	UGameInstance* GameInstance = NewObject<UGameInstance>(GEngine, GameInstanceClass);
	GameInstance->SetWorldContext(&Context);
	if (Options.LocalPlayerClass.Get())
	{
		// Set before the first CreateLocalPlayer, or that player would not be made from the chosen
		// class.
		GameInstance->LocalPlayerClass = Options.LocalPlayerClass;
	}
	Context.OwningGameInstance = GameInstance;
	World->SetGameInstance(GameInstance);

	// A dedicated server has no viewport, so its console, window and viewport getters give null.
	if (NetMode != NM_DedicatedServer)
	{
		UGameViewportClient* Viewport = NewObject<UGameViewportClient>(GEngine);
		Viewport->SetWorld(World);
		Context.GameViewport = Viewport;
		Viewport->Init(GameInstance);
		// The engine's main viewport is that of the first game that has one; later games do not
		// replace it.
		if (!GEngine->GameViewport)
		{
			GEngine->GameViewport = Viewport;
		}
	}
	GameInstance->Init();

	// A standalone game gets no net driver, and GetNetDriver returns null for it.
	if (NetMode == NM_ListenServer || NetMode == NM_DedicatedServer || NetMode == NM_Client)
	{
		UNetDriver* Driver = NewObject<UNetDriver>(World);
		if (NetMode == NM_Client)
		{
			Driver->InitAsClient(World);
		}
		else
		{
			Driver->InitAsServer(World, NetMode == NM_DedicatedServer);
		}
	}
	// Game modes exist only where the game has authority. A client learns about the game from the
	// actors the server replicates to it.
	if (NetMode != NM_Client)
	{
		if (AGameModeBase* GameMode = World->SetGameMode(Options.GameModeClass))
		{
			// Has to happen before BeginPlay and before any login, so that players and their pawns
			// are made from the overriding classes.
			ApplyClassOptions(*GameMode);
		}
	}
	World->BeginPlay();

	TUniquePtr<FQelHostedGame> Game = MakeUnique<FQelHostedGame>();
	Game->World = World;
	Game->GameInstance = GameInstance;
	Game->ViewportClient = Context.GameViewport;
	// Refers to the game object itself, not to the pointer, so it stays valid when the pointer
	// moves into Games and when that array grows.
	FQelHostedGame& Result = *Game;
	Games.Add(std::move(Game));

	// A new game's window takes the keyboard focus when nothing else has it, as a freshly opened game does.
	const TSharedPtr<SViewport> ViewportWidget = Result.GetViewportWidget();
	if (ViewportWidget && FSlateApplication::IsInitialized() && !FSlateApplication::Get().GetKeyboardFocusedWidget())
	{
		FSlateApplication::Get().SetKeyboardFocus(ViewportWidget);
	}
	return Result;
}

void FQelGameHost::SetUpController(APlayerController& Controller, const FQelPlayerOptions& PlayerOptions) const
{
	// CheatClass is set before AddCheats so that the cheat manager is made from the chosen class.
	if (Options.CheatManagerClass.Get())
	{
		Controller.CheatClass = Options.CheatManagerClass;
	}
	if (PlayerOptions.bCheats)
	{
		Controller.AddCheats(true);
	}
	if (!PlayerOptions.PlayerName.IsEmpty() && Controller.PlayerState)
	{
		Controller.PlayerState->SetPlayerName(PlayerOptions.PlayerName);
	}
}

// Creates the controller for a local player through the game mode's login. A refusal stops the
// program, with the game mode's reason in the message.
void FQelGameHost::LogIn(FQelHostedGame& Game, ULocalPlayer* Player, const FQelPlayerOptions& PlayerOptions)
{
	UWorld* World = Game.GetWorld();
	FString Error;
	APlayerController* Controller = World->SpawnPlayActor(Player, ROLE_SimulatedProxy, Error);
	checkf(Controller, TEXT("the game mode refused a local player: %s"), *Error);
	SetUpController(*Controller, PlayerOptions);
}

namespace
{
	ULocalPlayer* AddPlayerToGame(FQelHostedGame& Game)
	{
		UGameInstance* GameInstance = Game.GetGameInstance();
		FString Error;
		// The last argument asks for no controller: LogIn spawns it on a standalone game or
		// server, and on a client it arrives by replication. The new player's id is the current
		// player count, so the first gets 0.
		ULocalPlayer* Player = GameInstance->CreateLocalPlayer(GameInstance->GetNumLocalPlayers(), Error, false);
		checkf(Player, TEXT("no local player: %s"), *Error);
		return Player;
	}
}

FQelHostedGame& FQelGameHost::StartStandalone(const FQelPlayerOptions& PlayerOptions)
{
	FQelHostedGame& Game = StartGame(NM_Standalone);
	LogIn(Game, AddPlayerToGame(Game), PlayerOptions);
	return Game;
}

FQelHostedGame& FQelGameHost::StartListenServer(const FQelPlayerOptions& PlayerOptions)
{
	checkf(!GetServer(), TEXT("the host runs one server"));
	FQelHostedGame& Game = StartGame(NM_ListenServer);
	LogIn(Game, AddPlayerToGame(Game), PlayerOptions);
	return Game;
}

FQelHostedGame& FQelGameHost::StartDedicatedServer()
{
	checkf(!GetServer(), TEXT("the host runs one server"));
	return StartGame(NM_DedicatedServer);
}

// Starts a client game, links it to the server and logs it in, so it returns with its controller
// already in place.
FQelHostedGame& FQelGameHost::AddRemoteClient(const FQelPlayerOptions& PlayerOptions)
{
	FQelHostedGame* Server = GetServer();
	checkf(Server, TEXT("a remote client needs a running server"));
	FQelHostedGame& Client = StartGame(NM_Client);
	Client.bRemoteClient = true;
	Client.Server = Server;
	// Has to come before replication, which looks for a local player without a controller to
	// attach the new controller to.
	AddPlayerToGame(Client);

	UNetDriver* ServerDriver = Server->GetNetDriver();
	UNetConnection* ConnectionOnServer = ServerDriver->AcceptConnection(Client.GetNetDriver());
	Client.ConnectionOnServer = ConnectionOnServer;

	FString Error;
	APlayerController* Controller = Server->GetWorld()->SpawnPlayActor(ConnectionOnServer, ROLE_AutonomousProxy, Error);
	checkf(Controller, TEXT("the game mode refused a client: %s"), *Error);
	SetUpController(*Controller, PlayerOptions);

	// The handshake: the client gets its copies, then what the server sent it while logging it in (a pump
	// would deliver every other link's calls too).
	ServerDriver->ReplicateActorsTo(ConnectionOnServer);
	// The queue on the server's end holds the calls going to this client. The count is read once,
	// so a call queued during delivery waits for a later pump.
	UNetDriver::DeliverCalls(ConnectionOnServer, ConnectionOnServer->GetQueuedCallCount());
	return Client;
}

ULocalPlayer* FQelGameHost::AddLocalPlayer(FQelHostedGame& Game, const FQelPlayerOptions& PlayerOptions)
{
	// A remote client is refused because its controllers must come from the server's login; a
	// dedicated server has no local players.
	checkf(Game.IsRunning() && !Game.bRemoteClient && Game.GetNetMode() != NM_DedicatedServer, TEXT("local players join a standalone game or a listen server"));
	ULocalPlayer* Player = AddPlayerToGame(Game);
	LogIn(Game, Player, PlayerOptions);
	return Player;
}

bool FQelGameHost::RemoveLocalPlayer(ULocalPlayer* Player)
{
	UGameInstance* GameInstance = Player ? Player->GetGameInstance() : nullptr;
	return GameInstance && GameInstance->RemoveLocalPlayer(Player);
}

// Ends one game and clears its handle. Calling it for a game that has already ended does nothing.
void FQelGameHost::TearDown(FQelHostedGame& Game)
{
	if (!Game.IsRunning())
	{
		return;
	}
	// A server takes its clients down first, while its world and connections still exist. Clients
	// do not enter this branch, so the recursion is one level deep.
	if (!Game.bRemoteClient && Game.GetNetMode() != NM_Standalone)
	{
		for (int32 Index = Games.Num() - 1; Index >= 0; --Index)
		{
			if (Games[Index]->Server == &Game)
			{
				TearDown(*Games[Index]);
			}
		}
	}
	if (GEngine)
	{
		GEngine->DestroyWorldContext(Game.GetWorld());
	}
	Game.World.Reset();
	Game.GameInstance.Reset();
	Game.ViewportClient.Reset();
	Game.ConnectionOnServer.Reset();
}

// Finds the one running server. A standalone game is passed over because of its net mode, so it
// can run beside a server.
FQelHostedGame* FQelGameHost::GetServer() const
{
	for (const TUniquePtr<FQelHostedGame>& Game : Games)
	{
		if (Game->IsRunning() && !Game->bRemoteClient)
		{
			const ENetMode Mode = Game->GetNetMode();
			if (Mode == NM_ListenServer || Mode == NM_DedicatedServer)
			{
				return Game.Get();
			}
		}
	}
	return nullptr;
}

TArray<FQelHostedGame*> FQelGameHost::GetGames() const
{
	TArray<FQelHostedGame*> Result;
	for (const TUniquePtr<FQelHostedGame>& Game : Games)
	{
		Result.Add(Game.Get());
	}
	return Result;
}

// One pump on the server's driver serves both directions and every client; without a server it
// returns 0.
int32 FQelGameHost::PumpNetwork()
{
	FQelHostedGame* Server = GetServer();
	UNetDriver* Driver = Server ? Server->GetNetDriver() : nullptr;
	return Driver ? Driver->Pump() : 0;
}

// Repeats because a delivered call may queue an answer that only the next pump carries. MaxPumps
// bounds the loop when two sides keep answering each other.
int32 FQelGameHost::PumpNetworkUntilIdle(int32 MaxPumps)
{
	int32 Delivered = 0;
	for (int32 Pump = 0; Pump < MaxPumps; ++Pump)
	{
		const int32 ThisPump = PumpNetwork();
		Delivered += ThisPump;
		if (ThisPump == 0)
		{
			break;
		}
	}
	return Delivered;
}

// One frame for the whole process. The network is pumped before the worlds tick, so a tick sees
// the calls and copies that have just arrived, while calls made during a tick travel in the next
// step.
void FQelGameHost::Step(float DeltaSeconds)
{
	FTSTicker::GetCoreTicker().Tick(DeltaSeconds);
	QelGameThread::PumpQueue();
	PumpNetwork();
	for (const TUniquePtr<FQelHostedGame>& Game : Games)
	{
		// Games that were torn down stay in the list with a null world and are passed over here.
		if (UWorld* World = Game->GetWorld())
		{
			World->Tick(DeltaSeconds);
		}
	}
	if (GEngine)
	{
		GEngine->Tick(DeltaSeconds);
	}
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().Tick(DeltaSeconds);
	}
	// Raised last, so everything in this step sees the same frame number.
	++GFrameCounter;
}
