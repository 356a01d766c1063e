/*
 * Checks how a registry is built out of script classes: which classes are visited and in what
 * order, when declarations share a builder, what gets refused and with which message, and what
 * still works after an error. A test registers classes, calls Rediscover, and compares the new
 * registry's builders, errors and log lines with what it expects. The Define functions run inside
 * Rediscover, so whatever they observe is handed to the assertions through static variables, which
 * have to be reset because they outlive a test. One invalid declaration disables all declared
 * commands, so tests that walk through a table of cases remove the class of one case before the
 * next.
 */
#include "RegistryTestSupport.h"

#include "GameFramework/CheatManager.h"
#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"

#include <cmath>
#include <limits>

using namespace RegistryTest;

namespace
{
	class Registry : public FRegistryTest
	{
	protected:
		// Define calls in the order they happened, as "<class name>".
		static std::vector<FString>& Defined()
		{
			// Shared by all tests of this fixture, since a Define function has no access to the
			// fixture object. SetUp empties it.
			static std::vector<FString> Calls;
			return Calls;
		}

		void SetUp() override
		{
			FRegistryTest::SetUp();
			Defined().clear();
		}

		// Gives the reflected function that Find accepts as its second argument, or null when the
		// cheat manager has no function of that name.
		static UFunction* CheatFunction(const TCHAR* Name)
		{
			return UCheatManager::StaticClass()->FindFunctionByName(FName(Name));
		}

		// Collects the lines logged while the test runs. A test interested only in what comes
		// after discovery clears Log.Lines first.
		FLogTempLines Log;
	};

	bool InCommands(const UQel_ConsoleRegistry* Registry, const UQel_ConsoleCommandBuilder* Builder)
	{
		// Contains wants a pointer to non-const, and the cast serves that alone: the builder is
		// only compared by address.
		return Registry->Commands.Contains(const_cast<UQel_ConsoleCommandBuilder*>(Builder));
	}
}

