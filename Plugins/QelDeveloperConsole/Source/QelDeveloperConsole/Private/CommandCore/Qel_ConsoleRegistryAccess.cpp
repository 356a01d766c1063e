#include "Qel_ConsoleRegistryAccess.h"

#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleSchema.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

namespace
{
	// The one strong reference that keeps the current registry alive; empty before the first use and after
	// every reset.
	TStrongObjectPtr<UQel_ConsoleRegistry>& RegistrySingleton()
	{
		static TStrongObjectPtr<UQel_ConsoleRegistry> Registry;
		return Registry;
	}

	uint64& Revision()
	{
		static uint64 Value = 0;
		return Value;
	}
}

UQel_ConsoleRegistry* QelConsole::DefinitionRegistry()
{
	if (UQel_ConsoleRegistry* Existing = RegistrySingleton().Get())
	{
		return Existing;
	}
	UQel_ConsoleRegistry* Registry = NewObject<UQel_ConsoleRegistry>(GetTransientPackage());
	// Held before discovery, so that a Define asking for the registry gets this one instead of making another.
	RegistrySingleton().Reset(Registry);
	NoteDefinitionsChanged();
	Registry->Discover();
	return Registry;
}

UQel_ConsoleRegistry* QelConsole::CurrentRegistry()
{
	return RegistrySingleton().Get();
}

void QelConsole::ResetDefinitions()
{
	ResetDescriptionCache();
	if (UQel_ConsoleRegistry* Registry = RegistrySingleton().Get())
	{
		Registry->CancelExecutions(nullptr);
		Registry->UnregisterHandlers();
		RegistrySingleton().Reset();
	}
	NoteDefinitionsChanged();
}

uint64 QelConsole::DefinitionsRevision()
{
	return Revision();
}

void QelConsole::NoteDefinitionsChanged()
{
	++Revision();
}
