// ULocalPlayerSubsystem: one instance per local player (its outer), made when the player is added to its
// game instance and deinitialized once when the player is removed (also when its world is torn down).
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"

class ULocalPlayer;

UCLASS()
class ULocalPlayerSubsystem : public USubsystem
{
	GENERATED_BODY(ULocalPlayerSubsystem, USubsystem)

public:
	ULocalPlayerSubsystem();

	ULocalPlayer* GetLocalPlayer() const;
	template <class T>
	T* GetLocalPlayer() const { return Cast<T>(GetLocalPlayer()); }
};
