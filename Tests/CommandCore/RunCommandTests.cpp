/*
 * Runs declared console commands in a hosted standalone game and checks who received the call,
 * with which arguments, and what the run recorded. The fixture declares commands through script
 * classes made for one test; Run builds the registry, makes a recorded execution current while
 * RunCommand works, and dispatches it afterwards. RunCommand returns false when the line is left
 * to the caller and true when it was handled, even if handling ended in a warning or an error. The
 * tests go through its three kinds of target: an engine console command, an Exec function on one
 * of the player's objects, and a handler method. Registry, console objects, engine log and call
 * records outlive a test, so the destructor clears them.
 */
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "RunTestTypes.h"

#include "EngineTypePrinters.h"
#include "RecordedExecution.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Engine/World.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	// What one handler call received, written by the script handlers below.
	struct FHandlerCall
	{
		// Plain pointers that keep nothing alive: read them soon after the run, or while the
		// registry still holds the execution.
		UQel_ConsoleExecution* Execution = nullptr;
		UObject* Handler = nullptr;
		FString Label;
		FName Squad;
		int32 Count = 0;
		float Skill = 0.0f;
		bool bHostile = false;
		ERunTestTemper Temper = ERunTestTemper::Calm;
	};

	// A function static rather than a fixture member, so the script handlers can write to it
	// without holding the fixture. Tests that run several lines empty it in between.
	TArray<FHandlerCall>& HandlerCalls()
	{
		static TArray<FHandlerCall> Calls;
		return Calls;
	}

	using FDefine = std::function<void(UQel_ConsoleCommandBuilder*)>;
	using FRegistryDefine = std::function<void(UQel_ConsoleRegistry*)>;

	// A standalone game whose player has the run-test pawn and cheat manager, the log capture in the engine
	// log, and declarations made as script classes that leave again with the test.
	class RunCommand : public ::testing::Test
	{
	protected:
		RunCommand()
			: Host(MakeRunTestOptions())
			, Game(Host.StartStandalone())
		{
			// Drops declarations an earlier test may have left, so the registry is built anew from
			// the classes of this test.
			QelConsole::ResetDefinitions();
			// The engine log outlives the fixture, so the destructor has to take this device out
			// again before the member goes.
			GLog->AddOutputDevice(&Capture);
			// Keeps the arguments of each call as one array and writes them joined by bars, so a
			// test can see where one token ends. The lambda holds the fixture and must not stay
			// registered after it.
			EchoCommand = IConsoleManager::Get().RegisterConsoleCommand(TEXT("qel.RunTest.Echo"), TEXT("Writes its arguments."),
				FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda([this](const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
					{
						EchoArgs.Add(Args);
						EchoWorld = World;
						Ar.Logf(TEXT("echo %s"), *FString::Join(Args, TEXT("|")));
					}));
			IConsoleManager::Get().RegisterConsoleVariable(TEXT("qel.RunTest.Speed"), 1.0f, TEXT("A variable."));
		}

		// Takes the declarations down before the script classes they were made from, then the
		// console objects whose lambda points into this fixture.
		~RunCommand() override
		{
			QelConsole::ResetDefinitions();
			for (const FString& Name : ScriptClasses)
			{
				FAngelscriptClassGenerator::RemoveClass(Name);
			}
			for (const TCHAR* Name : {TEXT("qel.RunTest.Echo"), TEXT("qel.RunTest.Speed")})
			{
				// False asks the console manager not to keep the old state, so the next test
				// registers the names afresh.
				IConsoleManager::Get().UnregisterConsoleObject(Name, false);
			}
			GLog->RemoveOutputDevice(&Capture);
			FRunTestLog::Reset();
			HandlerCalls().Empty();
		}

		// A cheat (its own handler class) with a handler Run(Execution, Label, Squad, Count, Skill, bHostile,
		// Temper) that records what it received and then does Body.
		void DeclareCheat(const TCHAR* ClassName, FDefine Define, std::function<void(UQel_ConsoleExecution*)> Body = nullptr)
		{
			FAngelscriptClassBuilder Cheat(ClassName, UQel_ConsoleCheat::StaticClass());
			// Define is how the registry learns of the command; it runs when the registry is
			// built, not here.
			Cheat.Override(TEXT("Define"), [Define](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command) { Define(Command); });
			// The parameter names given at the end matter: a declared argument finds its parameter
			// by name, so they must match the names used in SpawnArguments.
			Cheat.Method(TEXT("Run"), [Body](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, const FString& Label, FName Squad, int32 Count, float Skill, bool bHostile, ERunTestTemper Temper)
				{
					// Filled by position, so the fields of FHandlerCall must keep this order. The
					// call is recorded before Body runs and is there whatever Body does with the
					// execution.
					HandlerCalls().Add({Execution, Self, Label, Squad, Count, Skill, bHostile, Temper});
					if (Body)
					{
						Body(Execution);
					}
				}, TEXT("Execution"), TEXT("Label"), TEXT("Squad"), TEXT("Count"), TEXT("Skill"), TEXT("bHostile"), TEXT("Temper"));
			Add(Cheat);
		}

		// For commands that need no handler class of their own, such as aliases of console
		// commands and Exec functions; one class may declare several.
		void DeclareDefinitions(const TCHAR* ClassName, FRegistryDefine Define)
		{
			FAngelscriptClassBuilder Definitions(ClassName, UQel_ConsoleDefinitions::StaticClass());
			Definitions.Override(TEXT("Define"), [Define](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry) { Define(Registry); });
			Add(Definitions);
		}

		// The spawn cheat with every parameter declared as an argument, in order.
		static void SpawnArguments(UQel_ConsoleCommandBuilder* Command)
		{
			// Squad is declared as text although the handler takes an FName, and Temper takes its
			// type from the handler's parameter, so both conversions get exercised.
			Command->Arg(TEXT("Label"), UQel_ConsoleArgs::String())
				->Arg(TEXT("Squad"), UQel_ConsoleArgs::String())
				->Arg(TEXT("Count"), UQel_ConsoleArgs::Int())
				->Arg(TEXT("Skill"), UQel_ConsoleArgs::Float())
				->Arg(TEXT("bHostile"), UQel_ConsoleArgs::Bool())
				->Arg(TEXT("Temper"), UQel_ConsoleArgs::Inferred());
		}

		// Fetches the current registry and fails the test if a declaration was rejected, which
		// would otherwise show up later as a line that is merely not handled.
		UQel_ConsoleRegistry* Registry()
		{
			UQel_ConsoleRegistry* Result = QelConsole::DefinitionRegistry();
			EXPECT_TRUE(Result->GetValidationErrors().IsEmpty()) << (Result->GetValidationErrors().IsEmpty() ? "" : Result->GetValidationErrors()[0].ToUtf8());
			return Result;
		}

		// Runs a line the way a runner does: a fresh execution current while RunCommand runs, then
		// dispatched and finished.
		bool Run(FRecordedRun& Recorded, const FString& Line, APlayerController* Controller)
		{
			// Done before the execution becomes current, so nothing written while the registry is
			// built can land in the recorded output.
			Registry();
			bool bHandled = false;
			{
				// The inner block ends the scope before Dispatch, so the run is no longer current
				// when it is finished.
				FQel_ConsoleOutputScope Running(&*Recorded.Execution);
				bHandled = QelConsole::RunCommand(Controller, Line);
			}
			Recorded.Dispatch();
			return bHandled;
		}
		bool Run(FRecordedRun& Recorded, const FString& Line) { return Run(Recorded, Line, Game.GetPlayerController()); }

		APlayerController* Controller() const { return Game.GetPlayerController(); }

		// Must stay above Game: members are initialised in the order of declaration, and Game
		// refers to what Host starts.
		FQelGameHost Host;
		FQelHostedGame& Game;
		FQel_ConsoleLogCapture Capture;
		IConsoleObject* EchoCommand = nullptr;
		TArray<TArray<FString>> EchoArgs;
		UWorld* EchoWorld = nullptr;

	private:
		void Add(const FAngelscriptClassBuilder& Builder)
		{
			// The name is noted before the class is added, so the destructor also removes a class
			// whose adding failed.
			ScriptClasses.Add(Builder.GetClassName());
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Builder));
		}

		TArray<FString> ScriptClasses;
	};

	// Declares one argument; the tests also pass two tokens to see what becomes of the surplus.
	void DescribeEcho(UQel_ConsoleRegistry* Registry)
	{
		Registry->DescribeConsole(TEXT("qel.RunTest.Echo"))->Alias(TEXT("Shout"))->Arg(TEXT("Words"), UQel_ConsoleArgs::String());
	}

	// For these lines the caller goes on by itself, so RunCommand must not have written or run
	// anything. qel.RunTest.Speed exists in the engine but has no declaration, which is what
	// counts here.
	TEST_F(RunCommand, ALineThatIsNoDeclaredCommandIsLeftToTheCaller)
	{
		DeclareDefinitions(TEXT("RunTestEchoDefinitions"), &DescribeEcho);
		for (const TCHAR* Line : {TEXT(""), TEXT("   "), TEXT("NoSuchCommand 1"), TEXT("qel.RunTest.Speed 2")})
		{
			FRecordedRun Recorded;
			EXPECT_FALSE(Run(Recorded, Line)) << FString(Line).ToUtf8();
			EXPECT_EQ(Recorded.Text(), FString()) << FString(Line).ToUtf8();
		}
		EXPECT_TRUE(EchoArgs.IsEmpty());
	}

	// Follows a line through an alias to the engine command behind it.
	TEST_F(RunCommand, ArgumentsDeclaredOverAnEngineCommandReachThatCommand)
	{
		DeclareDefinitions(TEXT("RunTestEchoDefinitions"), &DescribeEcho);
		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("shout \"two words\" 3")));
		ASSERT_EQ(EchoArgs.Num(), 1);
		// The quotes are gone and "two words" is still one argument. The second token arrives too,
		// although a single argument is declared.
		EXPECT_EQ(EchoArgs[0], TArray<FString>({TEXT("two words"), TEXT("3")}));
		EXPECT_EQ(EchoWorld, Game.GetWorld());
		// The engine's global log is the command's output device, so what it writes is the run's output.
		EXPECT_EQ(Recorded.Text(), FString(TEXT("[None] echo two words|3\n")));
		EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Dispatched")}));

		FRecordedRun WithoutController;
		// Without a controller the line is not handled, and the count below shows that the command
		// was not run a second time.
		EXPECT_FALSE(Run(WithoutController, TEXT("Shout now"), nullptr));
		EXPECT_EQ(EchoArgs.Num(), 1);
	}

	// A lone question mark asks the engine for help, so it must not be passed to the command as an
	// argument.
	TEST_F(RunCommand, AQuestionMarkAloneIsLeftToTheEngineCommandsOwnHelp)
	{
		DeclareDefinitions(TEXT("RunTestEchoDefinitions"), &DescribeEcho);
		FRecordedRun Help;
		EXPECT_FALSE(Run(Help, TEXT("Shout ?")));
		EXPECT_TRUE(EchoArgs.IsEmpty());

		FRecordedRun NotAlone;
		// With a second token it is no longer a request for help, and both marks arrive as plain
		// text.
		EXPECT_TRUE(Run(NotAlone, TEXT("Shout ? ?")));
		ASSERT_EQ(EchoArgs.Num(), 1);
		EXPECT_EQ(EchoArgs[0], TArray<FString>({TEXT("?"), TEXT("?")}));
	}

	// A line goes to an engine command from here only if the target exists, is a command and has
	// declared arguments; each declaration below lacks one of these.
	TEST_F(RunCommand, AnEngineCommandDeclarationFallsThroughWhenItsTargetCannotTakeTheArguments)
	{
		DeclareDefinitions(TEXT("RunTestTargetDefinitions"), [](UQel_ConsoleRegistry* Registry)
			{
				// Vanish points at a name nobody registered, Zoom at a variable instead of a
				// command, and Holler at a real command but without any declared argument.
				Registry->DescribeConsole(TEXT("qel.RunTest.Missing"))->Alias(TEXT("Vanish"))->Arg(TEXT("Words"), UQel_ConsoleArgs::String());
				Registry->DescribeConsole(TEXT("qel.RunTest.Speed"))->Alias(TEXT("Zoom"))->Arg(TEXT("Value"), UQel_ConsoleArgs::Float());
				Registry->DescribeConsole(TEXT("qel.RunTest.Echo"))->Alias(TEXT("Holler"));
			});
		for (const TCHAR* Line : {TEXT("Vanish now"), TEXT("Zoom 2"), TEXT("Holler now")})
		{
			FRecordedRun Recorded;
			EXPECT_FALSE(Run(Recorded, Line)) << FString(Line).ToUtf8();
		}
		EXPECT_TRUE(EchoArgs.IsEmpty());
	}

	TEST_F(RunCommand, AnUnregisteredEngineCommandIsNotRun)
	{
		DeclareDefinitions(TEXT("RunTestEchoDefinitions"), &DescribeEcho);
		// Builds the declarations while the command still exists, so the removal below happens
		// behind the registry's back.
		Registry();
		IConsoleManager::Get().UnregisterConsoleObject(TEXT("qel.RunTest.Echo"), true);
		FRecordedRun Recorded;
		// The target is looked up when the line runs, so the declaration does not reach for the
		// command object that was there when it was built.
		EXPECT_FALSE(Run(Recorded, TEXT("Shout now")));
		EXPECT_TRUE(EchoArgs.IsEmpty());
	}

	TEST_F(RunCommand, ATargetThatTheRegistryRegisteredItselfIsNotEnteredAgain)
	{
		DeclareDefinitions(TEXT("RunTestEchoDefinitions"), &DescribeEcho);
		UQel_ConsoleRegistry* Current = Registry();
		// Makes the registry put its own console commands into the console manager, among them one
		// for the alias Shout.
		Current->RegisterHandlers();
		// Without this the refusal below could have another cause, such as a name that is not
		// registered at all.
		ASSERT_TRUE(Current->OwnsRegistration(TEXT("Shout")));
		// Pointed at the registry's own command for the alias, Kind 1 would only come back to this line.
		Current->Find(TEXT("Shout"))->TargetName = TEXT("Shout");
		FRecordedRun Recorded;
		EXPECT_FALSE(Run(Recorded, TEXT("Shout now")));
		EXPECT_TRUE(EchoArgs.IsEmpty());
	}

	// One alias for each kind of receiver: the pawn, a cheat extension and the cheat manager.
	void DeclareExecAliases(UQel_ConsoleRegistry* Registry)
	{
		Registry->ExecByName(ARunTestCharacter::StaticClass(), TEXT("Jetpack"))->Alias(TEXT("JP"))->Arg(TEXT("Height"), UQel_ConsoleArgs::Int());
		Registry->ExecByName(URunTestCheatExtension::StaticClass(), TEXT("GrantGold"))
			->Alias(TEXT("Gold"))
			->Arg(TEXT("Amount"), UQel_ConsoleArgs::Int())
			->Arg(TEXT("Reason"), UQel_ConsoleArgs::String());
		Registry->ExecByName(URunTestCheatManager::StaticClass(), TEXT("Shared"))->Alias(TEXT("Together"));
	}

	// The function is looked up on an object of the declared class, not on the first receiver that
	// happens to have the name.
	TEST_F(RunCommand, AnExecAliasRunsTheDeclaredFunctionOnItsReceiverUnderItsDeclaredName)
	{
		DeclareDefinitions(TEXT("RunTestExecDefinitions"), &DeclareExecAliases);
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* Ran;
		};
		// The log shows the declared name and not the alias, blanks between tokens do not matter,
		// and "quest reward" arrives without its quotes.
		const FCase Cases[] = {
			{TEXT("jp 300"), TEXT("Pawn Jetpack 300")},
			{TEXT("JP   12"), TEXT("Pawn Jetpack 12")},
			{TEXT("gold 50 \"quest reward\""), TEXT("Extension GrantGold 50 quest reward")},
			// Shared exists on the pawn and the extension too, which come first; only the cheat manager is one.
			{TEXT("together"), TEXT("CheatManager Shared")},
		};
		for (const FCase& Case : Cases)
		{
			FRunTestLog::Reset();
			FRecordedRun Recorded;
			EXPECT_TRUE(Run(Recorded, Case.Line)) << FString(Case.Line).ToUtf8();
			// Compares the whole list, so a second call on another receiver would fail as well.
			EXPECT_EQ(FRunTestLog::Entries(), TArray<FString>({Case.Ran})) << FString(Case.Line).ToUtf8();
			EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Dispatched")}));
		}
	}

	// The line counts as handled even with nobody to run it, so the caller does not pass the alias
	// on to the engine.
	TEST_F(RunCommand, AnExecAliasWithoutAReceiverOnlyWarns)
	{
		DeclareDefinitions(TEXT("RunTestExecDefinitions"), &DeclareExecAliases);
		// Fetched first, because after UnPossess the controller no longer knows its pawn.
		APawn* Pawn = Controller()->GetPawn();
		Controller()->UnPossess();
		Pawn->Destroy();

		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("jp 3")));
		EXPECT_TRUE(FRunTestLog::Entries().IsEmpty());
		const TArray<FQel_ConsoleOutputMessage> Messages = Recorded.Messages();
		ASSERT_EQ(Messages.Num(), 1);
		// The warning names the alias as typed, "jp", and not the function Jetpack.
		EXPECT_EQ(Messages[0].Text, FString(TEXT("[LogTemp] Console alias has no receiver: jp\n")));
		EXPECT_EQ(Messages[0].Level, EQel_ConsoleOutputLevel::Warning);
		EXPECT_EQ(Messages[0].Category, FString(TEXT("LogTemp")));

		// A declared function that no longer exists has no receiver either.
		Registry()->Find(TEXT("Gold"))->ExecFunction = TEXT("Vanished");
		FRecordedRun Vanished;
		EXPECT_TRUE(Run(Vanished, TEXT("gold 5 why")));
		EXPECT_TRUE(FRunTestLog::Entries().IsEmpty());
		EXPECT_EQ(Vanished.Text(), FString(TEXT("[LogTemp] Console alias has no receiver: gold\n")));
	}

	// While the debug camera flies, the active controller is another one and does not control the
	// player's pawn, yet aliases must go on reaching that pawn.
	TEST_F(RunCommand, WithTheDebugCameraFlyingAnExecAliasReachesTheOriginalPawn)
	{
		DeclareDefinitions(TEXT("RunTestExecDefinitions"), &DeclareExecAliases);
		Controller()->CheatManager->ToggleDebugCamera();
		APlayerController* DebugCamera = QelConsole::ActiveController(Controller());
		// Makes sure the camera really took over; with the usual controller the rest would pass
		// without testing anything.
		ASSERT_TRUE(Cast<ADebugCameraController>(DebugCamera));

		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("jp 7"), DebugCamera));
		EXPECT_EQ(FRunTestLog::Entries(), TArray<FString>({TEXT("Pawn Jetpack 7")}));
	}

	// Traces one line with all six arguments and then the state of the execution object after the
	// handler has returned.
	TEST_F(RunCommand, AHandlerReceivesItsExecutionAndEachArgumentConvertedFromItsToken)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			},
			[](UQel_ConsoleExecution* Execution) { Execution->Write(TEXT("Spawned.")); });

		FRecordedRun Recorded;
		// The token "Red Baron" becomes a string, Alpha a name, 3 an integer, 0.75 a float, true a
		// bool and Fierce an enum value. The command name is typed in lower case on purpose.
		EXPECT_TRUE(Run(Recorded, TEXT("spawnbot \"Red Baron\" Alpha 3 0.75 true Fierce")));
		ASSERT_EQ(HandlerCalls().Num(), 1);
		const FHandlerCall& Call = HandlerCalls()[0];
		EXPECT_EQ(Call.Label, FString(TEXT("Red Baron")));
		EXPECT_EQ(Call.Squad, FName(TEXT("Alpha")));
		EXPECT_EQ(Call.Count, 3);
		EXPECT_FLOAT_EQ(Call.Skill, 0.75f);
		EXPECT_TRUE(Call.bHostile);
		EXPECT_EQ(Call.Temper, ERunTestTemper::Fierce);

		ASSERT_TRUE(Call.Execution);
		EXPECT_EQ(Call.Execution->Player.Get(), Controller());
		EXPECT_EQ(Call.Execution->GetWorld(), Game.GetWorld());
		// Ties the handler's execution object to the recorded run that was current, which is how
		// its text ends up in this record.
		EXPECT_EQ(Call.Execution->Execution.Get(), &*Recorded.Execution);
		// The handler is an object of the declaring cheat class, created inside the execution
		// object for this call.
		EXPECT_EQ(Call.Handler->GetOuter(), Call.Execution);
		EXPECT_EQ(Call.Handler->GetClass(), FAngelscriptClassGenerator::FindClass(TEXT("RunTestSpawnCheat")));
		// Completed on return: the handler object is let go and the run is not kept open.
		EXPECT_TRUE(Call.Execution->bCompleted);
		EXPECT_EQ(Call.Execution->Handler.Get(), nullptr);
		EXPECT_EQ(Recorded.Text(), FString(TEXT("[LogTemp] Spawned.\n")));
		EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Dispatched")}));
	}

	// Gives the first argument alone, which is enough here because missing ones are not refused.
	TEST_F(RunCommand, AStringParameterTakesItsTokenTextUnchanged)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			});
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* Label;
		};
		// The handler sees the token with its escapes resolved and nothing else: no second unquoting or trimming.
		const FCase Cases[] = {
			{TEXT("SpawnBot \"\\\"Red\\\" Baron\""), TEXT("\"Red\" Baron")},
			{TEXT("SpawnBot C:\\Bots\\red.json"), TEXT("C:\\Bots\\red.json")},
			{TEXT("SpawnBot \"  padded  \""), TEXT("  padded  ")},
		};
		for (const FCase& Case : Cases)
		{
			HandlerCalls().Empty();
			FRecordedRun Recorded;
			EXPECT_TRUE(Run(Recorded, Case.Line)) << FString(Case.Line).ToUtf8();
			ASSERT_EQ(HandlerCalls().Num(), 1) << FString(Case.Line).ToUtf8();
			EXPECT_EQ(HandlerCalls()[0].Label, FString(Case.Label)) << FString(Case.Line).ToUtf8();
		}
	}

	// RunCommand does not refuse a line for missing arguments; with one token for six parameters
	// the handler still runs, and the rest hold zero, false, an empty name or Calm.
	TEST_F(RunCommand, AHandlerParameterWithoutATokenKeepsItsInitialValue)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			});
		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("SpawnBot Scout")));
		ASSERT_EQ(HandlerCalls().Num(), 1);
		const FHandlerCall& Call = HandlerCalls()[0];
		EXPECT_EQ(Call.Label, FString(TEXT("Scout")));
		EXPECT_EQ(Call.Squad, FName());
		EXPECT_EQ(Call.Count, 0);
		EXPECT_EQ(Call.Skill, 0.0f);
		EXPECT_FALSE(Call.bHostile);
		EXPECT_EQ(Call.Temper, ERunTestTemper::Calm);
	}

	// Tokens follow the declared order, and each then goes to the parameter of the same name, so
	// the handler's signature may be ordered differently.
	TEST_F(RunCommand, AHandlerParameterTakesTheTokenOfItsDeclaredArgumentWhateverTheParameterOrder)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				Command->Arg(TEXT("Count"), UQel_ConsoleArgs::Int())
					->Arg(TEXT("Temper"), UQel_ConsoleArgs::Inferred())
					->Arg(TEXT("Label"), UQel_ConsoleArgs::String())
					->Arg(TEXT("bHostile"), UQel_ConsoleArgs::Bool())
					->Arg(TEXT("Squad"), UQel_ConsoleArgs::String())
					->Arg(TEXT("Skill"), UQel_ConsoleArgs::Float());
			});
		FRecordedRun Recorded;
		// The third token is Scout and the third declared argument is Label, so it lands in the
		// handler's first text parameter.
		EXPECT_TRUE(Run(Recorded, TEXT("SpawnBot 4 Wary Scout")));
		ASSERT_EQ(HandlerCalls().Num(), 1);
		const FHandlerCall& Call = HandlerCalls()[0];
		EXPECT_EQ(Call.Count, 4);
		EXPECT_EQ(Call.Temper, ERunTestTemper::Wary);
		EXPECT_EQ(Call.Label, FString(TEXT("Scout")));
		EXPECT_FALSE(Call.bHostile);
		EXPECT_EQ(Call.Squad, FName());
		EXPECT_EQ(Call.Skill, 0.0f);
	}

	// Conversion stops at the first bad token, and the handler must not run with half of its
	// arguments set.
	TEST_F(RunCommand, AnArgumentThatDoesNotConvertFailsTheRunWithoutCallingTheHandler)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			});
		// The long label is set before the failing argument: the block must still free it.
		const FString LongLabel = FString::ChrN(300, TEXT('L'));
		struct FCase
		{
			FString Line;
			const TCHAR* Output;
		};
		// In each row the tokens before the bad one convert, so the text tells exactly which
		// argument failed: in "Scout Alpha 2 1 maybe" the 1 is a valid Skill and maybe is the
		// fault. 99999999999 is a number but too large for an int32.
		const FCase Cases[] = {
			{TEXT("SpawnBot ") + LongLabel + TEXT(" Alpha many"), TEXT("[LogTemp] Cannot convert argument Count\n")},
			{TEXT("SpawnBot Scout Alpha 2 fast"), TEXT("[LogTemp] Cannot convert argument Skill\n")},
			{TEXT("SpawnBot Scout Alpha 2 1 maybe"), TEXT("[LogTemp] Cannot convert argument bHostile\n")},
			{TEXT("SpawnBot Scout Alpha 2 1 true Furious"), TEXT("[LogTemp] Cannot convert argument Temper\n")},
			{TEXT("SpawnBot Scout Alpha 99999999999"), TEXT("[LogTemp] Cannot convert argument Count\n")},
			// A name from a remote line may be longer than any name can be; it fails instead of asserting.
			{TEXT("SpawnBot Scout ") + FString::ChrN(FName::MaxLength + 1, TEXT('n')), TEXT("[LogTemp] Cannot convert argument Squad\n")},
		};
		for (const FCase& Case : Cases)
		{
			FRecordedRun Recorded;
			// True although the run fails: the command was recognised, and the caller must not try
			// the line elsewhere.
			EXPECT_TRUE(Run(Recorded, Case.Line));
			EXPECT_TRUE(HandlerCalls().IsEmpty()) << Case.Line.ToUtf8();
			const TArray<FQel_ConsoleOutputMessage> Messages = Recorded.Messages();
			ASSERT_EQ(Messages.Num(), 1) << Case.Line.ToUtf8();
			EXPECT_EQ(Messages[0].Text, FString(Case.Output));
			EXPECT_EQ(Messages[0].Level, EQel_ConsoleOutputLevel::Error);
			EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Failed")}));
			// The failed execution must not stay in the list, which would keep it alive without
			// anyone to complete it.
			EXPECT_TRUE(Registry()->ActiveExecutions.IsEmpty());
		}

		// A name of exactly the longest length still converts.
		FRecordedRun Longest;
		// Together with the last row above this pins the limit on both sides: MaxLength characters
		// pass and one more fails.
		EXPECT_TRUE(Run(Longest, TEXT("SpawnBot Scout ") + FString::ChrN(FName::MaxLength, TEXT('n'))));
		ASSERT_EQ(HandlerCalls().Num(), 1);
		EXPECT_EQ(HandlerCalls()[0].Squad.ToString().Len(), FName::MaxLength);
	}

	// The handler is never called here, so no pointer to the execution is recorded; the test finds
	// the object by comparing the live ones before and after the run.
	TEST_F(RunCommand, AFailedConversionCompletesTheExecutionObject)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			});
		Registry();
		TArray<UObject*> Before;
		GetObjectsOfClass(UQel_ConsoleExecution::StaticClass(), Before);
		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("SpawnBot Scout Alpha many")));
		TArray<UObject*> After;
		GetObjectsOfClass(UQel_ConsoleExecution::StaticClass(), After);
		UQel_ConsoleExecution* Seen = nullptr;
		for (UObject* Object : After)
		{
			// Executions left over from earlier runs may still be in memory, so what was there
			// before does not count.
			if (!Before.Contains(Object))
			{
				Seen = Cast<UQel_ConsoleExecution>(Object);
			}
		}
		ASSERT_TRUE(Seen);
		EXPECT_TRUE(Seen->bCompleted);
		EXPECT_FALSE(Seen->IsActive());
		EXPECT_EQ(Seen->Handler.Get(), nullptr);
	}

	// A handler that calls Defer outlives its own return; the run then ends when Complete is
	// called.
	TEST_F(RunCommand, ADeferringHandlerStaysActiveUntilItCompletes)
	{
		DeclareCheat(TEXT("RunTestWaitCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("Wait"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			},
			[](UQel_ConsoleExecution* Execution)
			{
				// Called before the handler returns, since a handler that did not defer is
				// completed on return.
				Execution->Defer();
				Execution->Write(TEXT("Waiting."));
			});

		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("wait")));
		ASSERT_EQ(HandlerCalls().Num(), 1);
		UQel_ConsoleExecution* Execution = HandlerCalls()[0].Execution;
		// The list holds exactly this execution, and that entry is what protects it from the
		// garbage collection below.
		EXPECT_EQ(Registry()->ActiveExecutions, TArray<TObjectPtr<UQel_ConsoleExecution>>({Execution}));
		EXPECT_TRUE(Execution->IsActive());
		EXPECT_TRUE(Execution->Handler.Get());
		EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Pending output")}));

		// Kept alive by the registry alone.
		CollectGarbage();
		// Stops the test if the execution was let go, because the plain pointer used below would
		// then be dead.
		ASSERT_EQ(Registry()->ActiveExecutions.Num(), 1);
		// Written after the run stopped being current, and it still reaches the same record, as
		// the execution object keeps its own link to the run.
		Execution->Write(TEXT("Done."));
		Execution->Complete();
		EXPECT_TRUE(Registry()->ActiveExecutions.IsEmpty());
		EXPECT_EQ(Recorded.Text(), FString(TEXT("[LogTemp] Waiting.\n[LogTemp] Done.\n")));
		// Since the check above two states were added: Pending output once more and then
		// Dispatched, which comes last, when the handler has completed.
		EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Pending output"), TEXT("Pending output"), TEXT("Dispatched")}));
	}

	// Unlike an Exec alias whose function is gone, which warns and counts as handled, a missing
	// handler function leaves the line to the caller.
	TEST_F(RunCommand, ADeclarationWhoseHandlerFunctionIsGoneIsLeftToTheCaller)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			});
		// Changes the built declaration itself, so validation has already passed and the lookup at
		// run time is what fails.
		Registry()->Find(TEXT("SpawnBot"))->HandlerFunction = TEXT("Vanished");
		FRecordedRun Recorded;
		EXPECT_FALSE(Run(Recorded, TEXT("SpawnBot Scout")));
		EXPECT_TRUE(HandlerCalls().IsEmpty());

		FRecordedRun WithoutController;
		EXPECT_FALSE(Run(WithoutController, TEXT("SpawnBot Scout"), nullptr));
	}

	// RunCommand is called directly, without the scope that Run sets up, so no execution is
	// current.
	TEST_F(RunCommand, AHandlerRunsWithoutACurrentRunAndWritesOnlyToTheLog)
	{
		DeclareCheat(TEXT("RunTestSpawnCheat"), [](UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("SpawnBot"))->Local()->ExecuteByName(TEXT("Run"));
				SpawnArguments(Command);
			},
			[](UQel_ConsoleExecution* Execution) { Execution->Write(TEXT("Spawned.")); });
		Registry();
		EXPECT_TRUE(QelConsole::RunCommand(Controller(), TEXT("SpawnBot Scout")));
		ASSERT_EQ(HandlerCalls().Num(), 1);
		// With no run to link to, the handler still gets an execution object of its own, can write
		// through it, and has it completed on return.
		EXPECT_EQ(HandlerCalls()[0].Execution->Execution.Get(), nullptr);
		EXPECT_TRUE(HandlerCalls()[0].Execution->bCompleted);
	}
}
