/*
 * Writes a cell grid as text and compares that text with a stored golden file. The text has three
 * parts: the characters, a grid with one letter per cell for its colour pair, and a legend
 * explaining the letters. Setting QEL_UPDATE_GOLDEN to 1 makes the comparison write the golden
 * file instead, which then passes without comparing.
 */
#include "QelScreenSnapshot.h"

#include "Misc/FileHelper.h"

#include <cstdlib>
#include <map>
#include <tuple>

namespace QelTerminal
{
	namespace
	{
		FString Hex(const FColor& Color)
		{
			return FString::Printf(TEXT("#%02X%02X%02X"), Color.R, Color.G, Color.B);
		}

		TCHAR PairLetter(int32 Index)
		{
			// The sizeof counts the terminating null, hence the minus 1. Index 0 is A and 61 is 9;
			// from 62 on, pairs share the question mark and only the legend's order separates
			// them.
			static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
			return Index < static_cast<int32>(sizeof(Letters) - 1) ? static_cast<TCHAR>(Letters[Index]) : u'?';
		}
	}

	FString FormatSnapshot(const FCellGrid& Grid)
	{
		FString Out;
		for (int32 Row = 0; Row < Grid.GetRows(); ++Row)
		{
			Out += Grid.GetRowText(Row) + TEXT("\n");
		}

		// (has foreground, fg, bg) in display colours, lettered in reading order.
		using FPairKey = std::tuple<bool, uint32, uint32>;
		std::map<FPairKey, int32> Letters;
		TArray<FString> Legend;
		auto Pack = [](const FColor& C) { return (uint32(C.R) << 16) | (uint32(C.G) << 8) | uint32(C.B); };
		Out += TEXT("--- colours\n");
		for (int32 Row = 0; Row < Grid.GetRows(); ++Row)
		{
			for (int32 Column = 0; Column < Grid.GetColumns(); ++Column)
			{
				const FCell& Cell = Grid.At(Column, Row);
				// Where no character shows, the foreground is ignored, so an invisible colour
				// change does not alter the snapshot.
				const bool bShowsForeground = !Cell.IsBlank() && Cell.GetDisplayedCodePoint() != u' ';
				const FColor Foreground = Cell.Foreground.ToFColor(true);
				const FColor Background = Cell.Background.ToFColor(true);
				// The flag keeps a cell without a visible character apart from one with black
				// text, as both pack their foreground as 0.
				const FPairKey Key(bShowsForeground, bShowsForeground ? Pack(Foreground) : 0, Pack(Background));
				auto Found = Letters.find(Key);
				if (Found == Letters.end())
				{
					// The size is taken before the insertion, so the first pair gets 0 and the
					// letter A.
					Found = Letters.emplace(Key, static_cast<int32>(Letters.size())).first;
					// Kept in a separate list because the map is sorted by colour, not by first
					// appearance.
					Legend.Add(FString::Chr(PairLetter(Found->second)) + TEXT(" fg ") + (bShowsForeground ? Hex(Foreground) : FString(TEXT("-"))) + TEXT(" bg ") + Hex(Background));
				}
				Out.AppendChar(PairLetter(Found->second));
			}
			Out += TEXT("\n");
		}
		Out += TEXT("--- legend\n");
		for (const FString& Line : Legend)
		{
			Out += Line + TEXT("\n");
		}
		return Out;
	}

	bool CompareWithGolden(const FString& Snapshot, const FString& GoldenPath, FString& OutMessage)
	{
		const char* Update = std::getenv("QEL_UPDATE_GOLDEN");
		if (Update && FString(Update) == TEXT("1"))
		{
			if (!FFileHelper::SaveStringToFile(Snapshot, *GoldenPath))
			{
				OutMessage = TEXT("could not write the golden ") + GoldenPath;
				return false;
			}
			return true;
		}
		FString Golden;
		if (!FFileHelper::LoadFileToString(Golden, *GoldenPath))
		{
			OutMessage = TEXT("no golden at ") + GoldenPath + TEXT(" (QEL_UPDATE_GOLDEN=1 writes it); the screen is:\n") + Snapshot;
			return false;
		}
		// A golden file checked out with Windows line endings still matches, as FormatSnapshot
		// ends its lines with a bare line feed.
		Golden.ReplaceInline(TEXT("\r\n"), TEXT("\n"));
		if (Golden.Equals(Snapshot, ESearchCase::CaseSensitive))
		{
			return true;
		}
		OutMessage = TEXT("the screen differs from ") + GoldenPath + TEXT(" (QEL_UPDATE_GOLDEN=1 rewrites it)\n=== expected\n") + Golden + TEXT("=== actual\n") + Snapshot;
		return false;
	}
}
