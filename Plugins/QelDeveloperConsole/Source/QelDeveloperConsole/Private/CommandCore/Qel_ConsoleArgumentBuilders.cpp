// The script-facing declaration of arguments: the typed argument builders (string, integer, number, boolean)
// with their choices, examples, defaults, dependency and range, and UQel_ConsoleArgs, which makes them. A
// builder only records what was declared: the declaration rules check it (Qel_ConsoleDeclarationRules.cpp),
// the description merges it into a command's parameters (Qel_ConsoleCatalogue.cpp) and validation applies it
// to typed values (Qel_ConsoleArgumentValidation.cpp).
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"

#include "UObject/ReflectionRegistration.h"

namespace
{
	// Declared values are kept as text whatever their type, so one set of Add and Set methods
	// serves every builder. The setter's parameter type picks the overload: an int64 of -42
	// becomes "-42" and a bool becomes "true" or "false".
	FString TextOf(const FString& Value) { return Value; }
	// The cast makes the argument match %lld on platforms where int64 is another type of the same
	// width.
	FString TextOf(int64 Value) { return FString::Printf(TEXT("%lld"), static_cast<long long>(Value)); }
	FString TextOf(double Value) { return QelConsole::NumberToString(Value); }
	FString TextOf(bool Value) { return FString(Value ? TEXT("true") : TEXT("false")); }

	template <typename TBuilder>
	TBuilder* MakeArgument()
	{
		// The transient package as outer ties the builder to no asset. An outer does not keep its
		// inner objects from garbage collection, so whoever wants the builder to last must hold a
		// reference to it.
		return NewObject<TBuilder>(GetTransientPackageAsObject());
	}
}

// Choices holds each value once, ignoring case, and the first spelling wins: "On" followed by "on"
// leaves only "On". That spelling matters, because validation replaces what was typed with the
// matching entry of Choices.
void UQel_ConsoleArgumentBuilder::AddChoice(const FString& Value, const FString& Label)
{
	const bool bPresent = Choices.ContainsByPredicate([&Value](const FString& Choice) { return Choice.Equals(Value, ESearchCase::IgnoreCase); });
	if (!bPresent)
	{
		Choices.Add(Value);
	}
	// Stands outside the test, so a repeated choice still adds an entry to Values, with its own
	// label. Values can therefore be longer than Choices.
	AddExample(Value, Label);
}

void UQel_ConsoleArgumentBuilder::AddExample(const FString& Value, const FString& Label)
{
	FQel_ConsoleOption& Option = Values.AddDefaulted_GetRef();
	Option.Value = Value;
	// An entry without a label is shown by its value, so a reader of Values finds the two equal
	// rather than a blank label.
	Option.Label = Label.IsEmpty() ? Value : Label;
}

// A default and "optional, omitted" exclude each other. Each of the two setters undoes the other,
// so the last call wins: Default(5) and then OptionalOmitted() leaves no default.
void UQel_ConsoleArgumentBuilder::SetDefault(const FString& Value)
{
	bOptionalOmitted = false;
	DefaultValue = Value;
}

void UQel_ConsoleArgumentBuilder::SetOptionalOmitted()
{
	bOptionalOmitted = true;
	// Without this, an earlier default would stay beside the flag and the argument would be
	// declared both ways.
	DefaultValue.Reset();
}

// The bounds are stored just as given, whatever their order, and a later call replaces both.
// Limits stays unset until the first call, which ValidateArgumentValue reads as no range check at
// all.
void UQel_ConsoleArgumentBuilder::SetRange(double Min, double Max)
{
	FQel_ConsoleArgumentRange Range;
	Range.Minimum = Min;
	Range.Maximum = Max;
	Limits = Range;
}

UQel_ConsoleStringArgumentBuilder::UQel_ConsoleStringArgumentBuilder()
{
	// Only a starting kind: Inferred and Custom make this same builder and overwrite it.
	Kind = EQel_ConsoleArgumentKind::String;
}

UQel_ConsoleIntArgumentBuilder::UQel_ConsoleIntArgumentBuilder()
{
	// This kind makes validation read a numeric argument as an integer even if the parameter's
	// type name does not start with "int" or "uint".
	Kind = EQel_ConsoleArgumentKind::Integer;
}

