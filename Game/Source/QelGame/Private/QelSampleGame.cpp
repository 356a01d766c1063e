/*
 * Assembles a networked sample game: Start declares the project, fills the global registries,
 * loads the console module and then opens a listen server with its remote clients. After that the
 * object steps the host and hands out games and players. The destructor takes the global
 * registrations back in a fixed order, using bStarted and bScriptsRegistered to know what there is
 * to undo.
 */
#include "QelSampleGame.h"

#include "Engine/AssetManager.h"
#include "Interfaces/ProjectsHost.h"
#include "Modules/ModuleManager.h"
#include "QelGameCheats.h"
#include "Qel_ClassicConsole.h"
#include "QelGameLog.h"
#include "QelGamePlayerController.h"
#include "QelGameScripts.h"
#include "ShowFlags.h"
#include "Stats/Stats2.h"
#include "UObject/PrimaryAssetId.h"

#include <iterator>

namespace
{
	const TCHAR* const ConsoleModuleName = TEXT("QelDeveloperConsole");

	// Fills in only the classes the caller left unset, so a class chosen in the options wins over
	// the sample's own.
	FQelGameHostOptions WithGameClasses(FQelGameHostOptions Options)
	{
		if (!Options.PlayerControllerClass.Get())
		{
			Options.PlayerControllerClass = AQelGamePlayerController::StaticClass();
		}
		if (!Options.DefaultPawnClass.Get())
		{
			Options.DefaultPawnClass = AQelGameCharacter::StaticClass();
		}
		if (!Options.CheatManagerClass.Get())
		{
			Options.CheatManagerClass = UQelGameCheatManager::StaticClass();
		}
		// Lines typed into the engine's console run through the console session.
		if (!Options.ConsoleClass.Get())
		{
			Options.ConsoleClass = UQel_ClassicConsole::StaticClass();
		}
		return Options;
	}
}

namespace QelGame
{
	void DeclareSampleProject()
	{
		QelProjects::Reset();
		FProjectDescriptor Project;
		Project.Modules = {FModuleDescriptor(TEXT("QelGame"))};
		QelProjects::SetCurrentProject(Project);

		QelProjects::FPluginDeclaration Console;
		Console.Name = ConsoleModuleName;
		Console.BaseDir = FString(TEXT(QEL_ROOT_DIR)) / TEXT("Plugins/QelDeveloperConsole");
		Console.LoadedFrom = EPluginLoadedFrom::Project;
		Console.Modules = {FName(ConsoleModuleName)};
		if (!QelProjects::AddPlugin(Console))
		{
			// A failed declaration is only logged; Start goes on and checks for the module by
			// itself.
			UE_LOG(LogQelGame, Error, TEXT("The plugin %s could not be declared."), ConsoleModuleName);
		}
	}
}

namespace
{
	struct FSampleAsset
	{
		const TCHAR* Type;
		const TCHAR* Name;
		const TCHAR* Path;
	};

	// One row per asset. The registration loop and the reported count both follow this table, so a
	// new row needs no other change.
	const FSampleAsset SampleAssets[] = {
		{TEXT("Map"), TEXT("Arena"), TEXT("/Game/Maps/Arena.Arena")},
		{TEXT("Map"), TEXT("Docks"), TEXT("/Game/Maps/Docks.Docks")},
		{TEXT("Map"), TEXT("Foundry"), TEXT("/Game/Maps/Foundry.Foundry")},
		{TEXT("Weapon"), TEXT("Rifle"), TEXT("/Game/Weapons/Rifle.Rifle")},
		{TEXT("Weapon"), TEXT("Shotgun"), TEXT("/Game/Weapons/Shotgun.Shotgun")},
		{TEXT("Weapon"), TEXT("Pistol"), TEXT("/Game/Weapons/Pistol.Pistol")},
	};
}

// Host is built from the Options member, not from the moved-from parameter, so Options has to be
// declared before Host in the class.
FQelSampleGame::FQelSampleGame(FQelSampleGameOptions InOptions)
	: Options(std::move(InOptions))
	, Host(MakeUnique<FQelGameHost>(WithGameClasses(Options.Host)))
{
}

