/*
 * Runs the file manager against real files, folders and links in a temporary folder: making,
 * moving, deleting, listing and reading or setting file times. Write, Read and List in the fixture
 * wrap the calls the tests repeat, and Read and List turn results into standard strings that gtest
 * can compare and print. Most tests build a small tree, try the refused calls first, confirm that
 * nothing changed, and then make the call that is allowed. That order matters, because a later
 * step often relies on files that the refusals left in place.
 */
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

	std::vector<std::string> Names(const TArray<FString>& Found)
	{
		std::vector<std::string> Result;
		for (const FString& Name : Found) { Result.push_back(Utf8(Name)); }
		return Result;
	}

	class FileManagerTest : public testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(Temp.IsValid()); }

		// Saving makes no folders, so the folders in Relative must exist before the call. A failed
		// save is reported, but the path is still returned.
		FString Write(const FString& Relative, const FString& Text)
		{
			const FString Path = Temp / Relative;
			EXPECT_TRUE(FFileHelper::SaveStringToFile(Text, *Path));
			return Path;
		}

		std::string Read(const FString& Path)
		{
			FString Text;
			// The marker keeps a file that cannot be loaded apart from one that is empty.
			return FFileHelper::LoadFileToString(Text, *Path) ? Utf8(Text) : std::string("<missing>");
		}

		std::vector<std::string> List(const FString& Wildcard, bool bFiles = true, bool bDirectories = true)
		{
			TArray<FString> Found;
			IFileManager::Get().FindFiles(Found, *Wildcard, bFiles, bDirectories);
			return Names(Found);
		}

		// Mode 0444 leaves reading to everyone and takes writing from everyone, the owner
		// included.
		static void MakeReadOnly(const FString& Path) { ::chmod(Path.ToUtf8().c_str(), 0444); }

		FTemporaryDirectory Temp;
		IFileManager& FileManager = IFileManager::Get();
	};
}

TEST_F(FileManagerTest, MakeDirectoryMakesParentsOnlyAsATree)
{
	const FString Deep = Temp / TEXT("a/b/c");
	// Neither a nor a/b exists yet, so without the tree flag there is no parent to make c in.
	EXPECT_FALSE(FileManager.MakeDirectory(*Deep, false));
	EXPECT_FALSE(FileManager.DirectoryExists(*Deep));
	EXPECT_TRUE(FileManager.MakeDirectory(*Deep, true));
	EXPECT_TRUE(FileManager.DirectoryExists(*Deep));
	EXPECT_TRUE(FileManager.MakeDirectory(*(Deep + TEXT("/")), false)) << "an existing folder is success";

	const FString File = Write(TEXT("file"), TEXT("x"));
	EXPECT_FALSE(FileManager.MakeDirectory(*File, true));
	// A file stands where a parent folder would have to be, and the tree flag does not replace it.
	EXPECT_FALSE(FileManager.MakeDirectory(*(File + TEXT("/sub")), true));
	EXPECT_FALSE(FileManager.MakeDirectory(TEXT(""), true));
}

TEST_F(FileManagerTest, MoveReplacesTheTargetAndLeavesNoTemporaryFile)
{
	const FString Target = Write(TEXT("record.json"), TEXT("old contents that are longer"));
	const FString Temporary = Write(TEXT("record.json.0123456789abcdef0123456789abcdef.tmp"), TEXT("new"));
	// The destination comes first and the source second.
	ASSERT_TRUE(FileManager.Move(*Target, *Temporary));
	EXPECT_EQ(Read(Target), "new");
	EXPECT_FALSE(FileManager.FileExists(*Temporary));
	// Listing the whole folder also catches a stray file under a name the test does not know.
	EXPECT_EQ(List(Temp / TEXT("*")), std::vector<std::string>{ "record.json" });
}

TEST_F(FileManagerTest, MoveRefusalsKeepBothFiles)
{
	const FString Target = Write(TEXT("target"), TEXT("target"));
	const FString Source = Write(TEXT("source"), TEXT("source"));

	EXPECT_FALSE(FileManager.Move(*Target, *Source, false)) << "no replace";
	MakeReadOnly(Target);
	// POSIX rename looks at the permissions of the folder, not of the target file, so this refusal
	// has to come from the manager's own check.
	EXPECT_FALSE(FileManager.Move(*Target, *Source, true, false)) << "read-only target";
	EXPECT_EQ(Read(Target), "target");
	EXPECT_EQ(Read(Source), "source");

	EXPECT_TRUE(FileManager.Move(*Target, *Source, true, true)) << "even if read-only";
	EXPECT_EQ(Read(Target), "source");
	EXPECT_FALSE(FileManager.FileExists(*Source));

	// Source was used up by the move that succeeded above, so it now serves as the missing file.
	EXPECT_FALSE(FileManager.Move(*(Temp / TEXT("elsewhere")), *Source)) << "missing source";
	const FString Second = Write(TEXT("second"), TEXT("second"));
	EXPECT_TRUE(FileManager.Move(*(Temp / TEXT("fresh")), *Second, false)) << "no replace onto a free name";
	EXPECT_EQ(Read(Temp / TEXT("fresh")), "second");

	ASSERT_TRUE(FileManager.MakeDirectory(*(Temp / TEXT("folder"))));
	const FString Third = Write(TEXT("third"), TEXT("third"));
	EXPECT_FALSE(FileManager.Move(*(Temp / TEXT("folder")), *Third)) << "a folder is never replaced";
	EXPECT_EQ(Read(Third), "third");
}

