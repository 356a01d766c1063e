// AGameStateBase: the state of the game that every machine sees; spawned by the server's game mode and
// replicated to every client, where the client's world points at its copy (UWorld::GetGameState).
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

UCLASS()
class AGameStateBase : public AActor
{
	GENERATED_BODY(AGameStateBase, AActor)

public:
	AGameStateBase();
};
