// The declaration API. Scripts (and a few native classes) declare console commands by deriving from
// UQel_ConsoleCheat (one command whose handler lives in the same class) or UQel_ConsoleDefinitions (commands
// that exist elsewhere: native Exec functions, console variables and commands). There is no registration
// list: the registry finds every such class by reflection, calls Define on its default object and validates
// what was declared. Builders are filled with fluent setters that never check values; the registry's
// validation does, and any failure disables every declared command. Argument and state declarations are
// templates: a command keeps its own duplicates. This header also holds the script-facing object of one
// running command (UQel_ConsoleExecution) and the registry itself. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Qel_ConsoleTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

class APlayerController;
class IConsoleObject;
class UFunction;
class UQel_ConsoleArgumentBuilder;
class UQel_ConsoleCommandBuilder;
class UQel_ConsoleRegistry;
class UQel_ConsoleStateBuilder;
class UQel_ConsoleValueProvider;
class UWorld;
struct FQel_ConsoleExecution;

// Invocation options of one alias whose name differs from the canonical command.
USTRUCT()
struct FQel_ConsoleAliasOptions
{
	GENERATED_BODY()

	UPROPERTY()
	EQel_ConsoleRoute Route = EQel_ConsoleRoute::Inferred;

	// A fixed boolean argument that the alias supplies.
	UPROPERTY()
	TOptional<bool> Value;
};

// The inclusive numeric range of an argument.
USTRUCT()
struct FQel_ConsoleArgumentRange
{
	GENERATED_BODY()

	UPROPERTY()
	double Minimum = 0.0;

	UPROPERTY()
	double Maximum = 0.0;
};

// Declares exactly one command; the subclass is also the handler class, and the handler named with
// ExecuteByName runs on a fresh instance whose outer is the run's UQel_ConsoleExecution.
UCLASS(Abstract, Blueprintable)
class UQel_ConsoleCheat : public UObject
{
	GENERATED_BODY(UQel_ConsoleCheat, UObject)

public:
	// None for the default object; otherwise the world of the outer (a handler reaches the running player's
	// world through its execution object).
	UWorld* GetWorld() const override;

	// Called on the default object with a builder whose DefinitionClass and HandlerClass are this class.
	UFUNCTION(BlueprintNativeEvent)
	void Define(UQel_ConsoleCommandBuilder* Command) const;
	virtual void Define_Implementation(UQel_ConsoleCommandBuilder* Command) const;
};

// Describes commands that already exist elsewhere, through the builders that the registry hands out
// (ExecByName, DescribeConsole, SuggestConsole, AbilitySystemAlias).
UCLASS(Abstract, Blueprintable)
class UQel_ConsoleDefinitions : public UObject
{
	GENERATED_BODY(UQel_ConsoleDefinitions, UObject)

public:
	UFUNCTION(BlueprintNativeEvent)
	void Define(UQel_ConsoleRegistry* Registry) const;
	virtual void Define_Implementation(UQel_ConsoleRegistry* Registry) const;
};

// One declared command. Every setter returns the builder so that calls chain.
UCLASS()
class UQel_ConsoleCommandBuilder : public UObject
{
	GENERATED_BODY(UQel_ConsoleCommandBuilder, UObject)

public:
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* Name(const FString& Value);

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* Help(const FString& Value);

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* Origin(EQel_ConsoleOrigin Value);

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* Local();

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* OnServer();

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* HandlerManaged();

	// Script name "Execute": names the handler function of HandlerClass.
	UFUNCTION(BlueprintCallable, meta = (ScriptName = "Execute"))
	UQel_ConsoleCommandBuilder* ExecuteByName(FName Function);

	// Adds a public name. A name already there (ignoring case) invalidates the command and is not added
	// again, yet its options entry still takes Routing.
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* Alias(const FString& Value, EQel_ConsoleRoute Routing = EQel_ConsoleRoute::Inferred);

