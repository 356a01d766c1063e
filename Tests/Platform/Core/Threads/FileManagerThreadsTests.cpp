#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
	constexpr int32 Writers = 4;
	constexpr int32 Rounds = 40;
	constexpr int32 Readers = 2;

	FString RecordText(int32 Writer, int32 Round)
	{
		// Long enough that a reader catching a half-written file would see it.
		return FString::Printf(TEXT("{\"writer\":%d,\"round\":%02d,\"pad\":\"%s\"}"), Writer, Round, *FString::ChrN(65536, u'x'));
	}
}

// Writers on worker threads replace one record through temporary files while readers read it: a reader
// sees a whole record or none, and no temporary file is left behind.
TEST(FileManagerThreads, ConcurrentAtomicReplacesNeverShowAPartialFile)
{
	FTemporaryDirectory Temp;
	ASSERT_TRUE(Temp.IsValid());
	const FString Folder = Temp / TEXT("Saved/DeveloperConsole/v1/History");
	const FString Target = Folder / TEXT("0123456789ABCDEF0123456789ABCDEF.json");
	const int32 ExpectedLength = RecordText(0, 0).Len();

	std::atomic<int32> WritersLeft{ Writers };
	std::atomic<int32> FailedWrites{ 0 };
	std::atomic<int32> PartialReads{ 0 };
	std::atomic<int32> WholeReads{ 0 };
	std::vector<std::thread> Threads;
	for (int32 Writer = 0; Writer < Writers; ++Writer)
	{
		Threads.emplace_back([&, Writer]
		{
			IFileManager& FileManager = IFileManager::Get();
			for (int32 Round = 0; Round < Rounds; ++Round)
			{
				const FString Temporary = Target + FString::Printf(TEXT(".%d-%d.tmp"), Writer, Round);
				const bool bWritten = FileManager.MakeDirectory(*Folder, true)
					&& FFileHelper::SaveStringToFile(RecordText(Writer, Round), *Temporary, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM)
					&& FileManager.Move(*Target, *Temporary, true, true);
				if (!bWritten)
				{
					++FailedWrites;
					(void)FileManager.Delete(*Temporary);
				}
			}
			--WritersLeft;
		});
	}
	for (int32 Reader = 0; Reader < Readers; ++Reader)
	{
		Threads.emplace_back([&]
		{
			IFileManager& FileManager = IFileManager::Get();
			bool bLast = false;
			while (!bLast)
			{
				// One more read once the writers are done, so that every reader sees the final record.
				bLast = WritersLeft.load() == 0;
				FString Text;
				if (FFileHelper::LoadFileToString(Text, *Target))
				{
					const bool bWhole = Text.Len() == ExpectedLength && Text.StartsWith(TEXT("{\"writer\":")) && Text.EndsWith(TEXT("\"}"));
					++(bWhole ? WholeReads : PartialReads);
				}
				TArray<FString> Names;
				FileManager.FindFiles(Names, *(Folder / TEXT("*")), true, false);
				(void)FileManager.GetStatData(*Target);
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}

	EXPECT_EQ(FailedWrites.load(), 0);
	EXPECT_EQ(PartialReads.load(), 0);
	EXPECT_GE(WholeReads.load(), Readers);
	TArray<FString> Left;
	IFileManager::Get().FindFiles(Left, *(Folder / TEXT("*")), true, true);
	ASSERT_EQ(Left.Num(), 1);
	EXPECT_EQ(Left[0].ToUtf8(), "0123456789ABCDEF0123456789ABCDEF.json");
}
