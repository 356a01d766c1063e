/*
 * Replaces numbered placeholders in a pattern with argument texts in a single pass, so braces
 * inside an inserted argument are not expanded again.
 */
#include "Internationalization/Text.h"

#include "Misc/Char.h"

FText FText::FormatOrdered(const FText& Pattern, const TArray<FFormatArgumentValue>& Arguments)
{
	const FString& Source = Pattern.ToString();
	FString Result;
	int32 Index = 0;
	while (Index < Source.Len())
	{
		const TCHAR Character = Source[Index];
		if (Character == TEXT('{'))
		{
			int32 End = Index + 1;
			int32 Argument = 0;
			// Stopping once Argument reaches the count prevents overflow on long digit runs. With
			// two arguments, "{25}" stops at 2 and stays as written.
			while (End < Source.Len() && FChar::IsDigit(Source[End]) && Argument < Arguments.Num())
			{
				Argument = Argument * 10 + (Source[End] - TEXT('0'));
				++End;
			}
			// "{N}" with an argument N; anything else is kept as written.
			if (End > Index + 1 && End < Source.Len() && Source[End] == TEXT('}') && Argument < Arguments.Num())
			{
				Result += Arguments[Argument].ToString();
				Index = End + 1;
				continue;
			}
		}
		Result.AppendChar(Character);
		++Index;
	}
	return FromString(std::move(Result));
}
