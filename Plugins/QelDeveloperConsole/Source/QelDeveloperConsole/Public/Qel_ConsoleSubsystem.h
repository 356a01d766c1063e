// The per-local-player console session. Declared here: finding the session of a player, opening and
// closing the console, whether its preferences popup is open, the intake of command output and of the
// server's state rows (which hosts without the console's widgets may watch through OnOutputReceived), and
// the relative time shown beside history records. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "Qel_ConsoleStateTypes.h"
#include "Qel_ConsoleTypes.h"
#include "Subsystems/LocalPlayerSubsystem.h"

class APlayerController;

// Id, messages, state, and whether the output came from the server.
DECLARE_MULTICAST_DELEGATE_FourParams(FQel_ConsoleOutputReceived, const FString&, const TArray<FQel_ConsoleOutputMessage>&, const FString&, bool);

UCLASS()
class UQel_ConsoleSubsystem : public ULocalPlayerSubsystem
{
	GENERATED_BODY(UQel_ConsoleSubsystem, ULocalPlayerSubsystem)

public:
	// The session of the local player that the controller's active controller drives; none when the
	// console is disabled or there is no such player or session.
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleSubsystem* ForPlayer(APlayerController* Player);

	// Opens the console when it is closed, closes it (giving focus back) when it is open.
	UFUNCTION(BlueprintCallable)
	void Toggle();

	bool HasOpenPreferences() const;

	// Output for the history record Id: zero or more batches with an empty state, then the state.
	// bRemote is true when the output came from the server.
	void Receive(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool bRemote);

	// The server's answer to the state request Request.
	void ReceiveStates(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged);

	// Every call of Receive, as it arrives, whether or not a history record takes the output.
	FQel_ConsoleOutputReceived OnOutputReceived;

	// How long before now the ISO-8601 time Timestamp was, in whole units: "59s ago", "59m ago", "23h ago",
	// "1d ago"; a time in the future is "0s ago", and text that is no ISO-8601 time gives "".
	UFUNCTION(BlueprintCallable)
	static FString TimeAgo(const FString& Timestamp);
};
