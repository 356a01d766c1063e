// UPackage: the outermost object of every path. Native classes of a module live in "/Script/<Module>"; the
// transient package "/Engine/Transient" holds objects that belong to no asset.
#pragma once

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
	GENERATED_BODY(UPackage, UObject)
};
