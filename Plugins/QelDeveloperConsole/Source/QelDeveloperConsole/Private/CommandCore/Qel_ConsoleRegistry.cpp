// The registry's store and its discovery: the declaration entry points that a Define calls (Exec,
// DescribeConsole, SuggestConsole, AbilitySystemAlias), the lookups by name, Exec function and value type, the
// validation errors, and Discover, which finds the declaration and provider classes, runs their Define and
// indexes the public names. Elsewhere: the fixed declaration rules (Qel_ConsoleDeclarationRules.cpp), the names
// registered with the console manager (Qel_ConsoleRegistration.cpp), Execute (Qel_ConsoleTransport.cpp), the
// cancelling of executions (Qel_ConsoleCancel.cpp) and the singleton (Qel_ConsoleRegistryAccess.cpp).
#include "Qel_ConsoleSchema.h"

#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/Char.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleValidationTiming.h"
#include "Qel_ConsoleValueProvider.h"
#include "UObject/ReflectionRegistration.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

#include <cmath>

namespace
{
	// A superseded class stays loaded after a reload or recompile beside the class that replaced
	// it; if it were not skipped, both would declare the same commands and collide.
	constexpr EClassFlags SkippedClassFlags = CLASS_Abstract | CLASS_Deprecated | CLASS_NewerVersionExists;
	constexpr EInternalObjectFlags SkippedInternalFlags = EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable
		| EInternalObjectFlags::PendingConstruction | EInternalObjectFlags::AsyncLoading;

	// Every class that declares commands or provides values, in the order of their path names compared
	// ignoring case: whenever two classes collide, the one whose path sorts first wins.
	TArray<UClass*> DeclarationClasses()
	{
		TArray<UClass*> Classes;
		for (UClass* Base : {UQel_ConsoleValueProvider::StaticClass(), UQel_ConsoleCheat::StaticClass(), UQel_ConsoleDefinitions::StaticClass()})
		{
			TArray<UClass*> Derived;
			// Fetches indirect subclasses too, but not the base itself, so none of the three bases
			// is ever instantiated or asked to declare.
			GetDerivedClasses(Base, Derived, true);
			for (UClass* Class : Derived)
			{
				if (Class->HasAnyClassFlags(SkippedClassFlags) || Class->HasAnyFlags(RF_ClassDefaultObject)
					|| Class->HasAnyInternalFlags(SkippedInternalFlags))
				{
					continue;
				}
				Classes.AddUnique(Class);
			}
		}
		// The order in which loaded classes are found is not stable between runs, so sorting makes
		// the outcome of a collision repeatable. For example, a class under /Game sorts before one
		// under /Script, so its provider is the one kept when both use the same TypeId.
		Classes.StableSort([](const UClass* A, const UClass* B) { return A->GetPathName().Compare(B->GetPathName(), ESearchCase::IgnoreCase) < 0; });
		return Classes;
	}

	// The names of the engine's Exec functions: no public name may take one.
	TSet<FName> EngineExecFunctionNames()
	{
		// Walks every loaded class, so Exec functions of the project and its plugins count as
		// well. Abstract classes are not skipped here, and ExcludeSuper loses nothing because an
		// inherited function is collected from the class that owns it.
		TSet<FName> Names;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			if (It->HasAnyClassFlags(CLASS_Deprecated | CLASS_NewerVersionExists))
			{
				continue;
			}
			for (TFieldIterator<UFunction> Function(*It, EFieldIteratorFlags::ExcludeSuper); Function; ++Function)
			{
				if (Function->HasAnyFunctionFlags(FUNC_Exec))
				{
					Names.Add(Function->GetFName());
				}
			}
		}
		return Names;
	}

	// The console manager can still return an object that was unregistered with its state kept;
	// such an object is treated here as absent.
	IConsoleObject* FindRegisteredObject(const FString& Name)
	{
		IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(*Name, false);
		return Object && !Object->TestFlags(ECVF_Unregistered) ? Object : nullptr;
	}
}

bool QelConsole::ValidConsoleName(const FString& Name)
{
	if (Name.IsEmpty())
	{
		return false;
	}
	for (const TCHAR Character : Name)
	{
		// Refusing white space and quotes keeps a public name one plain word of a typed line:
		// "god.mode_2" passes, "god mode" does not.
		if (!FChar::IsAlnum(Character) && Character != TEXT('-') && Character != TEXT('.') && Character != TEXT('_'))
		{
			return false;
		}
	}
	return true;
}

