/*
 * Checks how console entries are built from four kinds of input: a reflected function, a single
 * property, a registered console object and a name typed for a player. The tests set up input
 * through small helpers, pass it to the QelConsole describe functions and compare the resulting
 * fields, mostly from tables of cases. Definitions and cached descriptions are shared by the whole
 * process, so the base fixture resets them before and after each test and removes the script
 * classes a test generated. A second fixture adds a running standalone game for lookups by typed
 * name. Those tests make their declarations first, check that validation reports no errors, and
 * only then look names up.
 */
#include "CatalogueTestTypes.h"

#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Dom/JsonObject.h"
#include "EngineTypePrinters.h"
#include "GameFramework/Actor.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"

#include <gtest/gtest.h>

#include <optional>

using namespace CatalogueTest;

namespace
{
	class CommandDescription : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Descriptions outlive the call that made them, so a test starting without this reset
			// could read an entry cached by an earlier one.
			QelConsole::ResetDefinitions();
		}
		void TearDown() override
		{
			// Collection comes last: once the classes are removed and the cached descriptions
			// dropped, objects that nothing else references can go in the same pass.
			FAngelscriptClassGenerator::RemoveAllClasses();
			QelConsole::ResetDefinitions();
			CollectGarbage();
		}

		// A script class with one Exec method: Summon(Creature = "Imp", Count = 3, bLoud), bLoud carrying a
		// native default as well.
		static UFunction* ScriptSummon(const TCHAR* ToolTip = TEXT(""))
		{
			// The class name becomes part of the export keys, as in
			// "/Script/Angelscript.CatalogueSummoner:Summon.Creature", so a rename here has to be
			// repeated in the keys of the tests that use it.
			FAngelscriptClassBuilder Builder(TEXT("CatalogueSummoner"), UObject::StaticClass());
			// The body is empty because the tests only describe this function and never run it.
			// The three names pair up in order with the lambda's parameters after Self, which is
			// why Parameters[0] is Creature and Parameters[2] is bLoud.
			FAngelscriptFunctionSpec& Summon = Builder.Method(TEXT("Summon"), [](UObject* Self, FString Creature, int32 Count, bool bLoud) {}, TEXT("Creature"), TEXT("Count"), TEXT("bLoud"))
				.Flags(FUNC_Exec).Default(TEXT("Creature"), TEXT("\"Imp\"")).Default(TEXT("Count"), TEXT("3")).Meta(TEXT("CPP_Default_bLoud"), TEXT("true"));
			// With no text given, the ToolTip metadata is left out altogether instead of being set
			// to an empty string.
			if (*ToolTip)
			{
				Summon.Meta(TEXT("ToolTip"), ToolTip);
			}
			// The function belongs to the registered class, which TearDown removes, so the pointer
			// is for use within one test.
			return Builder.Register()->FindFunctionByName(TEXT("Summon"));
		}

		// Builds the export as one flat object of string fields. A key is the function's path, a
		// dot, and then either Help or a parameter name, for example "...:SpawnCrowd.Count" with
		// "7". A key given twice keeps the later value.
		static TSharedPtr<FJsonObject> ExportedDefaults(std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> Fields)
		{
			TSharedPtr<FJsonObject> Defaults = MakeShared<FJsonObject>();
			for (const auto& [Key, Value] : Fields)
			{
				Defaults->SetStringField(Key, Value);
			}
			return Defaults;
		}
	};
}

