// FPluginDescriptor: what a plugin declares, here the code modules it is made of.
#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"

struct FPluginDescriptor
{
	TArray<FModuleDescriptor> Modules;
};
