/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. DecodeUtf8 checks each sequence
 * and passes the result to AppendCodePoint; EncodeUtf8 joins surrogate pairs, replaces lone halves
 * and passes the result to AppendUtf8, which checks nothing itself. Malformed input never stops a
 * conversion.
 */
#include "Containers/StringConv.h"

namespace QelText
{
	void AppendCodePoint(std::u16string& Out, uint32 CodePoint)
	{
		if (CodePoint >= 0x10000 && CodePoint <= 0x10FFFF)
		{
			// U+1F600 leaves 0xF600: the top ten bits give 0xD83D, the low ten 0xDE00.
			CodePoint -= 0x10000;
			Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
			Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
		}
		else if (CodePoint < 0x10000 && !(CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
		{
			Out.push_back(static_cast<char16_t>(CodePoint));
		}
		else
		{
			Out.push_back(u'\uFFFD');
		}
	}

	void AppendUtf8(std::string& Out, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out.push_back(static_cast<char>(CodePoint));
		}
		else if (CodePoint < 0x800)
		{
			Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else if (CodePoint < 0x10000)
		{
			// U+20AC becomes E2 82 AC.
			Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else
		{
			Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
	}

	std::u16string DecodeUtf8(std::string_view Utf8)
	{
		std::u16string Out;
		// Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
		Out.reserve(Utf8.size());
		const auto* Bytes = reinterpret_cast<const unsigned char*>(Utf8.data());
		const size_t Size = Utf8.size();
		size_t I = 0;
		while (I < Size)
		{
			const unsigned char Lead = Bytes[I];
			if (Lead < 0x80)
			{
				Out.push_back(Lead);
				++I;
				continue;
			}
			int Extra = 0;
			uint32 CodePoint = 0;
			// The smallest value that needs this length; it refuses overlong forms such as C0 80,
			// which decodes to 0.
			uint32 Minimum = 0;
			if ((Lead & 0xE0) == 0xC0) { Extra = 1; CodePoint = Lead & 0x1F; Minimum = 0x80; }
			else if ((Lead & 0xF0) == 0xE0) { Extra = 2; CodePoint = Lead & 0x0F; Minimum = 0x800; }
			else if ((Lead & 0xF8) == 0xF0) { Extra = 3; CodePoint = Lead & 0x07; Minimum = 0x10000; }
			else { Out.push_back(u'\uFFFD'); ++I; continue; }

			size_t J = I + 1;
			bool bValid = true;
			for (int K = 0; K < Extra; ++K, ++J)
			{
				// J stays on the offending byte, which is then decoded afresh: E2 82 41 gives
				// U+FFFD and "A".
				if (J >= Size || (Bytes[J] & 0xC0) != 0x80) { bValid = false; break; }
				CodePoint = (CodePoint << 6) | (Bytes[J] & 0x3F);
			}
			if (!bValid || CodePoint < Minimum || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
			{
				Out.push_back(u'\uFFFD');
				I = bValid ? J : (J > I + 1 ? J : I + 1);
				continue;
			}
			AppendCodePoint(Out, CodePoint);
			I = J;
		}
		return Out;
	}

	std::string EncodeUtf8(std::u16string_view Utf16)
	{
		std::string Out;
		Out.reserve(Utf16.size());
		for (size_t I = 0; I < Utf16.size(); ++I)
		{
			uint32 CodePoint = Utf16[I];
			if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && I + 1 < Utf16.size() && Utf16[I + 1] >= 0xDC00 && Utf16[I + 1] <= 0xDFFF)
			{
				// D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra increment skips
				// the low half.
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Utf16[I + 1] - 0xDC00);
				++I;
			}
			else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
			{
				CodePoint = 0xFFFD;
			}
			AppendUtf8(Out, CodePoint);
		}
		return Out;
	}
}
