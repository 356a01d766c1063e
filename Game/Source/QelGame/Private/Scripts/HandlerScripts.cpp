#include "Scripts/QelGameScriptThemes.h"

#include "Containers/Ticker.h"
#include "GameFramework/PlayerController.h"
#include "QelGameCheats.h"
#include "Qel_ConsoleSchema.h"

namespace
{
	// Each way the console carries out a declared command, once:
	// - "AudioPriority" declares the one argument of an engine console command, which runs with it;
	// - "JumpHeight" and "Score" are aliases of native Exec functions, on the player's pawn and on a
	//   cheat-manager extension; the console finds the receiver and calls the function by its own name.
	FAngelscriptClassBuilder HandlerDefinitions()
	{
		FAngelscriptClassBuilder Class(TEXT("HandlerDefinitions"), UQel_ConsoleDefinitions::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry)
			{
				Registry->DescribeConsole(TEXT("AudioThread.TaskPriority"))
					->Alias(TEXT("AudioPriority"))
					->Arg(TEXT("Priority"), UQel_ConsoleArgs::String()
						->Choice(TEXT("High"))
						->Choice(TEXT("Normal"))
						->Choice(TEXT("BackgroundHigh"))
						->Choice(TEXT("BackgroundNormal"))
						->Choice(TEXT("BackgroundLow")));
				Registry->ExecByName(AQelGameCharacter::StaticClass(), TEXT("SetJumpHeight"))
					->Alias(TEXT("JumpHeight"))
					->Help(TEXT("How high your character jumps, in units."))
					->Arg(TEXT("Height"), UQel_ConsoleArgs::Float()->Range(0, 2000)->Example(420, TEXT("Default")));
				Registry->ExecByName(UQelGameCheats::StaticClass(), TEXT("AddScore"))
					->Alias(TEXT("Score"))
					->Help(TEXT("Adds points to your score."))
					->Arg(TEXT("Points"), UQel_ConsoleArgs::Int()->Range(-1000, 1000)->Example(100, TEXT("A round won")));
			});
		return Class;
	}

	// A script handler with one parameter of each kind a handler takes: text, name, integer, number,
	// boolean and enumeration (declared Inferred: its values come from the parameter's type).
	FAngelscriptClassBuilder SpawnBotCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("SpawnBotCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))
					->Help(TEXT("Spawns bots next to your player."))
					->Local()
					->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Label"), UQel_ConsoleArgs::String()->Example(TEXT("Red Baron"), TEXT("A name")))
					->Arg(TEXT("Squad"), UQel_ConsoleArgs::String()->Choice(TEXT("Alpha"))->Choice(TEXT("Bravo")))
					->Arg(TEXT("Count"), UQel_ConsoleArgs::Int()->Range(1, 16)->Default(1))
					->Arg(TEXT("Skill"), UQel_ConsoleArgs::Float()->Range(0, 1)->Default(0.5))
					->Arg(TEXT("bHostile"), UQel_ConsoleArgs::Bool()->Default(true))
					->Arg(TEXT("Temper"), UQel_ConsoleArgs::Inferred());
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, const FString& Label, FName Squad, int32 Count, float Skill, bool bHostile, EQelBotTemper Temper)
			{
				Execution->Write(FString::Printf(TEXT("Spawned %d %s bots \"%s\" in squad %s (skill %g, %s)."), Count, *StaticEnum<EQelBotTemper>()->GetNameStringByValue(static_cast<int64>(Temper)), *Label,
					*Squad.ToString(), Skill, bHostile ? TEXT("hostile") : TEXT("friendly")));
			}, TEXT("Execution"), TEXT("Label"), TEXT("Squad"), TEXT("Count"), TEXT("Skill"), TEXT("bHostile"), TEXT("Temper"));
		return Class;
	}

	// A handler that keeps its command open: it defers, counts down one step per frame, and completes.
	// Its output reaches the player as it is written; the run ends "Dispatched" after the last step.
	FAngelscriptClassBuilder CountdownCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("CountdownCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("Countdown"))
					->Help(TEXT("Counts down, one step per frame, then reports liftoff."))
					->Local()
					->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Steps"), UQel_ConsoleArgs::Int()->Range(1, 10)->Default(3));
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, int32 Steps)
			{
				Execution->Defer();
				Execution->Write(FString::Printf(TEXT("Counting down from %d."), Steps));
				int32 Remaining = Steps;
				// Bound weakly: a cancelled command is let go with its execution, and the step goes with it.
				FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(Execution, [Execution, Remaining](float) mutable
					{
						if (!Execution->IsActive())
						{
							return false;
						}
						if (Remaining > 0)
						{
							Execution->Write(FString::Printf(TEXT("%d..."), Remaining--));
							return true;
						}
						Execution->Write(TEXT("Liftoff."));
						Execution->Complete();
						return false;
					}));
			}, TEXT("Execution"), TEXT("Steps"));
		return Class;
	}
}

namespace QelGameScripts
{
	void AddHandlerScripts(TArray<FAngelscriptClassBuilder>& Out)
	{
		Out.Add(HandlerDefinitions());
		Out.Add(SpawnBotCheat());
		Out.Add(CountdownCheat());
	}
}
