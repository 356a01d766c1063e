/*
 * Checks the layered ini cache from raw text to typed values and back to disk. The fixture gives a
 * test a temporary folder with three paths: two lower layers that are read, and a user file that
 * is also written and serves as the name for lookups. Most tests write text, load it, change
 * values, flush, and compare the exact file contents. Round trips load a second cache, so that the
 * values come from disk and not from memory. The host test works on GConfig and the process-wide
 * folder paths instead, and has to put the project folder back.
 */
#include "HAL/FileManager.h"
#include "CoreGlobals.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

	std::vector<std::string> Strings(const TArray<FString>& Values)
	{
		std::vector<std::string> Result;
		for (const FString& Value : Values) { Result.push_back(Utf8(Value)); }
		return Result;
	}

	// The lines the engine log receives while it lives.
	class FLogLines : public FOutputDevice
	{
	public:
		// GLog is handed a bare pointer to this object, so the destructor must take it back before
		// the object is gone.
		FLogLines() { GLog->AddOutputDevice(this); }
		~FLogLines() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override { Lines.push_back(FString(Text).ToUtf8()); }
		// Counts lines, not occurrences: a line that holds Part twice counts once.
		int32 Count(const std::string& Part) const
		{
			return static_cast<int32>(std::count_if(Lines.begin(), Lines.end(), [&Part](const std::string& Line) { return Line.find(Part) != std::string::npos; }));
		}
		std::vector<std::string> Lines;
	};

	// GoogleTest builds a new fixture for each test, so the folder starts empty and UserFile is
	// missing until a test writes or flushes it.
	class ConfigCacheIniTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// A fatal failure in SetUp keeps the test body from running, so no test works with
			// paths under an invalid folder.
			ASSERT_TRUE(Temp.IsValid());
			BaseLayer = Temp / TEXT("Engine/Config/BaseEngine.ini");
			DefaultLayer = Temp / TEXT("Config/DefaultEngine.ini");
			UserFile = Temp / TEXT("Saved/Config/Engine.ini");
		}

		void WriteFile(const FString& Path, const char* Text)
		{
			// The folders of the layers do not exist yet, so the whole tree is created before the
			// file is saved.
			ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true));
			ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(Text), *Path));
		}

		std::string ReadFile(const FString& Path)
		{
			FString Text;
			// The marker tells a file that does not exist from one that is empty.
			return FFileHelper::LoadFileToString(Text, *Path) ? Utf8(Text) : std::string("<missing>");
		}

		// Loads the three layers into Config.
		void LoadLayers(FConfigCacheIni& Config)
		{
			// The lower layers go from weakest to strongest, and UserFile is applied on top of
			// them. A flush writes to UserFile alone.
			ASSERT_TRUE(Config.LoadLayeredFile(UserFile, { BaseLayer, DefaultLayer }));
		}

		std::string Get(const FConfigCacheIni& Config, const TCHAR* Section, const TCHAR* Key)
		{
			FString Value;
			// The marker tells a missing key from a key with an empty value, such as "r.Empty=",
			// which gives "".
			return Config.GetString(Section, Key, Value, UserFile) ? Utf8(Value) : std::string("<absent>");
		}

		std::vector<std::string> Array(const FConfigCacheIni& Config, const TCHAR* Section, const TCHAR* Key)
		{
			TArray<FString> Values;
			// The result is not checked: a missing key simply leaves Values empty.
			Config.GetArray(Section, Key, Values, UserFile);
			return Strings(Values);
		}

		FTemporaryDirectory Temp;
		FString BaseLayer;
		FString DefaultLayer;
		FString UserFile;
	};
}

