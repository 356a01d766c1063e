// FPaths: the project's folders and text operations on paths. Paths use '/'; a '\' is read as '/'.
// The host names the project folder (and the engine folder) before modules start; until then, or after
// it sets an empty text, the project folder is the process's working folder. Every folder ends with '/':
//   ProjectDir           as set                       EngineDir          as set, else ProjectDir + "Engine/"
//   ProjectContentDir    ProjectDir + "Content/"      EngineConfigDir    EngineDir + "Config/"
//   ProjectConfigDir     ProjectDir + "Config/"       GeneratedConfigDir ProjectSavedDir + "Config/"
//   ProjectSavedDir      ProjectDir + "Saved/"
//   ProjectUserDir       ProjectDir
// The folder functions may be called from any thread; the setters are for start-up and tests.
// Relative paths are relative to the process's working folder, as the file system reads them.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class FPaths
{
public:
	static void SetProjectDir(const FString& Dir);
	static void SetEngineDir(const FString& Dir);

	static FString ProjectDir();
	static FString ProjectContentDir();
	static FString ProjectConfigDir();
	static FString ProjectSavedDir();
	static FString ProjectUserDir();
	static FString EngineDir();
	static FString EngineConfigDir();
	static FString GeneratedConfigDir();

	// Joins the parts with exactly one '/' between them; empty parts are skipped.
	template <typename... PathTypes>
	static FString Combine(const FString& First, const PathTypes&... Rest)
	{
		FString Result = First;
		((Result /= FString(Rest)), ...);
		return Result;
	}

	// "a/b/c.txt": GetPath "a/b", GetCleanFilename "c.txt", GetBaseFilename "c", GetExtension "txt".
	// The extension is what follows the last '.' of the file name; "a/.json" has the base name "" and the
	// extension "json". Without a '/', GetPath is "".
	static FString GetPath(const FString& InPath);
	static FString GetCleanFilename(const FString& InPath);
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);

	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);

	static bool IsRelative(const FString& InPath);
	// Turns '\' into '/'.
	static void NormalizeFilename(FString& InPath);
	// Also drops a trailing '/' (except of "/" itself).
	static void NormalizeDirectoryName(FString& InPath);
	// Removes "." parts and folds "name/.." pairs; false (the path left alone) when ".." would climb above
	// the start of the path.
	static bool CollapseRelativeDirectories(FString& InPath);
	// An absolute, normalized path with "." and ".." folded; relative paths start at the working folder.
	static FString ConvertRelativePathToFull(const FString& InPath);
};
