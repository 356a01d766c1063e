/*
 * Ties a player, either a local player or a net connection, to the actors and objects that serve
 * it: input, HUD, spectator pawn and cheats. SetPlayer makes the link in both directions, and
 * EndPlay undoes it when the controller itself is destroyed. Console text enters through
 * ConsoleCommand, which picks where output goes, and passes to ExecConsoleCommand, which offers it
 * to a chain of receivers and lastly to the engine.
 */
#include "GameFramework/PlayerController.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/SpectatorPawn.h"
#include "Net/UnrealNetwork.h"

IMPLEMENT_CLASS(APlayerController)
{
	Class.Property(TEXT("Player"), &ThisClass::Player);
	Class.Property(TEXT("NetConnection"), &ThisClass::NetConnection);
	Class.Property(TEXT("PlayerInput"), &ThisClass::PlayerInput);
	Class.Property(TEXT("CheatManager"), &ThisClass::CheatManager);
	Class.Property(TEXT("CheatClass"), &ThisClass::CheatClass);
	Class.Property(TEXT("OverridePlayerInputClass"), &ThisClass::OverridePlayerInputClass);
	Class.Property(TEXT("MyHUD"), &ThisClass::MyHUD);
	Class.Property(TEXT("SpectatorPawn"), &ThisClass::SpectatorPawn);
	Class.Function(TEXT("ClientSetHUD"), &ThisClass::ClientSetHUD_Implementation, TEXT("NewHUDClass"))
		.Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetClient);
}

IMPLEMENT_REMOTE_FUNCTION(APlayerController, ClientSetHUD, (TSubclassOf<AHUD> NewHUDClass), (NewHUDClass))

APlayerController::APlayerController()
{
	bReplicates = true;
	bOnlyRelevantToOwner = true;
	CheatClass = UCheatManager::StaticClass();
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player.Get());
}

UNetConnection* APlayerController::GetNetConnection() const
{
	return NetConnection;
}

bool APlayerController::IsLocalController() const
{
	return AController::IsLocalController();
}

APawn* APlayerController::GetPawnOrSpectator() const
{
	return GetPawn() ? GetPawn() : static_cast<APawn*>(SpectatorPawn.Get());
}

// The member is switched before the old pawn is destroyed, so code that runs inside Destroy
// already sees the new spectator. Passing the current pawn destroys nothing and possesses it
// again; passing null just removes the old one.
void APlayerController::SetSpectatorPawn(ASpectatorPawn* NewSpectatorPawn)
{
	ASpectatorPawn* Previous = SpectatorPawn;
	SpectatorPawn = NewSpectatorPawn;
	if (Previous && Previous != NewSpectatorPawn)
	{
		Previous->Destroy();
	}
	if (NewSpectatorPawn)
	{
		NewSpectatorPawn->PossessedBy(this);
	}
}

namespace
{
	// The order decides who wins when two receivers know the same command, since the caller stops
	// at the first that accepts it. Entries may be null, for example with no HUD or no game mode,
	// so the caller has to test each one.
	TArray<UObject*> ExecChain(APlayerController& Controller)
	{
		UWorld* World = Controller.GetWorld();
		TArray<UObject*> Targets;
		Targets.Add(Controller.PlayerInput);
		Targets.Add(&Controller);
		Targets.Add(Controller.GetPawnOrSpectator());
		Targets.Add(Controller.GetHUD());
		Targets.Add(World ? World->GetAuthGameMode() : nullptr);
		if (UCheatManager* CheatManager = Controller.CheatManager)
		{
			// Extensions go in ahead of their cheat manager, so an extension can take over a
			// command that the manager also has.
			for (UCheatManagerExtension* Extension : CheatManager->CheatManagerExtensions)
			{
				Targets.Add(Extension);
			}
			Targets.Add(CheatManager);
		}
		Targets.Add(World ? World->GetGameState() : nullptr);
		Targets.Add(Controller.PlayerState);
		return Targets;
	}

