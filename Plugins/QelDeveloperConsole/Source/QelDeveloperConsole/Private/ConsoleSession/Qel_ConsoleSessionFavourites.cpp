// The session's view of the favourites: lines compare by what they call (their identity), not by their
// text, so an alias or another letter case of a favourite counts as that favourite.
#include "Qel_ConsoleSubsystem.h"

#include "Qel_ConsoleFavourites.h"
#include "Qel_ConsoleSuggestions.h"

bool UQel_ConsoleSubsystem::IsFavourite(const FString& Command) const
{
	APlayerController* Controller = Player();
	const FString Identity = QelConsole::CommandIdentity(Controller, Command);
	for (const FString& Favourite : Favourites)
	{
		if (QelConsole::CommandIdentity(Controller, Favourite).Equals(Identity, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

void UQel_ConsoleSubsystem::ToggleFavourite(const FString& Command)
{
	if (Command.TrimStartAndEnd().IsEmpty())
	{
		return;
	}
	// Every favourite of the same identity goes, not only the first one's spelling: the settings page may
	// hold two spellings of one command, and removing one would leave the line a favourite. The stored list
	// decides, so that nothing is lost that this session's copy has not caught up with.
	APlayerController* Controller = Player();
	const FString Identity = QelConsole::CommandIdentity(Controller, Command);
	const TArray<FString>& Stored = FQel_ConsoleFavourites::Get();
	TArray<FString> Kept;
	for (const FString& Favourite : Stored)
	{
		if (!QelConsole::CommandIdentity(Controller, Favourite).Equals(Identity, ESearchCase::IgnoreCase))
		{
			Kept.Add(Favourite);
		}
	}
	if (Kept.Num() == Stored.Num())
	{
		FQel_ConsoleFavourites::Toggle(Command);
		return;
	}
	FQel_ConsoleFavourites::Replace(Kept);
}
