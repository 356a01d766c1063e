/*
 * Implements the file manager interface on POSIX calls, with one shared object handed out by
 * IFileManager::Get. Methods first turn the caller's path into a native one and treat an empty
 * result as failure. Queries use stat and so follow symbolic links, while deleting and moving use
 * lstat and act on the link itself. The object has no fields, so calls share nothing but the file
 * system, which other threads or processes may change between two steps.
 */
#include "HAL/FileManager.h"

#include "Misc/Char.h"
#include "NativePath.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	using QelFile::NativePath;

	// FDateTime's tick count at Unix time zero: added when reading file times, subtracted when
	// setting them.
	constexpr int64 UnixEpochTicks = 621355968000000000LL;

	std::string WithoutTrailingSlashes(std::string Path)
	{
		// Stops at one character so that "/" survives. Stripping matters to lstat, which would
		// follow a link written as "link/" instead of seeing the link.
		while (Path.size() > 1 && Path.back() == '/')
		{
			Path.pop_back();
		}
		return Path;
	}

	FDateTime ToDateTime(const struct timespec& Time)
	{
		// A tick is 100 nanoseconds, hence the division; finer precision is dropped.
		return FDateTime(UnixEpochTicks + static_cast<int64>(Time.tv_sec) * ETimespan::TicksPerSecond + Time.tv_nsec / 100);
	}

	bool StatPath(const std::string& Path, struct stat& Out)
	{
		return !Path.empty() && ::stat(Path.c_str(), &Out) == 0;
	}

	bool IsDirectoryPath(const std::string& Path)
	{
		struct stat Info;
		return StatPath(Path, Info) && S_ISDIR(Info.st_mode);
	}

	bool IsReadOnlyMode(mode_t Mode)
	{
		// Looks only at the owner's write bit, whoever the caller is: mode 0444 is read-only, 0644
		// is not.
		return (Mode & S_IWUSR) == 0;
	}

	// Whole-name match; '*' any run, '?' one code unit, ignoring case.
	bool MatchesWildcard(std::u16string_view Name, std::u16string_view Pattern)
	{
		size_t N = 0;
		size_t P = 0;
		size_t StarP = std::u16string_view::npos;
		size_t StarN = 0;
		while (N < Name.size())
		{
			// The star test comes before the literal one, otherwise a '*' in the name would use up
			// the pattern's star as an ordinary character.
			if (P < Pattern.size() && Pattern[P] == u'*')
			{
				StarP = P++;
				StarN = N;
			}
			else if (P < Pattern.size() && (Pattern[P] == u'?' || FChar::ToLower(Pattern[P]) == FChar::ToLower(Name[N])))
			{
				++P;
				++N;
			}
			else if (StarP != std::u16string_view::npos)
			{
				// On a mismatch the latest star takes one more character and matching restarts
				// after it. For "abcb" against "a*b", the star first takes nothing, then "b", then
				// "bc", and the last "b" matches.
				P = StarP + 1;
				N = ++StarN;
			}
			else
			{
				return false;
			}
		}
		// With the name used up, leftover stars match nothing; any other leftover pattern
		// character means no match.
		while (P < Pattern.size() && Pattern[P] == u'*')
		{
			++P;
		}
		return P == Pattern.size();
	}

	// "/tmp/.." names the root too; a tree delete there would empty the machine.
	bool IsFileSystemRoot(const std::string& Path)
	{
		char* Resolved = ::realpath(Path.c_str(), nullptr);
		const bool bRoot = Resolved && std::string(Resolved) == "/";
		::free(Resolved);
		return bRoot;
	}

	void SyncFolderOf(const std::string& Path)
	{
		// A rename is an entry in the folder, so the folder must be synced for it to survive a
		// power loss. This is best effort: failures aren't reported.
		const size_t Slash = Path.rfind('/');
		const std::string Folder = Slash == std::string::npos ? std::string(".") : (Slash == 0 ? std::string("/") : Path.substr(0, Slash));
		const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if (Fd >= 0)
		{
			::fsync(Fd);
			::close(Fd);
		}
	}

	bool RemoveTree(const std::string& Path)
	{
		DIR* Dir = ::opendir(Path.c_str());
		if (!Dir)
		{
			return false;
		}
		bool bOk = true;
		while (const dirent* Entry = ::readdir(Dir))
		{
			const std::string Name = Entry->d_name;
			if (Name == "." || Name == "..")
			{
				continue;
			}
			const std::string Child = Path + "/" + Name;
			struct stat Info;
			// lstat keeps the walk inside the tree: a link to a directory is unlinked, not
			// entered.
			if (::lstat(Child.c_str(), &Info) != 0)
			{
				bOk = bOk && errno == ENOENT;
				continue;
			}
			if (S_ISDIR(Info.st_mode))
			{
				// The recursive call stands first so that an earlier failure doesn't short-circuit
				// it; the walk removes as much as it can.
				bOk = RemoveTree(Child) && bOk;
			}
			else if (::unlink(Child.c_str()) != 0 && errno != ENOENT)
			{
				bOk = false;
			}
		}
		::closedir(Dir);
		return (::rmdir(Path.c_str()) == 0 || errno == ENOENT) && bOk;
	}

	class FFileManagerPosix final : public IFileManager
	{
	public:
		bool MakeDirectory(const TCHAR* InPath, bool Tree) override
		{
			const std::string Path = WithoutTrailingSlashes(NativePath(InPath));
			if (Path.empty())
			{
				return false;
			}
			if (IsDirectoryPath(Path))
			{
				return true;
			}
			if (Tree)
			{
				// Starts at 1 to pass over a leading slash: "/a/b/c" makes "/a" and "/a/b" here,
				// and the last level after the loop.
				for (size_t Slash = Path.find('/', 1); Slash != std::string::npos; Slash = Path.find('/', Slash + 1))
				{
					// Another thread may make the same parent at the same time; EEXIST is success then.
					::mkdir(Path.substr(0, Slash).c_str(), 0777);
				}
			}
			::mkdir(Path.c_str(), 0777);
			// The mkdir results are ignored; what counts is whether a directory is there at the
			// end.
			return IsDirectoryPath(Path);
		}

		bool DeleteDirectory(const TCHAR* InPath, bool RequireExists, bool Tree) override
		{
			const std::string Path = WithoutTrailingSlashes(NativePath(InPath));
			struct stat Info;
			if (Path.empty())
			{
				return false;
			}
			if (::lstat(Path.c_str(), &Info) != 0)
			{
				return errno == ENOENT && !RequireExists;
			}
			// A link to a directory fails the first test, as lstat describes the link, so neither
			// it nor its target is removed.
			if (!S_ISDIR(Info.st_mode) || IsFileSystemRoot(Path))
			{
				return false;
			}
			if (Tree)
			{
				RemoveTree(Path);
			}
			else
			{
				::rmdir(Path.c_str());
			}
			// Success means the path is gone, whoever removed it. A plain rmdir on a folder with
			// entries leaves it in place and so returns false.
			return ::lstat(Path.c_str(), &Info) != 0 && errno == ENOENT;
		}

		bool Move(const TCHAR* InDest, const TCHAR* InSource, bool bReplace, bool bEvenIfReadOnly, bool bAttributes) override
		{
			const std::string Dest = NativePath(InDest);
			const std::string Source = NativePath(InSource);
			struct stat SourceInfo;
			if (Dest.empty() || Source.empty() || ::lstat(Source.c_str(), &SourceInfo) != 0)
			{
				return false;
			}
			struct stat DestInfo;
			if (::lstat(Dest.c_str(), &DestInfo) == 0)
			{
				// An existing directory is never replaced, even with bReplace set.
				if (!bReplace || S_ISDIR(DestInfo.st_mode) || (!bEvenIfReadOnly && IsReadOnlyMode(DestInfo.st_mode)))
				{
					return false;
				}
			}
			// Only regular files are opened for syncing; opening a FIFO for reading could block
			// until a writer appears.
			if (S_ISREG(SourceInfo.st_mode))
			{
				const int Fd = ::open(Source.c_str(), O_RDONLY | O_CLOEXEC);
				if (Fd < 0)
				{
					return false;
				}
				// The data must reach the disk before the new name does, or a crash could leave
				// Dest pointing at incomplete contents. EINVAL means this file can't be synced,
				// which isn't treated as a failure.
				const bool bSynced = ::fsync(Fd) == 0 || errno == EINVAL;
				::close(Fd);
				if (!bSynced)
				{
					return false;
				}
			}
			int Result = 0;
			if (bReplace)
			{
				Result = ::rename(Source.c_str(), Dest.c_str());
			}
			else
			{
				// Dest may have appeared since the lstat above; this flag makes the kernel refuse
				// the rename in that case instead of overwriting it.
				Result = ::renameat2(AT_FDCWD, Source.c_str(), AT_FDCWD, Dest.c_str(), RENAME_NOREPLACE);
				if (Result != 0 && (errno == EINVAL || errno == ENOSYS))
				{
					// A file system without the flag: a check and a rename, with a small window between them.
					Result = ::access(Dest.c_str(), F_OK) == 0 ? -1 : ::rename(Source.c_str(), Dest.c_str());
				}
			}
			if (Result != 0)
			{
				return false;
			}
			SyncFolderOf(Dest);
			return true;
		}

		bool Delete(const TCHAR* InFilename, bool RequireExists, bool EvenReadOnly, bool Quiet) override
		{
			const std::string Path = NativePath(InFilename);
			struct stat Info;
			if (Path.empty())
			{
				return false;
			}
			if (::lstat(Path.c_str(), &Info) != 0)
			{
				return errno == ENOENT && !RequireExists;
			}
			// unlink needs write permission on the folder, not the file, so read-only files must
			// be refused here. Links are exempt because their own mode doesn't describe the
			// target.
			if (S_ISDIR(Info.st_mode) || (!EvenReadOnly && !S_ISLNK(Info.st_mode) && IsReadOnlyMode(Info.st_mode)))
			{
				return false;
			}
			// The file may vanish after the lstat; that counts as success unless it was required
			// to exist.
			return ::unlink(Path.c_str()) == 0 || (errno == ENOENT && !RequireExists);
		}

		void FindFiles(TArray<FString>& FoundNames, const TCHAR* InWildcard, bool Files, bool Directories) override
		{
			const std::string Wildcard = NativePath(InWildcard);
			if (Wildcard.empty() || (!Files && !Directories))
			{
				return;
			}
			const size_t Slash = Wildcard.rfind('/');
			const std::string Folder = Slash == std::string::npos ? std::string(".") : (Slash == 0 ? std::string("/") : Wildcard.substr(0, Slash));
			const FString Pattern = FString::FromUtf8(Slash == std::string::npos ? Wildcard : Wildcard.substr(Slash + 1));
			DIR* Dir = ::opendir(Folder.c_str());
			if (!Dir)
			{
				return;
			}
			TArray<FString> Names;
			while (const dirent* Entry = ::readdir(Dir))
			{
				const std::string Name = Entry->d_name;
				if (Name == "." || Name == "..")
				{
					continue;
				}
				const FString WideName = FString::FromUtf8(Name);
				if (!Pattern.IsEmpty() && !MatchesWildcard(WideName.View(), Pattern.View()))
				{
					continue;
				}
				bool bIsFile = Entry->d_type == DT_REG;
				bool bIsDirectory = Entry->d_type == DT_DIR;
				// Some file systems don't report a type, and a link must be judged by its target,
				// so both need a stat. Dangling links fail it and are skipped.
				if (Entry->d_type == DT_UNKNOWN || Entry->d_type == DT_LNK)
				{
					struct stat Info;
					if (::stat((Folder + "/" + Name).c_str(), &Info) != 0)
					{
						continue;
					}
					bIsFile = S_ISREG(Info.st_mode);
					bIsDirectory = S_ISDIR(Info.st_mode);
				}
				if ((Files && bIsFile) || (Directories && bIsDirectory))
				{
					Names.Add(WideName);
				}
			}
			::closedir(Dir);
			// readdir gives no useful order. The case-sensitive tie-break gives names such as
			// "a.txt" and "A.txt" a fixed order.
			Names.Sort([](const FString& A, const FString& B)
			{
				const int32 Folded = A.Compare(B, ESearchCase::IgnoreCase);
				return Folded != 0 ? Folded < 0 : A.Compare(B, ESearchCase::CaseSensitive) < 0;
			});
			// Names are added without their folder, after whatever the caller's array already
			// holds.
			FoundNames.Append(std::move(Names));
		}

		FFileStatData GetStatData(const TCHAR* InPath) override
		{
			FFileStatData Data;
			struct stat Info;
			if (!StatPath(NativePath(InPath), Info))
			{
				return Data;
			}
			// No birth time in stat(2): the status change time stands in, as on other Unix builds.
			Data.CreationTime = ToDateTime(Info.st_ctim);
			Data.AccessTime = ToDateTime(Info.st_atim);
			Data.ModificationTime = ToDateTime(Info.st_mtim);
			Data.bIsDirectory = S_ISDIR(Info.st_mode);
			Data.FileSize = Data.bIsDirectory ? -1 : static_cast<int64>(Info.st_size);
			Data.bIsReadOnly = IsReadOnlyMode(Info.st_mode);
			Data.bIsValid = true;
			return Data;
		}

		FDateTime GetTimeStamp(const TCHAR* InPath) override
		{
			struct stat Info;
			return StatPath(NativePath(InPath), Info) ? ToDateTime(Info.st_mtim) : FDateTime::MinValue();
		}

		bool SetTimeStamp(const TCHAR* InPath, FDateTime DateTime) override
		{
			const std::string Path = NativePath(InPath);
			if (Path.empty())
			{
				return false;
			}
			const int64 UnixTicks = DateTime.GetTicks() - UnixEpochTicks;
			int64 Seconds = UnixTicks / ETimespan::TicksPerSecond;
			int64 Remainder = UnixTicks % ETimespan::TicksPerSecond;
			// Division rounds toward zero, but tv_nsec can't be negative. For one tick before the
			// epoch, 0 seconds and -1 tick become -1 second and 999999900 nanoseconds.
			if (Remainder < 0)
			{
				Remainder += ETimespan::TicksPerSecond;
				--Seconds;
			}
			struct timespec Times[2];
			Times[0].tv_sec = static_cast<time_t>(Seconds);
			Times[0].tv_nsec = static_cast<long>(Remainder * 100);
			Times[1] = Times[0];
			return ::utimensat(AT_FDCWD, Path.c_str(), Times, 0) == 0;
		}

		int64 FileSize(const TCHAR* InPath) override
		{
			struct stat Info;
			// -1 stands for a missing path and for anything but a regular file, so 0 always means
			// an empty file.
			return StatPath(NativePath(InPath), Info) && S_ISREG(Info.st_mode) ? static_cast<int64>(Info.st_size) : -1;
		}

		bool FileExists(const TCHAR* InPath) override
		{
			struct stat Info;
			return StatPath(NativePath(InPath), Info) && S_ISREG(Info.st_mode);
		}

		bool DirectoryExists(const TCHAR* InPath) override
		{
			return IsDirectoryPath(NativePath(InPath));
		}

		bool IsReadOnly(const TCHAR* InPath) override
		{
			struct stat Info;
			return StatPath(NativePath(InPath), Info) && IsReadOnlyMode(Info.st_mode);
		}
	};
}

// Worker threads may do file work up to process exit (a pipe's destructor lets its last tasks run during
// static destruction), so the file manager is made on first use and never freed.
IFileManager& IFileManager::Get()
{
	// Initialisation of a local static is thread-safe, so simultaneous first calls still create
	// one object.
	static FFileManagerPosix* Instance = new FFileManagerPosix();
	return *Instance;
}
