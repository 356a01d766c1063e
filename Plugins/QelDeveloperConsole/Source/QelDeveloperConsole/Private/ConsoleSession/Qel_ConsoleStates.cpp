// The script-facing declaration of states: the state builder's setters, the factories of UQel_ConsoleState,
// and the context that a state reader writes its value into (texts bounded, numbers finite or unavailable).
// The declaration rules check what was declared (Qel_ConsoleDeclarationRules.cpp); reading the states and
// comparing them with their defaults is the sampler's (Qel_ConsoleStateSampler.cpp).
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"

#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ReflectionRegistration.h"

#include <cmath>

namespace
{
	// Both texts that a reader can hand over, a value and a reason for unavailability, pass
	// through this cap before they are stored.
	FString Bounded(const FString& Text)
	{
		return QelConsole::LeftWithoutSplitting(Text, UQel_ConsoleStateContext::MaxText);
	}

	// At least one fractional digit is kept, so 3 becomes "3.0" and 2.5 stays "2.5". Values and
	// default numbers share this format, which keeps the two texts comparable.
	FString NumberText(double Value)
	{
		return FString::SanitizeFloat(Value, 1);
	}
}

// Like the other setters, it only records the choice and returns the builder so that calls can be
// chained. Nothing is checked at this point.
UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::Actors(TSubclassOf<AActor> Class)
{
	ActorClass = Class;
	return this;
}

UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::Category(EQel_ConsoleStateCategory Value)
{
	StateCategory = Value;
	return this;
}

// Replaces the baseline that the factory put in, such as "false" for a Boolean state.
UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::Default(const FString& Value)
{
	Baseline = Value;
	return this;
}

UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::Label(const FString& Value)
{
	DisplayLabel = Value;
	return this;
}

// Shares one field with OnServer(), so when both are called in a chain the last one wins.
UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::Local()
{
	Scope = EQel_ConsoleStateScope::Local;
	return this;
}

UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::OnServer()
{
	Scope = EQel_ConsoleStateScope::Server;
	return this;
}

// Only the name is kept; the function is not looked up here, so a misspelt name goes unnoticed at
// this call.
UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::ReadByName(FName Function)
{
	Reader = Function;
	return this;
}

// One-way: no setter of the builder turns the flag off again.
UQel_ConsoleStateBuilder* UQel_ConsoleStateBuilder::StoredArgument()
{
	bStoredArgument = true;
	return this;
}

// The shared path of the typed factories. The builder is created in the transient package, so it
// is not saved with any asset, and no reference to it is kept here: whoever receives it must hold
// it.
UQel_ConsoleStateBuilder* UQel_ConsoleState::MakeState(FName Id, EQel_ConsoleStateKind Kind, const FString& DefaultText)
{
	UQel_ConsoleStateBuilder* Builder = NewObject<UQel_ConsoleStateBuilder>(GetTransientPackageAsObject());
	Builder->Id = Id;
	Builder->Kind = Kind;
	// A console variable starts without a baseline text, and DefaultText is ignored for that kind.
	if (Kind != EQel_ConsoleStateKind::CVar)
	{
		Builder->Baseline = DefaultText;
	}
	return Builder;
}

UQel_ConsoleStateBuilder* UQel_ConsoleState::Boolean(FName Id)
{
	return MakeState(Id, EQel_ConsoleStateKind::Boolean, TEXT("false"));
}

UQel_ConsoleStateBuilder* UQel_ConsoleState::Number(FName Id)
{
	return MakeState(Id, EQel_ConsoleStateKind::Number, TEXT("0"));
}

UQel_ConsoleStateBuilder* UQel_ConsoleState::Text(FName Id)
{
	return MakeState(Id, EQel_ConsoleStateKind::Text, FString());
}

// Takes no id and leaves both Id and Baseline as the class defaults have them, unlike the typed
// factories, which always set the two.
UQel_ConsoleStateBuilder* UQel_ConsoleState::CVar()
{
	UQel_ConsoleStateBuilder* Builder = NewObject<UQel_ConsoleStateBuilder>(GetTransientPackageAsObject());
	Builder->Kind = EQel_ConsoleStateKind::CVar;
	return Builder;
}

// The context finds its world through its player, so without a player there is no world either and
// the reader gets null.
UWorld* UQel_ConsoleStateContext::GetWorld() const
{
	const APlayerController* Controller = Player.Get();
	return Controller ? Controller->GetWorld() : nullptr;
}

// The value setters overwrite one another: if a reader calls several, the last call decides the
// text, the kind and the availability.
void UQel_ConsoleStateContext::Boolean(bool InValue)
{
	Value = InValue ? TEXT("true") : TEXT("false");
	Kind = EQel_ConsoleStateKind::Boolean;
	bAvailable = true;
}