TEST_F(ConfigCacheIniTest, ReadsTheIniSyntax)
{
	// The text mixes line endings, stray lines and differing letter case on purpose. Lines before
	// the first section, comments, lines without an equals sign and lines without a key must all
	// be passed over without spoiling their neighbours.
	WriteFile(UserFile,
		"Orphan=ignored before any section\n"
		"; Comment=not a value\n"
		"[ConsoleVariables]\n"
		"  r.Spaced  =  value with spaces  \r\n"
		"r.Quoted=\" kept padding \"\n"
		"r.Escaped=\"say \\\"hi\\\" to C:\\\\dir\"\n"
		"r.Raw=C:\\new\\path\n"
		"r.Half=\"only a leading quote\n"
		"r.Empty=\n"
		"r.Equals=a=b\n"
		"no equals sign here\n"
		"r.Repeated=first\n"
		"R.REPEATED=second\n"
		"=no key\n"
		"[Lists]\n"
		"+Items=a\n"
		"+Items=A\n"
		"+Items=b\n"
		".Items=b\n"
		"+Items=c\n"
		"-Items=C\n"
		"+Gone=x\n"
		"!Gone=ClearArray\n"
		"[consolevariables]\n"
		"r.Later=merged into the same section\n");
	FConfigCacheIni Config;
	ASSERT_TRUE(Config.LoadFile(UserFile));

	struct FCase { const TCHAR* Section; const TCHAR* Key; const char* Expected; };
	// Escapes are decoded just inside a complete pair of quotes: r.Raw keeps its backslashes, and
	// r.Half keeps its lone quote as part of the value. The split is at the first equals sign, so
	// r.Equals gives "a=b".
	const FCase Cases[] = {
		{ TEXT("ConsoleVariables"), TEXT("r.Spaced"), "value with spaces" },
		{ TEXT("ConsoleVariables"), TEXT("r.Quoted"), " kept padding " },
		{ TEXT("ConsoleVariables"), TEXT("r.Escaped"), "say \"hi\" to C:\\dir" },
		{ TEXT("ConsoleVariables"), TEXT("r.Raw"), "C:\\new\\path" },
		{ TEXT("ConsoleVariables"), TEXT("r.Half"), "\"only a leading quote" },
		{ TEXT("ConsoleVariables"), TEXT("r.Empty"), "" },
		{ TEXT("ConsoleVariables"), TEXT("r.Equals"), "a=b" },
		{ TEXT("ConsoleVariables"), TEXT("r.Repeated"), "second" },
		{ TEXT("CONSOLEVARIABLES"), TEXT("R.SPACED"), "value with spaces" },
		{ TEXT("ConsoleVariables"), TEXT("r.Later"), "merged into the same section" },
		{ TEXT("ConsoleVariables"), TEXT("Orphan"), "<absent>" },
		{ TEXT("ConsoleVariables"), TEXT("Comment"), "<absent>" },
		{ TEXT("Lists"), TEXT("Gone"), "<absent>" },
		{ TEXT("Missing"), TEXT("r.Spaced"), "<absent>" },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Get(Config, Case.Section, Case.Key), Case.Expected) << Utf8(Case.Key);
	}
	// "+" adds a value unless it is there already, ignoring case, so "A" is dropped after "a". "."
	// adds it regardless, which gives the second "b". "-Items=C" then removes "c", leaving a, b,
	// b.
	EXPECT_EQ(Array(Config, TEXT("Lists"), TEXT("Items")), (std::vector<std::string>{ "a", "b", "b" }));
	// A plain assignment replaces the earlier value, also when the key is spelled in another case,
	// so one value remains.
	EXPECT_EQ(Array(Config, TEXT("ConsoleVariables"), TEXT("r.Repeated")), std::vector<std::string>{ "second" });

	TArray<FString> Names;
	ASSERT_TRUE(Config.GetSectionNames(UserFile, Names));
	// The later [consolevariables] joins the existing section, which keeps its first spelling and
	// its place.
	EXPECT_EQ(Strings(Names), (std::vector<std::string>{ "ConsoleVariables", "Lists" }));
	EXPECT_TRUE(Config.DoesSectionExist(TEXT("lists"), UserFile));
	TArray<FString> Pairs;
	ASSERT_TRUE(Config.GetSection(TEXT("Lists"), Pairs, UserFile));
	// The cleared key Gone leaves no pair behind, not even an empty one.
	EXPECT_EQ(Strings(Pairs), (std::vector<std::string>{ "Items=a", "Items=b", "Items=b" }));
}

TEST_F(ConfigCacheIniTest, TheLastLayerWinsAndArraysAccumulate)
{
	WriteFile(BaseLayer, "[ConsoleVariables]\nr.A=base\nr.B=base\n[Arrays]\n+List=x\n+List=w\n");
	WriteFile(DefaultLayer, "[ConsoleVariables]\nr.A=default\nr.C=default\n[Arrays]\n+List=y\n-List=x\n");
	WriteFile(UserFile, "[consolevariables]\nR.A=user\n[Arrays]\n+LIST=z\n+List=y\n");
	FConfigCacheIni Config;
	LoadLayers(Config);

	EXPECT_EQ(Get(Config, TEXT("ConsoleVariables"), TEXT("r.A")), "user");
	EXPECT_EQ(Get(Config, TEXT("ConsoleVariables"), TEXT("r.B")), "base");
	EXPECT_EQ(Get(Config, TEXT("ConsoleVariables"), TEXT("r.C")), "default");
	// The base gives x, w; the default layer adds y and removes x, leaving w, y; the user file
	// adds z, and its y is ignored as a duplicate. The result is w, y, z.
	EXPECT_EQ(Array(Config, TEXT("Arrays"), TEXT("List")), (std::vector<std::string>{ "w", "y", "z" }));
	EXPECT_EQ(Get(Config, TEXT("Arrays"), TEXT("List")), "z") << "a single read gives the last value";
	// Merging the layers is not a change, so a flush right after loading has nothing to write.
	EXPECT_FALSE(Config.Find(UserFile)->Dirty);
}

