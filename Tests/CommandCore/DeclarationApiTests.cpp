/*
 * Checks what the console declaration builders store when their setters are chained, before a
 * registry judges the result. Most tests make a command through the fixture, or an argument or
 * state through a factory, call setters and then read the public fields and the captured log
 * lines. A refused call leaves a mark in the command's bInvalid flag and sometimes also an Error
 * line, so tests of refusals look at both places. Classes registered for the script layer are
 * global, which is why the fixture removes them after every test. The last tests turn to
 * reflection data, script overrides of Define and the world a cheat sees.
 */
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleValueProvider.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Host/QelGameHost.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
	// Every LogTemp line written while it is installed, as "<Verbosity>: <text>".
	class FLogTempLines : public FOutputDevice
	{
	public:
		// GLog holds the raw pointer from here until the destructor takes it out, so an instance
		// has to stay at one address for its whole life.
		FLogTempLines() { GLog->AddOutputDevice(this); }
		~FLogTempLines() override { GLog->RemoveOutputDevice(this); }

		// GLog hands over lines of every category. Dropping the others keeps unrelated engine
		// output from upsetting tests that compare the complete list of lines.
		void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Category == FName(TEXT("LogTemp")))
			{
				// The verbosity becomes part of the text, so a message that keeps its words but
				// drops from Error to Warning still fails the comparison.
				Lines.push_back(FString::Printf(TEXT("%s: %s"), ToString(Verbosity), Text));
			}
		}

		// Kept in order of arrival. A test that runs several cases in one body must clear it
		// between them.
		std::vector<FString> Lines;
	};

	class DeclarationApi : public ::testing::Test
	{
	protected:
		// Classes are removed first, so the collection that follows runs after the generator has
		// let go of them. The log capture is still installed here, because members are destroyed
		// after TearDown.
		void TearDown() override
		{
			FAngelscriptClassGenerator::RemoveAllClasses();
			CollectGarbage();
		}

		// Outer matters for State: a command made inside a registry takes the reader class from
		// that registry's DefiningClass, while one in the transient package gets none.
		UQel_ConsoleCommandBuilder* Command(const TCHAR* Name = TEXT("Cmd"), UObject* Outer = GetTransientPackageAsObject())
		{
			return NewObject<UQel_ConsoleCommandBuilder>(Outer)->Name(Name);
		}

		// Follows the order of Values, which gains one entry per Choice or Example call, so
		// repeated choices show up here although Choices drops them.
		static TArray<FString> Labels(const UQel_ConsoleArgumentBuilder* Builder)
		{
			TArray<FString> Result;
			for (const FQel_ConsoleOption& Option : Builder->Values)
			{
				Result.Add(Option.Label);
			}
			return Result;
		}

		// A provider class made by the script layer, as games declare them.
		static UClass* ProviderClass(const TCHAR* Name)
		{
			// The TypeId is the same whatever Name is given, so two classes made here differ in
			// name alone.
			return FAngelscriptClassBuilder(Name, UQel_ConsoleValueProvider::StaticClass()).Default(TEXT("TypeId"), TEXT("Weapon")).Register();
		}

		// As a fixture member it is installed before the test body starts, and gtest builds a new
		// fixture per test, so each test begins with no lines.
		FLogTempLines Log;
	};

	// FString keys in a TMap hash and compare without regard to case, so FindChecked would accept
	// "GodMode" for "godmode". Walking the pairs is what reveals the spelling that was stored.
	bool HasExactKey(const TMap<FString, FQel_ConsoleAliasOptions>& Options, const TCHAR* Key)
	{
		for (const auto& Pair : Options)
		{
			if (Pair.Key.Equals(Key, ESearchCase::CaseSensitive))
			{
				return true;
			}
		}
		return false;
	}
}