TEST_F(Registry, DiscoveryVisitsTheClassesInPathOrderComparedIgnoringCase)
{
	// What a Define call saw at the moment it ran: its class, the registry that Get returned and
	// the class the registry named as defining.
	struct FSeen
	{
		FString ClassName;
		UQel_ConsoleRegistry* Registry = nullptr;
		UClass* DefiningClass = nullptr;
	};
	static std::vector<FSeen> Seen;
	Seen.clear();
	auto Record = [](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry)
	{
		Seen.push_back({Self->GetClass()->GetName(), UQel_ConsoleRegistry::Get(), Registry->DefiningClass.Get()});
		// Derives the command name from the class, for instance RegOrder.RegOrderBravo, so the
		// order of commands can be traced back to the order of classes.
		Registry->DescribeConsole(TEXT("RegOrder.") + Self->GetClass()->GetName());
	};
	UASClass* Bravo = Definitions(TEXT("RegOrderBravo"), Record);
	UASClass* Charlie = Definitions(TEXT("RegOrderCharlie"), Record);
	// Registered last and spelled with a small r, which sorts after a capital R by character code.
	// It comes first only if paths are sorted and case is ignored.
	Cheat(TEXT("regOrderAlpha"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
		{
			// A cheat's Define is handed just its command builder, so the two registry fields stay
			// null for this entry.
			Seen.push_back({TEXT("regOrderAlpha"), nullptr, nullptr});
			Command->Name(TEXT("RegOrderAlpha"))->Local()->ExecuteByName(TEXT("Run"));
		});

	UQel_ConsoleRegistry* Registry = Rediscover();

	ASSERT_EQ(Seen.size(), 3u);
	EXPECT_EQ(Seen[0].ClassName, FString(TEXT("regOrderAlpha")));
	EXPECT_EQ(Seen[1].ClassName, FString(TEXT("RegOrderBravo")));
	EXPECT_EQ(Seen[2].ClassName, FString(TEXT("RegOrderCharlie")));
	// A Define that asks for the registry gets the one being discovered, which names the class defining.
	EXPECT_EQ(Seen[1].Registry, Registry);
	EXPECT_EQ(Seen[1].DefiningClass, Bravo);
	EXPECT_EQ(Seen[2].DefiningClass, Charlie);
	// Cleared once discovery is over, so that no later declaration is credited to the last class
	// visited.
	EXPECT_EQ(Registry->DefiningClass.Get(), nullptr);

	const TArray<UQel_ConsoleCommandBuilder*> Commands = TestCommands(Registry);
	// The builders stand in the order in which their classes were visited.
	ASSERT_EQ(Commands.Num(), 3);
	EXPECT_EQ(Commands[0]->CommandName, FString(TEXT("RegOrderAlpha")));
	EXPECT_EQ(Commands[1]->CommandName, FString(TEXT("RegOrder.RegOrderBravo")));
	EXPECT_EQ(Commands[1]->DefinitionClass.Get(), Bravo);
	EXPECT_EQ(Commands[2]->CommandName, FString(TEXT("RegOrder.RegOrderCharlie")));
	EXPECT_TRUE(Errors(Registry).empty());
}

TEST_F(Registry, DefineRunsOnceOnTheDefaultObjectOfEachCurrentDeclarationClass)
{
	auto Record = [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
	{
		// Notes whether Define was called on the class default object or on an ordinary instance.
		Defined().push_back(Self->GetClass()->GetName() + (Self->HasAnyFlags(RF_ClassDefaultObject) ? TEXT(" default") : TEXT(" instance")));
		Command->Name(TEXT("RegOnce"))->Local()->ExecuteByName(TEXT("Run"));
	};
	CheatBuilder(TEXT("RegOnceCheat"), Record).Register();
	// The same script class again: the first version is superseded and must not declare anything.
	UASClass* Current = CheatBuilder(TEXT("RegOnceCheat"), Record).Register();
	// The abstract and the deprecated class use the same Record function, so a call on either
	// would add an entry to Defined.
	CheatBuilder(TEXT("RegAbstractCheat"), Record).ClassFlags(CLASS_Abstract).Register();
	CheatBuilder(TEXT("RegDeprecatedCheat"), Record).ClassFlags(CLASS_Deprecated).Register();
	Provider(TEXT("RegOnceProvider"), TEXT("RegOnceType"));

	UQel_ConsoleRegistry* Registry = Rediscover();

	// One entry for four registered cheats: the superseded, the abstract and the deprecated class
	// stayed silent, and the call was made on the default object.
	EXPECT_EQ(Defined(), std::vector<FString>({TEXT("RegOnceCheat default")}));
	const TArray<UQel_ConsoleCommandBuilder*> Commands = TestCommands(Registry);
	ASSERT_EQ(Commands.Num(), 1);
	// The handler class has to be the second version. A builder tied to the first would run
	// superseded script code.
	EXPECT_EQ(Commands[0]->HandlerClass.Get(), Current);
	EXPECT_EQ(Commands[0]->DefinitionClass.Get(), Current);
	EXPECT_EQ(Registry->Find(TEXT("REGONCE")), Commands[0]);
}

TEST_F(Registry, EveryProviderClassWithATypeIsInstantiatedOnceInsideTheRegistry)
{
	UASClass* Bravo = Provider(TEXT("RegProviderBravo"), TEXT("RegBravoType"));
	// Registered after Bravo and written with a small r, but expected first in the list: providers
	// follow the same order by path, ignoring case.
	UASClass* Alpha = Provider(TEXT("regProviderAlpha"), TEXT("RegAlphaType"));
	UASClass* Untyped = Provider(TEXT("RegProviderUntyped"), nullptr);

	UQel_ConsoleRegistry* Registry = Rediscover();

	ASSERT_EQ(Registry->GetValueTypes(), (TArray<TSubclassOf<UQel_ConsoleValueProvider>>{Alpha, Bravo}));
	for (UASClass* Class : {Alpha, Bravo})
	{
		UQel_ConsoleValueProvider* Instance = Registry->Provider(Class);
		ASSERT_NE(Instance, nullptr);
		EXPECT_EQ(Instance->GetClass(), Class);
		// With the registry as outer, each provider instance belongs to the registry that created
		// it.
		EXPECT_EQ(Instance->GetOuter(), Registry);
		TArray<UObject*> Instances;
		// Leaves out class default objects by default, so a count of one means the registry's
		// instance and nothing else.
		GetObjectsOfClass(Class, Instances);
		EXPECT_EQ(Instances.Num(), 1) << Class->GetName().ToUtf8();
	}
	EXPECT_EQ(Registry->ValueType(TEXT("RegBravoType")).Get(), Bravo);
	EXPECT_EQ(Registry->ValueType(TEXT("RegNoSuchType")).Get(), nullptr);
	// A provider without a type is dropped without a word.
	EXPECT_EQ(Registry->Provider(Untyped), nullptr);
	EXPECT_TRUE(Errors(Registry).empty());
}

TEST_F(Registry, ARefreshIntervalMustBePositiveAndFiniteWhenSet)
{
	struct FCase
	{
		const TCHAR* ClassName;
		TOptional<float> RefreshSeconds;
		bool bAccepted;
	};
	// The limits are zero, which is refused already, and infinity. NaN needs its own case because
	// each ordered comparison with it is false, so a check written as "refuse if zero or less"
	// would let it through.
	const FCase Cases[] = {
		{TEXT("RegRefreshUnset"), TOptional<float>(), true},
		{TEXT("RegRefreshHalf"), 0.5f, true},
		{TEXT("RegRefreshZero"), 0.0f, false},
		{TEXT("RegRefreshNegative"), -1.0f, false},
		{TEXT("RegRefreshInfinite"), std::numeric_limits<float>::infinity(), false},
		{TEXT("RegRefreshNaN"), std::numeric_limits<float>::quiet_NaN(), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.ClassName).ToUtf8());
		// A copy for the lambda to capture, which sets it on the provider's defaults.
		const TOptional<float> Refresh = Case.RefreshSeconds;
		UASClass* Class = Provider(Case.ClassName, TEXT("RegRefreshType"), [Refresh](UQel_ConsoleValueProvider* Defaults) { Defaults->RefreshSeconds = Refresh; });

		UQel_ConsoleRegistry* Registry = Rediscover();

		EXPECT_EQ(Registry->Provider(Class) != nullptr, Case.bAccepted);
		const std::vector<FString> Expected = Case.bAccepted ? std::vector<FString>()
			: std::vector<FString>({FString::Printf(TEXT("Value provider %s: RefreshSeconds must be positive and finite, or unset"), *ScriptPath(Case.ClassName))});
		// A refused interval is reported with the class path, unlike a missing type, which drops
		// the provider silently.
		EXPECT_EQ(Errors(Registry), Expected);
		// The cases all use the value type RegRefreshType, so a class left over from an earlier
		// case would be reported as a repeated type.
		FAngelscriptClassGenerator::RemoveClass(Case.ClassName);
	}
}

TEST_F(Registry, ARepeatedValueTypeKeepsTheClassWhosePathSortsFirstAndDisablesEveryCommand)
{
	// Registered first but sorted last, so that keeping the first registered class would give a
	// different result from keeping the first by path.
	UASClass* Later = Provider(TEXT("RegTypeBravo"), TEXT("RegWeapon"));
	UASClass* First = Provider(TEXT("regTypeAlpha"), TEXT("RegWeapon"));
	LocalCheat(TEXT("RegTypeCheat"), TEXT("RegTypeCommand"));

	UQel_ConsoleRegistry* Registry = Rediscover();

	// The error names the class that lost, not the one that keeps the type.
	EXPECT_EQ(Errors(Registry), std::vector<FString>({TEXT("Value type RegWeapon is registered more than once (/Script/Angelscript.RegTypeBravo)")}));
	EXPECT_EQ(Registry->ValueType(TEXT("RegWeapon")).Get(), First);
	EXPECT_EQ(Registry->Provider(Later), nullptr);
	const TArray<UQel_ConsoleCommandBuilder*> Commands = TestCommands(Registry);
	ASSERT_EQ(Commands.Num(), 1);
	// The cheat has nothing to do with the repeated type. It is disabled because any error counts
	// against all declared commands.
	EXPECT_TRUE(Commands[0]->bInvalid);
	EXPECT_EQ(Registry->Find(TEXT("RegTypeCommand")), nullptr);
}

TEST_F(Registry, ExecDeclarationsOfOneFunctionShareTheBuilderOfTheFirstClass)
{
	static UQel_ConsoleCommandBuilder* FromAlpha = nullptr;
	static UQel_ConsoleCommandBuilder* FromBravo = nullptr;
	UASClass* Alpha = Definitions(TEXT("RegExecAlpha"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{ FromAlpha = Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk")); });
	// Alias returns the builder it was called on, so FromBravo can be compared directly with what
	// ExecByName returned to the first class.
	Definitions(TEXT("RegExecBravo"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{ FromBravo = Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk"))->Alias(TEXT("RegStroll")); });

	UQel_ConsoleRegistry* Registry = Rediscover();

	ASSERT_NE(FromAlpha, nullptr);
	EXPECT_EQ(FromAlpha, FromBravo);
	EXPECT_EQ(TestCommands(Registry).Num(), 1);
	// The second class adds its alias to the shared builder but does not take over as the defining
	// class.
	EXPECT_EQ(FromAlpha->DefinitionClass.Get(), Alpha);
	EXPECT_EQ(FromAlpha->CommandName, FString(TEXT("Walk")));
	EXPECT_EQ(FromAlpha->TargetName, FString(TEXT("Walk")));
	// An Exec declaration is found by its function, and by name only under its aliases.
	EXPECT_EQ(Registry->Find(TEXT("ignored"), CheatFunction(TEXT("Walk"))), FromAlpha);
	// The function decides here: Ghost was not declared, and the name Walk passed along with it
	// does not help.
	EXPECT_EQ(Registry->Find(TEXT("Walk"), CheatFunction(TEXT("Ghost"))), nullptr);
	EXPECT_EQ(Registry->Find(TEXT("Walk")), nullptr);
	EXPECT_EQ(Registry->Find(TEXT("regSTROLL")), FromAlpha);
	EXPECT_TRUE(Errors(Registry).empty());
}

TEST_F(Registry, AnExecDeclarationWithoutAClassIsRejectedFromTheStart)
{
	Definitions(TEXT("RegExecNull"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry) { Registry->ExecByName(nullptr, TEXT("RegNullExec")); });

	UQel_ConsoleRegistry* Registry = Rediscover();

	// Without a class there is no function to resolve, so the builder is rejected. The reason is
	// kept in the registry and also written to the log as an error.
	EXPECT_EQ(Errors(Registry), std::vector<FString>({Error(TEXT("RegNullExec"), TEXT("RegExecNull"), TEXT("Definition rejected"))}));
	EXPECT_EQ(Log.StartingWith(TEXT("Error: Console declaration: ")),
		std::vector<FString>({TEXT("Error: Console declaration: RegNullExec [/Script/Angelscript.RegExecNull]: Definition rejected")}));
}

TEST_F(Registry, ConsoleDeclarationsOfOneNameInAnyCaseShareABuilder)
{
	static TArray<UQel_ConsoleCommandBuilder*> Builders;
	Builders.Empty();
	Definitions(TEXT("RegConsoleNames"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			// Three kinds of declaration, each spelling the name in another case. They must all
			// end up on the builder made by the first.
			Builders.Add(Registry->DescribeConsole(TEXT("RegTest.Speed")));
			Builders.Add(Registry->SuggestConsole(TEXT("regtest.SPEED")));
			Builders.Add(Registry->AbilitySystemAlias(TEXT("REGTEST.speed"), UCheatManager::StaticClass(), TEXT("Fly")));
		});

	UQel_ConsoleRegistry* Registry = Rediscover();

	ASSERT_EQ(Builders.Num(), 3);
	EXPECT_EQ(Builders[0], Builders[1]);
	EXPECT_EQ(Builders[0], Builders[2]);
	EXPECT_EQ(TestCommands(Registry).Num(), 1);
	const UQel_ConsoleCommandBuilder* Builder = Builders[0];
	EXPECT_EQ(Builder->TargetName, FString(TEXT("RegTest.Speed")));
	// Comparing FString with == ignores case, so only this check proves that the spelling of the
	// first declaration is kept.
	EXPECT_TRUE(Builder->TargetName.Equals(TEXT("RegTest.Speed"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Builder->Route, EQel_ConsoleRoute::HandlerManaged);
	EXPECT_TRUE(Builder->bCompletionOnly);
	EXPECT_TRUE(Builder->bAbilitySystemAlias);
	// The class and function passed to the third call have reached the builder made by the first.
	EXPECT_EQ(Builder->SuggestionClass.Get(), UCheatManager::StaticClass());
	EXPECT_EQ(Builder->SuggestionFunction, FName(TEXT("Fly")));
	EXPECT_EQ(Registry->Find(TEXT("regtest.speed")), Builder);
}

TEST_F(Registry, APublicNameIsRefusedWithItsMessageWhenItIsNotFree)
{
	AddVariable(TEXT("regtest.intvar"), 3);
	AddVariable(TEXT("regtest.boolvar"), false);
	// Only a remembered state: not a variable to hold a fixed boolean against.
	AddVariable(TEXT("regtest.gonevar"), 3);
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("regtest.gonevar"), true);

	// The expected reasons are written without the class path, which is the same for all cases and
	// is added by Error in the loop.
	struct FCase
	{
		const TCHAR* What;
		FDefinitionsDefine Define;
		std::vector<FString> ExpectedReasons; // "<command>: <reason>"
	};
	const FCase Cases[] = {
		{TEXT("an empty alias"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Empty"))->Alias(TEXT("")); },
			{TEXT("RegName.Empty: Invalid or conflicting public name: ")}},
		{TEXT("a blank inside the alias"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Blank"))->Alias(TEXT("two words")); },
			{TEXT("RegName.Blank: Invalid or conflicting public name: two words")}},
		{TEXT("a symbol in the alias"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Symbol"))->Alias(TEXT("rate%")); },
			{TEXT("RegName.Symbol: Invalid or conflicting public name: rate%")}},
		{TEXT("the target's own name in other case"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Target"))->Alias(TEXT("REGNAME.TARGET")); },
			{TEXT("RegName.Target: Invalid or conflicting public name: REGNAME.TARGET")}},
		{TEXT("an engine Exec function"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Exec"))->Alias(TEXT("ghost")); },
			{TEXT("RegName.Exec: Invalid or conflicting public name: ghost")}},
		{TEXT("a console variable of the engine"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Taken"))->Alias(TEXT("RegTest.IntVar")); },
			{TEXT("RegName.Taken: Invalid or conflicting public name: RegTest.IntVar")}},
		{TEXT("letters, digits, '-', '.' and '_'"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Chars"))->Alias(TEXT("Reg-Name_2.x")); },
			{}},
		{TEXT("an alias another command took first"), [](auto, UQel_ConsoleRegistry* R)
			{
				// Names are claimed in declaration order and compared ignoring case, so the later
				// command gets the error.
				R->DescribeConsole(TEXT("RegName.First"))->Alias(TEXT("RegShared"));
				R->DescribeConsole(TEXT("RegName.Second"))->Alias(TEXT("regshared"));
			},
			{TEXT("RegName.Second: Invalid or conflicting public name: regshared")}},
		{TEXT("a handler-managed alias"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("RegName.Routed"))->Alias(TEXT("RegRouted"), EQel_ConsoleRoute::HandlerManaged); },
			{TEXT("RegName.Routed: Invalid invocation options for alias: RegRouted")}},
		{TEXT("a fixed boolean over a variable that is not boolean"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("regtest.intvar"))->AliasBool(TEXT("RegIntOn"), true); },
			{TEXT("regtest.intvar: Fixed boolean alias requires a boolean CVar: RegIntOn")}},
		{TEXT("a fixed boolean over a boolean variable"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("regtest.boolvar"))->AliasBool(TEXT("RegBoolOn"), true); },
			{}},
		{TEXT("a fixed boolean over a variable no longer registered"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("regtest.gonevar"))->AliasBool(TEXT("RegGoneOn"), true); },
			{}},
		{TEXT("a fixed boolean over nothing registered"), [](auto, UQel_ConsoleRegistry* R) { R->DescribeConsole(TEXT("regtest.novar"))->AliasBool(TEXT("RegNoneOn"), true); },
			{}},
		{TEXT("a fixed boolean on an Exec function"), [](auto, UQel_ConsoleRegistry* R) { R->ExecByName(UCheatManager::StaticClass(), TEXT("Walk"))->AliasBool(TEXT("RegWalkOn"), true); },
			{TEXT("Walk: Invalid invocation options for alias: RegWalkOn")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.What).ToUtf8());
		Definitions(TEXT("RegNames"), Case.Define);

		UQel_ConsoleRegistry* Registry = Rediscover();

		std::vector<FString> Expected;
		for (const FString& Reason : Case.ExpectedReasons)
		{
			// Splits at the first ": " only, because the reason has one of its own. For a text
			// beginning with "Walk: Invalid" Split is 4, Left gives Walk, and RightChop(6) gives
			// everything after the separator.
			const int32 Split = Reason.Find(TEXT(": "), ESearchCase::CaseSensitive);
			Expected.push_back(Error(*Reason.Left(Split), TEXT("RegNames"), Reason.RightChop(Split + 2)));
		}
		EXPECT_EQ(Errors(Registry), Expected);
		// Takes this case's declarations away, so the next discovery reports only its own errors.
		FAngelscriptClassGenerator::RemoveClass(TEXT("RegNames"));
	}
}

TEST_F(Registry, AHandlerMayUseItsOwnNameAsAnAliasButNotWithAFixedValue)
{
	struct FCase
	{
		const TCHAR* What;
		// Applied on top of the declaration that LocalCheat makes, so a case can add aliases or
		// replace the name.
		std::function<void(UQel_ConsoleCommandBuilder*)> More;
		std::vector<FString> Expected;
	};
	const FCase Cases[] = {
		{TEXT("its own name in other case"), [](UQel_ConsoleCommandBuilder* C) { C->Alias(TEXT("REGOWNNAME")); }, {}},
		// Its own name is exempt only from equalling its target, not from the engine's names.
		{TEXT("its own name taken by an engine Exec function"), [](UQel_ConsoleCommandBuilder* C) { C->Name(TEXT("Ghost")); },
			{Error(TEXT("Ghost"), TEXT("RegOwnCheat"), TEXT("Invalid or conflicting public name: Ghost"))}},
		{TEXT("a fixed boolean alias"), [](UQel_ConsoleCommandBuilder* C) { C->AliasBool(TEXT("RegOwnOn"), true); },
			{Error(TEXT("RegOwnName"), TEXT("RegOwnCheat"), TEXT("Invalid invocation options for alias: RegOwnOn"))}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.What).ToUtf8());
		LocalCheat(TEXT("RegOwnCheat"), TEXT("RegOwnName"), Case.More);

		UQel_ConsoleRegistry* Registry = Rediscover();

		EXPECT_EQ(Errors(Registry), Case.Expected);
		// The original name resolves only when the case is valid. In the others it is gone,
		// because the error disables the command and, for Ghost, because the command was also
		// renamed.
		EXPECT_EQ(Registry->Find(TEXT("regownname")) != nullptr, Case.Expected.empty());
		FAngelscriptClassGenerator::RemoveClass(TEXT("RegOwnCheat"));
	}
}

TEST_F(Registry, OneInvalidDeclarationDisablesEveryDeclaredCommand)
{
	// Lets both rounds use the same classes: flipping it adds one broken declaration to the next
	// discovery and changes nothing else.
	static bool bBroken = false;
	LocalCheat(TEXT("RegAllCheat"), TEXT("RegAllCheat"), [](UQel_ConsoleCommandBuilder* C) { C->Alias(TEXT("RegAllHover")); });
	Definitions(TEXT("RegAllDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk"))->Alias(TEXT("RegAllStroll"));
			Registry->DescribeConsole(TEXT("RegAll.Speed"));
			if (bBroken)
			{
				Registry->DescribeConsole(TEXT("RegAll.Broken"))->Alias(TEXT("bad name"));
			}
		});
	UASClass* ProviderClass = Provider(TEXT("RegAllProvider"), TEXT("RegAllType"));
	// One name of each kind: a cheat's own name, its alias, the alias of an Exec function and a
	// plain console target.
	const TCHAR* const Names[] = {TEXT("RegAllCheat"), TEXT("RegAllHover"), TEXT("RegAllStroll"), TEXT("RegAll.Speed")};

	for (const bool bWithBroken : {false, true})
	{
		SCOPED_TRACE(bWithBroken ? "with a broken declaration" : "all valid");
		bBroken = bWithBroken;

		UQel_ConsoleRegistry* Registry = Rediscover();

		EXPECT_EQ(Registry->HasValidationErrors(), bWithBroken);
		for (const TCHAR* Name : Names)
		{
			EXPECT_EQ(Registry->Find(Name) != nullptr, !bWithBroken) << FString(Name).ToUtf8();
		}
		// Walk is not in the list above because an Exec declaration is found by its function, not
		// by its own name.
		EXPECT_EQ(Registry->Find(FString(), CheatFunction(TEXT("Walk"))) != nullptr, !bWithBroken);
		// Goes through the full command list of the registry, not just the names declared here,
		// and the broken builder is marked like the valid ones.
		for (const TObjectPtr<UQel_ConsoleCommandBuilder>& Builder : Registry->Commands)
		{
			EXPECT_EQ(Builder->bInvalid, bWithBroken) << Builder->CommandName.ToUtf8();
		}
		// Providers stay: undeclared commands still use them.
		EXPECT_NE(Registry->Provider(ProviderClass), nullptr);
	}
}

TEST_F(Registry, TheSameErrorTextIsRecordedAndLoggedOnce)
{
	Definitions(TEXT("RegTwice"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			Registry->ExecByName(nullptr, TEXT("RegTwice"));
			// Another builder whose rejection reads the same but for the letter case.
			Registry->DescribeConsole(TEXT("RegTwiceTarget"))->Name(TEXT("regtwice"))->Alias(TEXT("RegTwiceAlias"))->Alias(TEXT("RegTwiceAlias"));
		});

	UQel_ConsoleRegistry* Registry = Rediscover();

	// Makes sure that there really are two rejected builders. Had the declarations been merged
	// into one, a single error would prove nothing about repeated texts.
	ASSERT_EQ(TestCommands(Registry).Num(), 2);

	EXPECT_EQ(Errors(Registry), std::vector<FString>({Error(TEXT("RegTwice"), TEXT("RegTwice"), TEXT("Definition rejected"))}));
	EXPECT_EQ(Log.StartingWith(TEXT("Error: Console declaration: ")),
		std::vector<FString>({TEXT("Error: Console declaration: RegTwice [/Script/Angelscript.RegTwice]: Definition rejected")}));
}

TEST_F(Registry, DeclarationsMadeAfterDiscoveryNeverReachTheRegistry)
{
	Definitions(TEXT("RegLate"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{ Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk"))->Alias(TEXT("RegLateStroll")); });
	UQel_ConsoleRegistry* Registry = Rediscover();
	ASSERT_EQ(TestCommands(Registry).Num(), 1);
	UQel_ConsoleCommandBuilder* Declared = TestCommands(Registry)[0];
	// The baseline for the late calls below, which must not change the number of commands.
	const int32 DeclaredCount = Registry->Commands.Num();
	// Drops what discovery logged, so the final check sees only lines caused by late declarations.
	Log.Lines.clear();

	// Each kind of declaration once, after discovery has ended. Walk was declared before, and the
	// others are new names.
	const UQel_ConsoleCommandBuilder* Late[] = {
		Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk")),
		Registry->DescribeConsole(TEXT("RegLate.Speed")),
		Registry->SuggestConsole(TEXT("RegLate.Suggest")),
		Registry->AbilitySystemAlias(TEXT("RegLate.Ability"), UCheatManager::StaticClass(), TEXT("Fly")),
	};
	// Changing a builder that was validly declared is refused as well: its States stay empty
	// below, and it is not marked invalid for the attempt.
	Declared->State(UQel_ConsoleState::Boolean(TEXT("RegLateState")));

	for (const UQel_ConsoleCommandBuilder* Builder : Late)
	{
		// A late call still returns a builder, so a script can go on chaining calls on it. That
		// builder is invalid and outside the registry.
		ASSERT_NE(Builder, nullptr);
		// Even the repeated Walk gets a separate builder. Sharing the declared one, as happens
		// during discovery, would let late calls alter a live command.
		EXPECT_NE(Builder, Declared);
		EXPECT_FALSE(InCommands(Registry, Builder)) << Builder->CommandName.ToUtf8();
		EXPECT_TRUE(Builder->bInvalid);
	}
	EXPECT_EQ(Registry->Commands.Num(), DeclaredCount);
	EXPECT_TRUE(Declared->States.IsEmpty());
	EXPECT_FALSE(Declared->bInvalid);
	EXPECT_EQ(Registry->Find(TEXT("RegLate.Speed")), nullptr);
	// Five late calls leave a single warning, so a script that declares in the wrong place does
	// not flood the log.
	EXPECT_EQ(Log.Lines, std::vector<FString>({TEXT("Warning: Console declaration outside Define is ignored: Walk")}));
}
