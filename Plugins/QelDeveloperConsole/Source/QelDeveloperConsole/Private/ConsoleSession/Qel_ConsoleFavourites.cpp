/*
 * Edits the stored favourites and notifies listeners of changes. Toggle and Move work on a copy
 * and pass it to Replace, which alone writes the setting, so its comparison still sees the old
 * list. Shutdown's flag stops all of them.
 */
#include "Qel_ConsoleFavourites.h"

#include "Qel_ConsoleEditorSettings.h"

#include <utility>

namespace
{
	// Set once, never cleared.
	bool bShutDown = false;

	bool SameLine(const FString& A, const FString& B)
	{
		return A.Equals(B, ESearchCase::IgnoreCase);
	}
}

const TArray<FString>& FQel_ConsoleFavourites::Get()
{
	return GetDefault<UQel_ConsoleEditorSettings>()->FavouriteCommands;
}

FQel_ConsoleFavourites::FOnChanged& FQel_ConsoleFavourites::OnChanged()
{
	static FOnChanged Notification;
	return Notification;
}

void FQel_ConsoleFavourites::Publish()
{
	if (!bShutDown)
	{
		OnChanged().Broadcast();
	}
}

void FQel_ConsoleFavourites::Shutdown()
{
	if (bShutDown)
	{
		return;
	}
	// Publish tests this flag, so even a listener bound after the Clear is never called.
	bShutDown = true;
	OnChanged().Clear();
}

void FQel_ConsoleFavourites::Toggle(const FString& Line)
{
	if (bShutDown || Line.TrimStartAndEnd().IsEmpty())
	{
		return;
	}
	// Compared untrimmed: a line stored with its blanks is removed by the same line.
	TArray<FString> List = Get();
	// Removes all matches: with "stat fps" and "Stat FPS" both stored, one Toggle drops both.
	const int32 Removed = List.RemoveAll([&Line](const FString& Entry) { return SameLine(Entry, Line); });
	if (Removed == 0)
	{
		List.Add(Line);
	}
	Replace(List);
}

void FQel_ConsoleFavourites::Move(int32 From, int32 To)
{
	const TArray<FString>& Stored = Get();
	if (bShutDown || From == To || !Stored.IsValidIndex(From) || !Stored.IsValidIndex(To))
	{
		return;
	}
	TArray<FString> List = Stored;
	FString Moved = List[From];
	List.RemoveAt(From);
	// To is the final index, with no adjustment for the removal: moving 0 to 2 in A B C D leaves B
	// C D, then B C A D.
	List.Insert(std::move(Moved), To);
	Replace(List);
}

void FQel_ConsoleFavourites::Replace(const TArray<FString>& List)
{
	if (bShutDown)
	{
		return;
	}
	UQel_ConsoleEditorSettings* Settings = GetMutableDefault<UQel_ConsoleEditorSettings>();
	const TArray<FString>& Stored = Settings->FavouriteCommands;
	bool bSame = List.Num() == Stored.Num();
	for (int32 Index = 0; bSame && Index < List.Num(); ++Index)
	{
		bSame = SameLine(List[Index], Stored[Index]);
	}
	if (bSame)
	{
		return;
	}
	Settings->FavouriteCommands = List;
	// The save tells the listeners.
	Settings->SavePreference(FName(TEXT("FavouriteCommands")), true);
}
