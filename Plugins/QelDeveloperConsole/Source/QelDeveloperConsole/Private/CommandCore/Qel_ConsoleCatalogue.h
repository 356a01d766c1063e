// The catalogue of every command a player can type, and the description of one typed name. Sources, in
// order: the Exec functions of the player's receivers, the console manager's objects, the engine's
// auto-complete entries (console settings, listeners, stat groups, show flags, the viewport console) and the
// registry's declared names. An entry made earlier from another source owns a lower-case name; later ones
// of that name stay listed but shadowed. Every description ends by merging the registry's declaration.
// Exec-function descriptions are cached per function until the next definition rebuild; a session's
// catalogue (FQel_ConsoleCatalogue) keeps what it read of each console object between its builds. Game
// thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleObjectRows.h"
#include "Qel_ConsoleTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <string_view>

class APlayerController;
class FJsonObject;
class FProperty;
class IConsoleObject;
class IConsoleVariable;
class UClass;
class UEnum;
class UFunction;
class UObject;
class UQel_ConsoleArgumentBuilder;
class UQel_ConsoleCommandBuilder;
struct FAutoCompleteCommand;

// One argument of a catalogue entry.
struct FQel_ConsoleParameter
{
	// "None" for an unnamed engine property.
	FString Name;
	// The reflected type text of a function parameter, "int", "double", "bool" or "FString" for a declared
	// kind, "bool", "int32", "float" or "FString" for a console variable.
	FString Type;
	// Used when the line stops before this argument.
	TOptional<FString> DefaultValue;
	// A line that stops before this argument ends there.
	bool bOmittable = false;
	bool bNumeric = false;
	// Takes the rest of the line when more tokens follow than there are arguments.
	bool bTakesRest = false;
	bool bHiddenFromUsage = false;
	// The fixed value options offered for the argument.
	TArray<FQel_ConsoleOption> Options;
	TWeakObjectPtr<UQel_ConsoleArgumentBuilder> Declared;
	// The enumeration of an enumeration or byte parameter.
	TWeakObjectPtr<UEnum> Enum;
	// The meta class of a class parameter.
	TWeakObjectPtr<UClass> ParameterClass;
};

// One command a player can type.
struct FQel_ConsoleCommand
{
	// The name shown and matched.
	FString Name;
	// The name the entry runs under.
	FString Target;
	TArray<FString> Aliases;
	// The class that declares the Exec function, or "Console manager".
	FString Owner;
	EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal;
	FString Help;
	TArray<FQel_ConsoleParameter> Parameters;
	TWeakObjectPtr<UFunction> Function;
	bool bServer = false;
	bool bExecFunction = false;
	bool bVariable = false;
	// An earlier entry owns the same lower-case name: listed, never matched by name.
	bool bShadowed = false;
	// The rest of the line goes to the engine as typed, neither counted nor validated.
	bool bPassThrough = false;
	TWeakObjectPtr<UQel_ConsoleCommandBuilder> Definition;
};

// A player's catalogue, built again over itself. A real game has thousands of console objects and the
// catalogue is built again after every change of world, receivers, Refresh or script reload: an entry is
// left as it stands when the row it was written from (Qel_ConsoleObjectRows.h) has not changed since. That
// holds because the entries change only through Build.
class FQel_ConsoleCatalogue
{
public:
	// Every entry for the player, as QelConsole::BuildCatalogue makes them.
	void Build(APlayerController* Player);

	const TArray<FQel_ConsoleCommand>& GetEntries() const { return Entries; }
	int32 Num() const { return Entries.Num(); }
	bool IsValidIndex(int32 Index) const { return Entries.IsValidIndex(Index); }
	const FQel_ConsoleCommand& operator[](int32 Index) const { return Entries[Index]; }
	auto begin() const { return Entries.begin(); }
	auto end() const { return Entries.end(); }

private:
	TArray<FQel_ConsoleCommand> Entries;
	// Beside each entry up to the last console object's, the version of the row whose description it holds
	// as that row wrote it; 0 for anything else.
	TArray<uint64> Writers;
	FQel_ConsoleObjectRows Rows;
};

namespace QelConsole
{
	// Empties OutCommands, then fills it for the player; unsorted, in the order of the sources. Nothing is
	// kept from an earlier build: what OutCommands held only lends its storage.
	void BuildCatalogue(APlayerController* Player, TArray<FQel_ConsoleCommand>& OutCommands);

	// Merges the registry's declaration for the entry's name (or its function, which decides when set).
	void ApplyDefinition(FQel_ConsoleCommand& InOutEntry);

	// Appends the Exec functions of the object's class and then of each super class; a name already in
	// InOutNames (lower case) makes the entry shadowed.
	void AddExecFunctions(UObject* Object, TArray<FQel_ConsoleCommand>& InOutCatalogue, const TSharedPtr<FJsonObject>& Defaults, TSet<FString>& InOutNames);

	// The per-flag callback of the engine's show-flag iteration: appends "Show <flag>"; true goes on.
	bool OnEngineShowFlag(TArray<FAutoCompleteCommand>& InOutAutoComplete, const FString& FlagName);

	// Appends "false", "true", "0" and "1", each unless an option of that value exists (ignoring case).
	void AddBooleanChoices(FQel_ConsoleParameter& InOutParameter);

	// What a typed name means for the player: a declared command, a console object, an Exec function, or a
	// bare word for the engine.
	FQel_ConsoleCommand DescribeCommand(APlayerController* Player, const FString& Name);
	// The function's description with the exported defaults.
	FQel_ConsoleCommand DescribeCommand(const UFunction* Function);
	FQel_ConsoleCommand DescribeFunction(const UFunction* Function, const TSharedPtr<FJsonObject>& Defaults);
	FQel_ConsoleParameter DescribeFunctionParameter(const FProperty* Property);
	FQel_ConsoleCommand DescribeRegisteredObject(const FString& Name, IConsoleObject* Object);
	// The same description written over InOutEntry, whatever it held, reusing its storage: the catalogue
	// describes every console object of the engine at each rebuild.
	void DescribeRegisteredObjectInto(FQel_ConsoleCommand& InOutEntry, const FString& Name, IConsoleObject* Object);
	// The same without the declaration merge, from what the caller has just read of the object: its name,
	// help and origin, and for a variable its value when Value is given (else it is read here).
	void WriteRegisteredObject(FQel_ConsoleCommand& InOutEntry, std::u16string_view Name, std::u16string_view Help, IConsoleObject* Object, EQel_ConsoleOrigin Origin, const FString* Value);
	FQel_ConsoleParameter DescribeVariableValue(IConsoleVariable* Variable);

	// Empties the per-function description cache (every definition rebuild and shut-down).
	void ResetDescriptionCache();
}