	bool IsBlankLine(const TCHAR* Cmd)
	{
		// A null pointer ends the loop at once, so null and empty text both count as blank.
		for (const TCHAR* C = Cmd; C && *C; ++C)
		{
			if (!FChar::IsWhitespace(*C))
			{
				return false;
			}
		}
		return true;
	}
}

bool APlayerController::ExecConsoleCommand(const TCHAR* Cmd, FOutputDevice& Ar)
{
	if (IsBlankLine(Cmd))
	{
		return false;
	}
	// Taken before the first receiver runs, so that a command that changes the chain (a debug camera
	// toggled, a pawn destroyed) does not change who else is asked.
	for (UObject* Target : ExecChain(*this))
	{
		if (IsValid(Target) && Target->CallFunctionByNameWithArguments(Cmd, Ar, this))
		{
			return true;
		}
	}
	// The engine is asked only after the whole chain has declined, and without an engine the
	// command counts as unhandled.
	return GEngine && GEngine->Exec(GetWorld(), Cmd, Ar);
}

FString APlayerController::ConsoleCommand(const FString& Cmd, bool bWriteToLog)
{
	FStringOutputDevice Collected(true);
	// With bWriteToLog the output goes to the log and the caller gets an empty string; otherwise
	// it is gathered in Collected and returned.
	FOutputDevice& Out = bWriteToLog ? static_cast<FOutputDevice&>(*GLog) : static_cast<FOutputDevice&>(Collected);
	// A blank line also makes ExecConsoleCommand return false, so it is tested again here to keep
	// it from being reported as unrecognized.
	if (!ExecConsoleCommand(*Cmd, Out) && !IsBlankLine(*Cmd))
	{
		Out.Logf(TEXT("Command not recognized: %s"), *Cmd);
	}
	return bWriteToLog ? FString() : static_cast<FString&>(Collected);
}

void APlayerController::AddCheats(bool bForce)
{
	if (CheatManager)
	{
		return;
	}
	UWorld* World = GetWorld();
	AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
	// Without bForce the game mode has to agree, so a world that yields no game mode gets no cheat
	// manager unless forced.
	if (!bForce && !(GameMode && GameMode->AllowCheats(this)))
	{
		return;
	}
	UClass* Class = CheatClass.Get() ? CheatClass.Get() : UCheatManager::StaticClass();
	CheatManager = NewObject<UCheatManager>(this, Class);
	CheatManager->InitCheatManager();
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	check(InPlayer);
	Player = InPlayer;
	InPlayer->PlayerController = this;
	if (UNetConnection* Connection = Cast<UNetConnection>(InPlayer))
	{
		NetConnection = Connection;
	}
	// Only a local player gets an input object here; a controller driven by a net connection is
	// left without one.
	if (Cast<ULocalPlayer>(InPlayer))
	{
		InitInputSystem();
	}
}

void APlayerController::InitInputSystem()
{
	if (!PlayerInput)
	{
		UClass* Class = OverridePlayerInputClass.Get() ? OverridePlayerInputClass.Get() : UPlayerInput::StaticClass();
		PlayerInput = NewObject<UPlayerInput>(this, Class);
	}
}

// Replaces the HUD: the old one goes first, even if no new one can then be spawned. A null class
// falls back to plain AHUD.
void APlayerController::ClientSetHUD_Implementation(TSubclassOf<AHUD> NewHUDClass)
{
	if (MyHUD)
	{
		MyHUD->Destroy();
		MyHUD = nullptr;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	UClass* Class = NewHUDClass.Get() ? NewHUDClass.Get() : AHUD::StaticClass();
	MyHUD = World->SpawnActor<AHUD>(Class, Parameters);
	if (MyHUD)
	{
		MyHUD->PlayerOwner = this;
	}
}

void APlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (MyHUD)
	{
		MyHUD->Destroy();
	}
	if (SpectatorPawn)
	{
		SpectatorPawn->Destroy();
		SpectatorPawn = nullptr;
	}
	// A torn-down world keeps its player's link until the player is removed.
	if (EndPlayReason == EEndPlayReason::Destroyed && Player && Player->PlayerController == this)
	{
		Player->PlayerController = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}
