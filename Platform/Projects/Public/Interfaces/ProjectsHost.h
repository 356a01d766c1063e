// Host seam for the project and plugin managers: the host (or a test) declares the project's modules and
// the plugins before anything asks for them, and resets both when it is done.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IPluginManager.h"
#include "ProjectDescriptor.h"

namespace QelProjects
{
	struct FPluginDeclaration
	{
		FString Name;
		FString BaseDir;
		EPluginLoadedFrom LoadedFrom = EPluginLoadedFrom::Project;
		TArray<FName> Modules;
		bool bEnabled = true;
	};

	void SetCurrentProject(const FProjectDescriptor& Project);
	// False, and nothing is declared, when the name is empty or a plugin of that name (ignoring case) exists.
	[[nodiscard]] bool AddPlugin(const FPluginDeclaration& Plugin);
	// Forgets the project and every plugin.
	void Reset();
}
