// Conversions between the engine's UTF-16 text and UTF-8 (files, terminals, the C library).
// Lone surrogates become U+FFFD in UTF-8; invalid UTF-8 becomes U+FFFD in UTF-16.
#pragma once

#include "Containers/UnrealString.h"

#include <string>

class FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Text) : Converted(FString(Text).ToUtf8()) {}
	explicit FTCHARToUTF8(const FString& Text) : Converted(Text.ToUtf8()) {}
	const char* Get() const { return Converted.c_str(); }
	int32 Length() const { return static_cast<int32>(Converted.size()); }

private:
	std::string Converted;
};

class FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const char* Text, int32 Count = -1) : Converted(FString::FromUtf8(Count < 0 ? std::string_view(Text ? Text : "") : std::string_view(Text, static_cast<size_t>(Count)))) {}
	const TCHAR* Get() const { return *Converted; }
	int32 Length() const { return Converted.Len(); }

private:
	FString Converted;
};

#define TCHAR_TO_UTF8(Text) (FTCHARToUTF8(Text).Get())
#define UTF8_TO_TCHAR(Text) (FUTF8ToTCHAR(Text).Get())

namespace QelText
{
	// Appends one code point as UTF-16 (a pair for code points above U+FFFF).
	void AppendCodePoint(std::u16string& Out, uint32 CodePoint);
	// Appends one code point as UTF-8, as it is: the caller has already replaced what must not be written
	// (a lone surrogate comes out as its three-byte form).
	void AppendUtf8(std::string& Out, uint32 CodePoint);
	std::u16string DecodeUtf8(std::string_view Utf8);
	std::string EncodeUtf8(std::u16string_view Utf16);
}
