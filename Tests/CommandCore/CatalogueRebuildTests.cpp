// A session's catalogue built again after each kind of change to what it is read from, against a catalogue
// built from scratch: nothing it keeps from one build to the next may outlive what it was read from.
#include "CatalogueTestFixture.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Qel_ConsoleSchema.h"

#include <ostream>

using namespace CatalogueTest;

namespace
{
	// What every case starts from: console objects of each kind (one whose value lives in the caller's
	// storage), a declaration over one of them, a declared command whose names the registry registered,
	// and auto-complete records that give a command an argument and a variable without help its help. In
	// registration order, which is the order of their entries.
	struct FCatalogueInputs
	{
		APlayerController* Player = nullptr;
		FConsoleObjects Objects;
		int32 Rounds = 3;
		IConsoleVariable* Fog = Objects.Variable(TEXT("catalogue.test.fog"), true, TEXT("Draws fog."));
		IConsoleVariable* Bots = Objects.Variable(TEXT("catalogue.test.bots"), 4, TEXT("Bots per team."));
		IConsoleVariable* Scale = Objects.Variable(TEXT("catalogue.test.scale"), 1.5f, TEXT("Scales the arena."));
		IConsoleVariable* Motd = Objects.Variable(TEXT("catalogue.test.motd"), TEXT("Have fun"), TEXT("Message of the day."));
		IConsoleVariable* Lives = Objects.Variable(TEXT("catalogue.test.lives"), 3, TEXT(""));
		IConsoleVariable* RoundsVariable = Objects.VariableRef(TEXT("catalogue.test.rounds"), Rounds, TEXT("Rounds per match."));
		IConsoleVariable* Teams = Objects.Variable(TEXT("catalogue.test.teams"), 2, TEXT("Teams per match."));
		IConsoleCommand* Reset = Objects.Command(TEXT("catalogue.test.reset"), TEXT("Resets the arena."));
		TArray<IConsoleVariable*> Many;
	};

	struct FCatalogueChange
	{
		const char* Name;
		TFunction<void(FCatalogueInputs&)> Change;
		// The visible entry the change is about, and what it shows afterwards (see Shown).
		const TCHAR* Entry;
		std::string Expected;
		// Run before the first build where the case starts from something else.
		TFunction<void(FCatalogueInputs&)> Before = nullptr;
		// A second change, with a build between the two.
		TFunction<void(FCatalogueInputs&)> Then = nullptr;
	};

	void PrintTo(const FCatalogueChange& Change, std::ostream* Out)
	{
		*Out << Change.Name;
	}

	// The entry as "Name: Help = Default [Options]" for its first argument ("-" for no default), with
	// "(declared)" when a declaration merged into it; "none" when no visible entry has the name.
	std::string Shown(const TArray<FQel_ConsoleCommand>& Catalogue, const TCHAR* Name)
	{
		const FQel_ConsoleCommand* Entry = nullptr;
		for (const FQel_ConsoleCommand& Candidate : Catalogue)
		{
			if (!Candidate.bShadowed && Candidate.Name.Equals(Name, ESearchCase::IgnoreCase))
			{
				Entry = &Candidate;
				break;
			}
		}
		if (!Entry)
		{
			return "none";
		}
		std::string Text = U8(Entry->Name) + ": " + U8(Entry->Help);
		if (!Entry->Parameters.IsEmpty())
		{
			const FQel_ConsoleParameter& First = Entry->Parameters[0];
			Text += " = " + (First.DefaultValue.IsSet() ? U8(*First.DefaultValue) : std::string("-")) + " [";
			for (const std::string& Value : OptionValues(First))
			{
				Text += (Text.back() == '[' ? "" : ",") + Value;
			}
			Text += "]";
		}
		return Entry->Definition.IsValid() ? Text + " (declared)" : Text;
	}

	void ReloadScripts()
	{
		QelConsole::ResetDefinitions();
		Registry().RegisterHandlers();
	}

