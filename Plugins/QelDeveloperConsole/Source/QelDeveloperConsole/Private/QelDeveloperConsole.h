// The module: its entry object, the process-wide switch that gates every entry point of the console, and
// the key pre-processor that opens and closes the console from its shortcut. Start-up hooks the engine in
// a fixed order, the deferred start-up builds the first registry once every module has loaded, and shut-down
// removes every hook again. Game thread only, except FQel_ConsoleRuntime::IsEnabled.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"
#include "Modules/ModuleInterface.h"

class FOutputDevice;
class FQel_ConsoleLogCapture;
class UQel_ConsoleSubsystem;
class UWorld;

class FQel_ConsoleRuntime
{
public:
	// Computed once per process: true in commandlets, false with -NoDeveloperConsole, else the settings'
	// bEnabled. A changed setting takes effect after a restart. Callable from any thread.
	static bool IsEnabled();
};

class FQel_ConsoleInputProcessor : public IInputProcessor
{
public:
	~FQel_ConsoleInputProcessor() override = default;

	void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override;
	// Consumes the console shortcut when a local player's game viewport holds the keyboard focus; a repeat
	// is consumed without toggling again.
	bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;

	// The console of the first local player, over the engine's world contexts in order, whose preferences
	// popup is closed and whose game viewport holds the keyboard focus or contains the focused widget.
	static UQel_ConsoleSubsystem* FindFocusedConsole();
};

class FQelDeveloperConsoleModule : public IModuleInterface
{
public:
	~FQelDeveloperConsoleModule() override;

	void StartupModule() override;
	void ShutdownModule() override;
	bool SupportsDynamicReloading() override;

	// Cancels and unregisters everything of the previous registry, discovers and validates a new one,
	// registers its commands (outside commandlets) and reports the result.
	void RebuildDefinitions(const FString& Reason);
	// The validation errors of the current registry in the log and on screen, or clears the on-screen report.
	void ReportValidation();

	// Empty unless start-up registered it: never in commandlets, with the console disabled or without Slate.
	const TSharedPtr<FQel_ConsoleInputProcessor>& GetInputProcessor() const { return InputProcessor; }

private:
	// The deferred start-up, once every module has loaded.
	void OnAllModulesLoaded();
	// Removes the engine hooks and resets the registry; runs once, on pre-exit or at shut-down.
	void StopModuleHooks();

	TSharedPtr<FQel_ConsoleInputProcessor> InputProcessor;
	TUniquePtr<FQel_ConsoleLogCapture> LogCapture;
	FDelegateHandle AllModulesLoadedHandle;
	FDelegateHandle ScriptReloadHandle;
	FDelegateHandle CommandletPostMainHandle;
	FDelegateHandle WorldTeardownHandle;
	FDelegateHandle PreExitTeardownHandle;
	FDelegateHandle PreExitFavouritesHandle;
	bool bTornDown = false;
	// The settings class whose details layout was registered with the property editor.
	FName CustomizedClassName;
};

namespace QelConsole
{
	// The handler of pw.Debug.Console.Toggle; every refusal is one line on Ar.
	void ToggleConsoleCommand(const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar);
}
