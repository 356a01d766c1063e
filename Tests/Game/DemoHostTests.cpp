/*
 * Tests the demo program from its argument parser and log formatter, called directly, up to whole
 * runs with captured output and exit code. The run tests pass arguments, and for the shell also
 * typed input, then search the captured streams. Searches that start at an earlier hit, or compare
 * two positions, prove the order of the output as well as its presence.
 */
#include "DemoTestSupport.h"
#include "EngineTypePrinters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(DemoHost, ArgumentsGiveTheLinesToRunInOrderTheTimeoutAndTheProjectFolder)
{
	// One Options object serves all the calls, so the later checks also show that a parse doesn't
	// keep earlier values: after 2.5 seconds and two lines, an empty argument list gives 30
	// seconds and no lines.
	QelGame::FDemoOptions Options;
	FString Error;
	// The word after --exec is taken as its value even when it looks like an option: the second
	// --exec here is followed by a third, which becomes the line to run.
	ASSERT_TRUE(QelGame::ParseDemoArguments({TEXT("--exec"), TEXT("r.ScreenPercentage"), TEXT("--project-dir"), TEXT("/tmp/demo"), TEXT("--exec"), TEXT("--exec"),
		TEXT("--timeout"), TEXT("2.5")}, Options, Error));
	EXPECT_EQ(Options.ExecLines, TArray<FString>({TEXT("r.ScreenPercentage"), TEXT("--exec")}));
	EXPECT_EQ(Options.ProjectDir, FString(TEXT("/tmp/demo")));
	EXPECT_EQ(Options.TimeoutSeconds, 2.5);
	EXPECT_FALSE(Options.bHelp);

	ASSERT_TRUE(QelGame::ParseDemoArguments({}, Options, Error));
	EXPECT_TRUE(Options.ExecLines.IsEmpty());
	EXPECT_EQ(Options.TimeoutSeconds, 30.0);
	EXPECT_EQ(Options.RepeatMilliseconds, 60);
	EXPECT_FALSE(Options.bShell);
	ASSERT_TRUE(QelGame::ParseDemoArguments({TEXT("--help")}, Options, Error));
	EXPECT_TRUE(Options.bHelp);
	ASSERT_TRUE(QelGame::ParseDemoArguments({TEXT("--shell"), TEXT("--repeat-ms"), TEXT("0")}, Options, Error));
	EXPECT_TRUE(Options.bShell);
	EXPECT_EQ(Options.RepeatMilliseconds, 0);

	struct FCase
	{
		TArray<FString> Args;
		const TCHAR* Error;
	};
	// Messages are compared in full, with the refused value quoted as given. "inf" would pass a
	// bare above-zero check, so the timeout must also be finite. 2.5 is a valid timeout but not a
	// valid repeat, which takes whole numbers, and "--EXEC" shows that option names are
	// case-sensitive.
	const FCase Refused[] = {
		{{TEXT("--exec")}, TEXT("--exec needs a value")},
		{{TEXT("--exec"), TEXT("stat fps"), TEXT("--project-dir")}, TEXT("--project-dir needs a value")},
		{{TEXT("--timeout")}, TEXT("--timeout needs a value")},
		{{TEXT("--timeout"), TEXT("0")}, TEXT("--timeout needs a number of seconds above 0, not \"0\"")},
		{{TEXT("--timeout"), TEXT("-3")}, TEXT("--timeout needs a number of seconds above 0, not \"-3\"")},
		{{TEXT("--timeout"), TEXT("soon")}, TEXT("--timeout needs a number of seconds above 0, not \"soon\"")},
		{{TEXT("--timeout"), TEXT("nan")}, TEXT("--timeout needs a number of seconds above 0, not \"nan\"")},
		{{TEXT("--timeout"), TEXT("inf")}, TEXT("--timeout needs a number of seconds above 0, not \"inf\"")},
		{{TEXT("--repeat-ms"), TEXT("-1")}, TEXT("--repeat-ms needs a whole number of milliseconds from 0 to 1000, not \"-1\"")},
		{{TEXT("--repeat-ms"), TEXT("2.5")}, TEXT("--repeat-ms needs a whole number of milliseconds from 0 to 1000, not \"2.5\"")},
		{{TEXT("--repeat-ms"), TEXT("5000")}, TEXT("--repeat-ms needs a whole number of milliseconds from 0 to 1000, not \"5000\"")},
		{{TEXT("--shell"), TEXT("--repeat-ms")}, TEXT("--repeat-ms needs a value")},
		{{TEXT("r.ScreenPercentage")}, TEXT("unknown argument \"r.ScreenPercentage\"")},
		{{TEXT("--EXEC"), TEXT("stat fps")}, TEXT("unknown argument \"--EXEC\"")},
	};
	for (const FCase& Case : Refused)
	{
		EXPECT_FALSE(QelGame::ParseDemoArguments(Case.Args, Options, Error));
		EXPECT_EQ(Error, FString(Case.Error));
	}
}