	const FCatalogueChange Changes[] = {
		{"NothingChanged", [](FCatalogueInputs&) {}, TEXT("catalogue.test.fog"), "catalogue.test.fog: Draws fog. = true [false,true,0,1]"},

		// The console manager's objects.
		{"AVariableRegistered", [](FCatalogueInputs& In) { In.Objects.Variable(TEXT("catalogue.test.added"), 7, TEXT("Added later.")); },
			TEXT("catalogue.test.added"), "catalogue.test.added: Added later. = 7 []"},
		{"AVariableUnregisteredKeepingItsState", [](FCatalogueInputs& In) { IConsoleManager::Get().UnregisterConsoleObject(In.Scale, true); },
			TEXT("catalogue.test.scale"), "none"},
		{"AVariableUnregisteredForGood", [](FCatalogueInputs& In) { IConsoleManager::Get().UnregisterConsoleObject(In.Fog, false); },
			TEXT("catalogue.test.fog"), "none"},
		{"ANameRegisteredAgainAsAnotherKind",
			[](FCatalogueInputs& In)
			{
				IConsoleManager::Get().UnregisterConsoleObject(In.Fog, true);
				In.Objects.Command(TEXT("catalogue.test.fog"), TEXT("Now a command."));
			},
			TEXT("catalogue.test.fog"), "catalogue.test.fog: Now a command."},
		{"ANameRegisteredAgainInAnotherCase",
			[](FCatalogueInputs& In)
			{
				IConsoleManager::Get().UnregisterConsoleObject(In.Scale, false);
				In.Objects.Variable(TEXT("Catalogue.Test.Scale"), 1.5f, TEXT("Scales the arena."));
			},
			TEXT("catalogue.test.scale"), "Catalogue.Test.Scale: Scales the arena. = 1.5 []"},
		{"AVariableRevivedWithOtherHelpAndValue",
			[](FCatalogueInputs& In)
			{
				IConsoleManager::Get().UnregisterConsoleObject(In.Motd, true);
				In.Objects.Variable(TEXT("catalogue.test.motd"), TEXT("Good luck"), TEXT("The message of the day."));
			},
			TEXT("catalogue.test.motd"), "catalogue.test.motd: The message of the day. = Good luck []"},
		{"HelpReplacedByOneOfTheSameLength", [](FCatalogueInputs& In) { In.Fog->SetHelp(TEXT("Draws mist")); },
			TEXT("catalogue.test.fog"), "catalogue.test.fog: Draws mist = true [false,true,0,1]"},
		{"HelpCutToItsStart", [](FCatalogueInputs& In) { In.Fog->SetHelp(TEXT("Draws")); },
			TEXT("catalogue.test.fog"), "catalogue.test.fog: Draws = true [false,true,0,1]"},
		{"HelpExtendedPastItsEnd", [](FCatalogueInputs& In) { In.Fog->SetHelp(TEXT("Draws fog. And mist.")); },
			TEXT("catalogue.test.fog"), "catalogue.test.fog: Draws fog. And mist. = true [false,true,0,1]"},
		{"HelpEmptied", [](FCatalogueInputs& In) { In.Bots->SetHelp(TEXT("")); },
			TEXT("catalogue.test.bots"), "catalogue.test.bots:  = 4 []"},
		{"FlagsChanged", [](FCatalogueInputs& In) { In.Bots->SetFlags(ECVF_Cheat | ECVF_ReadOnly); },
			TEXT("catalogue.test.bots"), "catalogue.test.bots: Bots per team. = 4 []"},
		// Rows of objects gone for good are dropped in time; the rest still follow their objects.
		{"ManyVariablesGoneForGoodThenAHelpChanged",
			[](FCatalogueInputs& In)
			{
				for (IConsoleVariable* Variable : In.Many)
				{
					IConsoleManager::Get().UnregisterConsoleObject(Variable, false);
				}
			},
			TEXT("catalogue.test.fog"), "catalogue.test.fog: Draws mist = true [false,true,0,1]",
			[](FCatalogueInputs& In)
			{
				for (int32 Index = 0; Index < 3000; ++Index)
				{
					In.Many.Add(In.Objects.Variable(*FString::Printf(TEXT("catalogue.test.many.%d"), Index), Index, TEXT("One of many.")));
				}
			},
			[](FCatalogueInputs& In) { In.Fog->SetHelp(TEXT("Draws mist")); }},
		// The entries after it move up by one and back, the declared one's over its neighbour's.
		{"AVariableUnregisteredAndRevivedAheadOfADeclaredOne", [](FCatalogueInputs& In) { IConsoleManager::Get().UnregisterConsoleObject(In.Lives, true); },
			TEXT("catalogue.test.rounds"), "catalogue.test.rounds: Rounds per match. = 3 []", nullptr,
			[](FCatalogueInputs& In) { In.Objects.Variable(TEXT("catalogue.test.lives"), 3, TEXT("")); }},

		// Values, each kind read in its own way.
		{"ABoolValueSet", [](FCatalogueInputs& In) { In.Fog->Set(false); },
			TEXT("catalogue.test.fog"), "catalogue.test.fog: Draws fog. = false [false,true,0,1]"},
		{"AnIntValueSet", [](FCatalogueInputs& In) { In.Bots->Set(6); },
			TEXT("catalogue.test.bots"), "catalogue.test.bots: Bots per team. = 6 []"},
		{"AFloatValueSet", [](FCatalogueInputs& In) { In.Scale->Set(0.25f); },
			TEXT("catalogue.test.scale"), "catalogue.test.scale: Scales the arena. = 0.25 []"},
		{"ATextValueSetToOneOfTheSameLength", [](FCatalogueInputs& In) { In.Motd->Set(TEXT("Good run")); },
			TEXT("catalogue.test.motd"), "catalogue.test.motd: Message of the day. = Good run []"},
		{"AValueChangedInItsOwnStorageWithoutASet", [](FCatalogueInputs& In) { In.Rounds = 5; },
			TEXT("catalogue.test.rounds"), "catalogue.test.rounds: Rounds per match. = 5 []"},
		{"ADeclaredVariablesValueSet", [](FCatalogueInputs& In) { In.Teams->Set(3); },
			TEXT("catalogue.test.teams"), "catalogue.test.teams: Declared teams. = 3 [] (declared)"},

		// The registry: a script reload makes a new one from the declarations of that time.
		{"ADeclarationAddedByAScriptReload",
			[](FCatalogueInputs&)
			{
				DeclareDefinitions(TEXT("CatalogueRebuildLaterDeclarations"), [](UQel_ConsoleRegistry& Registry) { Registry.DescribeConsole(TEXT("catalogue.test.fog"))->Help(TEXT("Declared fog.")); });
				ReloadScripts();
			},
			TEXT("catalogue.test.fog"), "catalogue.test.fog: Declared fog. = true [false,true,0,1] (declared)"},
		{"ADeclarationRemovedByAScriptReload",
			[](FCatalogueInputs&)
			{
				FAngelscriptClassGenerator::RemoveClass(TEXT("CatalogueRebuildDeclarations"));
				ReloadScripts();
			},
			TEXT("catalogue.test.teams"), "catalogue.test.teams: Teams per match. = 2 []"},
		{"TheSameDeclarationsReloaded", [](FCatalogueInputs&) { ReloadScripts(); },
			TEXT("catalogue.test.teams"), "catalogue.test.teams: Declared teams. = 2 [] (declared)"},
		{"TheRegistrysNamesUnregistered", [](FCatalogueInputs&) { Registry().UnregisterHandlers(); },
			TEXT("gm"), "gm:  (declared)"},
		{"TheRegistrysNamesRegistered", [](FCatalogueInputs&) { Registry().RegisterHandlers(); },
			TEXT("gm"), "gm:  (declared)", [](FCatalogueInputs&) { Registry().UnregisterHandlers(); }},

		// The engine's auto-complete sources.
		{"ShowFlagsReplaced", [](FCatalogueInputs&) { FEngineShowFlags::SetShowFlagNames({TEXT("Decals"), TEXT("Fog")}); },
			TEXT("Show"), "Show:  = - [Decals,Fog]"},
		{"StatGroupsReplaced", [](FCatalogueInputs&) { FStatGroupGameThreadNotifier::Get().SetStatGroupNames({FName(TEXT("STATGROUP_Net"))}); },
			TEXT("Stat"), "Stat:  = - [Net]"},
		{"AutoCompleteRecordsRemoved", [](FCatalogueInputs&) { GetMutableDefault<UConsoleSettings>()->ManualAutoCompleteList.Reset(); },
			TEXT("catalogue.test.lives"), "catalogue.test.lives:  = 3 []"},

		// The player's receivers: every console object's entry moves to another place in the catalogue.
		{"TheCheatManagerGone", [](FCatalogueInputs& In) { In.Player->CheatManager = nullptr; },
			TEXT("Teleport"), "none"},
		{"ACheatManagerAdded", [](FCatalogueInputs& In) { In.Player->CheatManager = NewObject<UCatalogueTestCheatManager>(In.Player); },
			TEXT("Teleport"), "Teleport: Moves the player to a named place. = - []", [](FCatalogueInputs& In) { In.Player->CheatManager = nullptr; }},
		// The first console objects' entries become Exec functions' and then console objects' again.
		{"ACheatManagerAddedAndGoneAgain", [](FCatalogueInputs& In) { In.Player->CheatManager = NewObject<UCatalogueTestCheatManager>(In.Player); },
			TEXT("Teleport"), "none", [](FCatalogueInputs& In) { In.Player->CheatManager = nullptr; },
			[](FCatalogueInputs& In) { In.Player->CheatManager = nullptr; }},
	};

