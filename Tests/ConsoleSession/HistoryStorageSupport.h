// What the history-file tests share: a project folder of its own, a manual clock, a standalone game whose
// player has a session, and the steps a test takes by hand: ticking the core ticker, waiting for the storage
// pipe and running what its tasks queued on the game thread.
#pragma once

#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "RegistryTestSupport.h"
#include "ScopedConfigSystem.h"

#include "Async/Async.h"
#include "Containers/Ticker.h"
#include "Engine/LocalPlayer.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "JsonObjectConverter.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Qel_ConsolePersistence.h"
#include "Qel_ConsoleRegistryAccess.h"

#include <gtest/gtest.h>

namespace HistoryStorageTest
{
	using Access = FQel_ConsoleSubsystemTestAccess;

	inline FString NewId()
	{
		return FGuid::NewGuid().ToString(EGuidFormats::Digits);
	}

	// "2024-01-01T00:MM:SS.000Z" for a number of seconds under an hour: later seconds sort later.
	inline FString TimeAt(int32 Seconds)
	{
		return FString::Printf(TEXT("2024-01-01T%02d:%02d:%02d.000Z"), Seconds / 3600, (Seconds / 60) % 60, Seconds % 60);
	}

	inline FQel_ConsoleRecord MakeRecord(const FString& Id, const FString& Command, const FString& Time, const FString& State = TEXT("Dispatched"))
	{
		FQel_ConsoleRecord Record;
		Record.Id = Id;
		Record.Command = Command;
		Record.ResolvedCommand = Command;
		Record.Time = Time;
		Record.Context = TEXT("STANDALONE | Arena");
		Record.Route = TEXT("Local");
		Record.Source = TEXT("Console");
		Record.State = State;
		return Record;
	}

	inline FString ToJson(const FQel_ConsoleRecord& Record)
	{
		FString Text;
		EXPECT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Record, Text));
		return Text;
	}

	class FHistoryStorageFixture : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			QelConsole::ResetDefinitions();
		}
		void TearDown() override
		{
			Host.Reset();
			Drain();
			QelConsole::ResetDefinitions();
		}

		// Starts the game; its session reads the history folder at once (not yet drained).
		UQel_ConsoleSubsystem* Start()
		{
			Game = &Host->StartStandalone();
			Session = UQel_ConsoleSubsystem::ForPlayer(Game->GetPlayerController());
			EXPECT_NE(Session, nullptr);
			return Session;
		}

		static void WaitForPipe()
		{
			ASSERT_TRUE(QelConsole::StoragePipe().WaitUntilEmpty(FTimespan::FromSeconds(60)));
		}

		// Until the pipe is empty and nothing its tasks queued is left to run.
		static void Drain()
		{
			for (int32 Round = 0; Round < 100; ++Round)
			{
				WaitForPipe();
				if (QelGameThread::PumpQueue() == 0 && !QelConsole::StoragePipe().HasWork())
				{
					return;
				}
			}
			ADD_FAILURE() << "the storage pipe kept finding work";
		}

		void Tick(double Seconds)
		{
			Clock.Advance(Seconds);
			FTSTicker::GetCoreTicker().Tick(static_cast<float>(Seconds));
		}

		// A record this session made and has not written yet, at the front of the history.
		FString AddSessionRecord(const FString& Command, const FString& State = TEXT("Dispatched"))
		{
			const FString Id = NewId();
			Session->History.Insert(MakeRecord(Id, Command, FDateTime::UtcNow().ToIso8601(), State), 0);
			Access::SessionRecordIds(*Session).Add(Id);
			Access::DirtyRecordIds(*Session).Add(Id);
			Access::RequestSave(*Session);
			return Id;
		}

		static FString HistoryDir() { return FPaths::ProjectSavedDir() + TEXT("DeveloperConsole/v1/History"); }
		static FString FileOf(const FString& Id) { return HistoryDir() / (Id + TEXT(".json")); }

		static void WriteHistoryFile(const FString& Name, const FString& Text, const FDateTime& Modified)
		{
			ASSERT_TRUE(IFileManager::Get().MakeDirectory(*HistoryDir(), true));
			const FString Path = HistoryDir() / Name;
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM));
			ASSERT_TRUE(IFileManager::Get().SetTimeStamp(*Path, Modified));
		}

		// The record in a history file, or none when the file is missing or does not read.
		static TOptional<FQel_ConsoleRecord> ReadFile(const FString& Id)
		{
			FString Text;
			FQel_ConsoleRecord Record;
			if (!FFileHelper::LoadFileToString(Text, *FileOf(Id)) || !FJsonObjectConverter::JsonObjectStringToUStruct(Text, &Record))
			{
				return {};
			}
			return Record;
		}

		static TArray<FString> FilesInHistoryDir()
		{
			TArray<FString> Names;
			IFileManager::Get().FindFiles(Names, *(HistoryDir() / TEXT("*")), true, false);
			return Names;
		}

		FScopedConfigSystem Config;
		QelTime::FManualClockScope Clock{100.0};
		TUniquePtr<FQelGameHost> Host = MakeUnique<FQelGameHost>();
		FQelHostedGame* Game = nullptr;
		UQel_ConsoleSubsystem* Session = nullptr;
	};
}
