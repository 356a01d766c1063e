// The history files: a delayed, batched save of this session's changed records, each file replaced in one
// step; a throttled read of earlier sessions' records that keeps the folder to the newest files; and the
// listing of save files offered as value options. File work runs on the storage pipe, one task at a time; the
// session changes only on the game thread, in the completions that those tasks queue there.
#include "Qel_ConsoleSubsystem.h"

#include "Async/Async.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "JsonObjectConverter.h"
#include "Logging/LogMacros.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "Qel_ConsolePersistence.h"
#include "Qel_ConsoleRecordStates.h"
#include "UObject/UObjectIterator.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <utility>

struct FQel_ConsoleSaveSlotCache
{
	FString Folder;
	// The last listing; unset until the first read is done.
	TOptional<TArray<FQel_ConsoleOption>> Options;
	// The read under way; invalid when none is.
	UE::Tasks::TTask<TArray<FQel_ConsoleOption>> Task;
	// Platform seconds of the last read's start or end.
	TOptional<double> LastRead;
};

namespace
{
	constexpr float SaveDelaySeconds = 0.5f;
	constexpr int32 MaxRecordsPerBatch = 8;
	constexpr double LoadIntervalSeconds = 5.0;
	constexpr int32 MaxHistoryFiles = 500;
	constexpr int64 MaxHistoryFileBytes = 1048576;
	constexpr double SaveSlotRefreshSeconds = 10.0;
	constexpr int64 LeftoverTemporarySeconds = 60;

	const TCHAR* const SourceConsoleCallback = TEXT("Console callback");

	FString HistoryFolder(const FString& SaveRoot)
	{
		return FPaths::Combine(SaveRoot, TEXT("History"));
	}

	// The only names the session gives its files: a record's id, 32 hexadecimal digits. Anything else in the
	// folder is someone else's, and is neither read, counted nor deleted.
	bool IsHistoryFileName(const FString& Base)
	{
		FGuid Parsed;
		return Base.Len() == 32 && FGuid::Parse(Base, Parsed);
	}

	// A temporary file of the session's own saves: a history file's name, then "." and 32 hexadecimal digits
	// and ".tmp" (see QelConsole::SaveFileAtomically).
	bool IsHistoryTemporaryName(const FString& Name)
	{
		const FString Suffix = TEXT(".tmp");
		const FString Middle = TEXT(".json.");
		if (!Name.EndsWith(Suffix, ESearchCase::IgnoreCase))
		{
			return false;
		}
		const FString Stem = Name.LeftChop(Suffix.Len());
		const int32 At = Stem.Find(Middle, ESearchCase::IgnoreCase);
		return At != INDEX_NONE && IsHistoryFileName(Stem.Left(At)) && IsHistoryFileName(Stem.RightChop(At + Middle.Len()));
	}

	// A save cut short (the process ended between writing and renaming) leaves its temporary file, which no
	// later save renames or deletes. One older than any save still running is such a leftover.
	void RemoveLeftoverTemporaryFiles(IFileManager& FileManager, const FString& Folder)
	{
		TArray<FString> Names;
		FileManager.FindFiles(Names, *FPaths::Combine(Folder, TEXT("*.tmp")), true, false);
		const FDateTime Now = FDateTime::UtcNow();
		for (const FString& Name : Names)
		{
			if (!IsHistoryTemporaryName(Name))
			{
				continue;
			}
			const FString Path = FPaths::Combine(Folder, Name);
			const FFileStatData Stat = FileManager.GetStatData(*Path);
			if (Stat.bIsValid && !Stat.bIsDirectory && (Now - Stat.ModificationTime).GetTicks() > LeftoverTemporarySeconds * ETimespan::TicksPerSecond)
			{
				static_cast<void>(FileManager.Delete(*Path));
			}
		}
	}