TEST_F(DeclarationApi, SettersChainAndFillTheCommand)
{
	UQel_ConsoleCommandBuilder* Builder = Command(TEXT("Teleport"));
	// Comparing pointers shows that the chain hands back the same object and not a modified copy.
	EXPECT_EQ(Builder->Help(TEXT("Moves you."))->Origin(EQel_ConsoleOrigin::Project)->OnServer()->ExecuteByName(TEXT("Run")), Builder);
	EXPECT_EQ(Builder->CommandName, FString(TEXT("Teleport")));
	EXPECT_EQ(Builder->HelpText, FString(TEXT("Moves you.")));
	EXPECT_EQ(Builder->CommandOrigin, TOptional<EQel_ConsoleOrigin>(EQel_ConsoleOrigin::Project));
	EXPECT_EQ(Builder->Route, EQel_ConsoleRoute::Server);
	EXPECT_EQ(Builder->HandlerFunction, FName(TEXT("Run")));
	// A route setter replaces the previous route: Server from the chain above becomes Local here
	// and HandlerManaged on the next line.
	EXPECT_EQ(Builder->Local()->Route, EQel_ConsoleRoute::Local);
	EXPECT_EQ(Builder->HandlerManaged()->Route, EQel_ConsoleRoute::HandlerManaged);
	EXPECT_FALSE(Builder->bInvalid);
	EXPECT_TRUE(Log.Lines.empty());
}

