/*
 * Builds and takes apart paths as text, with '/' as the separator in normalised results. The
 * project and engine folders live in one mutex-guarded state and are stored either empty or with a
 * trailing slash, so derived folders are made by simply appending to them. An unset project folder
 * is filled from the working folder on first use, and an unset engine folder is derived from the
 * project's. Collapse does the folding of "." and ".." for both public functions that need it.
 */
#include "Misc/Paths.h"

#include "HAL/FileManager.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <unistd.h>

namespace
{
	struct FPathState
	{
		std::mutex Mutex;
		FString ProjectDir;
		FString EngineDir;
	};

	FPathState& State()
	{
		static FPathState Instance;
		return Instance;
	}

	FString WorkingDir()
	{
		std::string Buffer(4096, '\0');
		while (!::getcwd(Buffer.data(), Buffer.size()))
		{
			// ERANGE means the buffer was too small, so it is doubled and tried again. Another
			// error gives "/", which still leaves callers with an absolute path.
			if (errno != ERANGE)
			{
				return FString(TEXT("/"));
			}
			Buffer.resize(Buffer.size() * 2);
		}
		// Passed as a C string so that the unused zeros behind the path aren't taken along.
		return FString::FromUtf8(Buffer.c_str());
	}

	FString AsFolder(FString Dir)
	{
		FPaths::NormalizeFilename(Dir);
		// An empty folder would become "/", so the setters handle empty input before calling this.
		if (Dir.IsEmpty() || Dir[Dir.Len() - 1] != u'/')
		{
			Dir.AppendChar(u'/');
		}
		return Dir;
	}

	int32 LastSlash(const FString& Path)
	{
		for (int32 I = Path.Len() - 1; I >= 0; --I)
		{
			if (Path[I] == u'/' || Path[I] == u'\\')
			{
				return I;
			}
		}
		return INDEX_NONE;
	}

	// Folds "." and ".." parts; at the root of an absolute path ".." stays at the root when bClampAtRoot.
	bool Collapse(FString& InPath, bool bClampAtRoot)
	{
		FString Path = InPath;
		FPaths::NormalizeFilename(Path);
		const bool bAbsolute = Path.StartsWith(TEXT("/"));
		const bool bTrailingSlash = Path.Len() > 1 && Path.EndsWith(TEXT("/"));
		TArray<FString> Parts;
		// Empty parts are dropped, so "a//b" comes out as "a/b".
		Path.ParseIntoArray(Parts, TEXT("/"), true);
		TArray<FString> Kept;
		for (const FString& Part : Parts)
		{
			if (Part.Equals(TEXT(".")))
			{
				continue;
			}
			if (Part.Equals(TEXT("..")))
			{
				if (!Kept.IsEmpty())
				{
					Kept.Pop();
				}
				else if (!(bAbsolute && bClampAtRoot))
				{
					// InPath is still unchanged here, since the work is done on a copy.
					// "a/../../b" fails at the second "..", and without clamping so does "/../b";
					// with clamping the latter becomes "/b".
					return false;
				}
				continue;
			}
			Kept.Add(Part);
		}
		FString Result = bAbsolute ? FString(TEXT("/")) : FString();
		Result += FString::Join(Kept, TEXT("/"));
		// With nothing kept no slash is added: "a/../" becomes empty, where a slash would turn a
		// relative path into the root.
		if (bTrailingSlash && !Kept.IsEmpty())
		{
			Result.AppendChar(u'/');
		}
		InPath = Result;
		return true;
	}
}

void FPaths::SetProjectDir(const FString& Dir)
{
	std::lock_guard Lock(State().Mutex);
	// An empty Dir clears the setting, and the next ProjectDir call falls back to the working
	// folder.
	State().ProjectDir = Dir.IsEmpty() ? FString() : AsFolder(Dir);
}

