#include "DemoTestSupport.h"
#include "EngineTypePrinters.h"
#include "Misc/FileHelper.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
	bool HasControlBytes(const std::string& Text)
	{
		for (const char C : Text)
		{
			const unsigned char Byte = static_cast<unsigned char>(C);
			if ((Byte < 0x20 && Byte != '\n' && Byte != '\t') || Byte == 0x7F)
			{
				return true;
			}
		}
		return false;
	}
}

// JoinTeam runs on the server, so its output crossed the network twice; ListPlayers runs on the client and
// writes one message of several lines; a line refused before it runs prints its log lines instead and
// makes the run fail.
TEST(DemoShell, ExecRunsEachLineAsTheClientsPlayerAndPrintsItsOutputAndStates)
{
	const FDemoRun Run = RunDemo(ExecArguments({TEXT("JoinTeam Red"), TEXT("pw.Game.ListPlayers"), TEXT("GiveWeapon Rifle 5000"), TEXT("NoSuchCommand")}));
	const std::regex Expected(
		"Display: \\[LogTemp\\] QelGamePlayerController_[0-9]+ joined team Red\\.\n"
		"State: Dispatched\n"
		"Log: \\[None\\] 1 players in UEDPIE_[0-9]+_Arena\n"
		"Log: \\[None\\]   QelGamePlayerController_[0-9]+ \\(local\\)\n"
		"State: Dispatched\n"
		"LogTemp: Warning: [^\n]+\n"
		"Log: \\[None\\] Command not recognized: NoSuchCommand\n"
		"State: Dispatched\n");
	EXPECT_TRUE(std::regex_match(Run.Out, Expected)) << Run.Out;
	EXPECT_EQ(Run.ExitCode, 1);
}

// A deferred command's output goes on arriving while the next line runs; each line's own output is printed
// under it, in order, and the refusal of the second line is not swallowed by the first one's output.
TEST(DemoShell, ExecPrintsEachLinesOwnOutputInOrderWhateverElseRuns)
{
	const FDemoRun Run = RunDemo(ExecArguments({TEXT("Countdown 10"), TEXT("Score 5000"), TEXT("Countdown 2")}));
	std::string Expected = "Display: [LogTemp] Counting down from 10.\nState: Pending output\n";
	for (int Step = 10; Step > 0; --Step)
	{
		Expected += "Display: [LogTemp] " + std::to_string(Step) + "...\n";
	}
	Expected += "Display: [LogTemp] Liftoff.\nState: Dispatched\n"
				"LogTemp: Warning: Points must be between -1000 and 1000.\n"
				"Display: [LogTemp] Counting down from 2.\nState: Pending output\n"
				"Display: [LogTemp] 2...\nDisplay: [LogTemp] 1...\nDisplay: [LogTemp] Liftoff.\nState: Dispatched\n";
	EXPECT_EQ(Run.Out, Expected);
	EXPECT_EQ(Run.ExitCode, 1) << Run.Err;
}

// --exec waits for each run to reach its final state, within a timeout in game seconds, and its exit code
// says whether every line ran.
TEST(DemoShell, ExecWaitsForEachLineToFinishAndExitsNonZeroWhenOneIsRefusedOrTimesOut)
{
	struct FCase
	{
		TArray<FString> Args;
		int ExitCode;
		const char* OutEnd;
		// The message on standard error when a line did not finish; none when every line did.
		const char* Timeout;
	};
	TArray<FString> TooSlow = ExecArguments({TEXT("Countdown 10"), TEXT("r.ScreenPercentage")});
	TooSlow.Add(TEXT("--timeout"));
	TooSlow.Add(TEXT("0.05"));
	const FCase Cases[] = {
		{ExecArguments({TEXT("Countdown 10")}), 0, "Display: [LogTemp] Liftoff.\nState: Dispatched\n", nullptr},
		{ExecArguments({TEXT("JoinTeam Blue"), TEXT("r.ScreenPercentage")}), 0, "Log: [None] r.ScreenPercentage = \"100\"\nState: Dispatched\n", nullptr},
		{ExecArguments({TEXT("r.ScreenPercentage"), TEXT("Score 5000")}), 1, "LogTemp: Warning: Points must be between -1000 and 1000.\n", nullptr},
		{TooSlow, 1, "Display: [LogTemp] 4...\n",
			"QelDemo: \"Countdown 10\" has not finished after 0.05 seconds of game time (state \"Pending output\"); the lines after it were not run.\n"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Args[1].ToUtf8());
		const FDemoRun Run = RunDemo(Case.Args);
		EXPECT_EQ(Run.ExitCode, Case.ExitCode) << Run.Err;
		EXPECT_TRUE(Run.Out.ends_with(Case.OutEnd)) << Run.Out;
		if (Case.Timeout)
		{
			EXPECT_NE(Run.Err.find(Case.Timeout), std::string::npos) << Run.Err;
		}
		else
		{
			EXPECT_EQ(Run.Err.find("has not finished"), std::string::npos) << Run.Err;
		}
	}
}

