/*
 * Builds the console catalogue for a hosted player and checks which entries it lists, in what
 * order, and how each is described. The tests set up one or more sources: reflected Exec
 * functions, console objects, script declarations and engine auto-complete records. They then call
 * Build for the whole list or QelConsole::DescribeCommand for a single name. Declarations and
 * console objects have to be in place before that call, and tests with declarations check the
 * validation errors first, since one invalid declaration takes the declared names out. The last
 * test calls AddBooleanChoices directly and needs no game.
 */
#include "CatalogueTestFixture.h"

#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "ConsoleSettings.h"
#include "Engine/Console.h"
#include "EngineTypePrinters.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"
#include "ShowFlags.h"
#include "Stats/Stats2.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CatalogueTest;

TEST_F(CommandCatalogue, IsEmptyForAMissingOrGarbagePlayer)
{
	TArray<FQel_ConsoleCommand> Catalogue;
	// The array starts with one entry, so a build that returned early without emptying it would
	// fail.
	Catalogue.AddDefaulted();
	QelConsole::BuildCatalogue(nullptr, Catalogue);
	EXPECT_TRUE(Catalogue.IsEmpty());

	APlayerController* Gone = NewObject<APlayerController>(GetTransientPackage());
	// The pointer is not null but the object is no longer valid, so a plain null check in the
	// build would not catch this case.
	Gone->MarkAsGarbage();
	// The first build emptied the array; without a new entry the second check would pass even if
	// nothing were done.
	Catalogue.AddDefaulted();
	QelConsole::BuildCatalogue(Gone, Catalogue);
	EXPECT_TRUE(Catalogue.IsEmpty());
}

TEST_F(CommandCatalogue, ListsTheExecFunctionsOfEveryReceiverWithALaterSameNameShadowed)
{
	const TArray<FQel_ConsoleCommand> Catalogue = Build();

	// The lower-case spelling is fine because Named ignores case. It also returns shadowed
	// entries, which is why both functions are found.
	const TArray<const FQel_ConsoleCommand*> Taunts = Named(Catalogue, TEXT("taunt"));
	ASSERT_EQ(Taunts.Num(), 2);
	// The controller's function comes first and stays visible; the cheat manager's is still
	// listed, but shadowed.
	EXPECT_EQ(U8(Taunts[0]->Owner), "CatalogueTestController");
	EXPECT_FALSE(Taunts[0]->bShadowed);
	EXPECT_EQ(U8(Taunts[1]->Owner), "CatalogueTestCheatManager");
	EXPECT_TRUE(Taunts[1]->bShadowed);
	EXPECT_TRUE(Taunts[1]->bExecFunction);

	// The cheat manager's own functions come before those of its engine base class.
	const FQel_ConsoleCommand* Teleport = Visible(Catalogue, TEXT("Teleport"));
	const FQel_ConsoleCommand* Fly = Visible(Catalogue, TEXT("Fly"));
	// Stops here if either is missing, because Fly is dereferenced below and IndexOf gives
	// INDEX_NONE for null.
	ASSERT_TRUE(Teleport && Fly);
	EXPECT_LT(IndexOf(Catalogue, Teleport), IndexOf(Catalogue, Fly));
	EXPECT_EQ(U8(Fly->Owner), "CheatManager");

	// Hidden belongs to a receiver but lacks FUNC_Exec; Unreached has the flag, but its class is
	// no receiver. Named is used so that even a shadowed entry would fail.
	EXPECT_TRUE(Named(Catalogue, TEXT("Hidden")).IsEmpty());
	EXPECT_TRUE(Named(Catalogue, TEXT("Unreached")).IsEmpty());
}

TEST_F(CommandCatalogue, ConsoleObjectOfAnExecFunctionsNameShadowsTheFunction)
{
	FConsoleObjects Objects;
	// Registered in lower case while the function is SpawnCrowd, so the clash has to be found
	// without regard to case.
	Objects.Command(TEXT("spawncrowd"), TEXT("The engine's own crowd."));
	const TArray<FQel_ConsoleCommand> Catalogue = Build();

	const TArray<const FQel_ConsoleCommand*> Entries = Named(Catalogue, TEXT("SpawnCrowd"));
	ASSERT_EQ(Entries.Num(), 2);
	// The function is listed first and yet is the shadowed one. Between two Exec functions the
	// earlier wins, but a console object wins over a function even though it comes later.
	EXPECT_TRUE(Entries[0]->bExecFunction);
	EXPECT_TRUE(Entries[0]->bShadowed);
	EXPECT_EQ(U8(Entries[1]->Owner), "Console manager");
	EXPECT_EQ(U8(Entries[1]->Help), "The engine's own crowd.");
	EXPECT_FALSE(Entries[1]->bShadowed);
	EXPECT_TRUE(Entries[1]->bPassThrough);
	// Visible skips the shadowed function and has to return the very entry at index 1, not a copy
	// or another match.
	EXPECT_EQ(Visible(Catalogue, TEXT("SpawnCrowd")), Entries[1]);
}