void FPaths::SetEngineDir(const FString& Dir)
{
	std::lock_guard Lock(State().Mutex);
	State().EngineDir = Dir.IsEmpty() ? FString() : AsFolder(Dir);
}

FString FPaths::ProjectDir()
{
	std::lock_guard Lock(State().Mutex);
	if (State().ProjectDir.IsEmpty())
	{
		// Stored on first use, so a later change of the working folder doesn't move the project
		// folder.
		State().ProjectDir = AsFolder(WorkingDir());
	}
	return State().ProjectDir;
}

FString FPaths::ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
FString FPaths::ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
FString FPaths::ProjectSavedDir() { return ProjectDir() + TEXT("Saved/"); }
FString FPaths::ProjectUserDir() { return ProjectDir(); }

FString FPaths::EngineDir()
{
	{
		// The lock must end with this block, because ProjectDir takes the same non-recursive
		// mutex. The fallback isn't stored, so it follows a later SetProjectDir.
		std::lock_guard Lock(State().Mutex);
		if (!State().EngineDir.IsEmpty())
		{
			return State().EngineDir;
		}
	}
	return ProjectDir() + TEXT("Engine/");
}

FString FPaths::EngineConfigDir() { return EngineDir() + TEXT("Config/"); }
FString FPaths::GeneratedConfigDir() { return ProjectSavedDir() + TEXT("Config/"); }

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Slash = LastSlash(InPath);
	return Slash == INDEX_NONE ? FString() : InPath.Left(Slash);
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	// Without a slash LastSlash gives INDEX_NONE, which is -1, so Mid starts at 0 and returns the
	// whole text.
	return InPath.Mid(LastSlash(InPath) + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	// The dot is looked for in the last part only, so "dir.v1/file" has no extension to remove.
	const FString Name = GetCleanFilename(InPath);
	int32 Dot = INDEX_NONE;
	if (!Name.FindLastChar(u'.', Dot))
	{
		return bRemovePath ? Name : InPath;
	}
	// Counted from the end, so the same cut fits the full path: for "a/b.tar.gz" the name has 8
	// characters with its last dot at 5, so 3 are cut and "a/b.tar" remains.
	const int32 Chop = Name.Len() - Dot;
	return bRemovePath ? Name.Left(Dot) : InPath.LeftChop(Chop);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Name = GetCleanFilename(InPath);
	int32 Dot = INDEX_NONE;
	if (!Name.FindLastChar(u'.', Dot))
	{
		return FString();
	}
	return Name.Mid(bIncludeDot ? Dot : Dot + 1);
}

bool FPaths::FileExists(const FString& InPath) { return IFileManager::Get().FileExists(*InPath); }
bool FPaths::DirectoryExists(const FString& InPath) { return IFileManager::Get().DirectoryExists(*InPath); }

bool FPaths::IsRelative(const FString& InPath)
{
	if (InPath.StartsWith(TEXT("/")) || InPath.StartsWith(TEXT("\\")))
	{
		return false;
	}
	// A drive letter, for paths written on another platform.
	const bool bDrive = InPath.Len() >= 2 && InPath[1] == u':' && InPath[0] < 0x80 && FChar::IsAlpha(InPath[0]);
	return !bDrive;
}

void FPaths::NormalizeFilename(FString& InPath)
{
	InPath.ReplaceInline(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	// The length test keeps the root "/" from becoming empty.
	while (InPath.Len() > 1 && InPath.EndsWith(TEXT("/")))
	{
		InPath.LeftChopInline(1);
	}
}

bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	return Collapse(InPath, false);
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	FString Path = InPath;
	NormalizeFilename(Path);
	if (IsRelative(Path))
	{
		Path = WorkingDir() / Path;
	}
	// For a path that starts with '/', clamping lets the collapse succeed: "/a/../../b" becomes
	// "/b". A drive path such as "C:/../.." can still fail, and is then returned normalised but
	// not collapsed.
	Collapse(Path, true);
	return Path;
}