// Teleport has both a tooltip and an exported help, so its case proves the tooltip wins.
// SpawnCrowd has only the exported help, and SetWeather has neither and ends up empty.
TEST_F(CommandDescription, ExecFunctionHelpIsTheToolTipElseTheExportedHelpElseEmpty)
{
	const TSharedPtr<FJsonObject> Defaults = ExportedDefaults({
		{TEXT("/Script/CommandCoreTests.CatalogueTestCheatManager:Teleport.Help"), TEXT("Exported teleport help")},
		{TEXT("/Script/CommandCoreTests.CatalogueTestCheatManager:SpawnCrowd.Help"), TEXT("Spawns people around you.")},
	});
	struct FCase
	{
		const TCHAR* Function;
		std::string Help;
	};
	const FCase Cases[] = {
		{TEXT("Teleport"), "Moves the player to a named place."},
		{TEXT("SpawnCrowd"), "Spawns people around you."},
		{TEXT("SetWeather"), ""},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(U8(QelConsole::DescribeFunction(CheatFunction(Case.Function), Defaults).Help), Case.Help) << U8(Case.Function);
	}
	// A null export is valid input: SpawnCrowd, which got its help from the export above, now
	// falls through to the empty text.
	EXPECT_EQ(U8(QelConsole::DescribeFunction(CheatFunction(TEXT("SpawnCrowd")), nullptr).Help), "");
}

// The order of precedence is native metadata, then the script default, then the export. Each
// competing source carries a different value so the winner shows: SpawnCrowd.Count is 12 in
// metadata and 7 in the export and gives 12, while Summon.Count is 3 in script and 9 in the export
// and gives 3.
TEST_F(CommandDescription, ParameterDefaultsTakeScriptThenExportedValuesAndNativeMetadataOverBoth)
{
	UFunction* Summon = ScriptSummon();
	const TSharedPtr<FJsonObject> Defaults = ExportedDefaults({
		{TEXT("/Script/CommandCoreTests.CatalogueTestCheatManager:SpawnCrowd.Count"), TEXT("7")},
		{TEXT("/Script/CommandCoreTests.CatalogueTestCheatManager:SpawnCrowd.Kind"), TEXT("Villager")},
		{TEXT("/Script/Angelscript.CatalogueSummoner:Summon.Creature"), TEXT("Wolf")},
		{TEXT("/Script/Angelscript.CatalogueSummoner:Summon.Count"), TEXT("9")},
		{TEXT("/Script/Angelscript.CatalogueSummoner:Summon.bLoud"), TEXT("false")},
	});
	struct FCase
	{
		UFunction* Function;
		int32 Parameter;
		// Unset means that no source supplied a default, which is a different result from a
		// default that is an empty string.
		std::optional<std::string> Default;
	};
	const FCase Cases[] = {
		{CheatFunction(TEXT("SpawnCrowd")), 0, "12"},       // native metadata over the exported value
		{CheatFunction(TEXT("SpawnCrowd")), 1, "Villager"}, // exported only
		{CheatFunction(TEXT("Teleport")), 0, std::nullopt}, // neither
		{Summon, 0, "Imp"},                                 // the script default over the exported value
		{Summon, 1, "3"},
		{Summon, 2, "true"},                                // native metadata over the exported value
	};
	for (const FCase& Case : Cases)
	{
		const FQel_ConsoleCommand Entry = QelConsole::DescribeFunction(Case.Function, Defaults);
		// This must be fatal, since the next lines index the array with the same number.
		ASSERT_TRUE(Entry.Parameters.IsValidIndex(Case.Parameter));
		const TOptional<FString>& Default = Entry.Parameters[Case.Parameter].DefaultValue;
		const std::string Where = U8(Case.Function->GetName() + TEXT(".") + Entry.Parameters[Case.Parameter].Name);
		// Once both sides agree on being set, the check of the expected value below is enough to
		// make dereferencing Default valid.
		ASSERT_EQ(Default.IsSet(), Case.Default.has_value()) << Where;
		if (Case.Default)
		{
			EXPECT_EQ(U8(*Default), *Case.Default) << Where;
		}
	}
}

