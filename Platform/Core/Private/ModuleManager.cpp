/*
 * Keeps a registry of module factories and a list of the modules made from them, and runs start-up
 * and shutdown on the game thread. Registering only stores a factory; LoadModule calls it, lists
 * the result and then starts it, while UnloadModule unlists a module and then shuts it down. The
 * list is changed before control passes to the module, because a module may load or unload others
 * from inside those calls. The start order, handed out once a start-up has finished, is what
 * ShutdownAllModules follows backwards.
 */
#include "Modules/ModuleManager.h"

#include "CoreGlobals.h"
#include "Misc/CoreDelegates.h"

#include <algorithm>
#include <utility>

namespace
{
	struct FRegistration
	{
		FName Name;
		FModuleManager::FModuleFactory Factory;
	};

	// Function-local: registrations run during static initialisation, in any order.
	std::vector<FRegistration>& Registry()
	{
		static std::vector<FRegistration> Instance;
		return Instance;
	}

	// The result points into the registry's vector, so a later RegisterModule may invalidate it.
	// Use it at once and don't store it.
	const FRegistration* FindRegistration(FName ModuleName)
	{
		for (const FRegistration& Registration : Registry())
		{
			if (Registration.Name == ModuleName)
			{
				return &Registration;
			}
		}
		return nullptr;
	}
}

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Instance;
	return Instance;
}

void FModuleManager::RegisterModule(FName ModuleName, FModuleFactory Factory)
{
	// A name must not be None, needs a callable factory and may be registered once.
	check(!ModuleName.IsNone() && Factory);
	check(FindRegistration(ModuleName) == nullptr);
	Registry().push_back({ModuleName, std::move(Factory)});
}

bool FModuleManager::ModuleExists(FName ModuleName) const
{
	return FindRegistration(ModuleName) != nullptr;
}

FModuleManager::FLoadedModule* FModuleManager::Find(FName ModuleName) const
{
	// Entries are held by unique_ptr, so the returned pointer survives growth of the list and is
	// good until that module is unloaded.
	for (const std::unique_ptr<FLoadedModule>& Entry : Loaded)
	{
		if (Entry->Name == ModuleName)
		{
			return Entry.get();
		}
	}
	return nullptr;
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
	check(IsInGameThread());
	// This also finds a module whose start-up is still running, so a circular load gets the
	// half-started module back instead of recursing.
	if (FLoadedModule* Existing = Find(ModuleName))
	{
		return Existing->Module.get();
	}
	const FRegistration* Registration = FindRegistration(ModuleName);
	if (Registration == nullptr)
	{
		return nullptr;
	}
	auto Entry = std::make_unique<FLoadedModule>();
	Entry->Name = ModuleName;
	Entry->Module = Registration->Factory();
	check(Entry->Module != nullptr);
	FLoadedModule* Raw = Entry.get();
	IModuleInterface* Module = Raw->Module.get();
	// Listed before start-up so that modules loaded from within StartupModule can find this one.
	Loaded.push_back(std::move(Entry));
	Module->StartupModule();
	// The entry may have been unloaded by the module's own start-up; look it up again.
	if (FLoadedModule* Still = Find(ModuleName); Still == Raw)
	{
		// Numbered only after start-up returns. If A loads B while starting, B finishes first and
		// gets the lower number, so at shutdown A goes first and can still use B.
		Raw->bStarted = true;
		Raw->StartOrder = NextStartOrder++;
		return Module;
	}
	return nullptr;
}

IModuleInterface& FModuleManager::LoadModuleChecked(FName ModuleName)
{
	IModuleInterface* Module = LoadModule(ModuleName);
	check(Module != nullptr);
	return *Module;
}

bool FModuleManager::IsModuleLoaded(FName ModuleName) const
{
	return Find(ModuleName) != nullptr;
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
	const FLoadedModule* Entry = Find(ModuleName);
	return Entry != nullptr ? Entry->Module.get() : nullptr;
}

bool FModuleManager::UnloadModule(FName ModuleName, bool bIsShutdown)
{
	check(IsInGameThread());
	const auto It = std::find_if(Loaded.begin(), Loaded.end(), [&](const std::unique_ptr<FLoadedModule>& Entry) { return Entry->Name == ModuleName; });
	if (It == Loaded.end())
	{
		return false;
	}
	// Out of the list before it shuts down, so that it is not loaded any more while it does.
	std::unique_ptr<FLoadedModule> Entry = std::move(*It);
	Loaded.erase(It);
	Entry->Module->ShutdownModule();
	Entry.reset();
	return true;
}

void FModuleManager::ShutdownAllModules()
{
	check(IsInGameThread());
	// One at a time, latest-started first: a module may load or unload others while it shuts down.
	while (!Loaded.empty())
	{
		// max_element returns the first of equal entries, so among several unfinished modules the
		// one listed earliest goes first.
		const auto Latest = std::max_element(Loaded.begin(), Loaded.end(), [](const std::unique_ptr<FLoadedModule>& A, const std::unique_ptr<FLoadedModule>& B)
			{
				// Modules still starting (an unfinished start-up) count as the latest.
				const int64 OrderA = A->bStarted ? A->StartOrder : MAX_int64;
				const int64 OrderB = B->bStarted ? B->StartOrder : MAX_int64;
				return OrderA < OrderB;
			});
		const FName Name = (*Latest)->Name;
		UnloadModule(Name, true);
	}
	// Lets a later LoadModulesAndCompleteLoadingPhases broadcast again.
	bLoadingPhasesComplete = false;
}

bool FModuleManager::LoadModulesAndCompleteLoadingPhases(const TArray<FName>& ModuleNames)
{
	check(IsInGameThread());
	bool bAllLoaded = true;
	for (const FName& Name : ModuleNames)
	{
		// LoadModule stands on the left of && so that every name is tried; the other way round,
		// one failure would skip the rest.
		bAllLoaded = LoadModule(Name) != nullptr && bAllLoaded;
	}
	if (!bLoadingPhasesComplete)
	{
		// Set before the broadcast, so a listener that calls back into this function doesn't
		// trigger a second one. The broadcast happens even if some modules failed to load.
		bLoadingPhasesComplete = true;
		FCoreDelegates::OnAllModuleLoadingPhasesComplete.Broadcast();
	}
	return bAllLoaded;
}
