/*
 * Pins down how paths are split, joined, collapsed and made absolute, and how the project and
 * engine folders follow from what the host sets. Most checks work on text alone; the full-path
 * test also depends on the working folder, and the existence test creates a real file. The folder
 * settings are shared by the whole process, so the test that changes them does so under a guard
 * object.
 */
#include "Misc/Paths.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }
	FString T(const char* Utf8Text) { return FString(Utf8Text); }

	// Puts the project folders back as they were, whatever the test set.
	class FPathsScope
	{
	public:
		// Takes its copy on construction, so the object must exist before the first call to
		// SetProjectDir.
		FPathsScope() : ProjectDir(FPaths::ProjectDir()) {}
		~FPathsScope()
		{
			FPaths::SetProjectDir(ProjectDir);
			FPaths::SetEngineDir(FString());
		}

	private:
		FString ProjectDir;
	};
}

TEST(Paths, SplitsAPathIntoFolderNameAndExtension)
{
	struct FCase { const char* Path; const char* Folder; const char* Clean; const char* Base; const char* Extension; };
	const FCase Cases[] = {
		{ "a/b/c.txt", "a/b", "c.txt", "c", "txt" },
		{ "c.txt", "", "c.txt", "c", "txt" },
		{ "a/b/archive.tar.gz", "a/b", "archive.tar.gz", "archive.tar", "gz" },
		{ "a/b.dir/file", "a/b.dir", "file", "file", "" },
		{ "a\\b\\c.json", "a\\b", "c.json", "c", "json" },
		{ "History/.json", "History", ".json", "", "json" },
		{ "dir/", "dir", "", "", "" },
		{ "/root.ini", "", "root.ini", "root", "ini" },
		{ "", "", "", "", "" },
	};
	// Only the last dot of the last part counts: "archive.tar.gz" splits into "archive.tar" and
	// "gz", and the dot in "a/b.dir/file" gives no extension. A name that begins with its only dot
	// has an empty base. Both kinds of slash divide parts, and the folder keeps the kind it came
	// with.
	for (const FCase& Case : Cases)
	{
		const FString Path = T(Case.Path);
		EXPECT_EQ(Utf8(FPaths::GetPath(Path)), Case.Folder) << Case.Path;
		EXPECT_EQ(Utf8(FPaths::GetCleanFilename(Path)), Case.Clean) << Case.Path;
		EXPECT_EQ(Utf8(FPaths::GetBaseFilename(Path)), Case.Base) << Case.Path;
		EXPECT_EQ(Utf8(FPaths::GetExtension(Path)), Case.Extension) << Case.Path;
	}
	// Passing false keeps the folder and removes only the extension.
	EXPECT_EQ(Utf8(FPaths::GetBaseFilename(TEXT("a/b/c.txt"), false)), "a/b/c");
	EXPECT_EQ(Utf8(FPaths::GetBaseFilename(TEXT("a/b.dir/file"), false)), "a/b.dir/file");
	EXPECT_EQ(Utf8(FPaths::GetExtension(TEXT("a/c.txt"), true)), ".txt");
	// The dot is added only when there is an extension, so the result is empty and not a lone dot.
	EXPECT_EQ(Utf8(FPaths::GetExtension(TEXT("a/c"), true)), "");
}

TEST(Paths, CombinePutsExactlyOneSlashBetweenParts)
{
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT("a"), TEXT("b"), TEXT("c.json"))), "a/b/c.json");
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT("a/"), TEXT("/b"))), "a/b");
	// An empty part is skipped along with its slash. In first place it adds no slash either, which
	// would turn the relative "b" into a path from the root.
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT("a"), TEXT(""), TEXT("b"))), "a/b");
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT(""), TEXT("b"))), "b");
	EXPECT_EQ(Utf8(FPaths::Combine(FString(TEXT("/p/Saved/")), FString(TEXT("DeveloperConsole/v1")), TEXT("History"))), "/p/Saved/DeveloperConsole/v1/History");
}