// No export is passed, so everything compared here comes from the reflected property itself.
// Values and labels are parallel lists that may differ: the second weather has the value Rain and
// the label "Light rain". A bool offers four values, false, true, 0 and 1, yet does not count as
// numeric.
TEST_F(CommandDescription, ParametersAreDescribedByTheirReflectedKind)
{
	struct FCase
	{
		const TCHAR* Function;
		int32 Parameter;
		std::string Name;
		std::string Type;
		bool bNumeric;
		bool bTakesRest;
		std::vector<std::string> Values;
		std::vector<std::string> Labels;
	};
	const FCase Cases[] = {
		{TEXT("Teleport"), 0, "Destination", "FString", false, true, {}, {}},
		{TEXT("SpawnCrowd"), 0, "Count", "int32", true, false, {}, {}},
		{TEXT("SpawnCrowd"), 1, "Kind", "FName", false, false, {}, {}},
		{TEXT("Slomo"), 0, "Rate", "float", true, false, {}, {}},
		{TEXT("ShowHud"), 0, "bVisible", "bool", false, false, {"false", "true", "0", "1"}, {"false", "true", "0", "1"}},
		{TEXT("SetWeather"), 0, "Weather", "ECatalogueTestWeather", false, false, {"Clear", "Rain", "Storm"}, {"Clear", "Light rain", "Storm"}},
		{TEXT("SpawnActorOf"), 0, "ActorClass", "TSubclassOf<AActor>", false, false, {}, {}},
	};
	for (const FCase& Case : Cases)
	{
		const FQel_ConsoleCommand Entry = QelConsole::DescribeFunction(CheatFunction(Case.Function), nullptr);
		ASSERT_TRUE(Entry.Parameters.IsValidIndex(Case.Parameter)) << U8(Case.Function);
		const FQel_ConsoleParameter& Parameter = Entry.Parameters[Case.Parameter];
		EXPECT_EQ(U8(Parameter.Name), Case.Name);
		EXPECT_EQ(U8(Parameter.Type), Case.Type) << Case.Name;
		EXPECT_EQ(Parameter.bNumeric, Case.bNumeric) << Case.Name;
		EXPECT_EQ(Parameter.bTakesRest, Case.bTakesRest) << Case.Name;
		EXPECT_EQ(OptionValues(Parameter), Case.Values) << Case.Name;
		EXPECT_EQ(OptionLabels(Parameter), Case.Labels) << Case.Name;
	}

	// The parameter is copied out, so it stays usable after the command it was taken from is gone.
	const FQel_ConsoleParameter Weather = QelConsole::DescribeFunction(CheatFunction(TEXT("SetWeather")), nullptr).Parameters[0];
	EXPECT_EQ(Weather.Enum.Get(), StaticEnum<ECatalogueTestWeather>());
	const FQel_ConsoleParameter ActorClass = QelConsole::DescribeFunction(CheatFunction(TEXT("SpawnActorOf")), nullptr).Parameters[0];
	EXPECT_EQ(ActorClass.ParameterClass.Get(), AActor::StaticClass());
	// The return value is not an argument.
	EXPECT_TRUE(QelConsole::DescribeFunction(CheatFunction(TEXT("CountPlayers")), nullptr).Parameters.IsEmpty());
}

// A byte property may or may not point to an enumeration, and that pointer decides the outcome.
// Without one it is a numeric uint8 with no options; with one it takes the enumeration's type name
// and values and is no longer numeric.
TEST_F(CommandDescription, ByteParametersAreEnumerationsOnlyWhenTheyCarryOne)
{
	// The properties are built by hand on the stack and belong to no function, so
	// DescribeFunctionParameter has to work from the property alone.
	const FByteProperty Plain(FName(TEXT("Level")), CPF_Parm);
	const FByteProperty Weather(FName(TEXT("Weather")), CPF_Parm, StaticEnum<ECatalogueTestWeather>());
	// A property without a name is described under the text "None", not under an empty one.
	const FByteProperty Unnamed(NAME_None, CPF_Parm);
	struct FCase
	{
		const FProperty* Property;
		std::string Name;
		std::string Type;
		bool bNumeric;
		UEnum* Enum;
		std::vector<std::string> Values;
	};
	const FCase Cases[] = {
		{&Plain, "Level", "uint8", true, nullptr, {}},
		{&Weather, "Weather", "TEnumAsByte<ECatalogueTestWeather>", false, StaticEnum<ECatalogueTestWeather>(), {"Clear", "Rain", "Storm"}},
		{&Unnamed, "None", "uint8", true, nullptr, {}},
	};
	for (const FCase& Case : Cases)
	{
		const FQel_ConsoleParameter Parameter = QelConsole::DescribeFunctionParameter(Case.Property);
		EXPECT_EQ(U8(Parameter.Name), Case.Name);
		EXPECT_EQ(U8(Parameter.Type), Case.Type) << Case.Name;
		EXPECT_EQ(Parameter.bNumeric, Case.bNumeric) << Case.Name;
		EXPECT_EQ(Parameter.Enum.Get(), Case.Enum) << Case.Name;
		EXPECT_EQ(OptionValues(Parameter), Case.Values) << Case.Name;
	}
}

