// FModuleManager: modules by name, created from factories that the modules register themselves.
// - IMPLEMENT_MODULE(Class, Name) registers a factory at static initialisation, into a function-local
//   registry, so it works whatever the initialisation order. A static library keeps an object file
//   only when something refers to it, and nothing refers to a module's registration: executables
//   therefore link our libraries whole (qel_link_whole in cmake/QelModules.cmake, used by every test
//   executable and host). A host that links differently calls RegisterModule itself.
// - A name with no factory (a module that is not compiled in) cannot be loaded: LoadModule gives null,
//   IsModuleLoaded stays false. LoadModuleChecked of such a name is a programmer error.
// - A module counts as loaded from its creation, so that IsModuleLoaded and GetModulePtr see it during its
//   own StartupModule. Modules that it loads from StartupModule finish starting before it.
// - ShutdownAllModules shuts the modules down in the reverse of the order they finished starting,
//   so a module's dependencies outlive it, and then destroys them.
// - LoadModulesAndCompleteLoadingPhases is the host's start-up: it loads the given modules in order,
//   then broadcasts FCoreDelegates::OnAllModuleLoadingPhasesComplete, once per start-up (a later call
//   only loads). ShutdownAllModules ends the start-up, so a host that starts again broadcasts again.
// - The host calls ShutdownAllModules before exit: modules still loaded when the process ends are
//   destroyed without ShutdownModule.
// Game thread only, except registration at static initialisation.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <functional>
#include <memory>
#include <vector>

class FModuleManager
{
public:
	using FModuleFactory = std::function<std::unique_ptr<IModuleInterface>()>;

	static FModuleManager& Get();

	// Registering a name twice is a programmer error.
	static void RegisterModule(FName ModuleName, FModuleFactory Factory);
	// A factory exists for the name (the module is compiled in).
	bool ModuleExists(FName ModuleName) const;

	IModuleInterface* LoadModule(FName ModuleName);
	IModuleInterface& LoadModuleChecked(FName ModuleName);
	template <typename ModuleType>
	static ModuleType& LoadModuleChecked(FName ModuleName) { return static_cast<ModuleType&>(Get().LoadModuleChecked(ModuleName)); }
	template <typename ModuleType>
	static ModuleType* LoadModulePtr(FName ModuleName) { return static_cast<ModuleType*>(Get().LoadModule(ModuleName)); }

	bool IsModuleLoaded(FName ModuleName) const;
	IModuleInterface* GetModule(FName ModuleName) const;
	template <typename ModuleType>
	static ModuleType* GetModulePtr(FName ModuleName) { return static_cast<ModuleType*>(Get().GetModule(ModuleName)); }
	template <typename ModuleType>
	static ModuleType& GetModuleChecked(FName ModuleName)
	{
		IModuleInterface* Module = Get().GetModule(ModuleName);
		check(Module != nullptr);
		return static_cast<ModuleType&>(*Module);
	}

	// Shuts the module down and destroys it; false when it was not loaded.
	bool UnloadModule(FName ModuleName, bool bIsShutdown = false);
	void ShutdownAllModules();

	// True when every module was available and loaded; the broadcast happens either way.
	[[nodiscard]] bool LoadModulesAndCompleteLoadingPhases(const TArray<FName>& ModuleNames);
	bool HasCompletedLoadingPhases() const { return bLoadingPhasesComplete; }

private:
	struct FLoadedModule
	{
		FName Name;
		std::unique_ptr<IModuleInterface> Module;
		bool bStarted = false;
		int64 StartOrder = 0;
	};

	FLoadedModule* Find(FName ModuleName) const;

	std::vector<std::unique_ptr<FLoadedModule>> Loaded;
	int64 NextStartOrder = 0;
	bool bLoadingPhasesComplete = false;
};

namespace QelModules
{
	// Registers at static initialisation; IMPLEMENT_MODULE makes one per module.
	template <typename ModuleClass>
	struct TModuleRegistrant
	{
		explicit TModuleRegistrant(const TCHAR* ModuleName)
		{
			FModuleManager::RegisterModule(FName(ModuleName), [] { return std::unique_ptr<IModuleInterface>(std::make_unique<ModuleClass>()); });
		}
	};
}

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static ::QelModules::TModuleRegistrant<ModuleImplClass> QelModuleRegistrant_##ModuleName(TEXT(#ModuleName));
#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
