// FQelGameHost: the host of the engine stand-in for tests and the demo. It makes GEngine, runs games in
// world contexts (in the order they were started, like the clients of a play-in-editor session) and steps
// the loop deterministically.
//
//   FQelGameHost Host;                                   // GEngine, a Slate application
//   FQelHostedGame& Game = Host.StartStandalone();       // one world, one local player with a controller
//   FQelHostedGame& Server = Host.StartListenServer();   // or: the server with its own local player
//   FQelHostedGame& Client = Host.AddRemoteClient();     // a client world connected to the server
//   Host.AddLocalPlayer(Game);                           // split screen: a second local player
//   Host.Step();                                         // ticker, game-thread queue, network, worlds
//
// - Every game that shows anything has a game instance, a game viewport client (with its SViewport in a
//   window of the Slate application, and a console of the options' ConsoleClass) and local players. A
//   dedicated server has none of these.
// - On a server or standalone the game mode logs each player in: a controller with a player state, a HUD
//   where the controller is local, a pawn (or a spectator pawn), and a cheat manager when the player's
//   options allow cheats. AddRemoteClient connects the new client, replicates to it and delivers the calls
//   its log-in sent it, so that it returns with the client's controller, pawn, player state, HUD and game
//   state in place; every other remote call waits for the network to be pumped.
// - TearDown tears the game's world down (UWorld::BeginTearDown: flag, broadcast, end of play, local players
//   removed) and forgets its context; a server's clients go first. The destructor tears every game down
//   (newest first), stops the modules it started, lets GEngine go and collects garbage.
// Game thread only; one host at a time.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Engine/EngineTypes.h"

class AGameModeBase;
class AGameStateBase;
class AHUD;
class APawn;
class APlayerController;
class APlayerState;
class SViewport;
class SWindow;
class UCheatManager;
class UConsole;
class UGameInstance;
class UGameViewportClient;
class ULocalPlayer;
class UNetConnection;
class UNetDriver;
class UWorld;
struct FWorldContext;

struct FQelGameHostOptions
{
	// Make a Slate application when none runs (and shut it down at the end).
	bool bSlateApplication = true;
	// Set the commandlet flags before anything starts.
	bool bCommandlet = false;
	bool bCookCommandlet = false;
	// Play-in-editor contexts (worlds "UEDPIE_<n>_<MapName>") or game contexts (worlds "<MapName>", then
	// "<MapName>_<n>").
	bool bPlayInEditor = true;
	FString MapName = TEXT("Arena");

	// The classes of the games; a null class keeps the game mode's (or the engine's) default.
	TSubclassOf<AGameModeBase> GameModeClass;
	TSubclassOf<APlayerController> PlayerControllerClass;
	TSubclassOf<APawn> DefaultPawnClass;
	TSubclassOf<AHUD> HUDClass;
	TSubclassOf<APlayerState> PlayerStateClass;
	TSubclassOf<AGameStateBase> GameStateClass;
	TSubclassOf<UCheatManager> CheatManagerClass;
	TSubclassOf<UConsole> ConsoleClass;
	TSubclassOf<UGameInstance> GameInstanceClass;
	TSubclassOf<ULocalPlayer> LocalPlayerClass;
	bool bStartPlayersAsSpectators = false;
};

// One player's settings.
struct FQelPlayerOptions
{
	// The controller gets a cheat manager (on the server and on its owning client).
	bool bCheats = true;
	FString PlayerName;
};

// One game started by the host: a world context with its world and what lives in it. Its pointers go null
// once the game is torn down.
class FQelHostedGame
{
public:
	bool IsRunning() const { return World.IsValid(); }
	ENetMode GetNetMode() const;
	UWorld* GetWorld() const;
	FWorldContext* GetWorldContext() const;
	UGameInstance* GetGameInstance() const;
	UGameViewportClient* GetViewportClient() const;
	UConsole* GetConsole() const;
	TSharedPtr<SViewport> GetViewportWidget() const;
	TSharedPtr<SWindow> GetWindow() const;
	UNetDriver* GetNetDriver() const;

