// The session's history bound and selection, and its console log: the ring of messages with its character
// bound, the merged and whole readings of it, and the latest output the toast and the view show.
#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "ScopedConfigSystem.h"

#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "Host/QelGameHost.h"
#include "Misc/Paths.h"
#include "Qel_ConsolePersistence.h"
#include "Qel_ConsoleRegistryAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;
	using ELevel = EQel_ConsoleOutputLevel;
	using FMessages = TArray<FQel_ConsoleOutputMessage>;

	FQel_ConsoleOutputMessage Message(const FString& Text, ELevel Level = ELevel::Log, const TCHAR* Category = TEXT(""))
	{
		return FQel_ConsoleOutputMessage(Text, Level, Category);
	}

	// Length characters that differ from their neighbours, starting with Seed, so that a cut shows where
	// it was made.
	FString Pattern(int32 Length, TCHAR Seed)
	{
		FString Text;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			Text.AppendChar(static_cast<TCHAR>(Seed + Index % 26));
		}
		return Text;
	}

	// Categories that take turns, so that the log's merged reading keeps neighbouring messages apart.
	const TCHAR* Alternating(int32 Index)
	{
		return Index % 2 ? TEXT("LogOdd") : TEXT("LogEven");
	}

	std::vector<int32> Lengths(const FMessages& Messages)
	{
		std::vector<int32> Result;
		for (const FQel_ConsoleOutputMessage& Each : Messages)
		{
			Result.push_back(Each.Text.Len());
		}
		return Result;
	}

	const TCHAR* LevelName(ELevel Level)
	{
		switch (Level)
		{
		case ELevel::Error: return TEXT("Error");
		case ELevel::Warning: return TEXT("Warning");
		case ELevel::Log: return TEXT("Log");
		default: return TEXT("other");
		}
	}

	// "<level> <category>: <text>" per message.
	std::vector<std::string> Describe(const FMessages& Messages)
	{
		std::vector<std::string> Result;
		for (const FQel_ConsoleOutputMessage& Each : Messages)
		{
			Result.push_back(FString::Printf(TEXT("%s %s: %s"), LevelName(Each.Level), *Each.Category, *Each.Text).ToUtf8());
		}
		return Result;
	}

	FQel_ConsoleRecord Record(const FString& Id, const TCHAR* Command = TEXT("God"))
	{
		FQel_ConsoleRecord Made;
		Made.Id = Id;
		Made.Command = Command;
		Made.State = TEXT("Dispatching");
		return Made;
	}

	// A settings file and saved folder of its own and a standalone game whose player has a session with one
	// record, "RUN", for output to go to.
	class HistoryLog : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			QelConsole::ResetDefinitions();
			Session = UQel_ConsoleSubsystem::ForPlayer(Host->StartStandalone().GetPlayerController());
			ASSERT_NE(Session, nullptr);
			Session->History = {Record(TEXT("RUN"))};
		}
		void TearDown() override
		{
			Host.Reset();
			QelConsole::StoragePipe().WaitUntilEmpty();
			QelConsole::ResetDefinitions();
		}

		// A new game: the log starts empty in every session.
		void Restart()
		{
			Host.Reset();
			ForgetSavedHistory();
			Host = MakeUnique<FQelGameHost>();
			Session = UQel_ConsoleSubsystem::ForPlayer(Host->StartStandalone().GetPlayerController());
			ASSERT_NE(Session, nullptr);
			Session->History = {Record(TEXT("RUN"))};
		}

		void Receive(const FMessages& Messages, const TCHAR* State = TEXT("")) { Session->Receive(TEXT("RUN"), Messages, State, false); }

		// A new game starts without the history files the previous one wrote.
		static void ForgetSavedHistory()
		{
			QelConsole::StoragePipe().WaitUntilEmpty();
			EXPECT_TRUE(IFileManager::Get().DeleteDirectory(*(FPaths::ProjectSavedDir() / TEXT("DeveloperConsole")), false, true));
		}

		FScopedConfigSystem Config;
		TUniquePtr<FQelGameHost> Host = MakeUnique<FQelGameHost>();
		UQel_ConsoleSubsystem* Session = nullptr;
	};

	TEST_F(HistoryLog, TheLogKeepsTheNewestThousandMessages)
	{
		FMessages First;
		FString Expected;
		for (int32 Index = 0; Index < 1000; ++Index)
		{
			First.Add(Message(FString::Printf(TEXT("m%d "), Index), ELevel::Log, Alternating(Index)));
			if (Index > 0)
			{
				Expected += First.Last().Text;
			}
		}
		Receive(First);
		EXPECT_EQ(Session->GetLogMessages().Num(), 1000);

		Receive({Message(TEXT("last"), ELevel::Log, Alternating(1000))});
		Expected += TEXT("last");
		const FMessages Kept = Session->GetLogMessages();
		ASSERT_EQ(Kept.Num(), 1000);
		EXPECT_EQ(Kept[0].Text, FString(TEXT("m1 ")));
		EXPECT_EQ(Kept.Last().Text, FString(TEXT("last")));
		EXPECT_EQ(Access::LogCharacters(*Session), Expected.Len());
		EXPECT_EQ(Session->GetLog(), Expected);
		EXPECT_EQ(Session->OutputRevision, 1001);
	}

	TEST_F(HistoryLog, TheLogDropsTheOldestMessagesToStayWithinItsCharacterBound)
	{
		struct FCase
		{
			const char* What;
			std::vector<int32> Sent;
			std::vector<int32> Kept;
		};
		const FCase Cases[] = {
			{"a message of the record's bound fits", {65536}, {65536}},
			{"a longer one is cut to it", {70000}, {65536}},
			{"four of them fill the log exactly", {65536, 65536, 65536, 65536}, {65536, 65536, 65536, 65536}},
			{"a fifth drops the first", {65536, 65536, 65536, 65536, 1}, {65536, 65536, 65536, 1}},
			{"as many go as needed", {1000, 1000, 65536, 65536, 65536, 65536}, {65536, 65536, 65536, 65536}},
			{"and no more", {100, 100, 60000, 60000, 60000, 60000, 22044}, {100, 60000, 60000, 60000, 60000, 22044}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Restart();
			for (size_t Index = 0; Index < Case.Sent.size(); ++Index)
			{
				Receive({Message(Pattern(Case.Sent[Index], static_cast<TCHAR>(TEXT('a') + Index)), ELevel::Log, Alternating(static_cast<int32>(Index)))});
			}
			const FMessages Kept = Session->GetLogMessages();
			EXPECT_EQ(Lengths(Kept), Case.Kept);
			// The newest messages are the ones kept, each from its start.
			const int32 Dropped = static_cast<int32>(Case.Sent.size() - Case.Kept.size());
			for (int32 Index = 0; Index < Kept.Num(); ++Index)
			{
				EXPECT_EQ(Kept[Index].Text[0], static_cast<TCHAR>(TEXT('a') + Dropped + Index));
			}
			int32 Total = 0;
			for (const int32 Length : Case.Kept)
			{
				Total += Length;
			}
			EXPECT_EQ(Access::LogCharacters(*Session), Total);
			EXPECT_LE(Total, 262144);
			EXPECT_EQ(Session->GetLog().Len(), Total);
			// The record keeps its own bound.
			EXPECT_LE(Session->History[0].Output.Len(), 65536);
		}
	}

	TEST_F(HistoryLog, TheLatestOutputIsTheLast720CharactersOfTheLatestBatch)
	{
		struct FCase
		{
			const char* What;
			std::vector<int32> Sent;
			std::vector<int32> Kept;
		};
		const FCase Cases[] = {
			{"one long message", {1000}, {720}},
			{"two halves", {500, 500}, {220, 500}},
			{"three thirds", {300, 300, 300}, {120, 300, 300}},
			{"one over", {720, 1}, {719, 1}},
			{"the first dropped whole", {1, 1000}, {720}},
			{"short", {5, 7}, {5, 7}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			// A run of its own: a record that has ended takes no more output.
			Session->History = {Record(TEXT("RUN"))};
			FMessages Batch;
			FString Sent;
			for (size_t Index = 0; Index < Case.Sent.size(); ++Index)
			{
				Batch.Add(Message(Pattern(Case.Sent[Index], static_cast<TCHAR>(TEXT('a') + Index)), Index % 2 ? ELevel::Warning : ELevel::Log));
				Sent += Batch.Last().Text;
			}
			Receive(Batch, TEXT("Dispatched"));

			EXPECT_EQ(Lengths(Session->LatestCommandOutput), Case.Kept);
			// As the text arrived, without the line feed the record and the log got.
			EXPECT_EQ(Session->GetLogTail(), Sent.Right(720));
			// Each kept piece keeps its message's level.
			const int32 Dropped = static_cast<int32>(Case.Sent.size() - Case.Kept.size());
			for (int32 Index = 0; Index < Session->LatestCommandOutput.Num(); ++Index)
			{
				EXPECT_EQ(Session->LatestCommandOutput[Index].Level, Batch[Index + Dropped].Level);
			}
		}
	}

	// No half of a character: every high surrogate followed by a low one, every low one preceded by a high.
	bool IsWhole(const FString& Text)
	{
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			const bool bHigh = FChar::IsHighSurrogate(Text[Index]);
			const bool bLow = FChar::IsLowSurrogate(Text[Index]);
			if ((bHigh && (Index + 1 >= Text.Len() || !FChar::IsLowSurrogate(Text[Index + 1])))
				|| (bLow && (Index == 0 || !FChar::IsHighSurrogate(Text[Index - 1]))))
			{
				return false;
			}
		}
		return true;
	}

	// Each bound of a text (the command, a message in the record and the log, the record's whole output, the
	// latest output from either end) falls where a character outside the basic plane straddles it: the
	// character is kept whole or left out, never cut in half.
	TEST_F(HistoryLog, NoCutLeavesHalfACharacter)
	{
		const FString Face = TEXT("\U0001F600");
		ASSERT_EQ(Face.Len(), 2);
		struct FCase
		{
			const char* What;
			FMessages Batch;
			// The lengths the record's output and the latest output keep.
			int32 Output;
			std::vector<int32> Latest;
		};
		const FCase Cases[] = {
			{"a message at the record's bound", {Message(FString::ChrN(65535, TEXT('a')) + Face)}, 65535, {720}},
			{"the record's last room", {Message(FString::ChrN(65535, TEXT('a'))), Message(Face + TEXT("b"))}, 65535, {717, 3}},
			{"the start of the latest output", {Message(Face + FString::ChrN(719, TEXT('b')))}, 721, {719}},
			{"the front of the oldest latest piece", {Message(TEXT("a") + Face + FString::ChrN(500, TEXT('b'))), Message(FString::ChrN(219, TEXT('c')))}, 722, {500, 219}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Restart();
			Receive(Case.Batch);
			const FQel_ConsoleRecord& Run = Session->History[0];
			EXPECT_EQ(Run.Output.Len(), Case.Output);
			EXPECT_TRUE(IsWhole(Run.Output));
			EXPECT_TRUE(IsWhole(Session->GetLog()));
			EXPECT_EQ(Lengths(Session->LatestCommandOutput), Case.Latest);
			for (const FQel_ConsoleOutputMessage& Piece : Session->LatestCommandOutput)
			{
				EXPECT_TRUE(IsWhole(Piece.Text));
			}
		}

		// The command as recorded.
		Restart();
		Session->Execute(FString::ChrN(4095, TEXT('a')) + Face);
		ASSERT_EQ(Session->History.Num(), 2);
		EXPECT_EQ(Session->History[0].Command, FString::ChrN(4095, TEXT('a')));
	}

	TEST_F(HistoryLog, OnlyABatchThatBringsTextReplacesTheLatestOutput)
	{
		Receive({Message(TEXT("first")), Message(TEXT("second"))});
		EXPECT_EQ(Session->GetLogTail(), FString(TEXT("firstsecond")));

		const int32 OutputRevision = Session->OutputRevision;
		Receive({Message(FString())});
		Receive({}, TEXT("Dispatched"));
		EXPECT_EQ(Session->OutputRevision, OutputRevision);
		EXPECT_EQ(Session->GetLogTail(), FString(TEXT("firstsecond")));

		// The next run's first batch with text replaces it.
		Session->History.Insert(Record(TEXT("NEXT")), 0);
		Session->Receive(TEXT("NEXT"), {Message(FString()), Message(TEXT("third"))}, TEXT(""), false);
		EXPECT_EQ(Session->GetLogTail(), FString(TEXT("third")));
	}

	TEST_F(HistoryLog, LogMessagesMergeNeighboursOfOneLevelAndCategory)
	{
		struct FCase
		{
			const char* What;
			FMessages Sent;
			std::vector<std::string> Merged;
		};
		const FCase Cases[] = {
			{"levels", {Message(TEXT("a")), Message(TEXT("b")), Message(TEXT("c"), ELevel::Error)}, {"Log : ab", "Error : c"}},
			{"categories ignoring case", {Message(TEXT("x"), ELevel::Log, TEXT("LogTemp")), Message(TEXT("y"), ELevel::Log, TEXT("logtemp"))}, {"Log LogTemp: xy"}},
			{"other categories", {Message(TEXT("x"), ELevel::Log, TEXT("LogTemp")), Message(TEXT("y"), ELevel::Log, TEXT("LogNet")), Message(TEXT("z"), ELevel::Log, TEXT("LogTemp"))},
				{"Log LogTemp: x", "Log LogNet: y", "Log LogTemp: z"}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Restart();
			Receive(Case.Sent);
			EXPECT_EQ(Describe(Session->GetLogMessages()), Case.Merged);
		}
	}

	TEST_F(HistoryLog, TheWholeLogFollowsEveryNewMessage)
	{
		EXPECT_EQ(Session->GetLog(), FString());
		Receive({Message(TEXT("one"))});
		EXPECT_EQ(Session->GetLog(), FString(TEXT("one")));
		EXPECT_EQ(Session->GetLog(), FString(TEXT("one")));
		EXPECT_EQ(Session->GetLogRevision(), 1);
		Receive({Message(TEXT(" two"), ELevel::Error)}, TEXT("Failed"));
		EXPECT_EQ(Session->GetLog(), FString(TEXT("one two\n")));
		EXPECT_EQ(Session->GetLogRevision(), 2);
	}

	TEST_F(HistoryLog, TheHistoryKeepsTheNewest500RecordsAndForgetsTheSelectionOfADroppedOne)
	{
		struct FCase
		{
			const char* What;
			int32 Records;
			const TCHAR* Selected;
			bool bStillSelected;
		};
		const FCase Cases[] = {
			{"500 records stay", 500, TEXT("R499"), true},
			{"the oldest of 501 goes with its selection", 501, TEXT("r500"), false},
			{"a kept selection stays", 501, TEXT("R0"), true},
			{"every record beyond the bound goes", 503, TEXT("R501"), false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Session->History.Empty();
			Access::SessionRecordIds(*Session).Empty();
			Access::DirtyRecordIds(*Session).Empty();
			for (int32 Index = 0; Index < Case.Records; ++Index)
			{
				const FString Id = FString::Printf(TEXT("R%d"), Index);
				Session->History.Add(Record(Id));
				Access::SessionRecordIds(*Session).Add(Id);
				Access::DirtyRecordIds(*Session).Add(Id);
			}
			Session->SelectedHistoryId = FString(Case.Selected);

			Access::TrimHistory(*Session);

			ASSERT_EQ(Session->History.Num(), std::min(Case.Records, 500));
			EXPECT_EQ(Session->History.Last().Id, FString::Printf(TEXT("R%d"), std::min(Case.Records, 500) - 1));
			EXPECT_EQ(Session->SelectedHistoryId.IsSet(), Case.bStillSelected);
			EXPECT_EQ(Access::SessionRecordIds(*Session).Num(), Session->History.Num());
			EXPECT_EQ(Access::DirtyRecordIds(*Session).Num(), Session->History.Num());
			EXPECT_FALSE(Access::DirtyRecordIds(*Session).Contains(TEXT("R500")));
		}
	}

	TEST_F(HistoryLog, ANewCommandPushesTheOldestRecordOut)
	{
		Session->History.Empty();
		for (int32 Index = 0; Index < 500; ++Index)
		{
			Session->History.Add(Record(FString::Printf(TEXT("R%d"), Index)));
		}
		Session->SelectedHistoryId = FString(TEXT("R499"));
		// Without a transport the command is recorded as unavailable, which is enough to push.
		Session->Execute(TEXT("God"), TEXT("Script"));
		ASSERT_EQ(Session->History.Num(), 500);
		EXPECT_EQ(Session->History[0].Command, FString(TEXT("God")));
		EXPECT_EQ(Session->History.Last().Id, FString(TEXT("R498")));
		EXPECT_FALSE(Session->SelectedHistoryId.IsSet());
	}

	TEST_F(HistoryLog, SelectingARecordPutsItsLineInTheInputAndRemembersTheTypedOne)
	{
		Session->History = {Record(TEXT("AAA"), TEXT("God")), Record(TEXT("BBB"), TEXT("Fly fast"))};
		Access::ApplyInput(*Session, TEXT("typed"), 2);
		Access::SuggestionRows(*Session) = {TOptional<int32>(0), TOptional<int32>(1)};
		Session->Selected = 1;
		const int32 SuggestionsRevision = Session->SuggestionsRevision;

		Session->SelectHistory(TEXT("aaa"));
		EXPECT_EQ(Session->Input, FString(TEXT("God")));
		EXPECT_EQ(Access::CursorPosition(*Session), 3);
		EXPECT_EQ(Session->SelectedHistoryId, TOptional<FString>(FString(TEXT("AAA"))));
		EXPECT_EQ(Access::SavedInput(*Session), FString(TEXT("typed")));
		EXPECT_TRUE(Access::SuggestionRows(*Session).IsEmpty());
		EXPECT_FALSE(Session->Selected.IsSet());
		// The emptied rows reach the view.
		EXPECT_GT(Session->SuggestionsRevision, SuggestionsRevision);

		// Moving on in the history keeps the line typed before it.
		Session->SelectHistory(TEXT("BBB"));
		EXPECT_EQ(Session->Input, FString(TEXT("Fly fast")));
		EXPECT_EQ(Access::CursorPosition(*Session), 8);
		EXPECT_EQ(Session->SelectedHistoryId, TOptional<FString>(FString(TEXT("BBB"))));
		EXPECT_EQ(Access::SavedInput(*Session), FString(TEXT("typed")));

		Session->SelectHistory(TEXT("CCC"));
		EXPECT_EQ(Session->Input, FString(TEXT("Fly fast")));
		EXPECT_EQ(Session->SelectedHistoryId, TOptional<FString>(FString(TEXT("BBB"))));
	}
}
