// ULocalPlayer: a player on this machine, in one game instance (its outer), shown through that instance's
// game viewport client.
// - PlayerAdded (called by UGameInstance::AddLocalPlayer) makes the local-player subsystems; PlayerRemoved
//   (UGameInstance::RemoveLocalPlayer, also on world teardown) deinitializes them, once.
// - PlayerController is the controller it drives now (a debug camera controller while one flies for it).
// - GetWorld is the viewport client's world, or the game instance's without a viewport client.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/SubsystemCollection.h"

class UGameInstance;
class UGameViewportClient;

UCLASS()
class ULocalPlayer : public UPlayer
{
	GENERATED_BODY(ULocalPlayer, UPlayer)

public:
	UPROPERTY()
	TObjectPtr<UGameViewportClient> ViewportClient;

	UWorld* GetWorld() const override;
	UGameInstance* GetGameInstance() const;
	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }

	virtual void PlayerAdded(UGameViewportClient* InViewportClient, int32 InControllerId);
	virtual void PlayerRemoved();
	void BeginDestroy() override;

	template <class TSubsystemClass>
	TSubsystemClass* GetSubsystem() const { return SubsystemCollection.GetSubsystem<TSubsystemClass>(); }
	ULocalPlayerSubsystem* GetSubsystemBase(TSubclassOf<ULocalPlayerSubsystem> SubsystemClass) const
	{
		return static_cast<ULocalPlayerSubsystem*>(SubsystemCollection.GetSubsystemInternal(SubsystemClass));
	}
	template <class TSubsystemClass>
	static TSubsystemClass* GetSubsystem(const ULocalPlayer* LocalPlayer)
	{
		return LocalPlayer ? LocalPlayer->GetSubsystem<TSubsystemClass>() : nullptr;
	}

private:
	FSubsystemCollection<ULocalPlayerSubsystem> SubsystemCollection;
	int32 ControllerId = 0;
};