UQel_ConsoleFloatArgumentBuilder::UQel_ConsoleFloatArgumentBuilder()
{
	// This kind turns integer reading off, even for a parameter whose type name starts with "int".
	Kind = EQel_ConsoleArgumentKind::Number;
}

UQel_ConsoleBoolArgumentBuilder::UQel_ConsoleBoolArgumentBuilder()
{
	// This kind alone makes validation demand a boolean word, whatever the parameter's type name
	// is.
	Kind = EQel_ConsoleArgumentKind::Boolean;
}

// The setter family of a typed builder; TParam is how the builder takes its value type.
#define QEL_ARGUMENT_SETTERS(TBuilder, TParam) \
	TBuilder* TBuilder::Choice(TParam Value, const FString& Label) \
	{ \
		AddChoice(TextOf(Value), Label); \
		return this; \
	} \
	TBuilder* TBuilder::Default(TParam Value) \
	{ \
		SetDefault(TextOf(Value)); \
		return this; \
	} \
	TBuilder* TBuilder::DependsOn(FName Argument) \
	{ \
		Dependency = Argument; \
		return this; \
	} \
	TBuilder* TBuilder::Example(TParam Value, const FString& Label) \
	{ \
		AddExample(TextOf(Value), Label); \
		return this; \
	} \
	TBuilder* TBuilder::Examples(TSubclassOf<UQel_ConsoleValueProvider> Provider) \
	{ \
		ExampleProvider = Provider; \
		return this; \
	} \
	TBuilder* TBuilder::OptionalOmitted() \
	{ \
		SetOptionalOmitted(); \
		return this; \
	}

// Kept apart from the other setters because the boolean builder takes no range. The bounds are
// double for every builder, integers included.
#define QEL_ARGUMENT_RANGE_SETTER(TBuilder) \
	TBuilder* TBuilder::Range(double Min, double Max) \
	{ \
		SetRange(Min, Max); \
		return this; \
	}

// Each expansion defines the setters anew so that they return the typed builder, which lets a
// chain of calls keep its type. The second argument also settles which TextOf runs: int64 for the
// integer builder, double for the number builder.
QEL_ARGUMENT_SETTERS(UQel_ConsoleStringArgumentBuilder, const FString&)
QEL_ARGUMENT_RANGE_SETTER(UQel_ConsoleStringArgumentBuilder)
QEL_ARGUMENT_SETTERS(UQel_ConsoleIntArgumentBuilder, int64)
QEL_ARGUMENT_RANGE_SETTER(UQel_ConsoleIntArgumentBuilder)
QEL_ARGUMENT_SETTERS(UQel_ConsoleFloatArgumentBuilder, double)
QEL_ARGUMENT_RANGE_SETTER(UQel_ConsoleFloatArgumentBuilder)
QEL_ARGUMENT_SETTERS(UQel_ConsoleBoolArgumentBuilder, bool)

#undef QEL_ARGUMENT_SETTERS
#undef QEL_ARGUMENT_RANGE_SETTER

UQel_ConsoleStringArgumentBuilder* UQel_ConsoleArgs::String()
{
	return MakeArgument<UQel_ConsoleStringArgumentBuilder>();
}

UQel_ConsoleIntArgumentBuilder* UQel_ConsoleArgs::Int()
{
	return MakeArgument<UQel_ConsoleIntArgumentBuilder>();
}

UQel_ConsoleFloatArgumentBuilder* UQel_ConsoleArgs::Float()
{
	return MakeArgument<UQel_ConsoleFloatArgumentBuilder>();
}

UQel_ConsoleBoolArgumentBuilder* UQel_ConsoleArgs::Bool()
{
	return MakeArgument<UQel_ConsoleBoolArgumentBuilder>();
}

// The type is not known at declaration, so choices, examples and the default are taken as text
// through the string builder. Validation then decides from the parameter's type name whether that
// text is read as an integer or a boolean.
UQel_ConsoleStringArgumentBuilder* UQel_ConsoleArgs::Inferred()
{
	UQel_ConsoleStringArgumentBuilder* Builder = MakeArgument<UQel_ConsoleStringArgumentBuilder>();
	// Must come after construction, since the constructor sets the kind to String.
	Builder->Kind = EQel_ConsoleArgumentKind::Inferred;
	return Builder;
}