TEST(Paths, ProjectFoldersDeriveFromTheFolderTheHostSets)
{
	FPathsScope Restore;
	FPaths::SetProjectDir(TEXT("/work/Game"));
	// The setter adds the missing final slash, so the folders below can be formed by appending
	// their names.
	EXPECT_EQ(Utf8(FPaths::ProjectDir()), "/work/Game/");
	EXPECT_EQ(Utf8(FPaths::ProjectContentDir()), "/work/Game/Content/");
	EXPECT_EQ(Utf8(FPaths::ProjectConfigDir()), "/work/Game/Config/");
	EXPECT_EQ(Utf8(FPaths::ProjectSavedDir()), "/work/Game/Saved/");
	EXPECT_EQ(Utf8(FPaths::ProjectUserDir()), "/work/Game/");
	EXPECT_EQ(Utf8(FPaths::GeneratedConfigDir()), "/work/Game/Saved/Config/");
	// No engine folder has been set in this test, so it is taken to lie inside the project folder.
	EXPECT_EQ(Utf8(FPaths::EngineDir()), "/work/Game/Engine/");
	EXPECT_EQ(Utf8(FPaths::EngineConfigDir()), "/work/Game/Engine/Config/");

	// Backslashes are turned round and the final slash is added. From here on the engine folder no
	// longer follows the project, which the last check confirms after the project has moved.
	FPaths::SetEngineDir(TEXT("C:\\Engine"));
	EXPECT_EQ(Utf8(FPaths::EngineDir()), "C:/Engine/");
	FPaths::SetProjectDir(TEXT("/other/"));
	EXPECT_EQ(Utf8(FPaths::ProjectSavedDir()), "/other/Saved/");
	EXPECT_EQ(Utf8(FPaths::EngineConfigDir()), "C:/Engine/Config/");
}

TEST(Paths, CollapseFoldsDotsAndRefusesToClimbAboveTheStart)
{
	struct FCase { const char* Path; bool bCollapsed; const char* Expected; };
	const FCase Cases[] = {
		{ "a/./b/../c", true, "a/c" },
		{ "/a/b/../../c/", true, "/c/" },
		{ "a\\b\\..\\c", true, "a/c" },
		{ "a/..", true, "" },
		{ "./a", true, "a" },
		{ "../x", false, "../x" },
		{ "a/../../x", false, "a/../../x" },
		{ "/..", false, "/.." },
	};
	// Each ".." removes the part before it, so "a/./b/../c" loses the dot, then b, and becomes
	// "a/c". In "a/../../x" the second ".." has nothing left to remove; the call then returns
	// false and leaves the text as given, not half collapsed.
	for (const FCase& Case : Cases)
	{
		FString Path = T(Case.Path);
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bCollapsed) << Case.Path;
		EXPECT_EQ(Utf8(Path), Case.Expected) << Case.Path;
	}
}

TEST(Paths, FullPathsStartAtTheWorkingFolder)
{
	// The expected text is built from the real working folder, so the test does not depend on
	// where it is started.
	const std::string WorkingDir = std::filesystem::current_path().string();
	EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("rel/./f.txt"))), WorkingDir + "/rel/f.txt");
	EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("/a/../b"))), "/b");
	// Climbing above the root is dropped here, whereas CollapseRelativeDirectories refuses "/..".
	EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("/../x"))), "/x");

	struct FCase { const char* Path; bool bRelative; };
	const FCase Cases[] = { { "/a", false }, { "\\a", false }, { "C:/a", false }, { "a", true }, { "./a", true }, { "", true } };
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FPaths::IsRelative(T(Case.Path)), Case.bRelative) << Case.Path;
	}

	FString Folder(TEXT("a\\b\\"));
	FPaths::NormalizeDirectoryName(Folder);
	EXPECT_EQ(Utf8(Folder), "a/b");
	// The root must keep its slash: without it the text would be empty, and empty text counts as
	// relative.
	FString Root(TEXT("/"));
	FPaths::NormalizeDirectoryName(Root);
	EXPECT_EQ(Utf8(Root), "/");
}

TEST(Paths, ExistenceTellsFilesFromFolders)
{
	FTemporaryDirectory Temp;
	ASSERT_TRUE(Temp.IsValid());
	// The stream is a temporary and closes at the end of this statement, so the file is complete
	// before the checks look for it.
	std::ofstream(Utf8(Temp / TEXT("file.txt"))) << "x";
	EXPECT_TRUE(FPaths::FileExists(Temp / TEXT("file.txt")));
	EXPECT_FALSE(FPaths::DirectoryExists(Temp / TEXT("file.txt")));
	EXPECT_TRUE(FPaths::DirectoryExists(Temp.Path()));
	EXPECT_TRUE(FPaths::DirectoryExists(Temp.Path() + TEXT("/")));
	EXPECT_FALSE(FPaths::FileExists(Temp.Path()));
	EXPECT_FALSE(FPaths::FileExists(Temp / TEXT("missing")));
}