// Taking the rest of the line needs both conditions, being a string and being last. Summon tests
// each half: Creature is a string but first of three, and bLoud is last but a bool.
TEST_F(CommandDescription, OnlyALastStringParameterTakesTheRestOfTheLine)
{
	// A reference parameter is still the string type.
	const FQel_ConsoleCommand Taunt = QelConsole::DescribeFunction(ACatalogueTestController::StaticClass()->FindFunctionByName(TEXT("Taunt")), nullptr);
	ASSERT_EQ(Taunt.Parameters.Num(), 1);
	EXPECT_EQ(U8(Taunt.Parameters[0].Type), "FString");
	EXPECT_TRUE(Taunt.Parameters[0].bTakesRest);

	// A string that is not last does not.
	const FQel_ConsoleCommand Summon = QelConsole::DescribeFunction(ScriptSummon(), nullptr);
	ASSERT_EQ(Summon.Parameters.Num(), 3);
	EXPECT_FALSE(Summon.Parameters[0].bTakesRest);
	EXPECT_FALSE(Summon.Parameters[2].bTakesRest);
}

// The owner is the reflected class name, so UCatalogueTestCheatManager appears without its U. The
// origin follows the class: native functions are Unreal, the script one is Project. The route is
// decided for each function, as Teleport and Slomo share a class but differ in bServer.
TEST_F(CommandDescription, ExecFunctionEntryNamesItsOwnerOriginAndRoute)
{
	UFunction* Summon = ScriptSummon();
	struct FCase
	{
		UFunction* Function;
		std::string Name;
		std::string Owner;
		EQel_ConsoleOrigin Origin;
		bool bServer;
	};
	const FCase Cases[] = {
		{CheatFunction(TEXT("Teleport")), "Teleport", "CatalogueTestCheatManager", EQel_ConsoleOrigin::Unreal, false},
		{CheatFunction(TEXT("Slomo")), "Slomo", "CatalogueTestCheatManager", EQel_ConsoleOrigin::Unreal, true},
		{CheatFunction(TEXT("ServerRestart")), "ServerRestart", "CatalogueTestCheatManager", EQel_ConsoleOrigin::Unreal, true},
		{Summon, "Summon", "CatalogueSummoner", EQel_ConsoleOrigin::Project, false},
	};
	for (const FCase& Case : Cases)
	{
		const FQel_ConsoleCommand Entry = QelConsole::DescribeFunction(Case.Function, nullptr);
		EXPECT_EQ(U8(Entry.Name), Case.Name);
		EXPECT_EQ(U8(Entry.Target), Case.Name);
		EXPECT_EQ(U8(Entry.Owner), Case.Owner) << Case.Name;
		EXPECT_EQ(Entry.Origin, Case.Origin) << Case.Name;
		EXPECT_EQ(Entry.bServer, Case.bServer) << Case.Name;
		EXPECT_EQ(Entry.Function.Get(), Case.Function) << Case.Name;
		EXPECT_TRUE(Entry.bExecFunction);
		EXPECT_FALSE(Entry.bVariable || Entry.bShadowed || Entry.bPassThrough) << Case.Name;
		// No declaration is made in this test, so an entry described from the bare function must
		// not carry a definition.
		EXPECT_FALSE(Entry.Definition.IsValid()) << Case.Name;
	}
}

