// The fixed rules that every declaration of a registry passes: the states phase and the arguments phase of
// UQel_ConsoleRegistry::Discover. No rule stops the pass: a declaration collects every reason it fails.
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "Misc/LexFromString.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"
#include "Qel_ConsoleValueProvider.h"
#include "UObject/UnrealType.h"

#include <cmath>

namespace
{
	// The object of that name, unless it is unregistered.
	IConsoleObject* FindLiveConsoleObject(const FString& Name)
	{
		IConsoleObject* Object = Name.IsEmpty() ? nullptr : IConsoleManager::Get().FindConsoleObject(*Name, false);
		// An unregistered object can still be found by name, so the flag is tested as well.
		return Object && !Object->TestFlags(ECVF_Unregistered) ? Object : nullptr;
	}

	// The pointed-to class must be Class itself; a parent or derived class does not match.
	// FClassProperty derives from FObjectProperty, so it has to be excluded by its own cast.
	bool IsObjectReferenceOfExactly(const FProperty* Property, const UClass* Class)
	{
		const FObjectProperty* Object = CastField<FObjectProperty>(Property);
		return Object && !CastField<FClassProperty>(Property) && Object->PropertyClass == Class;
	}

	bool IsPassedByValue(const FProperty* Property)
	{
		return !Property->HasAnyPropertyFlags(CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm);
	}

