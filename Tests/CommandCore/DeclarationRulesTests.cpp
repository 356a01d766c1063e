// A deliberately broken set of declarations, one family of rules at a time, each with the complete list of
// errors the registry must record for it.
#include "RegistryTestSupport.h"
#include "ResolveTestTypes.h"

#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CheatManager.h"
#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"

#include <limits>

using namespace RegistryTest;

namespace
{
	using FHandlers = std::function<void(FAngelscriptClassBuilder&)>;

	// The handler with the smallest accepted signature: an instance method that takes the
	// execution and returns nothing. Cases about other rules use it so that the handler adds no
	// errors of its own.
	void RunHandler(FAngelscriptClassBuilder& Class)
	{
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*) {}, TEXT("Execution"));
	}

	// A script cheat class whose Define runs the callable, with the handler functions Handlers adds.
	void RuleCheat(const TCHAR* ClassName, FCheatDefine Define, const FHandlers& Handlers = RunHandler)
	{
		FAngelscriptClassBuilder Class(ClassName, UQel_ConsoleCheat::StaticClass());
		// Define is captured by value because the override runs during a later discovery, after
		// RuleCheat has returned.
		Class.Override(TEXT("Define"), [Define](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command) { Define(Self, Command); });
		// The handler functions have to be added before Register, since discovery looks them up by
		// name on the finished class.
		Handlers(Class);
		Class.Register();
	}

	// A handler Run(Execution, ...) named Run, with a body that does nothing.
	template <typename... TArgs, typename... TNames>
	FHandlers Handler(TNames... Names)
	{
		// The leading cheat pointer is the instance and gets no name, so there must be as many
		// names as TArgs. Handler<UQel_ConsoleExecution*, int32>(TEXT("Execution"), TEXT("Count"))
		// yields Run(Execution, Count). The names are kept as pointers and must outlive the
		// callable, which string literals do.
		return [=](FAngelscriptClassBuilder& Class) { Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, TArgs...) {}, Names...); };
	}

	// State stores a copy, so the builder passed in is no longer the one the command uses.
	// Returning the stored copy lets a test damage a field that no setter would leave in that
	// condition. State must not be null, since nothing would be added and Last would not refer to
	// it.
	UQel_ConsoleStateBuilder* Attach(UQel_ConsoleCommandBuilder* Command, UQel_ConsoleStateBuilder* State)
	{
		Command->State(State);
		return Command->States.Last().Get();
	}

	// AddCommand and AddVariable are made public because the Declare callables reach them through
	// a DeclarationRules reference and not as members of their own class.
	class DeclarationRules : public FRegistryTest
	{
	public:
		using FRegistryTest::AddCommand;
		using FRegistryTest::AddVariable;

	protected:
		// One family of broken declarations. Family appears in the trace of a failure, Declare
		// sets up the world to be judged, and Errors is the full list expected afterwards.
		struct FRuleCase
		{
			const char* Family;
			std::function<void(DeclarationRules&)> Declare;
			// Complete and in order: an extra, missing or displaced error fails the case, and a
			// declaration that should pass is covered by having no entry here.
			std::vector<FString> Errors;
		};

		// Runs each case as declare, discover, compare and clean up. Nothing is judged while
		// Declare runs; the callables it registers are called from Rediscover.
		void Check(const std::vector<FRuleCase>& Cases)
		{
			for (const FRuleCase& Case : Cases)
			{
				SCOPED_TRACE(Case.Family);
				Case.Declare(*this);
				UQel_ConsoleRegistry* Registry = Rediscover();
				EXPECT_EQ(Errors(Registry), Case.Errors);
				// Definitions are reset before the classes they came from are removed. Both steps
				// are needed, or the next case would discover this one's declarations again and
				// report their errors too.
				QelConsole::ResetDefinitions();
				FAngelscriptClassGenerator::RemoveAllClasses();
			}
		}
	};

	// Every breach of the reader rules gives this one sentence, so the state ID and reader name
	// put in front of it are what tell the cases apart.
	const TCHAR* const ReaderRule = TEXT("requires an ID, a typed default, void Reader(UQel_ConsoleStateContext*) const, and Number kind for actor counts");

	FString ReaderError(const TCHAR* Command, const TCHAR* Class, const TCHAR* Id, const TCHAR* Reader)
	{
		// For the state Infinite read by ReadGood the text begins "State Infinite, reader
		// ReadGood: requires an ID".
		return Error(Command, Class, FString::Printf(TEXT("State %s, reader %s: %s"), Id, Reader, ReaderRule));
	}
}