// DescribeCommand on a function keeps its first result. Changing the tooltip afterwards has no
// visible effect until ResetDefinitions, so code that edits metadata must reset before it can
// expect the new text.
TEST_F(CommandDescription, FunctionDescriptionsAreCachedUntilTheDefinitionsAreReset)
{
	UFunction* Summon = ScriptSummon(TEXT("Calls a creature."));
	EXPECT_EQ(U8(QelConsole::DescribeCommand(Summon).Help), "Calls a creature.");

	Summon->SetMetaData(TEXT("ToolTip"), TEXT("Calls a creature to your side."));
	EXPECT_EQ(U8(QelConsole::DescribeCommand(Summon).Help), "Calls a creature.");

	QelConsole::ResetDefinitions();
	EXPECT_EQ(U8(QelConsole::DescribeCommand(Summon).Help), "Calls a creature to your side.");
}

// The order of the two calls is the point. The description without the export comes first, and if
// its result were kept by function alone, the second call would return the empty help and the
// unset default again.
TEST_F(CommandDescription, ADescriptionMadeWithoutExportedDefaultsDoesNotHideThemFromLaterCalls)
{
	const TSharedPtr<FJsonObject> Defaults = ExportedDefaults({
		{TEXT("/Script/CommandCoreTests.CatalogueTestCheatManager:SetWeather.Help"), TEXT("Changes the weather.")},
		{TEXT("/Script/CommandCoreTests.CatalogueTestCheatManager:SetWeather.Weather"), TEXT("Rain")},
	});
	UFunction* SetWeather = CheatFunction(TEXT("SetWeather"));

	const FQel_ConsoleCommand Without = QelConsole::DescribeFunction(SetWeather, nullptr);
	EXPECT_EQ(U8(Without.Help), "");
	EXPECT_FALSE(Without.Parameters[0].DefaultValue.IsSet());

	const FQel_ConsoleCommand With = QelConsole::DescribeFunction(SetWeather, Defaults);
	EXPECT_EQ(U8(With.Help), "Changes the weather.");
	ASSERT_TRUE(With.Parameters[0].DefaultValue.IsSet());
	EXPECT_EQ(U8(*With.Parameters[0].DefaultValue), "Rain");
}

