// FQelSampleGame: the sample game running in the engine stand-in, as the demo host and the tests use it.
//
//   FQelSampleGame Game;                 // the engine (GEngine, a Slate application), nothing started yet
//   FString Error;
//   if (!Game.Start(Error)) { ... }      // the project, its console objects, assets and scripts, the console
//                                        // module, a listen server and one remote client
//   Game.GetClientPlayer()->ConsoleCommand(TEXT("r.ScreenPercentage"));
//   Game.Step();                         // one frame: ticker, game-thread queue, network, worlds
//
// Start declares the project (module "QelGame") and its plugin "QelDeveloperConsole" loaded from the
// project, registers the engine's console objects from the data table and the game's own, the game's
// primary assets and its scripts, then loads the console module through the module manager (a module that
// is not compiled in is skipped: the game still starts), and starts the worlds. The destructor undoes all of
// it, newest first: worlds and modules, scripts, assets, console objects, the show-flag and stat-group
// tables, the project. Game thread only; one at a time.
#pragma once

#include "CoreMinimal.h"
#include "Host/QelGameHost.h"
#include "QelGameConsoleObjects.h"

class APlayerController;
class IDetailsView;
class SWindow;

namespace QelGame
{
	// The project as the sample game declares it to the project and plugin managers: its module "QelGame"
	// and the plugin "QelDeveloperConsole" loaded from the project (replacing any earlier declaration).
	void DeclareSampleProject();
}

struct FQelSampleGameOptions
{
	// Load the table of the engine's console objects (7,208 objects; tests that do not need them save time).
	bool bEngineConsoleObjects = true;
	bool bScripts = true;
	bool bConsoleModule = true;
	// A listen server and this many remote clients.
	int32 RemoteClients = 1;
	FQelGameHostOptions Host;
};

// What Start loaded, for the demo host's opening lines.
struct FQelSampleGameCounts
{
	int32 EngineConsoleObjects = 0;
	int32 SkippedEngineConsoleObjects = 0;
	int32 ProjectConsoleObjects = 0;
	int32 Scripts = 0;
	int32 PrimaryAssets = 0;
	int32 Worlds = 0;
	bool bConsoleModule = false;
};

class FQelSampleGame
{
public:
	explicit FQelSampleGame(FQelSampleGameOptions InOptions = FQelSampleGameOptions());
	~FQelSampleGame();
	FQelSampleGame(const FQelSampleGame&) = delete;
	FQelSampleGame& operator=(const FQelSampleGame&) = delete;

	// False with the reason when the engine's console objects cannot be loaded; runs once.
	[[nodiscard]] bool Start(FString& OutError);

	void Step(float DeltaSeconds = 1.0f / 60.0f);
	// Steps Frames frames, then pumps the network until nothing is left in flight.
	void Settle(int32 Frames = 4);

	FQelGameHost& GetHost() { return *Host; }
	FQelHostedGame* GetServer() const { return Server; }
	FQelHostedGame* GetClient(int32 Index = 0) const;
	// The remote client's own player controller (on the client), or the server's when there is no client.
	APlayerController* GetClientPlayer() const;
	// The listen server's own player controller.
	APlayerController* GetServerPlayer() const;

	// The second window, "Editor Preferences": the details view of the console's settings, as the property
	// editor lays it out (with the console module's page when that module registered it). Showing adds it to
	// the application after the client's window, so the pointer goes to it, and gives it the keyboard focus;
	// hiding takes it out of the application again. Made on the first show; null while hidden.
	TSharedRef<SWindow> ShowPreferencesWindow();
	void HidePreferencesWindow();
	TSharedPtr<SWindow> GetPreferencesWindow() const;
	TSharedPtr<IDetailsView> GetPreferencesView() const { return PreferencesView; }

	const FQelSampleGameCounts& GetCounts() const { return Counts; }
	const QelGame::FConsoleObjectSet& GetEngineConsoleObjects() const { return EngineObjects; }
	const QelGame::FConsoleObjectSet& GetProjectConsoleObjects() const { return ProjectObjects; }

	// The game's primary assets: its maps and weapons.
	static void RegisterPrimaryAssets();

private:
	FQelSampleGameOptions Options;
	TUniquePtr<FQelGameHost> Host;
	QelGame::FConsoleObjectSet EngineObjects;
	QelGame::FConsoleObjectSet ProjectObjects;
	FQelHostedGame* Server = nullptr;
	TArray<FQelHostedGame*> Clients;
	FQelSampleGameCounts Counts;
	TSharedPtr<SWindow> PreferencesWindow;
	TSharedPtr<IDetailsView> PreferencesView;
	bool bPreferencesShown = false;
	bool bStarted = false;
	bool bScriptsRegistered = false;
};