TEST_F(CommandCatalogue, DeclaredNamesAreListedOnceWithTheirDeclarationNotFromTheConsoleManager)
{
	DeclareCheat(TEXT("CatalogueGodCheat"), [](UQel_ConsoleCommandBuilder& Command)
		{
			Command.Name(TEXT("GodMode"))->Alias(TEXT("gm"))->Alias(TEXT("godmode2"))->ExecuteByName(TEXT("Run"))->Local();
		});
	ASSERT_EQ(U8(ValidationErrors()), "");
	// From here on the registry also owns a console registration for the name, so GodMode could
	// reach the catalogue by two ways. Each name must still appear once, with its definition and
	// without an owner.
	Registry().RegisterHandlers();
	ASSERT_TRUE(Registry().OwnsRegistration(TEXT("godmode")));

	const TArray<FQel_ConsoleCommand> Catalogue = Build();
	// Listed in the expected order: the aliases as they were declared, then the command's own
	// name. This is not alphabetical, as GodMode would then come before godmode2.
	const TCHAR* const Names[] = {TEXT("gm"), TEXT("godmode2"), TEXT("GodMode")};
	// INDEX_NONE is below each valid index, so the first name passes wherever it stands; each
	// later one must come after the one before it.
	int32 Previous = INDEX_NONE;
	for (const TCHAR* Name : Names)
	{
		const TArray<const FQel_ConsoleCommand*> Entries = Named(Catalogue, Name);
		ASSERT_EQ(Entries.Num(), 1) << U8(Name);
		EXPECT_EQ(U8(Entries[0]->Name), U8(Name));
		EXPECT_EQ(U8(Entries[0]->Target), "GodMode");
		EXPECT_EQ(U8(Entries[0]->Owner), "");
		EXPECT_TRUE(Entries[0]->Definition.IsValid());
		EXPECT_GT(IndexOf(Catalogue, Entries[0]), Previous);
		Previous = IndexOf(Catalogue, Entries[0]);
	}
	EXPECT_EQ(Previous, Catalogue.Num() - 1);
}

TEST_F(CommandCatalogue, InvalidDeclarationsLeaveEveryDeclaredNameOut)
{
	DeclareCheat(TEXT("CatalogueBrokenCheat"), [](UQel_ConsoleCommandBuilder& Command)
		{
			// The aliases bk and BK are the same name when case is ignored, which makes this
			// declaration invalid.
			Command.Name(TEXT("Broken"))->Alias(TEXT("bk"))->Alias(TEXT("BK"))->ExecuteByName(TEXT("Run"))->Local();
		});
	// Nothing is wrong with this second declaration by itself. It is here to show that an error in
	// one class keeps the names of the others out too.
	DeclareCheat(TEXT("CatalogueSoundCheat"), [](UQel_ConsoleCommandBuilder& Command)
		{
			Command.Name(TEXT("Sound"))->Alias(TEXT("snd"))->ExecuteByName(TEXT("Run"))->Local();
		});
	ASSERT_TRUE(Registry().HasValidationErrors());

	const TArray<FQel_ConsoleCommand> Catalogue = Build();
	for (const TCHAR* Name : {TEXT("Broken"), TEXT("bk"), TEXT("Sound"), TEXT("snd")})
	{
		EXPECT_TRUE(Named(Catalogue, Name).IsEmpty()) << U8(Name);
	}
	// Reflected functions do not depend on the declarations, so they stay listed despite the
	// errors.
	EXPECT_NE(Visible(Catalogue, TEXT("Teleport")), nullptr);
}

TEST_F(CommandCatalogue, DeclaredNamesNeedALiveConsoleObjectOrAReceiver)
{
	FConsoleObjects Objects;
	IConsoleVariable* Fog = Objects.Variable(TEXT("catalogue.test.fog"), false, TEXT("Draws fog."));
	// Two aliases have a target that can be reached, fog and warp. The other two name an
	// unregistered console object and a class that no receiver of this player derives from.
	DeclareDefinitions(TEXT("CatalogueTargets"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.DescribeConsole(TEXT("catalogue.test.fog"))->Alias(TEXT("fog"));
			Registry.DescribeConsole(TEXT("catalogue.test.missing"))->Alias(TEXT("missing"));
			Registry.ExecByName(UCatalogueTestCheatManager::StaticClass(), TEXT("Teleport"))->Alias(TEXT("warp"));
			Registry.ExecByName(UCatalogueTestElsewhere::StaticClass(), TEXT("Unreached"))->Alias(TEXT("unreachable"));
		});
	// Targets that cannot be reached are no validation errors, so it is the build that has to
	// leave them out.
	ASSERT_EQ(U8(ValidationErrors()), "");

	TArray<FQel_ConsoleCommand> Catalogue = Build();
	const FQel_ConsoleCommand* FogAlias = Visible(Catalogue, TEXT("fog"));
	ASSERT_NE(FogAlias, nullptr);
	// The alias gets an entry of its own that takes its kind from the target and names it in
	// Target.
	EXPECT_TRUE(FogAlias->bVariable);
	EXPECT_EQ(U8(FogAlias->Target), "catalogue.test.fog");
	const FQel_ConsoleCommand* Warp = Visible(Catalogue, TEXT("warp"));
	ASSERT_NE(Warp, nullptr);
	EXPECT_EQ(Warp->Function.Get(), CheatFunction(TEXT("Teleport")));
	EXPECT_TRUE(Named(Catalogue, TEXT("missing")).IsEmpty());
	EXPECT_TRUE(Named(Catalogue, TEXT("unreachable")).IsEmpty());

	// An unregistered object that keeps its state is still found, but no longer counts as live.
	IConsoleManager::Get().UnregisterConsoleObject(Fog, true);
	// The assignment replaces the array that FogAlias and Warp point into, so neither may be used
	// after this line.
	Catalogue = Build();
	EXPECT_TRUE(Named(Catalogue, TEXT("fog")).IsEmpty());
	EXPECT_TRUE(Named(Catalogue, TEXT("catalogue.test.fog")).IsEmpty());
}

