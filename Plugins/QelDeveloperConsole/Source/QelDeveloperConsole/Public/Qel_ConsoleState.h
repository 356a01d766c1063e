// The factories of state declarations: each returns a new UQel_ConsoleStateBuilder in the transient package,
// a template that UQel_ConsoleCommandBuilder::State copies. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Qel_ConsoleStateTypes.h"

class UQel_ConsoleStateBuilder;

UCLASS()
class UQel_ConsoleState : public UBlueprintFunctionLibrary
{
	GENERATED_BODY(UQel_ConsoleState, UBlueprintFunctionLibrary)

public:
	// Default "false".
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleStateBuilder* Boolean(FName Id);
	// Default "0".
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleStateBuilder* Number(FName Id);
	// Default the empty text, set.
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleStateBuilder* Text(FName Id);
	// A console variable named by the command's target: no id, no default, no reader.
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleStateBuilder* CVar();

private:
	static UQel_ConsoleStateBuilder* MakeState(FName Id, EQel_ConsoleStateKind Kind, const FString& DefaultText);
};