TEST_F(ConfigCacheIniTest, TypedGettersReadWholeValuesOnly)
{
	WriteFile(UserFile,
		"[S]\nHex=0x10\nPadded=\" 12 \"\nJunk=12abc\nNaN=nan\nInf=-inf\nHalf=1.5\nBig=1e39\n"
		"Yes=yes\nTrue=True\nZero=0\nTwo=2\nWord=maybe\n");
	FConfigCacheIni Config;
	ASSERT_TRUE(Config.LoadFile(UserFile));

	int32 Int = -1;
	EXPECT_TRUE(Config.GetInt(TEXT("S"), TEXT("Hex"), Int, UserFile));
	EXPECT_EQ(Int, 16);
	EXPECT_TRUE(Config.GetInt(TEXT("S"), TEXT("Padded"), Int, UserFile));
	EXPECT_EQ(Int, 12);
	// Reset to a value that is not in the file, so that the three failing reads below would show
	// if they wrote to Int.
	Int = -1;
	EXPECT_FALSE(Config.GetInt(TEXT("S"), TEXT("Junk"), Int, UserFile));
	EXPECT_FALSE(Config.GetInt(TEXT("S"), TEXT("Half"), Int, UserFile));
	EXPECT_FALSE(Config.GetInt(TEXT("S"), TEXT("Missing"), Int, UserFile));
	EXPECT_EQ(Int, -1);

	float Float = 0.0f;
	EXPECT_TRUE(Config.GetFloat(TEXT("S"), TEXT("NaN"), Float, UserFile));
	EXPECT_TRUE(std::isnan(Float));
	EXPECT_TRUE(Config.GetFloat(TEXT("S"), TEXT("Inf"), Float, UserFile));
	EXPECT_EQ(Float, -std::numeric_limits<float>::infinity());
	EXPECT_TRUE(Config.GetFloat(TEXT("S"), TEXT("Half"), Float, UserFile));
	EXPECT_EQ(Float, 1.5f);
	// 1e39 is beyond the largest float, about 3.4e38, so the read fails and Float keeps 1.5 from
	// the read before. A double holds the same text.
	EXPECT_FALSE(Config.GetFloat(TEXT("S"), TEXT("Big"), Float, UserFile));
	EXPECT_EQ(Float, 1.5f);
	double Double = 0.0;
	EXPECT_TRUE(Config.GetDouble(TEXT("S"), TEXT("Big"), Double, UserFile));
	EXPECT_EQ(Double, 1e39);

	struct FBoolCase { const TCHAR* Key; bool bExpected; };
	// A number other than zero is true, so "2" counts. An unknown word such as "maybe" reads as
	// false, yet the call still succeeds because the key exists.
	for (const FBoolCase& Case : { FBoolCase{ TEXT("Yes"), true }, FBoolCase{ TEXT("True"), true }, FBoolCase{ TEXT("Zero"), false },
			 FBoolCase{ TEXT("Two"), true }, FBoolCase{ TEXT("Word"), false } })
	{
		// Starts as the opposite of the expected value, so a getter that returns true without
		// writing is caught.
		bool bValue = !Case.bExpected;
		EXPECT_TRUE(Config.GetBool(TEXT("S"), Case.Key, bValue, UserFile)) << Utf8(Case.Key);
		EXPECT_EQ(bValue, Case.bExpected) << Utf8(Case.Key);
	}
	bool bUntouched = true;
	EXPECT_FALSE(Config.GetBool(TEXT("S"), TEXT("Missing"), bUntouched, UserFile));
	EXPECT_TRUE(bUntouched);
}

TEST_F(ConfigCacheIniTest, NumbersAreWrittenSoThatTheyReadBackTheSame)
{
	FConfigCacheIni Config;
	// The file does not exist; loading it still succeeds and gives an empty entry to write into.
	ASSERT_TRUE(Config.LoadFile(UserFile));
	struct FCase { float Value; const char* Text; };
	// The text is the shortest that reads back as the same float: 0.1f becomes "0.1", not the
	// longer decimal expansion of its stored value. Infinities and NaN need texts that GetFloat
	// accepts.
	const FCase Cases[] = {
		{ 0.1f, "0.1" },
		{ 360.0f, "360" },
		{ 0.85f, "0.85" },
		{ 3.4028235e38f, "3.4028235e+38" },
		{ 1e-10f, "1e-10" },
		{ std::numeric_limits<float>::infinity(), "inf" },
		{ -std::numeric_limits<float>::infinity(), "-inf" },
		{ std::numeric_limits<float>::quiet_NaN(), "nan" },
	};
	for (const FCase& Case : Cases)
	{
		Config.SetFloat(TEXT("S"), TEXT("Value"), Case.Value, UserFile);
		EXPECT_EQ(Get(Config, TEXT("S"), TEXT("Value")), Case.Text);
		float Read = 0.0f;
		ASSERT_TRUE(Config.GetFloat(TEXT("S"), TEXT("Value"), Read, UserFile)) << Case.Text;
		// NaN does not compare equal to itself, so it needs the second half of the condition.
		EXPECT_TRUE(Read == Case.Value || (std::isnan(Read) && std::isnan(Case.Value))) << Case.Text;
	}
	Config.SetDouble(TEXT("S"), TEXT("Double"), 0.1, UserFile);
	EXPECT_EQ(Get(Config, TEXT("S"), TEXT("Double")), "0.1");
	Config.SetInt(TEXT("S"), TEXT("Int"), -42, UserFile);
	EXPECT_EQ(Get(Config, TEXT("S"), TEXT("Int")), "-42");
	Config.SetBool(TEXT("S"), TEXT("Bool"), true, UserFile);
	EXPECT_EQ(Get(Config, TEXT("S"), TEXT("Bool")), "True");
	Config.SetBool(TEXT("S"), TEXT("Bool"), false, UserFile);
	EXPECT_EQ(Get(Config, TEXT("S"), TEXT("Bool")), "False");
}

