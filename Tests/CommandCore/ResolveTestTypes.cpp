/*
 * Builds the setting in which the resolution tests type their lines. It registers reflection for
 * the native receivers, generates classes at run time for a value provider, three cheats and a set
 * of descriptions, and assembles them in the fixture. SetUp starts from cleared definitions, hosts
 * a game with two players, registers the console objects, adds the generated classes and then
 * fetches the registry that discovers them. While a line resolves, the provider writes what it was
 * asked into one static record, which the tests reset and read through PlaceQuery. TearDown takes
 * everything down again, since definitions, console objects and generated classes outlive a single
 * test.
 */
#include "ResolveTestTypes.h"

#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"
#include "UObject/ReflectionRegistration.h"

IMPLEMENT_ENUM(EResolveTestMood)
{
	// The members hold 0 to 2, so "SetMood 2" names a member by number while "SetMood 7" is
	// refused.
	Enum.Value(TEXT("Calm"), ThisEnum::Calm);
	Enum.Value(TEXT("Wary"), ThisEnum::Wary);
	Enum.Value(TEXT("Fierce"), ThisEnum::Fierce);
}

IMPLEMENT_CLASS(UResolveTestCheatManager)
{
	// A member function pointer carries no parameter names, so reflection gets them from the texts
	// given here. They show in refusals: "Missing Kind." for SpawnCrowd comes from this name, as
	// its declaration describes Count alone.
	Class.Function(TEXT("Say"), &ThisClass::Say, TEXT("Words")).Flags(FUNC_Exec);
	Class.Function(TEXT("SpawnCrowd"), &ThisClass::SpawnCrowd, TEXT("Count"), TEXT("Kind")).Flags(FUNC_Exec);
	Class.Function(TEXT("SetMood"), &ThisClass::SetMood, TEXT("Mood")).Flags(FUNC_Exec);
	Class.Function(TEXT("SetVolume"), &ThisClass::SetVolume, TEXT("Level")).Flags(FUNC_Exec);
	Class.Function(TEXT("Slomo"), &ThisClass::Slomo, TEXT("Rate")).Flags(FUNC_Exec);
	Class.Function(TEXT("Gravity"), &ThisClass::Gravity, TEXT("Scale")).Flags(FUNC_Exec);
	Class.Function(TEXT("Pause"), &ThisClass::Pause).Flags(FUNC_Exec);
	// The flags of Smite and ServerKick send their lines to the server without any declaration;
	// either kind of flag is enough.
	Class.Function(TEXT("Smite"), &ThisClass::Smite, TEXT("Target")).Flags(FUNC_Exec | FUNC_BlueprintAuthorityOnly);
	Class.Function(TEXT("ServerKick"), &ThisClass::ServerKick).Flags(FUNC_Exec | FUNC_Net | FUNC_NetServer);
}

IMPLEMENT_CLASS(UResolveTestElsewhere)
{
	Class.Function(TEXT("Unreached"), &ThisClass::Unreached).Flags(FUNC_Exec);
}

namespace
{
	const TCHAR* const Places[] = {TEXT("Dock"), TEXT("Harbour"), TEXT("Tower")};

	TSubclassOf<UQel_ConsoleValueProvider> ScriptProvider(const TCHAR* ClassName)
	{
		// Looked up by name because a generated class has no C++ type to ask for its StaticClass.
		// The class must be registered before a Define override calls this.
		return TSubclassOf<UQel_ConsoleValueProvider>(FAngelscriptClassGenerator::FindClass(ClassName));
	}

