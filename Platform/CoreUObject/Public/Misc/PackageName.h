// FPackageName: text operations on package names ("/Script/Engine", "/Game/Maps/Arena").
#pragma once

#include "CoreMinimal.h"

class FPackageName
{
public:
	// The last element of a long package name: "/Script/Engine" gives "Engine", "/Game/Maps/Arena" gives
	// "Arena"; a name without '/' is returned as it is.
	static FString GetShortName(const FString& LongName);
};