TEST_F(ConfigCacheIniTest, SavingAValueLeavesTheDiskAloneUntilFlush)
{
	WriteFile(UserFile, "[S]\nKept=1\n");
	FConfigCacheIni Config;
	ASSERT_TRUE(Config.LoadFile(UserFile));

	// Setting the value that is already there must not cause a write later on.
	Config.SetString(TEXT("S"), TEXT("Kept"), TEXT("1"), UserFile);
	EXPECT_FALSE(Config.Find(UserFile)->Dirty) << "an unchanged value does not dirty the file";
	Config.SetString(TEXT("S"), TEXT("New"), TEXT("2"), UserFile);
	EXPECT_TRUE(Config.Find(UserFile)->Dirty);
	// The change is in memory alone; the file still has its old text until the flush.
	EXPECT_EQ(ReadFile(UserFile), "[S]\nKept=1\n");

	Config.Flush(false, UserFile);
	EXPECT_FALSE(Config.Find(UserFile)->Dirty);
	EXPECT_EQ(ReadFile(UserFile), "[S]\nKept=1\nNew=2\n");
	TArray<FString> Leftovers;
	// Lists files and folders alike, so anything left next to Engine.ini by the write would show
	// up.
	IFileManager::Get().FindFiles(Leftovers, *(FPaths::GetPath(UserFile) / TEXT("*")), true, true);
	EXPECT_EQ(Strings(Leftovers), std::vector<std::string>{ "Engine.ini" }) << "no temporary file is left";

	// With the file gone, a needless second write would be visible, because it would bring the
	// file back.
	ASSERT_TRUE(IFileManager::Get().Delete(*UserFile));
	Config.Flush(false, UserFile);
	EXPECT_FALSE(IFileManager::Get().FileExists(*UserFile)) << "a clean file is not written again";
}

TEST_F(ConfigCacheIniTest, FlushWritesOnlyTheWritableLayerAsTheDifference)
{
	WriteFile(BaseLayer, "; engine defaults\n[S]\nA=1\nB=2\n[Other]\nC=3\n");
	WriteFile(DefaultLayer, "[S]\nB=20\n");
	FConfigCacheIni Config;
	LoadLayers(Config);

	// The names match regardless of case, and the written line uses the spelling of the lower
	// layer: "A=5" under "[S]".
	Config.SetString(TEXT("s"), TEXT("a"), TEXT("5"), UserFile);
	// The default layer already gives B=20, so this is no difference and does not appear in the
	// user file.
	Config.SetString(TEXT("S"), TEXT("B"), TEXT("20"), UserFile);
	Config.SetString(TEXT("New Section"), TEXT("D"), TEXT(" padded "), UserFile);
	Config.Flush(false);

	// The padded value is put in quotes, because the spaces around an unquoted value are trimmed
	// when it is read.
	EXPECT_EQ(ReadFile(UserFile), "[S]\nA=5\n\n[New Section]\nD=\" padded \"\n");
	EXPECT_EQ(ReadFile(BaseLayer), "; engine defaults\n[S]\nA=1\nB=2\n[Other]\nC=3\n");
	EXPECT_EQ(ReadFile(DefaultLayer), "[S]\nB=20\n");

	FConfigCacheIni Reloaded;
	// The difference must be enough: together with the untouched lower layers it has to give the
	// values that were set.
	LoadLayers(Reloaded);
	EXPECT_EQ(Get(Reloaded, TEXT("S"), TEXT("A")), "5");
	EXPECT_EQ(Get(Reloaded, TEXT("S"), TEXT("B")), "20");
	EXPECT_EQ(Get(Reloaded, TEXT("Other"), TEXT("C")), "3");
	EXPECT_EQ(Get(Reloaded, TEXT("New Section"), TEXT("D")), " padded ");
}

