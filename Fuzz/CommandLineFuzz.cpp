// The command-line text functions on any text: tokens cover the line as it was cut, a quoted text is read
// back as itself, quoted tokens joined again give the same tokens (as resolution builds the line it runs),
// integers read back as they were normalised, and numbers are written as text that reads back the same.
#include "FuzzSupport.h"
#include "Qel_ConsoleCommandLine.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
	// Case counts here: a token or number that comes back with other letter case is a broken
	// property.
	bool Same(const FString& A, const FString& B)
	{
		return A.Equals(B, ESearchCase::CaseSensitive);
	}

	// Tests the half-open range From..To, so an empty range, as between the line's start and a
	// token at 0, passes.
	bool OnlyWhiteSpace(const FString& Line, int32 From, int32 To)
	{
		for (int32 Index = From; Index < To; ++Index)
		{
			if (!FChar::IsWhitespace(Line[Index]))
			{
				return false;
			}
		}
		return true;
	}

	bool HasLineBreak(const FString& Text)
	{
		return Text.Contains(TEXT("\n")) || Text.Contains(TEXT("\r"));
	}

	void CheckTokens(const FString& Line)
	{
		const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Line);
		// The end of the token before, or 0 at first. For "a  b" the tokens are 0..1 and 3..4, so
		// the gap checked before the second is 1..3.
		int32 Previous = 0;
		for (int32 Index = 0; Index < Tokens.Num(); ++Index)
		{
			const FQel_ConsoleToken& Token = Tokens[Index];
			// Comes first because it proves the token non-empty and inside the line, which the
			// indexing and cutting below rely on.
			QEL_FUZZ_CHECK(Token.Start >= Previous && Token.Start < Token.End && Token.End <= Line.Len(), FString::Printf(TEXT("token %d at %d..%d"), Index, Token.Start, Token.End));
			// Neighbouring tokens need at least one white-space character between them; only the
			// first may start right at Previous.
			QEL_FUZZ_CHECK(OnlyWhiteSpace(Line, Previous, Token.Start) && (Index == 0 || Token.Start > Previous), FString::Printf(TEXT("before token %d"), Index));
			QEL_FUZZ_CHECK(!FChar::IsWhitespace(Line[Token.Start]), FString::Printf(TEXT("token %d starts with white space"), Index));
			// Only the last token may have its quote left open.
			QEL_FUZZ_CHECK(Token.bClosed || Index == Tokens.Num() - 1, FString::Printf(TEXT("open quote in token %d of %d"), Index, Tokens.Num()));
			// A token cut out of the line on its own is the same token.
			const TArray<FQel_ConsoleToken> Alone = QelConsole::Tokenize(Line.Mid(Token.Start, Token.End - Token.Start));
			QEL_FUZZ_CHECK(Alone.Num() == 1 && Same(Alone[0].Text, Token.Text) && Alone[0].bClosed == Token.bClosed, FString::Printf(TEXT("token %d read alone"), Index));
			Previous = Token.End;
		}
		QEL_FUZZ_CHECK(OnlyWhiteSpace(Line, Previous, Line.Len()), TEXT("after the last token"));

		// Resolution puts values back into a line with Quote and a blank between them.
		FString Joined;
		// Counts the tokens put into Joined; the post-increment also keeps the blank away from the
		// first one.
		int32 Joinable = 0;
		for (const FQel_ConsoleToken& Token : Tokens)
		{
			if (!HasLineBreak(Token.Text))
			{
				Joined += (Joinable++ > 0 ? TEXT(" ") : TEXT("")) + QelConsole::Quote(Token.Text);
			}
		}
		const TArray<FQel_ConsoleToken> Rejoined = QelConsole::Tokenize(Joined);
		// Must hold before the loop below, which indexes Rejoined by Next.
		QEL_FUZZ_CHECK(Rejoined.Num() == Joinable, FString::Printf(TEXT("%d tokens joined, %d read back from: %s"), Joinable, Rejoined.Num(), *Joined));
		int32 Next = 0;
		for (const FQel_ConsoleToken& Token : Tokens)
		{
			// The same filter as in the joining loop, so that Next stays in step: with a line
			// break in the second of three tokens, the third is compared with Rejoined[1].
			if (!HasLineBreak(Token.Text))
			{
				// Closed even where the original token's quote was open, since Quote wrote it
				// anew.
				QEL_FUZZ_CHECK(Same(Rejoined[Next].Text, Token.Text) && Rejoined[Next].bClosed, FString::Printf(TEXT("joined token %d"), Next));
				++Next;
			}
		}
	}

	void CheckQuote(const FString& Text)
	{
		if (HasLineBreak(Text))
		{
			return;
		}
		const FString Quoted = QelConsole::Quote(Text);
		const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Quoted);
		// Blanks, quotes or no text at all must still give exactly one token, spanning all that
		// Quote wrote.
		QEL_FUZZ_CHECK(Tokens.Num() == 1 && Same(Tokens[0].Text, Text) && Tokens[0].bClosed && Tokens[0].Start == 0 && Tokens[0].End == Quoted.Len(), TEXT("quoted: ") + Quoted);
	}

	void CheckIntegers(const FString& Line)
	{
		static const TCHAR* const Types[] = {TEXT("int8"), TEXT("uint8"), TEXT("int16"), TEXT("uint16"), TEXT("int32"), TEXT("uint32"), TEXT("int64"), TEXT("uint64"), TEXT("int")};
		for (const FQel_ConsoleToken& Token : QelConsole::Tokenize(Line))
		{
			for (const TCHAR* Type : Types)
			{
				FString Normalised;
				double Value = 0;
				if (!QelConsole::ParseInteger(Token.Text, Type, Normalised, Value))
				{
					continue;
				}
				FString Again;
				// Starts unlike Value, so that a parse that succeeds without setting its number is
				// noticed.
				double AgainValue = 1;
				QEL_FUZZ_CHECK(QelConsole::ParseInteger(Normalised, Type, Again, AgainValue) && Same(Again, Normalised) && AgainValue == Value,
					FString::Printf(TEXT("%s as %s gave %s"), *Token.Text, Type, *Normalised));
				// An unsigned type that accepts "-0" must drop the sign.
				QEL_FUZZ_CHECK(!Normalised.StartsWith(TEXT("-")) || !FString(Type).StartsWith(TEXT("uint")), Normalised);
			}
		}
	}

	void CheckNumber(const uint8_t* Data, size_t Size)
	{
		if (Size < sizeof(double))
		{
			return;
		}
		double Value = 0;
		// Any bit pattern can arise here, infinities, subnormals and negative zero included.
		std::memcpy(&Value, Data, sizeof(double));
		const FString Text = QelConsole::NumberToString(Value);
		const std::string Ascii = Text.ToUtf8();
		// A NaN's payload bits are not expected to survive as text, so only its spelling is
		// checked.
		if (std::isnan(Value))
		{
			QEL_FUZZ_CHECK(Ascii.find("nan") != std::string::npos, Text);
			return;
		}
		const double Read = std::strtod(Ascii.c_str(), nullptr);
		// Compares bytes because == would take -0.0 and 0.0 for equal.
		QEL_FUZZ_CHECK(std::memcmp(&Read, &Value, sizeof(double)) == 0, FString::Printf(TEXT("%s reads back as %.17g"), *Text, Read));
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Line = QelFuzz::TextOf(Data, Size);
	CheckTokens(Line);
	CheckQuote(Line);
	CheckIntegers(Line);
	// Takes the raw bytes, not the decoded Line, so that the fuzzer controls each bit of the
	// number.
	CheckNumber(Data, Size);
	return 0;
}
