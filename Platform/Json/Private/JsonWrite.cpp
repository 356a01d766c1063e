/*
 * Turns texts and numbers into JSON tokens appended to the caller's string. Separators,
 * indentation and nesting are left to the calling writer.
 */
#include "Serialization/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace QelJson
{
	void AppendQuoted(FString& Out, const FString& Text)
	{
		static constexpr char16_t Hex[] = u"0123456789abcdef";
		const std::u16string_view View = Text.View();
		Out.Reserve(Out.Len() + Text.Len() + 2);
		Out.AppendChar(u'"');
		for (size_t I = 0; I < View.size(); ++I)
		{
			const TCHAR C = View[I];
			// In these cases continue moves on to the next unit of the loop, while break leaves
			// only the switch and goes on to the checks below.
			switch (C)
			{
			case u'"': Out.Append(u"\\\""); continue;
			case u'\\': Out.Append(u"\\\\"); continue;
			case u'\b': Out.Append(u"\\b"); continue;
			case u'\f': Out.Append(u"\\f"); continue;
			case u'\n': Out.Append(u"\\n"); continue;
			case u'\r': Out.Append(u"\\r"); continue;
			case u'\t': Out.Append(u"\\t"); continue;
			default: break;
			}
			bool bEscape = C < 0x20;
			if (FChar::IsHighSurrogate(C))
			{
				// A complete pair is copied raw and both units are consumed, so the low half is
				// not met again and escaped as a lone one.
				if (I + 1 < View.size() && FChar::IsLowSurrogate(View[I + 1]))
				{
					Out.AppendChar(C);
					Out.AppendChar(View[++I]);
					continue;
				}
				bEscape = true;
			}
			else if (FChar::IsLowSurrogate(C))
			{
				bEscape = true;
			}
			if (bEscape)
			{
				const TCHAR Escape[] = { u'\\', u'u', Hex[(C >> 12) & 0xF], Hex[(C >> 8) & 0xF], Hex[(C >> 4) & 0xF], Hex[C & 0xF] };
				Out.Append(Escape, 6);
			}
			else
			{
				Out.AppendChar(C);
			}
		}
		Out.AppendChar(u'"');
	}

	void AppendNumber(FString& Out, double Value)
	{
		if (!std::isfinite(Value))
		{
			Out.Append(u"null");
			return;
		}
		// "-0" would read back as the integer 0.
		if (Value == 0.0 && std::signbit(Value))
		{
			Out.Append(u"-0.0");
			return;
		}
		char Buffer[64];
		// Below 2^53 whole numbers convert to int64 exactly. The integer form avoids exponents:
		// 100000 would otherwise come out as 1e+05.
		const bool bPlainInteger = std::fabs(Value) < 9007199254740992.0 && std::trunc(Value) == Value;
		const auto Result = bPlainInteger
			? std::to_chars(Buffer, Buffer + sizeof(Buffer), static_cast<int64>(Value))
			: std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		// to_chars writes no terminating zero, so the end comes from Result.ptr.
		for (const char* P = Buffer; P < Result.ptr; ++P)
		{
			Out.AppendChar(static_cast<TCHAR>(*P));
		}
	}

	// Works on the integer itself, so digits beyond 2^53 are written exactly.
	void AppendInteger(FString& Out, int64 Value)
	{
		char Buffer[32];
		const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		for (const char* P = Buffer; P < Result.ptr; ++P)
		{
			Out.AppendChar(static_cast<TCHAR>(*P));
		}
	}
}