TEST_F(ConfigCacheIniTest, ArraysAreWrittenAsTheChangesFromTheLayersBelow)
{
	WriteFile(BaseLayer, "[S]\n+List=x\n");
	struct FCase { std::vector<const char*> Values; const char* FileText; };
	// The base list is x. Values that follow an unchanged x are written as additions; a single new
	// value is a plain assignment that replaces the list; y, x cannot be reached by adding, so the
	// list is cleared and rebuilt. "." is used where "+" would drop the value as a duplicate: the
	// second x, and A after a.
	const FCase Cases[] = {
		{ { "x" }, "<missing>" },
		{ { "x", "y", "z" }, "[S]\n+List=y\n+List=z\n" },
		{ { "y" }, "[S]\nList=y\n" },
		{ {}, "[S]\n!List=ClearArray\n" },
		{ { "y", "x" }, "[S]\n!List=ClearArray\n+List=y\n+List=x\n" },
		{ { "x", "x" }, "[S]\n.List=x\n" },
		{ { "x", "a", "A" }, "[S]\n+List=a\n.List=A\n" },
		{ { "x", "\"quoted\"", "two\nlines" }, "[S]\n+List=\"\\\"quoted\\\"\"\n+List=\"two\\nlines\"\n" },
	};
	for (const FCase& Case : Cases)
	{
		TArray<FString> Values;
		for (const char* Value : Case.Values) { Values.Add(FString(Value)); }
		// Removes the result of the previous case. Delete also reports success when there is no
		// file, as in the first round.
		ASSERT_TRUE(IFileManager::Get().Delete(*UserFile));
		FConfigCacheIni Config;
		LoadLayers(Config);
		Config.SetArray(TEXT("S"), TEXT("List"), Values, UserFile);
		Config.Flush(false);
		EXPECT_EQ(ReadFile(UserFile), Case.FileText) << Case.FileText;

		FConfigCacheIni Reloaded;
		LoadLayers(Reloaded);
		// Reading the written operations on top of the base must give the list back in the same
		// order, duplicates and letter case included.
		EXPECT_EQ(Array(Reloaded, TEXT("S"), TEXT("List")), Strings(Values)) << Case.FileText;
	}
}

TEST_F(ConfigCacheIniTest, AwkwardValuesSurviveAFlushAndAReload)
{
	// Each value holds something that the syntax could take for its own: outer spaces, quotes,
	// line breaks, comment and section marks. A backslash followed by the letter n must not come
	// back as a line break.
	const char* Values[] = { " padded ", "\"quoted\"", "line\nbreak", "cr\rlf", "back\\slash", "ends with quote\"", "", "semi;colon", "a=b",
		"[not a section]", "\xE5\x90\xAF\xE7\x94\xA8 \xF0\x9F\x98\x80", "\\n stays", "\"\\\"" };
	FConfigCacheIni Config;
	ASSERT_TRUE(Config.LoadFile(UserFile));
	int32 Index = 0;
	for (const char* Value : Values)
	{
		// The key is numbered by position, and the second loop counts the same way, so a mix-up
		// between values is noticed as well.
		Config.SetString(TEXT("S"), *FString::Printf(TEXT("Key%d"), Index++), *FString(Value), UserFile);
	}
	Config.Flush(false);
	FConfigCacheIni Reloaded;
	ASSERT_TRUE(Reloaded.LoadFile(UserFile));
	Index = 0;
	for (const char* Value : Values)
	{
		EXPECT_EQ(Get(Reloaded, TEXT("S"), *FString::Printf(TEXT("Key%d"), Index++)), Value);
	}
}

TEST_F(ConfigCacheIniTest, RemovingInheritedValuesIsWrittenAsClearing)
{
	WriteFile(BaseLayer, "[S]\nA=1\nB=2\n[T]\nC=3\n");
	FConfigCacheIni Config;
	LoadLayers(Config);
	EXPECT_TRUE(Config.RemoveKey(TEXT("S"), TEXT("a"), UserFile));
	// The first call already removed the key, so there is nothing left to remove.
	EXPECT_FALSE(Config.RemoveKey(TEXT("S"), TEXT("a"), UserFile));
	EXPECT_TRUE(Config.EmptySection(TEXT("T"), UserFile));
	EXPECT_FALSE(Config.EmptySection(TEXT("Missing"), UserFile));
	// Emptying removes the keys but keeps the section itself.
	EXPECT_TRUE(Config.DoesSectionExist(TEXT("T"), UserFile));
	Config.Flush(false);
	// Leaving the keys out of the user file would not do, since the base layer would supply them
	// again on the next load. The clearing lines record the removal.
	EXPECT_EQ(ReadFile(UserFile), "[S]\n!A=ClearArray\n\n[T]\n!C=ClearArray\n");

	FConfigCacheIni Reloaded;
	LoadLayers(Reloaded);
	EXPECT_EQ(Get(Reloaded, TEXT("S"), TEXT("A")), "<absent>");
	EXPECT_EQ(Get(Reloaded, TEXT("S"), TEXT("B")), "2");
	EXPECT_EQ(Get(Reloaded, TEXT("T"), TEXT("C")), "<absent>");
}

