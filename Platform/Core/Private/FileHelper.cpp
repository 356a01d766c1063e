/*
 * Loads and saves whole files as text, lines or raw bytes. Loads go through ReadWholeFile, and
 * text is then decoded by its leading byte order mark; saves encode the text first and end in
 * WriteWholeFile. The line functions are built on the string functions, so they share the same
 * encoding rules. Loaders assign the caller's result only once the read has succeeded, so a failed
 * load leaves it as it was.
 */
#include "Misc/FileHelper.h"

#include "Containers/StringConv.h"
#include "NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	using QelFile::NativePath;

	bool ReadWholeFile(const TCHAR* Filename, std::string& OutBytes)
	{
		const std::string Path = NativePath(Filename);
		if (Path.empty())
		{
			return false;
		}
		const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
		if (Fd < 0)
		{
			return false;
		}
		struct stat Info;
		// Callers hold sizes as int32, so larger files are refused; directories, pipes and devices
		// are refused as well.
		if (::fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_size > static_cast<off_t>(MAX_int32))
		{
			::close(Fd);
			return false;
		}
		std::string Bytes;
		// The size is only a hint for the reservation: the file may grow or shrink meanwhile, so
		// the loop reads to end of file and checks the limit again.
		Bytes.reserve(static_cast<size_t>(Info.st_size));
		char Buffer[65536];
		for (;;)
		{
			const ssize_t Read = ::read(Fd, Buffer, sizeof(Buffer));
			if (Read < 0 && errno == EINTR)
			{
				continue;
			}
			if (Read < 0 || Bytes.size() + static_cast<size_t>(Read) > static_cast<size_t>(MAX_int32))
			{
				::close(Fd);
				return false;
			}
			if (Read == 0)
			{
				break;
			}
			Bytes.append(Buffer, static_cast<size_t>(Read));
		}
		::close(Fd);
		OutBytes = std::move(Bytes);
		return true;
	}

	bool WriteWholeFile(const TCHAR* Filename, const char* Data, size_t Size)
	{
		const std::string Path = NativePath(Filename);
		if (Path.empty())
		{
			return false;
		}
		const int Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
		if (Fd < 0)
		{
			return false;
		}
		size_t Written = 0;
		while (Written < Size)
		{
			// A write may take fewer bytes than asked, so each pass resumes at Data + Written.
			// With Size 0 the loop is skipped and an empty file remains.
			const ssize_t Result = ::write(Fd, Data + Written, Size - Written);
			if (Result < 0 && errno == EINTR)
			{
				continue;
			}
			if (Result <= 0)
			{
				::close(Fd);
				return false;
			}
			Written += static_cast<size_t>(Result);
		}
		// Some file systems report a delayed write error only at close, so its result decides
		// success.
		return ::close(Fd) == 0;
	}

	std::u16string DecodeUtf16(std::string_view Bytes, bool bBigEndian)
	{
		std::u16string Out;
		Out.reserve(Bytes.size() / 2 + 1);
		size_t I = 0;
		for (; I + 1 < Bytes.size(); I += 2)
		{
			const uint16 First = static_cast<unsigned char>(Bytes[I]);
			const uint16 Second = static_cast<unsigned char>(Bytes[I + 1]);
			Out.push_back(static_cast<char16_t>(bBigEndian ? (First << 8) | Second : (Second << 8) | First));
		}
		// An odd last byte becomes one replacement character: little-endian 41 00 42 gives "A" and
		// U+FFFD. The extra unit reserved above covers it.
		if (I < Bytes.size())
		{
			Out.push_back(u'\uFFFD');
		}
		return Out;
	}

	FString DecodeText(std::string_view Bytes)
	{
		// The marks are removed before decoding, so they never reach the text. Bytes without a
		// known mark are taken as UTF-8.
		if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0xFF && static_cast<unsigned char>(Bytes[1]) == 0xFE)
		{
			return FString(DecodeUtf16(Bytes.substr(2), false));
		}
		if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0xFE && static_cast<unsigned char>(Bytes[1]) == 0xFF)
		{
			return FString(DecodeUtf16(Bytes.substr(2), true));
		}
		if (Bytes.size() >= 3 && static_cast<unsigned char>(Bytes[0]) == 0xEF && static_cast<unsigned char>(Bytes[1]) == 0xBB && static_cast<unsigned char>(Bytes[2]) == 0xBF)
		{
			Bytes.remove_prefix(3);
		}
		return FString(QelText::DecodeUtf8(Bytes));
	}

	std::string EncodeText(const FString& Text, FFileHelper::EEncodingOptions Encoding)
	{
		switch (Encoding)
		{
		case FFileHelper::EEncodingOptions::ForceUnicode:
		{
			std::string Bytes("\xFF\xFE", 2);
			Bytes.reserve(2 + static_cast<size_t>(Text.Len()) * 2);
			for (const TCHAR C : Text)
			{
				// Low byte first, to agree with the FF FE mark: U+20AC is stored as AC 20.
				Bytes.push_back(static_cast<char>(C & 0xFF));
				Bytes.push_back(static_cast<char>(C >> 8));
			}
			return Bytes;
		}
		case FFileHelper::EEncodingOptions::ForceUTF8:
			return std::string("\xEF\xBB\xBF") + Text.ToUtf8();
		case FFileHelper::EEncodingOptions::AutoDetect:
		// Both write plain UTF-8, which DecodeText reads back through its no-mark path.
		case FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM:
			break;
		}
		return Text.ToUtf8();
	}
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!ReadWholeFile(Filename, Bytes))
	{
		return false;
	}
	Result = DecodeText(Bytes);
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	TArray<FString> Lines;
	const std::u16string_view View = Text.View();
	size_t Start = 0;
	for (size_t I = 0; I < View.size(); ++I)
	{
		// LF, CR and CR LF each end one line; the skip below keeps CR LF from adding an empty one.
		// "a\r\n\nb" gives "a", "" and "b".
		if (View[I] == u'\n' || View[I] == u'\r')
		{
			Lines.Add(FString(View.substr(Start, I - Start)));
			if (View[I] == u'\r' && I + 1 < View.size() && View[I + 1] == u'\n')
			{
				++I;
			}
			Start = I + 1;
		}
	}
	// Only text after the last break is added here, so "a\n" yields one line, not two.
	if (Start < View.size())
	{
		Lines.Add(FString(View.substr(Start)));
	}
	Result = std::move(Lines);
	return true;
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!ReadWholeFile(Filename, Bytes))
	{
		return false;
	}
	Result = TArray<uint8>(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
	return true;
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions)
{
	const std::string Bytes = EncodeText(String, EncodingOptions);
	return WriteWholeFile(Filename, Bytes.data(), Bytes.size());
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions)
{
	FString Text;
	for (const FString& Line : Lines)
	{
		Text += Line;
		// The last line gets a break too, which LoadFileToStringArray doesn't turn into an extra
		// line.
		Text.AppendChar(u'\n');
	}
	return SaveStringToFile(Text, Filename, EncodingOptions);
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename)
{
	return WriteWholeFile(Filename, reinterpret_cast<const char*>(Bytes.GetData()), static_cast<size_t>(Bytes.Num()));
}
