/*
 * Exercises FFileHelper's text, line and byte functions on real files inside a temporary folder.
 * Content written by the helper is checked as raw bytes through standard streams, and content to
 * be loaded is often laid down the same way, so a matching mistake in saving and loading cannot
 * hide itself. The round-trip tests then run both directions together. Tests reuse one path for
 * several cases, so they also depend on each save replacing what was there before.
 */
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	using EEncoding = FFileHelper::EEncodingOptions;

	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

	// Binary mode hands back carriage returns and zero bytes as they are on disk. A file that
	// cannot be opened gives an empty string, so callers first assert that the save succeeded.
	std::string Bytes(const FString& Path)
	{
		std::ifstream File(Utf8(Path), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	}

	void WriteBytes(const FString& Path, const std::string& Content)
	{
		// The unnamed stream is destroyed at the end of this statement, which flushes and closes
		// the file before a test loads it.
		std::ofstream(Utf8(Path), std::ios::binary) << Content;
	}

	// Every help text of the engine's console objects that holds Chinese characters.
	FString ChineseHelpTexts()
	{
		TArray<FString> Lines;
		EXPECT_TRUE(FFileHelper::LoadFileToStringArray(Lines, TEXT(QEL_DATA_DIR "/engine-console-objects.tsv")));
		EXPECT_EQ(Lines.Num(), 7209) << "a header and 7,208 objects";
		FString Joined;
		int32 Count = 0;
		for (const FString& Line : Lines)
		{
			TArray<FString> Fields;
			// False keeps empty columns, so Fields[3] is still the fourth column when an earlier
			// one is blank.
			Line.ParseIntoArray(Fields, TEXT("\t"), false);
			// The column count is tested first because Fields[3] does not exist on shorter rows.
			// One code unit from 0x4E00 to 0x9FFF is enough to count the row.
			const bool bChinese = Fields.Num() == 4 && std::any_of(Fields[3].begin(), Fields[3].end(), [](TCHAR C) { return C >= 0x4E00 && C <= 0x9FFF; });
			if (bChinese)
			{
				Joined += Fields[3];
				Joined.AppendChar(u'\n');
				++Count;
			}
		}
		// The variables whose English help the engine's source does not hold keep the documentation's Chinese.
		EXPECT_EQ(Count, 62);
		return Joined;
	}

	class FileHelperTest : public testing::Test
	{
	protected:
		// A fatal failure here makes googletest skip the test body, so no test runs without its
		// folder.
		void SetUp() override { ASSERT_TRUE(Temp.IsValid()); }
		FTemporaryDirectory Temp;
	};
}

TEST_F(FileHelperTest, EachEncodingWritesItsMarkAndReadsBackExactly)
{
	struct FEncodingCase { EEncoding Encoding; std::string Mark; };
	const FEncodingCase Encodings[] = {
		{ EEncoding::ForceUTF8WithoutBOM, "" },
		{ EEncoding::AutoDetect, "" },
		{ EEncoding::ForceUTF8, "\xEF\xBB\xBF" },
		{ EEncoding::ForceUnicode, "\xFF\xFE" },
	};
	const FString Texts[] = {
		FString(TEXT("plain ascii\r\nsecond line")),
		FString("\xE5\x90\xAF\xE7\x94\xA8/\xE7\xA6\x81\xE7\x94\xA8LookAt AimOffset"),
		FString("emoji \xF0\x9F\x98\x80 and clef \xF0\x9D\x84\x9E"),
		ChineseHelpTexts(),
		FString(),
	};
	const FString Path = Temp / TEXT("text.txt");
	for (const FEncodingCase& Case : Encodings)
	{
		for (const FString& Text : Texts)
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, Case.Encoding));
			// Compares as many leading bytes as the mark has: three for ForceUTF8, two for
			// ForceUnicode and none for the other two.
			EXPECT_EQ(Bytes(Path).substr(0, Case.Mark.size()), Case.Mark);
			// Starts with other text so that loading an empty file must clear the string, not
			// merely leave it untouched.
			FString Loaded(TEXT("stale"));
			ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
			EXPECT_EQ(Loaded.GetStorage(), Text.GetStorage()) << static_cast<int>(Case.Encoding) << ": " << Utf8(Text.Left(40));
		}
	}
}

TEST_F(FileHelperTest, SurrogatePairsBecomeOneUtf8CodePoint)
{
	const FString Path = Temp / TEXT("pair.txt");
	const FString Text(std::u16string(u"A\U0001F600"));
	// U+1F600 lies above 0xFFFF and takes two UTF-16 units: 0x1F600 - 0x10000 = 0xF600, whose
	// upper ten bits give 0xD83D and lower ten 0xDE00. With the A that makes three.
	ASSERT_EQ(Text.Len(), 3);

	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, EEncoding::ForceUTF8WithoutBOM));
	EXPECT_EQ(Bytes(Path), "A\xF0\x9F\x98\x80");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, EEncoding::ForceUTF8));
	// The literal is split because a hex escape takes every hex digit that follows, so the A would
	// otherwise join \xBF.
	EXPECT_EQ(Bytes(Path), "\xEF\xBB\xBF" "A\xF0\x9F\x98\x80");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, EEncoding::ForceUnicode));
	// The explicit length keeps the zero bytes, where a plain literal would end at the first. Two
	// mark bytes and three little-endian units make 8.
	EXPECT_EQ(Bytes(Path), std::string("\xFF\xFE" "A\0\x3D\xD8\x00\xDE", 8));

	// A high surrogate with no low one after it has no UTF-8 form, so the UTF-8 save writes U+FFFD
	// (EF BF BD) in its place.
	const FString Lone(std::u16string(u"x\xD83Dy"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Lone, *Path, EEncoding::ForceUTF8WithoutBOM));
	EXPECT_EQ(Bytes(Path), "x\xEF\xBF\xBDy");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Lone, *Path, EEncoding::ForceUnicode));
	FString Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
	EXPECT_EQ(Loaded.GetStorage(), Lone.GetStorage()) << "UTF-16 keeps code units exactly";
}