// A variable is described as a command with one parameter named Value, whose default is the
// variable's current value as text, such as "0.5" for 0.5f. A console command gets no parameters
// and is marked as pass-through instead.
TEST_F(CommandDescription, ConsoleObjectsAreDescribedByKindWithTheirCurrentValue)
{
	FConsoleObjects Objects;
	struct FCase
	{
		IConsoleObject* Object;
		std::string Help;
		bool bVariable;
		std::string Type;
		std::string Value;
		bool bNumeric;
		std::vector<std::string> Values;
	};
	const FCase Cases[] = {
		{Objects.Variable(TEXT("catalogue.test.fog"), true, TEXT("Draws fog.")), "Draws fog.", true, "bool", "true", false, {"false", "true", "0", "1"}},
		{Objects.Variable(TEXT("catalogue.test.bots"), 4, TEXT("Bots per team.")), "Bots per team.", true, "int32", "4", true, {}},
		{Objects.Variable(TEXT("catalogue.test.gravity"), 0.5f, TEXT("")), "", true, "float", "0.5", true, {}},
		{Objects.Variable(TEXT("catalogue.test.motd"), TEXT("Hello there"), TEXT("Message of the day.")), "Message of the day.", true, "FString", "Hello there", false, {}},
		{Objects.Command(TEXT("catalogue.test.reset"), TEXT("Resets the arena.")), "Resets the arena.", false, "", "", false, {}},
	};
	for (const FCase& Case : Cases)
	{
		// The name passed in differs from the names the objects were created under, which shows
		// that the entry takes its name and target from the argument.
		const FQel_ConsoleCommand Entry = QelConsole::DescribeRegisteredObject(TEXT("Catalogue.Test.Object"), Case.Object);
		EXPECT_EQ(U8(Entry.Name), "Catalogue.Test.Object");
		EXPECT_EQ(U8(Entry.Target), "Catalogue.Test.Object");
		EXPECT_EQ(U8(Entry.Owner), "Console manager");
		EXPECT_EQ(U8(Entry.Help), Case.Help);
		EXPECT_EQ(Entry.Origin, EQel_ConsoleOrigin::Unreal);
		EXPECT_EQ(Entry.bVariable, Case.bVariable) << Case.Help;
		// The engine parses a console command's own arguments.
		EXPECT_EQ(Entry.bPassThrough, !Case.bVariable) << Case.Help;
		EXPECT_FALSE(Entry.bExecFunction);
		if (!Case.bVariable)
		{
			EXPECT_TRUE(Entry.Parameters.IsEmpty());
			// A command has no Parameters[0], so the checks of the value below apply to variables
			// only.
			continue;
		}
		ASSERT_EQ(Entry.Parameters.Num(), 1);
		const FQel_ConsoleParameter& Value = Entry.Parameters[0];
		EXPECT_EQ(U8(Value.Name), "Value");
		EXPECT_EQ(U8(Value.Type), Case.Type);
		ASSERT_TRUE(Value.DefaultValue.IsSet());
		EXPECT_EQ(U8(*Value.DefaultValue), Case.Value);
		EXPECT_EQ(Value.bNumeric, Case.bNumeric) << Case.Type;
		EXPECT_EQ(OptionValues(Value), Case.Values) << Case.Type;
	}
}

// Unlike function descriptions, which are cached, a variable's value is read on each description:
// 4 at first, then 9 after Set with no reset in between.
TEST_F(CommandDescription, ConsoleVariableDescribedAgainShowsItsNewValue)
{
	FConsoleObjects Objects;
	IConsoleVariable* Bots = Objects.Variable(TEXT("catalogue.test.bots"), 4);
	EXPECT_EQ(U8(*QelConsole::DescribeRegisteredObject(TEXT("catalogue.test.bots"), Bots).Parameters[0].DefaultValue), "4");
	// The engine ignores a Set whose priority is below that of the previous one, so the change is
	// made with console priority.
	Bots->Set(9, ECVF_SetByConsole);
	EXPECT_EQ(U8(*QelConsole::DescribeRegisteredObject(TEXT("catalogue.test.bots"), Bots).Parameters[0].DefaultValue), "9");
}

// One command object is described under two names, so the name alone must decide the origin. The
// Project name is written in mixed case to show that case does not matter.
TEST_F(CommandDescription, ProjectConsoleObjectNamesAreProjectOriginInAnyCase)
{
	FConsoleObjects Objects;
	IConsoleCommand* Command = Objects.Command(TEXT("catalogue.test.toggle"));
	EXPECT_EQ(QelConsole::DescribeRegisteredObject(TEXT("PW.Debug.Console.Toggle"), Command).Origin, EQel_ConsoleOrigin::Project);
	EXPECT_EQ(QelConsole::DescribeRegisteredObject(TEXT("catalogue.test.toggle"), Command).Origin, EQel_ConsoleOrigin::Unreal);
}

namespace
{
	// Descriptions of typed names for a player of a running game.
	class CommandDescriptionForPlayer : public CommandDescription
	{
	protected:
		void SetUp() override
		{
			// The base fixture runs first, so the host starts with the definitions already reset.
			CommandDescription::SetUp();
			Host = MakeUnique<FQelGameHost>(CatalogueTestOptions());
			Player = Host->StartStandalone().GetPlayerController();
			// A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests
			// use Player without checking it again.
			ASSERT_NE(Player, nullptr);
		}
		void TearDown() override
		{
			// The game is shut down before the base fixture removes the script classes and
			// collects garbage, the reverse of the order in SetUp.
			Host.Reset();
			CommandDescription::TearDown();
		}