// The second call is refused as a name but not as an option. "fly" is not added to Aliases, the
// command turns invalid, and yet the shared entry under "fly" moves from Inferred to Server.
TEST_F(DeclarationApi, AnAliasRepeatedInOtherCaseInvalidatesTheCommandButTakesItsRoute)
{
	UQel_ConsoleCommandBuilder* Builder = Command();
	Builder->Alias(TEXT("Fly"))->Alias(TEXT("fly"), EQel_ConsoleRoute::Server);

	EXPECT_EQ(Builder->Aliases, TArray<FString>({TEXT("Fly")}));
	// FString equality ignores case, so the array comparison above would also accept "fly". This
	// line proves that the first spelling survives.
	EXPECT_TRUE(Builder->Aliases[0].Equals(TEXT("Fly"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Builder->bInvalid);
	ASSERT_EQ(Builder->AliasOptions.Num(), 1);
	EXPECT_TRUE(HasExactKey(Builder->AliasOptions, TEXT("fly")));
	EXPECT_EQ(Builder->AliasOptions.FindChecked(TEXT("fly")).Route, EQel_ConsoleRoute::Server);
	// The message quotes the alias as it was spelled in the repeated call, not as it was first
	// declared.
	EXPECT_EQ(Log.Lines, std::vector<FString>({TEXT("Error: Console definition Cmd: duplicate alias fly")}));
}

TEST_F(DeclarationApi, AliasOptionsAreKeyedByTheLowerCasedAlias)
{
	UQel_ConsoleCommandBuilder* Builder = Command()->Alias(TEXT("GodMode"), EQel_ConsoleRoute::Local);
	EXPECT_EQ(Builder->Aliases, TArray<FString>({TEXT("GodMode")}));
	EXPECT_TRUE(HasExactKey(Builder->AliasOptions, TEXT("godmode")));
	EXPECT_FALSE(HasExactKey(Builder->AliasOptions, TEXT("GodMode")));
	// Value is set by AliasBool alone. A plain Alias leaves it unset, which keeps "no fixed value"
	// apart from a fixed false.
	EXPECT_FALSE(Builder->AliasOptions.FindChecked(TEXT("godmode")).Value.IsSet());
}

// Route and value follow different rules when an alias is repeated: the route comes from the last
// call, the value from AliasBool in whichever position it stands.
TEST_F(DeclarationApi, AFixedBooleanAliasKeepsItsValueWhateverRouteComesLater)
{
	UQel_ConsoleCommandBuilder* After = Command()->Alias(TEXT("god"), EQel_ConsoleRoute::Local)->AliasBool(TEXT("god"), true);
	EXPECT_TRUE(After->bInvalid);
	EXPECT_EQ(After->Aliases.Num(), 1);
	const FQel_ConsoleAliasOptions& AfterOptions = After->AliasOptions.FindChecked(TEXT("god"));
	// AliasBool was called without a route, so its default Inferred replaces the Local of the
	// earlier Alias call.
	EXPECT_EQ(AfterOptions.Route, EQel_ConsoleRoute::Inferred);
	EXPECT_EQ(AfterOptions.Value, TOptional<bool>(true));

	UQel_ConsoleCommandBuilder* Before = Command()->AliasBool(TEXT("ghost"), false)->Alias(TEXT("Ghost"), EQel_ConsoleRoute::Server);
	EXPECT_TRUE(Before->bInvalid);
	const FQel_ConsoleAliasOptions& BeforeOptions = Before->AliasOptions.FindChecked(TEXT("ghost"));
	// Here Alias comes second: its Server route is taken over, while the false from AliasBool
	// stays. "Ghost" and "ghost" share one entry.
	EXPECT_EQ(BeforeOptions.Route, EQel_ConsoleRoute::Server);
	EXPECT_EQ(BeforeOptions.Value, TOptional<bool>(false));

	UQel_ConsoleCommandBuilder* Single = Command()->AliasBool(TEXT("walk"), false, EQel_ConsoleRoute::Server);
	EXPECT_FALSE(Single->bInvalid);
	EXPECT_EQ(Single->AliasOptions.FindChecked(TEXT("walk")).Route, EQel_ConsoleRoute::Server);
}

// Each case declares one valid argument and then a second that must be refused. One message covers
// a missing name, a repeated name and a null declaration, and a missing name is logged as None.
TEST_F(DeclarationApi, ArgRefusesAMissingOrRepeatedNameAndAMissingDeclaration)
{
	struct FCase
	{
		const TCHAR* First;
		const TCHAR* Second;
		bool bSecondDeclared;
		const TCHAR* LogLine;
	};
	const FCase Cases[] = {
		{TEXT("Count"), TEXT("Count"), true, TEXT("Error: Console definition Cmd: missing or duplicate argument Count")},
		{TEXT("Count"), TEXT("count"), true, TEXT("Error: Console definition Cmd: missing or duplicate argument count")},
		{TEXT("Count"), TEXT(""), true, TEXT("Error: Console definition Cmd: missing or duplicate argument None")},
		{TEXT("Count"), TEXT("Mode"), false, TEXT("Error: Console definition Cmd: missing or duplicate argument Mode")},
	};
	for (const FCase& Case : Cases)
	{
		// The capture lasts for the whole test, so without this the exact comparison below would
		// also see the lines of earlier cases.
		Log.Lines.clear();
		UQel_ConsoleCommandBuilder* Builder = Command();
		Builder->Arg(Case.First, UQel_ConsoleArgs::Int());
		EXPECT_FALSE(Builder->bInvalid);
		Builder->Arg(Case.Second, Case.bSecondDeclared ? UQel_ConsoleArgs::Int() : nullptr);

		EXPECT_TRUE(Builder->bInvalid) << FString(Case.LogLine).ToUtf8();
		// Names and specifications are parallel arrays. A refused Arg must add to neither, or
		// later entries would pair up wrongly.
		EXPECT_EQ(Builder->ArgumentNames, TArray<FName>({FName(Case.First)}));
		EXPECT_EQ(Builder->Arguments.Num(), 1);
		EXPECT_EQ(Log.Lines, std::vector<FString>({Case.LogLine}));
	}
}

// Arg duplicates the builder it is given, so one template can serve several arguments and may be
// changed afterwards.
TEST_F(DeclarationApi, ArgKeepsACopyOwnedByTheCommandThatLaterChangesDoNotReach)
{
	UQel_ConsoleIntArgumentBuilder* Template = UQel_ConsoleArgs::Int()->Default(5)->Choice(1);
	UQel_ConsoleCommandBuilder* Builder = Command()->Arg(TEXT("Count"), Template)->Arg(TEXT("Limit"), Template);
	// Runs after both Arg calls. If the command kept the template itself, the default would read
	// 7, there would be two choices, and Limits would be set.
	Template->Default(7)->Choice(2)->Range(0, 10);

	ASSERT_EQ(Builder->Arguments.Num(), 2);
	EXPECT_NE(Builder->Arguments[0].Get(), Builder->Arguments[1].Get());
	for (const TObjectPtr<UQel_ConsoleArgumentBuilder>& Argument : Builder->Arguments)
	{
		EXPECT_NE(Argument.Get(), Template);
		// The command is the copy's outer, so the copy belongs to it and not to the transient
		// package where the template lives.
		EXPECT_EQ(Argument->GetOuter(), Builder);
		EXPECT_EQ(Argument->GetClass(), UQel_ConsoleIntArgumentBuilder::StaticClass());
		EXPECT_EQ(Argument->Kind, EQel_ConsoleArgumentKind::Integer);
		EXPECT_EQ(Argument->DefaultValue, TOptional<FString>(FString(TEXT("5"))));
		EXPECT_EQ(Argument->Choices, TArray<FString>({TEXT("1")}));
		EXPECT_EQ(Argument->Values.Num(), 1);
		EXPECT_FALSE(Argument->Limits.IsSet());
	}
}

// The two settings exclude each other and each setter clears the other's field, so an argument
// cannot both have a default and be left out without one.
TEST_F(DeclarationApi, WhicheverOfDefaultAndOptionalOmittedComesLastWins)
{
	UQel_ConsoleIntArgumentBuilder* OmittedLast = UQel_ConsoleArgs::Int()->Default(5)->OptionalOmitted();
	EXPECT_FALSE(OmittedLast->DefaultValue.IsSet());
	EXPECT_TRUE(OmittedLast->bOptionalOmitted);

	UQel_ConsoleIntArgumentBuilder* DefaultLast = UQel_ConsoleArgs::Int()->OptionalOmitted()->Default(5);
	EXPECT_EQ(DefaultLast->DefaultValue, TOptional<FString>(FString(TEXT("5"))));
	EXPECT_FALSE(DefaultLast->bOptionalOmitted);
}

TEST_F(DeclarationApi, AChoiceIsKeptOnceIgnoringCaseButEveryCallAddsAnExample)
{
	// "on" matches "On" when case is ignored, so Choices keeps one entry while Values gets two.
	// With no label given the value serves as its own label, hence "On" followed by "Enabled".
	UQel_ConsoleStringArgumentBuilder* Builder = UQel_ConsoleArgs::String()->Choice(TEXT("On"))->Choice(TEXT("on"), TEXT("Enabled"));
	EXPECT_EQ(Builder->Choices, TArray<FString>({TEXT("On")}));
	EXPECT_TRUE(Builder->Choices[0].Equals(TEXT("On"), ESearchCase::CaseSensitive));
	ASSERT_EQ(Builder->Values.Num(), 2);
	EXPECT_TRUE(Builder->Values[1].Value.Equals(TEXT("on"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Labels(Builder), TArray<FString>({TEXT("On"), TEXT("Enabled")}));
	// Declaring a value does not resolve it, so its status starts as Unknown.
	EXPECT_EQ(Builder->Values[1].Resolution, EQel_ConsoleValueStatus::Unknown);

	UQel_ConsoleStringArgumentBuilder* Examples = UQel_ConsoleArgs::String()->Example(TEXT("Sword"))->Example(TEXT("Axe"), TEXT("Big axe"));
	// An example is a suggestion and does not restrict the argument, so Choices stays empty.
	EXPECT_TRUE(Examples->Choices.IsEmpty());
	EXPECT_EQ(Labels(Examples), TArray<FString>({TEXT("Sword"), TEXT("Big axe")}));
}

TEST_F(DeclarationApi, TypedBuildersWriteValuesInTheirTextForms)
{
	struct FCase
	{
		UQel_ConsoleArgumentBuilder* Builder;
		const TCHAR* Expected;
	};
	// Defaults are stored as text whatever the type. Floats take a short form that still
	// identifies the number, so 100000.0 becomes "1e+05" and negative zero keeps its sign.
	// Infinity is written as "inf" without complaint.
	const FCase Defaults[] = {
		{UQel_ConsoleArgs::Float()->Default(0.1), TEXT("0.1")},
		{UQel_ConsoleArgs::Float()->Default(-0.0), TEXT("-0")},
		{UQel_ConsoleArgs::Float()->Default(100000.0), TEXT("1e+05")},
		{UQel_ConsoleArgs::Float()->Default(1.0 / 3.0), TEXT("0.3333333333333333")},
		{UQel_ConsoleArgs::Float()->Default(std::numeric_limits<double>::infinity()), TEXT("inf")},
		{UQel_ConsoleArgs::Int()->Default(std::numeric_limits<int64>::min()), TEXT("-9223372036854775808")},
		{UQel_ConsoleArgs::Int()->Default(std::numeric_limits<int64>::max()), TEXT("9223372036854775807")},
		{UQel_ConsoleArgs::Int()->Default(-42), TEXT("-42")},
		{UQel_ConsoleArgs::Bool()->Default(true), TEXT("true")},
		{UQel_ConsoleArgs::Bool()->Default(false), TEXT("false")},
		{UQel_ConsoleArgs::String()->Default(TEXT("Big Sword")), TEXT("Big Sword")},
	};
	for (const FCase& Case : Defaults)
	{
		ASSERT_TRUE(Case.Builder->DefaultValue.IsSet()) << FString(Case.Expected).ToUtf8();
		// Compared with case, because plain FString equality would let "True" or "INF" pass.
		EXPECT_TRUE(Case.Builder->DefaultValue.GetValue().Equals(Case.Expected, ESearchCase::CaseSensitive)) << Case.Builder->DefaultValue.GetValue().ToUtf8();
	}

	UQel_ConsoleBoolArgumentBuilder* Bool = UQel_ConsoleArgs::Bool()->Example(false);
	ASSERT_EQ(Bool->Values.Num(), 1);
	EXPECT_EQ(Bool->Values[0].Value, FString(TEXT("false")));
	EXPECT_EQ(Bool->Values[0].Label, FString(TEXT("false")));

	// The int64 limits must be written without passing through a double: a double cannot hold
	// 9223372036854775807 and would round it up by one.
	UQel_ConsoleIntArgumentBuilder* Int = UQel_ConsoleArgs::Int()->Choice(std::numeric_limits<int64>::min(), TEXT("Lowest"));
	EXPECT_EQ(Int->Choices, TArray<FString>({TEXT("-9223372036854775808")}));
	EXPECT_EQ(Labels(Int), TArray<FString>({TEXT("Lowest")}));

	// 2.5 and 2.50 are the same double and give the same text, so there is one choice but two
	// values.
	UQel_ConsoleFloatArgumentBuilder* Float = UQel_ConsoleArgs::Float()->Choice(2.5)->Choice(2.50);
	EXPECT_EQ(Float->Choices, TArray<FString>({TEXT("2.5")}));
	EXPECT_EQ(Float->Values.Num(), 2);
}

// The builder accepts a reversed range and a dependency on an argument that does not exist.
// Rejecting them is the job of the registry, which knows the whole command.
TEST_F(DeclarationApi, RangeAndDependencyAreStoredWithoutChecks)
{
	UQel_ConsoleFloatArgumentBuilder* Builder = UQel_ConsoleArgs::Float()->Range(10.0, 1.0)->DependsOn(TEXT("Missing"));
	ASSERT_TRUE(Builder->Limits.IsSet());
	EXPECT_EQ(Builder->Limits->Minimum, 10.0);
	EXPECT_EQ(Builder->Limits->Maximum, 1.0);
	EXPECT_EQ(Builder->Dependency, FName(TEXT("Missing")));

	UQel_ConsoleStringArgumentBuilder* Unbounded = UQel_ConsoleArgs::String()->Range(-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
	EXPECT_TRUE(std::isinf(Unbounded->Limits->Minimum));
}

TEST_F(DeclarationApi, FactoriesMakeNewBuildersOfTheirKindInTheTransientPackage)
{
	UClass* Provider = ProviderClass(TEXT("WeaponValues"));
	struct FCase
	{
		UQel_ConsoleArgumentBuilder* Builder;
		UClass* Class;
		EQel_ConsoleArgumentKind Kind;
		UClass* ValueProvider;
	};
	// Inferred and Custom use the string builder class, so Kind, not the class, is what tells
	// these arguments apart.
	const FCase Cases[] = {
		{UQel_ConsoleArgs::String(), UQel_ConsoleStringArgumentBuilder::StaticClass(), EQel_ConsoleArgumentKind::String, nullptr},
		{UQel_ConsoleArgs::Int(), UQel_ConsoleIntArgumentBuilder::StaticClass(), EQel_ConsoleArgumentKind::Integer, nullptr},
		{UQel_ConsoleArgs::Float(), UQel_ConsoleFloatArgumentBuilder::StaticClass(), EQel_ConsoleArgumentKind::Number, nullptr},
		{UQel_ConsoleArgs::Bool(), UQel_ConsoleBoolArgumentBuilder::StaticClass(), EQel_ConsoleArgumentKind::Boolean, nullptr},
		{UQel_ConsoleArgs::Inferred(), UQel_ConsoleStringArgumentBuilder::StaticClass(), EQel_ConsoleArgumentKind::Inferred, nullptr},
		{UQel_ConsoleArgs::Custom(Provider), UQel_ConsoleStringArgumentBuilder::StaticClass(), EQel_ConsoleArgumentKind::Custom, Provider},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Builder->GetClass(), Case.Class);
		EXPECT_EQ(Case.Builder->Kind, Case.Kind);
		EXPECT_EQ(Case.Builder->ValueProvider.Get(), Case.ValueProvider);
		EXPECT_EQ(Case.Builder->GetOuter(), GetTransientPackageAsObject());
	}
	// Two calls must give two objects. A shared builder would carry settings from one declaration
	// into another.
	EXPECT_NE(UQel_ConsoleArgs::String(), UQel_ConsoleArgs::String());
}

// ArgProvider has to end in the same state as Arg with a Custom builder, including the copy owned
// by the command.
TEST_F(DeclarationApi, ArgProviderDeclaresTheSameArgumentAsCustom)
{
	UClass* Provider = ProviderClass(TEXT("MapValues"));
	UQel_ConsoleCommandBuilder* Builder = Command()->ArgProvider(TEXT("Map"), Provider);

	ASSERT_EQ(Builder->Arguments.Num(), 1);
	EXPECT_EQ(Builder->ArgumentNames, TArray<FName>({FName(TEXT("Map"))}));
	const UQel_ConsoleArgumentBuilder* Argument = Builder->Arguments[0];
	EXPECT_EQ(Argument->GetClass(), UQel_ConsoleStringArgumentBuilder::StaticClass());
	EXPECT_EQ(Argument->Kind, EQel_ConsoleArgumentKind::Custom);
	EXPECT_EQ(Argument->ValueProvider.Get(), Provider);
	EXPECT_EQ(Argument->GetOuter(), Builder);
	EXPECT_FALSE(Builder->bInvalid);
}

TEST_F(DeclarationApi, StateWithoutADeclarationInvalidatesTheCommandSilently)
{
	UQel_ConsoleCommandBuilder* Builder = Command()->State(nullptr);
	EXPECT_TRUE(Builder->bInvalid);
	EXPECT_TRUE(Builder->States.IsEmpty());
	// Unlike Arg with a null declaration, State logs nothing, so bInvalid is the one trace of the
	// mistake.
	EXPECT_TRUE(Log.Lines.empty());
}

TEST_F(DeclarationApi, StateKeepsACopyReadOnTheClassBeingDefined)
{
	UQel_ConsoleRegistry* Registry = NewObject<UQel_ConsoleRegistry>();
	// State reads this class from the registry that is the command's outer and writes it into the
	// copy as the reader class.
	Registry->DefiningClass = UQel_ConsoleCheat::StaticClass();
	UQel_ConsoleStateBuilder* Template = UQel_ConsoleState::Boolean(TEXT("God"))->Label(TEXT("God mode"))->ReadByName(TEXT("ReadGod"));

	UQel_ConsoleCommandBuilder* Declared = Command(TEXT("God"), Registry)->State(Template)->State(Template);
	// Changing the template and clearing DefiningClass before the checks proves that label, scope
	// and class were fixed at the moment State ran.
	Template->Label(TEXT("changed"))->OnServer();
	Registry->DefiningClass = nullptr;

	ASSERT_EQ(Declared->States.Num(), 2);
	EXPECT_NE(Declared->States[0].Get(), Declared->States[1].Get());
	for (const TObjectPtr<UQel_ConsoleStateBuilder>& State : Declared->States)
	{
		EXPECT_NE(State.Get(), Template);
		EXPECT_EQ(State->GetOuter(), Declared);
		EXPECT_EQ(State->ReaderClass.Get(), UQel_ConsoleCheat::StaticClass());
		EXPECT_EQ(State->DisplayLabel, FString(TEXT("God mode")));
		EXPECT_EQ(State->Scope, EQel_ConsoleStateScope::Inherit);
		// No Default was called: a Boolean state starts with the baseline "false".
		EXPECT_EQ(State->Baseline, TOptional<FString>(FString(TEXT("false"))));
		EXPECT_EQ(State->Reader, FName(TEXT("ReadGod")));
	}
	EXPECT_FALSE(Declared->bInvalid);

	// The class set by hand on the template does not survive. This command has no registry around
	// it, so State overwrites the copy's ReaderClass with null.
	Template->ReaderClass = UQel_ConsoleCheat::StaticClass();
	UQel_ConsoleCommandBuilder* Outside = Command()->State(Template);
	ASSERT_EQ(Outside->States.Num(), 1);
	EXPECT_EQ(Outside->States[0]->ReaderClass.Get(), nullptr);
}

TEST_F(DeclarationApi, TheScriptFacingNamesOfTheSettersAreRegistered)
{
	struct FCase
	{
		UClass* Class;
		const TCHAR* Function;
		const TCHAR* ScriptName;
	};
	// In C++ these setters have names of their own; scripts see them under the shorter ScriptName.
	// Renaming the function or dropping the metadata would break scripts that use the short name.
	const FCase Cases[] = {
		{UQel_ConsoleCommandBuilder::StaticClass(), TEXT("ExecuteByName"), TEXT("Execute")},
		{UQel_ConsoleCommandBuilder::StaticClass(), TEXT("AliasBool"), TEXT("Alias")},
		{UQel_ConsoleCommandBuilder::StaticClass(), TEXT("ArgProvider"), TEXT("Arg")},
		{UQel_ConsoleStateBuilder::StaticClass(), TEXT("ReadByName"), TEXT("Read")},
	};
	for (const FCase& Case : Cases)
	{
		const UFunction* Function = Case.Class->FindFunctionByName(Case.Function);
		ASSERT_NE(Function, nullptr) << FString(Case.Function).ToUtf8();
		EXPECT_EQ(Function->GetMetaData(TEXT("ScriptName")), FString(Case.ScriptName));
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable));
	}
	const UFunction* Choice = UQel_ConsoleIntArgumentBuilder::StaticClass()->FindFunctionByName(TEXT("Choice"));
	ASSERT_NE(Choice, nullptr);
	EXPECT_EQ(Choice->GetMetaData(TEXT("CPP_Default_Label")), FString());
	// GetMetaData also returns an empty string for a missing key, so this check is needed to show
	// that the empty default label is really declared.
	EXPECT_TRUE(Choice->HasMetaData(TEXT("CPP_Default_Label")));
	EXPECT_EQ(UQel_ConsoleBoolArgumentBuilder::StaticClass()->FindFunctionByName(TEXT("Range")), nullptr);
}

TEST_F(DeclarationApi, BuildersReflectTheirFieldsInOrderHiddenFromScripts)
{
	struct FCase
	{
		UClass* Class;
		std::vector<FString> Fields;
	};
	// The comparison covers order as well as names, so adding, moving or renaming a reflected
	// field means updating these lists.
	const FCase Cases[] = {
		{UQel_ConsoleCommandBuilder::StaticClass(),
			{TEXT("States"), TEXT("DefinitionClass"), TEXT("CommandName"), TEXT("TargetName"), TEXT("Aliases"), TEXT("AliasOptions"),
				TEXT("HelpText"), TEXT("CommandOrigin"), TEXT("ExecClass"), TEXT("ExecFunction"), TEXT("HandlerClass"), TEXT("HandlerFunction"),
				TEXT("NativeHandlerClass"), TEXT("Route"), TEXT("ArgumentNames"), TEXT("Arguments"), TEXT("bInvalid"), TEXT("bCompletionOnly"),
				TEXT("SuggestionClass"), TEXT("SuggestionFunction"), TEXT("bAbilitySystemAlias")}},
		{UQel_ConsoleArgumentBuilder::StaticClass(),
			{TEXT("Kind"), TEXT("ValueProvider"), TEXT("ExampleProvider"), TEXT("Dependency"), TEXT("bOptionalOmitted"), TEXT("DefaultValue"),
				TEXT("Limits"), TEXT("Values"), TEXT("Choices")}},
	};
	for (const FCase& Case : Cases)
	{
		std::vector<FString> Fields;
		for (TFieldIterator<FProperty> It(Case.Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
		{
			Fields.push_back(It->GetName());
			EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_BlueprintVisible | CPF_Edit)) << It->GetName().ToUtf8() << ": scripts go through the setters";
		}
		EXPECT_EQ(Fields, Case.Fields) << Case.Class->GetName().ToUtf8();
	}
	for (UClass* Typed : {UQel_ConsoleStringArgumentBuilder::StaticClass(), UQel_ConsoleIntArgumentBuilder::StaticClass(),
			 UQel_ConsoleFloatArgumentBuilder::StaticClass(), UQel_ConsoleBoolArgumentBuilder::StaticClass()})
	{
		// The iterator converts to false when it has nothing to visit, which with ExcludeSuper
		// means that the class adds no property to the base builder.
		EXPECT_FALSE(static_cast<bool>(TFieldIterator<FProperty>(Typed, EFieldIteratorFlags::ExcludeSuper))) << Typed->GetName().ToUtf8() << " has no fields of its own";
		EXPECT_EQ(Typed->GetSuperClass(), UQel_ConsoleArgumentBuilder::StaticClass());
	}
	EXPECT_TRUE(UQel_ConsoleArgumentBuilder::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UQel_ConsoleCheat::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UQel_ConsoleDefinitions::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}

TEST_F(DeclarationApi, DefineRunsTheScriptOverrideAndDoesNothingNatively)
{
	FAngelscriptClassBuilder CheatBuilder(TEXT("GodCheat"), UQel_ConsoleCheat::StaticClass());
	// The override runs on the class default object, as the calls to Define below show, so it must
	// work from its parameters and not from state on Self.
	CheatBuilder.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
		{ Command->Name(TEXT("God"))->Local()->ExecuteByName(TEXT("Run")); });
	UASClass* Cheat = CheatBuilder.Register();
	FAngelscriptClassBuilder DefinitionsBuilder(TEXT("EngineDefinitions"), UQel_ConsoleDefinitions::StaticClass());
	DefinitionsBuilder.Override(TEXT("Define"), [](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry)
		{ Registry->DefiningClass = Self->GetClass(); });
	UASClass* Definitions = DefinitionsBuilder.Register();
	UASClass* Silent = FAngelscriptClassBuilder(TEXT("SilentCheat"), UQel_ConsoleCheat::StaticClass()).Register();

	UQel_ConsoleCommandBuilder* Builder = Command(TEXT(""));
	Cheat->GetDefaultObject<UQel_ConsoleCheat>()->Define(Builder);
	EXPECT_EQ(Builder->CommandName, FString(TEXT("God")));
	EXPECT_EQ(Builder->HandlerFunction, FName(TEXT("Run")));

	UQel_ConsoleRegistry* Registry = NewObject<UQel_ConsoleRegistry>();
	Definitions->GetDefaultObject<UQel_ConsoleDefinitions>()->Define(Registry);
	EXPECT_EQ(Registry->DefiningClass.Get(), Definitions);

	UQel_ConsoleCommandBuilder* Untouched = Command(TEXT("Same"));
	// Without an override the native Define leaves the builder as it was, with its name kept and
	// its route still Inferred.
	Silent->GetDefaultObject<UQel_ConsoleCheat>()->Define(Untouched);
	EXPECT_EQ(Untouched->CommandName, FString(TEXT("Same")));
	EXPECT_EQ(Untouched->Route, EQel_ConsoleRoute::Inferred);
}

TEST_F(DeclarationApi, ACheatSeesTheWorldOfItsOuterButNoneAsADefaultObject)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	APlayerController* Player = Game.GetPlayerController();
	ASSERT_NE(Player, nullptr);
	// UQel_ConsoleCheat is abstract, so a concrete subclass is needed before NewObject can make an
	// instance.
	UASClass* Cheat = FAngelscriptClassBuilder(TEXT("WorldCheat"), UQel_ConsoleCheat::StaticClass()).Register();

	UQel_ConsoleExecution* Execution = NewObject<UQel_ConsoleExecution>();
	Execution->Player = Player;
	// The execution is the handler's outer, and its Player leads to the world. Without Player set
	// there would be no game object to follow.
	const UQel_ConsoleCheat* Handler = NewObject<UQel_ConsoleCheat>(Execution, Cheat);
	EXPECT_EQ(Handler->GetWorld(), Game.GetWorld());
	EXPECT_EQ(NewObject<UQel_ConsoleCheat>(Player, Cheat)->GetWorld(), Game.GetWorld());
	EXPECT_EQ(Cheat->GetDefaultObject<UQel_ConsoleCheat>()->GetWorld(), nullptr);
	// The transient package belongs to no world, so the answer is null, as it is for the default
	// object above.
	EXPECT_EQ(NewObject<UQel_ConsoleCheat>(GetTransientPackageAsObject(), Cheat)->GetWorld(), nullptr);
}
