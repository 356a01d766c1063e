/*
 * Builds the declaration of a console command through chained calls, each of which stores one part
 * and returns the same builder. A bad alias, argument or state sets bInvalid and lets the chain go
 * on, so one mistake doesn't hide later ones. Cheats and definition sets fill such builders in
 * their Define event, whose native body is empty. The registrations at the end give script and the
 * reflection system access to these types.
 */
#include "Qel_ConsoleSchema.h"

#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleValueProvider.h"
#include "UObject/ReflectionRegistration.h"

namespace
{
	// Ignores case because alias options are keyed by the lower-case alias: two spellings of one
	// name would share an entry.
	bool ContainsIgnoringCase(const TArray<FString>& Texts, const FString& Text)
	{
		return Texts.ContainsByPredicate([&Text](const FString& Existing) { return Existing.Equals(Text, ESearchCase::IgnoreCase); });
	}
}

UWorld* UQel_ConsoleCheat::GetWorld() const
{
	// The class default object belongs to no running game, so it reports no world; an instance
	// reports that of its outer and therefore has to be created inside an object that can reach
	// one.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	const UObject* Outer = GetOuter();
	return Outer ? Outer->GetWorld() : nullptr;
}

void UQel_ConsoleCheat::Define(UQel_ConsoleCommandBuilder* Command) const
{
	// The text is the event name registered for this class below; the two must change together.
	QelReflection::CallNativeEvent(this, TEXT("Define"), &ThisClass::Define_Implementation, Command);
}

void UQel_ConsoleCheat::Define_Implementation(UQel_ConsoleCommandBuilder* Command) const
{
}

void UQel_ConsoleDefinitions::Define(UQel_ConsoleRegistry* Registry) const
{
	QelReflection::CallNativeEvent(this, TEXT("Define"), &ThisClass::Define_Implementation, Registry);
}

