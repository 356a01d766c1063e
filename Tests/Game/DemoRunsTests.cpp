#include "EngineTypePrinters.h"
#include "GameTestSupport.h"
#include "QelDemoRuns.h"
#include "Qel_ConsoleSubsystem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
	FQel_ConsoleOutputMessage Message(const char* Text, EQel_ConsoleOutputLevel Level = EQel_ConsoleOutputLevel::Display)
	{
		return FQel_ConsoleOutputMessage(FString::FromUtf8(Text), Level, TEXT("LogTemp"));
	}
}

// What --exec shows of the session's output, fed as the server's answers arrive: a line cut between two
// batches is printed whole, control characters from the peer as placeholders, a state when it changes,
// and only the current line's runs.
TEST(DemoRuns, EachRunsOutputIsPrintedWholePrintableAndOnlyForTheCurrentLine)
{
	FStartedSampleGame Game;
	ASSERT_TRUE(Game.IsStarted());
	UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Game->GetClientPlayer());
	ASSERT_NE(Session, nullptr);
	std::ostringstream Out;
	QelGame::FDemoPrinter Printer(Out, false);
	QelGame::FDemoRuns Runs(*Session, Printer, QelGame::FDemoRuns::EShow::CurrentLine);

	struct FStep
	{
		bool bNewLine;
		const TCHAR* Id;
		TArray<FQel_ConsoleOutputMessage> Messages;
		const TCHAR* State;
		const char* Printed;
		bool bTaken;
		bool bFinished;
		bool bFailed;
	};
	const FStep Steps[] = {
		{true, TEXT("A"), {Message("[LogTemp] half")}, TEXT(""), "", true, false, false},
		{false, TEXT("A"), {Message(" and half\n\x1b[2Jnext\n")}, TEXT("Pending output"), "Display: [LogTemp] half and half\nDisplay: \xe2\x90\x9b[2Jnext\nState: Pending output\n", true, false, false},
		{false, TEXT("A"), {Message("warned\n", EQel_ConsoleOutputLevel::Warning)}, TEXT("Pending output"), "Warning: warned\n", true, false, false},
		// A message without its line feed is printed once the level changes or the state comes.
		{false, TEXT("A"), {Message("last")}, TEXT("Failed"), "Display: last\nState: Failed\n", true, true, true},
		// An interrupted deferred run reports its failure twice: once is printed.
		{false, TEXT("A"), {}, TEXT("Failed"), "", true, true, true},
		// The next line owns the ids first seen while it is current; the earlier line's late output is not shown.
		{true, TEXT("A"), {Message("late\n")}, TEXT(""), "", false, false, false},
		{false, TEXT("B"), {Message("[LogTemp] mine\n")}, TEXT("Dispatched"), "Display: [LogTemp] mine\nState: Dispatched\n", true, true, false},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Printed);
		if (Step.bNewLine)
		{
			Runs.BeginLine();
		}
		Out.str(std::string());
		Session->Receive(Step.Id, Step.Messages, Step.State, true);
		EXPECT_EQ(Out.str(), Step.Printed);
		EXPECT_EQ(Runs.IsLineTaken(), Step.bTaken);
		EXPECT_EQ(Runs.IsLineFinished(), Step.bFinished);
		EXPECT_EQ(Runs.HasLineFailed(), Step.bFailed);
	}
}

TEST(DemoRuns, APrintedLineTakesThePlaceOfTheWaitingPrompt)
{
	struct FCase
	{
		bool bTerminal;
		const char* Printed;
	};
	const FCase Cases[] = {
		{false, "> \nDisplay: 1...\n> "},
		{true, "> \r\x1b[KDisplay: 1...\n> "},
	};
	for (const FCase& Case : Cases)
	{
		std::ostringstream Out;
		QelGame::FDemoPrinter Printer(Out, Case.bTerminal);
		Printer.Prompt();
		Printer.Print(TEXT("Display: 1..."));
		EXPECT_FALSE(Printer.IsPromptShown());
		Printer.Prompt();
		EXPECT_EQ(Out.str(), Case.Printed);
	}
}