TEST_F(FileManagerTest, DeleteTreatsAMissingFileAsGoneAndKeepsProtectedOnes)
{
	const FString Missing = Temp / TEXT("missing");
	// By default the call asks only that the file be gone afterwards. With the second argument
	// true, a file that was not there counts as failure.
	EXPECT_TRUE(FileManager.Delete(*Missing));
	EXPECT_FALSE(FileManager.Delete(*Missing, true));

	const FString Plain = Write(TEXT("plain"), TEXT("x"));
	EXPECT_TRUE(FileManager.Delete(*Plain, true));
	EXPECT_FALSE(FileManager.FileExists(*Plain));

	const FString Protected = Write(TEXT("protected"), TEXT("x"));
	MakeReadOnly(Protected);
	EXPECT_TRUE(FileManager.IsReadOnly(*Protected));
	// As with a move, POSIX would unlink a read-only file from a writable folder, so the manager
	// must check the file itself. The third argument lifts that check.
	EXPECT_FALSE(FileManager.Delete(*Protected));
	EXPECT_TRUE(FileManager.FileExists(*Protected));
	EXPECT_TRUE(FileManager.Delete(*Protected, false, true));
	EXPECT_FALSE(FileManager.FileExists(*Protected));

	ASSERT_TRUE(FileManager.MakeDirectory(*(Temp / TEXT("folder"))));
	EXPECT_FALSE(FileManager.Delete(*(Temp / TEXT("folder"))));
	EXPECT_TRUE(FileManager.DirectoryExists(*(Temp / TEXT("folder"))));
}