	// Places in any case become their own spelling; each query is kept for the tests.
	void AddPlaceValues()
	{
		FAngelscriptClassBuilder Class(TEXT("ResolvePlaceValues"), UQel_ConsoleValueProvider::StaticClass());
		// The tests find the provider by this type id, which differs from the class name.
		Class.Default(TEXT("TypeId"), TEXT("ResolvePlace"));
		Class.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query, const FString& Value)
			{
				FResolvePlaceQuery& Seen = ResolveTest::PlaceQuery();
				// Calls counts up from the last reset, while the other fields are overwritten and
				// so describe the latest query.
				++Seen.Calls;
				// The world has to be noted during the query, because the provider has none once
				// the query is over.
				Seen.World = Self->GetWorld();
				Seen.Player = Query.Player.Get();
				Seen.DependencyValue = Query.DependencyValue;
				FQel_ConsoleValueResult Result;
				for (const TCHAR* Place : Places)
				{
					if (Value.Equals(Place, ESearchCase::IgnoreCase))
					{
						// Returning the table's spelling is what normalises the value: "tower"
						// resolves as "Tower".
						Result.Value = Place;
						return Result;
					}
				}
				Result.bValid = false;
				Result.Value = Value;
				// The resolver puts the argument's name in front, so the user reads "Place:
				// Unknown place Moon."
				Result.Error = FString::Printf(TEXT("Unknown place %s."), *Value);
				return Result;
			});
		Class.Register();
	}

	void AddCheats()
	{
		// Three typed arguments: a choice, a ranged integer with a default and a number with a default.
		FAngelscriptClassBuilder Spawn(TEXT("ResolveSpawnCheat"), UQel_ConsoleCheat::StaticClass());
		Spawn.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				// Kind has no default, so the bare name fails with "Missing Kind.", while
				// "ResolveSpawn wolf" is completed to "ResolveSpawn Wolf 3 1.5".
				Command->Name(TEXT("ResolveSpawn"))->Local()->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Kind"), UQel_ConsoleArgs::String()->Choice(TEXT("Imp"))->Choice(TEXT("Wolf")))
					->Arg(TEXT("Count"), UQel_ConsoleArgs::Int()->Range(1, 10)->Default(3))
					->Arg(TEXT("Scale"), UQel_ConsoleArgs::Float()->Default(1.5));
			});
		// After the execution object, the parameters of Run follow the declared arguments in
		// number, order and type. The body stays empty because the tests resolve lines without
		// running them.
		Spawn.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, FString, int32, float) {}, TEXT("Execution"), TEXT("Kind"), TEXT("Count"), TEXT("Scale"));
		Spawn.Register();

		// A provider argument that depends on the integer before it.
		FAngelscriptClassBuilder Travel(TEXT("ResolveTravelCheat"), UQel_ConsoleCheat::StaticClass());
		Travel.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				// Level stands before Place so that its normalised value is ready when the
				// provider is asked: "007 tower" queries the provider with "7".
				Command->Name(TEXT("ResolveTravel"))->OnServer()->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Level"), UQel_ConsoleArgs::Int()->Default(5))
					->Arg(TEXT("Place"), UQel_ConsoleArgs::Custom(ScriptProvider(TEXT("ResolvePlaceValues")))->DependsOn(TEXT("Level"))->Default(TEXT("Dock")));
			});
		Travel.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, int32, FString) {}, TEXT("Execution"), TEXT("Level"), TEXT("Place"));
		Travel.Register();

		// A default that would put a line break into the line to run.
		FAngelscriptClassBuilder Note(TEXT("ResolveNoteCheat"), UQel_ConsoleCheat::StaticClass());
		Note.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("ResolveNote"))->Local()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Text"), UQel_ConsoleArgs::String()->Default(TEXT("two\nlines")));
			});
		Note.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, FString) {}, TEXT("Execution"), TEXT("Text"));
		Note.Register();
	}

	void AddDefinitions()
	{
		FAngelscriptClassBuilder Class(TEXT("ResolveDefinitions"), UQel_ConsoleDefinitions::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
			{
				// The default changes what the bare name means: "resolve.Quality" sets the
				// variable to 2 instead of reading it.
				Registry->DescribeConsole(TEXT("resolve.Quality"))->Arg(TEXT("Value"), UQel_ConsoleArgs::Int()->Range(0, 3)->Default(2));
				Registry->DescribeConsole(TEXT("resolve.Mode"))->Arg(TEXT("Value"), UQel_ConsoleArgs::String()->Choice(TEXT("Low"))->Choice(TEXT("High")));
				// A default that begins with "=" is written with a second one, as "==auto", in the
				// line to run.
				Registry->DescribeConsole(TEXT("resolve.Tag"))->Arg(TEXT("Value"), UQel_ConsoleArgs::String()->Default(TEXT("=auto")));
				Registry->DescribeConsole(TEXT("resolve.Bool"))->AliasBool(TEXT("ResolveBoolOn"), true)->AliasBool(TEXT("ResolveBoolOff"), false);
				// Registered only after discovery, as an integer.
				Registry->DescribeConsole(TEXT("resolve.Late"))->AliasBool(TEXT("ResolveLateOn"), true);
				// Never registered.
				Registry->DescribeConsole(TEXT("resolve.Missing"))->Alias(TEXT("ResolveMissing"));
				// An alias's own route wins over OnServer, so ResolveCmdHere stays local although
				// resolve.Cmd itself goes to the server.
				Registry->DescribeConsole(TEXT("resolve.Cmd"))->OnServer()->Alias(TEXT("ResolveCmdOnServer"), EQel_ConsoleRoute::Server)->Alias(TEXT("ResolveCmdHere"), EQel_ConsoleRoute::Local);
				Registry->DescribeConsole(TEXT("resolve.Teleport"))
					->Arg(TEXT("Place"), UQel_ConsoleArgs::String())
					->Arg(TEXT("Delay"), UQel_ConsoleArgs::Int()->OptionalOmitted());
				// Count's default of 10 does not make the bare name complete, since Kind still has
				// to be typed.
				Registry->ExecByName(UResolveTestCheatManager::StaticClass(), TEXT("SpawnCrowd"))->Alias(TEXT("ResolveCrowd"))
					->Arg(TEXT("Count"), UQel_ConsoleArgs::Int()->Range(1, 50)->Default(10));
				Registry->ExecByName(UResolveTestElsewhere::StaticClass(), TEXT("Unreached"))->Alias(TEXT("ResolveUnreached"));
				Registry->AbilitySystemAlias(TEXT("resolve.Ability"), UResolveTestCheatManager::StaticClass(), TEXT("Say"));
			});
		Class.Register();
	}
}