TEST(DemoShell, TheShellPrintsEachLinesOutputAfterItsPrompt)
{
	const FDemoRun Run = RunDemo({}, "JoinTeam Blue\nr.ScreenPercentage 70\nquit\n");
	const size_t Prompt = Run.Out.find("console module loaded.\n> ");
	ASSERT_NE(Prompt, std::string::npos) << Run.Out;
	const std::regex Expected(
		"> Display: \\[LogTemp\\] QelGamePlayerController_[0-9]+ joined team Blue\\.\n"
		"State: Dispatched\n"
		"> Log: \\[None\\] r\\.ScreenPercentage = \"70\"\n"
		"State: Dispatched\n"
		"> [^]*");
	EXPECT_TRUE(std::regex_match(Run.Out.substr(Prompt + std::string("console module loaded.\n").size()), Expected)) << Run.Out;
}

// The game runs on while the shell waits for the next line: a command that runs for a while prints the rest
// of its output as it comes, each time on a line of its own with the prompt shown again after it.
TEST(DemoShell, TheShellKeepsTheGameRunningWhileItWaitsForALine)
{
	FScriptedLines Lines({{0, TEXT("Countdown 10")}, {30, TEXT("quit")}});
	const FDemoRun Run = RunDemoWith({}, Lines);
	EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
	const size_t Liftoff = Run.Out.find("\nDisplay: [LogTemp] Liftoff.\nState: Dispatched\n> ");
	EXPECT_NE(Liftoff, std::string::npos) << Run.Out;
	EXPECT_NE(Run.Out.find("> \nDisplay: [LogTemp] 1...\n> "), std::string::npos) << Run.Out;
	EXPECT_EQ(Run.Out.find("interrupted"), std::string::npos) << Run.Out;
}

// What a command writes reaches the terminal only as visible characters, in the shell and with --exec,
// whether it is the command's output or the log lines of a refusal that quote the typed line.
TEST(DemoShell, ControlCharactersInOutputAndRefusalsArePrintedAsPlaceholders)
{
	const FString Echo = FString::FromUtf8("Echo \x1b]0;owned\x07\x1b[2Jhi");
	const FString Refused = FString::FromUtf8("JoinTeam \x1b[31mRed");
	const FDemoRun Exec = RunDemo({TEXT("--exec"), Echo, TEXT("--exec"), Refused});
	const FDemoRun Shell = RunDemo({}, (Echo + TEXT("\n") + Refused + TEXT("\nquit\n")).ToUtf8());
	for (const FDemoRun* Run : {&Exec, &Shell})
	{
		EXPECT_FALSE(HasControlBytes(Run->Out)) << testing::PrintToString(Run->Out);
		EXPECT_NE(Run->Out.find("Log: [None] \xe2\x90\x9b]0;owned\xe2\x90\x87\xe2\x90\x9b[2Jhi\n"), std::string::npos) << Run->Out;
		EXPECT_NE(Run->Out.find("LogTemp: Warning: Team: Unknown team \"\xe2\x90\x9b[31mRed\""), std::string::npos) << Run->Out;
	}
}

// The README's example of --exec is what the demo prints (the controller's number aside).
TEST(DemoShell, TheReadmesExampleOfExecIsWhatTheDemoPrints)
{
	FString Readme;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Readme, TEXT(QEL_SOURCE_DIR "/README.md")));
	const std::string Text = Readme.ToUtf8();
	const std::string Command = "$ scripts/demo --exec \"JoinTeam Red\"\n";
	const size_t Start = Text.find(Command);
	ASSERT_NE(Start, std::string::npos) << "the README shows no run of " << Command;
	const size_t End = Text.find("```", Start);
	ASSERT_NE(End, std::string::npos);
	const std::string Shown = Text.substr(Start + Command.size(), End - Start - Command.size());

	const FDemoRun Run = RunDemo(ExecArguments({TEXT("JoinTeam Red")}));
	const std::regex Number("_[0-9]+");
	EXPECT_EQ(std::regex_replace(Shown, Number, "_N"), std::regex_replace(Run.Out, Number, "_N"));
}