		TUniquePtr<FQelGameHost> Host;
		// Not owned here: the controller comes from the game that Host runs, so it must not be
		// used once Host has been reset.
		APlayerController* Player = nullptr;
	};
}

// Proves the lookup order by making names collide. "timescale" is both a declared alias and a
// variable, and the declaration wins; "Teleport" is both a variable and an Exec function, and the
// variable wins. An Exec function is found in any case and reported with its own spelling, so
// "spawncrowd" gives SpawnCrowd. A word that matches nothing keeps its typed spelling.
TEST_F(CommandDescriptionForPlayer, TypedNamesAreDescribedAsDeclarationConsoleObjectExecFunctionOrBareWord)
{
	DeclareDefinitions(TEXT("CatalogueSlomoDeclaration"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.ExecByName(UCatalogueTestCheatManager::StaticClass(), TEXT("Slomo"))->Alias(TEXT("timescale"))->Help(TEXT("Slows time."));
		});
	ASSERT_EQ(U8(ValidationErrors()), "");
	FConsoleObjects Objects;
	// Registered after discovery, so that the alias was valid: the declaration still comes first.
	Objects.Variable(TEXT("timescale"), 1.0f, TEXT("A foreign variable."));
	Objects.Variable(TEXT("Teleport"), TEXT("Home"), TEXT("A variable named like an Exec function."));

	struct FCase
	{
		const TCHAR* Typed;
		std::string Name;
		std::string Owner;
		bool bExecFunction;
		bool bVariable;
		bool bDeclared;
	};
	const FCase Cases[] = {
		{TEXT("timescale"), "Slomo", "CatalogueTestCheatManager", true, false, true},
		{TEXT("Teleport"), "Teleport", "Console manager", false, true, false},
		{TEXT("spawncrowd"), "SpawnCrowd", "CatalogueTestCheatManager", true, false, false},
		{TEXT("NoSuchThing"), "NoSuchThing", "", false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, Case.Typed);
		EXPECT_EQ(U8(Entry.Name), Case.Name);
		EXPECT_EQ(U8(Entry.Owner), Case.Owner) << Case.Name;
		EXPECT_EQ(Entry.bExecFunction, Case.bExecFunction) << Case.Name;
		EXPECT_EQ(Entry.bVariable, Case.bVariable) << Case.Name;
		EXPECT_EQ(Entry.Definition.IsValid(), Case.bDeclared) << Case.Name;
	}

	// An unknown word still yields an entry instead of a failure, so callers have to recognise it
	// by its empty owner, invalid function and cleared flags.
	const FQel_ConsoleCommand Bare = QelConsole::DescribeCommand(Player, TEXT("NoSuchThing"));
	EXPECT_EQ(U8(Bare.Target), "NoSuchThing");
	EXPECT_EQ(U8(Bare.Help), "");
	EXPECT_TRUE(Bare.Parameters.IsEmpty());
	EXPECT_TRUE(Bare.Aliases.IsEmpty());
	EXPECT_FALSE(Bare.Function.IsValid());
	EXPECT_EQ(Bare.Origin, EQel_ConsoleOrigin::Unreal);
	EXPECT_FALSE(Bare.bServer || Bare.bVariable || Bare.bShadowed || Bare.bPassThrough);
}

