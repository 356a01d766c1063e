#include "QelTerminalText.h"

namespace QelTerminal
{
	namespace
	{
		constexpr uint32 ControlPictures = 0x2400;
		constexpr uint32 DeletePicture = 0x2421;
		constexpr uint32 Replacement = 0xFFFD;

		bool IsSurrogate(uint32 Code) { return Code >= 0xD800 && Code < 0xE000; }
	}

	// Escape, 0x1B, becomes 0x241B. The result is never 0, which a cell uses to mean blank.
	uint32 VisibleCodePoint(uint32 Code)
	{
		if (Code < 0x20)
		{
			return ControlPictures + Code;
		}
		if (Code == 0x7F)
		{
			return DeletePicture;
		}
		if ((Code >= 0x80 && Code < 0xA0) || IsSurrogate(Code) || Code > 0x10FFFF)
		{
			return Replacement;
		}
		return Code;
	}

	FString MakePrintable(const FString& Text)
	{
		FString Result;
		Result.Reserve(Text.Len());
		const int32 Length = Text.Len();
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const uint32 Unit = static_cast<uint32>(Text[Index]);
			if (Unit == '\t' || Unit == '\n')
			{
				Result.AppendChar(static_cast<TCHAR>(Unit));
				continue;
			}
			if (Unit == '\r' && Index + 1 < Length && Text[Index + 1] == TEXT('\n'))
			{
				// The carriage return of a CR LF pair is dropped and the line feed kept; a lone
				// one falls through and becomes its picture, 0x240D.
				continue;
			}
			// A surrogate pair is one printable code point; a lone surrogate is not.
			if (Unit >= 0xD800 && Unit < 0xDC00 && Index + 1 < Length && Text[Index + 1] >= 0xDC00 && Text[Index + 1] < 0xE000)
			{
				Result.AppendChar(Text[Index]);
				// Stepping the index here consumes the low half, which the next pass would
				// otherwise replace as a lone surrogate.
				Result.AppendChar(Text[++Index]);
				continue;
			}
			Result.AppendChar(static_cast<TCHAR>(VisibleCodePoint(Unit)));
		}
		return Result;
	}
}
