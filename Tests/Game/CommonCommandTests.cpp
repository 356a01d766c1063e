/*
 * Runs the whole list of common commands through one client session of a started sample game and
 * checks what comes back on the session's output delegate. A lambda gathers text, states and
 * origin under each record id; after each command the loop lets the game settle, then looks up the
 * newest history record's id in that map.
 */
#include "GameTestSupport.h"

#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleSubsystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
	// Sums up the broadcasts that arrive for one record id.
	struct FArrived
	{
		std::vector<FString> Lines;
		std::vector<FString> States;
		bool bFromServer = false;
	};
}

// The common commands' lines name the sample game's own commands: each runs for a remote client's player
// as if typed, and answers with one line, from the server for the server's cheats.
TEST(CommonCommands, EveryCommonCommandRunsInTheSampleGameWithOneLineOfOutput)
{
	FStartedSampleGame Game;
	ASSERT_TRUE(Game.IsStarted());
	EXPECT_EQ(QelConsole::DefinitionRegistry()->GetValidationErrors(), TArray<FString>());
	APlayerController* Player = Game->GetClientPlayer();
	UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Player);
	ASSERT_NE(Session, nullptr);

	std::map<FString, FArrived> ById;
	// The lambda holds ById by reference, so the handle is kept to unbind it before the map goes
	// out of scope.
	const FDelegateHandle Handle = Session->OnOutputReceived.AddLambda([&ById](const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool bRemote)
		{
			FArrived& Arrived = ById[Id];
			for (const FQel_ConsoleOutputMessage& Message : Messages)
			{
				Arrived.Lines.push_back(Message.Text);
			}
			if (!State.IsEmpty())
			{
				Arrived.States.push_back(State);
			}
			// Sticky: one remote broadcast marks the record, and later local ones don't clear it.
			Arrived.bFromServer |= bRemote;
		});

	const std::map<std::string, bool> RunsOnServer = {
		{"Tools", true}, {"Stamina", true}, {"Unstuck", true}, {"FreeBuilding", false}, {"God", true}, {"Revive", true},
		{"Respawn", true}, {"Teleport", false}, {"FastTime", true}, {"NormalTime", true}, {"HUD", false},
	};
	ASSERT_EQ(FQel_ConsoleCommonCommand::GetAll().Num(), static_cast<int32>(RunsOnServer.size()));
	for (const FQel_ConsoleCommonCommand& Common : FQel_ConsoleCommonCommand::GetAll())
	{
		SCOPED_TRACE(Common.Command.ToUtf8());
		Session->Execute(Common.Command, TEXT("Console"), true);
		Game->Settle();
		// If nothing arrived, the lookup adds an empty entry and the size assertion stops the test
		// before Lines[0] is read.
		const FArrived& Arrived = ById[Session->History[0].Id];
		ASSERT_EQ(Arrived.Lines.size(), 1u);
		EXPECT_TRUE(Arrived.Lines[0].EndsWith(TEXT("\n")));
		EXPECT_EQ(Arrived.Lines[0].TrimEnd().Find(TEXT("\n")), INDEX_NONE) << Arrived.Lines[0].ToUtf8();
		EXPECT_EQ(Arrived.States, std::vector<FString>({TEXT("Dispatched")}));
		// A command without a row in the table makes at() throw, so a new one needs its expected
		// origin added above.
		EXPECT_EQ(Arrived.bFromServer, RunsOnServer.at(Common.Id.ToString().ToUtf8()));
	}
	Session->OnOutputReceived.Remove(Handle);
}
