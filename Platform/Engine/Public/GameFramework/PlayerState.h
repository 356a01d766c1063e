// APlayerState: the public state of one player, made by the server's game mode for each player controller
// (its owner) and replicated to every client. The owning client's controller points at its copy.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APlayerController;
class APawn;

UCLASS()
class APlayerState : public AActor
{
	GENERATED_BODY(APlayerState, AActor)

public:
	APlayerState();

	const FString& GetPlayerName() const { return PlayerName; }
	virtual void SetPlayerName(const FString& S) { PlayerName = S; }
	int32 GetPlayerId() const { return PlayerId; }
	void SetPlayerId(int32 NewId) { PlayerId = NewId; }
	// The controller that owns this state (none on clients other than the owner).
	APlayerController* GetPlayerController() const;

private:
	UPROPERTY()
	FString PlayerName;
	UPROPERTY()
	int32 PlayerId = 0;
};