TEST_F(FileManagerTest, DeleteDirectoryRemovesContentsOnlyAsATreeAndNeverFollowsLinks)
{
	// This second temporary folder is outside the tree to be deleted and is reached only through
	// the link placed in it.
	FTemporaryDirectory Outside;
	const FString Kept = Outside / TEXT("kept.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("kept"), *Kept));

	const FString Root = Temp / TEXT("root");
	ASSERT_TRUE(FileManager.MakeDirectory(*(Root + TEXT("/sub/deeper")), true));
	Write(TEXT("root/sub/deeper/file.txt"), TEXT("x"));
	Write(TEXT("root/file.txt"), TEXT("x"));
	MakeReadOnly(Root + TEXT("/file.txt"));
	// Deleting the tree must remove the link itself. Walking through it would delete kept.txt.
	std::filesystem::create_directory_symlink(Utf8(Outside.Path()), Utf8(Root + TEXT("/link")));

	EXPECT_FALSE(FileManager.DeleteDirectory(*Root)) << "not empty";
	EXPECT_TRUE(FileManager.DirectoryExists(*Root));
	// The second argument requires the folder to exist and the third removes its contents,
	// including the read-only file.
	EXPECT_TRUE(FileManager.DeleteDirectory(*Root, true, true));
	EXPECT_FALSE(FileManager.DirectoryExists(*Root));
	EXPECT_TRUE(FileManager.FileExists(*Kept));

	EXPECT_TRUE(FileManager.DeleteDirectory(*Root));
	EXPECT_FALSE(FileManager.DeleteDirectory(*Root, true));
	const FString File = Write(TEXT("file"), TEXT("x"));
	// The path is a file, so even the tree flag does not let DeleteDirectory remove it.
	EXPECT_FALSE(FileManager.DeleteDirectory(*File, false, true));
	EXPECT_TRUE(FileManager.FileExists(*File));
}

TEST_F(FileManagerTest, FindFilesMatchesTheLastPartIgnoringCaseInAStableOrder)
{
	for (const TCHAR* Name : { TEXT("b.json"), TEXT("A.JSON"), TEXT("c.txt"), TEXT("ab.json"), TEXT("readme") })
	{
		Write(Name, TEXT("x"));
	}
	Write(FString("\xE5\x8E\x86\xE5\x8F\xB2.json"), TEXT("x"));
	ASSERT_TRUE(FileManager.MakeDirectory(*(Temp / TEXT("Sub"))));
	ASSERT_TRUE(FileManager.MakeDirectory(*(Temp / TEXT("folder.json"))));
	// A link to a file is listed as a file, under the link's own name.
	std::filesystem::create_symlink(Utf8(Temp / TEXT("c.txt")), Utf8(Temp / TEXT("link.txt")));

	struct FCase { const char* Pattern; bool bFiles; bool bDirectories; std::vector<std::string> Expected; };
	// Order ignores case, so folder.json precedes Sub although a capital S has the smaller code,
	// and A.JSON precedes ab.json because the dot sorts before b. A question mark stands for
	// exactly one character: "?.json" leaves out ab.json, and "readme?" does not match readme. An
	// empty pattern lists the same files as "*" would. With both flags false nothing is listed.
	const FCase Cases[] = {
		{ "*.json", true, false, { "A.JSON", "ab.json", "b.json", "\xE5\x8E\x86\xE5\x8F\xB2.json" } },
		{ "*.Json", true, true, { "A.JSON", "ab.json", "b.json", "folder.json", "\xE5\x8E\x86\xE5\x8F\xB2.json" } },
		{ "*", false, true, { "folder.json", "Sub" } },
		{ "?.json", true, false, { "A.JSON", "b.json" } },
		{ "a*", true, true, { "A.JSON", "ab.json" } },
		{ "*b*", true, true, { "ab.json", "b.json", "Sub" } },
		{ "*.txt", true, false, { "c.txt", "link.txt" } },
		{ "README", true, false, { "readme" } },
		{ "readme?", true, false, {} },
		{ "", true, false, { "A.JSON", "ab.json", "b.json", "c.txt", "link.txt", "readme", "\xE5\x8E\x86\xE5\x8F\xB2.json" } },
		{ "*", false, false, {} },
	};
	for (const FCase& Case : Cases)
	{
		// Joining with an explicit slash makes the empty pattern end in "/", so the last part of
		// the path is empty.
		EXPECT_EQ(List(Temp.Path() + TEXT("/") + FString(Case.Pattern), Case.bFiles, Case.bDirectories), Case.Expected) << Case.Pattern;
	}

	EXPECT_TRUE(List(Temp / TEXT("missing/*")).empty());
	TArray<FString> Found{ FString(TEXT("kept")) };
	FileManager.FindFiles(Found, *(Temp / TEXT("c.*")), true, false);
	EXPECT_EQ(Names(Found), (std::vector<std::string>{ "kept", "c.txt" })) << "results are appended";
}

TEST_F(FileManagerTest, StatDataDescribesFilesFoldersAndMissingPaths)
{
	const FString File = Write(TEXT("five.txt"), TEXT("12345"));
	// A tick is 100 nanoseconds, so the extra 1234567 ticks are 0.1234567 seconds. The equality
	// checks below fail if the fraction is rounded to whole seconds, milliseconds or microseconds.
	const FDateTime Stamp = FDateTime(2024, 5, 6, 7, 8, 9) + FTimespan(1234567);
	ASSERT_TRUE(FileManager.SetTimeStamp(*File, Stamp));

	const FFileStatData Data = FileManager.GetStatData(*File);
	EXPECT_TRUE(Data.bIsValid);
	EXPECT_FALSE(Data.bIsDirectory);
	EXPECT_FALSE(Data.bIsReadOnly);
	EXPECT_EQ(Data.FileSize, 5);
	EXPECT_EQ(Data.ModificationTime, Stamp);
	// SetTimeStamp is given one time and must set both modification and access time.
	EXPECT_EQ(Data.AccessTime, Stamp);
	// The test does not set the creation time, so only a lower bound is checked.
	EXPECT_GT(Data.CreationTime, FDateTime(2020, 1, 1));
	EXPECT_EQ(FileManager.GetTimeStamp(*File), Stamp);
	EXPECT_EQ(FileManager.FileSize(*File), 5);

	// This lies before 1970 and is -14182940 in Unix seconds, so the conversion must handle
	// negative values in both directions.
	const FDateTime Early(1969, 7, 20, 20, 17, 40);
	ASSERT_TRUE(FileManager.SetTimeStamp(*File, Early));
	EXPECT_EQ(FileManager.GetTimeStamp(*File), Early);

	MakeReadOnly(File);
	EXPECT_TRUE(FileManager.GetStatData(*File).bIsReadOnly);

	const FFileStatData Folder = FileManager.GetStatData(*Temp.Path());
	EXPECT_TRUE(Folder.bIsValid);
	EXPECT_TRUE(Folder.bIsDirectory);
	// A size of -1 means that there is no file size, for a folder as for a missing path, which
	// keeps both apart from an empty file.
	EXPECT_EQ(Folder.FileSize, -1);
	EXPECT_EQ(FileManager.FileSize(*Temp.Path()), -1);

	const FString Missing = Temp / TEXT("missing");
	const FFileStatData None = FileManager.GetStatData(*Missing);
	EXPECT_FALSE(None.bIsValid);
	EXPECT_EQ(None.FileSize, -1);
	EXPECT_EQ(None.ModificationTime, FDateTime::MinValue());
	EXPECT_EQ(FileManager.GetTimeStamp(*Missing), FDateTime::MinValue());
	EXPECT_EQ(FileManager.FileSize(*Missing), -1);
	EXPECT_FALSE(FileManager.SetTimeStamp(*Missing, Stamp));
}
