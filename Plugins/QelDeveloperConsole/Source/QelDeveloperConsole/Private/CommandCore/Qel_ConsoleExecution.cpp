// UQel_ConsoleExecution, the object a script handler gets while its command runs: output and failure written
// into the run's record, the deferral of its end and its completion. The record and its capture are
// Qel_ConsoleOutput.cpp; the handler is made and called by Qel_ConsoleRun.cpp; the registry's
// ActiveExecutions keeps a deferred one alive, and Qel_ConsoleCancel.cpp ends it when its world goes.
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"

#include "GameFramework/PlayerController.h"
#include "UObject/ReflectionRegistration.h"

void UQel_ConsoleExecution::BeginDestroy()
{
	Complete();
	Execution.Reset();
	Super::BeginDestroy();
}

UWorld* UQel_ConsoleExecution::GetWorld() const
{
	const APlayerController* Controller = Player.Get();
	return Controller ? Controller->GetWorld() : nullptr;
}

void UQel_ConsoleExecution::Complete()
{
	bCompleted = true;
	// Cleared before delivering: a receiver that completes this object again must not close the deferral twice.
	const bool bWasDeferred = bDeferred;
	bDeferred = false;
	if (Execution && bWasDeferred)
	{
		check(IsInGameThread());
		--Execution->PendingOutputs;
		Execution->Finish();
	}
	if (UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry())
	{
		Registry->ActiveExecutions.Remove(this);
	}
	Handler = nullptr;
}

void UQel_ConsoleExecution::Defer()
{
	UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
	if (bDeferred || bCompleted || !Registry)
	{
		return;
	}
	if (Execution)
	{
		++Execution->PendingOutputs;
	}
	bDeferred = true;
	// The registry's list keeps this object alive until it completes, and lets a teardown cancel it.
	Registry->ActiveExecutions.AddUnique(this);
}

void UQel_ConsoleExecution::Fail(const FString& Message)
{
	if (bCompleted)
	{
		return;
	}
	if (Execution)
	{
		Execution->bFailed = true;
	}
	{
		FQel_ConsoleOutputScope Capture(Execution.Get());
		UE_LOG(LogTemp, Error, TEXT("%s"), *Message);
	}
	if (Execution && Execution->bDispatched)
	{
		Execution->Finish();
	}
}

bool UQel_ConsoleExecution::IsActive() const
{
	return !bCompleted && Player.IsValid();
}

void UQel_ConsoleExecution::Write(const FString& Text)
{
	if (bCompleted)
	{
		return;
	}
	{
		FQel_ConsoleOutputScope Capture(Execution.Get());
		UE_LOG(LogTemp, Display, TEXT("%s"), *Text);
	}
	// After dispatch a deferred command's output goes out as it is written.
	if (Execution && Execution->bDispatched)
	{
		Execution->Finish();
	}
}

IMPLEMENT_CLASS(UQel_ConsoleExecution)
{
	Class.Meta(TEXT("ToolTip"), TEXT("A command owns this context while it is running. Player references never keep a PIE world alive."));
	Class.Function(TEXT("Complete"), &ThisClass::Complete).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Defer"), &ThisClass::Defer).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Fail"), &ThisClass::Fail, TEXT("Message")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("IsActive"), &ThisClass::IsActive).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Write"), &ThisClass::Write, TEXT("Text")).Flags(FUNC_BlueprintCallable);
	Class.Property(TEXT("Player"), &ThisClass::Player, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Class.Property(TEXT("Handler"), &ThisClass::Handler);
}