TEST(DemoHost, LogLinesArePrintedAsTheEnginesConsolePrintsThem)
{
	struct FCase
	{
		const TCHAR* Text;
		ELogVerbosity::Type Verbosity;
		const TCHAR* Category;
		const TCHAR* Line;
	};
	// Plain Log verbosity adds no word of its own, so "plain" gets just its category. The Warning
	// case carries the SetColor flag bit as well, which must be masked off before the verbosity is
	// named.
	const FCase Cases[] = {
		{TEXT("r.ScreenPercentage = \"100\""), ELogVerbosity::Log, nullptr, TEXT("r.ScreenPercentage = \"100\"")},
		{TEXT("Match restarted."), ELogVerbosity::Display, TEXT("LogQelGame"), TEXT("LogQelGame: Display: Match restarted.")},
		{TEXT("plain"), ELogVerbosity::Log, TEXT("LogTemp"), TEXT("LogTemp: plain")},
		{TEXT("careful"), static_cast<ELogVerbosity::Type>(ELogVerbosity::Warning | ELogVerbosity::SetColor), TEXT("LogTemp"), TEXT("LogTemp: Warning: careful")},
		{TEXT("broken"), ELogVerbosity::Error, TEXT("LogTemp"), TEXT("LogTemp: Error: broken")},
	};
	for (const FCase& Case : Cases)
	{
		// NAME_None stands for a line without a category, which is printed with no prefix.
		const FName Category = Case.Category ? FName(Case.Category) : FName(NAME_None);
		EXPECT_EQ(QelGame::FormatLogLine(Case.Text, Case.Verbosity, Category), FString(Case.Line));
	}
}

TEST(DemoHost, ExecPrintsWhatTheLinesProducedInOrderAndReportsTheStartOnStandardError)
{
	const FDemoRun Run = RunDemo({TEXT("--exec"), TEXT("r.ScreenPercentage"), TEXT("--exec"), TEXT("pw.Match.Restart")});
	EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
	const size_t Value = Run.Out.find("r.ScreenPercentage = \"100\"\n");
	const size_t Restart = Run.Out.find("Match restarted: a round of 300 seconds.\n");
	// Both hits are asserted before they are compared: npos is the largest size_t, so a missing
	// restart line would otherwise satisfy the less-than check.
	ASSERT_NE(Value, std::string::npos) << Run.Out;
	ASSERT_NE(Restart, std::string::npos) << Run.Out;
	EXPECT_LT(Value, Restart);
	// Standard output carries the lines' results without the start report, so it can be read on
	// its own.
	EXPECT_EQ(Run.Out.find("QelDemo:"), std::string::npos) << Run.Out;
	// Searching backwards from position 0 can only match at the very start, which makes this a
	// prefix test. The number of primary assets falls between this check and the next and is left
	// open.
	EXPECT_EQ(Run.Err.rfind("QelDemo: 7208 engine console objects (0 skipped), 13 project console objects, ", 0), 0u) << Run.Err;
	EXPECT_NE(Run.Err.find(" primary assets, 2 worlds (a listen server and a remote client), console module loaded.\n"), std::string::npos) << Run.Err;
}

TEST(DemoHost, TheShellRunsEachTypedLineUntilQuit)
{
	// The input sets a value, sends a blank line, reads the value back with spaces around the
	// name, quits, and leaves one more command unread.
	const FDemoRun Run = RunDemo({}, "r.ScreenPercentage 70\n\n  r.ScreenPercentage  \nquit\nqel.Sample.Echo never\n");
	EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
	// Unlike an --exec run, the shell puts the start report on standard output, ahead of the first
	// prompt.
	const size_t Loaded = Run.Out.find("console module loaded.\n> ");
	ASSERT_NE(Loaded, std::string::npos) << Run.Out;
	const size_t Set = Run.Out.find("r.ScreenPercentage = \"70\"\n", Loaded);
	ASSERT_NE(Set, std::string::npos) << Run.Out;
	// The blank line only prompts again; the second line reads the value back.
	const size_t Read = Run.Out.find("> > ", Set);
	ASSERT_NE(Read, std::string::npos) << Run.Out;
	// Starting at Read skips the identical text printed when the value was set, so this hit must
	// come from the second command.
	EXPECT_NE(Run.Out.find("r.ScreenPercentage = \"70\"\n", Read), std::string::npos) << Run.Out;
	EXPECT_EQ(Run.Out.find("never"), std::string::npos) << Run.Out;
}

TEST(DemoHost, BadArgumentsStopTheDemoWithUsageBeforeAnythingStarts)
{
	std::istringstream In;
	std::ostringstream Out;
	std::ostringstream Err;
	// The valid --exec before the unknown argument doesn't run: one bad argument refuses the whole
	// command line with exit code 2.
	EXPECT_EQ(QelGame::RunDemo({TEXT("--exec"), TEXT("stat fps"), TEXT("--frobnicate")}, In, Out, Err), 2);
	EXPECT_EQ(Err.str().rfind("QelDemo: unknown argument \"--frobnicate\"\nUsage: QelDemo [--shell | --exec \"LINE\"... [--timeout SECONDS] | --screen-script FILE [--png FILE]]\n", 0), 0u) << Err.str();
	EXPECT_EQ(Out.str(), "");
}