	// Script name "Alias": an alias that passes a fixed boolean value.
	UFUNCTION(BlueprintCallable, meta = (ScriptName = "Alias"))
	UQel_ConsoleCommandBuilder* AliasBool(const FString& Value, bool Argument, EQel_ConsoleRoute Routing = EQel_ConsoleRoute::Inferred);

	// Adds an argument with a duplicate of Declared, owned by this builder: later changes to the
	// object passed do not reach the command, and one argument builder may serve several arguments.
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* Arg(FName Argument, UQel_ConsoleArgumentBuilder* Declared);

	// Script name "Arg": a Custom argument whose values come from Provider.
	UFUNCTION(BlueprintCallable, meta = (ScriptName = "Arg"))
	UQel_ConsoleCommandBuilder* ArgProvider(FName Argument, TSubclassOf<UQel_ConsoleValueProvider> Provider);

	// Attaches a copy of a state declaration. The copy's reader class is the class being defined when the
	// registry made this builder during a Define call, else none (and validation rejects it).
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* State(UQel_ConsoleStateBuilder* Declared);

	// None of the fields is visible to scripts: they write them through the setters.
	UPROPERTY()
	TArray<TObjectPtr<UQel_ConsoleStateBuilder>> States;

	// The class whose Define declared the command.
	UPROPERTY()
	TObjectPtr<UClass> DefinitionClass;

	UPROPERTY()
	FString CommandName;

	// The Exec function's or console object's name; validation fills an empty one with CommandName.
	UPROPERTY()
	FString TargetName;

	// Further public names in the case given, unique ignoring case.
	UPROPERTY()
	TArray<FString> Aliases;

	// Keyed by the lower-cased alias.
	UPROPERTY()
	TMap<FString, FQel_ConsoleAliasOptions> AliasOptions;

	UPROPERTY()
	FString HelpText;

	// Unset: derived from the Exec or handler class.
	UPROPERTY()
	TOptional<EQel_ConsoleOrigin> CommandOrigin;

	UPROPERTY()
	TObjectPtr<UClass> ExecClass;

	UPROPERTY()
	FName ExecFunction;

	UPROPERTY()
	TObjectPtr<UClass> HandlerClass;

	UPROPERTY()
	FName HandlerFunction;

	// When set, HandlerClass must derive from it; only native declarations set it.
	UPROPERTY()
	TObjectPtr<UClass> NativeHandlerClass;

	UPROPERTY()
	EQel_ConsoleRoute Route = EQel_ConsoleRoute::Inferred;

	UPROPERTY()
	TArray<FName> ArgumentNames;

	// Parallel to ArgumentNames.
	UPROPERTY()
	TArray<TObjectPtr<UQel_ConsoleArgumentBuilder>> Arguments;

	// Set by any declaration or validation failure; never cleared.
	UPROPERTY()
	bool bInvalid = false;

	// The declaration only feeds completion and suggestions.
	UPROPERTY()
	bool bCompletionOnly = false;

	UPROPERTY()
	TObjectPtr<UClass> SuggestionClass;

	UPROPERTY()
	FName SuggestionFunction;

	// The command is an alias whose suggestions come from an ability-system function.
	UPROPERTY()
	bool bAbilitySystemAlias = false;
};

// One declared argument. The typed subclasses carry the setters; whatever was set last of a default
// and OptionalOmitted wins.
UCLASS(Abstract)
class UQel_ConsoleArgumentBuilder : public UObject
{
	GENERATED_BODY(UQel_ConsoleArgumentBuilder, UObject)

public:
	// Fixed by the typed subclass's constructor or by the factory.
	UPROPERTY()
	EQel_ConsoleArgumentKind Kind = EQel_ConsoleArgumentKind::Inferred;

	UPROPERTY()
	TSubclassOf<UQel_ConsoleValueProvider> ValueProvider;

	UPROPERTY()
	TSubclassOf<UQel_ConsoleValueProvider> ExampleProvider;

