// The objects that receive a player's Exec commands, in the engine's order, the first Exec function of a
// name among them and the receiver of a given function, and the two mappings between a player's controller
// and a debug camera controller standing in for it. Running a declared command on them is
// Qel_ConsoleRun.cpp; the description and the catalogue read the same receivers.
#include "Qel_ConsoleRun.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerState.h"
#include "UObject/UnrealType.h"

namespace
{
	// The cheat manager's extensions, read through reflection so that a game's own cheat manager class with
	// the same property works alike.
	void AppendCheatManagerExtensions(UCheatManager* CheatManager, TArray<UObject*>& Out)
	{
		const FArrayProperty* Extensions = FindFProperty<FArrayProperty>(CheatManager->GetClass(), TEXT("CheatManagerExtensions"));
		const FObjectPropertyBase* Element = Extensions ? CastField<FObjectPropertyBase>(Extensions->Inner) : nullptr;
		if (!Element)
		{
			return;
		}
		FScriptArrayHelper Helper(Extensions, Extensions->ContainerPtrToValuePtr<void>(CheatManager));
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			Out.Add(Element->GetObjectPropertyValue(Helper.GetRawPtr(Index)));
		}
	}

	void AppendExecTargets(APlayerController* Controller, TArray<UObject*>& Out, TArray<APlayerController*>& Visited)
	{
		if (!IsValid(Controller) || Visited.Contains(Controller))
		{
			return;
		}
		Visited.Add(Controller);

		UWorld* World = Controller->GetWorld();
		Out.Add(Controller->PlayerInput);
		Out.Add(Controller);
		Out.Add(Controller->GetPawnOrSpectator());
		Out.Add(Controller->GetHUD());
		Out.Add(World ? World->GetAuthGameMode() : nullptr);
		if (UCheatManager* CheatManager = Controller->CheatManager)
		{
			AppendCheatManagerExtensions(CheatManager, Out);
			Out.Add(CheatManager);
		}
		Out.Add(World ? World->GetGameState() : nullptr);
		Out.Add(Controller->PlayerState);

		APlayerController* StoodInFor = QelConsole::ExecutionController(Controller);
		if (StoodInFor && StoodInFor != Controller)
		{
			AppendExecTargets(StoodInFor, Out, Visited);
		}
	}

	UFunction* ExecFunctionOn(UObject* Object, FName FunctionName)
	{
		if (!IsValid(Object))
		{
			return nullptr;
		}
		UFunction* Function = Object->FindFunction(FunctionName);
		return Function && Function->HasAnyFunctionFlags(FUNC_Exec) ? Function : nullptr;
	}

	UFunction* FindExecFunctionOn(APlayerController* Controller, FName FunctionName, bool& bOutAuthorityOnly, TArray<APlayerController*>& Visited)
	{
		if (!IsValid(Controller) || Visited.Contains(Controller))
		{
			return nullptr;
		}
		Visited.Add(Controller);

		UCheatManager* CheatManager = Controller->CheatManager;
		TArray<UObject*> Extensions;
		if (CheatManager)
		{
			AppendCheatManagerExtensions(CheatManager, Extensions);

			// The flag comes from the cheat manager's function of that name whatever its flags, else from the
			// first extension that has one.
			const UFunction* Routed = CheatManager->FindFunction(FunctionName);
			for (int32 Index = 0; !Routed && Index < Extensions.Num(); ++Index)
			{
				Routed = IsValid(Extensions[Index]) ? Extensions[Index]->FindFunction(FunctionName) : nullptr;
			}
			bOutAuthorityOnly = Routed && Routed->HasAnyFunctionFlags(FUNC_BlueprintAuthorityOnly);
		}

		UWorld* World = Controller->GetWorld();
		UObject* const Before[] = {Controller->PlayerInput, Controller, Controller->GetPawnOrSpectator(), Controller->GetHUD(), World ? World->GetAuthGameMode() : nullptr};
		for (UObject* Object : Before)
		{
			if (UFunction* Function = ExecFunctionOn(Object, FunctionName))
			{
				return Function;
			}
		}
		if (CheatManager)
		{
			for (UObject* Extension : Extensions)
			{
				if (UFunction* Function = ExecFunctionOn(Extension, FunctionName))
				{
					return Function;
				}
			}
			if (UFunction* Function = ExecFunctionOn(CheatManager, FunctionName))
			{
				return Function;
			}
		}
		UObject* const After[] = {World ? World->GetGameState() : nullptr, Controller->PlayerState};
		for (UObject* Object : After)
		{
			if (UFunction* Function = ExecFunctionOn(Object, FunctionName))
			{
				return Function;
			}
		}

		APlayerController* StoodInFor = QelConsole::ExecutionController(Controller);
		return StoodInFor && StoodInFor != Controller ? FindExecFunctionOn(StoodInFor, FunctionName, bOutAuthorityOnly, Visited) : nullptr;
	}
}

TArray<UObject*> QelConsole::ExecTargets(APlayerController* Controller)
{
	TArray<UObject*> Targets;
	TArray<APlayerController*> Visited;
	AppendExecTargets(Controller, Targets, Visited);
	return Targets;
}

UFunction* QelConsole::FindExecFunction(APlayerController* Controller, FName FunctionName, bool& bOutAuthorityOnly)
{
	TArray<APlayerController*> Visited;
	return FindExecFunctionOn(Controller, FunctionName, bOutAuthorityOnly, Visited);
}

UObject* QelConsole::FindExecTarget(APlayerController* Controller, const UFunction* Function, const UClass* Class)
{
	if (!Function)
	{
		return nullptr;
	}
	const UClass* Required = Class ? Class : Function->GetOwnerClass();
	for (UObject* Target : ExecTargets(Controller))
	{
		if (!IsValid(Target) || !Target->GetClass()->IsChildOf(Required))
		{
			continue;
		}
		if (ExecFunctionOn(Target, Function->GetFName()))
		{
			return Target;
		}
	}
	return nullptr;
}

APlayerController* QelConsole::ExecutionController(APlayerController* Controller)
{
	if (!Controller)
	{
		return nullptr;
	}
	if (const ADebugCameraController* DebugCamera = Cast<ADebugCameraController>(Controller))
	{
		APlayerController* Original = DebugCamera->OriginalControllerRef;
		return IsValid(Original) ? Original : nullptr;
	}
	return IsValid(Controller) ? Controller : nullptr;
}

APlayerController* QelConsole::ActiveController(APlayerController* Controller)
{
	if (!IsValid(Controller))
	{
		return nullptr;
	}
	const UCheatManager* CheatManager = Controller->CheatManager;
	ADebugCameraController* DebugCamera = IsValid(CheatManager) ? CheatManager->DebugCameraControllerRef.Get() : nullptr;
	if (IsValid(DebugCamera) && DebugCamera->OriginalControllerRef == Controller)
	{
		// Flying: the debug camera is the controller of its own local player in its own world.
		const ULocalPlayer* LocalPlayer = DebugCamera->GetLocalPlayer();
		UWorld* World = DebugCamera->GetWorld();
		if (LocalPlayer && World && LocalPlayer->GetPlayerController(World) == DebugCamera)
		{
			return DebugCamera;
		}
	}
	return Controller;
}
