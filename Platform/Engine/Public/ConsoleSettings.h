// UConsoleSettings: the engine console's settings; ManualAutoCompleteList holds auto-complete records that
// the project adds by hand (empty unless someone fills the default object's list).
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Math/Color.h"

// One auto-complete record: the command text, its description and the colour it is listed in.
struct FAutoCompleteCommand
{
	FString Command;
	FString Desc;
	FColor Color = FColor(180, 180, 180);

	bool operator<(const FAutoCompleteCommand& Other) const { return Command < Other.Command; }
	bool operator==(const FAutoCompleteCommand& Other) const = default;
};

UCLASS()
class UConsoleSettings : public UObject
{
	GENERATED_BODY(UConsoleSettings, UObject)

public:
	TArray<FAutoCompleteCommand> ManualAutoCompleteList;
};
