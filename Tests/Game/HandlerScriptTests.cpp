/*
 * Runs console lines in a started sample game as the listen server's player and checks what each
 * execution records: its text, its output levels and its sequence of states. The fixture makes a
 * record current, runs the line and then dispatches the record. Most lines are finished by then,
 * while a countdown stays pending and continues as the game is stepped. Handlers act on live game
 * objects, so their effects are read back from those as well.
 */
#include "GameTestSupport.h"

#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "QelGameCheats.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "RecordedExecution.h"

#include <gtest/gtest.h>

namespace
{
	// The sample game, whose console module has put its log capture in the engine log, running lines for the
	// listen server's player.
	class HandlerScripts : public ::testing::Test
	{
	protected:
		// As a runner does: the record current while the line runs, then dispatched.
		bool Run(FRecordedRun& Recorded, const FString& Line)
		{
			bool bHandled = false;
			{
				// The inner block ends the scope as soon as the line returns, so the record is no
				// longer the current one when it is dispatched.
				FQel_ConsoleOutputScope Running(&*Recorded.Execution);
				bHandled = QelConsole::RunCommand(Game->GetServerPlayer(), Line);
			}
			Recorded.Dispatch();
			return bHandled;
		}

		// True loads the engine's console objects too, because the audiopriority line ends up at
		// the engine command AudioThread.TaskPriority.
		FStartedSampleGame Game{true};
	};

	TEST_F(HandlerScripts, TheConsoleAcceptsEveryHandlerDeclaration)
	{
		UQel_ConsoleRegistry* Registry = QelConsole::DefinitionRegistry();
		// Comparing with an empty array, instead of testing a flag, makes a failure print the
		// validation errors themselves.
		EXPECT_EQ(Registry->GetValidationErrors(), TArray<FString>());
		for (const TCHAR* Name : {TEXT("AudioPriority"), TEXT("JumpHeight"), TEXT("Score"), TEXT("SpawnBot"), TEXT("Countdown")})
		{
			EXPECT_NE(Registry->Find(Name), nullptr) << FString(Name).ToUtf8();
		}
	}

	TEST_F(HandlerScripts, EachKindOfDeclarationRunsAndItsOutputIsCaptured)
	{
		APlayerController* Player = Game->GetServerPlayer();
		AQelGameCharacter* Character = Cast<AQelGameCharacter>(Player->GetPawn());
		ASSERT_NE(Character, nullptr);
		UQelGameCheats* Cheats = Cast<UQelGameCheats>(Player->CheatManager->FindCheatManagerExtension(UQelGameCheats::StaticClass()));
		ASSERT_NE(Cheats, nullptr);

		struct FCase
		{
			const TCHAR* Line;
			FString Output;
			EQel_ConsoleOutputLevel Level;
		};
		// The quotes keep "Red Baron" together as one argument; the rest of that line then reads
		// as squad Bravo, 2 bots, skill 0.75, false for friendly, and Wary. The first two lines
		// are typed in lower case, which still finds their commands.
		const FCase Cases[] = {
			{TEXT("audiopriority BackgroundLow"), TEXT("[None] AudioThread.TaskPriority is an engine command that this engine stand-in does not run.\n"),
				EQel_ConsoleOutputLevel::Log},
			{TEXT("jumpheight 600"), FString::Printf(TEXT("[LogQelGame] Jump height of %s is now 600.\n"), *Character->GetName()), EQel_ConsoleOutputLevel::Display},
			{TEXT("Score 100"), FString::Printf(TEXT("[LogQelGame] %s scores 100 points (100 in all).\n"), *Player->GetName()), EQel_ConsoleOutputLevel::Display},
			{TEXT("SpawnBot \"Red Baron\" Bravo 2 0.75 false Wary"), TEXT("[LogTemp] Spawned 2 Wary bots \"Red Baron\" in squad Bravo (skill 0.75, friendly).\n"),
				EQel_ConsoleOutputLevel::Display},
		};
		for (const FCase& Case : Cases)
		{
			FRecordedRun Recorded;
			EXPECT_TRUE(Run(Recorded, Case.Line)) << FString(Case.Line).ToUtf8();
			const TArray<FQel_ConsoleOutputMessage> Messages = Recorded.Messages();
			ASSERT_EQ(Messages.Num(), 1) << FString(Case.Line).ToUtf8();
			EXPECT_EQ(Messages[0].Text, Case.Output);
			EXPECT_EQ(Messages[0].Level, Case.Level) << FString(Case.Line).ToUtf8();
			EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Dispatched")}));
		}
		// These values come from the game objects fetched before the lines ran, so they show that
		// the handlers changed the game and did not merely log that they had.
		EXPECT_EQ(Character->JumpHeight, 600.0f);
		EXPECT_EQ(Cheats->Score, 100);
	}

	TEST_F(HandlerScripts, TheCountdownDefersAndCompletesAFewFramesLater)
	{
		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("Countdown 3")));
		EXPECT_EQ(Recorded.Text(), FString(TEXT("[LogTemp] Counting down from 3.\n")));
		EXPECT_EQ(Recorded.States(), std::vector<FString>({TEXT("Pending output")}));
		ASSERT_EQ(QelConsole::DefinitionRegistry()->ActiveExecutions.Num(), 1);

		// Six steps leave room for the four lines still to come, 3, 2, 1 and Liftoff. The exact
		// comparison afterwards would also catch a line written after Liftoff. Five pending states
		// match the five lines printed, and a single Dispatched closes the run.
		for (int32 Frame = 0; Frame < 6; ++Frame)
		{
			Game->Step();
		}
		EXPECT_EQ(Recorded.Text(), FString(TEXT("[LogTemp] Counting down from 3.\n[LogTemp] 3...\n[LogTemp] 2...\n[LogTemp] 1...\n[LogTemp] Liftoff.\n")));
		EXPECT_EQ(Recorded.States(), std::vector<FString>(
			{TEXT("Pending output"), TEXT("Pending output"), TEXT("Pending output"), TEXT("Pending output"), TEXT("Pending output"), TEXT("Dispatched")}));
		EXPECT_TRUE(QelConsole::DefinitionRegistry()->ActiveExecutions.IsEmpty());
	}

	TEST_F(HandlerScripts, ACancelledCountdownStopsCounting)
	{
		FRecordedRun Recorded;
		EXPECT_TRUE(Run(Recorded, TEXT("Countdown 5")));
		Game->Step();
		QelConsole::DefinitionRegistry()->CancelExecutions(nullptr);
		// Taken after the cancel, so text written by the cancel itself is accepted and only later
		// counting would make the comparison fail.
		const FString AtCancel = Recorded.Text();
		for (int32 Frame = 0; Frame < 6; ++Frame)
		{
			Game->Step();
		}
		EXPECT_EQ(Recorded.Text(), AtCancel);
		// A cancelled execution has no state of its own here; it ends as Failed.
		EXPECT_EQ(Recorded.States().back(), FString(TEXT("Failed")));
	}
}
