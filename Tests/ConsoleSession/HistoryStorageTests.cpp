// The history files: when the session writes them and what goes in, how a failed write is reported and
// retried, what reading an earlier session's folder keeps, skips and deletes, how the read records join the
// live history, the read's throttle, and the listing of save files.
#include "HistoryStorageSupport.h"

#include "UObject/StrongObjectPtr.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

using namespace HistoryStorageTest;

namespace
{
	const FString WarningLine = TEXT("Warning: Developer console: some command history could not be saved.");

	class HistoryStorage : public FHistoryStorageFixture
	{
	protected:
		UQel_ConsoleSubsystem* StartDrained()
		{
			UQel_ConsoleSubsystem* Started = Start();
			Drain();
			return Started;
		}

		// A file where the history folder belongs, so that no history file can be written.
		static bool BlockHistoryFolder()
		{
			return IFileManager::Get().MakeDirectory(*FPaths::GetPath(HistoryDir()), true)
				&& FFileHelper::SaveStringToFile(TEXT("in the way"), *HistoryDir());
		}

		int32 CountWarnings() const
		{
			return static_cast<int32>(std::count(Log.Lines.begin(), Log.Lines.end(), WarningLine));
		}

		FLogTempLines Log;
	};

	TEST_F(HistoryStorage, SavesHalfASecondAfterTheFirstChangeAndWritesOnlyThisSessionsWaitingRecords)
	{
		ASSERT_NE(StartDrained(), nullptr);
		// A record of an earlier session, even when marked as changed, is never written back.
		const FString Foreign = NewId();
		Session->History.Add(MakeRecord(Foreign, TEXT("Fly"), TimeAt(1)));
		Access::DirtyRecordIds(*Session).Add(Foreign);

		const FString First = AddSessionRecord(TEXT("God"));
		EXPECT_TRUE(Access::SaveScheduled(*Session));
		Tick(0.3);
		// A later change joins the pending save rather than putting it off.
		const FString Second = AddSessionRecord(TEXT("Ghost"));
		Tick(0.19);
		Drain();
		EXPECT_TRUE(FilesInHistoryDir().IsEmpty());

		Tick(0.01);
		EXPECT_FALSE(Access::SaveScheduled(*Session));
		Drain();
		EXPECT_EQ(FilesInHistoryDir().Num(), 2);
		EXPECT_TRUE(ReadFile(First).IsSet());
		EXPECT_TRUE(ReadFile(Second).IsSet());
		EXPECT_FALSE(ReadFile(Foreign).IsSet());
		EXPECT_FALSE(Access::SaveInFlight(*Session));
		EXPECT_FALSE(Access::DirtyRecordIds(*Session).Contains(First));
		// The foreign record still counts as waiting, so one more save comes, finds nothing of the session's
		// to write, and ends there.
		Tick(0.5);
		Drain();
		EXPECT_FALSE(Access::SaveInFlight(*Session));
		EXPECT_FALSE(Access::SaveScheduled(*Session));
		EXPECT_EQ(FilesInHistoryDir().Num(), 2);
	}

