// The read-only query handed to a value provider: who asks, what was typed for the argument, the class the
// argument expects, whether the values are wanted from the server side, and the value of the earlier
// argument this one depends on. The console builds it (QelConsole::MakeValueContext); providers only read it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

class APlayerController;
class UClass;

USTRUCT(BlueprintType)
struct FQel_ConsoleValueContext
{
	GENERATED_BODY()

	// Weak, so that a query never keeps a play-in-editor world alive.
	UPROPERTY(BlueprintReadOnly)
	TWeakObjectPtr<APlayerController> Player;

	// The argument text typed so far.
	UPROPERTY(BlueprintReadOnly)
	FString Input;

	// The class declared for the argument, when there is one.
	UPROPERTY(BlueprintReadOnly)
	TObjectPtr<UClass> ParameterClass;

	// The values are wanted for the server side (the line carries -server).
	UPROPERTY(BlueprintReadOnly)
	bool bRemoteValues = false;

	// Unset, not empty, when the argument declares no dependency or the dependency has no value.
	UPROPERTY(BlueprintReadOnly)
	TOptional<FString> DependencyValue;
};
