/*
 * Checks how the help texts and parameter defaults of native Exec functions travel from reflection
 * metadata into a JSON file during a cook, and from that file back into command descriptions once
 * the metadata is gone. A fixture points the process at a temporary project, so export and read
 * both work on the same path below its content folder. The exported defaults, the description
 * cache, the commandlet flags and the project directory are process-wide state, which the fixture
 * resets around each test. A cook therefore has to come before the metadata is stripped, and the
 * cached read has to be reset before a new file can be seen. The last test covers the atomic file
 * write by itself, without that fixture.
 */
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleNativeDefaults.h"
#include "Qel_ConsolePersistence.h"
#include "RegistryTestSupport.h"
#include "TemporaryDirectory.h"

#include "CoreGlobals.h"
#include "Dom/JsonObject.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/ReflectionRegistration.h"

#include <gtest/gtest.h>

#include <vector>

// Native Exec functions with every combination of the metadata a cook stages.
UCLASS()
class UNativeDefaultsTestCheats : public UObject
{
	GENERATED_BODY(UNativeDefaultsTestCheats, UObject)

public:
	// The parameter named Help is deliberate: its default would compete with the function's
	// tooltip for the key ending in ".Help".
	UFUNCTION(Exec, meta = (ToolTip = "Gives gold.", CPP_Default_Amount = "5", CPP_Default_Help = "true"))
	void Give(int32 Amount, bool Help) {}
	UFUNCTION(Exec, meta = (ToolTip = "Blesses."))
	void Bless(int32 Count) {}
	UFUNCTION(Exec, meta = (CPP_Default_Count = "2"))
	void Quiet(int32 Count) {}
	UFUNCTION(Exec)
	void Plain(int32 Count) {}
	UFUNCTION(meta = (ToolTip = "Not a console command."))
	void NotExec(int32 Count) {}
};

// Registration repeats the flags and metadata written in the UFUNCTION lines above. The tests look
// functions up through this registration, so a change to one place has to be made in the other
// too.
IMPLEMENT_CLASS(UNativeDefaultsTestCheats)
{
	Class.Function(TEXT("Give"), &ThisClass::Give, TEXT("Amount"), TEXT("Help"))
		.Flags(FUNC_Exec)
		.Meta(TEXT("ToolTip"), TEXT("Gives gold."))
		.Meta(TEXT("CPP_Default_Amount"), TEXT("5"))
		.Meta(TEXT("CPP_Default_Help"), TEXT("true"));
	Class.Function(TEXT("Bless"), &ThisClass::Bless, TEXT("Count")).Flags(FUNC_Exec).Meta(TEXT("ToolTip"), TEXT("Blesses."));
	Class.Function(TEXT("Quiet"), &ThisClass::Quiet, TEXT("Count")).Flags(FUNC_Exec).Meta(TEXT("CPP_Default_Count"), TEXT("2"));
	Class.Function(TEXT("Plain"), &ThisClass::Plain, TEXT("Count")).Flags(FUNC_Exec);
	// FUNC_Exec is left out here although a tooltip is present, which lets a test show that the
	// flag, and not the metadata, decides whether a function is exported.
	Class.Function(TEXT("NotExec"), &ThisClass::NotExec, TEXT("Count")).Meta(TEXT("ToolTip"), TEXT("Not a console command."));
}

namespace
{
	// Gives the prefix of a function's keys in the JSON file. The lookup result is dereferenced at
	// once, so the name must be one registered above.
	FString PathOf(const TCHAR* Function)
	{
		return UNativeDefaultsTestCheats::StaticClass()->FindFunctionByName(FName(Function))->GetPathName();
	}

	// A project of its own in a fresh folder, the file not yet read in this process, and the commandlet flags
	// put back afterwards.
	class NativeDefaults : public ::testing::Test
	{
	protected:
		// The old project directory is captured in the initialiser list, before the body replaces
		// it. Project is declared first among the members, so its folder already exists when the
		// body asks for its path.
		NativeDefaults()
			: PreviousProjectDir(FPaths::ProjectDir())
		{
			FPaths::SetProjectDir(Project.Path() + TEXT("/"));
			QelConsole::ResetExportedDefaultsForTesting();
		}

