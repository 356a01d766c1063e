// What the fuzz targets share: the input's bytes as engine text, and a property check that stops the run
// with what broke (libFuzzer then keeps the input beside the build). Header only.
#pragma once

#include "CoreMinimal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace QelFuzz
{
	// UTF-8, except that a surrogate written as three bytes (as WTF-8 writes one) stays one lone code unit,
	// so that seeds stay readable and every UTF-16 text can still be reached; other invalid bytes become
	// U+FFFD.
	inline FString TextOf(const uint8_t* Data, size_t Size)
	{
		FString Text;
		Text.Reserve(static_cast<int32>(Size));
		const auto Continuation = [Data, Size](size_t At) { return At < Size && (Data[At] & 0xC0) == 0x80; };
		size_t I = 0;
		while (I < Size)
		{
			const uint8_t Lead = Data[I];
			uint32_t CodePoint = 0xFFFD;
			size_t Length = 1;
			if (Lead < 0x80)
			{
				CodePoint = Lead;
			}
			else if (Lead >= 0xC2 && Lead <= 0xDF && Continuation(I + 1))
			{
				CodePoint = ((Lead & 0x1Fu) << 6) | (Data[I + 1] & 0x3Fu);
				Length = 2;
			}
			else if (Lead >= 0xE0 && Lead <= 0xEF && Continuation(I + 1) && Continuation(I + 2) && (Lead != 0xE0 || Data[I + 1] >= 0xA0))
			{
				CodePoint = ((Lead & 0x0Fu) << 12) | ((Data[I + 1] & 0x3Fu) << 6) | (Data[I + 2] & 0x3Fu);
				Length = 3;
			}
			else if (Lead >= 0xF0 && Lead <= 0xF4 && Continuation(I + 1) && Continuation(I + 2) && Continuation(I + 3)
				&& (Lead != 0xF0 || Data[I + 1] >= 0x90) && (Lead != 0xF4 || Data[I + 1] < 0x90))
			{
				CodePoint = ((Lead & 0x07u) << 18) | ((Data[I + 1] & 0x3Fu) << 12) | ((Data[I + 2] & 0x3Fu) << 6) | (Data[I + 3] & 0x3Fu);
				Length = 4;
			}
			if (CodePoint >= 0x10000)
			{
				CodePoint -= 0x10000;
				Text.AppendChar(static_cast<TCHAR>(0xD800 + (CodePoint >> 10)));
				Text.AppendChar(static_cast<TCHAR>(0xDC00 + (CodePoint & 0x3FF)));
			}
			else
			{
				Text.AppendChar(static_cast<TCHAR>(CodePoint));
			}
			I += Length;
		}
		return Text;
	}

	// The detail in full: other control characters, a NUL above all, are shown as \xNN rather than cutting the
	// report short or hiding in it.
	[[noreturn]] inline void Fail(const char* Property, const FString& Detail)
	{
		std::fprintf(stderr, "Property broken: %s\n", Property);
		for (const char C : Detail.ToUtf8())
		{
			const unsigned char Byte = static_cast<unsigned char>(C);
			if ((Byte < 0x20 && C != '\n' && C != '\t') || Byte == 0x7F)
			{
				std::fprintf(stderr, "\\x%02X", Byte);
			}
			else
			{
				std::fputc(C, stderr);
			}
		}
		std::fputc('\n', stderr);
		std::abort();
	}
}

// Detail is an FString saying what was seen; it is built only when the property is broken.
#define QEL_FUZZ_CHECK(Condition, Detail) \
	do \
	{ \
		if (!(Condition)) \
		{ \
			QelFuzz::Fail(#Condition, Detail); \
		} \
	} while (0)
