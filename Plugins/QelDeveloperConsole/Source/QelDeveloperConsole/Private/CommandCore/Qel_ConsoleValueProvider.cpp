/*
 * Base for objects that list and resolve the values of a console argument. QueryOptions and
 * QueryValue set the current player for the length of one call, then go through Complete and
 * ResolveValue, which dispatch by event name to an override or to the native default. Code that
 * calls Complete or ResolveValue directly skips that step, so GetWorld and GetCurrentPlayer do not
 * reflect its query's player.
 */
#include "Qel_ConsoleValueProvider.h"

#include "GameFramework/PlayerController.h"
#include "UObject/ReflectionRegistration.h"

namespace
{
	// Puts the previous query player back on every way out of a query.
	struct FQueryPlayerScope
	{
		// Previous copies the slot before the body overwrites it, so a query nested inside another
		// on the same provider gives the outer player back when it ends.
		FQueryPlayerScope(TWeakObjectPtr<APlayerController>& InSlot, const TWeakObjectPtr<APlayerController>& Player)
			: Slot(InSlot), Previous(InSlot)
		{
			Slot = Player;
		}
		~FQueryPlayerScope() { Slot = Previous; }

		TWeakObjectPtr<APlayerController>& Slot;
		TWeakObjectPtr<APlayerController> Previous;
	};
}

// The world follows the querying player, and is null when no player is set or the player has been
// destroyed.
UWorld* UQel_ConsoleValueProvider::GetWorld() const
{
	const APlayerController* Player = CurrentPlayer.Get();
	return Player ? Player->GetWorld() : nullptr;
}

APlayerController* UQel_ConsoleValueProvider::GetCurrentPlayer() const
{
	return CurrentPlayer.Get();
}

TArray<FQel_ConsoleOption> UQel_ConsoleValueProvider::Complete(const FQel_ConsoleValueContext& Query) const
{
	return QelReflection::CallNativeEvent(this, TEXT("Complete"), &ThisClass::Complete_Implementation, Query);
}

TArray<FQel_ConsoleOption> UQel_ConsoleValueProvider::Complete_Implementation(const FQel_ConsoleValueContext& Query) const
{
	return {};
}

FQel_ConsoleValueResult UQel_ConsoleValueProvider::ResolveValue(const FQel_ConsoleValueContext& Query, const FString& Value) const
{
	return QelReflection::CallNativeEvent(this, TEXT("ResolveValue"), &ThisClass::ResolveValue_Implementation, Query, Value);
}

// Hands the typed text back unchanged and leaves bValid and Error at the struct's own defaults.
FQel_ConsoleValueResult UQel_ConsoleValueProvider::ResolveValue_Implementation(const FQel_ConsoleValueContext& Query, const FString& Value) const
{
	FQel_ConsoleValueResult Result;
	Result.Value = Value;
	return Result;
}

// Not among the events registered below, so only a C++ subclass can change this answer.
bool UQel_ConsoleValueProvider::HasPendingOptions(const FQel_ConsoleValueContext& Query) const
{
	return false;
}

TArray<FQel_ConsoleOption> UQel_ConsoleValueProvider::QueryOptions(const FQel_ConsoleValueContext& Query)
{
	FQueryPlayerScope Scope(CurrentPlayer, Query.Player);
	return Complete(Query);
}

FQel_ConsoleValueResult UQel_ConsoleValueProvider::QueryValue(const FQel_ConsoleValueContext& Query, const FString& Value)
{
	FQueryPlayerScope Scope(CurrentPlayer, Query.Player);
	return ResolveValue(Query, Value);
}

IMPLEMENT_CLASS(UQel_ConsoleValueProvider)
{
	Class.ClassFlags(CLASS_Abstract);
	Class.Event(TEXT("Complete"), &ThisClass::Complete_Implementation, TEXT("Query"));
	Class.Event(TEXT("ResolveValue"), &ThisClass::ResolveValue_Implementation, TEXT("Query"), TEXT("Value"));
	// These three are edited on class defaults, not per instance, and graphs can only read them.
	Class.Property(TEXT("TypeId"), &ThisClass::TypeId, CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Class.Property(TEXT("RefreshSeconds"), &ThisClass::RefreshSeconds, CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Class.Property(TEXT("bFilterByInput"), &ThisClass::bFilterByInput, CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