TEST_F(ConfigCacheIniTest, DisabledFileOperationsKeepChangesForALaterFlush)
{
	FConfigCacheIni Config;
	ASSERT_TRUE(Config.LoadFile(UserFile));
	Config.SetString(TEXT("S"), TEXT("Key"), TEXT("Value"), UserFile);

	Config.DisableFileOperations();
	// An inner section that found the switch off leaves it off when it is done.
	const bool bWasDisabled = Config.AreFileOperationsDisabled();
	// The switch does not count its callers: after two calls to disable, the single
	// EnableFileOperations further down turns file access on again.
	Config.DisableFileOperations();
	Config.Flush(false, UserFile);
	// bWasDisabled is true here, so the branch is skipped. Enabling regardless would end the outer
	// section's protection early.
	if (!bWasDisabled)
	{
		Config.EnableFileOperations();
	}
	EXPECT_TRUE(Config.AreFileOperationsDisabled());
	Config.Flush(true);
	EXPECT_EQ(ReadFile(UserFile), "<missing>");
	ASSERT_NE(Config.Find(UserFile), nullptr) << "a dirty file is not dropped while it cannot be written";
	EXPECT_TRUE(Config.Find(UserFile)->Dirty);

	Config.EnableFileOperations();
	EXPECT_FALSE(Config.AreFileOperationsDisabled());
	// Once the write succeeds, the true argument also drops the file from the cache, which is why
	// Find gives null below.
	Config.Flush(true, UserFile);
	EXPECT_EQ(ReadFile(UserFile), "[S]\nKey=Value\n");
	EXPECT_EQ(Config.Find(UserFile), nullptr);
}

TEST_F(ConfigCacheIniTest, SettingInAFileNotInTheCacheLoadsItFirst)
{
	WriteFile(UserFile, "[S]\nExisting=1\n");
	FConfigCacheIni Config;
	EXPECT_EQ(Config.Find(UserFile), nullptr);
	EXPECT_EQ(Get(Config, TEXT("S"), TEXT("Existing")), "<absent>") << "reading does not load";
	// The existing text has to be loaded before the key is added; otherwise the flush would
	// replace the file and lose Existing.
	Config.SetString(TEXT("S"), TEXT("Added"), TEXT("2"), UserFile);
	EXPECT_EQ(Get(Config, TEXT("S"), TEXT("Existing")), "1");
	Config.Flush(false);
	EXPECT_EQ(ReadFile(UserFile), "[S]\nExisting=1\nAdded=2\n");
}

TEST_F(ConfigCacheIniTest, NamesThatCannotBeReadBackAreRefused)
{
	FConfigCacheIni Config;
	ASSERT_TRUE(Config.LoadFile(UserFile));
	struct FCase { const TCHAR* Section; const TCHAR* Key; };
	// Written out, these names would be read as something else: "a=b" splits at the equals sign,
	// outer spaces are trimmed, a leading operation, comment or section mark changes the meaning
	// of the line, and a line break ends it. Empty and null names, and halves of surrogate pairs,
	// are refused too.
	const FCase Cases[] = {
		{ TEXT("S"), TEXT("a=b") }, { TEXT("S"), TEXT(" a") }, { TEXT("S"), TEXT("a ") }, { TEXT("S"), TEXT("+a") },
		{ TEXT("S"), TEXT("-a") }, { TEXT("S"), TEXT(".a") }, { TEXT("S"), TEXT("!a") }, { TEXT("S"), TEXT(";a") },
		{ TEXT("S"), TEXT("[a") }, { TEXT("S"), TEXT("a\nb") }, { TEXT("S"), TEXT("") }, { TEXT(""), TEXT("a") },
		{ TEXT("a\nb"), TEXT("a") }, { TEXT(" S"), TEXT("a") }, { nullptr, TEXT("a") }, { TEXT("S"), nullptr },
		{ TEXT("S\xD800"), TEXT("a") }, { TEXT("S"), TEXT("a\xDC00") },
	};
	for (const FCase& Case : Cases)
	{
		Config.SetString(Case.Section, Case.Key, TEXT("value"), UserFile);
	}
	// Nor is a value that UTF-8 cannot hold.
	Config.SetString(TEXT("S"), TEXT("a"), TEXT("half \xD83D of a pair"), UserFile);
	// One element that cannot be written refuses the whole array, so "whole" is not stored either.
	Config.SetArray(TEXT("S"), TEXT("a"), { TEXT("whole"), TEXT("\xDE00") }, UserFile);
	EXPECT_FALSE(Config.Find(UserFile)->Dirty);
	TArray<FString> Names;
	ASSERT_TRUE(Config.GetSectionNames(UserFile, Names));
	// A refused call must not leave an empty section S behind.
	EXPECT_TRUE(Names.IsEmpty());
}

TEST_F(ConfigCacheIniTest, AFailedWriteKeepsTheChangesDirty)
{
	FConfigCacheIni Config;
	ASSERT_TRUE(Config.LoadFile(UserFile));
	// Made after the load, so that the load finds no file and the later write meets a folder at
	// its own path.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*UserFile, true)) << "a folder where the file should be";
	Config.SetString(TEXT("S"), TEXT("Key"), TEXT("Value"), UserFile);
	// The true argument would drop the file after a successful write. Since this one fails, the
	// entry stays and keeps its changes.
	Config.Flush(true);
	ASSERT_NE(Config.Find(UserFile), nullptr);
	EXPECT_TRUE(Config.Find(UserFile)->Dirty);
	TArray<FString> Leftovers;
	// Asks for files alone, so the folder named Engine.ini is not counted as a leftover.
	IFileManager::Get().FindFiles(Leftovers, *(FPaths::GetPath(UserFile) / TEXT("*")), true, false);
	EXPECT_TRUE(Leftovers.IsEmpty()) << "the temporary file is removed";

	ASSERT_TRUE(IFileManager::Get().DeleteDirectory(*UserFile));
	// No value is set again: the dirty entry from the failed flush is enough for the second try.
	Config.Flush(false);
	EXPECT_EQ(ReadFile(UserFile), "[S]\nKey=Value\n");
}

