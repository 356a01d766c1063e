// FProjectDescriptor: what the running project declares, here the code modules it is made of.
#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"

struct FProjectDescriptor
{
	TArray<FModuleDescriptor> Modules;
};
