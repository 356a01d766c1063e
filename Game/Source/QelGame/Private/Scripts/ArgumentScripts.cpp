#include "Scripts/QelGameScriptThemes.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"

namespace
{
	struct FSquad
	{
		const TCHAR* Team;
		const TCHAR* Name;
	};

	const FSquad Squads[] = {
		{TEXT("Red"), TEXT("Alpha")},
		{TEXT("Red"), TEXT("Bravo")},
		{TEXT("Blue"), TEXT("Charlie")},
		{TEXT("Blue"), TEXT("Delta")},
	};

	TSubclassOf<UQel_ConsoleValueProvider> ScriptProvider(const TCHAR* ClassName)
	{
		return TSubclassOf<UQel_ConsoleValueProvider>(FAngelscriptClassGenerator::FindClass(ClassName));
	}

	// The squads of the team the earlier argument names (every squad while no team is typed).
	bool InTeam(const FSquad& Squad, const FQel_ConsoleValueContext& Query)
	{
		return !Query.DependencyValue.IsSet() || Query.DependencyValue->Equals(Squad.Team, ESearchCase::IgnoreCase);
	}

	// A provider whose values depend on an earlier argument: it reads the team from DependencyValue, which
	// holds the team as the team provider resolved it.
	FAngelscriptClassBuilder SquadValues()
	{
		FAngelscriptClassBuilder Class(TEXT("SquadValues"), UQel_ConsoleValueProvider::StaticClass());
		Class.Default(TEXT("TypeId"), TEXT("Squad"));
		Class.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
			{
				TArray<FQel_ConsoleOption> Options;
				for (const FSquad& Squad : Squads)
				{
					if (InTeam(Squad, Query))
					{
						FQel_ConsoleOption& Option = Options.AddDefaulted_GetRef();
						Option.Value = Squad.Name;
						Option.Label = Squad.Name;
						Option.Detail = Squad.Team;
						Option.Resolution = EQel_ConsoleValueStatus::Resolved;
					}
				}
				return Options;
			});
		Class.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query, const FString& Value)
			{
				FQel_ConsoleValueResult Result;
				for (const FSquad& Squad : Squads)
				{
					if (Value.Equals(Squad.Name, ESearchCase::IgnoreCase) && InTeam(Squad, Query))
					{
						Result.Value = Squad.Name;
						return Result;
					}
				}
				Result.bValid = false;
				Result.Value = Value;
				Result.Error = Query.DependencyValue.IsSet() ? FString::Printf(TEXT("Team %s has no squad \"%s\"."), **Query.DependencyValue, *Value)
					: FString::Printf(TEXT("Unknown squad \"%s\"."), *Value);
				return Result;
			});
		return Class;
	}

	// An example provider: suggestions only; any text is still accepted.
	FAngelscriptClassBuilder GreetingValues()
	{
		FAngelscriptClassBuilder Class(TEXT("GreetingValues"), UQel_ConsoleValueProvider::StaticClass());
		Class.Default(TEXT("TypeId"), TEXT("Greeting"));
		Class.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
			{
				TArray<FQel_ConsoleOption> Options;
				for (const TCHAR* Greeting : {TEXT("Welcome to the arena"), TEXT("Good luck, have fun"), TEXT("Tournament night")})
				{
					FQel_ConsoleOption& Option = Options.AddDefaulted_GetRef();
					Option.Value = Greeting;
					Option.Label = Greeting;
				}
				return Options;
			});
		return Class;
	}

	// Two provider arguments, the second depending on the first.
	FAngelscriptClassBuilder JoinSquadCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("JoinSquadCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("JoinSquad"))
					->Help(TEXT("Moves your player into a squad of a team."))
					->OnServer()
					->ExecuteByName(TEXT("Run"))
					->ArgProvider(TEXT("Team"), ScriptProvider(TEXT("TeamValues")))
					->Arg(TEXT("Squad"), UQel_ConsoleArgs::Custom(ScriptProvider(TEXT("SquadValues")))->DependsOn(TEXT("Team")));
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, const FString& Team, const FString& Squad)
			{
				const APlayerController* Player = Execution->Player.Get();
				Execution->Write(FString::Printf(TEXT("%s joined squad %s of team %s."), Player ? *Player->GetName() : TEXT("nobody"), *Squad, *Team));
			}, TEXT("Execution"), TEXT("Team"), TEXT("Squad"));
		return Class;
	}

	// Three typed arguments, each normalised before the handler sees it: a choice takes its declared spelling,
	// an integer loses its sign and leading zeros, and the defaults fill in what the line leaves out.
	FAngelscriptClassBuilder SkyCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("SkyCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SetSky"))
					->Help(TEXT("Changes the sky over the arena."))
					->OnServer()
					->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Preset"), UQel_ConsoleArgs::String()->Choice(TEXT("Dawn"))->Choice(TEXT("Noon"))->Choice(TEXT("Dusk"))->Choice(TEXT("Night")))
					->Arg(TEXT("Hour"), UQel_ConsoleArgs::Int()->Range(0, 23)->Default(12))
					->Arg(TEXT("Clouds"), UQel_ConsoleArgs::Float()->Range(0, 1)->Default(0.2));
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, const FString& Preset, int32 Hour, float Clouds)
			{
				Execution->Write(FString::Printf(TEXT("The sky is now %s at %02d:00 with %g clouds."), *Preset, Hour, Clouds));
			}, TEXT("Execution"), TEXT("Preset"), TEXT("Hour"), TEXT("Clouds"));
		return Class;
	}

	// Declarations over console variables and commands: every way an argument of one can be declared.
	FAngelscriptClassBuilder ArgumentDefinitions()
	{
		FAngelscriptClassBuilder Class(TEXT("ArgumentDefinitions"), UQel_ConsoleDefinitions::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry)
			{
				// A variable's one argument is always named Value. With a declared default, typing the name
				// alone sets the variable to it.
				Registry->DescribeConsole(TEXT("pw.Audio.MusicVolume"))
					->Arg(TEXT("Value"), UQel_ConsoleArgs::Float()->Range(0, 1)->Default(0.8)->Example(0, TEXT("Muted")));
				Registry->DescribeConsole(TEXT("pw.Net.SimulatedLatencyMs"))
					->Arg(TEXT("Value"), UQel_ConsoleArgs::Int()->Choice(0, TEXT("None"))->Choice(50, TEXT("Nearby"))->Choice(150, TEXT("Abroad"))->Choice(300, TEXT("Satellite")));
				Registry->DescribeConsole(TEXT("qel.Sample.Greeting"))
					->Arg(TEXT("Value"), UQel_ConsoleArgs::String()->Examples(ScriptProvider(TEXT("GreetingValues"))));
				// Aliases that set a boolean variable to a fixed value: cheats, like server aliases.
				Registry->DescribeConsole(TEXT("pw.Player.InfiniteAmmo"))
					->AliasBool(TEXT("InfiniteAmmoOn"), true)
					->AliasBool(TEXT("InfiniteAmmoOff"), false);
				// An engine variable, checked whether or not the engine's table is loaded.
				Registry->DescribeConsole(TEXT("sg.ShadowQuality"))
					->Arg(TEXT("Value"), UQel_ConsoleArgs::Int()->Range(0, 4)->Example(0, TEXT("Low"))->Example(3, TEXT("Epic"))->Example(4, TEXT("Cinematic")));
				// Declared arguments make a console command's line checked; the last one may be left out.
				Registry->DescribeConsole(TEXT("qel.Sample.Echo"))
					->Alias(TEXT("Echo"), EQel_ConsoleRoute::Local)
					->Arg(TEXT("Text"), UQel_ConsoleArgs::String())
					->Arg(TEXT("Times"), UQel_ConsoleArgs::Int()->Range(1, 5)->OptionalOmitted());
				Registry->DescribeConsole(TEXT("pw.Game.ListPlayers"))->Alias(TEXT("ListServerPlayers"), EQel_ConsoleRoute::Server);
			});
		return Class;
	}
}

namespace QelGameScripts
{
	void AddArgumentScripts(TArray<FAngelscriptClassBuilder>& Out)
	{
		Out.Add(SquadValues());
		Out.Add(GreetingValues());
		Out.Add(JoinSquadCheat());
		Out.Add(SkyCheat());
		Out.Add(ArgumentDefinitions());
	}
}