	TEST_F(HistoryStorage, TheFileHoldsEveryFieldUnderItsLowerCasedNameAsUtf8WithoutAMark)
	{
		ASSERT_NE(StartDrained(), nullptr);
		const FString Id = AddSessionRecord(TEXT("Say \"é\""));
		FQel_ConsoleRecord& Record = Session->History[0];
		Record.AppendOutput(FQel_ConsoleOutputMessage(TEXT("fine\n"), EQel_ConsoleOutputLevel::Log, TEXT("")));
		Record.AppendOutput(FQel_ConsoleOutputMessage(TEXT("careful\n"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp")));
		const FQel_ConsoleRecord Expected = Record;
		Tick(0.5);
		Drain();

		TArray<uint8> Bytes;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *FileOf(Id)));
		ASSERT_FALSE(Bytes.IsEmpty());
		EXPECT_EQ(Bytes[0], '{');
		FString Text;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *FileOf(Id)));
		for (const TCHAR* Key : {TEXT("\"id\": "), TEXT("\"command\": \"Say \\\"é\\\"\""), TEXT("\"resolvedCommand\": "), TEXT("\"time\": "),
				 TEXT("\"context\": "), TEXT("\"route\": "), TEXT("\"source\": \"Console\""), TEXT("\"state\": \"Dispatched\""),
				 TEXT("\"output\": \"fine\\ncareful\\n\""), TEXT("\"outputSpans\": ["), TEXT("\"level\": \"Warning\""), TEXT("\"category\": \"LogTemp\"")})
		{
			EXPECT_TRUE(Text.Contains(Key, ESearchCase::CaseSensitive)) << FString(Key).ToUtf8() << "\n" << Text.ToUtf8();
		}
		const TOptional<FQel_ConsoleRecord> Read = ReadFile(Id);
		ASSERT_TRUE(Read.IsSet());
		EXPECT_EQ(Read->Output, Expected.Output);
		ASSERT_EQ(Read->OutputSpans.Num(), 2);
		EXPECT_EQ(Read->OutputSpans[1].Start, 5);
		EXPECT_EQ(Read->OutputSpans[1].Length, 8);
		EXPECT_EQ(Read->OutputSpans[1].Level, EQel_ConsoleOutputLevel::Warning);
		EXPECT_TRUE(Read->Command.Equals(Expected.Command, ESearchCase::CaseSensitive));
		EXPECT_EQ(Read->Time, Expected.Time);
	}

	TEST_F(HistoryStorage, TenCommandsInQuickSuccessionAreWrittenEightNewestFirstThenTheRest)
	{
		ASSERT_NE(StartDrained(), nullptr);
		for (int32 Index = 0; Index < 10; ++Index)
		{
			Session->Execute(FString::Printf(TEXT("God %d"), Index), TEXT("Script"));
		}
		ASSERT_EQ(Session->History.Num(), 10);
		// Oldest first, as they were typed.
		TArray<FString> Ids;
		for (int32 Index = 9; Index >= 0; --Index)
		{
			Ids.Add(Session->History[Index].Id);
		}
		EXPECT_TRUE(Access::SaveScheduled(*Session));
		Tick(0.5);
		WaitForPipe();
		// The first batch: the eight at the front of the history, which are the newest.
		EXPECT_EQ(FilesInHistoryDir().Num(), 8);
		EXPECT_FALSE(ReadFile(Ids[0]).IsSet());
		EXPECT_FALSE(ReadFile(Ids[1]).IsSet());
		EXPECT_TRUE(ReadFile(Ids[9]).IsSet());

		// Its completion asks for the rest, after the usual delay.
		EXPECT_FALSE(Access::SaveScheduled(*Session));
		QelGameThread::PumpQueue();
		EXPECT_TRUE(Access::SaveScheduled(*Session));
		Tick(0.5);
		Drain();
		EXPECT_EQ(FilesInHistoryDir().Num(), 10);
		EXPECT_TRUE(Access::DirtyRecordIds(*Session).IsEmpty());
		EXPECT_FALSE(Access::SaveScheduled(*Session));
		for (int32 Index = 0; Index < 10; ++Index)
		{
			const TOptional<FQel_ConsoleRecord> Read = ReadFile(Ids[Index]);
			ASSERT_TRUE(Read.IsSet());
			EXPECT_EQ(Read->Command, FString::Printf(TEXT("God %d"), Index));
			EXPECT_EQ(Read->State, Session->History[9 - Index].State);
		}
	}

	TEST_F(HistoryStorage, ARecordChangedWhileItsBatchIsWrittenIsWrittenAgainAfterIt)
	{
		ASSERT_NE(StartDrained(), nullptr);
		const FString Id = AddSessionRecord(TEXT("Countdown 3"), TEXT("Pending output"));
		Tick(0.5);
		ASSERT_TRUE(Access::SaveInFlight(*Session));

		// As output intake does: the record changes, is marked waiting and asks for a save.
		Session->History[0].AppendOutput(FQel_ConsoleOutputMessage(TEXT("2\n"), EQel_ConsoleOutputLevel::Log, TEXT("")));
		Session->History[0].State = TEXT("Dispatched");
		Access::DirtyRecordIds(*Session).Add(Id);
		Access::RequestSave(*Session);
		// The save that comes due finds the batch still in flight and leaves the rest to its completion.
		Tick(0.5);
		Drain();
		ASSERT_TRUE(ReadFile(Id).IsSet());
		EXPECT_EQ(ReadFile(Id)->State, TEXT("Pending output"));

		Tick(0.5);
		Drain();
		EXPECT_EQ(ReadFile(Id)->State, TEXT("Dispatched"));
		EXPECT_EQ(ReadFile(Id)->Output, TEXT("2\n"));
	}

	TEST_F(HistoryStorage, AnExistingFileIsReplacedWholeAndNoTemporaryFileStays)
	{
		ASSERT_NE(StartDrained(), nullptr);
		const FString Id = AddSessionRecord(TEXT("God"));
		WriteHistoryFile(Id + TEXT(".json"), FString::ChrN(5000, TEXT('x')), FDateTime(2020, 1, 1));
		Tick(0.5);
		Drain();
		const TOptional<FQel_ConsoleRecord> Read = ReadFile(Id);
		ASSERT_TRUE(Read.IsSet());
		EXPECT_EQ(Read->Command, TEXT("God"));
		EXPECT_EQ(FilesInHistoryDir(), TArray<FString>({Id + TEXT(".json")}));
	}

	TEST_F(HistoryStorage, AFailedWriteWarnsOncePerBatchAndWaitsForTheNextChange)
	{
		struct FCase
		{
			const char* What;
			// Makes the write of the record Id fail; returns false when this machine cannot (only the
			// read-only case, for the superuser).
			std::function<bool(const FString& Id)> Break;
			std::function<void(const FString& Id)> Mend;
			bool bMayBeImpossible = false;
		};
		const FCase Cases[] = {
			{"the history folder is a file",
				[](const FString&) { return BlockHistoryFolder(); },
				[](const FString&) { ASSERT_TRUE(IFileManager::Get().Delete(*HistoryDir())); }},
			{"the record's file is a folder",
				[](const FString& Id) { return IFileManager::Get().MakeDirectory(*FileOf(Id), true); },
				[](const FString& Id) { ASSERT_TRUE(IFileManager::Get().DeleteDirectory(*FileOf(Id))); }},
			// The superuser writes into read-only folders, so the case only says something for other users.
			{"the history folder is read-only",
				[](const FString&)
				{
					if (::geteuid() == 0 || !IFileManager::Get().MakeDirectory(*HistoryDir(), true))
					{
						return false;
					}
					std::filesystem::permissions(HistoryDir().ToUtf8(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
					return true;
				},
				[](const FString&) { std::filesystem::permissions(HistoryDir().ToUtf8(), std::filesystem::perms::owner_all); },
				true},
		};
		ASSERT_NE(StartDrained(), nullptr);
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Log.Lines.clear();
			const FString First = AddSessionRecord(TEXT("God"));
			const FString Second = AddSessionRecord(TEXT("Fly"));
			if (!Case.Break(Second))
			{
				ASSERT_TRUE(Case.bMayBeImpossible);
				Tick(0.5);
				Drain();
				continue;
			}
			Tick(0.5);
			Drain();

			EXPECT_EQ(CountWarnings(), 1);
			EXPECT_TRUE(Access::DirtyRecordIds(*Session).Contains(Second));
			EXPECT_FALSE(ReadFile(Second).IsSet());
			// Nothing is tried again until something changes.
			EXPECT_FALSE(Access::SaveScheduled(*Session));
			EXPECT_FALSE(Access::SaveInFlight(*Session));
			for (const FString& Name : FilesInHistoryDir())
			{
				EXPECT_FALSE(Name.EndsWith(TEXT(".tmp"))) << Name.ToUtf8();
			}

			Case.Mend(Second);
			const FString Third = AddSessionRecord(TEXT("Walk"));
			Tick(0.5);
			Drain();
			EXPECT_EQ(CountWarnings(), 1);
			EXPECT_TRUE(ReadFile(First).IsSet());
			EXPECT_TRUE(ReadFile(Second).IsSet());
			EXPECT_TRUE(ReadFile(Third).IsSet());
			EXPECT_TRUE(Access::DirtyRecordIds(*Session).IsEmpty());
		}
	}

	TEST_F(HistoryStorage, ARecordWhoseFileWouldBeTooLargeToReadIsStillWrittenReadably)
	{
		ASSERT_NE(StartDrained(), nullptr);
		const FString Id = AddSessionRecord(TEXT("Spam"));
		FQel_ConsoleRecord& Record = Session->History[0];
		// Every character a run of its own: a span each, well over a mebibyte of file.
		constexpr int32 Runs = 20000;
		for (int32 Index = 0; Index < Runs; ++Index)
		{
			Record.AppendOutput(FQel_ConsoleOutputMessage(TEXT("<"), Index % 2 ? EQel_ConsoleOutputLevel::Warning : EQel_ConsoleOutputLevel::Log, TEXT("")));
		}
		ASSERT_EQ(Record.OutputSpans.Num(), Runs);
		ASSERT_GT(ToJson(Record).ToUtf8().size(), 1048576u);
		const FString Output = Record.Output;
		Tick(0.5);
		Drain();
		EXPECT_EQ(CountWarnings(), 0);
		const int64 Size = IFileManager::Get().FileSize(*FileOf(Id));
		EXPECT_GT(Size, 0);
		EXPECT_LE(Size, 1048576);

		// A later read finds it, whole output and the levels of its first runs.
		Session->History.Empty();
		Access::SessionRecordIds(*Session).Empty();
		Tick(5.0);
		Access::Load(*Session);
		Drain();
		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_EQ(Session->History[0].Output, Output);
		ASSERT_GT(Session->History[0].OutputSpans.Num(), 1000);
		EXPECT_EQ(Session->History[0].OutputSpans[1].Level, EQel_ConsoleOutputLevel::Warning);
	}

	TEST_F(HistoryStorage, ReadingKeepsTheNewestFiveHundredAndDeletesOlderHistoryFilesOnly)
	{
		const FDateTime Base(2024, 1, 1);
		TArray<FString> Ids;
		for (int32 Index = 0; Index < 600; ++Index)
		{
			const FString Id = NewId();
			Ids.Add(Id);
			WriteHistoryFile(Id + TEXT(".json"), ToJson(MakeRecord(Id, FString::Printf(TEXT("Cmd%d"), Index), TimeAt(Index))), Base + FTimespan::FromSeconds(Index));
		}
		// Files of other names, all newer than any history file, take none of the five hundred places.
		const TArray<FString> Strangers = {TEXT("notes.json"), FGuid::NewGuid().ToString(EGuidFormats::DigitsWithHyphens) + TEXT(".json"),
			TEXT("0123456789ABCDEF0123456789ABCDE.json"), TEXT("0123456789ABCDEF0123456789ABCDEF0.json"), TEXT("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG.json")};
		for (int32 Index = 0; Index < Strangers.Num(); ++Index)
		{
			const FString Copied = ToJson(MakeRecord(Ids[0], TEXT("Stranger"), TimeAt(3000)));
			WriteHistoryFile(Strangers[Index], Copied, Base + FTimespan::FromSeconds(1000 + Index));
		}

		ASSERT_NE(StartDrained(), nullptr);
		ASSERT_EQ(Session->History.Num(), 500);
		for (int32 Index = 0; Index < 500; ++Index)
		{
			EXPECT_EQ(Session->History[Index].Command, FString::Printf(TEXT("Cmd%d"), 599 - Index)) << Index;
		}
		for (int32 Index = 0; Index < 600; ++Index)
		{
			EXPECT_EQ(IFileManager::Get().FileExists(*FileOf(Ids[Index])), Index >= 100) << Index;
		}
		for (const FString& Stranger : Strangers)
		{
			EXPECT_TRUE(IFileManager::Get().FileExists(*(HistoryDir() / Stranger))) << Stranger.ToUtf8();
		}
		EXPECT_TRUE(Access::SessionRecordIds(*Session).IsEmpty());
		EXPECT_EQ(Session->HistoryRevision, 1);
	}

	// The bound on the folder never takes the file of a record a session holds: neither the reading session's
	// own record nor another local player's, whose sessions share the folder.
	TEST_F(HistoryStorage, TheBoundOnTheFolderLeavesTheFilesOfRecordsHeldInMemory)
	{
		ASSERT_NE(StartDrained(), nullptr);
		UQel_ConsoleSubsystem* First = Session;
		const FString Held = AddSessionRecord(TEXT("Held"));
		// Newer than every record read below, so that the history bound keeps it too.
		First->History[0].Time = TEXT("2030-01-01T00:00:00.000Z");
		Tick(0.5);
		Drain();
		ASSERT_TRUE(IFileManager::Get().FileExists(*FileOf(Held)));
		ASSERT_TRUE(IFileManager::Get().SetTimeStamp(*FileOf(Held), FDateTime(2020, 1, 1)));
		for (int32 Index = 0; Index < 500; ++Index)
		{
			const FString Id = NewId();
			WriteHistoryFile(Id + TEXT(".json"), ToJson(MakeRecord(Id, TEXT("Newer"), TimeAt(Index))), FDateTime(2024, 1, 1) + FTimespan::FromSeconds(Index));
		}

		// Its own session reads again: the held record's file is the 501st by age.
		Tick(5.0);
		Access::Load(*First);
		Drain();
		EXPECT_TRUE(IFileManager::Get().FileExists(*FileOf(Held)));
		ASSERT_TRUE(First->History.ContainsByPredicate([&Held](const FQel_ConsoleRecord& Record) { return Record.Id == Held; }));

		// A second local player's session reads the same folder when it starts.
		ULocalPlayer* Second = Host->AddLocalPlayer(*Game);
		ASSERT_NE(Second, nullptr);
		Drain();
		ASSERT_NE(Second->GetSubsystem<UQel_ConsoleSubsystem>(), First);
		EXPECT_TRUE(IFileManager::Get().FileExists(*FileOf(Held)));
	}

	// Temporary files of saves cut short are removed when the history is read, once older than a minute;
	// younger ones may belong to a save under way, and other files are not the session's.
	TEST_F(HistoryStorage, ReadingRemovesTemporaryFilesThatASaveLeftBehind)
	{
		Clock.Advance(86400.0);
		const FDateTime Now = FDateTime::UtcNow();
		struct FCase
		{
			FString Name;
			double Age;
			bool bRemoved;
		};
		const FString Id = NewId();
		const FCase Cases[] = {
			{Id + TEXT(".json.") + NewId() + TEXT(".tmp"), 61.0, true},
			{NewId() + TEXT(".json.") + NewId() + TEXT(".tmp"), 3600.0, true},
			{Id + TEXT(".json.") + NewId() + TEXT(".tmp"), 30.0, false},
			{TEXT("notes.tmp"), 3600.0, false},
			{Id + TEXT(".json.tmp"), 3600.0, false},
			{TEXT("notes.json.") + NewId() + TEXT(".tmp"), 3600.0, false},
		};
		for (const FCase& Case : Cases)
		{
			WriteHistoryFile(Case.Name, TEXT("{\"id\":"), Now - FTimespan::FromSeconds(Case.Age));
		}
		ASSERT_NE(StartDrained(), nullptr);
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(IFileManager::Get().FileExists(*(HistoryDir() / Case.Name)), !Case.bRemoved) << Case.Name.ToUtf8();
		}
		EXPECT_TRUE(Session->History.IsEmpty());
	}

	TEST_F(HistoryStorage, ReadRecordsJoinTheHistoryNewestFirstOnceEachAndUnfinishedOnesAreMarked)
	{
		const FDateTime Modified(2024, 1, 1);
		const FString Dispatching = NewId();
		const FString Pending = NewId();
		const FString Done = NewId();
		const FString Callback = NewId();
		WriteHistoryFile(Dispatching + TEXT(".json"), ToJson(MakeRecord(Dispatching, TEXT("A"), TimeAt(30), TEXT("dispatching"))), Modified);
		WriteHistoryFile(Pending + TEXT(".json"), ToJson(MakeRecord(Pending, TEXT("B"), TimeAt(10), TEXT("Pending output"))), Modified);
		WriteHistoryFile(Done + TEXT(".json"), ToJson(MakeRecord(Done, TEXT("C"), TimeAt(20))), Modified);
		// The same id again under a name that differs only in case.
		WriteHistoryFile(Done.ToLower() + TEXT(".json"), ToJson(MakeRecord(Done.ToLower(), TEXT("C again"), TimeAt(20))), Modified);
		FQel_ConsoleRecord FromCallback = MakeRecord(Callback, TEXT("D"), TimeAt(40));
		FromCallback.Source = TEXT("console CALLBACK");
		WriteHistoryFile(Callback + TEXT(".json"), ToJson(FromCallback), Modified);

		ASSERT_NE(Start(), nullptr);
		// A record made before the read completes stays, and its file is not read again.
		const FString Live = NewId();
		Session->History.Add(MakeRecord(Live, TEXT("Live"), TimeAt(25)));
		WriteHistoryFile(Live + TEXT(".json"), ToJson(MakeRecord(Live, TEXT("Live on disk"), TimeAt(25))), Modified);
		Drain();

		TArray<FString> Commands;
		for (const FQel_ConsoleRecord& Record : Session->History)
		{
			Commands.Add(Record.Command);
		}
		ASSERT_EQ(Commands.Num(), 4);
		EXPECT_EQ(Commands[0], TEXT("A"));
		EXPECT_EQ(Commands[1], TEXT("Live"));
		EXPECT_TRUE(Commands[2] == TEXT("C") || Commands[2] == TEXT("C again"));
		EXPECT_EQ(Commands[3], TEXT("B"));
		EXPECT_EQ(Session->History[0].State, TEXT("Previous session - completion unknown"));
		EXPECT_EQ(Session->History[3].State, TEXT("Previous session - completion unknown"));
		EXPECT_EQ(Session->History[2].State, TEXT("Dispatched"));

		// Marked only in memory: the files of an earlier session are never written back.
		Access::DirtyRecordIds(*Session).Add(Dispatching);
		Session->Save();
		Drain();
		ASSERT_TRUE(ReadFile(Dispatching).IsSet());
		EXPECT_EQ(ReadFile(Dispatching)->State, TEXT("dispatching"));
	}

	TEST_F(HistoryStorage, DamagedAndHostileFilesAreSkippedAndLeftAlone)
	{
		const FDateTime Modified(2024, 1, 1);
		auto WithRecord = [](TFunction<void(FQel_ConsoleRecord&)> Change)
		{
			return [Change = std::move(Change)](const FString& Id)
			{
				FQel_ConsoleRecord Record = MakeRecord(Id, TEXT("Damaged"), TimeAt(5));
				Change(Record);
				return ToJson(Record);
			};
		};
		struct FCase
		{
			const char* What;
			std::function<FString(const FString& Id)> Text;
		};
		const FCase Cases[] = {
			{"empty", [](const FString&) { return FString(); }},
			{"not JSON", [](const FString&) { return FString(TEXT("id=1")); }},
			{"cut short", [](const FString& Id) { return ToJson(MakeRecord(Id, TEXT("Cut"), TimeAt(5))).LeftChop(3); }},
			{"an array", [](const FString& Id) { return FString::Printf(TEXT("[{\"id\":\"%s\"}]"), *Id); }},
			{"a text id", [](const FString& Id) { return FString::Printf(TEXT("{\"id\":\"%s\",\"command\":7}"), *Id); }},
			{"spans of the wrong type", [](const FString& Id) { return FString::Printf(TEXT("{\"id\":\"%s\",\"outputSpans\":[{\"level\":\"Loud\"}]}"), *Id); }},
			{"nested deeper than any reader goes", [](const FString& Id) { return FString::Printf(TEXT("{\"id\":\"%s\",\"x\":%s1%s}"), *Id, *FString::ChrN(5000, TEXT('[')), *FString::ChrN(5000, TEXT(']'))); }},
			{"another id", WithRecord([](FQel_ConsoleRecord& Record) { Record.Id = NewId(); })},
			{"no id", WithRecord([](FQel_ConsoleRecord& Record) { Record.Id.Empty(); })},
			{"a command longer than any typed", WithRecord([](FQel_ConsoleRecord& Record) { Record.Command = FString::ChrN(4097, TEXT('c')); })},
			{"output longer than any captured", WithRecord([](FQel_ConsoleRecord& Record) { Record.Output = FString::ChrN(65537, TEXT('o')); })},
			{"a state longer than any made", WithRecord([](FQel_ConsoleRecord& Record) { Record.State = FString::ChrN(70000, TEXT('s')); })},
			{"more spans than output", WithRecord([](FQel_ConsoleRecord& Record) { Record.Output = TEXT("a"); Record.OutputSpans.SetNum(2); })},
			{"over a mebibyte", WithRecord([](FQel_ConsoleRecord& Record) { Record.Context = FString::ChrN(1048576, TEXT(' ')); })},
		};
		TArray<FString> Ids;
		for (const FCase& Case : Cases)
		{
			const FString Id = NewId();
			Ids.Add(Id);
			WriteHistoryFile(Id + TEXT(".json"), Case.Text(Id), Modified);
		}
		const FString Good = NewId();
		WriteHistoryFile(Good + TEXT(".json"), ToJson(MakeRecord(Good, TEXT("Good"), TimeAt(1))), Modified);

		ASSERT_NE(StartDrained(), nullptr);
		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_EQ(Session->History[0].Id, Good);
		for (int32 Index = 0; Index < Ids.Num(); ++Index)
		{
			EXPECT_TRUE(IFileManager::Get().FileExists(*FileOf(Ids[Index]))) << Cases[Index].What;
		}
		EXPECT_EQ(CountWarnings(), 0);
	}

	TEST_F(HistoryStorage, TheFolderIsReadAtMostOnceEveryFiveSeconds)
	{
		ASSERT_NE(StartDrained(), nullptr);
		ASSERT_EQ(Access::LastLoadTime(*Session).Get(-1.0), 100.0);
		const FString Later = NewId();
		WriteHistoryFile(Later + TEXT(".json"), ToJson(MakeRecord(Later, TEXT("Later"), TimeAt(1))), FDateTime(2024, 1, 1));

		Clock.SetSeconds(104.9);
		Access::Load(*Session);
		EXPECT_FALSE(Access::LoadInFlight(*Session));
		Drain();
		EXPECT_TRUE(Session->History.IsEmpty());

		Clock.SetSeconds(105.0);
		Access::Load(*Session);
		EXPECT_TRUE(Access::LoadInFlight(*Session));
		EXPECT_EQ(Access::LastLoadTime(*Session).Get(-1.0), 105.0);
		// A read under way is not started again, however long it takes.
		Clock.Advance(10.0);
		Access::Load(*Session);
		EXPECT_EQ(Access::LastLoadTime(*Session).Get(-1.0), 105.0);
		Drain();
		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_EQ(Session->History[0].Command, TEXT("Later"));
		EXPECT_FALSE(Access::LoadInFlight(*Session));
	}

	TEST_F(HistoryStorage, LeavingWritesEveryWaitingRecordAtOnceEvenBehindAFailedBatchInFlight)
	{
		ASSERT_NE(StartDrained(), nullptr);
		const FString InFlight = AddSessionRecord(TEXT("God"));
		// The batch in flight fails; its completion will find the session gone.
		ASSERT_TRUE(BlockHistoryFolder());
		Tick(0.5);
		WaitForPipe();
		EXPECT_EQ(CountWarnings(), 1);
		ASSERT_TRUE(IFileManager::Get().Delete(*HistoryDir()));

		TArray<FString> Waiting;
		for (int32 Index = 0; Index < 12; ++Index)
		{
			Waiting.Add(AddSessionRecord(FString::Printf(TEXT("Cmd%d"), Index), Index == 0 ? TEXT("Dispatching") : TEXT("Dispatched")));
		}
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Kept(Session);
		ASSERT_TRUE(Host->RemoveLocalPlayer(Game->GetLocalPlayer()));
		Drain();

		ASSERT_TRUE(ReadFile(InFlight).IsSet());
		for (const FString& Id : Waiting)
		{
			EXPECT_TRUE(ReadFile(Id).IsSet());
		}
		EXPECT_EQ(ReadFile(Waiting[0])->State, TEXT("Interrupted - player session ended"));
		// The last save copies: the history stays whole for whatever reads it after the session ended.
		EXPECT_EQ(Session->History.Num(), 13);
	}

	TEST_F(HistoryStorage, SaveSlotOptionsListTheSubfoldersFilesAndRefreshInTheBackground)
	{
		ASSERT_NE(StartDrained(), nullptr);
		const FString Folder = FPaths::ProjectSavedDir() + TEXT("SaveGames");
		auto Put = [&Folder](const FString& Relative)
		{
			const FString Path = Folder / Relative;
			ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true));
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{}"), *Path));
		};
		Put(TEXT("Alice/Slot1.json"));
		Put(TEXT("Alice/Notes.txt"));
		Put(TEXT("Bob/Slot2.JSON"));
		Put(TEXT("Loose.json"));
		auto Values = [](const TArray<FQel_ConsoleOption>& Options)
		{
			TArray<FString> Result;
			for (const FQel_ConsoleOption& Option : Options)
			{
				Result.Add(Option.Value);
			}
			return Result;
		};

		EXPECT_TRUE(Session->GetSaveSlotOptions(Folder).IsEmpty());
		EXPECT_EQ(Session->Hint, TEXT("Loading save slots..."));
		WaitForPipe();
		const TArray<FQel_ConsoleOption> Listed = Session->GetSaveSlotOptions(Folder.ToUpper());
		EXPECT_EQ(Values(Listed), TArray<FString>({TEXT("Slot1"), TEXT("Slot2")}));
		ASSERT_EQ(Listed.Num(), 2);
		EXPECT_EQ(Listed[0].Label, TEXT("Slot1"));
		EXPECT_EQ(Listed[0].Detail, IFileManager::Get().GetTimeStamp(*(Folder / TEXT("Alice/Slot1.json"))).ToString());

		// Within ten seconds of the last read the listing stays as it was.
		Put(TEXT("Alice/Slot3.json"));
		Clock.Advance(10.0);
		EXPECT_EQ(Session->GetSaveSlotOptions(Folder).Num(), 2);
		WaitForPipe();
		EXPECT_EQ(Session->GetSaveSlotOptions(Folder).Num(), 2);

		// Later a new read starts, and meanwhile the previous listing is what the caller gets.
		Session->Hint = TEXT("typed hint");
		Clock.Advance(1.0);
		EXPECT_EQ(Session->GetSaveSlotOptions(Folder).Num(), 2);
		EXPECT_EQ(Session->Hint, TEXT("typed hint"));
		WaitForPipe();
		EXPECT_EQ(Values(Session->GetSaveSlotOptions(Folder)), TArray<FString>({TEXT("Slot1"), TEXT("Slot3"), TEXT("Slot2")}));

		// Another folder starts over.
		Session->Hint.Empty();
		EXPECT_TRUE(Session->GetSaveSlotOptions(Folder / TEXT("Alice")).IsEmpty());
		EXPECT_EQ(Session->Hint, TEXT("Loading save slots..."));
		WaitForPipe();
		EXPECT_TRUE(Session->GetSaveSlotOptions(Folder / TEXT("Alice")).IsEmpty());
	}
}