// After RegisterHandlers, both the name and the alias are registrations owned by the registry.
// They must still be described from the declaration: the alias gm leads to GodMode with its
// declared help, not to a foreign console command.
TEST_F(CommandDescriptionForPlayer, NamesTheRegistryRegisteredAreDescribedFromTheirDeclaration)
{
	DeclareCheat(TEXT("CatalogueGodCheat"), [](UQel_ConsoleCommandBuilder& Command)
		{
			Command.Name(TEXT("GodMode"))->Alias(TEXT("gm"))->Help(TEXT("Makes you invulnerable."))->ExecuteByName(TEXT("Run"))->Local();
		});
	ASSERT_EQ(U8(ValidationErrors()), "");
	Registry().RegisterHandlers();
	// Ownership is asked for as GM although the alias was declared as gm, so this lookup ignores
	// case too.
	ASSERT_TRUE(Registry().OwnsRegistration(TEXT("GM")));

	for (const TCHAR* Typed : {TEXT("gm"), TEXT("GodMode")})
	{
		const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, Typed);
		EXPECT_EQ(U8(Entry.Name), "GodMode");
		// An object merely found in the console manager would have the owner "Console manager"; an
		// empty owner shows that the declaration was used.
		EXPECT_EQ(U8(Entry.Owner), "") << U8(Typed);
		EXPECT_EQ(U8(Entry.Help), "Makes you invulnerable.");
		// Pass-through marks commands whose arguments the engine parses itself, which does not
		// apply to a declared command.
		EXPECT_FALSE(Entry.bPassThrough) << U8(Typed);
		EXPECT_EQ(Entry.Origin, EQel_ConsoleOrigin::Project);
	}
}

TEST_F(CommandDescriptionForPlayer, AuthorityOnlyCheatsRunOnTheServerUnlessTheirDeclarationRoutesThem)
{
	// With no declaration in place, Slomo takes the route of the function itself, which is the
	// server.
	EXPECT_TRUE(QelConsole::DescribeCommand(Player, TEXT("Slomo")).bServer);

	DeclareDefinitions(TEXT("CatalogueLocalSlomo"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.ExecByName(UCatalogueTestCheatManager::StaticClass(), TEXT("Slomo"))->Local()->Alias(TEXT("slowmo"));
		});
	// The lookup above came before the new declaration. Resetting drops what was cached then, so
	// the lookups below can see the Local route.
	QelConsole::ResetDefinitions();
	ASSERT_EQ(U8(ValidationErrors()), "");
	EXPECT_FALSE(QelConsole::DescribeCommand(Player, TEXT("Slomo")).bServer);
	EXPECT_FALSE(QelConsole::DescribeCommand(Player, TEXT("slowmo")).bServer);
}

// Options belong to the alias typed, not only to the command behind it. "warp" and "serverwarp"
// both lead to Teleport, but only the second is routed to the server. "fogon" already carries the
// value true, so it leaves no parameter to fill, while "fog" still has its one.
TEST_F(CommandDescriptionForPlayer, TypedAliasBringsItsOwnRouteAndFixedValue)
{
	FConsoleObjects Objects;
	Objects.Variable(TEXT("catalogue.test.fog"), false, TEXT("Draws fog."));
	DeclareDefinitions(TEXT("CatalogueAliasOptions"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.ExecByName(UCatalogueTestCheatManager::StaticClass(), TEXT("Teleport"))->Alias(TEXT("warp"))->Alias(TEXT("serverwarp"), EQel_ConsoleRoute::Server);
			Registry.DescribeConsole(TEXT("catalogue.test.fog"))->AliasBool(TEXT("fogon"), true)->Alias(TEXT("fog"));
		});
	ASSERT_EQ(U8(ValidationErrors()), "");

	struct FCase
	{
		const TCHAR* Typed;
		bool bServer;
		int32 Parameters;
	};
	const FCase Cases[] = {
		{TEXT("warp"), false, 1},
		{TEXT("SERVERWARP"), true, 1},
		{TEXT("fog"), false, 1},
		{TEXT("fogon"), false, 0},
	};
	for (const FCase& Case : Cases)
	{
		// The server alias is typed in capitals, so the route has to be found without regard to
		// case.
		const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, Case.Typed);
		EXPECT_EQ(Entry.bServer, Case.bServer) << U8(Case.Typed);
		EXPECT_EQ(Entry.Parameters.Num(), Case.Parameters) << U8(Case.Typed);
	}
}
