// The ini reader on any file: what the configuration cache reads from a file, a flush writes back meaning
// the same, so that the next read gives every section's keys with the same values in the same order.
#include "FuzzSupport.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
	// A section that the target itself sets, so that the flush writes the file.
	const TCHAR* const Touched = TEXT("Fuzz.Touched");

	// In memory where the machine has such a folder: the cache syncs what it writes, which on a disk would
	// take most of each run. The process id keeps runs apart, at one width so that each run does the same
	// work whatever the id.
	const FString& FilePath()
	{
		static const FString Path = FString::Printf(TEXT("%s/qel-fuzz-ini-%010d/Fuzz.ini"), ::access("/dev/shm", W_OK) == 0 ? TEXT("/dev/shm") : TEXT("/tmp"), static_cast<int32>(::getpid()));
		return Path;
	}

	// Every non-empty section but Touched as "[Section]" and then "Key=Value" per value, keys in their first
	// order and each key's values in theirs: what the file means, whatever its layout.
	FString Meaning(const FConfigCacheIni& Config)
	{
		TArray<FString> Sections;
		(void)Config.GetSectionNames(FilePath(), Sections);
		Sections.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
		FString Text;
		for (const FString& Section : Sections)
		{
			TArray<TPair<FString, FString>> Pairs;
			if (Section.Equals(Touched, ESearchCase::IgnoreCase) || !Config.GetSection(*Section, Pairs, FilePath()) || Pairs.IsEmpty())
			{
				continue;
			}
			Text += TEXT("[") + Section.ToLower() + TEXT("]\n");
			TArray<FString> Keys;
			for (const TPair<FString, FString>& Pair : Pairs)
			{
				Keys.AddUnique(Pair.Key);
			}
			for (const FString& Key : Keys)
			{
				for (const TPair<FString, FString>& Pair : Pairs)
				{
					if (Pair.Key == Key)
					{
						Text += Key.ToLower() + TEXT("=") + Pair.Value + TEXT("\n");
					}
				}
			}
		}
		return Text;
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// Made before the handler is registered, so that it is still there when the handler runs at exit.
	static const std::string Folder = FPaths::GetPath(FilePath()).ToUtf8();
	std::atexit([] { std::filesystem::remove_all(Folder); });
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// The file's bytes as they are: the reader decides their encoding, as it does for any file.
	QEL_FUZZ_CHECK(IFileManager::Get().MakeDirectory(*FPaths::GetPath(FilePath()), true), FilePath());
	QEL_FUZZ_CHECK(FFileHelper::SaveArrayToFile(TArray<uint8>(Data, static_cast<int32>(Size)), *FilePath()), FilePath());

	FConfigCacheIni Config;
	(void)Config.LoadFile(FilePath());
	const FString Read = Meaning(Config);
	Config.SetString(Touched, TEXT("Key"), TEXT("1"), FilePath());
	Config.Flush(false);
	QEL_FUZZ_CHECK(!Config.Find(FilePath())->Dirty, TEXT("the file could not be written"));

	FConfigCacheIni Reloaded;
	(void)Reloaded.LoadFile(FilePath());
	FString Flushed;
	(void)FFileHelper::LoadFileToString(Flushed, *FilePath());
	QEL_FUZZ_CHECK(Meaning(Reloaded).Equals(Read, ESearchCase::CaseSensitive), TEXT("read:\n") + Read + TEXT("flushed:\n") + Flushed + TEXT("read again:\n") + Meaning(Reloaded));
	return 0;
}