	class CatalogueRebuild : public CommandCatalogue, public ::testing::WithParamInterface<FCatalogueChange>
	{
	};
}

TEST_P(CatalogueRebuild, GivesWhatABuildFromScratchGives)
{
	const FCatalogueChange& Case = GetParam();
	FCatalogueInputs Inputs;
	Inputs.Player = Player;
	DeclareDefinitions(TEXT("CatalogueRebuildDeclarations"), [](UQel_ConsoleRegistry& Registry)
		{
			Registry.DescribeConsole(TEXT("catalogue.test.teams"))->Alias(TEXT("teams"))->Help(TEXT("Declared teams."));
		});
	DeclareCheat(TEXT("CatalogueRebuildCheat"), [](UQel_ConsoleCommandBuilder& Command)
		{
			Command.Name(TEXT("GodMode"))->Alias(TEXT("gm"))->ExecuteByName(TEXT("Run"))->Local();
		});
	ASSERT_EQ(U8(ValidationErrors()), "");
	Registry().RegisterHandlers();
	ASSERT_TRUE(Registry().OwnsRegistration(TEXT("gm")));
	GetMutableDefault<UConsoleSettings>()->ManualAutoCompleteList = {
		Record(TEXT("catalogue.test.reset Arena"), TEXT("Resets one arena.")),
		Record(TEXT("catalogue.test.lives"), TEXT("Lives per round.")),
	};
	if (Case.Before)
	{
		Case.Before(Inputs);
	}

	// Twice, so that the rebuild after the change starts from what an earlier rebuild kept.
	FQel_ConsoleCatalogue Catalogue;
	Catalogue.Build(Player);
	Catalogue.Build(Player);
	Case.Change(Inputs);
	Catalogue.Build(Player);
	if (Case.Then)
	{
		Case.Then(Inputs);
		Catalogue.Build(Player);
	}
	const TArray<FQel_ConsoleCommand>& Rebuilt = Catalogue.GetEntries();
	EXPECT_EQ(Shown(Rebuilt, Case.Entry), Case.Expected);

	QelConsole::ResetDescriptionCache();
	const TArray<FQel_ConsoleCommand> Fresh = Build();
	ASSERT_EQ(Rebuilt.Num(), Fresh.Num());
	for (int32 Index = 0; Index < Fresh.Num(); ++Index)
	{
		ExpectSameEntry(Rebuilt[Index], Fresh[Index]);
	}
}

INSTANTIATE_TEST_SUITE_P(EachKindOfChange, CatalogueRebuild, ::testing::ValuesIn(Changes), [](const ::testing::TestParamInfo<FCatalogueChange>& Info) { return std::string(Info.param.Name); });
