/*
 * Attaches readable states to three engine cheat commands and reads their current values from the
 * running game. Define_Implementation builds one state per table row and gives it a reader by
 * name; the class registration at the end exposes the readers under those same names. Each reader
 * answers through its Context, either with a value or with Unavailable and a reason, and does
 * nothing when the Context is null.
 */
#include "Qel_ConsoleEngineStates.h"

#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"

#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ReflectionRegistration.h"

namespace
{
	struct FEngineState
	{
		const TCHAR* Command;
		EQel_ConsoleStateKind Kind;
		const TCHAR* Id;
		const TCHAR* Label;
		// The value with the cheat off, written as text; for movement it is the same word that
		// ReadMovement reports.
		const TCHAR* Baseline;
		TOptional<EQel_ConsoleStateCategory> Category;
		// Must match a function name registered in IMPLEMENT_CLASS below; the compiler does not
		// check the text.
		const TCHAR* Reader;
	};

	const APlayerController* LivePlayer(const UQel_ConsoleStateContext* Context)
	{
		const APlayerController* Player = Context ? Context->Player.Get() : nullptr;
		return IsValid(Player) ? Player : nullptr;
	}
}

void UQel_ConsoleEngineStates::Define_Implementation(UQel_ConsoleRegistry* Registry) const
{
	if (!Registry)
	{
		return;
	}
	const FEngineState States[] = {
		{TEXT("Fly"), EQel_ConsoleStateKind::Text, TEXT("CheatMovement"), TEXT("Cheat movement"), TEXT("Off"), {}, TEXT("ReadMovement")},
		{TEXT("PlayersOnly"), EQel_ConsoleStateKind::Boolean, TEXT("PlayersOnly"), TEXT("Players only"), TEXT("false"), {}, TEXT("ReadPlayersOnly")},
		{TEXT("ToggleDebugCamera"), EQel_ConsoleStateKind::Boolean, TEXT("DebugCamera"), TEXT("Debug camera"), TEXT("false"), EQel_ConsoleStateCategory::DebugTools, TEXT("ReadDebugCamera")},
	};
	for (const FEngineState& Row : States)
	{
		UQel_ConsoleCommandBuilder* Command = Registry->ExecByName(UCheatManager::StaticClass(), Row.Command);
		if (!Command)
		{
			// A command the registry does not supply costs only its own row; the others are still
			// defined.
			continue;
		}
		Command->CommandOrigin = EQel_ConsoleOrigin::Unreal;

		const FName Id(Row.Id);
		// Every kind other than Text becomes a Boolean here, so a row of a third kind needs its
		// own branch.
		UQel_ConsoleStateBuilder* State = Row.Kind == EQel_ConsoleStateKind::Text ? UQel_ConsoleState::Text(Id) : UQel_ConsoleState::Boolean(Id);
		State->Local()->Label(Row.Label)->Default(Row.Baseline)->ReadByName(Row.Reader);
		if (Row.Category.IsSet())
		{
			State->Category(Row.Category.GetValue());
		}
		// ReadByName gave only a function name; this supplies the class that has the function.
		State->NativeReaderClass = UQel_ConsoleEngineStates::StaticClass();
		Command->State(State);
	}
}

void UQel_ConsoleEngineStates::ReadMovement(UQel_ConsoleStateContext* Context) const
{
	if (!Context)
	{
		return;
	}
	const APlayerController* Player = LivePlayer(Context);
	// No pawn, or a pawn that is not an ACharacter, ends as null here and is reported as
	// unavailable, not as "Off".
	const ACharacter* Character = Player ? Cast<ACharacter>(Player->GetPawn()) : nullptr;
	const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
	if (!Movement)
	{
		Context->Unavailable(TEXT("No character movement component."));
		return;
	}
	// Tested before collision, so a walking character whose collision is off for another reason
	// still reads "Off" and not "Ghost".
	if (!Movement->bCheatFlying)
	{
		Context->Text(TEXT("Off"));
		return;
	}
	// Fly and Ghost both fly; only Ghost turns the character's collision off.
	Context->Text(Character->GetActorEnableCollision() ? TEXT("Fly") : TEXT("Ghost"));
}

// Needs a world but no player, unlike the other two readers. A request still pending already
// counts as true.
void UQel_ConsoleEngineStates::ReadPlayersOnly(UQel_ConsoleStateContext* Context) const
{
	if (!Context)
	{
		return;
	}
	const UWorld* World = Context->GetWorld();
	if (!World)
	{
		Context->Unavailable(TEXT("No world."));
		return;
	}
	// The cheat only asks for the switch; the world takes it at its next tick.
	Context->Boolean(World->bPlayersOnly || World->bPlayersOnlyPending);
}

void UQel_ConsoleEngineStates::ReadDebugCamera(UQel_ConsoleStateContext* Context) const
{
	if (!Context)
	{
		return;
	}
	const APlayerController* Player = LivePlayer(Context);
	const UCheatManager* CheatManager = Player ? Player->CheatManager.Get() : nullptr;
	if (!CheatManager)
	{
		// Without a manager the camera's state is unknown, so this does not answer false.
		Context->Unavailable(TEXT("No cheat manager."));
		return;
	}
	Context->Boolean(CheatManager->IsDebugCameraActive());
}

IMPLEMENT_CLASS(UQel_ConsoleEngineStates)
{
	Class.Meta(TEXT("ToolTip"), TEXT("Metadata beside the compatibility readers; discovered just like AS definitions."));
	// Found by name through reflection; never callable from scripts.
	Class.Function(TEXT("ReadMovement"), &ThisClass::ReadMovement, TEXT("Context"));
	Class.Function(TEXT("ReadPlayersOnly"), &ThisClass::ReadPlayersOnly, TEXT("Context"));
	Class.Function(TEXT("ReadDebugCamera"), &ThisClass::ReadDebugCamera, TEXT("Context"));
}
