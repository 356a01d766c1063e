// One state declaration: a value of the game that the state summary shows when it differs from its
// default, with the reader function that reports it. Made by the UQel_ConsoleState factories, filled with
// the fluent setters and attached to a command with UQel_ConsoleCommandBuilder::State, which keeps a copy.
// Its fields are reflected (so the collector sees the class references) but written only by the setters,
// the command builder and validation. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleStateTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"

class AActor;

UCLASS(BlueprintType)
class UQel_ConsoleStateBuilder : public UObject
{
	GENERATED_BODY(UQel_ConsoleStateBuilder, UObject)

public:
	// Counts the actors of Class for which the reader reports true.
	UFUNCTION(BlueprintCallable, meta = (ToolTip = "Count matching actors incrementally. Reader returns Boolean; no per-reader world enumeration."))
	UQel_ConsoleStateBuilder* Actors(TSubclassOf<AActor> Class);

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStateBuilder* Category(EQel_ConsoleStateCategory Value);

	// Replaces the factory's default text.
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStateBuilder* Default(const FString& Value);

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStateBuilder* Label(const FString& Value);

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStateBuilder* Local();

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStateBuilder* OnServer();

	// Script name "Read": names the reader function.
	UFUNCTION(BlueprintCallable, meta = (ScriptName = "Read"))
	UQel_ConsoleStateBuilder* ReadByName(FName Function);

	UFUNCTION(BlueprintCallable, meta = (ToolTip = "For write-trigger CVars: show their stored argument, never claim it is effective live state."))
	UQel_ConsoleStateBuilder* StoredArgument();

	// Required for every kind but CVar.
	UPROPERTY()
	FName Id;

	// Empty shows the id.
	UPROPERTY()
	FString DisplayLabel;

	// The authored default text.
	UPROPERTY()
	TOptional<FString> Baseline;

	UPROPERTY()
	EQel_ConsoleStateKind Kind = EQel_ConsoleStateKind::Boolean;

	// Unset: Gameplay for a read state, the name-prefix category for a console variable.
	UPROPERTY()
	TOptional<EQel_ConsoleStateCategory> StateCategory;

	// The state shows a stored command argument rather than a live value.
	UPROPERTY()
	bool bStoredArgument = false;

	UPROPERTY()
	FName Reader;

	// The class on which the reader is looked up: the class whose Define attached the state.
	UPROPERTY()
	TObjectPtr<UClass> ReaderClass;

	// Set by native declarations; ReaderClass must derive from it.
	UPROPERTY()
	TObjectPtr<UClass> NativeReaderClass;

	UPROPERTY()
	EQel_ConsoleStateScope Scope = EQel_ConsoleStateScope::Inherit;

	// Cleared by validation when the declaration breaks a rule; invalid states are never sampled.
	UPROPERTY()
	bool bValid = true;

	UPROPERTY()
	TSubclassOf<AActor> ActorClass;
};
