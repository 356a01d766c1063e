// The contract of value providers: a class that supplies the possible values of a command argument and
// resolves a typed value into the value passed on. Every non-abstract subclass with a TypeId is found by the
// registry and instantiated once per registry; arguments name it by class. Native callers always query
// through QueryOptions and QueryValue, which make the querying player the provider's world context for the
// length of the call (GetWorld answers with that player's world). Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleTypes.h"
#include "Qel_ConsoleValueContext.h"
#include "UObject/Object.h"

class APlayerController;
class UWorld;

// The answer of a value provider to one typed value.
USTRUCT(BlueprintType)
struct FQel_ConsoleValueResult
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bValid = true;

	// The value to use for the argument.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Value;

	// Why the value was refused, when bValid is false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Error;
};

UCLASS(Abstract, Blueprintable)
class UQel_ConsoleValueProvider : public UObject
{
	GENERATED_BODY(UQel_ConsoleValueProvider, UObject)

public:
	// The world of the player whose query is running; none between queries and when the player is gone.
	UWorld* GetWorld() const override;

	// The options for the argument under the query (script-overridable; none natively).
	UFUNCTION(BlueprintNativeEvent)
	TArray<FQel_ConsoleOption> Complete(const FQel_ConsoleValueContext& Query) const;
	virtual TArray<FQel_ConsoleOption> Complete_Implementation(const FQel_ConsoleValueContext& Query) const;

	// Whether a typed value is acceptable and what to pass on (script-overridable; natively the typed text
	// is accepted unchanged).
	UFUNCTION(BlueprintNativeEvent)
	FQel_ConsoleValueResult ResolveValue(const FQel_ConsoleValueContext& Query, const FString& Value) const;
	virtual FQel_ConsoleValueResult ResolveValue_Implementation(const FQel_ConsoleValueContext& Query, const FString& Value) const;

	// True while options are still arriving, so that the console asks again soon (native subclasses only).
	virtual bool HasPendingOptions(const FQel_ConsoleValueContext& Query) const;

	// Complete and ResolveValue with the query's player as the provider's world context; the previous
	// player is put back afterwards, also when the call unwinds, so nested queries restore correctly.
	TArray<FQel_ConsoleOption> QueryOptions(const FQel_ConsoleValueContext& Query);
	FQel_ConsoleValueResult QueryValue(const FQel_ConsoleValueContext& Query, const FString& Value);

	// The value type this provider serves; None leaves the class unregistered.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	FName TypeId;

	// How long fetched options stay fresh; when set it must be positive and finite.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	TOptional<float> RefreshSeconds;

	// The text typed so far becomes part of the options key, so the provider is asked again as it changes.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	bool bFilterByInput = false;

protected:
	// The player of the query in progress.
	APlayerController* GetCurrentPlayer() const;

private:
	TWeakObjectPtr<APlayerController> CurrentPlayer;
};