// Stores the provider's class, not an instance; validation asks the registry for the instance when
// a value is checked. This is separate from Examples, whose provider ValidateArgumentValue does
// not consult.
UQel_ConsoleStringArgumentBuilder* UQel_ConsoleArgs::Custom(TSubclassOf<UQel_ConsoleValueProvider> Provider)
{
	UQel_ConsoleStringArgumentBuilder* Builder = MakeArgument<UQel_ConsoleStringArgumentBuilder>();
	Builder->Kind = EQel_ConsoleArgumentKind::Custom;
	Builder->ValueProvider = Provider;
	return Builder;
}

IMPLEMENT_CLASS(UQel_ConsoleArgumentBuilder)
{
	// Abstract, so only the typed builders can be made as objects.
	Class.ClassFlags(CLASS_Abstract);
	// The reflected names are strings apart from the member pointers, so renaming a member does
	// not rename the property unless its string is changed too.
	Class.Property(TEXT("Kind"), &ThisClass::Kind);
	Class.Property(TEXT("ValueProvider"), &ThisClass::ValueProvider);
	Class.Property(TEXT("ExampleProvider"), &ThisClass::ExampleProvider);
	Class.Property(TEXT("Dependency"), &ThisClass::Dependency);
	Class.Property(TEXT("bOptionalOmitted"), &ThisClass::bOptionalOmitted);
	Class.Property(TEXT("DefaultValue"), &ThisClass::DefaultValue);
	Class.Property(TEXT("Limits"), &ThisClass::Limits);
	Class.Property(TEXT("Values"), &ThisClass::Values);
	Class.Property(TEXT("Choices"), &ThisClass::Choices);
}

// The setters every typed builder reflects; each returns the typed builder.
#define QEL_REFLECT_ARGUMENT_SETTERS(Class) \
	Class.Function(TEXT("Choice"), &ThisClass::Choice, TEXT("Value"), TEXT("Label")).Flags(FUNC_BlueprintCallable).Meta(TEXT("CPP_Default_Label"), TEXT("")); \
	Class.Function(TEXT("Default"), &ThisClass::Default, TEXT("Value")).Flags(FUNC_BlueprintCallable); \
	Class.Function(TEXT("DependsOn"), &ThisClass::DependsOn, TEXT("Argument")).Flags(FUNC_BlueprintCallable); \
	Class.Function(TEXT("Example"), &ThisClass::Example, TEXT("Value"), TEXT("Label")).Flags(FUNC_BlueprintCallable).Meta(TEXT("CPP_Default_Label"), TEXT("")); \
	Class.Function(TEXT("Examples"), &ThisClass::Examples, TEXT("Provider")).Flags(FUNC_BlueprintCallable); \
	Class.Function(TEXT("OptionalOmitted"), &ThisClass::OptionalOmitted).Flags(FUNC_BlueprintCallable)

IMPLEMENT_CLASS(UQel_ConsoleStringArgumentBuilder)
{
	// The setters are registered for each typed class rather than once on the base, because each
	// class has its own functions with its own value and return types. ThisClass inside the macro
	// resolves to the class being implemented here.
	QEL_REFLECT_ARGUMENT_SETTERS(Class);
	// The parameter names after the function pointer follow the order of the C++ signature.
	Class.Function(TEXT("Range"), &ThisClass::Range, TEXT("Min"), TEXT("Max")).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsoleIntArgumentBuilder)
{
	QEL_REFLECT_ARGUMENT_SETTERS(Class);
	Class.Function(TEXT("Range"), &ThisClass::Range, TEXT("Min"), TEXT("Max")).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsoleFloatArgumentBuilder)
{
	QEL_REFLECT_ARGUMENT_SETTERS(Class);
	Class.Function(TEXT("Range"), &ThisClass::Range, TEXT("Min"), TEXT("Max")).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsoleBoolArgumentBuilder)
{
	// Range is not registered here, because this builder has no such method.
	QEL_REFLECT_ARGUMENT_SETTERS(Class);
}

#undef QEL_REFLECT_ARGUMENT_SETTERS

IMPLEMENT_CLASS(UQel_ConsoleArgs)
{
	Class.Function(TEXT("String"), &ThisClass::String).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Int"), &ThisClass::Int).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Float"), &ThisClass::Float).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Bool"), &ThisClass::Bool).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Inferred"), &ThisClass::Inferred).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Custom"), &ThisClass::Custom, TEXT("Provider")).Flags(FUNC_BlueprintCallable);
}