// Attaches many states to one command, some valid and some broken in a single respect, so the
// error list shows exactly which of them were refused.
TEST_F(DeclarationRules, StatesNeedAClassAReaderOfTheOneSignatureAndATypedDefault)
{
	const TCHAR* Cheat = TEXT("RuleStateCheat");
	const TCHAR* Defs = TEXT("RuleStateDefinitions");
	const TCHAR* Name = TEXT("RuleStates");
	// ReadGood has the one accepted signature. The others each depart from it in one point: not
	// const, static, a second parameter, a return value, a different object type, or a parameter
	// passed by reference.
	auto Readers = [](FAngelscriptClassBuilder& Class)
	{
		RunHandler(Class);
		Class.Method(TEXT("ReadGood"), [](const UQel_ConsoleCheat*, UQel_ConsoleStateContext*) {}, TEXT("Context")).Flags(FUNC_Const);
		Class.Method(TEXT("ReadMutable"), [](UQel_ConsoleCheat*, UQel_ConsoleStateContext*) {}, TEXT("Context"));
		Class.Method(TEXT("ReadStatic"), [](const UQel_ConsoleCheat*, UQel_ConsoleStateContext*) {}, TEXT("Context")).Flags(FUNC_Const | FUNC_Static);
		Class.Method(TEXT("ReadTwo"), [](const UQel_ConsoleCheat*, UQel_ConsoleStateContext*, int32) {}, TEXT("Context"), TEXT("Extra")).Flags(FUNC_Const);
		Class.Method(TEXT("ReadReturns"), [](const UQel_ConsoleCheat*, UQel_ConsoleStateContext*) { return true; }, TEXT("Context")).Flags(FUNC_Const);
		Class.Method(TEXT("ReadObject"), [](const UQel_ConsoleCheat*, UObject*) {}, TEXT("Context")).Flags(FUNC_Const);
		// Built parameter by parameter because the reference flags have to be set explicitly on
		// the property.
		Class.Function(TEXT("ReadByRef")).Param<UQel_ConsoleStateContext*>(TEXT("Context"), CPF_OutParm | CPF_ReferenceParm).Flags(FUNC_Const).Body([](UObject*, void*) {});
	};
	Check({{"states", [&](DeclarationRules& Test)
		{
			Test.AddVariable(TEXT("rule.StateVar"), 1);
			// A live console command under this name makes the CVar state below fail, since a
			// variable is required there.
			Test.AddCommand(TEXT("rule.StateCmd"));
			// A command no longer registered does not stand in a variable's way, unlike a live one.
			IConsoleManager::Get().UnregisterConsoleObject(Test.AddCommand(TEXT("rule.StateDropped")), true);
			RuleCheat(Cheat, [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("RuleStates"))->Local()->ExecuteByName(TEXT("Run"));
					// Passes without a Default call, because a Boolean state already starts with a
					// typed baseline.
					Attach(Command, UQel_ConsoleState::Boolean(TEXT("Good"))->ReadByName(TEXT("ReadGood")));
					// Counting actors gives a number, so an actor class is accepted on a Number
					// state. The Boolean state ActorFlag further down fails for the same setting.
					Attach(Command, UQel_ConsoleState::Number(TEXT("Crowd"))->Actors(AActor::StaticClass())->ReadByName(TEXT("ReadGood")));
					Attach(Command, UQel_ConsoleState::Number(TEXT("Speed"))->Default(TEXT("1.5"))->ReadByName(TEXT("ReadGood")));
					// "inf" can be read as a floating-point value but is not accepted as a
					// default, while 1.5 just above is.
					Attach(Command, UQel_ConsoleState::Number(TEXT("Infinite"))->Default(TEXT("inf"))->ReadByName(TEXT("ReadGood")));
					// The baseline is cleared on the stored copy, because a Number state has one
					// from the start, as Crowd shows by passing without Default.
					Attach(Command, UQel_ConsoleState::Number(TEXT("Unset"))->ReadByName(TEXT("ReadGood")))->Baseline.Reset();
					// "yes" does not count as a typed boolean default, although the state and its
					// reader are otherwise the same as for Good.
					Attach(Command, UQel_ConsoleState::Boolean(TEXT("Yes"))->Default(TEXT("yes"))->ReadByName(TEXT("ReadGood")));
					// With no reader set the name is None, and that is what the error prints.
					Attach(Command, UQel_ConsoleState::Text(TEXT("Unread")));
					Attach(Command, UQel_ConsoleState::Text(TEXT("Mutable"))->ReadByName(TEXT("ReadMutable")));
					Attach(Command, UQel_ConsoleState::Text(TEXT("Static"))->ReadByName(TEXT("ReadStatic")));
					Attach(Command, UQel_ConsoleState::Text(TEXT("Two"))->ReadByName(TEXT("ReadTwo")));
					Attach(Command, UQel_ConsoleState::Text(TEXT("Returns"))->ReadByName(TEXT("ReadReturns")));
					Attach(Command, UQel_ConsoleState::Text(TEXT("Object"))->ReadByName(TEXT("ReadObject")));
					Attach(Command, UQel_ConsoleState::Text(TEXT("ByRef"))->ReadByName(TEXT("ReadByRef")));
					// ReadGood is valid by itself. The fault is combining a reader with
					// StoredArgument.
					Attach(Command, UQel_ConsoleState::Text(TEXT("Stored"))->ReadByName(TEXT("ReadGood"))->StoredArgument());
					Attach(Command, UQel_ConsoleState::Text(NAME_None)->ReadByName(TEXT("ReadGood")));
					Attach(Command, UQel_ConsoleState::Boolean(TEXT("ActorFlag"))->Actors(AActor::StaticClass())->ReadByName(TEXT("ReadGood")));
					// The native reader class is not the class that declares the command, so the
					// state is refused even though ReadGood exists there.
					Attach(Command, UQel_ConsoleState::Boolean(TEXT("Native"))->ReadByName(TEXT("ReadGood")))->NativeReaderClass = UQel_ConsoleDefinitions::StaticClass();
					// A missing reader class is reported with a message of its own and not with
					// the shared reader sentence.
					Attach(Command, UQel_ConsoleState::Boolean(TEXT("Orphan"))->ReadByName(TEXT("ReadGood")))->ReaderClass = nullptr;
					// This state and the next break the CVar rule in different ways but produce
					// the same text for the same command, so the expected list holds it once.
					Attach(Command, UQel_ConsoleState::CVar()->ReadByName(TEXT("ReadGood")));
					Attach(Command, UQel_ConsoleState::CVar()->Actors(AActor::StaticClass()));
				}, Readers);
			Definitions(Defs, [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
				{
					// Four variable targets: a registered variable passes, a name that was never
					// registered passes, a live command fails, and an unregistered command passes.
					// A target that does not exist yet is therefore no error, but one of the wrong
					// kind is. In the expected list both rejections follow all state errors, so
					// states are judged for all commands before any is rejected.
					Registry->DescribeConsole(TEXT("rule.StateVar"))->State(UQel_ConsoleState::CVar());
					Registry->DescribeConsole(TEXT("rule.StateGone"))->State(UQel_ConsoleState::CVar());
					Registry->DescribeConsole(TEXT("rule.StateCmd"))->State(UQel_ConsoleState::CVar());
					Registry->DescribeConsole(TEXT("rule.StateDropped"))->State(UQel_ConsoleState::CVar());
				});
		},
		{
			ReaderError(Name, Cheat, TEXT("Infinite"), TEXT("ReadGood")),
			ReaderError(Name, Cheat, TEXT("Unset"), TEXT("ReadGood")),
			ReaderError(Name, Cheat, TEXT("Yes"), TEXT("ReadGood")),
			ReaderError(Name, Cheat, TEXT("Unread"), TEXT("None")),
			ReaderError(Name, Cheat, TEXT("Mutable"), TEXT("ReadMutable")),
			ReaderError(Name, Cheat, TEXT("Static"), TEXT("ReadStatic")),
			ReaderError(Name, Cheat, TEXT("Two"), TEXT("ReadTwo")),
			ReaderError(Name, Cheat, TEXT("Returns"), TEXT("ReadReturns")),
			ReaderError(Name, Cheat, TEXT("Object"), TEXT("ReadObject")),
			ReaderError(Name, Cheat, TEXT("ByRef"), TEXT("ReadByRef")),
			ReaderError(Name, Cheat, TEXT("Stored"), TEXT("ReadGood")),
			ReaderError(Name, Cheat, TEXT("None"), TEXT("ReadGood")),
			ReaderError(Name, Cheat, TEXT("ActorFlag"), TEXT("ReadGood")),
			ReaderError(Name, Cheat, TEXT("Native"), TEXT("ReadGood")),
			Error(Name, Cheat, TEXT("State requires a declaring definition class")),
			Error(Name, Cheat, TEXT("CVar state requires a variable target and no custom reader or actor class")),
			Error(TEXT("rule.StateCmd"), Defs, TEXT("CVar state requires a variable target and no custom reader or actor class")),
			Error(Name, Cheat, TEXT("Definition rejected")),
			Error(TEXT("rule.StateCmd"), Defs, TEXT("Definition rejected")),
		}}});
}