	// No session makes a record with longer texts or more spans than characters of output; a file holding one
	// was damaged or written by something else.
	bool IsRecordTheSessionCouldMake(const FQel_ConsoleRecord& Record)
	{
		constexpr int32 MaxText = FQel_ConsoleRecord::MaxOutputLength;
		return Record.Command.Len() <= UQel_ConsoleSubsystem::MaxCommandLength && Record.Output.Len() <= MaxText
			&& Record.ResolvedCommand.Len() <= MaxText && Record.Time.Len() <= MaxText && Record.Context.Len() <= MaxText
			&& Record.Route.Len() <= MaxText && Record.Source.Len() <= MaxText && Record.State.Len() <= MaxText
			&& Record.OutputSpans.Num() <= Record.Output.Len();
	}

	int64 Utf8Size(const FString& Text)
	{
		return static_cast<int64>(Text.ToUtf8().size());
	}

	// The file text of a record, no larger than the reader accepts. Output of many short runs of alternating
	// levels can take a file past that size; the later runs' levels are then dropped (their text reads as
	// Log) rather than writing a file that no session would load.
	bool MakeHistoryText(const FQel_ConsoleRecord& Record, FString& OutText)
	{
		FString Text;
		if (!FJsonObjectConverter::UStructToJsonObjectString(Record, Text, 0, 0, 0, nullptr, true))
		{
			return false;
		}
		if (Utf8Size(Text) <= MaxHistoryFileBytes)
		{
			OutText = std::move(Text);
			return true;
		}
		FQel_ConsoleRecord Smaller = Record;
		while (!Smaller.OutputSpans.IsEmpty())
		{
			Smaller.OutputSpans.SetNum(Smaller.OutputSpans.Num() / 2);
			Text.Reset();
			if (!FJsonObjectConverter::UStructToJsonObjectString(Smaller, Text, 0, 0, 0, nullptr, true))
			{
				return false;
			}
			if (Utf8Size(Text) <= MaxHistoryFileBytes)
			{
				OutText = std::move(Text);
				return true;
			}
		}
		return false;
	}