void UQel_ConsoleDefinitions::Define_Implementation(UQel_ConsoleRegistry* Registry) const
{
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::Name(const FString& Value)
{
	// Set this before the other parts: their error messages print the name, and State passes it to
	// the registry.
	CommandName = Value;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::Help(const FString& Value)
{
	HelpText = Value;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::Origin(EQel_ConsoleOrigin Value)
{
	CommandOrigin = Value;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::Local()
{
	// Local, OnServer and HandlerManaged write the same field, so the last one called decides.
	Route = EQel_ConsoleRoute::Local;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::OnServer()
{
	Route = EQel_ConsoleRoute::Server;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::HandlerManaged()
{
	Route = EQel_ConsoleRoute::HandlerManaged;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::ExecuteByName(FName Function)
{
	// Only the name is kept. RunCommand looks it up in HandlerClass when a line runs and returns
	// false if there is no such function.
	HandlerFunction = Function;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::Alias(const FString& Value, EQel_ConsoleRoute Routing)
{
	// After Alias("Fly") and Alias("fly"), Aliases still holds only "Fly", the declaration is
	// invalid, and the entry "fly" has the second call's routing.
	if (ContainsIgnoringCase(Aliases, Value))
	{
		bInvalid = true;
		UE_LOG(LogTemp, Error, TEXT("Console definition %s: duplicate alias %s"), *CommandName, *Value);
	}
	else
	{
		Aliases.Add(Value);
	}
	// The duplicate's routing still lands on the entry; a fixed value already there stays.
	AliasOptions.FindOrAdd(Value.ToLower()).Route = Routing;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::AliasBool(const FString& Value, bool Argument, EQel_ConsoleRoute Routing)
{
	Alias(Value, Routing);
	// Alias has already made the entry under this lower-case key, so this adds the value beside
	// its route. For a repeated alias the newer value replaces the older.
	AliasOptions.FindOrAdd(Value.ToLower()).Value = Argument;
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::Arg(FName Argument, UQel_ConsoleArgumentBuilder* Declared)
{
	// Names compare without case, so "Count" and "count" clash. Returning before either Add keeps
	// both arrays the same length.
	if (Argument.IsNone() || !Declared || ArgumentNames.Contains(Argument))
	{
		bInvalid = true;
		UE_LOG(LogTemp, Error, TEXT("Console definition %s: missing or duplicate argument %s"), *CommandName, *Argument.ToString());
		return this;
	}
	// The two arrays run in parallel and their order is the typed order: the second argument has
	// index 1 and takes Tokens[2], since Tokens[0] is the command name.
	ArgumentNames.Add(Argument);
	// The command owns a copy, so later changes to the passed builder don't reach it.
	Arguments.Add(DuplicateObject(Declared, this));
	return this;
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::ArgProvider(FName Argument, TSubclassOf<UQel_ConsoleValueProvider> Provider)
{
	// Needed only until Arg has copied it, hence the transient package.
	UQel_ConsoleStringArgumentBuilder* Declared = NewObject<UQel_ConsoleStringArgumentBuilder>(GetTransientPackageAsObject());
	Declared->Kind = EQel_ConsoleArgumentKind::Custom;
	Declared->ValueProvider = Provider;
	return Arg(Argument, Declared);
}

UQel_ConsoleCommandBuilder* UQel_ConsoleCommandBuilder::State(UQel_ConsoleStateBuilder* Declared)
{
	UQel_ConsoleRegistry* Registry = Cast<UQel_ConsoleRegistry>(GetOuter());
	// A refused declaration drops the state quietly, without becoming invalid, even when the state
	// is null.
	if (Registry && !Registry->AcceptsDeclaration(CommandName))
	{
		return this;
	}
	if (!Declared)
	{
		bInvalid = true;
		return this;
	}
	UQel_ConsoleStateBuilder* Copy = DuplicateObject(Declared, this);
	// Taken from the registry at the time of this call, so it names the class whose definitions
	// are being collected then.
	Copy->ReaderClass = Registry ? Registry->DefiningClass : nullptr;
	States.Add(Copy);
	return this;
}

IMPLEMENT_STRUCT(FQel_ConsoleAliasOptions)
{
	Struct.Property(TEXT("Route"), &ThisStruct::Route);
	Struct.Property(TEXT("Value"), &ThisStruct::Value);
}

IMPLEMENT_STRUCT(FQel_ConsoleArgumentRange)
{
	Struct.Property(TEXT("Minimum"), &ThisStruct::Minimum);
	Struct.Property(TEXT("Maximum"), &ThisStruct::Maximum);
}

IMPLEMENT_CLASS(UQel_ConsoleCheat)
{
	Class.ClassFlags(CLASS_Abstract);
	Class.Event(TEXT("Define"), &ThisClass::Define_Implementation, TEXT("Command"));
}

IMPLEMENT_CLASS(UQel_ConsoleDefinitions)
{
	Class.ClassFlags(CLASS_Abstract);
	Class.Event(TEXT("Define"), &ThisClass::Define_Implementation, TEXT("Registry"));
}

IMPLEMENT_CLASS(UQel_ConsoleCommandBuilder)
{
	Class.Function(TEXT("Name"), &ThisClass::Name, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Help"), &ThisClass::Help, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Origin"), &ThisClass::Origin, TEXT("Value")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Local"), &ThisClass::Local).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("OnServer"), &ThisClass::OnServer).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("HandlerManaged"), &ThisClass::HandlerManaged).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("ExecuteByName"), &ThisClass::ExecuteByName, TEXT("Function")).Flags(FUNC_BlueprintCallable).Meta(TEXT("ScriptName"), TEXT("Execute"));
	// The default lets script leave the routing out.
	Class.Function(TEXT("Alias"), &ThisClass::Alias, TEXT("Value"), TEXT("Routing")).Flags(FUNC_BlueprintCallable).Meta(TEXT("CPP_Default_Routing"), TEXT("Inferred"));
	// Script sees this as a second Alias, told apart by its bool argument.
	Class.Function(TEXT("AliasBool"), &ThisClass::AliasBool, TEXT("Value"), TEXT("Argument"), TEXT("Routing")).Flags(FUNC_BlueprintCallable).Meta(TEXT("ScriptName"), TEXT("Alias")).Meta(TEXT("CPP_Default_Routing"), TEXT("Inferred"));
	Class.Function(TEXT("Arg"), &ThisClass::Arg, TEXT("Argument"), TEXT("Declared")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("ArgProvider"), &ThisClass::ArgProvider, TEXT("Argument"), TEXT("Provider")).Flags(FUNC_BlueprintCallable).Meta(TEXT("ScriptName"), TEXT("Arg"));
	Class.Function(TEXT("State"), &ThisClass::State, TEXT("Declared")).Flags(FUNC_BlueprintCallable);

	// Garbage collection follows reflected properties: without States and Arguments here, the
	// copies made by State and Arg could be destroyed while still in use.
	Class.Property(TEXT("States"), &ThisClass::States);
	Class.Property(TEXT("DefinitionClass"), &ThisClass::DefinitionClass);
	Class.Property(TEXT("CommandName"), &ThisClass::CommandName);
	Class.Property(TEXT("TargetName"), &ThisClass::TargetName);
	Class.Property(TEXT("Aliases"), &ThisClass::Aliases);
	Class.Property(TEXT("AliasOptions"), &ThisClass::AliasOptions);
	Class.Property(TEXT("HelpText"), &ThisClass::HelpText);
	Class.Property(TEXT("CommandOrigin"), &ThisClass::CommandOrigin);
	Class.Property(TEXT("ExecClass"), &ThisClass::ExecClass);
	Class.Property(TEXT("ExecFunction"), &ThisClass::ExecFunction);
	Class.Property(TEXT("HandlerClass"), &ThisClass::HandlerClass);
	Class.Property(TEXT("HandlerFunction"), &ThisClass::HandlerFunction);
	Class.Property(TEXT("NativeHandlerClass"), &ThisClass::NativeHandlerClass);
	Class.Property(TEXT("Route"), &ThisClass::Route);
	Class.Property(TEXT("ArgumentNames"), &ThisClass::ArgumentNames);
	Class.Property(TEXT("Arguments"), &ThisClass::Arguments);
	Class.Property(TEXT("bInvalid"), &ThisClass::bInvalid);
	Class.Property(TEXT("bCompletionOnly"), &ThisClass::bCompletionOnly);
	Class.Property(TEXT("SuggestionClass"), &ThisClass::SuggestionClass);
	Class.Property(TEXT("SuggestionFunction"), &ThisClass::SuggestionFunction);
	Class.Property(TEXT("bAbilitySystemAlias"), &ThisClass::bAbilitySystemAlias);
}