TEST_F(CommandCatalogue, AutoCompleteNamesNeedALiveConsoleObjectOrAReceiver)
{
	FConsoleObjects Objects;
	IConsoleVariable* Fog = Objects.Variable(TEXT("catalogue.test.fog"), false, TEXT("Draws fog."));
	DeclareDefinitions(TEXT("CatalogueRecordTargets"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.DescribeConsole(TEXT("catalogue.test.fog"))->Alias(TEXT("fog"));
			Registry.ExecByName(UCatalogueTestCheatManager::StaticClass(), TEXT("Teleport"))->Alias(TEXT("warp"));
			Registry.ExecByName(UCatalogueTestElsewhere::StaticClass(), TEXT("Unreached"))->Alias(TEXT("unreachable"));
		});
	ASSERT_EQ(U8(ValidationErrors()), "");
	// Done after the validation check and before the build, so the declaration is valid but its
	// variable is gone when the catalogue is made.
	IConsoleManager::Get().UnregisterConsoleObject(Fog, true);
	// The list belongs to the settings' default object, which outlives the test; TearDown puts
	// back the copy that SetUp took.
	GetMutableDefault<UConsoleSettings>()->ManualAutoCompleteList = {
		Record(TEXT("warp Home"), TEXT("The spawn room")),
		Record(TEXT("unreachable"), TEXT("No receiver has it")),
		Record(TEXT("fog 1"), TEXT("Its variable is gone")),
		// Named after a gone variable itself: a word the engine may still know.
		Record(TEXT("catalogue.test.fog"), TEXT("Left to the engine")),
	};

	const TArray<FQel_ConsoleCommand> Catalogue = Build();
	// Both words are declared aliases, so a record for them needs a live target just as the
	// declaration does.
	EXPECT_TRUE(Named(Catalogue, TEXT("unreachable")).IsEmpty());
	EXPECT_TRUE(Named(Catalogue, TEXT("fog")).IsEmpty());

	// A record's entry is the one listed: the declared-name step adds no second one.
	const TArray<const FQel_ConsoleCommand*> Warps = Named(Catalogue, TEXT("warp"));
	ASSERT_EQ(Warps.Num(), 1);
	// The record "warp Home" uses the alias, so the entry takes Teleport's function and parameter,
	// and Home becomes an option of Destination.
	EXPECT_EQ(Warps[0]->Function.Get(), CheatFunction(TEXT("Teleport")));
	ASSERT_EQ(ParameterNames(*Warps[0]), std::vector<std::string>({"Destination"}));
	EXPECT_EQ(OptionValues(Warps[0]->Parameters[0]), std::vector<std::string>({"Home"}));

	const TArray<const FQel_ConsoleCommand*> Gone = Named(Catalogue, TEXT("catalogue.test.fog"));
	ASSERT_EQ(Gone.Num(), 1);
	// This entry comes from the record alone: it is no variable and its help is the record's
	// description.
	EXPECT_FALSE(Gone[0]->bVariable);
	EXPECT_EQ(U8(Gone[0]->Help), "Left to the engine");
}

