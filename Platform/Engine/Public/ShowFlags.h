// FEngineShowFlags: the names of the engine's show flags ("Bounds", "Collision", ...), in a table that the
// host may replace (SetShowFlagNames, e.g. from the ShowFlag.* console variables of the engine's console
// objects); until then a few built-in flags stand in. A flag's display name is its name with a space before
// each capital that follows a lower-case letter or digit ("PostProcessing" → "Post Processing").
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Templates/Function.h"

class FEngineShowFlags
{
public:
	// Calls Sink.HandleShowFlag(Index, Name) for every flag in table order while it returns true.
	template <class T>
	static void IterateAllFlags(T& Sink)
	{
		const TArray<FString>& Names = GetShowFlagNames();
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			if (!Sink.HandleShowFlag(static_cast<uint32>(Index), Names[Index]))
			{
				return;
			}
		}
	}
	static void IterateAllFlags(TFunctionRef<bool(uint32 InIndex, const FString& InName)> Functor);

	// False, leaving OutText alone, for a name that is not a flag (names ignore case).
	static bool FindShowFlagDisplayName(const FString& InName, FText& OutText);
	static int32 FindIndexByName(const TCHAR* Name);

	static const TArray<FString>& GetShowFlagNames();
	// Host seam: the flags from now on, in this order (duplicates, ignoring case, and empty names dropped).
	static void SetShowFlagNames(const TArray<FString>& Names);
	static void ResetShowFlagNames();
};
