#include "Qel_ConsoleSubsystem.h"

#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Misc/DateTime.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleRun.h"
#include "UObject/ReflectionRegistration.h"

#include <algorithm>

UQel_ConsoleSubsystem* UQel_ConsoleSubsystem::ForPlayer(APlayerController* Player)
{
	if (!FQel_ConsoleRuntime::IsEnabled())
	{
		return nullptr;
	}
	const APlayerController* Active = QelConsole::ActiveController(Player);
	const ULocalPlayer* LocalPlayer = Active ? Active->GetLocalPlayer() : nullptr;
	return LocalPlayer ? LocalPlayer->GetSubsystem<UQel_ConsoleSubsystem>() : nullptr;
}

// The console session is built by the session layer; until then there is no console to open or close, and
// no preferences popup.
void UQel_ConsoleSubsystem::Toggle()
{
}

bool UQel_ConsoleSubsystem::HasOpenPreferences() const
{
	return false;
}

// No history record exists yet, so no output belongs to one: observers see it, and the session keeps none.
void UQel_ConsoleSubsystem::Receive(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool bRemote)
{
	check(IsInGameThread());
	OnOutputReceived.Broadcast(Id, Messages, State, bRemote);
}

// Without a state summary running, no request is waiting for an answer.
void UQel_ConsoleSubsystem::ReceiveStates(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged)
{
}

FString UQel_ConsoleSubsystem::TimeAgo(const FString& Timestamp)
{
	FDateTime Then;
	if (!FDateTime::ParseIso8601(*Timestamp, Then))
	{
		return FString();
	}
	// Whole seconds, truncated; clocks that disagree slightly must not show a negative age.
	const int64 Seconds = std::max<int64>(0, (FDateTime::UtcNow() - Then).GetTicks()) / ETimespan::TicksPerSecond;
	if (Seconds < 60)
	{
		return FString::Printf(TEXT("%llds ago"), Seconds);
	}
	if (Seconds < 3600)
	{
		return FString::Printf(TEXT("%lldm ago"), Seconds / 60);
	}
	if (Seconds < 86400)
	{
		return FString::Printf(TEXT("%lldh ago"), Seconds / 3600);
	}
	return FString::Printf(TEXT("%lldd ago"), Seconds / 86400);
}

IMPLEMENT_CLASS(UQel_ConsoleSubsystem)
{
	Class.Function(TEXT("ForPlayer"), &ThisClass::ForPlayer, TEXT("Player")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Toggle"), &ThisClass::Toggle).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("TimeAgo"), &ThisClass::TimeAgo, TEXT("Timestamp")).Flags(FUNC_BlueprintCallable);
}