TEST_F(CommandCatalogue, EngineAutoCompleteRecordsFeedTheirEntriesInSourceOrder)
{
	FAngelscriptClassBuilder Provider(TEXT("CatalogueBotValues"), UQel_ConsoleValueProvider::StaticClass());
	Provider.Default(TEXT("TypeId"), TEXT("BotCount"));
	UClass* ProviderClass = Provider.Register();
	FConsoleObjects Objects;
	Objects.Variable(TEXT("catalogue.test.bots"), 4, TEXT("Bots per team."));
	Objects.Variable(TEXT("catalogue.test.rounds"), 3, TEXT("Rounds per match."));
	Objects.Command(TEXT("catalogue.test.reset"), TEXT("Resets the arena."));
	DeclareDefinitions(TEXT("CatalogueProvidedRounds"), [ProviderClass](UQel_ConsoleRegistry& Registry)
		{
			// The provider is attached to the variable's one parameter, so the record
			// "catalogue.test.rounds 5" below should add no option.
			Registry.DescribeConsole(TEXT("catalogue.test.rounds"))->ArgProvider(TEXT("Value"), ProviderClass);
		});
	ASSERT_EQ(U8(ValidationErrors()), "");

	// The last three records must leave no option: a description of ">", a quote that is never
	// closed, and a line without a token. Stat therefore ends up with just the two stat groups.
	GetMutableDefault<UConsoleSettings>()->ManualAutoCompleteList = {
		Record(TEXT("Arena"), TEXT("Lists the arenas.")),
		Record(TEXT("catalogue.test.reset"), TEXT("Not the console object's help.")),
		Record(TEXT("catalogue.test.bots 8"), TEXT("Eight bots")),
		Record(TEXT("catalogue.test.rounds 5"), TEXT("Five rounds")),
		Record(TEXT("Stat Hidden"), TEXT(">")),
		Record(TEXT("Stat \"Open"), TEXT("an open quote")),
		Record(TEXT("   "), TEXT("no token")),
	};
	// The delegate is shared by the whole process, so the handle is kept for TearDown to remove;
	// otherwise this listener would feed later tests. Record is static, so the lambda needs no
	// capture.
	ListenerHandle = UConsole::RegisterConsoleAutoCompleteEntries.AddLambda([](TArray<FAutoCompleteCommand>& List)
		{
			// Of the three Dust records the first one counts: the others repeat its value, the
			// last in another case. The option keeps the detail "The dusty one", and the empty
			// quoted value below adds nothing.
			List.Add(Record(TEXT("Arena Dust"), TEXT("The dusty one")));
			List.Add(Record(TEXT("Arena Dust"), TEXT("Listed twice")));
			List.Add(Record(TEXT("arena DUST"), TEXT("Listed again in another case")));
			List.Add(Record(TEXT("Arena \"\""), TEXT("An empty value")));
			List.Add(Record(TEXT("Duel Alice Bob"), TEXT("Two values")));
			List.Add(Record(TEXT("SetWeather Storm"), TEXT("A strong one")));
			List.Add(Record(TEXT("SpawnCrowd 5"), TEXT("Five people")));
			List.Add(Record(TEXT("ServerRestart now"), TEXT("At once")));
		});
	// The prefix is not part of what a user types: STATGROUP_Unit is expected as the option Unit.
	FStatGroupGameThreadNotifier::Get().SetStatGroupNames({FName(TEXT("STATGROUP_Unit")), FName(TEXT("STATGROUP_Game"))});
	// The flag name stays the option's value, while the detail splits it into words:
	// PostProcessing gives "Toggle show flag: Post Processing".
	FEngineShowFlags::SetShowFlagNames({TEXT("Bounds"), TEXT("PostProcessing")});
	// The last source. The test console adds "Weather Fog" to these records at run time, which is
	// where the Weather case comes from.
	Game->GetConsole()->AutoCompleteList = {Record(TEXT("Teleport Home"), TEXT("The spawn room"))};

	const TArray<FQel_ConsoleCommand> Catalogue = Build();

	// Parameters names all parameters of the entry; Values and Details describe the options of the
	// last one, index by index.
	struct FCase
	{
		const TCHAR* Entry;
		std::string Help;
		std::vector<std::string> Parameters;
		std::vector<std::string> Values;
		std::vector<std::string> Details;
	};
	const FCase Cases[] = {
		{TEXT("Arena"), "Lists the arenas.", {"Arguments"}, {"Dust"}, {"The dusty one"}},
		{TEXT("catalogue.test.reset"), "Resets the arena.", {}, {}, {}},
		{TEXT("catalogue.test.bots"), "Bots per team.", {"Value"}, {"8"}, {"Eight bots"}},
		// A provider's values are live, so a fixed engine value is not added beside them.
		{TEXT("catalogue.test.rounds"), "Rounds per match.", {"Value"}, {}, {}},
		{TEXT("Stat"), "", {"Arguments"}, {"Unit", "Game"}, {"", ""}},
		{TEXT("Show"), "", {"Arguments"}, {"Bounds", "PostProcessing"}, {"Toggle show flag: Bounds", "Toggle show flag: Post Processing"}},
		{TEXT("Teleport"), "Moves the player to a named place.", {"Destination"}, {"Home"}, {"The spawn room"}},
		{TEXT("Weather"), "", {"Arguments"}, {"Fog"}, {"Added at run time"}},
		// More than one value names no single option.
		{TEXT("Duel"), "", {"Arguments"}, {}, {}},
		// An enumeration keeps its own entries; two arguments take no fixed value; an Exec function gets no
		// free-form argument.
		{TEXT("SetWeather"), "", {"Weather"}, {"Clear", "Rain", "Storm"}, {"", "", ""}},
		{TEXT("SpawnCrowd"), "", {"Count", "Kind"}, {}, {}},
		{TEXT("ServerRestart"), "", {}, {}, {}},
	};
	for (const FCase& Case : Cases)
	{
		const FQel_ConsoleCommand* Entry = Visible(Catalogue, Case.Entry);
		ASSERT_NE(Entry, nullptr) << U8(Case.Entry);
		// Records that share a first word, such as those for Arena, must feed one entry and not
		// add one each.
		EXPECT_EQ(Named(Catalogue, Case.Entry).Num(), 1) << U8(Case.Entry);
		EXPECT_EQ(U8(Entry->Help), Case.Help) << U8(Case.Entry);
		EXPECT_EQ(ParameterNames(*Entry), Case.Parameters) << U8(Case.Entry);
		// Last needs a parameter to return, so entries without any end here; their Values and
		// Details are left empty in the table.
		if (Entry->Parameters.IsEmpty())
		{
			continue;
		}
		const FQel_ConsoleParameter& Last = Entry->Parameters.Last();
		EXPECT_EQ(OptionValues(Last), Case.Values) << U8(Case.Entry);
		std::vector<std::string> Details;
		for (const FQel_ConsoleOption& Option : Last.Options)
		{
			Details.push_back(U8(Option.Detail));
		}
		EXPECT_EQ(Details, Case.Details) << U8(Case.Entry);
	}

	// Reading index 0 relies on the loop above, which has checked that Stat exists and has exactly
	// one parameter.
	const FQel_ConsoleParameter& Arguments = Visible(Catalogue, TEXT("Stat"))->Parameters[0];
	EXPECT_EQ(U8(Arguments.Type), "FString");
	EXPECT_TRUE(Arguments.bTakesRest);
	EXPECT_EQ(OptionLabels(Arguments), std::vector<std::string>({"Unit", "Game"}));
	EXPECT_FALSE(Visible(Catalogue, TEXT("Stat"))->bExecFunction);

	// Entries made for the records follow everything else, in the order of their sources: the console
	// settings, the listeners, stat groups, show flags, then the viewport console.
	std::vector<int32> Order;
	for (const TCHAR* Name : {TEXT("Arena"), TEXT("Stat"), TEXT("Show"), TEXT("Weather")})
	{
		// The loop over Cases has asserted that these four entries exist, so no INDEX_NONE can
		// slip into the order.
		Order.push_back(IndexOf(Catalogue, Visible(Catalogue, Name)));
	}
	EXPECT_TRUE(std::is_sorted(Order.begin(), Order.end()));
	// Arena is the first entry made for a record, so if it follows the variable the others do as
	// well.
	EXPECT_GT(Order.front(), IndexOf(Catalogue, Visible(Catalogue, TEXT("catalogue.test.rounds"))));
	EXPECT_EQ(Order.back(), Catalogue.Num() - 1);
}