TEST_F(FileHelperTest, LoadingDetectsTheByteOrderMark)
{
	struct FCase { std::string Content; std::u16string Expected; };
	// Content without a mark is read as UTF-8, and the two UTF-16 marks select the byte order. In
	// the five-byte row, the mark and one whole unit leave a single byte over, which becomes
	// U+FFFD. The lone \xC3 likewise becomes one U+FFFD while the space after it survives.
	const FCase Cases[] = {
		{ "A\xF0\x9F\x98\x80", u"A\U0001F600" },
		{ "\xEF\xBB\xBF" "A\xF0\x9F\x98\x80", u"A\U0001F600" },
		{ std::string("\xFF\xFE" "A\0\x3D\xD8\x00\xDE", 8), u"A\U0001F600" },
		{ std::string("\xFE\xFF\0A\xD8\x3D\xDE\x00", 8), u"A\U0001F600" },
		{ std::string("\xFF\xFE" "A\0B", 5), u"A\uFFFD" },
		{ "bad \xC3 byte", u"bad \uFFFD byte" },
		{ "\xEF\xBB\xBF", u"" },
		{ "", u"" },
	};
	const FString Path = Temp / TEXT("in.txt");
	for (const FCase& Case : Cases)
	{
		WriteBytes(Path, Case.Content);
		FString Loaded(TEXT("stale"));
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
		EXPECT_EQ(Loaded.GetStorage(), Case.Expected) << Case.Content;
	}
}

TEST_F(FileHelperTest, FailuresLeaveTheOutputAndTheDiskAlone)
{
	FString Loaded(TEXT("kept"));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *(Temp / TEXT("missing"))));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *Temp.Path())) << "a folder is not a file";
	EXPECT_EQ(Utf8(Loaded), "kept");
	// One entry is present beforehand, so a failed load that cleared the array would show in the
	// count.
	TArray<FString> Lines{ FString(TEXT("kept")) };
	EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *(Temp / TEXT("missing"))));
	EXPECT_EQ(Lines.Num(), 1);

	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *(Temp / TEXT("no/such/folder/file.txt")))) << "folders are not made";
	// Checking the topmost missing folder is enough, since nothing can exist beneath it.
	EXPECT_FALSE(IFileManager::Get().DirectoryExists(*(Temp / TEXT("no"))));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *Temp.Path()));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), TEXT("")));
}

TEST_F(FileHelperTest, SavingTruncatesALongerFile)
{
	const FString Path = Temp / TEXT("file.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("a much longer first version"), *Path));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("short"), *Path));
	// Overwriting without truncating would leave the old tail: "shorth longer first version".
	EXPECT_EQ(Bytes(Path), "short");
}

TEST_F(FileHelperTest, LinesSplitAtEveryLineBreakAndKeepEmptyLines)
{
	const FString Path = Temp / TEXT("lines.txt");
	WriteBytes(Path, "a\r\nb\n\nc\rd\n");
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
	std::vector<std::string> Read;
	for (const FString& Line : Lines) { Read.push_back(Utf8(Line)); }
	// \r\n counts as one break, so no empty line follows "a", while the second \n after "b" does
	// give one. A lone \r also splits, and the final \n adds no empty entry.
	EXPECT_EQ(Read, (std::vector<std::string>{ "a", "b", "", "c", "d" }));

	ASSERT_TRUE(FFileHelper::SaveStringArrayToFile({ FString(TEXT("one")), FString(), FString("\xE4\xBA\x8C") }, *Path));
	// Every element is followed by \n, the last included, and the non-ASCII line is stored as
	// UTF-8 without a mark.
	EXPECT_EQ(Bytes(Path), "one\n\n\xE4\xBA\x8C\n");
}

TEST_F(FileHelperTest, BytesRoundTripUnchanged)
{
	const FString Path = Temp / TEXT("bytes.bin");
	// Zeros, line-break values and the pair 0xFF 0xFE would expose any text handling on the way.
	const TArray<uint8> Data{ 0, 0xFF, 0xFE, 10, 13, 0, 0x80 };
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Data, *Path));
	TArray<uint8> Loaded{ 1, 2, 3 };
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *Path));
	EXPECT_EQ(Loaded, Data);
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(TArray<uint8>(), *Path));
	// Loaded still holds the seven bytes from before, so an empty file has to empty the array.
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *Path));
	EXPECT_TRUE(Loaded.IsEmpty());
}
