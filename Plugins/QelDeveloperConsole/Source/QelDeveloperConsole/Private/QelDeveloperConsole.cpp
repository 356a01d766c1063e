/*
 * Connects the console to the engine at start-up, disconnects it at shut-down, and turns a
 * shortcut key or a console command into a toggle of one player's console. StartupModule binds the
 * engine delegates; the registry is first built in OnAllModulesLoaded and again after each script
 * reload. The handles kept on the module let StopModuleHooks and ShutdownModule remove those
 * bindings. IsEnabled decides whether the script define is present, the key pre-processor is
 * registered and the command does anything. The shortcut finds its console by keyboard focus, the
 * command by its world.
 */
#include "QelDeveloperConsole.h"

#include "AngelscriptSettings.h"
#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "CoreGlobals.h"
#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/IConsoleManager.h"
#include "Misc/CommandLine.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Parse.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Qel_ConsoleCommandSet.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleEditorSettingsCustomization.h"
#include "Qel_ConsoleFavourites.h"
#include "Qel_ConsoleNativeDefaults.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsolePersistence.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleSubsystem.h"
#include "Widgets/SViewport.h"

IMPLEMENT_MODULE(FQelDeveloperConsoleModule, QelDeveloperConsole)

namespace
{
	const TCHAR* const ScriptDefine = TEXT("QEL_DEVELOPER_CONSOLE");
	const TCHAR* const PropertyEditorName = TEXT("PropertyEditor");

	// A static object registers the command when the module's binary loads, before StartupModule
	// and whether or not the console is enabled; the handler therefore asks IsEnabled itself.
	FAutoConsoleCommandWithWorldArgsAndOutputDevice ToggleConsoleCommandObject(
		TEXT("pw.Debug.Console.Toggle"),
		TEXT("Open or close the developer console for the local player, even when its shortcut is unassigned."),
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateStatic(&QelConsole::ToggleConsoleCommand),
		ECVF_Default);

	// Clears the handle after removal, so a second call does nothing. A handle that was never
	// bound, such as CommandletPostMainHandle outside commandlets, is skipped as well.
	template <typename DelegateType>
	void RemoveListener(DelegateType& Delegate, FDelegateHandle& Handle)
	{
		if (Handle.IsValid())
		{
			Delegate.Remove(Handle);
			Handle.Reset();
		}
	}
}

bool FQel_ConsoleRuntime::IsEnabled()
{
	// The first call runs the lambda and fixes the answer; C++ makes concurrent first callers wait
	// for it.
	static const bool bEnabled = []
	{
		// Tested before the switch, so a commandlet started with -NoDeveloperConsole still gets
		// true.
		if (IsRunningCommandlet())
		{
			return true;
		}
		if (FParse::Param(FCommandLine::Get(), TEXT("NoDeveloperConsole")))
		{
			return false;
		}
		return GetDefault<UQel_ConsoleEditorSettings>()->bEnabled;
	}();
	return bEnabled;
}

// Defined here because the header only forward-declares FQel_ConsoleLogCapture, and TUniquePtr
// needs the complete type to delete it.
FQelDeveloperConsoleModule::~FQelDeveloperConsoleModule() = default;