namespace
{
	// An entry with every field away from its default.
	FQel_ConsoleCommand LeftoverEntry()
	{
		FQel_ConsoleCommand Entry;
		Entry.Name = TEXT("leftover.entry.with.a.long.name");
		Entry.Target = Entry.Name;
		Entry.Aliases = {TEXT("leftover")};
		Entry.Owner = TEXT("A leftover owner of some length");
		Entry.Origin = EQel_ConsoleOrigin::Project;
		Entry.Help = TEXT("A leftover help text that is longer than most of the texts it is replaced with.");
		Entry.Function = CheatFunction(TEXT("Teleport"));
		Entry.bServer = Entry.bExecFunction = Entry.bVariable = Entry.bShadowed = Entry.bPassThrough = true;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			FQel_ConsoleParameter& Parameter = Entry.Parameters.AddDefaulted_GetRef();
			Parameter.Name = TEXT("LeftoverParameter");
			Parameter.Type = TEXT("TSubclassOf<AActor>");
			Parameter.DefaultValue = FString(TEXT("a leftover default"));
			Parameter.bOmittable = Parameter.bNumeric = Parameter.bTakesRest = Parameter.bHiddenFromUsage = true;
			// Six options, of which only the first gets a value; the rest would show up as surplus
			// elements if the list were not cleared.
			Parameter.Options.AddDefaulted(6);
			Parameter.Options[0].Value = TEXT("leftover option");
			Parameter.Enum = StaticEnum<ECatalogueTestWeather>();
			Parameter.ParameterClass = AActor::StaticClass();
		}
		return Entry;
	}
}

// A build may be given an array that still holds entries, and nothing of them may remain. The test
// compares such a rebuild with a build into an empty array, made from the same state.
TEST_F(CommandCatalogue, RebuildingOverAnEarlierCatalogueGivesWhatAFreshBuildGives)
{
	FConsoleObjects Objects;
	Objects.Variable(TEXT("catalogue.test.fog"), true, TEXT("Draws fog."));
	IConsoleVariable* Bots = Objects.Variable(TEXT("catalogue.test.bots"), 4, TEXT("Bots per team."));
	Objects.Variable(TEXT("catalogue.test.motd"), TEXT("Welcome to the arena, have fun"), TEXT(""));
	Objects.Command(TEXT("catalogue.test.reset"), TEXT("Resets the arena."));
	DeclareDefinitions(TEXT("CatalogueRebuilt"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.DescribeConsole(TEXT("catalogue.test.bots"))->Alias(TEXT("bots"))->Arg(TEXT("Value"), UQel_ConsoleArgs::Int()->Example(8));
		});
	ASSERT_EQ(U8(ValidationErrors()), "");

	const TArray<FQel_ConsoleCommand> Fresh = Build();
	TArray<FQel_ConsoleCommand> Rebuilt;
	// Three entries more than needed, so the build has to overwrite the used ones and also drop
	// the surplus.
	Rebuilt.Init(LeftoverEntry(), Fresh.Num() + 3);
	QelConsole::BuildCatalogue(Player, Rebuilt);
	// The loop indexes both arrays with one counter, so a difference in length has to end the test
	// here.
	ASSERT_EQ(Rebuilt.Num(), Fresh.Num());
	for (int32 Index = 0; Index < Fresh.Num(); ++Index)
	{
		ExpectSameEntry(Rebuilt[Index], Fresh[Index]);
	}

	// The next build over it reads the live state again.
	Bots->Set(6, ECVF_SetByConsole);
	// The variable went from 4 to 6 after the last build. Its own entry and that of its alias must
	// both show 6 as the default; the declared example 8 is only an option.
	QelConsole::BuildCatalogue(Player, Rebuilt);
	EXPECT_EQ(U8(*Visible(Rebuilt, TEXT("catalogue.test.bots"))->Parameters[0].DefaultValue), "6");
	EXPECT_EQ(U8(*Visible(Rebuilt, TEXT("bots"))->Parameters[0].DefaultValue), "6");
}