	int32 GetNumLocalPlayers() const;
	ULocalPlayer* GetLocalPlayer(int32 Index = 0) const;
	// The controller the local player drives now.
	APlayerController* GetPlayerController(int32 Index = 0) const;

	// A remote client's link: its end, and the server's end with the server's controller for it.
	UNetConnection* GetServerConnection() const;
	UNetConnection* GetConnectionOnServer() const;
	APlayerController* GetControllerOnServer() const;

private:
	friend class FQelGameHost;

	TWeakObjectPtr<UWorld> World;
	TWeakObjectPtr<UGameInstance> GameInstance;
	TWeakObjectPtr<UGameViewportClient> ViewportClient;
	TWeakObjectPtr<UNetConnection> ConnectionOnServer;
	FQelHostedGame* Server = nullptr;
	bool bRemoteClient = false;
};

class FQelGameHost
{
public:
	explicit FQelGameHost(FQelGameHostOptions InOptions = FQelGameHostOptions());
	~FQelGameHost();
	FQelGameHost(const FQelGameHost&) = delete;
	FQelGameHost& operator=(const FQelGameHost&) = delete;

	const FQelGameHostOptions& GetOptions() const { return Options; }

	// Modules: loads them in order and completes the loading phases (FCoreDelegates::
	// OnAllModuleLoadingPhasesComplete); false when one could not be loaded. StopModules broadcasts
	// FCoreDelegates::OnPreExit and shuts every module down; the destructor does it when StartModules ran.
	[[nodiscard]] bool StartModules(const TArray<FName>& ModuleNames);
	void StopModules();

	FQelHostedGame& StartStandalone(const FQelPlayerOptions& PlayerOptions = FQelPlayerOptions());
	FQelHostedGame& StartListenServer(const FQelPlayerOptions& PlayerOptions = FQelPlayerOptions());
	FQelHostedGame& StartDedicatedServer();
	// Needs a running server (a programmer error otherwise).
	FQelHostedGame& AddRemoteClient(const FQelPlayerOptions& PlayerOptions = FQelPlayerOptions());
	// Another local player in a standalone or listen-server game; on the server it is logged in at once.
	ULocalPlayer* AddLocalPlayer(FQelHostedGame& Game, const FQelPlayerOptions& PlayerOptions = FQelPlayerOptions());
	bool RemoveLocalPlayer(ULocalPlayer* Player);
	void TearDown(FQelHostedGame& Game);

	FQelHostedGame* GetServer() const;
	// Every game started, running or not, in start order.
	TArray<FQelHostedGame*> GetGames() const;

	// One frame: the core ticker, the game-thread queue, the network, the worlds and GEngine, then the
	// Slate application; GFrameCounter counts it at its end.
	void Step(float DeltaSeconds = 1.0f / 60.0f);
	// The network step alone (UNetDriver::Pump of the server); returns the calls delivered.
	int32 PumpNetwork();
	// Pumps until nothing is left to deliver (at most MaxPumps times); returns the calls delivered.
	int32 PumpNetworkUntilIdle(int32 MaxPumps = 16);

private:
	FQelHostedGame& StartGame(ENetMode NetMode);
	void LogIn(FQelHostedGame& Game, ULocalPlayer* Player, const FQelPlayerOptions& PlayerOptions);
	// The host's cheat manager class, the player's cheats and name, for a local player and a remote client alike.
	void SetUpController(APlayerController& Controller, const FQelPlayerOptions& PlayerOptions) const;
	void ApplyClassOptions(AGameModeBase& GameMode) const;
	FString MakeWorldName(int32 Instance) const;

	FQelGameHostOptions Options;
	TArray<TUniquePtr<FQelHostedGame>> Games;
	int32 NextInstance = 0;
	bool bStartedModules = false;
	bool bMadeSlateApplication = false;
};