TArray<FString> QelConsole::PublicNames(const UQel_ConsoleCommandBuilder& Builder)
{
	TArray<FString> Names;
	auto AddName = [&Names](const FString& Name)
	{
		// The first spelling wins: aliases "Fly" and "fly" yield only "Fly".
		if (!Names.ContainsByPredicate([&Name](const FString& Existing) { return Existing.Equals(Name, ESearchCase::IgnoreCase); }))
		{
			Names.Add(Name);
		}
	};
	for (const FString& Alias : Builder.Aliases)
	{
		AddName(Alias);
	}
	// An Exec or described command whose name equals its target is already known to the engine
	// under that name. With no aliases it therefore yields an empty list and claims nothing.
	if (Builder.HandlerClass || !Builder.CommandName.Equals(Builder.TargetName, ESearchCase::IgnoreCase))
	{
		AddName(Builder.CommandName);
	}
	return Names;
}

// Not a plain getter: the first call after start or reset runs the whole discovery, including
// every Define.
UQel_ConsoleRegistry* UQel_ConsoleRegistry::Get()
{
	return QelConsole::DefinitionRegistry();
}

// A non-null Function decides the lookup alone and Name is then ignored. Returns null when nothing
// is indexed, which is also the case for every name once the registry has been rejected.
UQel_ConsoleCommandBuilder* UQel_ConsoleRegistry::Find(const FString& Name, const UFunction* Function) const
{
	const int32* Index = nullptr;
	if (Function)
	{
		Index = FunctionIndex.Find(TWeakObjectPtr<UFunction>(const_cast<UFunction*>(Function)));
	}
	else
	{
		// The index's keys compare ignoring case: the typed name needs no lower-cased copy.
		Index = CommandIndex.Find(Name);
	}
	// Both indexes store positions in Commands, so that array must not be reordered or shrunk
	// while they are in use; the range test only catches a position past the end, not a shifted
	// one.
	return Index && Commands.IsValidIndex(*Index) ? Commands[*Index].Get() : nullptr;
}

// Matches the exact class: a provider is not found through its base class.
UQel_ConsoleValueProvider* UQel_ConsoleRegistry::Provider(TSubclassOf<UQel_ConsoleValueProvider> Class) const
{
	const TObjectPtr<UQel_ConsoleValueProvider>* Instance = Providers.Find(Class);
	return Instance ? Instance->Get() : nullptr;
}

// A linear scan that can stop at the first match because AddProviders admits each TypeId once.
// AddProviders also calls it while filling the map, to detect a second claimant.
TSubclassOf<UQel_ConsoleValueProvider> UQel_ConsoleRegistry::ValueType(FName TypeId) const
{
	for (const TPair<TSubclassOf<UQel_ConsoleValueProvider>, TObjectPtr<UQel_ConsoleValueProvider>>& Entry : Providers)
	{
		if (Entry.Value && Entry.Value->TypeId == TypeId)
		{
			return Entry.Key;
		}
	}
	return nullptr;
}

TArray<TSubclassOf<UQel_ConsoleValueProvider>> UQel_ConsoleRegistry::GetValueTypes() const
{
	TArray<TSubclassOf<UQel_ConsoleValueProvider>> Types;
	Providers.GetKeys(Types);
	return Types;
}

// DefiningClass is set only while RunDefines is inside a class, so it doubles as the permission to
// declare. Only the first refused declaration of a registry is logged; later ones are dropped
// silently.
bool UQel_ConsoleRegistry::AcceptsDeclaration(const FString& Declaration)
{
	if (DefiningClass)
	{
		return true;
	}
	if (!bWarnedIgnoredDeclaration)
	{
		bWarnedIgnoredDeclaration = true;
		UE_LOG(LogTemp, Warning, TEXT("Console declaration outside Define is ignored: %s"), *Declaration);
	}
	return false;
}