void FQelDeveloperConsoleModule::StartupModule()
{
	if (FSlateApplication::IsInitialized() && !IsRunningCommandlet())
	{
		FQel_ConsoleCommandSet::Register();
		FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(PropertyEditorName);
		// Kept for ShutdownModule, which unregisters the layout by this name; None there means
		// that nothing was registered.
		CustomizedClassName = UQel_ConsoleEditorSettings::StaticClass()->GetFName();
		PropertyEditor.RegisterCustomClassLayout(CustomizedClassName, FOnGetDetailCustomizationInstance::CreateStatic(&FQel_ConsoleEditorSettingsCustomization::MakeInstance));
	}

	PreExitFavouritesHandle = FCoreDelegates::OnPreExit.AddStatic(&FQel_ConsoleFavourites::Shutdown);

	// Changes the settings' default object in memory. AddUnique avoids a second copy of a define
	// that is already listed, and Remove also drops one that was there before.
	TArray<FString>& Defines = GetMutableDefault<UAngelscriptSettings>()->PreprocessorDefines;
	if (FQel_ConsoleRuntime::IsEnabled())
	{
		Defines.AddUnique(ScriptDefine);
	}
	else
	{
		Defines.Remove(ScriptDefine);
	}

	// AddRaw keeps a bare pointer to this module, so these bindings must be removed before the
	// module object is destroyed.
	PreExitTeardownHandle = FCoreDelegates::OnPreExit.AddRaw(this, &FQelDeveloperConsoleModule::StopModuleHooks);
	AllModulesLoadedHandle = FCoreDelegates::OnAllModuleLoadingPhasesComplete.AddRaw(this, &FQelDeveloperConsoleModule::OnAllModulesLoaded);

	// Commandlets get no world listener, log capture or key pre-processor, but the bindings above
	// still build their registry through OnAllModulesLoaded.
	if (IsRunningCommandlet())
	{
		return;
	}

	WorldTeardownHandle = FWorldDelegates::OnWorldBeginTearDown.AddLambda([](UWorld* World)
		{
			// Never makes a registry: a world that goes before the first rebuild has nothing to cancel.
			if (UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry())
			{
				Registry->CancelExecutions(World);
			}
		});

	if (LogCapture && GLog)
	{
		// A device deleted while the log still holds it would be called after its death.
		GLog->RemoveOutputDevice(LogCapture.Get());
	}
	LogCapture = MakeUnique<FQel_ConsoleLogCapture>();
	GLog->AddOutputDevice(LogCapture.Get());

	if (FQel_ConsoleRuntime::IsEnabled() && FSlateApplication::IsInitialized())
	{
		InputProcessor = MakeShared<FQel_ConsoleInputProcessor>();
		// First, so that the shortcut is seen before every other pre-processor.
		FSlateApplication::Get().RegisterInputPreProcessor(InputProcessor, 0);
	}
}

void FQelDeveloperConsoleModule::OnAllModulesLoaded()
{
	check(IsInGameThread());
	QelConsole::ExportNativeDefaults();
	if (!IsRunningCommandlet())
	{
		QelConsole::PreloadExportedDefaults();
	}
	RebuildDefinitions(TEXT("Startup"));
	if (IsRunningCommandlet())
	{
		// In a commandlet, ReportValidation also runs after the commandlet's Main has returned.
		CommandletPostMainHandle = FCoreDelegates::OnCommandletPostMain.AddRaw(this, &FQelDeveloperConsoleModule::ReportValidation);
	}
	// Bound after the start-up build, so an earlier script reload does not trigger a rebuild from
	// here. The lambda captures this, so StopModuleHooks must remove it.
	ScriptReloadHandle = FAngelscriptClassGenerator::OnPostReload.AddLambda([this](bool bFullReload)
		{
			RebuildDefinitions(bFullReload ? TEXT("FullReload") : TEXT("SoftReload"));
		});
}

void FQelDeveloperConsoleModule::StopModuleHooks()
{
	// A normal exit comes here twice, from OnPreExit and then from ShutdownModule; the second call
	// returns at once.
	if (bTornDown)
	{
		return;
	}
	bTornDown = true;
	RemoveListener(FCoreDelegates::OnAllModuleLoadingPhasesComplete, AllModulesLoadedHandle);
	RemoveListener(FCoreDelegates::OnCommandletPostMain, CommandletPostMainHandle);
	RemoveListener(FAngelscriptClassGenerator::OnPostReload, ScriptReloadHandle);
	RemoveListener(FWorldDelegates::OnWorldBeginTearDown, WorldTeardownHandle);
	// Reset last: with the listeners gone, no script reload can build a new registry afterwards.
	QelConsole::ResetDefinitions();
}

void FQelDeveloperConsoleModule::ShutdownModule()
{
	// Without this, a shut-down that pre-exit did not precede would leave OnPreExit bound to a
	// destroyed module.
	RemoveListener(FCoreDelegates::OnPreExit, PreExitTeardownHandle);
	RemoveListener(FCoreDelegates::OnPreExit, PreExitFavouritesHandle);

	FQel_ConsoleFavourites::Shutdown();
	StopModuleHooks();

	// Pending history writes finish before the module goes.
	QelConsole::StoragePipe().WaitUntilEmpty();

	if (InputProcessor && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().UnregisterInputPreProcessor(InputProcessor);
	}
	// The log must let go of the device before LogCapture.Reset below deletes it.
	if (LogCapture && GLog)
	{
		GLog->RemoveOutputDevice(LogCapture.Get());
	}
	InputProcessor.Reset();
	// The property editor may already be unloaded at this point, and GetModuleChecked asserts on a
	// module that is not loaded.
	if (!CustomizedClassName.IsNone() && FModuleManager::Get().IsModuleLoaded(PropertyEditorName))
	{
		FModuleManager::GetModuleChecked<FPropertyEditorModule>(PropertyEditorName).UnregisterCustomClassLayout(CustomizedClassName);
	}
	FQel_ConsoleCommandSet::Unregister();
	LogCapture.Reset();
}