	// void Reader(UQel_ConsoleStateContext*) const
	bool IsStateReaderSignature(const UFunction* Function)
	{
		// FindFunctionByName gives null for an unknown reader, so null is refused here and callers
		// can pass its result straight in.
		if (!Function || !Function->HasAnyFunctionFlags(FUNC_Const) || Function->HasAnyFunctionFlags(FUNC_Static))
		{
			return false;
		}
		const FProperty* Only = nullptr;
		int32 Count = 0;
		// A function's parameters come before its local variables in the field list, so the walk
		// can stop at the first property without CPF_Parm.
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				return false;
			}
			Only = *It;
			++Count;
		}
		// Count is tested first, so Only is non-null by the time it is inspected.
		return Count == 1 && IsObjectReferenceOfExactly(Only, UQel_ConsoleStateContext::StaticClass()) && IsPassedByValue(Only);
	}

	// Accepts exactly four spellings in any letter case: TRUE and 0 pass, while yes, on or a
	// padded " true" do not.
	bool IsBooleanBaseline(const FString& Text)
	{
		for (const TCHAR* Accepted : {TEXT("true"), TEXT("false"), TEXT("0"), TEXT("1")})
		{
			if (Text.Equals(Accepted, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}

	// Clears bValid where the state breaks a rule; the reason to report, or none.
	TOptional<FString> CheckState(const UQel_ConsoleCommandBuilder& Command, UQel_ConsoleStateBuilder& State)
	{
		if (!State.ReaderClass)
		{
			return FString(TEXT("State requires a declaring definition class"));
		}
		// This check and the next only clear bValid and go on; the branch for the state's kind
		// below sees the cleared flag and supplies the reason text.
		if (State.NativeReaderClass && !State.ReaderClass->IsChildOf(State.NativeReaderClass))
		{
			State.bValid = false;
		}
		if (State.ActorClass && State.Kind != EQel_ConsoleStateKind::Number)
		{
			State.bValid = false;
		}

		if (State.Kind == EQel_ConsoleStateKind::CVar)
		{
			IConsoleObject* Target = FindLiveConsoleObject(Command.TargetName);
			// A target that does not exist at this moment is accepted; only a live object that is
			// not a variable, such as a console command, is refused.
			const bool bAccepted = State.bValid && State.Reader.IsNone() && (!Target || Target->AsVariable());
			if (bAccepted)
			{
				return {};
			}
			State.bValid = false;
			return FString(TEXT("CVar state requires a variable target and no custom reader or actor class"));
		}

		if (State.Kind == EQel_ConsoleStateKind::Number)
		{
			double Number = 0.0;
			// The finite test is separate from parsing because text such as nan or inf may parse
			// as a double yet cannot serve as a baseline. IsSet comes before the dereference,
			// which needs a value.
			State.bValid = State.bValid && State.Baseline.IsSet() && LexTryParseString(Number, **State.Baseline) && std::isfinite(Number);
		}
		else if (State.Kind == EQel_ConsoleStateKind::Boolean)
		{
			State.bValid = State.bValid && State.Baseline.IsSet() && IsBooleanBaseline(*State.Baseline);
		}

		const UFunction* Reader = State.ReaderClass->FindFunctionByName(State.Reader);
		// Reached by each kind except CVar. bValid is carried through the conjunction, so a
		// failure noted earlier cannot be undone here.
		State.bValid = State.bValid && !State.Id.IsNone() && State.Baseline.IsSet() && !State.bStoredArgument && IsStateReaderSignature(Reader);
		if (State.bValid)
		{
			return {};
		}
		return FString::Printf(TEXT("State %s, reader %s: requires an ID, a typed default, void Reader(UQel_ConsoleStateContext*) const, and Number kind for actor counts"),
			*State.Id.ToString(), *State.Reader.ToString());
	}

	// What the argument rules look at besides the builder: the function that runs the command and the
	// console variable it sets, either possibly none.
	struct FCommandTarget
	{
		// Filled from ExecClass or HandlerClass; null when neither is set or the named function is
		// not found.
		UFunction* Function = nullptr;
		// Looked up only when the command has neither class, so Function and Variable are never
		// both set.
		IConsoleVariable* Variable = nullptr;
	};

	// Picks the target in a fixed order: Exec class, then handler class, then the console object
	// called TargetName. A class whose function is missing does not fall through to the console
	// object, so CheckCommand can report the missing function.
	FCommandTarget FindCommandTarget(const UQel_ConsoleCommandBuilder& Command)
	{
		FCommandTarget Target;
		if (Command.ExecClass)
		{
			Target.Function = Command.ExecClass->FindFunctionByName(Command.ExecFunction);
		}
		else if (Command.HandlerClass)
		{
			Target.Function = Command.HandlerClass->FindFunctionByName(Command.HandlerFunction);
		}
		else if (IConsoleObject* Object = FindLiveConsoleObject(Command.TargetName))
		{
			// Null for a console command, which leaves the argument rules with neither a function
			// nor a variable to compare against.
			Target.Variable = Object->AsVariable();
		}
		return Target;
	}

	// Judges the command apart from its arguments. Each rule appends its own reason and none
	// returns early, so one command can collect several.
	void CheckCommand(const UQel_ConsoleCommandBuilder& Command, const FCommandTarget& Target, TArray<FString>& OutReasons)
	{
		if (!QelConsole::ValidConsoleName(Command.CommandName))
		{
			OutReasons.Add(TEXT("Invalid command name"));
		}
		// A command that names neither class is aimed at a console object and needs no reflected
		// function.
		if ((Command.ExecClass || Command.HandlerClass) && !Target.Function)
		{
			OutReasons.Add(TEXT("Missing reflected function: ") + (Command.ExecClass ? Command.ExecFunction : Command.HandlerFunction).ToString());
		}
		if (Command.ExecClass && Target.Function && !Target.Function->HasAnyFunctionFlags(FUNC_Exec))
		{
			OutReasons.Add(TEXT("Target function is not Exec"));
		}
		// The class that declares the native handler must be HandlerClass or one of its parents,
		// otherwise the function could not be called on an instance of HandlerClass.
		if (Command.NativeHandlerClass && (!Command.HandlerClass || !Command.HandlerClass->IsChildOf(Command.NativeHandlerClass)))
		{
			OutReasons.Add(TEXT("Native handler belongs to a different class"));
		}
		if (!Command.HandlerClass && !Command.HandlerFunction.IsNone())
		{
			OutReasons.Add(TEXT("Execute requires a managed cheat class"));
		}
		// Any other route, Inferred included, is refused for a managed handler.
		if (Command.HandlerClass && Command.Route != EQel_ConsoleRoute::Local && Command.Route != EQel_ConsoleRoute::Server)
		{
			OutReasons.Add(TEXT("Managed handlers must explicitly select Local or OnServer"));
		}
		if (Command.SuggestionClass)
		{
			const UFunction* Suggestion = Command.SuggestionClass->FindFunctionByName(Command.SuggestionFunction);
			// The null test comes first because the flag test dereferences Suggestion. The one
			// message covers three failures: no such function, a function that is not Exec, and a
			// command not marked completion-only.
			if (!Suggestion || !Suggestion->HasAnyFunctionFlags(FUNC_Exec) || !Command.bCompletionOnly)
			{
				OutReasons.Add(TEXT("Completion signature must reference an Exec function"));
			}
		}
		if (Command.bAbilitySystemAlias && !Command.bCompletionOnly)
		{
			OutReasons.Add(TEXT("Ability-system aliases must be completion-only"));
		}
	}

	bool IsProviderClass(const UClass* Class)
	{
		return Class && Class->IsChildOf(UQel_ConsoleValueProvider::StaticClass());
	}

	// Returns null when the parameter suits the kind, otherwise a string literal that the caller
	// need not free. Kinds without a case of their own, such as Inferred, accept any parameter.
	const TCHAR* ParameterKindMismatch(const FProperty* Parameter, EQel_ConsoleArgumentKind Kind)
	{
		const FNumericProperty* Numeric = CastField<FNumericProperty>(Parameter);
		switch (Kind)
		{
		case EQel_ConsoleArgumentKind::Integer:
			return Numeric && Numeric->IsInteger() ? nullptr : TEXT("Int requires an integer parameter");
		case EQel_ConsoleArgumentKind::Number:
			return Numeric && Numeric->IsFloatingPoint() ? nullptr : TEXT("Float requires a floating-point parameter");
		case EQel_ConsoleArgumentKind::Boolean:
			return CastField<FBoolProperty>(Parameter) ? nullptr : TEXT("Bool requires a boolean parameter");
		case EQel_ConsoleArgumentKind::String:
			return CastField<FStrProperty>(Parameter) || CastField<FNameProperty>(Parameter) ? nullptr
				: TEXT("String requires a string or name parameter; use Inferred for reflected types");
		default:
			return nullptr;
		}
	}

	// The variable must be of the very type the kind names: an integer variable declared as Number
	// differs, though a number would fit it. Kinds without a case never differ.
	bool VariableKindDiffers(IConsoleVariable* Variable, EQel_ConsoleArgumentKind Kind)
	{
		switch (Kind)
		{
		case EQel_ConsoleArgumentKind::Integer: return !Variable->IsVariableInt();
		case EQel_ConsoleArgumentKind::Number: return !Variable->IsVariableFloat();
		case EQel_ConsoleArgumentKind::Boolean: return !Variable->IsVariableBool();
		case EQel_ConsoleArgumentKind::String: return !Variable->IsVariableString();
		default: return false;
		}
	}

	// The argument described as resolution would see it, for validating its declared values.
	FQel_ConsoleParameter DescribeDeclaredArgument(FName Name, UQel_ConsoleArgumentBuilder* Declared, const FProperty* Parameter, IConsoleVariable* Variable)
	{
		FQel_ConsoleParameter Argument;
		// A reflected parameter is preferred over the variable. With neither, the description
		// starts out empty and takes its type from the declared kind below.
		if (Parameter)
		{
			Argument = QelConsole::DescribeFunctionParameter(Parameter);
		}
		else if (Variable)
		{
			Argument = QelConsole::DescribeVariableValue(Variable);
		}
		// Set after the describers, which fill in a name of their own; DescribeVariableValue, for
		// one, writes "Value".
		Argument.Name = Name.ToString();
		Argument.Declared = Declared;
		const EQel_ConsoleArgumentKind Kind = Declared->Kind;
		if (Kind == EQel_ConsoleArgumentKind::Integer || Kind == EQel_ConsoleArgumentKind::Number)
		{
			// Only ever switched on here, so a numeric flag found by the describer survives a kind
			// that is not a number.
			Argument.bNumeric = true;
		}
		if (Argument.Type.IsEmpty())
		{
			Argument.Type = Kind == EQel_ConsoleArgumentKind::Integer ? TEXT("int32") : TEXT("double");
		}
		return Argument;
	}

	// Choices, then example values that are not choices already, then the default.
	TArray<FString> DeclaredValues(const UQel_ConsoleArgumentBuilder& Declared)
	{
		// Letter case is ignored between choices and examples, but the default is added without
		// comparison. Choices {Low}, examples {low, High} and default Low give Low, High, Low, so
		// a bad default that is also a choice is reported twice.
		TArray<FString> Candidates = Declared.Choices;
		for (const FQel_ConsoleOption& Option : Declared.Values)
		{
			if (!Candidates.ContainsByPredicate([&Option](const FString& Known) { return Known.Equals(Option.Value, ESearchCase::IgnoreCase); }))
			{
				Candidates.Add(Option.Value);
			}
		}
		if (Declared.DefaultValue.IsSet())
		{
			Candidates.Add(*Declared.DefaultValue);
		}
		return Candidates;
	}

	// Runs the rules for one argument and appends to the command's list of reasons. Index must be
	// valid in both ArgumentNames and Arguments; ValidateArguments ensures this by skipping
	// commands whose counts differ.
	void CheckArgument(const UQel_ConsoleRegistry& Registry, const UQel_ConsoleCommandBuilder& Command, const FCommandTarget& Target, int32 Index, TArray<FString>& OutReasons)
	{
		const FName Name = Command.ArgumentNames[Index];
		UQel_ConsoleArgumentBuilder* Declared = Command.Arguments[Index].Get();
		const FString Prefix = TEXT("Argument ") + Name.ToString() + TEXT(": ");
		if (!Declared)
		{
			OutReasons.Add(Prefix + TEXT("Missing specification"));
			// The rules below all read the specification, so this is the one failure that ends the
			// checks for an argument.
			return;
		}
		const EQel_ConsoleArgumentKind Kind = Declared->Kind;
		// The lookup is by name over the function's properties, so it may return a local variable
		// or the return value; the flag tests further down refuse those.
		const FProperty* Parameter = Target.Function ? FindFProperty<FProperty>(Target.Function, Name) : nullptr;

		if (Target.Variable)
		{
			// FName comparison ignores letter case, so "value" passes too. With two arguments this
			// reason is added once for each of them.
			if (Command.ArgumentNames.Num() != 1 || Name != FName(TEXT("Value")))
			{
				OutReasons.Add(Prefix + TEXT("A CVar has exactly one parameter named Value"));
			}
			if (VariableKindDiffers(Target.Variable, Kind))
			{
				OutReasons.Add(Prefix + TEXT("Argument type differs from the registered CVar type"));
			}
		}
		if (Target.Function && (!Parameter || !Parameter->HasAnyPropertyFlags(CPF_Parm) || Parameter->HasAnyPropertyFlags(CPF_ReturnParm)))
		{
			OutReasons.Add(Prefix + TEXT("No matching input parameter on handler"));
		}
		if (Parameter)
		{
			if (const TCHAR* Mismatch = ParameterKindMismatch(Parameter, Kind))
			{
				OutReasons.Add(Prefix + Mismatch);
			}
		}
		if (Declared->Limits.IsSet())
		{
			const FQel_ConsoleArgumentRange& Limits = *Declared->Limits;
			// Finiteness is tested for each bound because comparisons with NaN are false, so a NaN
			// bound would slip past the order test. Equal bounds pass and allow a single value.
			if (!std::isfinite(Limits.Minimum) || !std::isfinite(Limits.Maximum) || Limits.Maximum < Limits.Minimum)
			{
				OutReasons.Add(Prefix + TEXT("Range must be finite and ordered"));
			}
		}
		// Arguments are matched by position, so leaving out an earlier one would shift those after
		// it. Completion-only commands are exempt.
		if (!Command.bCompletionOnly && Declared->bOptionalOmitted && Index != Command.ArgumentNames.Num() - 1)
		{
			OutReasons.Add(Prefix + TEXT("Only the last argument may be omitted"));
		}
		// A reflected function call needs a value for each parameter, so an argument there cannot
		// simply be absent.
		if (Declared->bOptionalOmitted && (Command.ExecClass || Command.HandlerClass))
		{
			OutReasons.Add(Prefix + TEXT("Reflected parameters require a default instead of OptionalOmitted"));
		}

		const UClass* ValueProvider = Declared->ValueProvider.Get();
		const UClass* ExampleProvider = Declared->ExampleProvider.Get();
		// Three failures share one reason: a value provider class for which the registry has no
		// provider, a Custom argument without a provider class, and an example provider class for
		// which the registry has none.
		if ((IsProviderClass(ValueProvider) && !Registry.Provider(Declared->ValueProvider))
			|| (Kind == EQel_ConsoleArgumentKind::Custom && !IsProviderClass(ValueProvider))
			|| (IsProviderClass(ExampleProvider) && !Registry.Provider(Declared->ExampleProvider)))
		{
			OutReasons.Add(Prefix + TEXT("Missing or invalid value/example provider"));
		}

		if (Declared->DefaultValue.IsSet() || !Declared->Values.IsEmpty() || !Declared->Choices.IsEmpty())
		{
			// Built once for all candidates, and only when the declaration holds a value to check.
			const FQel_ConsoleParameter Argument = DescribeDeclaredArgument(Name, Declared, Parameter, Target.Variable);
			for (const FString& Candidate : DeclaredValues(*Declared))
			{
				// Validation works on a copy, so the reason below quotes the value just as it was
				// declared.
				FString Value = Candidate;
				FString Error;
				if (!QelConsole::ValidateArgumentValue(Argument, FQel_ConsoleValueContext(), Value, Error, false))
				{
					OutReasons.Add(Prefix + Error + TEXT(" (value: ") + Candidate + TEXT(")"));
				}
			}
		}

		if (!Declared->Dependency.IsNone())
		{
			const int32 Named = Command.ArgumentNames.IndexOfByKey(Declared->Dependency);
			// For the argument at index 2 only indexes 0 and 1 qualify. Since each dependency
			// points to a lower index, an argument cannot depend on itself and chains cannot form
			// a loop.
			if (Named == INDEX_NONE || Named >= Index)
			{
				OutReasons.Add(Prefix + TEXT("Dependency must name an earlier argument"));
			}
		}
	}

	// The property types a managed handler may take besides its execution context. Structs, arrays
	// and object references are among those left out.
	bool IsHandlerValueProperty(const FProperty* Property)
	{
		return CastField<FStrProperty>(Property) || CastField<FNameProperty>(Property) || CastField<FNumericProperty>(Property)
			|| CastField<FBoolProperty>(Property) || CastField<FEnumProperty>(Property);
	}

	// Walks the handler's own parameters and refuses those the declaration does not name, while
	// CheckArgument refuses declared names the handler lacks. Together they make the two sets
	// match.
	void CheckHandlerSignature(const UQel_ConsoleCommandBuilder& Command, const UFunction& Handler, TArray<FString>& OutReasons)
	{
		int32 Contexts = 0;
		int32 Position = 0;
		for (TFieldIterator<FProperty> It(&Handler); It && It->HasAnyPropertyFlags(CPF_Parm); ++It, ++Position)
		{
			const FProperty* Parameter = *It;
			const bool bDeclared = Command.ArgumentNames.Contains(Parameter->GetFName());
			if (IsObjectReferenceOfExactly(Parameter, UQel_ConsoleExecution::StaticClass()))
			{
				++Contexts;
				// Position counts every parameter, so 0 means the very first. A second context
				// therefore fails here as well as in the count after the loop.
				if (Position != 0 || !IsPassedByValue(Parameter) || bDeclared)
				{
					OutReasons.Add(TEXT("Execution context must be the first input parameter and cannot be an authored argument"));
				}
				continue;
			}
			// A const reference parameter carries CPF_OutParm together with CPF_ConstParm and is
			// still an input, so only the flag without const marks an output.
			const bool bOutput = Parameter->HasAnyPropertyFlags(CPF_OutParm) && !Parameter->HasAnyPropertyFlags(CPF_ConstParm);
			if (Parameter->HasAnyPropertyFlags(CPF_ReturnParm) || bOutput || !bDeclared || !IsHandlerValueProperty(Parameter))
			{
				OutReasons.Add(TEXT("Unsupported, output, return or undeclared handler parameter: ") + (Parameter->GetFName().IsNone() ? FString(TEXT("None")) : Parameter->GetName()));
			}
		}
		// Also catches a handler with no parameters at all, for which the loop body never runs and
		// Contexts stays 0.
		if (Contexts != 1 || Handler.HasAnyFunctionFlags(FUNC_Static))
		{
			OutReasons.Add(TEXT("Handler must be an instance method with exactly one execution context"));
		}
	}
}

// Checks each state of each command and reports a failure against the command that owns it. A
// command with several bad states is invalidated once per state, each time with that state's
// reason.
void UQel_ConsoleRegistry::ValidateStates()
{
	for (const TObjectPtr<UQel_ConsoleCommandBuilder>& Command : Commands)
	{
		for (const TObjectPtr<UQel_ConsoleStateBuilder>& State : Command->States)
		{
			if (!State)
			{
				// An empty slot is passed over without a reason, unlike a missing argument
				// specification, which CheckArgument reports.
				continue;
			}
			if (const TOptional<FString> Reason = CheckState(*Command, *State))
			{
				Invalidate(Command.Get(), *Reason);
			}
		}
	}
}

// Judges the commands in declaration order and enters those that pass into the lookup maps:
// FunctionIndex for Exec definitions, CommandIndex for the others. The maps store positions in
// Commands, so reordering or removing entries afterwards would make them point at the wrong
// command.
void UQel_ConsoleRegistry::ValidateArguments()
{
	for (int32 Index = 0; Index < Commands.Num(); ++Index)
	{
		UQel_ConsoleCommandBuilder* Command = Commands[Index].Get();
		// Resolved once per command and shared by the checks below, so they all judge the same
		// function or variable.
		const FCommandTarget Target = FindCommandTarget(*Command);

		TArray<FString> Reasons;
		CheckCommand(*Command, Target, Reasons);
		if (Command->ArgumentNames.Num() != Command->Arguments.Num())
		{
			// Names and declared arguments cannot be paired up, so nothing further can be judged.
			Reasons.Add(TEXT("Argument names and specifications differ in count"));
			for (const FString& Reason : Reasons)
			{
				Invalidate(Command, Reason);
			}
			// Skips the indexing at the end of the loop too, so such a command enters neither map.
			continue;
		}
		for (int32 Argument = 0; Argument < Command->ArgumentNames.Num(); ++Argument)
		{
			CheckArgument(*this, *Command, Target, Argument, Reasons);
		}
		for (const FString& Reason : Reasons)
		{
			Invalidate(Command, Reason);
		}

		// Managed handlers are keyed by their own name, other commands by the console object they
		// target. Lower case makes names differing only in case collide: Foo.Bar and foo.bar share
		// one key.
		const FString Key = (Command->HandlerClass ? Command->CommandName : Command->TargetName).ToLower();
		// The maps hold only commands accepted so far, so the first valid definition of a name
		// keeps it. If index 0 was rejected, a valid command of the same name at index 1 is no
		// duplicate and takes the key.
		if (!Command->ExecClass && CommandIndex.Contains(Key))
		{
			Invalidate(Command, TEXT("Duplicate command name"));
		}
		// Exec definitions are compared by function rather than by name, so functions of the same
		// name in different classes do not collide.
		const TWeakObjectPtr<UFunction> FunctionKey(Target.Function);
		if (Command->ExecClass && Target.Function && FunctionIndex.Contains(FunctionKey))
		{
			Invalidate(Command, TEXT("Duplicate Exec definition"));
		}
		// The handler is dereferenced by the signature check, so a missing function, already
		// reported by CheckCommand, must be kept out.
		if (Command->HandlerClass && Target.Function)
		{
			TArray<FString> SignatureReasons;
			CheckHandlerSignature(*Command, *Target.Function, SignatureReasons);
			for (const FString& Reason : SignatureReasons)
			{
				Invalidate(Command, Reason);
			}
		}

		// Must come after all the checks above, because it decides whether the command may be
		// found through the maps. bInvalid belongs to the command, so a command already marked
		// before this pass is kept out as well.
		if (Command->bInvalid)
		{
			Invalidate(Command, TEXT("Definition rejected"));
		}
		else if (Command->ExecClass)
		{
			FunctionIndex.Add(FunctionKey, Index);
		}
		else
		{
			CommandIndex.Add(Key, Index);
		}
	}
}
