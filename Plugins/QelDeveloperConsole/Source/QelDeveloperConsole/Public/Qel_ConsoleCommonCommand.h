// The console's built-in common commands: the command lines testers run all the time. The Common panel lists
// them as buttons, each has a UI command whose chord (Ctrl + DefaultKey unless the user rebinds it) runs it
// while that panel is open, and the settings page shows a shortcut row for each. GetAll is the one table all
// three read.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/ObjectMacros.h"

USTRUCT(BlueprintType)
struct FQel_ConsoleCommonCommand
{
	GENERATED_BODY()

	// Names the UI command "Common." + Id and keys the command set's lookup of it.
	UPROPERTY(BlueprintReadOnly, Category = "Qel_ConsoleCommonCommand")
	FName Id;

	// The button's text and the UI command's label.
	UPROPERTY(BlueprintReadOnly, Category = "Qel_ConsoleCommonCommand")
	FString Label;

	// The console line it runs, exactly as if typed.
	UPROPERTY(BlueprintReadOnly, Category = "Qel_ConsoleCommonCommand")
	FString Command;

	// With Ctrl, the default chord of its UI command; the user's chord lives in the input bindings.
	FKey DefaultKey;

	// The eleven built-in commands, in panel order: the same storage on every call, filled on first use from
	// any thread.
	static const TArray<FQel_ConsoleCommonCommand>& GetAll();
};