// Never returns null, so a caller can go on configuring the result even when the declaration was
// refused; a refused builder is invalid and is not added to Commands. Declaring the same class and
// function again returns the first builder, so the settings accumulate there and DefinitionClass
// stays that of the first declarer.
UQel_ConsoleCommandBuilder* UQel_ConsoleRegistry::ExecByName(UClass* Class, FName Function)
{
	const bool bAccepted = AcceptsDeclaration(Function.ToString());
	if (bAccepted)
	{
		for (const TObjectPtr<UQel_ConsoleCommandBuilder>& Existing : Commands)
		{
			if (Existing->ExecClass == Class && Existing->ExecFunction == Function)
			{
				return Existing.Get();
			}
		}
	}
	UQel_ConsoleCommandBuilder* Builder = NewObject<UQel_ConsoleCommandBuilder>(this);
	Builder->ExecClass = Class;
	Builder->DefinitionClass = DefiningClass;
	Builder->ExecFunction = Function;
	// A null class or a None function inside a Define still enters Commands, but as invalid, and
	// IndexPublicNames passes over it.
	Builder->bInvalid = !bAccepted || !Class || Function.IsNone();
	Builder->CommandName = Function.ToString();
	Builder->TargetName = Builder->CommandName;
	if (bAccepted)
	{
		Commands.Add(Builder);
	}
	return Builder;
}

// Finds or makes the entry for an engine console name, with the same handling of refused and
// repeated declarations as ExecByName. Matching uses TargetName and leaves out Exec and handler
// commands, so "r.Foo" and "R.FOO" share one builder.
UQel_ConsoleCommandBuilder* UQel_ConsoleRegistry::DescribeConsole(const FString& Command)
{
	const bool bAccepted = AcceptsDeclaration(Command);
	if (bAccepted)
	{
		for (const TObjectPtr<UQel_ConsoleCommandBuilder>& Existing : Commands)
		{
			if (!Existing->ExecClass && !Existing->HandlerClass && Existing->TargetName.Equals(Command, ESearchCase::IgnoreCase))
			{
				return Existing.Get();
			}
		}
	}
	UQel_ConsoleCommandBuilder* Builder = NewObject<UQel_ConsoleCommandBuilder>(this);
	Builder->CommandName = Command;
	Builder->DefinitionClass = DefiningClass;
	Builder->TargetName = Command;
	// Any route but Inferred makes IsServerCommand answer from the route alone, so with this one
	// the command counts as local.
	Builder->Route = EQel_ConsoleRoute::HandlerManaged;
	Builder->bInvalid = !bAccepted;
	if (bAccepted)
	{
		Commands.Add(Builder);
	}
	return Builder;
}

// The flag lands on the shared builder: a command described earlier under the same target becomes
// completion-only as well.
UQel_ConsoleCommandBuilder* UQel_ConsoleRegistry::SuggestConsole(const FString& Command)
{
	UQel_ConsoleCommandBuilder* Builder = DescribeConsole(Command);
	Builder->bCompletionOnly = true;
	return Builder;
}

// A second call for the same command replaces the suggestion class and function set by the first.
UQel_ConsoleCommandBuilder* UQel_ConsoleRegistry::AbilitySystemAlias(const FString& Command, UClass* Class, FName Function)
{
	UQel_ConsoleCommandBuilder* Builder = DescribeConsole(Command);
	Builder->bCompletionOnly = true;
	Builder->SuggestionClass = Class;
	Builder->SuggestionFunction = Function;
	Builder->bAbilitySystemAlias = true;
	return Builder;
}

const TArray<FString>& UQel_ConsoleRegistry::GetValidationErrors() const
{
	return ValidationErrors;
}

bool UQel_ConsoleRegistry::HasValidationErrors() const
{
	return !ValidationErrors.IsEmpty();
}

// Marks the builder only; index entries it already holds stay until the sweep at the end of
// IndexPublicNames. The recorded error also makes Discover reject the whole registry afterwards.
void UQel_ConsoleRegistry::Invalidate(UQel_ConsoleCommandBuilder* Builder, const FString& Reason)
{
	Builder->bInvalid = true;
	const FString ClassPath = Builder->DefinitionClass ? Builder->DefinitionClass->GetPathName() : FString(TEXT("None"));
	ValidationError(FString::Printf(TEXT("%s [%s]: %s"), *Builder->CommandName, *ClassPath, *Reason));
}

void UQel_ConsoleRegistry::ValidationError(const FString& Text)
{
	if (ValidationErrors.ContainsByPredicate([&Text](const FString& Existing) { return Existing.Equals(Text, ESearchCase::IgnoreCase); }))
	{
		return;
	}
	ValidationErrors.Add(Text);
	if (UE_LOG_ACTIVE(LogTemp, Error))
	{
		UE_LOG(LogTemp, Error, TEXT("Console declaration: %s"), *Text);
	}
}

