// The registry singleton. One process-wide strong reference keeps the current registry alive from its first
// use until the next reset: DefinitionRegistry makes and discovers a registry when there is none, and
// ResetDefinitions cancels its executions, unregisters its console commands and releases it.
// Game thread only.
#pragma once

#include "CoreMinimal.h"

class UQel_ConsoleCommandBuilder;
class UQel_ConsoleRegistry;

namespace QelConsole
{
	// The current registry; when there is none a new one is made in the transient package, held, and
	// discovered (a Define that asks for the registry gets this same one).
	UQel_ConsoleRegistry* DefinitionRegistry();

	// The current registry, or null; never makes one.
	UQel_ConsoleRegistry* CurrentRegistry();

	// Empties the description cache, cancels every running execution, unregisters the declared console
	// commands and releases the registry.
	void ResetDefinitions();

	// Changes whenever what the registry answers for a name may change: a registry made, discovered or
	// released, its console registrations made or dropped, its commands rejected. What is kept from those
	// answers between calls remembers the revision it was made under.
	uint64 DefinitionsRevision();
	void NoteDefinitionsChanged();

	// At least one character, each a letter or digit, '-', '.' or '_'.
	bool ValidConsoleName(const FString& Name);

	// The names a command is reachable under: its aliases in order, then its own name when it is a name of
	// its own (a handler always has one, any other command only when it differs from its target). Each name
	// once, ignoring case. Discovery checks these names and registration registers them.
	TArray<FString> PublicNames(const UQel_ConsoleCommandBuilder& Builder);
}
