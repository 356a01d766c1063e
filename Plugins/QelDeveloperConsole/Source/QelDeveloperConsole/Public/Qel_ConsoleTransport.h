// The per-controller component through which commands reach the machine that runs them. The game adds it to
// its player controllers (nothing in the console creates it); a player without one can browse the console
// but cannot execute. It runs a resolved command here with an execution record and output capture, or
// sends it to the server, and carries output and state-summary rows back to the owning client through five
// reliable remote calls. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Containers/Ticker.h"
#include "Misc/Guid.h"
#include "Qel_ConsoleStateTypes.h"
#include "Qel_ConsoleTypes.h"

class APlayerController;
class FQel_ConsoleStateSampler;

UCLASS(Config = Engine)
class UQel_ConsoleTransport : public UActorComponent
{
	GENERATED_BODY(UQel_ConsoleTransport, UActorComponent)

	// Defined once, in Tests/Support/ConsoleTransportTestAccess.h.
	friend struct FQel_ConsoleTransportTestAccess;

public:
	static constexpr int32 MaxIdLength = 64;
	static constexpr int32 MaxCommandLength = 4096;
	// ServerRun starts at most this many runs per client in one frame and refuses the rest, so that a
	// client's flood of calls cannot stall the server's frame: each run resolves its line and may run a
	// handler. A person submits a few commands a second and a script's burst a handful; 32 a frame is
	// nearly 2,000 a second at 60 frames, far above any honest client.
	static constexpr int32 MaxServerRunsPerFrame = 32;

	// Replicated by default.
	UQel_ConsoleTransport();

	// The transport of the controller a debug camera stands in for, or of the controller itself.
	static UQel_ConsoleTransport* ForPlayer(APlayerController* Player);

	// Runs a resolved command here, or sends it to the server when it must run there and this machine is
	// not the authority.
	void Run(const FString& Id, const FString& Command, bool bServer);

	UFUNCTION(Server, Reliable)
	void ServerRun(const FString& Id, const FString& Command);

	UFUNCTION(Server, Reliable)
	void ServerState(const FGuid& Request, uint32 Categories);

	UFUNCTION(Server, Reliable)
	void ServerEndState(const FGuid& Request);

	// One output batch of an execution record, or one final state.
	UFUNCTION(Client, Reliable)
	void ClientOutput(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Output, const FString& State);

	UFUNCTION(Client, Reliable)
	void ClientState(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged);

	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The bodies of the remote calls, run on the receiving side.
	virtual void ClientState_Implementation(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged);
	virtual void ServerEndState_Implementation(const FGuid& Request);
	virtual void ServerState_Implementation(const FGuid& Request, uint32 Categories);
	virtual void ClientOutput_Implementation(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Output, const FString& State);
	virtual void ServerRun_Implementation(const FString& Id, const FString& Command);

private:
	void RunHere(APlayerController* Controller, const FString& Id, const FString& Command);
	// One batch or final state of a run made here: to the local player's console session, or to the owning
	// client.
	void Deliver(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State);

	// One frame of the server's pass while a client's requests keep coming; false (and the step ends) once
	// they stopped.
	bool AdvanceStateSampler();
	void SampleStates(APlayerController& Owner);
	// The next accepted answer then carries every row.
	void ForgetSentStates();
	// Ends the pass and its frame step.
	void StopStateSampler();

	// The server side of the state summary, between a state request and ServerEndState or end of play.
	TSharedPtr<FQel_ConsoleStateSampler> Sampler;
	// The frame step that advances Sampler, and when it samples next (every frame until the pass is whole).
	FTSTicker::FDelegateHandle StateTicker;
	TOptional<double> NextSample;
	TOptional<FGuid> Request;
	TOptional<uint32> Categories;
	// Platform seconds of the last state request.
	TOptional<double> LastRequestTime;
	// What the client was last sent.
	TArray<FQel_ConsoleStateEntry> SentEntries;
	TOptional<int32> SentOmitted;

	// The ids of the client's runs that ServerRun started and that have not reported their end: a call
	// with one of them is refused rather than run twice.
	TSet<FString> RunningIds;
	// The frame (GFrameCounter) of the last run ServerRun started, and how many it started in that frame.
	uint64 RunFrame = 0;
	int32 RunsInFrame = 0;
};