// All or nothing: one error among 200 commands leaves no name or function that Find can resolve.
// The builders stay in Commands, marked invalid, and the providers are kept.
void UQel_ConsoleRegistry::RejectInvalidRegistry()
{
	if (ValidationErrors.IsEmpty())
	{
		return;
	}
	UnregisterHandlers();
	CommandIndex.Empty();
	FunctionIndex.Empty();
	for (const TObjectPtr<UQel_ConsoleCommandBuilder>& Builder : Commands)
	{
		Builder->bInvalid = true;
	}
	QelConsole::NoteDefinitionsChanged();
}

// The order matters. Providers come first, so a Define can already look one up with ValueType;
// names come last, so commands found invalid earlier are skipped. Rejection waits until every
// phase has run, so that one pass reports the errors of all of them.
void UQel_ConsoleRegistry::Discover()
{
	check(IsInGameThread());

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Classes);
	const TArray<UClass*> Classes = DeclarationClasses();

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Providers);
	AddProviders(Classes);

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Declarations);
	RunDefines(Classes);

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::States);
	ValidateStates();

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Arguments);
	ValidateArguments();

	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Names);
	IndexPublicNames();
	RejectInvalidRegistry();
	// Moves the revision even when nothing was rejected, so that an answer cached while a Define
	// was still running against a half-filled registry is not kept.
	QelConsole::NoteDefinitionsChanged();
}

void UQel_ConsoleRegistry::AddProviders(const TArray<UClass*>& Classes)
{
	for (UClass* Class : Classes)
	{
		if (!Class->IsChildOf(UQel_ConsoleValueProvider::StaticClass()))
		{
			continue;
		}
		UQel_ConsoleValueProvider* Instance = NewObject<UQel_ConsoleValueProvider>(this, Class);
		// A provider without a TypeId is left out without an error, so ValueType never has to deal
		// with None.
		if (Instance->TypeId.IsNone())
		{
			continue;
		}
		// An unset value is accepted and must be tested before it is dereferenced. The finite test
		// is needed because infinity is greater than zero: 0.5 passes, while 0, -1 and infinity
		// are refused.
		if (Instance->RefreshSeconds.IsSet() && !(std::isfinite(*Instance->RefreshSeconds) && *Instance->RefreshSeconds > 0.0f))
		{
			ValidationError(FString::Printf(TEXT("Value provider %s: RefreshSeconds must be positive and finite, or unset"), *Class->GetPathName()));
			continue;
		}
		if (ValueType(Instance->TypeId))
		{
			ValidationError(FString::Printf(TEXT("Value type %s is registered more than once (%s)"), *Instance->TypeId.ToString(), *Class->GetPathName()));
			continue;
		}
		Providers.Add(Class, Instance);
	}
}

void UQel_ConsoleRegistry::RunDefines(const TArray<UClass*>& Classes)
{
	for (UClass* Class : Classes)
	{
		// Restoring the previous value instead of null keeps an outer Define entitled to declare
		// if runs ever nest.
		UClass* const PreviousDefiningClass = DefiningClass;
		DefiningClass = Class;
		if (Class->IsChildOf(UQel_ConsoleCheat::StaticClass()))
		{
			UQel_ConsoleCommandBuilder* Builder = NewObject<UQel_ConsoleCommandBuilder>(this);
			Builder->DefinitionClass = Class;
			Builder->HandlerClass = Class;
			// Define runs on the class default object, so no instance of the cheat exists at this
			// point. Provider classes match neither branch and declare nothing.
			Class->GetDefaultObject<UQel_ConsoleCheat>()->Define(Builder);
			// Appended only now, so that a cheat's own command follows whatever its Define declared.
			Commands.Add(Builder);
		}
		else if (Class->IsChildOf(UQel_ConsoleDefinitions::StaticClass()))
		{
			Class->GetDefaultObject<UQel_ConsoleDefinitions>()->Define(this);
		}
		DefiningClass = PreviousDefiningClass;
	}
}

