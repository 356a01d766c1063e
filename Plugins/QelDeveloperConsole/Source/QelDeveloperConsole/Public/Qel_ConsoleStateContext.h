// The read-only input and the explicit output of a state reader. The sampler makes one per sampling pass,
// sets Player (and Actor when the state counts actors) and presets the result before each reader call; the
// reader reports through exactly one of Boolean, Number, Text or Unavailable, and optionally DefaultNumber.
// Texts are bounded to MaxText characters. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleStateTypes.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class APlayerController;
class UWorld;

UCLASS(meta = (ToolTip = "Read-only input to a state reader. The output is explicit, never inferred from command history."))
class UQel_ConsoleStateContext : public UObject
{
	GENERATED_BODY(UQel_ConsoleStateContext, UObject)

public:
	static constexpr int32 MaxText = 160;

	// The world of Player while it is alive, else none: a script reader sees the player's world.
	UWorld* GetWorld() const override;

	// "true" or "false".
	UFUNCTION(BlueprintCallable)
	void Boolean(bool InValue);

	// Written with at least one fractional digit ("2.0"); an infinity or NaN is kept but not available.
	UFUNCTION(BlueprintCallable)
	void Number(double InValue);

	UFUNCTION(BlueprintCallable)
	void Text(const FString& InValue);

	// The reason becomes the value; the kind is left as it was.
	UFUNCTION(BlueprintCallable)
	void Unavailable(const FString& Reason);

	// A default the reader obtained, taking the place of the declared one; unset when not finite.
	UFUNCTION(BlueprintCallable, meta = (ToolTip = "A reader may obtain an authored baseline from an already-loaded definition."))
	void DefaultNumber(double InValue);

	UPROPERTY(BlueprintReadOnly)
	TWeakObjectPtr<APlayerController> Player;

	// The actor under test when the state counts actors, else none.
	UPROPERTY(BlueprintReadOnly)
	TWeakObjectPtr<AActor> Actor;

	FString Value;
	TOptional<FString> DefaultValue;
	bool bAvailable = false;
	EQel_ConsoleStateKind Kind = EQel_ConsoleStateKind::Unavailable;
};