	// An earlier argument whose value the providers receive.
	UPROPERTY()
	FName Dependency;

	UPROPERTY()
	bool bOptionalOmitted = false;

	UPROPERTY()
	TOptional<FString> DefaultValue;

	UPROPERTY()
	TOptional<FQel_ConsoleArgumentRange> Limits;

	// Example values, every choice included.
	UPROPERTY()
	TArray<FQel_ConsoleOption> Values;

	// The allowed values, unique ignoring case.
	UPROPERTY()
	TArray<FString> Choices;

protected:
	// Adds Value to Choices unless it is there (ignoring case); the example is added either way.
	void AddChoice(const FString& Value, const FString& Label);
	// An option whose label is Label, or Value when Label is empty.
	void AddExample(const FString& Value, const FString& Label);
	void SetDefault(const FString& Value);
	void SetOptionalOmitted();
	// No check here: validation refuses an unordered or infinite range.
	void SetRange(double Min, double Max);
};

UCLASS()
class UQel_ConsoleStringArgumentBuilder : public UQel_ConsoleArgumentBuilder
{
	GENERATED_BODY(UQel_ConsoleStringArgumentBuilder, UQel_ConsoleArgumentBuilder)

public:
	UQel_ConsoleStringArgumentBuilder();

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStringArgumentBuilder* Choice(const FString& Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStringArgumentBuilder* Default(const FString& Value);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStringArgumentBuilder* DependsOn(FName Argument);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStringArgumentBuilder* Example(const FString& Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStringArgumentBuilder* Examples(TSubclassOf<UQel_ConsoleValueProvider> Provider);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStringArgumentBuilder* OptionalOmitted();
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleStringArgumentBuilder* Range(double Min, double Max);
};

// Values are written with "%lld".
UCLASS()
class UQel_ConsoleIntArgumentBuilder : public UQel_ConsoleArgumentBuilder
{
	GENERATED_BODY(UQel_ConsoleIntArgumentBuilder, UQel_ConsoleArgumentBuilder)

public:
	UQel_ConsoleIntArgumentBuilder();

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleIntArgumentBuilder* Choice(int64 Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleIntArgumentBuilder* Default(int64 Value);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleIntArgumentBuilder* DependsOn(FName Argument);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleIntArgumentBuilder* Example(int64 Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleIntArgumentBuilder* Examples(TSubclassOf<UQel_ConsoleValueProvider> Provider);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleIntArgumentBuilder* OptionalOmitted();
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleIntArgumentBuilder* Range(double Min, double Max);
};

// Values are written as the shortest text that reads back as the same double (QelConsole::NumberToString).
UCLASS()
class UQel_ConsoleFloatArgumentBuilder : public UQel_ConsoleArgumentBuilder
{
	GENERATED_BODY(UQel_ConsoleFloatArgumentBuilder, UQel_ConsoleArgumentBuilder)

public:
	UQel_ConsoleFloatArgumentBuilder();

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleFloatArgumentBuilder* Choice(double Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleFloatArgumentBuilder* Default(double Value);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleFloatArgumentBuilder* DependsOn(FName Argument);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleFloatArgumentBuilder* Example(double Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleFloatArgumentBuilder* Examples(TSubclassOf<UQel_ConsoleValueProvider> Provider);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleFloatArgumentBuilder* OptionalOmitted();
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleFloatArgumentBuilder* Range(double Min, double Max);
};

// Values are written "true" or "false"; a boolean has no range.
UCLASS()
class UQel_ConsoleBoolArgumentBuilder : public UQel_ConsoleArgumentBuilder
{
	GENERATED_BODY(UQel_ConsoleBoolArgumentBuilder, UQel_ConsoleArgumentBuilder)

public:
	UQel_ConsoleBoolArgumentBuilder();

	UFUNCTION(BlueprintCallable)
	UQel_ConsoleBoolArgumentBuilder* Choice(bool Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleBoolArgumentBuilder* Default(bool Value);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleBoolArgumentBuilder* DependsOn(FName Argument);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleBoolArgumentBuilder* Example(bool Value, const FString& Label = TEXT(""));
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleBoolArgumentBuilder* Examples(TSubclassOf<UQel_ConsoleValueProvider> Provider);
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleBoolArgumentBuilder* OptionalOmitted();
};

// Factories of argument declarations, each a new object in the transient package.
UCLASS()
class UQel_ConsoleArgs : public UBlueprintFunctionLibrary
{
	GENERATED_BODY(UQel_ConsoleArgs, UBlueprintFunctionLibrary)

public:
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleStringArgumentBuilder* String();
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleIntArgumentBuilder* Int();
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleFloatArgumentBuilder* Float();
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleBoolArgumentBuilder* Bool();
	// A String builder of kind Inferred: the value type comes from the target parameter or variable.
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleStringArgumentBuilder* Inferred();
	// A String builder of kind Custom whose values come from Provider.
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleStringArgumentBuilder* Custom(TSubclassOf<UQel_ConsoleValueProvider> Provider);
};

// A command owns this context while it is running: handlers write, fail, defer and complete through it.
// Once completed, Write, Fail and Defer do nothing.
UCLASS()
class UQel_ConsoleExecution : public UObject
{
	GENERATED_BODY(UQel_ConsoleExecution, UObject)

public:
	// Completes the run, drops the record, then the engine's behaviour.
	void BeginDestroy() override;
	// The world of Player while it is alive, else none.
	UWorld* GetWorld() const override;

	UFUNCTION(BlueprintCallable)
	void Complete();
	// Keeps the run open after the handler returns, until Complete (or cancellation).
	UFUNCTION(BlueprintCallable)
	void Defer();
	// Marks the run failed and logs the message as an Error line of its output; does not complete it.
	UFUNCTION(BlueprintCallable)
	void Fail(const FString& Message);
	// Not completed, and the player still exists.
	UFUNCTION(BlueprintCallable)
	bool IsActive() const;
	// A Display line of the output; after dispatch it is delivered at once.
	UFUNCTION(BlueprintCallable)
	void Write(const FString& Text);

	// Weak: a running command never keeps a play-in-editor world alive.
	UPROPERTY(BlueprintReadOnly)
	TWeakObjectPtr<APlayerController> Player;

	// The handler object made for this run; cleared on completion.
	UPROPERTY()
	TObjectPtr<UObject> Handler;

	TSharedPtr<FQel_ConsoleExecution> Execution;
	bool bDeferred = false;
	bool bCompleted = false;
};

// The store of everything declared for the console, rebuilt with every generation of declarations (start-up
// and each script reload): the command builders, one instance of each value-provider class, the executions
// parked while they wait for deferred output, the lookup indexes and the validation errors. Any validation
// error rejects the whole registry: nothing declared can then be found or run until the next rebuild.
UCLASS()
class UQel_ConsoleRegistry : public UObject
{
	GENERATED_BODY(UQel_ConsoleRegistry, UObject)

public:
	// The current registry (QelConsole::DefinitionRegistry): made and discovered on first use.
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleRegistry* Get();

	// With a function, only the Exec-function index decides; otherwise the name, ignoring case.
	UQel_ConsoleCommandBuilder* Find(const FString& Name, const UFunction* Function = nullptr) const;
	UQel_ConsoleValueProvider* Provider(TSubclassOf<UQel_ConsoleValueProvider> Class) const;
	// The first provider class, in registration order, whose instance serves TypeId.
	UFUNCTION(BlueprintCallable)
	TSubclassOf<UQel_ConsoleValueProvider> ValueType(FName TypeId) const;
	UFUNCTION(BlueprintCallable)
	TArray<TSubclassOf<UQel_ConsoleValueProvider>> GetValueTypes() const;

	// Script name "Exec": declares or extends the declaration of a native Exec function.
	UFUNCTION(BlueprintCallable, meta = (ScriptName = "Exec"))
	UQel_ConsoleCommandBuilder* ExecByName(UClass* Class, FName Function);
	// Declares or extends the declaration of a console variable or command registered elsewhere.
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* DescribeConsole(const FString& Command);
	// DescribeConsole, only for completion and suggestions.
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* SuggestConsole(const FString& Command);
	// A completion-only alias whose suggestions come from Class's function Function.
	UFUNCTION(BlueprintCallable)
	UQel_ConsoleCommandBuilder* AbilitySystemAlias(const FString& Command, UClass* Class, FName Function);

	const TArray<FString>& GetValidationErrors() const;
	bool HasValidationErrors() const;

	// True while a Define of this registry's discovery runs. Otherwise the declaration (named by
	// Declaration) must not reach the registry: it is never validated, yet every walk over Commands would
	// see it. The first refusal of a registry logs a warning.
	bool AcceptsDeclaration(const FString& Declaration);

	// The whole declaration pass; runs once per registry.
	void Discover();

	// Runs a line for a player without a history record; inline in the running command's output when a
	// command is already running on this thread, unless the line needs a server this machine is not.
	UFUNCTION(BlueprintCallable)
	static void Execute(APlayerController* Player, const FString& Command);
	// Interrupts running and deferred commands of World, or of every world for none.
	void CancelExecutions(UWorld* World);

	// Registers every public name of every valid declaration with the console manager as a cheat command.
	void RegisterHandlers();
	void UnregisterHandlers();
	// The console manager's object of that name (ignoring case) was registered by this registry.
	bool OwnsRegistration(const FString& Name) const;

	// Every declared command, in declaration order.
	UPROPERTY()
	TArray<TObjectPtr<UQel_ConsoleCommandBuilder>> Commands;

	// The one instance of each registered provider class.
	UPROPERTY()
	TMap<TSubclassOf<UQel_ConsoleValueProvider>, TObjectPtr<UQel_ConsoleValueProvider>> Providers;

	// Executions kept alive while they wait for deferred output.
	UPROPERTY()
	TArray<TObjectPtr<UQel_ConsoleExecution>> ActiveExecutions;

private:
	// Marks the builder invalid and records "<CommandName> [<DefinitionClass path or None>]: <Reason>".
	void Invalidate(UQel_ConsoleCommandBuilder* Builder, const FString& Reason);
	// Records and logs a text unless an equal one (ignoring case) is already recorded.
	void ValidationError(const FString& Text);
	// With any error: unregisters, empties both indexes and invalidates every builder.
	void RejectInvalidRegistry();

	// The phases of Discover, in their order. A provider class whose instance serves no type, or whose
	// type or refresh is refused, gets no instance.
	void AddProviders(const TArray<UClass*>& Classes);
	// Each class's Define, with DefiningClass set to it for the call.
	void RunDefines(const TArray<UClass*>& Classes);
	// The states and arguments phases: the fixed declaration rules.
	void ValidateStates();
	void ValidateArguments();
	// Every public name of every valid command checked and entered in CommandIndex; then both indexes keep
	// only valid commands.
	void IndexPublicNames();

	// Lower-cased command or public name to its index in Commands.
	TMap<FString, int32> CommandIndex;
	// Exec function of a declared Exec command to its index in Commands.
	TMap<TWeakObjectPtr<UFunction>, int32> FunctionIndex;

public:
	// The declaration class whose Define is running; none outside Define calls.
	UPROPERTY(Transient)
	TObjectPtr<UClass> DefiningClass;

private:
	// Each text once, ignoring case.
	TArray<FString> ValidationErrors;
	// What this registry registered with the console manager; keys ignore case.
	TMap<FString, IConsoleObject*> Registrations;
	bool bWarnedIgnoredDeclaration = false;
};