	bool WriteFileAtomically(const FString& Path, const FString& Text)
	{
		return IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true) && QelConsole::SaveFileAtomically(Text, Path);
	}

	// Storage pipe. Returns the ids of the records that could not be written.
	TArray<FString> WriteHistory(const FString& SaveRoot, const TArray<FQel_ConsoleRecord>& Records)
	{
		TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_WriteHistory);
		const FString Folder = HistoryFolder(SaveRoot);
		TArray<FString> Failed;
		for (const FQel_ConsoleRecord& Record : Records)
		{
			FString Text;
			// The id names the file, so it must be one of the session's names, never a path.
			const bool bWritten = IsHistoryFileName(Record.Id) && MakeHistoryText(Record, Text)
				&& WriteFileAtomically(FPaths::Combine(Folder, Record.Id + TEXT(".json")), Text);
			if (!bWritten)
			{
				Failed.Add(Record.Id);
			}
		}
		if (!Failed.IsEmpty())
		{
			UE_LOG(LogTemp, Warning, TEXT("Developer console: some command history could not be saved."));
		}
		return Failed;
	}

	// Storage pipe. The records of the newest history files that are not among KnownIds; files past the
	// newest MaxHistoryFiles are deleted.
	TArray<FQel_ConsoleRecord> ReadHistory(const FString& SaveRoot, const TSet<FString>& KnownIds)
	{
		TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_ReadHistory);
		IFileManager& FileManager = IFileManager::Get();
		const FString Folder = HistoryFolder(SaveRoot);
		RemoveLeftoverTemporaryFiles(FileManager, Folder);
		TArray<FString> Names;
		FileManager.FindFiles(Names, *FPaths::Combine(Folder, TEXT("*.json")), true, false);

		struct FHistoryFile
		{
			FString Path;
			FString Base;
			FFileStatData Stat;
		};
		TArray<FHistoryFile> Files;
		Files.Reserve(Names.Num());
		for (const FString& Name : Names)
		{
			FString Base = FPaths::GetBaseFilename(Name);
			// Other files take no place among the kept ones: a folder full of notes must not push history out.
			if (!IsHistoryFileName(Base))
			{
				continue;
			}
			FString Path = FPaths::Combine(Folder, Name);
			FFileStatData Stat = FileManager.GetStatData(*Path);
			Files.Add(FHistoryFile{std::move(Path), std::move(Base), Stat});
		}
		// Newest first; the name settles equal times, so that the same folder is always read the same way.
		Files.Sort([](const FHistoryFile& A, const FHistoryFile& B)
			{
				if (A.Stat.ModificationTime != B.Stat.ModificationTime)
				{
					return A.Stat.ModificationTime > B.Stat.ModificationTime;
				}
				return A.Base.Compare(B.Base, ESearchCase::IgnoreCase) < 0;
			});

		TArray<FQel_ConsoleRecord> Kept;
		for (int32 Position = 0; Position < Files.Num(); ++Position)
		{
			const FHistoryFile& File = Files[Position];
			// A record some session holds is never deleted, however old its file: it may still be written.
			if (KnownIds.Contains(File.Base))
			{
				continue;
			}
			if (Position >= MaxHistoryFiles)
			{
				static_cast<void>(FileManager.Delete(*File.Path));
				continue;
			}
			if (!File.Stat.bIsValid || File.Stat.bIsDirectory || File.Stat.FileSize > MaxHistoryFileBytes)
			{
				continue;
			}
			FString Text;
			// The file may have grown since its size was taken.
			if (!FFileHelper::LoadFileToString(Text, *File.Path) || Text.Len() > MaxHistoryFileBytes)
			{
				continue;
			}
			FQel_ConsoleRecord Record;
			if (QelConsole::ReadHistoryRecord(Text, File.Base, Record))
			{
				Kept.Add(std::move(Record));
			}
		}
		return Kept;
	}

	// Storage pipe. One option per "*.json" file in each subfolder of Folder, named after the file.
	TArray<FQel_ConsoleOption> ReadSaveSlotNames(const FString& Folder)
	{
		TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_ReadSaveSlotNames);
		IFileManager& FileManager = IFileManager::Get();
		TArray<FString> Subfolders;
		FileManager.FindFiles(Subfolders, *FPaths::Combine(Folder, TEXT("*")), false, true);
		TArray<FQel_ConsoleOption> Options;
		for (const FString& Subfolder : Subfolders)
		{
			const FString SubfolderPath = FPaths::Combine(Folder, Subfolder);
			TArray<FString> Names;
			FileManager.FindFiles(Names, *FPaths::Combine(SubfolderPath, TEXT("*.json")), true, false);
			for (const FString& Name : Names)
			{
				FQel_ConsoleOption& Option = Options.AddDefaulted_GetRef();
				Option.Value = FPaths::GetBaseFilename(Name);
				Option.Label = Option.Value;
				Option.Detail = FileManager.GetTimeStamp(*FPaths::Combine(SubfolderPath, Name)).ToString();
			}
		}
		return Options;
	}
}

bool QelConsole::ReadHistoryRecord(const FString& Text, const FString& FileId, FQel_ConsoleRecord& OutRecord)
{
	FQel_ConsoleRecord Record;
	if (!FJsonObjectConverter::JsonObjectStringToUStruct(Text, &Record)
		|| !Record.Id.Equals(FileId, ESearchCase::IgnoreCase)
		|| Record.Source.Equals(SourceConsoleCallback, ESearchCase::IgnoreCase)
		|| !IsRecordTheSessionCouldMake(Record))
	{
		return false;
	}
	if (QelConsole::IsUnfinishedRecordState(Record.State))
	{
		Record.State = QelConsole::RecordCompletionUnknown;
	}
	OutRecord = std::move(Record);
	return true;
}