TEST_F(ConfigCacheIniTest, TheHostBuildsTheStandardFilesUnderTheProjectFolders)
{
	// The project folder is process-wide state that other tests may read, so it is kept here and
	// put back at the end.
	const FString OriginalProject = FPaths::ProjectDir();
	// Both folders must be set before InitializeConfigSystem, which derives the file names from
	// them.
	FPaths::SetProjectDir(Temp.Path());
	FPaths::SetEngineDir(Temp / TEXT("Engine"));
	WriteFile(BaseLayer, "[ConsoleVariables]\nr.Base=1\nr.Both=base\n");
	WriteFile(DefaultLayer, "[ConsoleVariables]\nr.Both=project\n");
	WriteFile(Temp / TEXT("Config/DefaultEditorPerProjectUserSettings.ini"), "[/Script/Qel.Settings]\nbEnabled=False\n");

	FConfigCacheIni::InitializeConfigSystem();
	ASSERT_NE(GConfig, nullptr);
	EXPECT_EQ(Utf8(GEngineIni), Utf8(Temp / TEXT("Saved/Config/Engine.ini")));
	EXPECT_EQ(Utf8(GEditorKeyBindingsIni), Utf8(Temp / TEXT("Saved/Config/EditorKeyBindings.ini")));
	// Each standard file has an entry in the cache, even where no layer of it exists on disk.
	for (const FString* Name : { &GEngineIni, &GGameIni, &GInputIni, &GEditorPerProjectIni, &GEditorSettingsIni, &GEditorKeyBindingsIni })
	{
		EXPECT_NE(GConfig->Find(*Name), nullptr) << Utf8(*Name);
	}

	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("ConsoleVariables"), TEXT("r.base"), Value, GEngineIni));
	EXPECT_EQ(Utf8(Value), "1");
	EXPECT_TRUE(GConfig->GetString(TEXT("ConsoleVariables"), TEXT("r.Both"), Value, GEngineIni));
	EXPECT_EQ(Utf8(Value), "project");
	// Starts as true, so the False from the default layer has to arrive for the check to pass.
	bool bEnabled = true;
	EXPECT_TRUE(GConfig->GetBool(TEXT("/Script/Qel.Settings"), TEXT("bEnabled"), bEnabled, GEditorPerProjectIni));
	EXPECT_FALSE(bEnabled);

	// Dirties one file alone, so the shutdown below can show both outcomes: this file is written
	// and Engine.ini is not.
	GConfig->SetBool(TEXT("/Script/Qel.Settings"), TEXT("bEnabled"), true, GEditorPerProjectIni);
	FConfigCacheIni::DestroyConfigSystem();
	EXPECT_EQ(GConfig, nullptr);
	EXPECT_TRUE(GEditorPerProjectIni.IsEmpty());
	EXPECT_EQ(ReadFile(Temp / TEXT("Saved/Config/EditorPerProjectUserSettings.ini")), "[/Script/Qel.Settings]\nbEnabled=True\n") << "dirty files are written at exit";
	EXPECT_EQ(ReadFile(UserFile), "<missing>") << "clean files are not";

	FPaths::SetProjectDir(OriginalProject);
	FPaths::SetEngineDir(FString());
}