TEST_F(DeclarationRules, ACommandNeedsAValidNameAReflectedTargetAndAConsistentRoute)
{
	const TCHAR* Defs = TEXT("RuleCommandDefinitions");
	Check({
		{"definitions", [](DeclarationRules& Test)
			{
				Test.AddCommand(TEXT("rule.Handled"));
				// Jump is marked Exec and Quiet is not, which separates "function missing" from
				// "function present but not Exec" in the cases below.
				FAngelscriptClassBuilder Target(TEXT("RuleExecTarget"), UObject::StaticClass());
				Target.Method(TEXT("Jump"), [](UObject*) {}).Flags(FUNC_Exec);
				Target.Method(TEXT("Quiet"), [](UObject*) {});
				Target.Register();
				FAngelscriptClassBuilder(TEXT("RuleCheatManager"), UCheatManager::StaticClass()).Register();
				// The callable captures nothing and finds the target classes by name when
				// discovery runs it.
				Definitions(TEXT("RuleCommandDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
					{
						UClass* ExecTarget = FAngelscriptClassGenerator::FindClass(TEXT("RuleExecTarget"));
						UClass* CheatManager = FAngelscriptClassGenerator::FindClass(TEXT("RuleCheatManager"));
						// The space makes the name invalid. A rule error is followed by
						// "Definition rejected" for the same command, so most faults take two
						// entries in the expected list.
						Registry->DescribeConsole(TEXT("bad name"));
						Registry->ExecByName(ExecTarget, TEXT("Nope"));
						// The same text again, from another builder: recorded once.
						Registry->ExecByName(CheatManager, TEXT("Nope"));
						Registry->ExecByName(ExecTarget, TEXT("Quiet"));
						// A handler function can be run only on a cheat class. This command comes
						// from a definitions class, so there is no object to call Run on.
						Registry->DescribeConsole(TEXT("rule.Handled"))->ExecuteByName(TEXT("Run"));
						Registry->AbilitySystemAlias(TEXT("rule.Ability"), ExecTarget, TEXT("Quiet"));
						UQel_ConsoleCommandBuilder* Suggested = Registry->DescribeConsole(TEXT("rule.Suggested"));
						// Jump is Exec, so the function itself is not at fault. The same kind of
						// signature passes in a later case when the command is made with
						// SuggestConsole instead of DescribeConsole.
						Suggested->SuggestionClass = ExecTarget;
						Suggested->SuggestionFunction = TEXT("Jump");
						// The flag is set directly on a full description and is refused; the next
						// line sets it on a completion-only entry and passes.
						Registry->DescribeConsole(TEXT("rule.AbilityFull"))->bAbilitySystemAlias = true;
						Registry->SuggestConsole(TEXT("rule.AbilityFine"))->bAbilitySystemAlias = true;
						// One name without a specification. The arrays can no longer be matched
						// up, so checking of this command ends there.
						Registry->DescribeConsole(TEXT("rule.Uneven"))->ArgumentNames.Add(TEXT("Extra"));
						Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk"));
						// RuleCheatManager inherits Walk from UCheatManager, so both lines resolve
						// to the same function. The first keeps it and the second becomes the
						// duplicate.
						Registry->ExecByName(CheatManager, TEXT("Walk"));
					});
			},
			{
				Error(TEXT("bad name"), Defs, TEXT("Invalid command name")),
				Error(TEXT("bad name"), Defs, TEXT("Definition rejected")),
				Error(TEXT("Nope"), Defs, TEXT("Missing reflected function: Nope")),
				Error(TEXT("Nope"), Defs, TEXT("Definition rejected")),
				Error(TEXT("Quiet"), Defs, TEXT("Target function is not Exec")),
				Error(TEXT("Quiet"), Defs, TEXT("Definition rejected")),
				Error(TEXT("rule.Handled"), Defs, TEXT("Execute requires a managed cheat class")),
				Error(TEXT("rule.Handled"), Defs, TEXT("Definition rejected")),
				Error(TEXT("rule.Ability"), Defs, TEXT("Completion signature must reference an Exec function")),
				Error(TEXT("rule.Ability"), Defs, TEXT("Definition rejected")),
				Error(TEXT("rule.Suggested"), Defs, TEXT("Completion signature must reference an Exec function")),
				Error(TEXT("rule.Suggested"), Defs, TEXT("Definition rejected")),
				Error(TEXT("rule.AbilityFull"), Defs, TEXT("Ability-system aliases must be completion-only")),
				Error(TEXT("rule.AbilityFull"), Defs, TEXT("Definition rejected")),
				// Nothing after the count: not even the rejection.
				Error(TEXT("rule.Uneven"), Defs, TEXT("Argument names and specifications differ in count")),
				Error(TEXT("Walk"), Defs, TEXT("Duplicate Exec definition")),
				Error(TEXT("Walk"), Defs, TEXT("Definition rejected")),
			}},
		{"cheats", [](DeclarationRules&)
			{
				// HandlerManaged is a route, but for a cheat with a handler it does not count as a
				// choice. It gives the same error as RuleUnrouted, which selects no route.
				RuleCheat(TEXT("RuleManagedCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command) { Command->Name(TEXT("RuleManaged"))->HandlerManaged()->ExecuteByName(TEXT("Run")); });
				RuleCheat(TEXT("RuleNativeCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
					{
						Command->Name(TEXT("RuleNative"))->Local()->ExecuteByName(TEXT("Run"));
						// Refused because the native handler class has to match the class that
						// declares the command, and this one is UQel_ConsoleDefinitions.
						Command->NativeHandlerClass = UQel_ConsoleDefinitions::StaticClass();
					});
				// The route is valid but no handler was named, so the lookup is made for None and
				// the message ends in that name.
				RuleCheat(TEXT("RuleNoHandlerCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command) { Command->Name(TEXT("RuleNoHandler"))->OnServer(); });
				RuleCheat(TEXT("RuleTwinA"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command) { Command->Name(TEXT("RuleTwin"))->Local()->ExecuteByName(TEXT("Run")); });
				// Command names are compared without case. RuleTwinA is judged first and keeps the
				// name, so the error names RuleTwinB and quotes its own spelling. The expected
				// order follows the class names and not the order of registration:
				// RuleTwiceAliasedCheat is registered last but reported before RuleTwinB.
				RuleCheat(TEXT("RuleTwinB"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command) { Command->Name(TEXT("ruletwin"))->Local()->ExecuteByName(TEXT("Run")); });
				RuleCheat(TEXT("RuleUnroutedCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command) { Command->Name(TEXT("RuleUnrouted"))->ExecuteByName(TEXT("Run")); });
				// A declaration failure of the builder itself leaves only the rejection.
				RuleCheat(TEXT("RuleTwiceAliasedCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
					{
						Command->Name(TEXT("RuleTwiceAliased"))->Local()->ExecuteByName(TEXT("Run"))->Alias(TEXT("RuleTwice"))->Alias(TEXT("ruletwice"));
					});
			},
			{
				Error(TEXT("RuleManaged"), TEXT("RuleManagedCheat"), TEXT("Managed handlers must explicitly select Local or OnServer")),
				Error(TEXT("RuleManaged"), TEXT("RuleManagedCheat"), TEXT("Definition rejected")),
				Error(TEXT("RuleNative"), TEXT("RuleNativeCheat"), TEXT("Native handler belongs to a different class")),
				Error(TEXT("RuleNative"), TEXT("RuleNativeCheat"), TEXT("Definition rejected")),
				Error(TEXT("RuleNoHandler"), TEXT("RuleNoHandlerCheat"), TEXT("Missing reflected function: None")),
				Error(TEXT("RuleNoHandler"), TEXT("RuleNoHandlerCheat"), TEXT("Definition rejected")),
				Error(TEXT("RuleTwiceAliased"), TEXT("RuleTwiceAliasedCheat"), TEXT("Definition rejected")),
				Error(TEXT("ruletwin"), TEXT("RuleTwinB"), TEXT("Duplicate command name")),
				Error(TEXT("ruletwin"), TEXT("RuleTwinB"), TEXT("Definition rejected")),
				Error(TEXT("RuleUnrouted"), TEXT("RuleUnroutedCheat"), TEXT("Managed handlers must explicitly select Local or OnServer")),
				Error(TEXT("RuleUnrouted"), TEXT("RuleUnroutedCheat"), TEXT("Definition rejected")),
			}},
		{"count mismatch after other faults", [](DeclarationRules&)
			{
				FAngelscriptClassBuilder Target(TEXT("RuleSuggestTarget"), UObject::StaticClass());
				Target.Method(TEXT("Jump"), [](UObject*) {}).Flags(FUNC_Exec);
				Target.Register();
				Definitions(TEXT("RuleMismatchDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
					{
						UClass* SuggestTarget = FAngelscriptClassGenerator::FindClass(TEXT("RuleSuggestTarget"));
						// Everything before the count is still told, the rejection is not.
						UQel_ConsoleCommandBuilder* Uneven = Registry->DescribeConsole(TEXT("bad uneven"));
						Uneven->ArgumentNames.Add(TEXT("Extra"));
						// Adds a second fault that is found before the count. The command ends
						// with three errors, for its name, its handler and its count, and with no
						// rejection entry.
						Uneven->HandlerFunction = TEXT("Run");
						// A native handler class is checked even when no handler function is set.
						Registry->DescribeConsole(TEXT("rule.NativeOnly"))->NativeHandlerClass = UQel_ConsoleDefinitions::StaticClass();
						UQel_ConsoleCommandBuilder* Missing = Registry->SuggestConsole(TEXT("rule.SuggestMissing"));
						Missing->SuggestionClass = SuggestTarget;
						// The class exists but has no such function. A missing function gives the
						// same message as one that is not Exec.
						Missing->SuggestionFunction = TEXT("Nope");
						UQel_ConsoleCommandBuilder* Fine = Registry->SuggestConsole(TEXT("rule.SuggestFine"));
						Fine->SuggestionClass = SuggestTarget;
						// The valid counterpart of the entry above: same class, same kind of
						// command, and an Exec function.
						Fine->SuggestionFunction = TEXT("Jump");
					});
			},
			{
				Error(TEXT("bad uneven"), TEXT("RuleMismatchDefinitions"), TEXT("Invalid command name")),
				Error(TEXT("bad uneven"), TEXT("RuleMismatchDefinitions"), TEXT("Execute requires a managed cheat class")),
				Error(TEXT("bad uneven"), TEXT("RuleMismatchDefinitions"), TEXT("Argument names and specifications differ in count")),
				Error(TEXT("rule.NativeOnly"), TEXT("RuleMismatchDefinitions"), TEXT("Native handler belongs to a different class")),
				Error(TEXT("rule.NativeOnly"), TEXT("RuleMismatchDefinitions"), TEXT("Definition rejected")),
				Error(TEXT("rule.SuggestMissing"), TEXT("RuleMismatchDefinitions"), TEXT("Completion signature must reference an Exec function")),
				Error(TEXT("rule.SuggestMissing"), TEXT("RuleMismatchDefinitions"), TEXT("Definition rejected")),
			}},
	});
}

TEST_F(DeclarationRules, ArgumentsMustSuitTheirParameterOrVariableAndTheirDeclaredValues)
{
	const TCHAR* Defs = TEXT("RuleArgumentDefinitions");
	// Captured by the callables below to build a range that is ordered but has no finite end.
	const double Infinity = std::numeric_limits<double>::infinity();
	Check({
		{"handler parameters", [Infinity](DeclarationRules&)
			{
				// Sets each declared kind against a parameter of another type: Float on int32, Int
				// on float, String on bool and Bool on FString. Tag passes, because String also
				// accepts a name parameter, and Ghost has no parameter at all.
				RuleCheat(TEXT("RuleKindsCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
					{
						Command->Name(TEXT("RuleKinds"))->Local()->ExecuteByName(TEXT("Run"))
							->Arg(TEXT("Count"), UQel_ConsoleArgs::Float())
							->Arg(TEXT("Rate"), UQel_ConsoleArgs::Int())
							->Arg(TEXT("bLoud"), UQel_ConsoleArgs::String())
							->Arg(TEXT("Note"), UQel_ConsoleArgs::Bool())
							->Arg(TEXT("Tag"), UQel_ConsoleArgs::String())
							->Arg(TEXT("Ghost"), UQel_ConsoleArgs::String());
					}, Handler<UQel_ConsoleExecution*, int32, float, bool, FString, FName>(TEXT("Execution"), TEXT("Count"), TEXT("Rate"), TEXT("bLoud"), TEXT("Note"), TEXT("Tag")));
				// The same float parameter, inferred, passes.
				RuleCheat(TEXT("RuleInferredCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
					{
						Command->Name(TEXT("RuleInferred"))->Local()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Rate"), UQel_ConsoleArgs::Inferred());
					}, Handler<UQel_ConsoleExecution*, float>(TEXT("Execution"), TEXT("Rate")));
				RuleCheat(TEXT("RuleValuesCheat"), [Infinity](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
					{
						// Count fails since its default 20 lies outside 1 to 10. Level has its
						// limits reversed and Rate has an infinite one. For Mode the example "low"
						// matches the choice "Low" without regard to case, while "Mid" and the
						// default "high" fail separately. Zero passes: a range of 0 to 0 is
						// ordered and holds its default.
						Command->Name(TEXT("RuleValues"))->Local()->ExecuteByName(TEXT("Run"))
							->Arg(TEXT("Count"), UQel_ConsoleArgs::Int()->Range(1, 10)->Default(20))
							->Arg(TEXT("Level"), UQel_ConsoleArgs::Int()->Range(1, 0))
							->Arg(TEXT("Rate"), UQel_ConsoleArgs::Float()->Range(0, Infinity)->Example(5))
							->Arg(TEXT("Mode"), UQel_ConsoleArgs::String()->Choice(TEXT("Low"))->Example(TEXT("low"))->Example(TEXT("Mid"))->Default(TEXT("high")))
							->Arg(TEXT("Zero"), UQel_ConsoleArgs::Int()->Range(0, 0)->Default(0));
					}, Handler<UQel_ConsoleExecution*, int32, int32, float, FString, int32>(TEXT("Execution"), TEXT("Count"), TEXT("Level"), TEXT("Rate"), TEXT("Mode"), TEXT("Zero")));
				RuleCheat(TEXT("RuleOmittedCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
					{
						// First breaks two rules and gets two errors, because it is not the last
						// argument and it fills a handler parameter. Second is last, so it breaks
						// just the other rule: a reflected parameter needs a value even when the
						// user types none.
						Command->Name(TEXT("RuleOmitted"))->Local()->ExecuteByName(TEXT("Run"))
							->Arg(TEXT("First"), UQel_ConsoleArgs::Int()->OptionalOmitted())
							->Arg(TEXT("Second"), UQel_ConsoleArgs::Int()->OptionalOmitted());
					}, Handler<UQel_ConsoleExecution*, int32, int32>(TEXT("Execution"), TEXT("First"), TEXT("Second")));
			},
			{
				Error(TEXT("RuleKinds"), TEXT("RuleKindsCheat"), TEXT("Argument Count: Float requires a floating-point parameter")),
				Error(TEXT("RuleKinds"), TEXT("RuleKindsCheat"), TEXT("Argument Rate: Int requires an integer parameter")),
				Error(TEXT("RuleKinds"), TEXT("RuleKindsCheat"), TEXT("Argument bLoud: String requires a string or name parameter; use Inferred for reflected types")),
				Error(TEXT("RuleKinds"), TEXT("RuleKindsCheat"), TEXT("Argument Note: Bool requires a boolean parameter")),
				Error(TEXT("RuleKinds"), TEXT("RuleKindsCheat"), TEXT("Argument Ghost: No matching input parameter on handler")),
				Error(TEXT("RuleKinds"), TEXT("RuleKindsCheat"), TEXT("Definition rejected")),
				Error(TEXT("RuleOmitted"), TEXT("RuleOmittedCheat"), TEXT("Argument First: Only the last argument may be omitted")),
				Error(TEXT("RuleOmitted"), TEXT("RuleOmittedCheat"), TEXT("Argument First: Reflected parameters require a default instead of OptionalOmitted")),
				Error(TEXT("RuleOmitted"), TEXT("RuleOmittedCheat"), TEXT("Argument Second: Reflected parameters require a default instead of OptionalOmitted")),
				Error(TEXT("RuleOmitted"), TEXT("RuleOmittedCheat"), TEXT("Definition rejected")),
				Error(TEXT("RuleValues"), TEXT("RuleValuesCheat"), TEXT("Argument Count: Count must be between 1 and 10. (value: 20)")),
				Error(TEXT("RuleValues"), TEXT("RuleValuesCheat"), TEXT("Argument Level: Range must be finite and ordered")),
				Error(TEXT("RuleValues"), TEXT("RuleValuesCheat"), TEXT("Argument Rate: Range must be finite and ordered")),
				Error(TEXT("RuleValues"), TEXT("RuleValuesCheat"), TEXT("Argument Mode: Mode requires one of: Low (value: Mid)")),
				Error(TEXT("RuleValues"), TEXT("RuleValuesCheat"), TEXT("Argument Mode: Mode requires one of: Low (value: high)")),
				Error(TEXT("RuleValues"), TEXT("RuleValuesCheat"), TEXT("Definition rejected")),
			}},
		{"variables, commands and providers", [](DeclarationRules& Test)
			{
				// Three variables of different types and one plain command. A variable dictates
				// the name and type of its single argument; a command gives nothing to compare
				// with.
				Test.AddVariable(TEXT("rule.Int"), 1);
				Test.AddVariable(TEXT("rule.Float"), 1.0f);
				Test.AddVariable(TEXT("rule.Text"), TEXT("a"));
				Test.AddCommand(TEXT("rule.Travel"));
				Provider(TEXT("RuleTypedValues"), TEXT("RuleTyped"));
				// Made without a type. It is a provider class all the same, but is refused both as
				// a value provider and as an example provider.
				Provider(TEXT("RuleUntypedValues"), nullptr);
				Definitions(TEXT("RuleArgumentDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
					{
						TSubclassOf<UQel_ConsoleValueProvider> Typed(FAngelscriptClassGenerator::FindClass(TEXT("RuleTypedValues")));
						TSubclassOf<UQel_ConsoleValueProvider> Untyped(FAngelscriptClassGenerator::FindClass(TEXT("RuleUntypedValues")));
						// Passes with a lower-case "value", since argument names are compared as
						// FName without regard to case.
						Registry->DescribeConsole(TEXT("rule.Int"))->Arg(TEXT("value"), UQel_ConsoleArgs::Int()->Choice(2));
						// Wrong in name and in type. Both errors are reported, so the first does
						// not stop the checks on this argument.
						Registry->DescribeConsole(TEXT("rule.Float"))->Arg(TEXT("Level"), UQel_ConsoleArgs::Int());
						// With two arguments the count rule is broken for both of them, which is
						// why even the correctly named Value gets an error.
						Registry->DescribeConsole(TEXT("rule.Text"))->Arg(TEXT("Value"), UQel_ConsoleArgs::String())->Arg(TEXT("Extra"), UQel_ConsoleArgs::Inferred());
						// Covers omission, providers and dependencies on a command with no
						// reflected parameters. First names itself, Second names the later Third,
						// and Third names nobody, so all three dependencies fail. Fourth passes
						// with "first", because the name is matched without case and stands
						// earlier. Last may be left out: it is at the end and there is no handler
						// parameter that would need a default.
						Registry->DescribeConsole(TEXT("rule.Travel"))
							->Arg(TEXT("Where"), UQel_ConsoleArgs::String()->OptionalOmitted())
							->Arg(TEXT("Kind"), UQel_ConsoleArgs::Custom(nullptr))
							->Arg(TEXT("Untyped"), UQel_ConsoleArgs::Custom(Untyped))
							->Arg(TEXT("Example"), UQel_ConsoleArgs::String()->Examples(Untyped))
							->Arg(TEXT("Fine"), UQel_ConsoleArgs::Custom(Typed)->Examples(Typed))
							->Arg(TEXT("First"), UQel_ConsoleArgs::String()->DependsOn(TEXT("First")))
							->Arg(TEXT("Second"), UQel_ConsoleArgs::String()->DependsOn(TEXT("Third")))
							->Arg(TEXT("Third"), UQel_ConsoleArgs::String()->DependsOn(TEXT("Nobody")))
							->Arg(TEXT("Fourth"), UQel_ConsoleArgs::Float()->DependsOn(TEXT("first"))->Default(2.5))
							->Arg(TEXT("Last"), UQel_ConsoleArgs::Int()->OptionalOmitted());
						UQel_ConsoleCommandBuilder* Hole = Registry->DescribeConsole(TEXT("rule.Hole"));
						Hole->ArgumentNames.Add(TEXT("Gap"));
						// Written straight into the arrays, since Arg would refuse a null
						// declaration. With one name and one entry the counts agree, so the fault
						// is found at the argument and the command gets its rejection entry,
						// unlike rule.Uneven.
						Hole->Arguments.Add(nullptr);
					});
			},
			{
				Error(TEXT("rule.Float"), Defs, TEXT("Argument Level: A CVar has exactly one parameter named Value")),
				Error(TEXT("rule.Float"), Defs, TEXT("Argument Level: Argument type differs from the registered CVar type")),
				Error(TEXT("rule.Float"), Defs, TEXT("Definition rejected")),
				Error(TEXT("rule.Text"), Defs, TEXT("Argument Value: A CVar has exactly one parameter named Value")),
				Error(TEXT("rule.Text"), Defs, TEXT("Argument Extra: A CVar has exactly one parameter named Value")),
				Error(TEXT("rule.Text"), Defs, TEXT("Definition rejected")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Argument Where: Only the last argument may be omitted")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Argument Kind: Missing or invalid value/example provider")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Argument Untyped: Missing or invalid value/example provider")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Argument Example: Missing or invalid value/example provider")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Argument First: Dependency must name an earlier argument")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Argument Second: Dependency must name an earlier argument")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Argument Third: Dependency must name an earlier argument")),
				Error(TEXT("rule.Travel"), Defs, TEXT("Definition rejected")),
				Error(TEXT("rule.Hole"), Defs, TEXT("Argument Gap: Missing specification")),
				Error(TEXT("rule.Hole"), Defs, TEXT("Definition rejected")),
			}},
		{"completion-only and untargeted arguments", [](DeclarationRules&)
			{
				RuleCheat(TEXT("RuleReturnedCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
					{
						// A return value is also a property of the function, named ReturnValue.
						// Declaring an argument by that name does not turn it into an input: the
						// argument finds no parameter and the return value is still refused.
						Command->Name(TEXT("RuleReturned"))->Local()->ExecuteByName(TEXT("Run"))->Arg(TEXT("ReturnValue"), UQel_ConsoleArgs::Inferred());
					}, [](FAngelscriptClassBuilder& Class) { Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*) { return 1; }, TEXT("Execution")); });
				Definitions(TEXT("RuleLooseDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
					{
						// Completion only: any argument may be left out.
						Registry->SuggestConsole(TEXT("rule.Loose"))
							->Arg(TEXT("First"), UQel_ConsoleArgs::String()->OptionalOmitted())
							->Arg(TEXT("Second"), UQel_ConsoleArgs::Int()->OptionalOmitted());
						// Nothing to describe the arguments: an integer reads as int32, a number as double.
						UQel_ConsoleIntArgumentBuilder* Count = UQel_ConsoleArgs::Int();
						// Set as text in the field because the Int builder's own setter takes a
						// number and could not leave "1.5" behind.
						Count->DefaultValue = FString(TEXT("1.5"));
						// Count fails, as 1.5 is not a decimal integer. Scale passes with 1e39,
						// which is beyond the largest float, about 3.4e38, but well within a
						// double.
						Registry->DescribeConsole(TEXT("rule.Untargeted"))
							->Arg(TEXT("Count"), Count)
							->Arg(TEXT("Scale"), UQel_ConsoleArgs::Float()->Default(1e39));
					});
			},
			{
				Error(TEXT("rule.Untargeted"), TEXT("RuleLooseDefinitions"), TEXT("Argument Count: Count requires a decimal integer within the range of int32. (value: 1.5)")),
				Error(TEXT("rule.Untargeted"), TEXT("RuleLooseDefinitions"), TEXT("Definition rejected")),
				Error(TEXT("RuleReturned"), TEXT("RuleReturnedCheat"), TEXT("Argument ReturnValue: No matching input parameter on handler")),
				Error(TEXT("RuleReturned"), TEXT("RuleReturnedCheat"), TEXT("Unsupported, output, return or undeclared handler parameter: ReturnValue")),
				Error(TEXT("RuleReturned"), TEXT("RuleReturnedCheat"), TEXT("Definition rejected")),
			}},
	});
}

TEST_F(DeclarationRules, AHandlerTakesTheExecutionFirstAndThenExactlyTheDeclaredValues)
{
	// Builds the Define of a cheat that declares the given names as Inferred arguments, so a case
	// states just how its handler differs from its declaration.
	auto Declared = [](std::initializer_list<const TCHAR*> Names)
	{
		// Copied into a vector because the array behind an initializer_list ends with the calling
		// expression, while the returned callable runs later, during discovery.
		const std::vector<const TCHAR*> Arguments(Names);
		return [Arguments](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
		{
			// Cuts the five letters of "Cheat" from the class name, so RuleGoodCheat declares the
			// command RuleGood. Classes passed through here must end in that word for the expected
			// names to match.
			Command->Name(Self->GetClass()->GetName().LeftChop(5))->Local()->ExecuteByName(TEXT("Run"));
			for (const TCHAR* Argument : Arguments)
			{
				Command->Arg(Argument, UQel_ConsoleArgs::Inferred());
			}
		};
	};
	// The messages are named once because several cases share them; Unsupported gets the parameter
	// name appended.
	const FString Context = TEXT("Execution context must be the first input parameter and cannot be an authored argument");
	const FString Instance = TEXT("Handler must be an instance method with exactly one execution context");
	const FString Unsupported = TEXT("Unsupported, output, return or undeclared handler parameter: ");
	const FString Rejected = TEXT("Definition rejected");
	Check({{"handlers", [&](DeclarationRules&)
		{
			// Passes: every value kind, a const reference among them.
			RuleCheat(TEXT("RuleGoodCheat"), Declared({TEXT("Words"), TEXT("Tag"), TEXT("Count"), TEXT("bLoud"), TEXT("Mood")}), [](FAngelscriptClassBuilder& Class)
				{
					Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, const FString&, FName, int32, bool, EResolveTestMood) {},
						TEXT("Execution"), TEXT("Words"), TEXT("Tag"), TEXT("Count"), TEXT("bLoud"), TEXT("Mood"));
				});
			RuleCheat(TEXT("RuleStaticCheat"), Declared({}), [](FAngelscriptClassBuilder& Class)
				{
					// The parameters are right, but a static function is not an instance method,
					// so the message about the instance is expected.
					Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*) {}, TEXT("Execution")).Flags(FUNC_Static);
				});
			// Execution is declared as an argument here. The context is supplied by the console
			// and may not be authored, even though the handler itself is valid.
			RuleCheat(TEXT("RuleNamedCheat"), Declared({TEXT("Execution")}), RunHandler);
			// Both parameters are of accepted types and Count is declared; the order alone is
			// wrong.
			RuleCheat(TEXT("RuleLateCheat"), Declared({TEXT("Count")}), Handler<int32, UQel_ConsoleExecution*>(TEXT("Count"), TEXT("Execution")));
			// Count exists on the handler but not in the declaration, so there would be nothing to
			// fill it from.
			RuleCheat(TEXT("RuleUndeclaredCheat"), Declared({}), Handler<UQel_ConsoleExecution*, int32>(TEXT("Execution"), TEXT("Count")));
			RuleCheat(TEXT("RuleOutputCheat"), Declared({TEXT("Count")}), [](FAngelscriptClassBuilder& Class)
				{
					// The parameter is declared by name, but the output flag rules it out as an
					// input. It is set through Param, which takes property flags.
					Class.Function(TEXT("Run")).Param<UQel_ConsoleExecution*>(TEXT("Execution")).Param<int32>(TEXT("Count"), CPF_OutParm).Body([](UObject*, void*) {});
				});
			RuleCheat(TEXT("RuleReturnCheat"), Declared({}), [](FAngelscriptClassBuilder& Class)
				{
					// A handler must return nothing. The returned int32 is reported under the name
					// of its property, ReturnValue.
					Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*) { return 1; }, TEXT("Execution"));
				});
			// Inferred takes its type from the parameter, but an arbitrary object pointer is not
			// among the supported kinds.
			RuleCheat(TEXT("RuleObjectCheat"), Declared({TEXT("Thing")}), Handler<UQel_ConsoleExecution*, UObject*>(TEXT("Execution"), TEXT("Thing")));
			// With no parameter there are zero execution contexts where exactly one is required.
			RuleCheat(TEXT("RuleEmptyCheat"), Declared({}), [](FAngelscriptClassBuilder& Class) { Class.Method(TEXT("Run"), [](UQel_ConsoleCheat*) {}); });
			// Breaks two rules at once: the second context is not the first parameter, and there
			// are two of them. Both errors are listed before the rejection.
			RuleCheat(TEXT("RuleTwoContextsCheat"), Declared({}), Handler<UQel_ConsoleExecution*, UQel_ConsoleExecution*>(TEXT("Execution"), TEXT("Other")));
		},
		{
			Error(TEXT("RuleEmpty"), TEXT("RuleEmptyCheat"), Instance),
			Error(TEXT("RuleEmpty"), TEXT("RuleEmptyCheat"), Rejected),
			Error(TEXT("RuleLate"), TEXT("RuleLateCheat"), Context),
			Error(TEXT("RuleLate"), TEXT("RuleLateCheat"), Rejected),
			Error(TEXT("RuleNamed"), TEXT("RuleNamedCheat"), Context),
			Error(TEXT("RuleNamed"), TEXT("RuleNamedCheat"), Rejected),
			Error(TEXT("RuleObject"), TEXT("RuleObjectCheat"), Unsupported + TEXT("Thing")),
			Error(TEXT("RuleObject"), TEXT("RuleObjectCheat"), Rejected),
			Error(TEXT("RuleOutput"), TEXT("RuleOutputCheat"), Unsupported + TEXT("Count")),
			Error(TEXT("RuleOutput"), TEXT("RuleOutputCheat"), Rejected),
			Error(TEXT("RuleReturn"), TEXT("RuleReturnCheat"), Unsupported + TEXT("ReturnValue")),
			Error(TEXT("RuleReturn"), TEXT("RuleReturnCheat"), Rejected),
			Error(TEXT("RuleStatic"), TEXT("RuleStaticCheat"), Instance),
			Error(TEXT("RuleStatic"), TEXT("RuleStaticCheat"), Rejected),
			Error(TEXT("RuleTwoContexts"), TEXT("RuleTwoContextsCheat"), Context),
			Error(TEXT("RuleTwoContexts"), TEXT("RuleTwoContextsCheat"), Instance),
			Error(TEXT("RuleTwoContexts"), TEXT("RuleTwoContextsCheat"), Rejected),
			Error(TEXT("RuleUndeclared"), TEXT("RuleUndeclaredCheat"), Unsupported + TEXT("Count")),
			Error(TEXT("RuleUndeclared"), TEXT("RuleUndeclaredCheat"), Rejected),
		}}});
}

// The counterpart to the broken sets: three valid declarations must leave no errors and be found
// through each kind of key.
TEST_F(DeclarationRules, ValidDeclarationsEnterTheIndexesByNameTargetAndFunction)
{
	AddVariable(TEXT("rule.Indexed"), 1);
	RuleCheat(TEXT("RuleIndexedCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command) { Command->Name(TEXT("RuleIndexed"))->Local()->ExecuteByName(TEXT("Run")); });
	Definitions(TEXT("RuleIndexedDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			// The default 3 lies within 0 to 5 and Int suits the integer variable, so this passes
			// the rules tested above.
			Registry->DescribeConsole(TEXT("rule.Indexed"))->Arg(TEXT("Value"), UQel_ConsoleArgs::Int()->Range(0, 5)->Default(3));
			Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk"))->Alias(TEXT("RuleStroll"));
		});

	UQel_ConsoleRegistry* Registry = Rediscover();

	EXPECT_TRUE(Errors(Registry).empty());
	UFunction* Walk = UCheatManager::StaticClass()->FindFunctionByName(TEXT("Walk"));
	// The command was declared as RuleIndexed and the variable as rule.Indexed. Finding them in
	// all lower and all upper case shows that the name index ignores case.
	EXPECT_NE(Registry->Find(TEXT("ruleindexed")), nullptr);
	EXPECT_NE(Registry->Find(TEXT("RULE.INDEXED")), nullptr);
	// Given no name, Find goes by the function, which is how an Exec command is reached from its
	// reflected UFunction.
	EXPECT_NE(Registry->Find(FString(), Walk), nullptr);
	// The alias leads to the same builder as the function, not to a second entry. The check above
	// rules out that both sides are merely null.
	EXPECT_EQ(Registry->Find(TEXT("RuleStroll")), Registry->Find(FString(), Walk));
	for (const UQel_ConsoleCommandBuilder* Command : Registry->Commands)
	{
		// Covers whatever else discovery put into the registry as well, and prints the name of a
		// command that was marked invalid.
		EXPECT_FALSE(Command->bInvalid) << Command->CommandName.ToUtf8();
	}
}
