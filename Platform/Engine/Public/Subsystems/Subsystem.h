// USubsystem: an object the engine makes and tears down with its owner (see SubsystemCollection.h).
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class FSubsystemCollectionBase;

UCLASS()
class USubsystem : public UObject
{
	GENERATED_BODY(USubsystem, UObject)

public:
	// Asked once per owner before the subsystem is made; Outer is the owner. The default makes it.
	virtual bool ShouldCreateSubsystem(UObject* Outer) const { return true; }
	virtual void Initialize(FSubsystemCollectionBase& Collection) {}
	virtual void Deinitialize() {}
};