bool FQelDeveloperConsoleModule::SupportsDynamicReloading()
{
	return false;
}

void FQel_ConsoleInputProcessor::Tick(const float, FSlateApplication&, TSharedRef<ICursor>)
{
}

// Returning false passes the key on to the other pre-processors and the widgets. The shortcut is
// compared first, so other keys never cost a search through the worlds.
bool FQel_ConsoleInputProcessor::HandleKeyDownEvent(FSlateApplication&, const FKeyEvent& InKeyEvent)
{
	if (!GEngine || !QelConsole::MatchesConsoleShortcut(InKeyEvent))
	{
		return false;
	}
	UQel_ConsoleSubsystem* Console = FindFocusedConsole();
	if (!Console)
	{
		return false;
	}
	// A held shortcut is consumed without toggling again.
	if (!InKeyEvent.IsRepeat())
	{
		Console->Toggle();
	}
	return true;
}

UQel_ConsoleSubsystem* FQel_ConsoleInputProcessor::FindFocusedConsole()
{
	if (!GEngine)
	{
		return nullptr;
	}
	// Two play-in-editor windows, for example, can mean two contexts: if the first one's viewport
	// lacks focus, the search goes on to the second.
	for (const FWorldContext& Context : GEngine->GetWorldContexts())
	{
		const UWorld* World = Context.World();
		if (!World || !World->IsGameWorld() || !Context.OwningGameInstance)
		{
			continue;
		}
		for (ULocalPlayer* Player : Context.OwningGameInstance->GetLocalPlayers())
		{
			UQel_ConsoleSubsystem* Console = Player ? Player->GetSubsystem<UQel_ConsoleSubsystem>() : nullptr;
			const UGameViewportClient* ViewportClient = Player ? Player->ViewportClient.Get() : nullptr;
			// A player with open preferences is skipped; if no other console qualifies, the
			// shortcut is not consumed and can reach the popup.
			if (!Console || !ViewportClient || Console->HasOpenPreferences())
			{
				continue;
			}
			const TSharedPtr<SViewport> Viewport = ViewportClient->GetGameViewportWidget();
			if (Viewport && (Viewport->HasKeyboardFocus() || Viewport->HasFocusedDescendants()))
			{
				return Console;
			}
		}
	}
	return nullptr;
}

void QelConsole::ToggleConsoleCommand(const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
{
	if (!Args.IsEmpty())
	{
		Ar.Log(TEXT("Usage: pw.Debug.Console.Toggle"));
		return;
	}
	if (!FQel_ConsoleRuntime::IsEnabled())
	{
		Ar.Log(TEXT("The developer console is disabled. Enable it in preferences and restart."));
		return;
	}
	// A null or non-game world leaves each pointer below null, so such cases end in the single
	// refusal before Toggle.
	UGameInstance* GameInstance = World && World->IsGameWorld() ? World->GetGameInstance() : nullptr;
	UGameViewportClient* ViewportClient = GameInstance ? GameInstance->GetGameViewportClient() : nullptr;
	ULocalPlayer* Player = nullptr;
	if (GameInstance)
	{
		const UConsole* EngineConsole = ViewportClient ? ViewportClient->ViewportConsole.Get() : nullptr;
		// The engine console's target player wins, which matters when one game instance has
		// several local players; without one, the first game player is taken.
		Player = EngineConsole && EngineConsole->ConsoleTargetPlayer ? EngineConsole->ConsoleTargetPlayer.Get() : GameInstance->GetFirstGamePlayer();
	}
	UQel_ConsoleSubsystem* Console = Player ? Player->GetSubsystem<UQel_ConsoleSubsystem>() : nullptr;
	if (!Console || !ViewportClient || !FSlateApplication::IsInitialized())
	{
		Ar.Log(TEXT("The developer console requires a local player in a game viewport."));
		return;
	}
	Console->Toggle();
}
