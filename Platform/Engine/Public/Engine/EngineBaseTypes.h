// Net modes: what a world is on the network. A world without a net driver is standalone.
#pragma once

#include "CoreMinimal.h"

enum ENetMode
{
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX,
};
