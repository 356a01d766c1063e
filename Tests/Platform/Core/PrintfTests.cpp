/*
 * Runs FString::Printf and the C library's snprintf on the same format and arguments and requires
 * the same text, so the expected results need not be written out. Text arguments have a different
 * type on each side, so one object carries both forms and a pair of overloaded helpers picks the
 * right one for each call. A second test covers UTF-16 text, with the expected units given
 * directly.
 */
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace
{
	// An ASCII text argument: const char* for the C library, const TCHAR* for FString::Printf.
	struct FText
	{
		// Narrow only points at the caller's text, which must outlive this object. Wide owns its
		// characters, so the pointer that ForUs hands out is valid as long as the object is.
		explicit FText(const char* InNarrow) : Narrow(InNarrow), Wide(InNarrow) {}
		const char* Narrow;
		FString Wide;
	};

	// Numbers pass through unchanged. For an FText the overload that is not a template wins, so a
	// plain pointer and not a class object reaches the variable arguments; ForUs works the same
	// way.
	template <typename T> T ForC(T Value) { return Value; }
	const char* ForC(const FText& Text) { return Text.Narrow; }
	template <typename T> T ForUs(T Value) { return Value; }
	const TCHAR* ForUs(const FText& Text) { return *Text.Wide; }

	template <typename... Types>
	void ExpectLikeSnprintf(const char* Format, const Types&... Args)
	{
		// snprintf cuts off what does not fit, so the buffer must hold the longest result. Here
		// that is 1e300 with %f: 301 digits, the point and 6 decimals, 308 characters in all.
		char Expected[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
		std::snprintf(Expected, sizeof(Expected), Format, ForC(Args)...);
#pragma GCC diagnostic pop
		EXPECT_EQ(FString::Printf(*FString(Format), ForUs(Args)...).ToUtf8(), std::string(Expected)) << "format " << Format;
	}
}

TEST(StringPrintf, FormatsLikeTheCLibrary)
{
	ExpectLikeSnprintf("%s", FText("hello"));
	ExpectLikeSnprintf("[%5s]", FText("ab"));
	ExpectLikeSnprintf("[%-5s]", FText("ab"));
	ExpectLikeSnprintf("[%5s]", FText("longer than five"));
	// The star takes the precision from the int before the text, so 3 leaves "abc" and 0 leaves
	// nothing.
	ExpectLikeSnprintf("%.*s|", 3, FText("abcdef"));
	ExpectLikeSnprintf("%.*s|", 0, FText("abcdef"));
	ExpectLikeSnprintf("%.*s|", 10, FText("abc"));
	ExpectLikeSnprintf("%.2s", FText("abc"));
	ExpectLikeSnprintf("%s=%d", FText("a"), 3);
	ExpectLikeSnprintf("%d", 42);
	ExpectLikeSnprintf("%d", -7);
	ExpectLikeSnprintf("%i", 0);
	ExpectLikeSnprintf("[%5d]", 42);
	ExpectLikeSnprintf("[%-4d]", 7);
	ExpectLikeSnprintf("[%-4d]", -12345);
	ExpectLikeSnprintf("%05d", -42);
	ExpectLikeSnprintf("%+d % d", 5, 5);
	ExpectLikeSnprintf("%.3d", 7);
	ExpectLikeSnprintf("[%*d]", 6, 42);
	// A negative width from an argument means left alignment in the width without the sign, the
	// same result as the next line.
	ExpectLikeSnprintf("[%*d]", -6, 42);
	ExpectLikeSnprintf("[%-*d]", 6, 42);
	// The minimum has no positive counterpart in its own type, so formatting must not simply
	// negate it.
	ExpectLikeSnprintf("%d", INT_MIN);
	ExpectLikeSnprintf("%lld", LLONG_MIN);
	ExpectLikeSnprintf("%lld", LLONG_MAX);
	ExpectLikeSnprintf("%llu", ULLONG_MAX);
	ExpectLikeSnprintf("%u", 4000000000u);
	ExpectLikeSnprintf("%u", -1);
	ExpectLikeSnprintf("%x", 255);
	ExpectLikeSnprintf("%X", 0xBEEF);
	ExpectLikeSnprintf("%#x", 255);
	ExpectLikeSnprintf("%08x", 0xdead);
	ExpectLikeSnprintf("%x", -1);
	ExpectLikeSnprintf("%llx", ULLONG_MAX);
	ExpectLikeSnprintf("%o", 8);
	// %g changes to an exponent below 0.0001, so this value stays in fixed form and the next one
	// becomes 1e-05.
	ExpectLikeSnprintf("%g", 0.0001);
	ExpectLikeSnprintf("%g", 0.00001);
	ExpectLikeSnprintf("%g", 1e20);
	ExpectLikeSnprintf("%g", 100000.0);
	ExpectLikeSnprintf("%g", 1234567.0);
	ExpectLikeSnprintf("%g", -0.0);
	ExpectLikeSnprintf("%.6f", 3.14159265);
	ExpectLikeSnprintf("%.6f", -0.0);
	ExpectLikeSnprintf("%.6f", 0.0000005);
	ExpectLikeSnprintf("%.6f", 12345.6789012);
	ExpectLikeSnprintf("%.9g", 1.0 / 3.0);
	ExpectLikeSnprintf("%.9g", 1e-10);
	ExpectLikeSnprintf("%.9g", 123456789012.0);
	ExpectLikeSnprintf("%5.1f|", 2.25);
	// 2.5 is exactly halfway between two integers, so this checks that both sides break the tie in
	// the same direction.
	ExpectLikeSnprintf("%.0f", 2.5);
	ExpectLikeSnprintf("%f", 1e300);
	ExpectLikeSnprintf("%e", 12345.678);
	// A negative precision counts as none given: the number gets its usual six decimals and the
	// text is not cut.
	ExpectLikeSnprintf("%.*f|%.*s|", -1, 2.5, -1, FText("abc"));
	ExpectLikeSnprintf("%c", 'A');
	ExpectLikeSnprintf("[%3c]", 'x');
	ExpectLikeSnprintf("[%-3c]", 'x');
	ExpectLikeSnprintf("%%");
	ExpectLikeSnprintf("100%% of %d", 5);
	ExpectLikeSnprintf("plain text");
	ExpectLikeSnprintf("");
}

TEST(StringPrintf, KeepsUtf16TextUnitForUnit)
{
	const FString Chinese(u"\u8bbe\u7f6e\U0001F600");
	// Comparing the stored units avoids a conversion that could hide a damaged surrogate pair.
	EXPECT_EQ(FString::Printf(TEXT("[%s]"), *Chinese).GetStorage(), u"[\u8bbe\u7f6e\U0001F600]");
	// A narrow argument is read as UTF-8 and may stand beside a TCHAR argument under the same %s.
	EXPECT_EQ(FString::Printf(TEXT("%s|%s"), "utf-8 \xE4\xB8\xAD", *Chinese).GetStorage(), u"utf-8 \u4e2d|\u8bbe\u7f6e\U0001F600");
	EXPECT_EQ(FString::Printf(TEXT("%c"), TCHAR(0x4e2d)).GetStorage(), u"\u4e2d");
	// A null pointer prints as a fixed word and is not followed.
	EXPECT_EQ(FString::Printf(TEXT("%s"), static_cast<const TCHAR*>(nullptr)).GetStorage(), u"(null)");
	// The caller's text is never taken as a format.
	EXPECT_EQ(FString::Printf(TEXT("%s"), TEXT("%s %d %%")).GetStorage(), u"%s %d %%");
}
