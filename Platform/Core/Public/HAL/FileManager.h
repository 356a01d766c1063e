// IFileManager: the real file system, for files the engine reads and writes. Every function may be called
// from any thread at once (each call is independent system calls; nothing is cached). Paths are UTF-16 text
// stored as UTF-8 on disk, relative to the working folder unless absolute; a '\' is read as '/'.
// Failures are values: false, -1, an invalid FFileStatData or FDateTime::MinValue(), never an exception.
// Times are UTC with the file system's resolution (ticks of 100 ns at best).
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/DateTime.h"

struct FFileStatData
{
	FDateTime CreationTime = FDateTime::MinValue();
	FDateTime AccessTime = FDateTime::MinValue();
	FDateTime ModificationTime = FDateTime::MinValue();
	int64 FileSize = -1;
	bool bIsDirectory = false;
	bool bIsReadOnly = false;
	bool bIsValid = false;
};

class IFileManager
{
public:
	static IFileManager& Get();
	virtual ~IFileManager() = default;

	// True when the folder exists afterwards (also when it did before). Tree makes missing parents too.
	[[nodiscard]] virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;
	// True when the folder is gone afterwards: missing counts as gone unless RequireExists. Without Tree
	// only an empty folder is removed; with Tree its contents go first (links are removed, never followed).
	[[nodiscard]] virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) = 0;

	// Renames Source to Dest in one step (rename(2)): a reader of Dest sees the old file or the new one,
	// never a part. The data of Source are flushed to the disk first, so that a crash cannot leave an empty
	// Dest. Both must be on one file system. bReplace false refuses an existing Dest; bEvenIfReadOnly false
	// refuses to replace a read-only Dest. Attributes always move with the file (bAttributes is ignored).
	[[nodiscard]] virtual bool Move(const TCHAR* Dest, const TCHAR* Source, bool bReplace = true, bool bEvenIfReadOnly = false, bool bAttributes = false) = 0;
	// True when the file is gone afterwards: missing counts as gone unless RequireExists. A read-only file
	// is kept unless EvenReadOnly; a folder is never deleted here. Quiet is accepted for callers' sake.
	[[nodiscard]] virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false) = 0;

	// Appends to FoundNames the bare names (no folder) in the folder of Wildcard whose names match its last
	// part: '*' any run, '?' one code unit, ignoring case; an empty last part matches everything. Files are
	// regular files, Directories folders ("." and ".." never); links count as what they point to. The names
	// come sorted ignoring case (exact case breaks ties), so the order is stable.
	virtual void FindFiles(TArray<FString>& FoundNames, const TCHAR* Wildcard, bool Files, bool Directories) = 0;

	virtual FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) = 0;
	// The modification time; FDateTime::MinValue() when the file cannot be read.
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;
	// Sets the access and modification times of an existing file or folder.
	[[nodiscard]] virtual bool SetTimeStamp(const TCHAR* Filename, FDateTime DateTime) = 0;
	// The size in bytes of a file; -1 when missing or a folder.
	virtual int64 FileSize(const TCHAR* Filename) = 0;
	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* Directory) = 0;
	// Owner's write permission absent. A missing file is not read-only.
	virtual bool IsReadOnly(const TCHAR* Filename) = 0;
};