// For NaN or infinity the text is still written, but the value is marked unavailable, so
// bAvailable has to be looked at before Value is taken as a number.
void UQel_ConsoleStateContext::Number(double InValue)
{
	Value = NumberText(InValue);
	Kind = EQel_ConsoleStateKind::Number;
	bAvailable = std::isfinite(InValue);
}

void UQel_ConsoleStateContext::Text(const FString& InValue)
{
	Value = Bounded(InValue);
	Kind = EQel_ConsoleStateKind::Text;
	bAvailable = true;
}

// The reason takes the place of the value in the same field, and Kind keeps what an earlier call
// set. Only bAvailable tells a reason from a value.
void UQel_ConsoleStateContext::Unavailable(const FString& Reason)
{
	Value = Bounded(Reason);
	bAvailable = false;
}

// A number that is not finite clears the default instead of leaving an earlier one standing, so no
// comparison is made against a stale baseline.
void UQel_ConsoleStateContext::DefaultNumber(double InValue)
{
	if (std::isfinite(InValue))
	{
		DefaultValue = NumberText(InValue);
	}
	else
	{
		DefaultValue.Reset();
	}
}

IMPLEMENT_CLASS(UQel_ConsoleStateBuilder)
{
	Class.Function(TEXT("Actors"), &ThisClass::Actors, TEXT("Class")).Flags(FUNC_BlueprintCallable).Meta(TEXT("ToolTip"), TEXT("Count matching actors incrementally. Reader returns Boolean; no per-reader world enumeration."));
	Class.Function(TEXT("Category"), &ThisClass::Category, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Default"), &ThisClass::Default, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Label"), &ThisClass::Label, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Local"), &ThisClass::Local).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("OnServer"), &ThisClass::OnServer).Flags(FUNC_BlueprintCallable);
	// Scripts call this one as Read; the C++ name differs from the script name, so renaming either
	// side means keeping this entry in step.
	Class.Function(TEXT("ReadByName"), &ThisClass::ReadByName, TEXT("Function")).Flags(FUNC_BlueprintCallable).Meta(TEXT("ScriptName"), TEXT("Read"));
	Class.Function(TEXT("StoredArgument"), &ThisClass::StoredArgument).Flags(FUNC_BlueprintCallable).Meta(TEXT("ToolTip"), TEXT("For write-trigger CVars: show their stored argument, never claim it is effective live state."));

	Class.Property(TEXT("Id"), &ThisClass::Id);
	Class.Property(TEXT("DisplayLabel"), &ThisClass::DisplayLabel);
	Class.Property(TEXT("Baseline"), &ThisClass::Baseline);
	Class.Property(TEXT("Kind"), &ThisClass::Kind);
	Class.Property(TEXT("StateCategory"), &ThisClass::StateCategory);
	Class.Property(TEXT("bStoredArgument"), &ThisClass::bStoredArgument);
	Class.Property(TEXT("Reader"), &ThisClass::Reader);
	Class.Property(TEXT("ReaderClass"), &ThisClass::ReaderClass);
	Class.Property(TEXT("NativeReaderClass"), &ThisClass::NativeReaderClass);
	Class.Property(TEXT("Scope"), &ThisClass::Scope);
	Class.Property(TEXT("bValid"), &ThisClass::bValid);
	Class.Property(TEXT("ActorClass"), &ThisClass::ActorClass);
}

IMPLEMENT_CLASS(UQel_ConsoleState)
{
	Class.Function(TEXT("Boolean"), &ThisClass::Boolean, TEXT("Id")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Number"), &ThisClass::Number, TEXT("Id")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Text"), &ThisClass::Text, TEXT("Id")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("CVar"), &ThisClass::CVar).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsoleStateContext)
{
	Class.Meta(TEXT("ToolTip"), TEXT("Read-only input to a state reader. The output is explicit, never inferred from command history."));
	Class.Function(TEXT("Boolean"), &ThisClass::Boolean, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Number"), &ThisClass::Number, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Text"), &ThisClass::Text, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Unavailable"), &ThisClass::Unavailable, TEXT("Reason")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("DefaultNumber"), &ThisClass::DefaultNumber, TEXT("Value")).Flags(FUNC_BlueprintCallable).Meta(TEXT("ToolTip"), TEXT("A reader may obtain an authored baseline from an already-loaded definition."));

	// Scripts can read the player and the actor but not assign them. The result fields are not
	// registered, which leaves the five functions above as the script's way to deliver a result.
	Class.Property(TEXT("Player"), &ThisClass::Player, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Class.Property(TEXT("Actor"), &ThisClass::Actor, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
