// AController: possesses a pawn and holds the player state.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APawn;
class APlayerState;

UCLASS()
class AController : public AActor
{
	GENERATED_BODY(AController, AActor)

public:
	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const { return Cast<T>(GetPawn()); }
	template <class T = APlayerState>
	T* GetPlayerState() const { return Cast<T>(PlayerState.Get()); }

	// Unpossesses the current pawn first; the pawn's owner becomes this controller.
	virtual void Possess(APawn* InPawn);
	virtual void UnPossess();
	// Sets the pawn without telling it (client copies learn of possession this way).
	void SetPawn(APawn* InPawn) { Pawn = InPawn; }

	// On this machine: standalone; a client's own controller; the server's controllers that no remote
	// client owns.
	virtual bool IsLocalController() const;
	bool IsPlayerController() const;

	UPROPERTY()
	TObjectPtr<APlayerState> PlayerState;

protected:
	UPROPERTY()
	TObjectPtr<APawn> Pawn;
};
