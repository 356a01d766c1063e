// FFileHelper: whole files to and from text or bytes, straight on the file system. May be called from any
// thread. Saving creates or truncates the file; it is not atomic (write to a temporary file and
// IFileManager::Move it over the target for that). A failed save may leave a partial file.
//
// Encodings when saving text:
//   AutoDetect, ForceUTF8WithoutBOM   UTF-8 without a byte-order mark
//   ForceUTF8                         UTF-8 with the mark EF BB BF
//   ForceUnicode                      UTF-16 little-endian with the mark FF FE (code units kept exactly)
// UTF-8 joins surrogate pairs into one code point; a lone surrogate is written as U+FFFD.
// Loading text reads the mark: FF FE UTF-16 LE, FE FF UTF-16 BE, EF BB BF UTF-8, none UTF-8; invalid
// UTF-8 and a trailing odd byte of UTF-16 become U+FFFD. Files too large for an FString are refused.
// Lines: loading splits at "\r\n", "\n" and "\r" and keeps empty lines (a final line break adds no empty
// line); saving writes each line followed by "\n".
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"

struct FFileHelper
{
	enum class EEncodingOptions : uint8
	{
		AutoDetect,
		ForceUnicode,
		ForceUTF8,
		ForceUTF8WithoutBOM,
	};

	// On failure the output is left alone.
	[[nodiscard]] static bool LoadFileToString(FString& Result, const TCHAR* Filename);
	[[nodiscard]] static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
	[[nodiscard]] static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename);

	[[nodiscard]] static bool SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect);
	[[nodiscard]] static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect);
	[[nodiscard]] static bool SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename);
};