// What a file says, a flush writes back meaning the same; what it could not write is not taken from the
// file at all, and the log says where it was.
TEST_F(ConfigCacheIniTest, WhatIsReadIsWrittenBackMeaningTheSame)
{
	const FString Half(TEXT("\xD83D"));
	// The length is given explicitly, because a text taken from the literal alone would end at the
	// NUL and be empty.
	const FString Nul(TEXT("\0"), 1);
	struct FCase
	{
		const char* What;
		FString Text;
		// Section S as read, and as read again after a flush, as "Key=Value".
		std::vector<std::string> Read;
		// True when loading must log exactly one skipped entry, false when it must log none.
		bool bWarned;
	};
	// In the first case ".+K=1" would give a key named "+K". Written back, its line would read as
	// an addition to K, so the entry is skipped and K=2 remains. A bad section name takes its
	// lines with it, so that they do not slip into the section before. A NUL is refused in names
	// but kept in values, hence the explicit length of 5 for "K=a", NUL, "b".
	const FCase Cases[] = {
		{ "a key starting with an operation after its own", TEXT("[S]\n.+K=1\nK=2\n"), { "K=2" }, true },
		{ "a key starting like a comment after an operation", TEXT("[S]\n+;K=1\n"), {}, true },
		{ "a key starting like a section after an operation", TEXT("[S]\n.[K=]\n"), {}, true },
		{ "a key holding half a surrogate pair", TEXT("[S]\nK") + Half + TEXT("=1\nL=2\n"), { "L=2" }, true },
		{ "a value holding half a surrogate pair", TEXT("[S]\nK=a") + Half + TEXT("b\nL=2\n"), { "L=2" }, true },
		{ "a section holding one, whose lines go with it", TEXT("[S]\nA=1\n[T") + Half + TEXT("]\nB=2\n[S]\nC=3\n"), { "A=1", "C=3" }, true },
		{ "a whole surrogate pair", TEXT("[S]\nK=\xD83D\xDE00\n"), { "K=\xF0\x9F\x98\x80" }, false },
		{ "operations that read back", TEXT("[S]\n+K=1\n.K=1\n+K=2\n-K=2\n+ L =3\n"), { "K=1", "K=1", "L=3" }, false },
		{ "a section name holding a NUL, whose lines go with it", TEXT("[S]\nA=1\n[ S") + Nul + Nul + TEXT("paced ]\nB=2\n"), { "A=1" }, true },
		{ "a section name ending in a NUL", TEXT("[S") + Nul + TEXT("]\nA=1\n[S]\nB=2\n"), { "B=2" }, true },
		{ "a key holding a NUL", TEXT("[S]\nK=1\nK") + Nul + TEXT("x=2\n"), { "K=1" }, true },
		{ "a key holding a NUL after an operation", TEXT("[S]\n+K") + Nul + TEXT("=2\nL=3\n"), { "L=3" }, true },
		{ "a value holding a NUL", TEXT("[S]\nK=a") + Nul + TEXT("b\n"), { std::string("K=a\0b", 5) }, false },
		{ "other control characters in names and values", TEXT("[S]\nK\x01\x1B\x7F=\x02v\x1F\n[T\x01]\nL=\x85\n"), { "K\x01\x1B\x7F=\x02v\x1F" }, false },
		{ "control characters that are white space, kept in quotes", TEXT("[S]\nK=\"\x0B a\x0C\"\nL=b\tc\n"), { "K=\x0B a\x0C", "L=b\tc" }, false },
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// Each case has its own file, so nothing written by one case can reach the next.
		const FString File = Temp / FString::Printf(TEXT("Case%d.ini"), Index++);
		// UTF-16 keeps every code unit of the text, halves of pairs included.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Case.Text, *File, FFileHelper::EEncodingOptions::ForceUnicode));
		const auto SectionS = [&File](const FConfigCacheIni& Config)
		{
			TArray<FString> Lines;
			Config.GetSection(TEXT("S"), Lines, File);
			return Strings(Lines);
		};
		// Callers reach what the cache lists by passing its names back as texts; these are the sections and
		// keys that would give them something else.
		const auto Misnamed = [&File](const FConfigCacheIni& Config)
		{
			std::vector<std::string> Names;
			TArray<FString> Sections;
			Config.GetSectionNames(File, Sections);
			for (const FString& Section : Sections)
			{
				const FConfigSection& Held = *Config.Find(File)->FindSection(Section);
				TArray<FString> Lines;
				// The name is passed as a plain text pointer, which ends at the first NUL. A
				// section named "S" plus a NUL would reach section S instead, and that is the
				// mix-up looked for here.
				Config.GetSection(*Section, Lines, File);
				// A different number of lines already shows that another section was reached, so
				// its keys are not compared one by one.
				if (static_cast<int32>(Lines.Num()) != Held.Num())
				{
					Names.push_back(Utf8(Section));
					continue;
				}
				for (const auto& Pair : Held)
				{
					TArray<FString> Values;
					TArray<FString> Reached;
					// A key can hold several values, so the full lists are compared: those held
					// under the key itself and those reached through its text.
					Held.MultiFind(Pair.Key, Values);
					Config.GetArray(*Section, *Pair.Key, Reached, File);
					if (Strings(Reached) != Strings(Values))
					{
						Names.push_back(Utf8(Section + TEXT(" ") + Pair.Key));
					}
				}
			}
			return Names;
		};

		// Must exist before LoadFile, since the messages about skipped entries are logged while
		// the file is read.
		FLogLines Log;
		FConfigCacheIni Config;
		ASSERT_TRUE(Config.LoadFile(File));
		EXPECT_EQ(SectionS(Config), Case.Read);
		EXPECT_EQ(Misnamed(Config), std::vector<std::string>());
		EXPECT_EQ(Log.Count(": skipped, its "), Case.bWarned ? 1 : 0);
		// Any change writes the whole file.
		Config.SetString(TEXT("Touched"), TEXT("K"), TEXT("1"), File);
		Config.Flush(false);

		FConfigCacheIni Reloaded;
		ASSERT_TRUE(Reloaded.LoadFile(File));
		// The skipped entries are now gone from the file, and what was read the first time must
		// read the same again. On failure the message shows the written text.
		EXPECT_EQ(SectionS(Reloaded), Case.Read) << ReadFile(File);
		EXPECT_EQ(Misnamed(Reloaded), std::vector<std::string>());
	}
}
