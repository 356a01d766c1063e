/*
 * Parses scene scripts into steps and compares each step, put into words, with the expected text.
 * A good script yields one step for each line that is neither blank nor a comment, and a step of
 * input may hold several events. A bad line fails the whole script, with an error that names the
 * line and the reason and with no steps left in the output.
 */
#include "QelScreenScript.h"
#include "TerminalTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	using QelTerminal::EScriptStepKind;
	using QelTerminal::FScriptStep;

	// Size, wait and snapshot steps are written out here; input steps leave the switch and are
	// described by their events.
	std::string Describe(const FScriptStep& Step)
	{
		switch (Step.Kind)
		{
		case EScriptStepKind::Size: return "size " + std::to_string(Step.Columns) + "x" + std::to_string(Step.Rows);
		// PrintToString gives "0.5" where std::to_string would give "0.500000".
		case EScriptStepKind::Wait: return "wait " + testing::PrintToString(Step.Seconds);
		case EScriptStepKind::Snapshot: return "snapshot";
		case EScriptStepKind::Input: break;
		}
		return TerminalTest::DescribeAll(Step.Events);
	}
}

TEST(ScreenScript, EachLineIsOneStepOfTheScene)
{
	// The script also covers loose spelling: a CRLF ending, an indented step, and a second space
	// after "type", which belongs to the text and so presses SpaceBar before "Red".
	const FString Script = FString::FromUtf8(
		"# the console opened, typed into, clicked\n"
		"size 100 30\n"
		"key alt+tilde\n"
		"\n"
		"type JoinT\n"
		"key tab\n"
		"type  Red\n"
		"key enter ctrl+m\r\n"
		"mouse click 12 4\n"
		"mouse click 12 4 ctrl\n"
		"mouse down 1 2\n"
		"mouse move 6 2\n"
		"mouse up 6 2\n"
		"wheel up 12 8\n"
		"wheel down 0 0 shift\n"
		"wait 0.5\n"
		"  snapshot\n");
	TArray<FScriptStep> Steps;
	FString Error;
	ASSERT_TRUE(QelTerminal::ParseScreenScript(Script, Steps, Error)) << Error.ToUtf8();
	const char* const Expected[] = {
		"size 100x30",
		"Alt+Tilde",
		"Shift+J 'J' | O 'o' | I 'i' | N 'n' | Shift+T 'T'",
		"Tab",
		"SpaceBar ' ' | Shift+R 'R' | E 'e' | D 'd'",
		"Enter | Ctrl+M",
		"down LeftMouseButton @12,4 | up LeftMouseButton @12,4",
		"down Ctrl+LeftMouseButton @12,4 | up Ctrl+LeftMouseButton @12,4",
		"down LeftMouseButton @1,2",
		"move None @6,2",
		"up LeftMouseButton @6,2",
		"wheel +1 @12,8",
		"wheel Shift+-1 @0,0",
		"wait 0.5",
		"snapshot",
	};
	// An assertion, because the loop below indexes Expected by step and would run past its end if
	// there were more steps.
	ASSERT_EQ(Steps.Num(), static_cast<int32>(std::size(Expected)));
	for (int32 Index = 0; Index < Steps.Num(); ++Index)
	{
		EXPECT_EQ(Describe(Steps[Index]), Expected[Index]);
	}
	EXPECT_EQ(Steps[0].Line, 2);
	EXPECT_EQ(Steps.Last().Line, 17);
}

TEST(ScreenScript, ALineThatIsNoStepStopsTheScriptWithItsNumberAndReason)
{
	struct FCase
	{
		const char* Script;
		const char* Error;
	};
	// Limits are tried just past their edge, such as 1001 columns or 1 row. A known word with
	// extra arguments, "snapshot now", is reported as an unknown step.
	const FCase Cases[] = {
		{"size 100 30\nfrobnicate\n", "line 2: unknown step \"frobnicate\" (size, key, type, mouse, wheel, wait, snapshot)"},
		{"size 100\n", "line 1: expected \"size COLUMNS ROWS\", at most 1000 by 500 and 2 rows at least"},
		{"size 100 1\n", "line 1: expected \"size COLUMNS ROWS\", at most 1000 by 500 and 2 rows at least"},
		{"size 1001 30\n", "line 1: expected \"size COLUMNS ROWS\", at most 1000 by 500 and 2 rows at least"},
		{"key\n", "line 1: expected \"key CHORD...\""},
		{"key ctrl+nothing\n", "line 1: \"nothing\" is not a key"},
		{"type\n", "line 1: expected \"type TEXT\""},
		{"mouse click 12\n", "line 1: expected \"mouse click|down|up|move COLUMN ROW [MODIFIERS]\""},
		{"mouse click -1 4\n", "line 1: \"-1 4\" is not a cell (column and row from 0)"},
		{"mouse drag 1 4\n", "line 1: the mouse can click, go down, up or move, not \"drag\""},
		{"mouse click 1 4 hyper\n", "line 1: \"hyper\" are not modifiers"},
		{"wheel left 1 4\n", "line 1: the wheel goes up or down, not \"left\""},
		{"wait soon\n", "line 1: expected \"wait SECONDS\" (game seconds, 0 to 3600)"},
		{"wait -1\n", "line 1: expected \"wait SECONDS\" (game seconds, 0 to 3600)"},
		{"wait 86400\n", "line 1: expected \"wait SECONDS\" (game seconds, 0 to 3600)"},
		{"snapshot now\n", "line 1: unknown step \"snapshot\" (size, key, type, mouse, wheel, wait, snapshot)"},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FScriptStep> Steps;
		FString Error;
		EXPECT_FALSE(QelTerminal::ParseScreenScript(FString::FromUtf8(Case.Script), Steps, Error)) << Case.Script;
		EXPECT_EQ(Error.ToUtf8(), Case.Error);
		// The first case has a valid line before the bad one, and even that step must not remain.
		EXPECT_TRUE(Steps.IsEmpty());
	}
}