TEST_F(CommandCatalogue, ExecAliasDeclarationMergesIntoTheFunctionEntry)
{
	DeclareDefinitions(TEXT("CatalogueCrowd"), [](UQel_ConsoleRegistry& Registry)
		{
			// The argument is declared as "count" while the function has Count, so the match has
			// to ignore case.
			Registry.ExecByName(UCatalogueTestCheatManager::StaticClass(), TEXT("SpawnCrowd"))
				->Alias(TEXT("crowd"))
				->Help(TEXT("Spawns a crowd."))
				->Arg(TEXT("count"), UQel_ConsoleArgs::Int()->Default(5)->Example(20, TEXT("A big crowd")));
		});
	ASSERT_EQ(U8(ValidationErrors()), "");

	// Asking for the alias gives the entry of the function itself, with crowd listed among its
	// aliases.
	const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, TEXT("crowd"));
	EXPECT_TRUE(Entry.Definition.IsValid());
	EXPECT_EQ(U8(Entry.Name), "SpawnCrowd");
	EXPECT_EQ(U8(Entry.Target), "SpawnCrowd");
	ASSERT_EQ(Entry.Aliases.Num(), 1);
	EXPECT_EQ(U8(Entry.Aliases[0]), "crowd");
	EXPECT_EQ(U8(Entry.Help), "Spawns a crowd.");
	// The declaration sets no origin, so the entry keeps that of an engine function.
	EXPECT_EQ(Entry.Origin, EQel_ConsoleOrigin::Unreal);
	EXPECT_TRUE(Entry.bExecFunction);
	EXPECT_FALSE(Entry.bPassThrough);
	EXPECT_FALSE(Entry.bServer);

	// The declared argument is the function's parameter of that name in any case, which keeps its type.
	ASSERT_EQ(ParameterNames(Entry), std::vector<std::string>({"Count", "Kind"}));
	const FQel_ConsoleParameter& Count = Entry.Parameters[0];
	EXPECT_EQ(U8(Count.Type), "int32");
	EXPECT_TRUE(Count.bNumeric);
	// The declared 5 replaces the 12 that the function carries in its metadata.
	EXPECT_EQ(U8(*Count.DefaultValue), "5");
	EXPECT_EQ(OptionValues(Count), std::vector<std::string>({"20"}));
	EXPECT_EQ(OptionLabels(Count), std::vector<std::string>({"A big crowd"}));
	EXPECT_TRUE(Count.Declared.IsValid());
	// Kind is not mentioned in the declaration, so it has no declared argument although the entry
	// has a definition.
	EXPECT_FALSE(Entry.Parameters[1].Declared.IsValid());

	// Described as a function, the entry merges the declaration as well.
	EXPECT_EQ(Entry.Function.Get(), CheatFunction(TEXT("SpawnCrowd")));
	// This overload takes the function and no player, and still has to find the declaration.
	EXPECT_TRUE(QelConsole::DescribeCommand(CheatFunction(TEXT("SpawnCrowd"))).Definition.IsValid());
}

TEST_F(CommandCatalogue, ConsoleObjectDeclarationKeepsTheVariableOrPassesTheCommandThrough)
{
	FConsoleObjects Objects;
	Objects.Variable(TEXT("catalogue.test.bots"), 4, TEXT("Bots per team."));
	Objects.Variable(TEXT("catalogue.test.rounds"), 3, TEXT("Rounds per match."));
	Objects.Command(TEXT("catalogue.test.reset"), TEXT("Resets the arena."));
	Objects.Command(TEXT("catalogue.test.kick"), TEXT("Kicks a player."));
	DeclareDefinitions(TEXT("CatalogueConsoleObjects"), [](UQel_ConsoleRegistry& Registry)
		{
			// The declaration sets an origin but no help, so the origin is replaced while the help
			// stays that of the variable.
			Registry.DescribeConsole(TEXT("catalogue.test.bots"))->Alias(TEXT("bots"))->Origin(EQel_ConsoleOrigin::Project)
				->Arg(TEXT("value"), UQel_ConsoleArgs::Int()->Range(0, 16)->Choice(8));
			Registry.DescribeConsole(TEXT("catalogue.test.rounds"))->Arg(TEXT("Value"), UQel_ConsoleArgs::Int()->OptionalOmitted());
			Registry.DescribeConsole(TEXT("catalogue.test.reset"))->Alias(TEXT("resetarena"))->Help(TEXT("Starts the round again."));
			Registry.DescribeConsole(TEXT("catalogue.test.kick"))->Arg(TEXT("Player"), UQel_ConsoleArgs::String());
		});
	ASSERT_EQ(U8(ValidationErrors()), "");

	const FQel_ConsoleCommand Bots = QelConsole::DescribeCommand(Player, TEXT("bots"));
	EXPECT_TRUE(Bots.Definition.IsValid());
	EXPECT_EQ(U8(Bots.Name), "catalogue.test.bots");
	EXPECT_EQ(U8(Bots.Owner), "Console manager");
	EXPECT_EQ(U8(Bots.Help), "Bots per team.");
	EXPECT_EQ(Bots.Origin, EQel_ConsoleOrigin::Project);
	EXPECT_TRUE(Bots.bVariable);
	EXPECT_FALSE(Bots.bPassThrough);
	ASSERT_EQ(ParameterNames(Bots), std::vector<std::string>({"Value"}));
	// The type comes from the variable, int32, and not from the declared kind, which by itself
	// would give "int" as it does for a console command.
	EXPECT_EQ(U8(Bots.Parameters[0].Type), "int32");
	// A variable's default is its current value, here the 4 it was registered with. The declared
	// choice 8 appears only as an option.
	EXPECT_EQ(U8(*Bots.Parameters[0].DefaultValue), "4");
	EXPECT_FALSE(Bots.Parameters[0].bOmittable);
	EXPECT_EQ(OptionValues(Bots.Parameters[0]), std::vector<std::string>({"8"}));

	// Omittable: a line may stop before the value, so the current value is no default.
	const FQel_ConsoleCommand Rounds = QelConsole::DescribeCommand(Player, TEXT("catalogue.test.rounds"));
	EXPECT_EQ(Rounds.Origin, EQel_ConsoleOrigin::Unreal);
	ASSERT_EQ(Rounds.Parameters.Num(), 1);
	EXPECT_TRUE(Rounds.Parameters[0].bOmittable);
	EXPECT_FALSE(Rounds.Parameters[0].DefaultValue.IsSet());

	const FQel_ConsoleCommand Reset = QelConsole::DescribeCommand(Player, TEXT("resetarena"));
	EXPECT_TRUE(Reset.Definition.IsValid());
	EXPECT_EQ(U8(Reset.Help), "Starts the round again.");
	// A declaration with an alias and a help text but no arguments leaves the command's line
	// unchecked, so it is passed through and has no parameters.
	EXPECT_TRUE(Reset.bPassThrough);
	EXPECT_TRUE(Reset.Parameters.IsEmpty());

	// A command with declared arguments has them counted and checked.
	const FQel_ConsoleCommand Kick = QelConsole::DescribeCommand(Player, TEXT("catalogue.test.kick"));
	EXPECT_FALSE(Kick.bPassThrough);
	ASSERT_EQ(ParameterNames(Kick), std::vector<std::string>({"Player"}));
	EXPECT_EQ(U8(Kick.Parameters[0].Type), "FString");
}

