// Small engine enumerations shared by worlds, actors and movement.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

// The role of an actor on this machine. The server's copy is the authority; a client's copy of its own
// controller and pawn is an autonomous proxy; every other client copy is a simulated proxy.
enum ENetRole : uint8
{
	ROLE_None,
	ROLE_SimulatedProxy,
	ROLE_AutonomousProxy,
	ROLE_Authority,
	ROLE_MAX,
};

namespace EEndPlayReason
{
	enum Type : uint8
	{
		Destroyed,
		LevelTransition,
		EndPlayInEditor,
		RemovedFromWorld,
		Quit,
	};
}

namespace EWorldType
{
	enum Type : uint8
	{
		None,
		Game,
		Editor,
		PIE,
		EditorPreview,
		GamePreview,
		GameRPC,
		Inactive,
	};
}

enum EMovementMode : uint8
{
	MOVE_None,
	MOVE_Walking,
	MOVE_NavWalking,
	MOVE_Falling,
	MOVE_Swimming,
	MOVE_Flying,
	MOVE_Custom,
	MOVE_MAX,
};