// Gives each public name to the first command in Commands that claims it and invalidates later
// claimants. It has to run before this registry's own names are registered with the console
// manager, since each would otherwise collide with itself.
void UQel_ConsoleRegistry::IndexPublicNames()
{
	const TSet<FName> ExecFunctionNames = EngineExecFunctionNames();
	for (int32 Index = 0; Index < Commands.Num(); ++Index)
	{
		UQel_ConsoleCommandBuilder* Builder = Commands[Index].Get();
		if (Builder->bInvalid)
		{
			continue;
		}
		if (Builder->TargetName.IsEmpty())
		{
			Builder->TargetName = Builder->CommandName;
		}
		for (const FString& Name : QelConsole::PublicNames(*Builder))
		{
			const FString Key = Name.ToLower();
			// A handler's target defaults to its own name, so without this exception every such
			// handler would be refused. For other commands a name equal to the target is an alias
			// to itself: "STAT" for the target "stat" is an error.
			const bool bOwnName = Builder->HandlerClass && Name.Equals(Builder->CommandName, ESearchCase::IgnoreCase);
			const int32* Indexed = CommandIndex.Find(Key);
			if (!QelConsole::ValidConsoleName(Name) || (!bOwnName && Name.Equals(Builder->TargetName, ESearchCase::IgnoreCase))
				|| (Indexed && *Indexed != Index) || ExecFunctionNames.Contains(FName(*Name))
				|| IConsoleManager::Get().FindConsoleObject(*Name, false))
			{
				Invalidate(Builder, TEXT("Invalid or conflicting public name: ") + Name);
				// Goes on to the remaining names so that each bad one is reported.
				continue;
			}
			if (const FQel_ConsoleAliasOptions* Options = Builder->AliasOptions.Find(Key))
			{
				if (Options->Value.IsSet())
				{
					IConsoleObject* Target = FindRegisteredObject(Builder->TargetName);
					// A target that is not registered yet passes, since it may appear later;
					// ResolveDeclaredName repeats the check when the alias is used.
					if (Target && !(Target->AsVariable() && Target->IsVariableBool()))
					{
						Invalidate(Builder, TEXT("Fixed boolean alias requires a boolean CVar: ") + Name);
					}
				}
				// A fixed value can only be written to a console variable, so it is refused on an
				// Exec or handler command.
				if (Options->Route == EQel_ConsoleRoute::HandlerManaged || (Options->Value.IsSet() && (Builder->ExecClass || Builder->HandlerClass)))
				{
					Invalidate(Builder, TEXT("Invalid invocation options for alias: ") + Name);
					continue;
				}
			}
			// Entered even after the boolean test failed: the command is invalid by now and leaves the index
			// with the other invalid ones below.
			CommandIndex.Add(Key, Index);
		}
	}
	// A command can fail after some of its names were entered. If command 3 claims "tp" and "bad
	// name", "tp" is indexed first and removed here; command 5, refused for also claiming "tp",
	// does not get it back.
	auto IsInvalidEntry = [this](const int32 Index) { return !Commands.IsValidIndex(Index) || Commands[Index]->bInvalid; };
	CommandIndex.RemoveAll([&IsInvalidEntry](const TPair<FString, int32>& Entry) { return IsInvalidEntry(Entry.Value); });
	FunctionIndex.RemoveAll([&IsInvalidEntry](const TPair<TWeakObjectPtr<UFunction>, int32>& Entry) { return IsInvalidEntry(Entry.Value); });
}

IMPLEMENT_CLASS(UQel_ConsoleRegistry)
{
	Class.Function(TEXT("Get"), &ThisClass::Get).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("ValueType"), &ThisClass::ValueType, TEXT("TypeId")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("GetValueTypes"), &ThisClass::GetValueTypes).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("ExecByName"), &ThisClass::ExecByName, TEXT("Class"), TEXT("Function")).Flags(FUNC_BlueprintCallable).Meta(TEXT("ScriptName"), TEXT("Exec"));
	Class.Function(TEXT("DescribeConsole"), &ThisClass::DescribeConsole, TEXT("Command")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SuggestConsole"), &ThisClass::SuggestConsole, TEXT("Command")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("AbilitySystemAlias"), &ThisClass::AbilitySystemAlias, TEXT("Command"), TEXT("Class"), TEXT("Function")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Execute"), &ThisClass::Execute, TEXT("Player"), TEXT("Command"))
		.Flags(FUNC_BlueprintCallable)
		.Meta(TEXT("ToolTip"), TEXT("Programmatic dispatch without UI/history side effects; nested cheats reuse the current transcript."));

	// Having the registry as outer does not keep an object alive; these reflected references are
	// what stop the garbage collector from taking the builders and providers.
	Class.Property(TEXT("Commands"), &ThisClass::Commands);
	Class.Property(TEXT("Providers"), &ThisClass::Providers);
	Class.Property(TEXT("ActiveExecutions"), &ThisClass::ActiveExecutions);
	Class.Property(TEXT("DefiningClass"), &ThisClass::DefiningClass, CPF_Transient);
}
