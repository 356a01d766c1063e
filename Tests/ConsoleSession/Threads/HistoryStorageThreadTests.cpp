// The history files while the storage pipe's worker runs beside the game thread: two players of one game
// saving and reading the same folder as they keep changing their records, and a session that goes away
// while its tasks are still running.
#include "../HistoryStorageSupport.h"

#include "UObject/UObjectGlobals.h"

using namespace HistoryStorageTest;

namespace
{
	class HistoryStorageThreads : public FHistoryStorageFixture
	{
	};

	TEST_F(HistoryStorageThreads, TwoPlayersSharingTheFolderKeepEveryRecordOnceAndWriteTheirLatestState)
	{
		ASSERT_NE(Start(), nullptr);
		UQel_ConsoleSubsystem* First = Session;
		Host->AddLocalPlayer(*Game);
		UQel_ConsoleSubsystem* Second = UQel_ConsoleSubsystem::ForPlayer(Game->GetPlayerController(1));
		ASSERT_NE(Second, nullptr);
		ASSERT_NE(First, Second);

		TMap<FString, FString> LastState;
		for (int32 Round = 0; Round < 60; ++Round)
		{
			for (UQel_ConsoleSubsystem* Player : {First, Second})
			{
				Session = Player;
				const FString Id = AddSessionRecord(FString::Printf(TEXT("Cmd%d"), Round), TEXT("Pending output"));
				LastState.Add(Id, TEXT("Pending output"));
				// An older record of the player changes while earlier batches may still be on the worker.
				if (Player->History.Num() > 3)
				{
					FQel_ConsoleRecord& Older = Player->History[3];
					if (Access::SessionRecordIds(*Player).Contains(Older.Id))
					{
						Older.State = FString::Printf(TEXT("Dispatched %d"), Round);
						Older.AppendOutput(FQel_ConsoleOutputMessage(TEXT("line\n"), EQel_ConsoleOutputLevel::Log, TEXT("")));
						LastState.Add(Older.Id, Older.State);
						Access::DirtyRecordIds(*Player).Add(Older.Id);
						Access::RequestSave(*Player);
					}
				}
				if (Round % 7 == 0)
				{
					Access::Load(*Player);
				}
			}
			// The game thread goes on without waiting for the worker.
			Tick(0.25);
			QelGameThread::PumpQueue();
		}
		for (int32 Settle = 0; Settle < 40; ++Settle)
		{
			Tick(0.5);
			Drain();
		}

		for (UQel_ConsoleSubsystem* Player : {First, Second})
		{
			EXPECT_TRUE(Access::DirtyRecordIds(*Player).IsEmpty());
			TSet<FString> Seen;
			for (const FQel_ConsoleRecord& Record : Player->History)
			{
				EXPECT_FALSE(Seen.Contains(Record.Id)) << Record.Id.ToUtf8();
				Seen.Add(Record.Id);
			}
		}
		EXPECT_EQ(FilesInHistoryDir().Num(), LastState.Num());
		for (const auto& Entry : LastState)
		{
			const TOptional<FQel_ConsoleRecord> Read = ReadFile(Entry.Key);
			ASSERT_TRUE(Read.IsSet()) << Entry.Key.ToUtf8();
			EXPECT_EQ(Read->State, Entry.Value) << Entry.Key.ToUtf8();
		}
	}

	TEST_F(HistoryStorageThreads, ASessionThatGoesWhileItsTasksRunIsLeftAloneByTheirCompletions)
	{
		for (int32 Index = 0; Index < 50; ++Index)
		{
			const FString Id = NewId();
			WriteHistoryFile(Id + TEXT(".json"), ToJson(MakeRecord(Id, TEXT("Old"), TimeAt(Index))), FDateTime(2024, 1, 1) + FTimespan::FromSeconds(Index));
		}
		ASSERT_NE(Start(), nullptr);
		TArray<FString> Ids;
		for (int32 Index = 0; Index < 20; ++Index)
		{
			Ids.Add(AddSessionRecord(FString::Printf(TEXT("Cmd%d"), Index)));
		}
		Tick(0.5);
		// The read and the first batch may still be running while the player leaves and the session is
		// destroyed; the last save is queued behind them.
		ASSERT_TRUE(Host->RemoveLocalPlayer(Game->GetLocalPlayer()));
		Session = nullptr;
		CollectGarbage();
		Drain();

		for (const FString& Id : Ids)
		{
			EXPECT_TRUE(ReadFile(Id).IsSet()) << Id.ToUtf8();
		}
		EXPECT_EQ(FilesInHistoryDir().Num(), 70);
	}
}