void UQel_ConsoleSubsystem::RequestSave()
{
	check(IsInGameThread());
	// A pending save stays when it is: later changes join it instead of putting it off.
	if (bDeinitialized || SaveTicker.IsValid())
	{
		return;
	}
	SaveTicker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(this, [this](float)
		{
			SaveTicker.Reset();
			Save();
			return false;
		}), SaveDelaySeconds);
}

void UQel_ConsoleSubsystem::Save()
{
	TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_SnapshotHistory);
	check(IsInGameThread());
	if (SaveTicker.IsValid())
	{
		FTSTicker::RemoveTicker(SaveTicker);
		SaveTicker.Reset();
	}
	// The completion of the batch in flight asks again; the last save at shut-down does not wait for it.
	if (bSaveInFlight && !bDeinitialized)
	{
		return;
	}

	TArray<FQel_ConsoleRecord> Snapshot;
	if (bDeinitialized)
	{
		// Everything that waits goes in one batch, with the batch in flight written again after it (the pipe
		// keeps that order), since no completion will put its failures back.
		// Copied: History stays whole for whatever reads it after the session ends.
		for (const FQel_ConsoleRecord& Record : History)
		{
			const bool bWaiting = DirtyRecordIds.Contains(Record.Id) || SavingRecordIds.Contains(Record.Id);
			if (SessionRecordIds.Contains(Record.Id) && bWaiting)
			{
				Snapshot.Add(Record);
			}
		}
	}
	else
	{
		for (const FQel_ConsoleRecord& Record : History)
		{
			if (Snapshot.Num() >= MaxRecordsPerBatch)
			{
				break;
			}
			if (SessionRecordIds.Contains(Record.Id) && DirtyRecordIds.Contains(Record.Id))
			{
				Snapshot.Add(Record);
			}
		}
	}
	if (Snapshot.IsEmpty())
	{
		return;
	}

	SavingRecordIds.Reset();
	for (const FQel_ConsoleRecord& Record : Snapshot)
	{
		DirtyRecordIds.Remove(Record.Id);
		SavingRecordIds.Add(Record.Id);
	}
	bSaveInFlight = true;

	// Built here, on the game thread, before a worker converts records of its type.
	FQel_ConsoleRecord::StaticStruct();
	QelConsole::StoragePipe().Launch(TEXT("QelConsole_WriteHistory"),
		[SaveRoot = SaveRoot, Snapshot = std::move(Snapshot), WeakThis = TWeakObjectPtr<UQel_ConsoleSubsystem>(this)]
		{
			TArray<FString> Failed = WriteHistory(SaveRoot, Snapshot);
			AsyncTask(ENamedThreads::GameThread, [WeakThis, Failed = std::move(Failed)]
				{
					UQel_ConsoleSubsystem* Session = WeakThis.Get();
					if (!Session || Session->bDeinitialized)
					{
						return;
					}
					Session->bSaveInFlight = false;
					Session->SavingRecordIds.Reset();
					for (const FString& Id : Failed)
					{
						if (Session->SessionRecordIds.Contains(Id))
						{
							Session->DirtyRecordIds.Add(Id);
						}
					}
					// A failing disk is not hammered: failed records wait for the next change to ask again.
					if (Failed.IsEmpty() && !Session->DirtyRecordIds.IsEmpty())
					{
						Session->RequestSave();
					}
				});
		},
		UE::Tasks::ETaskPriority::BackgroundLow);
}

