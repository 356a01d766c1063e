// The session's view of the favourites: lines compare by what they call (their identity), not by their
// text, so an alias or another letter case of a favourite counts as that favourite.
#include "Qel_ConsoleSubsystem.h"

#include <algorithm>

#include "Engine/World.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleFavourites.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleSuggestions.h"

// The identities IsFavourite compares, kept while what they depend on stays: the registry and the player's
// receivers (an identity names the function a line calls). The view asks for every line it shows, each
// frame, and an identity costs a description of the line's command.
struct FQel_ConsoleIdentityCache
{
	TWeakObjectPtr<const UObject> Registry;
	TWeakObjectPtr<const UWorld> World;
	TWeakObjectPtr<const APlayerController> Controller;
	TWeakObjectPtr<const UObject> Pawn;
	TWeakObjectPtr<const UObject> Hud;
	TWeakObjectPtr<const UObject> CheatManager;
	bool bMade = false;
	// The favourites the identities below were made from, as the session's copy held them.
	TArray<FString> Favourites;
	TSet<FString> FavouriteIdentities;
	// Identities of the lines asked about; lines and identities compare ignoring case, as favourites do.
	TMap<FString, FString> Lines;

	static constexpr int32 MaxLines = 1024;

	// Forgets everything when the registry, the world or a receiver changed, or the favourites did.
	void Refresh(APlayerController* InController, const TArray<FString>& InFavourites)
	{
		const UObject* InRegistry = UQel_ConsoleRegistry::Get();
		const UWorld* InWorld = InController ? InController->GetWorld() : nullptr;
		const UObject* InPawn = InController ? InController->GetPawnOrSpectator() : nullptr;
		const UObject* InHud = InController ? InController->GetHUD() : nullptr;
		const UObject* InCheatManager = InController ? InController->CheatManager.Get() : nullptr;
		const bool bSameFavourites = Favourites.Num() == InFavourites.Num()
			&& std::equal(Favourites.begin(), Favourites.end(), InFavourites.begin(), [](const FString& A, const FString& B) { return A.Equals(B, ESearchCase::CaseSensitive); });
		if (bMade && bSameFavourites && Registry.Get() == InRegistry && World.Get() == InWorld && Controller.Get() == InController && Pawn.Get() == InPawn
			&& Hud.Get() == InHud && CheatManager.Get() == InCheatManager)
		{
			return;
		}
		bMade = true;
		Registry = InRegistry;
		World = InWorld;
		Controller = InController;
		Pawn = InPawn;
		Hud = InHud;
		CheatManager = InCheatManager;
		Favourites = InFavourites;
		Lines.Reset();
		FavouriteIdentities.Reset();
		for (const FString& Favourite : Favourites)
		{
			FavouriteIdentities.Add(QelConsole::CommandIdentity(InController, Favourite));
		}
	}

	const FString& Identity(APlayerController* InController, const FString& Line)
	{
		if (const FString* Known = Lines.Find(Line))
		{
			return *Known;
		}
		if (Lines.Num() >= MaxLines)
		{
			Lines.Reset();
		}
		return Lines.Add(Line, QelConsole::CommandIdentity(InController, Line));
	}
};

bool UQel_ConsoleSubsystem::IsFavourite(const FString& Command) const
{
	if (!Identities)
	{
		Identities = MakeShared<FQel_ConsoleIdentityCache>();
	}
	APlayerController* Controller = Player();
	Identities->Refresh(Controller, Favourites);
	// Two empty identities count as equal, as any two equal ones do.
	return Identities->FavouriteIdentities.Contains(Identities->Identity(Controller, Command));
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
