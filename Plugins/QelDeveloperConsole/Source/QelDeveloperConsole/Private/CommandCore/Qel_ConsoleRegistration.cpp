// The registry's public names as cheat commands of the engine's console manager, so that a declared command
// typed into the engine console, or run by anything else that goes through the console manager, reaches
// UQel_ConsoleRegistry::Execute; and the record of which console objects are this registry's own, which the
// local runner (Qel_ConsoleRun.cpp) and the catalogue read. Which names a command has is PublicNames
// (Qel_ConsoleRegistry.cpp); when registration runs is the rebuild's choice (Qel_ConsoleRebuild.cpp).
#include "Qel_ConsoleSchema.h"

#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Qel_ConsoleRegistryAccess.h"

namespace
{
	// The handler keeps only the name: typed after a rebuild, the name reaches whatever the registry of
	// that time declares under it. The console manager splits at blanks and keeps quotes as typed, so its
	// words joined with single blanks give back the typed line, quoted arguments included; only a run of
	// blanks inside quotes comes back as one.
	void RunRegisteredName(const FString& Name, const TArray<FString>& Args, UWorld* World)
	{
		APlayerController* Player = World ? World->GetFirstPlayerController() : nullptr;
		if (!Player)
		{
			return;
		}
		const FString Line = Args.IsEmpty() ? Name : Name + TEXT(" ") + FString::Join(Args, TEXT(" "));
		UQel_ConsoleRegistry::Execute(Player, Line);
	}
}

void UQel_ConsoleRegistry::RegisterHandlers()
{
	if (HasValidationErrors())
	{
		return;
	}
	IConsoleManager& ConsoleManager = IConsoleManager::Get();
	for (const TObjectPtr<UQel_ConsoleCommandBuilder>& BuilderPtr : Commands)
	{
		UQel_ConsoleCommandBuilder* Builder = BuilderPtr.Get();
		if (Builder->bInvalid)
		{
			continue;
		}
		if (!Builder->ExecClass && !Builder->HandlerClass)
		{
			const IConsoleObject* Target = ConsoleManager.FindConsoleObject(*Builder->TargetName, false);
			if (!Target || Target->TestFlags(ECVF_Unregistered))
			{
				continue;
			}
		}
		for (const FString& Name : QelConsole::PublicNames(*Builder))
		{
			if (IConsoleObject* Existing = ConsoleManager.FindConsoleObject(*Name, false))
			{
				IConsoleObject* const* Ours = Registrations.Find(Name);
				if (!Ours || *Ours != Existing)
				{
					Invalidate(Builder, TEXT("Console command already registered: ") + Name);
				}
				continue;
			}
			IConsoleObject* Registered = ConsoleManager.RegisterConsoleCommand(*Name, *Builder->HelpText,
				FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([Name](const TArray<FString>& Args, UWorld* World) { RunRegisteredName(Name, Args, World); }),
				ECVF_Cheat);
			if (Registered)
			{
				Registrations.Add(Name, Registered);
			}
			else
			{
				Invalidate(Builder, TEXT("Failed to register command: ") + Name);
			}
		}
	}
	QelConsole::NoteDefinitionsChanged();
	RejectInvalidRegistry();
}

void UQel_ConsoleRegistry::UnregisterHandlers()
{
	const TMap<FString, IConsoleObject*> Registered = std::move(Registrations);
	Registrations.Empty();
	IConsoleManager& ConsoleManager = IConsoleManager::Get();
	for (const TPair<FString, IConsoleObject*>& Entry : Registered)
	{
		// A name that meanwhile belongs to someone else stays theirs.
		if (ConsoleManager.FindConsoleObject(*Entry.Key, false) == Entry.Value)
		{
			ConsoleManager.UnregisterConsoleObject(*Entry.Key, false);
		}
	}
	QelConsole::NoteDefinitionsChanged();
}

bool UQel_ConsoleRegistry::OwnsRegistration(const FString& Name) const
{
	return Registrations.Contains(Name);
}
