// FModuleDescriptor: one code module named by a project or a plugin.
#pragma once

#include "CoreMinimal.h"

struct FModuleDescriptor
{
	FName Name;

	FModuleDescriptor() = default;
	explicit FModuleDescriptor(FName InName) : Name(InName) {}
};