void UQel_ConsoleSubsystem::Load()
{
	check(IsInGameThread());
	if (bDeinitialized || bLoadInFlight)
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	if (LastLoadTime.IsSet() && Now - *LastLoadTime < LoadIntervalSeconds)
	{
		return;
	}
	bLoadInFlight = true;
	LastLoadTime = Now;

	// The records of every session that keeps its history here: several local players (and play-in-editor
	// clients) share the folder, and none may delete a file another one holds.
	TSet<FString> KnownIds;
	for (TObjectIterator<UQel_ConsoleSubsystem> It; It; ++It)
	{
		if (*It == this || (!It->bDeinitialized && It->SaveRoot.Equals(SaveRoot, ESearchCase::IgnoreCase)))
		{
			for (const FQel_ConsoleRecord& Record : It->History)
			{
				KnownIds.Add(Record.Id);
			}
		}
	}
	// Built here, on the game thread, before a worker converts records of its type.
	FQel_ConsoleRecord::StaticStruct();
	QelConsole::StoragePipe().Launch(TEXT("QelConsole_ReadHistory"),
		[SaveRoot = SaveRoot, KnownIds = std::move(KnownIds), WeakThis = TWeakObjectPtr<UQel_ConsoleSubsystem>(this)]
		{
			TArray<FQel_ConsoleRecord> Kept = ReadHistory(SaveRoot, KnownIds);
			AsyncTask(ENamedThreads::GameThread, [WeakThis, Kept = std::move(Kept)]() mutable
				{
					UQel_ConsoleSubsystem* Session = WeakThis.Get();
					if (!Session || Session->bDeinitialized)
					{
						return;
					}
					Session->bLoadInFlight = false;
					// Ids are unique ignoring case in History, even when two files differ only in the case of
					// their names.
					TSet<FString> Present;
					for (const FQel_ConsoleRecord& Record : Session->History)
					{
						Present.Add(Record.Id);
					}
					for (FQel_ConsoleRecord& Record : Kept)
					{
						if (!Present.Contains(Record.Id))
						{
							Present.Add(Record.Id);
							Session->History.Add(std::move(Record));
						}
					}
					Session->History.Sort([](const FQel_ConsoleRecord& A, const FQel_ConsoleRecord& B)
						{
							return A.Time.Compare(B.Time, ESearchCase::IgnoreCase) > 0;
						});
					// Records read here are not this session's, so they are never written back.
					Session->TrimHistory();
					++Session->HistoryRevision;
				});
		},
		UE::Tasks::ETaskPriority::BackgroundLow);
}

TArray<FQel_ConsoleOption> UQel_ConsoleSubsystem::GetSaveSlotOptions(const FString& Folder)
{
	check(IsInGameThread());
	if (bDeinitialized)
	{
		return {};
	}
	if (!SaveSlotCache || !SaveSlotCache->Folder.Equals(Folder, ESearchCase::IgnoreCase))
	{
		SaveSlotCache = MakeShared<FQel_ConsoleSaveSlotCache>();
		SaveSlotCache->Folder = Folder;
	}
	FQel_ConsoleSaveSlotCache& Cache = *SaveSlotCache;
	const double Now = FPlatformTime::Seconds();
	if (Cache.Task.IsValid() && Cache.Task.IsCompleted())
	{
		Cache.Options = Cache.Task.GetResult();
		Cache.Task.Reset();
		Cache.LastRead = Now;
	}
	if (!Cache.Task.IsValid() && (!Cache.LastRead.IsSet() || Now - *Cache.LastRead > SaveSlotRefreshSeconds))
	{
		Cache.LastRead = Now;
		Cache.Task = QelConsole::StoragePipe().Launch(TEXT("QelConsole_ReadSaveSlotNames"),
			[Folder = Cache.Folder] { return ReadSaveSlotNames(Folder); },
			UE::Tasks::ETaskPriority::BackgroundLow);
	}
	if (Cache.Task.IsValid())
	{
		if (!Cache.Options.IsSet() && Hint.IsEmpty())
		{
			Hint = TEXT("Loading save slots...");
		}
		// The suggestions ask again shortly, and find the listing once it is read.
		RequestOptionsUpdate();
	}
	// While a refresh runs, the previous listing is what there is.
	return Cache.Options.IsSet() ? *Cache.Options : TArray<FQel_ConsoleOption>();
}
