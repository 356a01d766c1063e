// Who authored a command, console object or state: Project for the studio's own code, scripts and content,
// Unreal for the engine and anything that cannot be placed. The studio module set and the table of the
// project's own console-object names are built once per process and only read afterwards, so the tests may
// run on any thread once they exist.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleTypes.h"

class UClass;
class UFunction;
class UQel_ConsoleCommandBuilder;

namespace QelConsole
{
	// Every script class; a class in a package under "/Game/"; a native class of a studio module.
	bool ClassIsProject(const UClass* Class);

	// The modules of the current project and of the enabled project plugins named "Qel…" or "Murro…".
	TSet<FName> BuildStudioModuleSet();

	// One of the project's own natively registered console objects (the name ignores case).
	bool RegisteredByProject(const FString& Name);

	// The builder's explicit origin, else that of its Exec class, else of its handler class, else Fallback.
	EQel_ConsoleOrigin DefinitionOrigin(const UQel_ConsoleCommandBuilder* Builder, EQel_ConsoleOrigin Fallback);

	// The script default values of a script method's parameters, in the engine's text form, by parameter
	// name; empty for a function that is not a script method.
	TMap<FName, FString> GetFunctionMetaData(const UFunction* Function);
}