TEST_F(CommandCatalogue, HandlerDeclarationDescribesItsArgumentsFromTheHandler)
{
	// Built by hand because DeclareCheat gives its handler only the execution, and this command
	// needs three arguments more.
	FAngelscriptClassBuilder Cheat(TEXT("CatalogueSpawnerCheat"), UQel_ConsoleCheat::StaticClass());
	Cheat.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
		{
			Command->Name(TEXT("Spawner"))
				->Help(TEXT("Spawns things."))
				->ExecuteByName(TEXT("Spawn"))
				->OnServer()
				->Arg(TEXT("Count"), UQel_ConsoleArgs::Int()->Default(2))
				->Arg(TEXT("Mode"), UQel_ConsoleArgs::String()->Default(TEXT("calm")))
				->Arg(TEXT("bLoud"), UQel_ConsoleArgs::Bool()->Choice(true, TEXT("On")));
		});
	// The names follow the order of the lambda's parameters and match those given to Arg, which is
	// how types from the handler meet defaults and choices from the declaration.
	Cheat.Method(TEXT("Spawn"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, int32 Count, FString Mode, bool bLoud) {},
		TEXT("Execution"), TEXT("Count"), TEXT("Mode"), TEXT("bLoud"));
	Cheat.Register();
	ASSERT_EQ(U8(ValidationErrors()), "");

	const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, TEXT("spawner"));
	EXPECT_EQ(U8(Entry.Name), "Spawner");
	EXPECT_EQ(U8(Entry.Help), "Spawns things.");
	EXPECT_EQ(U8(Entry.Owner), "");
	EXPECT_EQ(Entry.Origin, EQel_ConsoleOrigin::Project);
	EXPECT_TRUE(Entry.bServer);
	// The three flags are tested in one check: a command with its own handler is neither passed
	// through nor an Exec function nor a variable.
	EXPECT_FALSE(Entry.bPassThrough || Entry.bExecFunction || Entry.bVariable);
	// The execution context is no argument.
	ASSERT_EQ(ParameterNames(Entry), std::vector<std::string>({"Count", "Mode", "bLoud"}));

	const FQel_ConsoleParameter& Count = Entry.Parameters[0];
	EXPECT_EQ(U8(Count.Type), "int32");
	EXPECT_TRUE(Count.bNumeric);
	// Defaults are held as text whatever the type, so the declared integer 2 is read back as "2".
	EXPECT_EQ(U8(*Count.DefaultValue), "2");

	const FQel_ConsoleParameter& Mode = Entry.Parameters[1];
	EXPECT_EQ(U8(Mode.Type), "FString");
	EXPECT_EQ(U8(*Mode.DefaultValue), "calm");
	EXPECT_FALSE(Mode.bNumeric);

	// A boolean offers its declared values first, then the boolean words it lacks, each value once.
	const FQel_ConsoleParameter& Loud = Entry.Parameters[2];
	EXPECT_EQ(U8(Loud.Type), "bool");
	EXPECT_FALSE(Loud.bNumeric);
	// The declared true stands first. Of the words false, true, 0 and 1, true is already there, so
	// the other three follow in that order. The label On stays with the declared option.
	EXPECT_EQ(OptionValues(Loud), std::vector<std::string>({"true", "false", "0", "1"}));
	EXPECT_EQ(OptionLabels(Loud), std::vector<std::string>({"On", "false", "0", "1"}));
}

