// The sample game's listen server against a modified client: remote calls the console would never send,
// made on the client's transport and carried by the in-process network as any other.
#include "GameTestSupport.h"

#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleTransport.h"
#include "RecordedSessionOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	class ForgedCalls : public ::testing::Test
	{
	protected:
		ForgedCalls()
			: ClientPlayer(Game->GetClientPlayer())
			, Session(ClientPlayer)
		{
		}

		// What JoinTeam writes when it runs on the server for the client's player.
		FString JoinedRed()
		{
			return FString::Printf(TEXT("Display: [LogTemp] %s joined team Red.\n"), *Game->GetClient()->GetControllerOnServer()->GetName());
		}

		// ServerRun as a modified client sends it, under an id of its own; what came back for that id.
		std::vector<FString> ForgeServerRun(const FString& Command)
		{
			const FString Id = FString::Printf(TEXT("forged-%d"), ++Forged);
			UQel_ConsoleTransport::ForPlayer(ClientPlayer)->ServerRun(Id, Command);
			Game->Settle(1);
			return Session.LinesOf(Id);
		}

		FStartedSampleGame Game;
		APlayerController* ClientPlayer;
		FSessionRecord Session;
		int32 Forged = 0;
	};

	float MusicVolume()
	{
		return IConsoleManager::Get().FindConsoleVariable(TEXT("pw.Audio.MusicVolume"))->GetFloat();
	}

	// A quoted or empty command name reaches the engine as another word with other arguments, so the line is
	// validated as the engine will read it, on the server and on the client alike.
	TEST_F(ForgedCalls, WhatRunsIsWhatWasValidatedWhateverTheQuotingOfTheCommandName)
	{
		const float VolumeBefore = MusicVolume();
		struct FCase
		{
			const TCHAR* Line;
			// The client's own resolution: its refusal, or empty when the line may run.
			const TCHAR* Refusal;
			std::vector<FString> Answer;
		};
		const TCHAR* const UnknownTeam = TEXT("Team: Unknown team \"Purple\"; the teams are Red, Blue and Spectators.");
		const FCase Cases[] = {
			{TEXT("\"JoinTeam Purple\""), UnknownTeam, {FString(TEXT("Error: ")) + UnknownTeam, TEXT("state Validation failed")}},
			{TEXT("\"JoinTeam \"Purple"), UnknownTeam, {FString(TEXT("Error: ")) + UnknownTeam, TEXT("state Validation failed")}},
			{TEXT("\"SetSky Dusk 99\""), TEXT("Hour must be between 0 and 23."), {TEXT("Error: Hour must be between 0 and 23."), TEXT("state Validation failed")}},
			{TEXT("\"\" JoinTeam Purple"), TEXT("The command name is empty."), {TEXT("Error: The command name is empty."), TEXT("state Validation failed")}},
			{TEXT("\"\""), TEXT("The command name is empty."), {TEXT("Error: The command name is empty."), TEXT("state Validation failed")}},
			{TEXT("\"pw.Audio.MusicVolume 2\""), TEXT("Value must be between 0 and 1."), {TEXT("Error: Value must be between 0 and 1."), TEXT("state Validation failed")}},
			{TEXT("\"Set\"Sky Dusk 99"), TEXT("Hour must be between 0 and 23."), {TEXT("Error: Hour must be between 0 and 23."), TEXT("state Validation failed")}},
			// Quoting that the engine reads as the same command changes nothing: the arguments are validated.
			{TEXT("\"JoinTeam red\""), TEXT(""), {JoinedRed(), TEXT("state Dispatched")}},
			{TEXT("\"SetSky dusk\" 007"), TEXT(""), {TEXT("Display: [LogTemp] The sky is now Dusk at 07:00 with 0.2 clouds.\n"), TEXT("state Dispatched")}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			FString Resolved;
			FString Error;
			bool bServer = false;
			EXPECT_EQ(QelConsole::Resolve(ClientPlayer, Case.Line, Resolved, bServer, Error), *Case.Refusal == 0);
			EXPECT_EQ(Error, FString(Case.Refusal));

			EXPECT_EQ(ForgeServerRun(Case.Line), Case.Answer);
		}
		EXPECT_EQ(MusicVolume(), VolumeBefore);
	}

	// The longest name the engine can make, one character more, and a line of nothing but a name of the
	// longest line: each names nothing, on the server that a client sends it to and on the client where
	// Enter is pressed.
	TEST_F(ForgedCalls, ANameTooLongToBeANameIsAnUnknownCommandOnTheServerAndOnTheClient)
	{
		UQel_ConsoleSubsystem* ClientSession = UQel_ConsoleSubsystem::ForPlayer(ClientPlayer);
		ASSERT_NE(ClientSession, nullptr);
		for (const int32 Length : {FName::MaxLength, FName::MaxLength + 1, QelConsole::MaxLineLength})
		{
			SCOPED_TRACE(Length);
			const FString Name = FString::ChrN(Length, TEXT('n'));
			// The engine's answer is longer than a batch of output and comes back in pieces.
			const std::vector<FString> Answer = ForgeServerRun(Name);
			ASSERT_GE(Answer.size(), 2u);
			EXPECT_TRUE(Answer.front().StartsWith(TEXT("Log: [None] Command not recognized: nnnn"))) << Answer.front().Left(80).ToUtf8();
			EXPECT_EQ(Answer.back(), FString(TEXT("state Dispatched")));

			ClientSession->Execute(Name);
			Game->Settle(1);
			ASSERT_FALSE(ClientSession->History.IsEmpty());
			EXPECT_EQ(ClientSession->History[0].Command, Name);
			EXPECT_EQ(ClientSession->History[0].State, FString(TEXT("Dispatched")));
		}
	}

	TEST_F(ForgedCalls, UnknownNamesAreLookedUpWithoutBeingAddedToTheProcesssNames)
	{
		UQel_ConsoleSubsystem* ClientSession = UQel_ConsoleSubsystem::ForPlayer(ClientPlayer);
		ASSERT_NE(ClientSession, nullptr);
		TArray<FString> Names;
		for (int32 Index = 0; Index < 20; ++Index)
		{
			const FString Sent = FString::Printf(TEXT("NoSuchCommand%dSent"), Index);
			EXPECT_EQ(ForgeServerRun(Sent + TEXT(" 1 2")).back(), FString(TEXT("state Dispatched")));
			const FString Typed = FString::Printf(TEXT("NoSuchCommand%dTyped"), Index);
			ClientSession->Execute(Typed + TEXT(" 1 2"));
			Names.Append({Sent, Typed});
		}
		Game->Settle(1);
		for (const FString& Name : Names)
		{
			EXPECT_TRUE(FName(Name, FNAME_Find).IsNone()) << Name.ToUtf8();
		}
		// A name that exists is still found, whatever its case.
		EXPECT_EQ(FName(TEXT("serverrun"), FNAME_Find), FName(TEXT("ServerRun")));
	}

	// A flood of calls in one frame: the first MaxServerRunsPerFrame run, each of the others is answered with
	// a refusal; the next frame runs again.
	TEST_F(ForgedCalls, TheServerStartsABoundedNumberOfRunsPerClientInAFrameAndRefusesTheRest)
	{
		const int32 Calls = UQel_ConsoleTransport::MaxServerRunsPerFrame + 40;
		UQel_ConsoleTransport* Transport = UQel_ConsoleTransport::ForPlayer(ClientPlayer);
		for (int32 Index = 0; Index < Calls; ++Index)
		{
			Transport->ServerRun(FString::Printf(TEXT("flood-%d"), Index), TEXT("JoinTeam Red"));
		}
		Game->Settle(1);

		const std::vector<FString> Ran = {JoinedRed(), TEXT("state Dispatched")};
		const std::vector<FString> Refused = {TEXT("Error: The server runs at most 32 commands per player in one frame; this one was refused."), TEXT("state Unavailable")};
		for (int32 Index = 0; Index < Calls; ++Index)
		{
			SCOPED_TRACE(Index);
			EXPECT_EQ(Session.LinesOf(FString::Printf(TEXT("flood-%d"), Index)), Index < UQel_ConsoleTransport::MaxServerRunsPerFrame ? Ran : Refused);
		}
		EXPECT_EQ(ForgeServerRun(TEXT("JoinTeam Red")), Ran);
	}

	TEST_F(ForgedCalls, ACallWhoseIdIsStillRunningOnTheServerIsRefusedRatherThanRunTwice)
	{
		UQel_ConsoleTransport* Transport = UQel_ConsoleTransport::ForPlayer(ClientPlayer);
		Transport->ServerRun(TEXT("deferred"), TEXT("Countdown 3"));
		Game->Settle(1);
		ASSERT_EQ(Session.LinesOf(TEXT("deferred")).back(), FString(TEXT("state Pending output")));

		// The id is compared ignoring case, as every record id is.
		Session.Calls.clear();
		Transport->ServerRun(TEXT("DEFERRED"), TEXT("JoinTeam Red"));
		Transport->ServerRun(TEXT("another"), TEXT("JoinTeam Red"));
		Game->GetHost().PumpNetworkUntilIdle();
		EXPECT_EQ(Session.LinesOf(TEXT("DEFERRED")), std::vector<FString>({TEXT("Error: A command with this id is still running on the server."), TEXT("state Unavailable")}));
		EXPECT_EQ(Session.LinesOf(TEXT("another")).back(), FString(TEXT("state Dispatched")));

		// Once the countdown has ended, its id is free again.
		Game->Settle(6);
		ASSERT_EQ(Session.LinesOf(TEXT("deferred")).back(), FString(TEXT("state Dispatched")));
		Session.Calls.clear();
		Transport->ServerRun(TEXT("deferred"), TEXT("JoinTeam Red"));
		Game->Settle(1);
		EXPECT_EQ(Session.LinesOf(TEXT("deferred")).back(), FString(TEXT("state Dispatched")));
	}

	// Answers the server's copy of the client's transport sends, as a modified server or a replayed answer would.
	TEST_F(ForgedCalls, AnAnswerForARecordThatHasEndedChangesNothing)
	{
		UQel_ConsoleSubsystem* ClientSession = UQel_ConsoleSubsystem::ForPlayer(ClientPlayer);
		ClientSession->Execute(TEXT("JoinTeam Red"));
		Game->Settle(1);
		ASSERT_FALSE(ClientSession->History.IsEmpty());
		const FQel_ConsoleRecord Ended = ClientSession->History[0];
		ASSERT_EQ(Ended.State, FString(TEXT("Dispatched")));
		ASSERT_TRUE(Ended.Output.EndsWith(TEXT(" joined team Red.\n"))) << Ended.Output.ToUtf8();

		UQel_ConsoleTransport* OnServer = UQel_ConsoleTransport::ForPlayer(Game->GetClient()->GetControllerOnServer());
		const TArray<FQel_ConsoleOutputMessage> Forged = {FQel_ConsoleOutputMessage(TEXT("joined team Purple."), EQel_ConsoleOutputLevel::Display, FString())};
		for (const TCHAR* State : {TEXT(""), TEXT("Failed"), TEXT("Pending output"), TEXT("Dispatched")})
		{
			SCOPED_TRACE(FString(State).ToUtf8());
			OnServer->ClientOutput(Ended.Id, Forged, State);
			// A record's id is compared ignoring case.
			OnServer->ClientOutput(Ended.Id.ToLower(), Forged, State);
			Game->Settle(1);
			ASSERT_EQ(ClientSession->History[0].Id, Ended.Id);
			EXPECT_EQ(ClientSession->History[0].State, Ended.State);
			EXPECT_EQ(ClientSession->History[0].Output, Ended.Output);
			EXPECT_EQ(ClientSession->History[0].OutputSpans.Num(), Ended.OutputSpans.Num());
		}
	}
}
