/*
 * Runs the demo in-process on string streams and matches its printed text against regular
 * expressions. The shared helper gives each run a temporary project folder, requires a result of 0
 * and returns only the output stream, while error text goes into the failure message. One test
 * passes its lines as --exec arguments, the other types them into the shell's input. Controller
 * and world names end in numbers that vary, so the patterns leave those digits open.
 */
#include "QelDemoHost.h"

#include "EngineTypePrinters.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace
{
	std::string RunDemo(TArray<FString> Args, const std::string& Input = std::string())
	{
		FTemporaryDirectory Project;
		Args.Add(TEXT("--project"));
		Args.Add(Project.Path());
		std::istringstream In(Input);
		std::ostringstream Out;
		std::ostringstream Err;
		EXPECT_EQ(QelGame::RunDemo(Args, In, Out, Err), 0) << Err.str();
		return Out.str();
	}
}

// JoinTeam runs on the server, so its output crossed the network twice; ListPlayers runs on the client and
// writes one message of several lines; a line refused before it runs prints its log lines instead.
TEST(DemoShell, ExecRunsEachLineAsTheClientsPlayerAndPrintsItsOutputAndStates)
{
	const std::string Out = RunDemo({TEXT("--exec"), TEXT("JoinTeam Red"), TEXT("--exec"), TEXT("pw.Game.ListPlayers"), TEXT("--exec"), TEXT("GiveWeapon Rifle 5000"),
		TEXT("--exec"), TEXT("NoSuchCommand")});
	const std::regex Expected(
		"Display: \\[LogTemp\\] QelGamePlayerController_[0-9]+ joined team Red\\.\n"
		"State: Dispatched\n"
		"Log: \\[None\\] 1 players in UEDPIE_[0-9]+_Arena\n"
		"Log: \\[None\\]   QelGamePlayerController_[0-9]+ \\(local\\)\n"
		"State: Dispatched\n"
		"LogTemp: Warning: [^\n]+\n"
		"Log: \\[None\\] Command not recognized: NoSuchCommand\n"
		"State: Dispatched\n");
	EXPECT_TRUE(std::regex_match(Out, Expected)) << Out;
}

TEST(DemoShell, TheShellPrintsEachLinesOutputAfterItsPrompt)
{
	const std::string Out = RunDemo({}, "JoinTeam Blue\nr.ScreenPercentage 70\nquit\n");
	// Matching starts at the first prompt, so whatever the startup banner says before it does not
	// matter.
	const size_t Prompt = Out.find("console module loaded.\n> ");
	ASSERT_NE(Prompt, std::string::npos) << Out;
	// The closing [^]* takes everything after the third prompt, newlines included, which a dot
	// would not match.
	const std::regex Expected(
		"> Display: \\[LogTemp\\] QelGamePlayerController_[0-9]+ joined team Blue\\.\n"
		"State: Dispatched\n"
		"> Log: \\[None\\] r\\.ScreenPercentage = \"70\"\n"
		"State: Dispatched\n"
		"> [^]*");
	EXPECT_TRUE(std::regex_match(Out.substr(Prompt + std::string("console module loaded.\n").size()), Expected)) << Out;
}