FQelSampleGame::~FQelSampleGame()
{
	// Hiding needs the window pointer, so it comes before the resets below.
	HidePreferencesWindow();
	// Its rows may hold the console's commands: they go before the modules do.
	PreferencesWindow.Reset();
	PreferencesView.Reset();
	// Worlds and modules first: the console module's shut-down still sees the scripts and objects it knew.
	Host.Reset();
	if (bScriptsRegistered)
	{
		QelGame::UnregisterScripts();
	}
	if (bStarted)
	{
		UAssetManager::Get().ClearPrimaryAssets();
	}
	ProjectObjects.Reset();
	EngineObjects.Reset();
	if (bStarted)
	{
		FEngineShowFlags::ResetShowFlagNames();
		FStatGroupGameThreadNotifier::Get().ResetStatGroupNames();
		QelProjects::Reset();
	}
}

bool FQelSampleGame::Start(FString& OutError)
{
	check(!bStarted);
	// Set before anything can fail, so that the destructor also cleans up after a Start that
	// returned early.
	bStarted = true;
	QelGame::DeclareSampleProject();

	if (Options.bEngineConsoleObjects)
	{
		if (!QelGame::LoadEngineConsoleObjects(EngineObjects, OutError))
		{
			// No server or client exists yet at this point, so the player getters return null
			// after a failed start.
			return false;
		}
		Counts.EngineConsoleObjects = EngineObjects.Num();
		Counts.SkippedEngineConsoleObjects = EngineObjects.GetSkipped().Num();
	}
	QelGame::RegisterProjectConsoleObjects(ProjectObjects);
	Counts.ProjectConsoleObjects = ProjectObjects.Num();

	RegisterPrimaryAssets();
	Counts.PrimaryAssets = static_cast<int32>(std::size(SampleAssets));

	if (Options.bScripts)
	{
		// Scripts are in place before the console module starts, mirroring the destructor, which
		// removes them after the modules are gone.
		Counts.Scripts = QelGame::RegisterScripts();
		bScriptsRegistered = true;
	}

	if (Options.bConsoleModule)
	{
		Counts.bConsoleModule = FModuleManager::Get().ModuleExists(FName(ConsoleModuleName));
		if (!Counts.bConsoleModule)
		{
			UE_LOG(LogQelGame, Warning, TEXT("The console module is not compiled in; the game starts without it."));
		}
		// Without the module the list is empty, and the host is still asked to start its modules.
		const TArray<FName> Modules = Counts.bConsoleModule ? TArray<FName>{FName(ConsoleModuleName)} : TArray<FName>{};
		if (!Host->StartModules(Modules))
		{
			UE_LOG(LogQelGame, Warning, TEXT("The console module could not be loaded; the game starts without it."));
			// Cleared again so that the counts tell whether the module is really running, not just
			// whether it was compiled in.
			Counts.bConsoleModule = false;
		}
	}

	Server = &Host->StartListenServer();
	// Zero or a negative number of remote clients leaves just the listen server.
	for (int32 Index = 0; Index < Options.RemoteClients; ++Index)
	{
		Clients.Add(&Host->AddRemoteClient());
	}
	Counts.Worlds = Host->GetGames().Num();
	Settle();
	return true;
}

void FQelSampleGame::Step(float DeltaSeconds)
{
	Host->Step(DeltaSeconds);
}

void FQelSampleGame::Settle(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		Host->Step();
	}
	// The frames may leave traffic under way, so the network is pumped until idle before control
	// returns to the caller.
	Host->PumpNetworkUntilIdle();
}

FQelHostedGame* FQelSampleGame::GetClient(int32 Index) const
{
	// An index outside the list, negative ones included, gives null.
	return Clients.IsValidIndex(Index) ? Clients[Index] : nullptr;
}

APlayerController* FQelSampleGame::GetClientPlayer() const
{
	if (const FQelHostedGame* Client = GetClient())
	{
		return Client->GetPlayerController();
	}
	// The server's player stands in only when there is no client at all. A client that has no
	// player controller does not fall back to it.
	return GetServerPlayer();
}

APlayerController* FQelSampleGame::GetServerPlayer() const
{
	return Server ? Server->GetPlayerController() : nullptr;
}

void FQelSampleGame::RegisterPrimaryAssets()
{
	UAssetManager& AssetManager = UAssetManager::Get();
	for (const FSampleAsset& Asset : SampleAssets)
	{
		// The first row becomes the asset id Map:Arena, pointing at /Game/Maps/Arena.Arena.
		AssetManager.AddPrimaryAsset(FPrimaryAssetId(FPrimaryAssetType(Asset.Type), FName(Asset.Name)), FSoftObjectPath(Asset.Path));
	}
}