		// The body runs before the members are destroyed, so the process stops pointing at the
		// temporary folder before that folder object goes away. In a derived fixture, the derived
		// destructor has already run by then.
		~NativeDefaults() override
		{
			QelRuntime::SetRunningCommandlet(false, false);
			QelConsole::ResetExportedDefaultsForTesting();
			QelConsole::ResetDescriptionCache();
			FPaths::SetProjectDir(PreviousProjectDir);
		}

		// Worked out on each call because it depends on the project directory that is set at that
		// moment.
		static FString FilePath() { return FPaths::ProjectContentDir() + TEXT("DeveloperConsole/NativeDefaults.json"); }

		// Raises both flags just for the export and lowers them again, so whatever a test does
		// next runs as an ordinary process.
		static void Cook()
		{
			QelRuntime::SetRunningCommandlet(true, true);
			QelConsole::ExportNativeDefaults();
			QelRuntime::SetRunningCommandlet(false, false);
		}

		// An ASSERT in a helper leaves the helper alone: the calling test is marked as failed but
		// carries on.
		static void WriteFile(const FString& Text)
		{
			ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::GetPath(FilePath()), true));
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *FilePath(), FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM));
		}

		// Lists files and folders alike, so a temporary file left beside the real one would show
		// up in a comparison.
		static TArray<FString> FolderContents()
		{
			TArray<FString> Names;
			IFileManager::Get().FindFiles(Names, *(FPaths::GetPath(FilePath()) / TEXT("*")), true, true);
			return Names;
		}

		FTemporaryDirectory Project;
		FString PreviousProjectDir;
		FLogTempLines Log;
	};

	TEST_F(NativeDefaults, NothingIsWrittenOutsideACook)
	{
		// Being a commandlet is not enough: the first export runs with the second flag off, the
		// next with both off. The folder is checked and not just the file, since an export that
		// does nothing must not create the directory either.
		QelRuntime::SetRunningCommandlet(true, false);
		QelConsole::ExportNativeDefaults();
		QelRuntime::SetRunningCommandlet(false, false);
		QelConsole::ExportNativeDefaults();
		EXPECT_FALSE(IFileManager::Get().DirectoryExists(*(FPaths::ProjectContentDir() + TEXT("DeveloperConsole"))));
	}

	TEST_F(NativeDefaults, ACookStagesEveryHelpTextAndParameterDefaultUnderItsOwnKey)
	{
		Cook();

		TArray<uint8> Bytes;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *FilePath()));
		ASSERT_FALSE(Bytes.IsEmpty());
		EXPECT_EQ(Bytes[0], '{') << "UTF-8 without a byte-order mark";
		EXPECT_EQ(FolderContents(), TArray<FString>({TEXT("NativeDefaults.json")}));

		FString Text;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *FilePath()));
		TSharedPtr<FJsonObject> File;
		ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), File));
		ASSERT_FALSE(File->Values.IsEmpty());
		// The version has to be the first entry, so this looks at iteration order and not just at
		// whether the key exists.
		const auto First = File->Values.begin();
		EXPECT_EQ((*First).Key, FString(TEXT("Version")));
		EXPECT_EQ(File->GetNumberField(TEXT("Version")), 1.0);

		struct FCase
		{
			FString Key;
			const TCHAR* Value;
		};
		// A null Value means that the key must be absent, not present with an empty string. Bless
		// has a tooltip but no default, so its ".Help" key is expected and its ".Count" key is
		// not; Quiet is the reverse.
		const FCase Cases[] = {
			{PathOf(TEXT("Give")) + TEXT(".Help"), TEXT("Gives gold.")},
			{PathOf(TEXT("Give")) + TEXT(".Amount"), TEXT("5")},
			// A parameter named Help must not take the function's help key.
			{PathOf(TEXT("Give")) + TEXT(".Help.Default"), TEXT("true")},
			{PathOf(TEXT("Bless")) + TEXT(".Help"), TEXT("Blesses.")},
			{PathOf(TEXT("Bless")) + TEXT(".Count"), nullptr},
			{PathOf(TEXT("Quiet")) + TEXT(".Help"), nullptr},
			{PathOf(TEXT("Quiet")) + TEXT(".Count"), TEXT("2")},
			{PathOf(TEXT("Plain")) + TEXT(".Help"), nullptr},
			{PathOf(TEXT("Plain")) + TEXT(".Count"), nullptr},
			{PathOf(TEXT("NotExec")) + TEXT(".Help"), nullptr},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Key.ToUtf8());
			FString Value;
			// The lookup result is kept apart from the value so that a missing key and an empty
			// text cannot be confused.
			const bool bFound = File->TryGetStringField(Case.Key, Value);
			EXPECT_EQ(bFound, Case.Value != nullptr);
			if (Case.Value)
			{
				EXPECT_EQ(Value, FString(Case.Value));
			}
		}
	}

	TEST_F(NativeDefaults, ACookThatCannotSaveSaysWhereAndLeavesNoPartOfTheFile)
	{
		struct FCase
		{
			const TCHAR* What;
			// The path that is made a folder or a file before the cook.
			FString Blocker;
			bool bBlockerIsFolder;
		};
		const FCase Cases[] = {
			{TEXT("the folder is a file"), FPaths::ProjectContentDir() + TEXT("DeveloperConsole"), false},
			{TEXT("the file is a folder"), FilePath(), true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.What).ToUtf8());
			// Removes what the previous case left behind. The content folder may not exist yet on
			// the first pass, so its absence is not treated as an error.
			ASSERT_TRUE(IFileManager::Get().DeleteDirectory(*FPaths::ProjectContentDir(), false, true));
			if (Case.bBlockerIsFolder)
			{
				ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Case.Blocker, true));
			}
			else
			{
				ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::ProjectContentDir(), true));
				ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a folder"), *Case.Blocker));
			}
			// The log is compared as a whole below, so lines from the setup or from an earlier
			// case have to go first.
			Log.Lines.clear();

			Cook();

			// Both kinds of obstacle must give exactly one line, and it names the target file even
			// when the folder is what stood in the way.
			EXPECT_EQ(Log.Lines, std::vector<FString>({TEXT("Error: Developer console: cannot stage runtime command defaults: ") + FilePath()}));
			// When the target itself is a folder, that folder must survive and be the sole entry,
			// which rules out a leftover temporary file. In the other case the parent is a plain
			// file, so there is nothing to list.
			if (Case.bBlockerIsFolder)
			{
				EXPECT_EQ(FolderContents(), TArray<FString>({TEXT("NativeDefaults.json")}));
				EXPECT_TRUE(IFileManager::Get().DirectoryExists(*FilePath()));
			}
		}
	}

	TEST_F(NativeDefaults, TheFileIsReadOnceAndAFailedReadIsNotRetried)
	{
		struct FCase
		{
			const TCHAR* What;
			const TCHAR* First;
			bool bObject;
		};
		const FCase Cases[] = {
			{TEXT("a valid file"), TEXT("{\"Version\": 1, \"Help\": \"first\"}"), true},
			{TEXT("invalid JSON"), TEXT("{\"Version\": 1,"), false},
			{TEXT("a document that is no object"), TEXT("[1]"), false},
			{TEXT("no file"), nullptr, false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.What).ToUtf8());
			// Without this reset, later cases would get the result remembered from the first one.
			// The delete result is ignored because the file may not exist.
			QelConsole::ResetExportedDefaultsForTesting();
			static_cast<void>(IFileManager::Get().Delete(*FilePath()));
			if (Case.First)
			{
				WriteFile(Case.First);
			}

			const TSharedPtr<FJsonObject> Read = QelConsole::ReadExportedDefaults();
			EXPECT_EQ(Read.IsValid(), Case.bObject);
			// A file written later in the same process is not seen.
			WriteFile(TEXT("{\"Version\": 1, \"Help\": \"second\"}"));
			const TSharedPtr<FJsonObject> Again = QelConsole::ReadExportedDefaults();
			// Compares pointers, not contents. For the valid file it must be the same object; for
			// the other three both are null, although a readable file is on disk by the second
			// call.
			EXPECT_EQ(Again.Get(), Read.Get());
			if (Again)
			{
				EXPECT_EQ(Again->GetStringField(TEXT("Help")), FString(TEXT("first")));
			}
		}
		// Broken and missing files are both passed over in silence.
		EXPECT_TRUE(Log.Lines.empty());
	}

	// The describers read the file where the metadata is gone, as in a cooked game.
	class NativeDefaultsWithoutMetadata : public NativeDefaults
	{
	protected:
		// Give is declared before Saved and so is initialised first, which the second initialiser
		// relies on. Saved is a map of its own and keeps the entries after they are removed from
		// the function.
		NativeDefaultsWithoutMetadata()
			: Give(UNativeDefaultsTestCheats::StaticClass()->FindFunctionByName(TEXT("Give")))
			, Saved(Give->GetMetaDataMap())
		{
		}
		// The function object is shared by the whole process, so its metadata must come back for
		// later tests. This runs before the base destructor, whose cache reset then drops
		// descriptions made while the metadata was missing.
		~NativeDefaultsWithoutMetadata() override
		{
			for (const TPair<FName, FString>& Entry : Saved)
			{
				Give->SetMetaData(Entry.Key, Entry.Value);
			}
		}

		// Call it after Cook, which needs the metadata to export. The cache reset stops a
		// description made from the old metadata from answering in place of the file.
		void StripMetadata()
		{
			for (const TCHAR* Key : {TEXT("ToolTip"), TEXT("CPP_Default_Amount"), TEXT("CPP_Default_Help")})
			{
				Give->RemoveMetaData(Key);
			}
			QelConsole::ResetDescriptionCache();
		}

		UFunction* Give;
		TMap<FName, FString> Saved;
	};

	TEST_F(NativeDefaultsWithoutMetadata, DescriptionsTakeHelpAndDefaultsFromTheCookedFile)
	{
		Cook();
		StripMetadata();
		const FQel_ConsoleCommand Entry = QelConsole::DescribeFunction(Give, QelConsole::ReadExportedDefaults());
		EXPECT_EQ(Entry.Help, FString(TEXT("Gives gold.")));
		ASSERT_EQ(Entry.Parameters.Num(), 2);
		EXPECT_EQ(Entry.Parameters[0].DefaultValue, TOptional<FString>(FString(TEXT("5"))));
		// This value comes from the ".Help.Default" key, while the function's own help came from
		// ".Help".
		EXPECT_EQ(Entry.Parameters[1].DefaultValue, TOptional<FString>(FString(TEXT("true"))));
	}

	TEST_F(NativeDefaultsWithoutMetadata, AFileCookedBeforeHelpParametersHadTheirOwnKeyStillGivesTheHelp)
	{
		const FString Path = PathOf(TEXT("Give"));
		// The older layout has a ".Help" key but no ".Help.Default". The parameter must then stay
		// without a default instead of picking up "Gives gold." as its value.
		WriteFile(FString::Printf(TEXT("{\"Version\": 1, \"%s.Help\": \"Gives gold.\", \"%s.Amount\": \"5\"}"), *Path, *Path));
		StripMetadata();
		const FQel_ConsoleCommand Entry = QelConsole::DescribeFunction(Give, QelConsole::ReadExportedDefaults());
		EXPECT_EQ(Entry.Help, FString(TEXT("Gives gold.")));
		ASSERT_EQ(Entry.Parameters.Num(), 2);
		EXPECT_EQ(Entry.Parameters[0].DefaultValue, TOptional<FString>(FString(TEXT("5"))));
		EXPECT_FALSE(Entry.Parameters[1].DefaultValue.IsSet());
	}

	TEST(AtomicFileWrite, AWriteReplacesTheWholeFileOrLeavesTheOldOneAndNoTemporaryFile)
	{
		FTemporaryDirectory Folder;
		const FString Path = Folder / TEXT("record.json");
		ASSERT_TRUE(QelConsole::SaveFileAtomically(TEXT("{\"a\": \"\u00e9\"}"), Path));
		// The second text is shorter than the first, 8 characters against 10, so overwriting in
		// place without truncating would leave a tail that the comparison below would catch.
		ASSERT_TRUE(QelConsole::SaveFileAtomically(TEXT("{\"b\": 2}"), Path));
		FString Text;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path));
		EXPECT_EQ(Text, FString(TEXT("{\"b\": 2}")));

		// A folder in the way: the write fails and nothing is left of it.
		const FString Blocked = Folder / TEXT("blocked.json");
		ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Blocked));
		EXPECT_FALSE(QelConsole::SaveFileAtomically(TEXT("{}"), Blocked));
		// A missing parent folder makes the write fail and is not created, which is why "missing"
		// does not appear in the listing below.
		EXPECT_FALSE(QelConsole::SaveFileAtomically(TEXT("{}"), Folder / TEXT("missing/record.json")));

		TArray<FString> Names;
		IFileManager::Get().FindFiles(Names, *(Folder / TEXT("*")), true, true);
		EXPECT_EQ(Names, TArray<FString>({TEXT("blocked.json"), TEXT("record.json")}));
	}
}
