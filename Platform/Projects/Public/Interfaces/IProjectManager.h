// IProjectManager: the running project. GetCurrentProject is null until the host declares a project
// (QelProjects::SetCurrentProject); a later declaration replaces it, but every descriptor handed out stays
// valid until the host resets. Safe to call from any thread.
#pragma once

#include "CoreMinimal.h"
#include "ProjectDescriptor.h"

class IProjectManager
{
public:
	static IProjectManager& Get();

	virtual ~IProjectManager() = default;
	virtual const FProjectDescriptor* GetCurrentProject() const = 0;
};