TEST_F(CommandCatalogue, CompletionOnlyDeclarationPassesTheLineThroughWithTheSuggestionArguments)
{
	FConsoleObjects Objects;
	// Registered without a help text, so the help expected below can only come from the function.
	Objects.Command(TEXT("catalogue.test.ability"));
	Objects.Command(TEXT("catalogue.test.reset"), TEXT("Resets the arena."));
	DeclareDefinitions(TEXT("CatalogueCompletion"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.AbilitySystemAlias(TEXT("catalogue.test.ability"), UCatalogueTestCheatManager::StaticClass(), TEXT("Teleport"));
			// The argument here serves completion only. Unlike one given through DescribeConsole,
			// it does not stop the line from being passed through.
			Registry.SuggestConsole(TEXT("catalogue.test.reset"))->Arg(TEXT("Arena"), UQel_ConsoleArgs::String()->Choice(TEXT("Dust")));
		});
	ASSERT_EQ(U8(ValidationErrors()), "");

	const FQel_ConsoleCommand Ability = QelConsole::DescribeCommand(Player, TEXT("catalogue.test.ability"));
	EXPECT_TRUE(Ability.Definition.IsValid());
	EXPECT_TRUE(Ability.bPassThrough);
	EXPECT_EQ(U8(Ability.Help), "Moves the player to a named place.");
	EXPECT_EQ(ParameterNames(Ability), std::vector<std::string>({"Destination"}));
	// The function supplies help and parameters, but the line still goes to the console command,
	// so the entry must not point to the function.
	EXPECT_FALSE(Ability.Function.IsValid());

	const FQel_ConsoleCommand Reset = QelConsole::DescribeCommand(Player, TEXT("catalogue.test.reset"));
	EXPECT_TRUE(Reset.bPassThrough);
	EXPECT_EQ(U8(Reset.Help), "Resets the arena.");
	ASSERT_EQ(ParameterNames(Reset), std::vector<std::string>({"Arena"}));
	EXPECT_EQ(OptionValues(Reset.Parameters[0]), std::vector<std::string>({"Dust"}));
}

TEST_F(CommandCatalogue, DeclaredKindsTypeTheArgumentsOfAConsoleCommand)
{
	FAngelscriptClassBuilder Provider(TEXT("CatalogueArenaValues"), UQel_ConsoleValueProvider::StaticClass());
	Provider.Default(TEXT("TypeId"), TEXT("ArenaName"));
	UClass* ProviderClass = Provider.Register();
	FConsoleObjects Objects;
	Objects.Command(TEXT("catalogue.test.spawn"), TEXT("Spawns a wave."));
	DeclareDefinitions(TEXT("CatalogueWave"), [ProviderClass](UQel_ConsoleRegistry& Registry)
		{
			// A console command has no reflected parameters, so the types can come only from the
			// declared kinds: Int gives "int" and Float gives "double".
			Registry.DescribeConsole(TEXT("catalogue.test.spawn"))
				->Arg(TEXT("Count"), UQel_ConsoleArgs::Int())
				->Arg(TEXT("Scale"), UQel_ConsoleArgs::Float())
				->Arg(TEXT("bLoud"), UQel_ConsoleArgs::Bool()->Choice(true, TEXT("Loud")))
				->Arg(TEXT("Arena"), UQel_ConsoleArgs::Custom(ProviderClass))
				->Arg(TEXT("Note"), UQel_ConsoleArgs::String());
		});
	ASSERT_EQ(U8(ValidationErrors()), "");

	const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, TEXT("catalogue.test.spawn"));
	EXPECT_FALSE(Entry.bPassThrough);
	struct FCase
	{
		std::string Name;
		std::string Type;
		bool bNumeric;
		std::vector<std::string> Values;
	};
	// A custom kind leaves the type to its provider.
	const FCase Cases[] = {
		{"Count", "int", true, {}},
		{"Scale", "double", true, {}},
		{"bLoud", "bool", false, {"true", "false", "0", "1"}},
		{"Arena", "", false, {}},
		{"Note", "FString", false, {}},
	};
	// Ends the test on a different count, since the loop uses the parameter's index to read Cases.
	ASSERT_EQ(Entry.Parameters.Num(), static_cast<int32>(std::size(Cases)));
	for (int32 Index = 0; Index < Entry.Parameters.Num(); ++Index)
	{
		const FQel_ConsoleParameter& Parameter = Entry.Parameters[Index];
		const FCase& Case = Cases[Index];
		EXPECT_EQ(U8(Parameter.Name), Case.Name);
		EXPECT_EQ(U8(Parameter.Type), Case.Type) << Case.Name;
		EXPECT_EQ(Parameter.bNumeric, Case.bNumeric) << Case.Name;
		EXPECT_EQ(OptionValues(Parameter), Case.Values) << Case.Name;
		EXPECT_TRUE(Parameter.Declared.IsValid()) << Case.Name;
		// None of the arguments declares a default, and a choice such as true for bLoud must not
		// be taken for one.
		EXPECT_FALSE(Parameter.DefaultValue.IsSet()) << Case.Name;
	}
}

// Checks the rule behind the boolean options by itself: the words false, true, 0 and 1 are
// appended in that order, and one that is already offered in any case is skipped.
TEST(BooleanChoices, FollowTheOptionsAlreadyOfferedWithoutRepeatingOneInAnyCase)
{
	struct FCase
	{
		std::vector<const TCHAR*> Existing;
		std::vector<std::string> Values;
	};
	// In the last case 1 and False are already there, so only true and 0 are added, giving 1,
	// False, true, 0. Existing options keep their place and spelling.
	const FCase Cases[] = {
		{{}, {"false", "true", "0", "1"}},
		{{TEXT("on"), TEXT("TRUE")}, {"on", "TRUE", "false", "0", "1"}},
		{{TEXT("1"), TEXT("False")}, {"1", "False", "true", "0"}},
	};
	for (const FCase& Case : Cases)
	{
		// A new parameter for each case, because AddBooleanChoices appends to the options it
		// finds.
		FQel_ConsoleParameter Parameter;
		for (const TCHAR* Value : Case.Existing)
		{
			Parameter.Options.AddDefaulted_GetRef().Value = Value;
		}
		QelConsole::AddBooleanChoices(Parameter);
		EXPECT_EQ(OptionValues(Parameter), Case.Values);
		// The words added are their own labels.
		EXPECT_EQ(U8(Parameter.Options.Last().Label), Case.Values.back());
	}
}
