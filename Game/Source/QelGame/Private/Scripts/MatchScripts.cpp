/*
 * Declares the match side of the console: value providers for teams and maps, a server command to
 * join a team, and descriptions laid over native console objects. Each provider has two halves
 * that must agree: Complete lists the options, and ResolveValue turns typed text into the spelling
 * that is passed on, or into an error. The join command finds its team provider by class name when
 * Define runs, and its handler then receives the team as text.
 */
#include "Scripts/QelGameScriptThemes.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleAssetValues.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"
#include "UObject/PrimaryAssetId.h"

namespace
{
	struct FTeam
	{
		const TCHAR* Name;
		const TCHAR* Detail;
	};

	// Name is both the label shown and the value passed on. The squad table in the argument
	// scripts refers to Red and Blue by these names, and the error text in ResolveValue spells out
	// all three, so a change here has to be made there too.
	const FTeam Teams[] = {
		{TEXT("Red"), TEXT("Attackers")},
		{TEXT("Blue"), TEXT("Defenders")},
		{TEXT("Spectators"), TEXT("Watch the match without playing")},
	};

	// The class is looked up at the moment of the call. That is why it is called inside Define and
	// not while the builders are being made, when the script classes may not be registered yet.
	TSubclassOf<UQel_ConsoleValueProvider> ScriptProvider(const TCHAR* ClassName)
	{
		return TSubclassOf<UQel_ConsoleValueProvider>(FAngelscriptClassGenerator::FindClass(ClassName));
	}

	// Gives "nobody" both for a null execution and for one without a player.
	FString PlayerName(const UQel_ConsoleExecution* Execution)
	{
		const APlayerController* Player = Execution ? Execution->Player.Get() : nullptr;
		return Player ? Player->GetName() : FString(TEXT("nobody"));
	}

	// A provider over a fixed list: every team is offered, and a typed team is accepted in any case and passed
	// on in its own spelling.
	FAngelscriptClassBuilder TeamValues()
	{
		FAngelscriptClassBuilder Class(TEXT("TeamValues"), UQel_ConsoleValueProvider::StaticClass());
		Class.Default(TEXT("TypeId"), TEXT("Team"));
		Class.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
			{
				TArray<FQel_ConsoleOption> Options;
				for (const FTeam& Team : Teams)
				{
					FQel_ConsoleOption& Option = Options.AddDefaulted_GetRef();
					Option.Value = Team.Name;
					Option.Label = Team.Name;
					Option.Detail = Team.Detail;
					Option.Identity = FName(Team.Name);
					Option.Resolution = EQel_ConsoleValueStatus::Resolved;
				}
				return Options;
			});
		// Typing "blue" returns "Blue" with bValid left at its default; "green" comes back as
		// typed, with bValid false and an error.
		Class.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query, const FString& Value)
			{
				FQel_ConsoleValueResult Result;
				for (const FTeam& Team : Teams)
				{
					if (Value.Equals(Team.Name, ESearchCase::IgnoreCase))
					{
						Result.Value = Team.Name;
						return Result;
					}
				}
				Result.bValid = false;
				Result.Value = Value;
				Result.Error = FString::Printf(TEXT("Unknown team \"%s\"; the teams are Red, Blue and Spectators."), *Value);
				return Result;
			});
		return Class;
	}

	// A provider over primary assets: the maps the asset manager lists, fetched again every five seconds.
	FAngelscriptClassBuilder MapValues()
	{
		FAngelscriptClassBuilder Class(TEXT("MapValues"), UQel_ConsoleValueProvider::StaticClass());
		Class.Default(TEXT("TypeId"), TEXT("Map"));
		Class.Defaults<UQel_ConsoleValueProvider>([](UQel_ConsoleValueProvider* Defaults) { Defaults->RefreshSeconds = 5.0f; });
		Class.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
			{
				return UQel_ConsoleAssetValues::Enumerate(FPrimaryAssetType(TEXT("Map")));
			});
		Class.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query, const FString& Value)
			{
				FQel_ConsoleValueResult Result;
				// Enumerates again for each value instead of reusing what Complete returned, so a
				// map is checked against the asset manager's present list. The first match wins.
				for (const FQel_ConsoleOption& Option : UQel_ConsoleAssetValues::Enumerate(FPrimaryAssetType(TEXT("Map"))))
				{
					// A map may be typed by its value or by its identity, but Option.Value is what
					// gets passed on either way.
					if (Value.Equals(Option.Value, ESearchCase::IgnoreCase) || Value.Equals(Option.Identity.ToString(), ESearchCase::IgnoreCase))
					{
						Result.Value = Option.Value;
						return Result;
					}
				}
				Result.bValid = false;
				Result.Value = Value;
				Result.Error = FString::Printf(TEXT("Unknown map \"%s\"."), *Value);
				return Result;
			});
		return Class;
	}

	// A cheat: one command whose handler lives in the same class and runs on the server.
	FAngelscriptClassBuilder JoinTeamCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("JoinTeamCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
			{
				// The handler is given as text here and has to match the name passed to Method
				// below.
				Command->Name(TEXT("JoinTeam"))
					->Help(TEXT("Moves your player to another team."))
					->OnServer()
					->ExecuteByName(TEXT("Run"))
					->ArgProvider(TEXT("Team"), ScriptProvider(TEXT("TeamValues")));
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, const FString& Team)
			{
				Execution->Write(FString::Printf(TEXT("%s joined team %s."), *PlayerName(Execution), *Team));
			}, TEXT("Execution"), TEXT("Team"));
		return Class;
	}

	// Declarations over console objects that the game registers natively.
	FAngelscriptClassBuilder MatchDefinitions()
	{
		FAngelscriptClassBuilder Class(TEXT("MatchDefinitions"), UQel_ConsoleDefinitions::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry)
			{
				// The object is found by its console name, so this text has to stay equal to the
				// name the native code registers.
				Registry->DescribeConsole(TEXT("pw.Match.RoundSeconds"))
					->Help(TEXT("Length of a round, in seconds."))
					->Arg(TEXT("Value"), UQel_ConsoleArgs::Int()->Range(30, 3600)->Example(300, TEXT("Five minutes")));
				Registry->DescribeConsole(TEXT("pw.Player.MoveSpeed"))
					->Arg(TEXT("Value"), UQel_ConsoleArgs::Float()->Range(0, 2000)->Example(600, TEXT("Walking"))->Example(1200, TEXT("Sprinting")));
				Registry->DescribeConsole(TEXT("pw.Match.Restart"))->Alias(TEXT("RestartMatch"));
			});
		return Class;
	}
}

namespace QelGameScripts
{
	void AddMatchScripts(TArray<FAngelscriptClassBuilder>& Out)
	{
		// The argument scripts also look up TeamValues by name, so renaming it affects the
		// JoinSquad command as well as JoinTeam.
		Out.Add(TeamValues());
		Out.Add(MapValues());
		Out.Add(JoinTeamCheat());
		Out.Add(MatchDefinitions());
	}
}