namespace ResolveTest
{
	FResolvePlaceQuery& PlaceQuery()
	{
		// One instance shared by the provider's lambda, which captures nothing, and the tests.
		static FResolvePlaceQuery Query;
		return Query;
	}
}

void FResolveFixture::SetUp()
{
	// Clearing first keeps declarations left by an earlier test out of this registry.
	QelConsole::ResetDefinitions();
	ResolveTest::PlaceQuery() = FResolvePlaceQuery();

	FQelGameHostOptions Options;
	Options.CheatManagerClass = UResolveTestCheatManager::StaticClass();
	Host = MakeUnique<FQelGameHost>(Options);
	FQelHostedGame& Game = Host->StartStandalone();
	FQelPlayerOptions Plain;
	Plain.bCheats = false;
	// This player comes second, after the one StartStandalone provides, hence index 1 below.
	Host->AddLocalPlayer(Game, Plain);
	Player = Game.GetPlayerController(0);
	NoCheats = Game.GetPlayerController(1);
	ASSERT_NE(Player, nullptr);
	ASSERT_NE(NoCheats, nullptr);
	ASSERT_NE(Player->CheatManager, nullptr);
	ASSERT_EQ(NoCheats->CheatManager, nullptr);

	IConsoleManager& Manager = IConsoleManager::Get();
	// The type of the initial value decides how a typed value is checked: 3 makes an integer
	// variable, 0.5f a float and false a boolean. The pointers are kept for TearDown.
	ConsoleObjects = {
		Manager.RegisterConsoleVariable(TEXT("resolve.Int"), 3, TEXT("")),
		Manager.RegisterConsoleVariable(TEXT("resolve.Float"), 0.5f, TEXT("")),
		Manager.RegisterConsoleVariable(TEXT("resolve.Bool"), false, TEXT("")),
		Manager.RegisterConsoleVariable(TEXT("resolve.Name"), TEXT("x"), TEXT("")),
		Manager.RegisterConsoleVariable(TEXT("resolve.ReadOnly"), 1, TEXT(""), ECVF_ReadOnly),
		Manager.RegisterConsoleVariable(TEXT("resolve.Quality"), 1, TEXT("")),
		Manager.RegisterConsoleVariable(TEXT("resolve.Mode"), TEXT("Low"), TEXT("")),
		Manager.RegisterConsoleVariable(TEXT("resolve.Tag"), TEXT(""), TEXT("")),
		Manager.RegisterConsoleCommand(TEXT("resolve.Cmd"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {})),
		Manager.RegisterConsoleCommand(TEXT("resolve.Teleport"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {})),
		Manager.RegisterConsoleCommand(TEXT("resolve.Ability"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {})),
	};

	// These must come before the registry is fetched, or discovery would not find the classes.
	AddPlaceValues();
	AddCheats();
	AddDefinitions();
	Registry = QelConsole::DefinitionRegistry();
	// Joining the errors makes a failure print their texts.
	ASSERT_EQ(FString::Join(Registry->GetValidationErrors(), TEXT("\n")), FString());
	Registry->RegisterHandlers();
	// Added last so that the boolean alias already exists when its target turns up as an integer,
	// which makes ResolveLateOn fail on the variable's type.
	ConsoleObjects.Add(Manager.RegisterConsoleVariable(TEXT("resolve.Late"), 0, TEXT("")));
}

void FResolveFixture::TearDown()
{
	QelConsole::ResetDefinitions();
	for (IConsoleObject* Object : ConsoleObjects)
	{
		// Passing false drops the variable's state as well, so the next test starts from the
		// initial values again.
		IConsoleManager::Get().UnregisterConsoleObject(Object, false);
	}
	Host.Reset();
	// The generated classes go after the host that may still use them, and the collection comes
	// last to destroy what was released.
	FAngelscriptClassGenerator::RemoveAllClasses();
	CollectGarbage();
}
