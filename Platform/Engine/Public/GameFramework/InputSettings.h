// UInputSettings: the engine's input settings (configuration "Input"). ConsoleKeys are the keys that open the
// engine's own console; the default is the tilde key.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "InputCoreTypes.h"

UCLASS(Config = Input)
class UInputSettings : public UObject
{
	GENERATED_BODY(UInputSettings, UObject)

public:
	UInputSettings();

	UPROPERTY(Config)
	TArray<FKey> ConsoleKeys;

	static UInputSettings* GetInputSettings() { return GetMutableDefault<UInputSettings>(); }
};
