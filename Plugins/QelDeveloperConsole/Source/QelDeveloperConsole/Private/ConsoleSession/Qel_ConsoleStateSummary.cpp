// The state summary while the console is open: the local sampler's rows and, on a network client, the
// server's rows for the same request, merged into StateEntries and StateStatus. Every time here is platform
// seconds. Game thread only; the server's answers arrive between ticks.
#include "Qel_ConsoleSubsystem.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleStateSampler.h"
#include "Qel_ConsoleTransport.h"

#include <utility>

namespace
{
	const TCHAR* const WaitingForServer = TEXT("Waiting for server state");
	const TCHAR* const ServerUnavailable = TEXT("Server state unavailable");

	constexpr double LocalSampleInterval = 0.05;
	constexpr double ServerRequestInterval = 0.3;
	// An answer older than this no longer counts, and a server that never answers is called unavailable.
	constexpr double ServerAnswerLifetime = 5.0;

	// A network client: its server-routed states are read on the server.
	bool IsRemote(APlayerController* Player)
	{
		const APlayerController* Controller = QelConsole::ExecutionController(Player);
		return Controller && Controller->GetLocalRole() != ROLE_Authority;
	}
}

void UQel_ConsoleSubsystem::UpdateStateSummary()
{
	if (!bVisible || !FQel_ConsoleRuntime::IsEnabled())
	{
		return;
	}
	const UQel_ConsoleEditorSettings* Settings = GetDefault<UQel_ConsoleEditorSettings>();
	bStateSummary = Settings->bShowStateSummary;
	const uint32 Mask = Settings->StateMask();
	if (!bStateSummary || Mask == 0)
	{
		if (StateSampler)
		{
			StopStateSummary();
		}
		return;
	}
	APlayerController* Controller = Player();
	if (!Controller || Controller != ConsolePlayer.Get() || Controller->GetWorld() != ConsoleWorld.Get())
	{
		StopStateSummary();
		return;
	}

	const double Now = FPlatformTime::Seconds();
	if (!StateSampler || !StateRequestMask.IsSet() || StateRequestMask.GetValue() != Mask)
	{
		StopStateSummary();
		StateRequestMask = Mask;
		StateRequest = FGuid::NewGuid();
		StateRequestStart = Now;
		StateSampler = MakeShared<FQel_ConsoleStateSampler>();
	}
	if (NextStateSample.IsSet() && Now < NextStateSample.GetValue())
	{
		return;
	}

	// Held here: a reader's script may stop the summary while the sampler runs.
	const TSharedPtr<FQel_ConsoleStateSampler> Sampler = StateSampler;
	const bool bChanged = Sampler->Sample(Controller, Mask, false);
	if (StateSampler != Sampler)
	{
		return;
	}
	const bool bRemote = IsRemote(Controller);
	// Preparing, or reads not yet visited: sample again on the next call.
	if (Sampler->bBuilding || Sampler->PendingReads > 0)
	{
		NextStateSample.Reset();
	}
	else
	{
		NextStateSample = Now + LocalSampleInterval;
	}

	// A request lost on the way, or whose answer was, is given up after a while and asked again, under a new
	// id: a server whose answer was lost counts its rows as sent and would answer only "unchanged".
	if (bServerStatePending && ServerRequestSent.IsSet() && Now - ServerRequestSent.GetValue() > ServerAnswerLifetime)
	{
		bServerStatePending = false;
		StateRequest = FGuid::NewGuid();
	}
	if (bRemote && !bServerStatePending && (!NextServerRequest.IsSet() || NextServerRequest.GetValue() <= Now))
	{
		NextServerRequest = Now + ServerRequestInterval;
		if (UQel_ConsoleTransport* Transport = UQel_ConsoleTransport::ForPlayer(Controller))
		{
			StateTransport = Transport;
			bServerStatePending = true;
			ServerRequestSent = Now;
			Transport->ServerState(StateRequest.GetValue(), Mask);
		}
	}

	if (bChanged)
	{
		PublishStates();
		return;
	}
	if (!bRemote)
	{
		return;
	}
	const double Reference = LastServerAnswer.IsSet() ? LastServerAnswer.GetValue() : StateRequestStart.Get(Now);
	if (Now - Reference > ServerAnswerLifetime && !StateStatus.StartsWith(ServerUnavailable, ESearchCase::IgnoreCase))
	{
		PublishStates();
	}
}

void UQel_ConsoleSubsystem::PublishStates()
{
	if (!StateSampler)
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	TArray<FQel_ConsoleStateEntry> Rows = StateSampler->Entries;
	FString Status;
	int32 Omitted = StateSampler->Omitted;

	if (IsRemote(Player()))
	{
		const double Start = StateRequestStart.Get(Now);
		const double Reference = LastServerAnswer.IsSet() ? LastServerAnswer.GetValue() : Start;
		if (!LastServerAnswer.IsSet() && Now - Start <= ServerAnswerLifetime)
		{
			Status = WaitingForServer;
		}
		else if (bServerStateAvailable && Now - Reference <= ServerAnswerLifetime)
		{
			// Local rows first, then the server's.
			Rows.Append(ServerStates);
			Omitted += ServerOmitted;
		}
		else
		{
			Status = ServerUnavailable;
		}
	}
	if (Omitted != 0)
	{
		Status += FString::Printf(TEXT("%s%d more non-default states; narrow the categories in preferences."), Status.IsEmpty() ? TEXT("") : TEXT(" | "), Omitted);
	}

	if (Rows == StateEntries && Status.Equals(StateStatus, ESearchCase::IgnoreCase))
	{
		return;
	}
	StateEntries = std::move(Rows);
	StateStatus = std::move(Status);
	++StateRevision;
}

void UQel_ConsoleSubsystem::ReceiveStates(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged)
{
	// Any answer, even one dropped below, ends the wait: a dropped answer must not hold the next request back.
	bServerStatePending = false;
	if (!bVisible || !bStateSummary || !StateSampler || !StateRequest.IsSet() || StateRequest.GetValue() != Request
		|| Entries.Num() > FQel_ConsoleStateSampler::MaxEntries)
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	const bool bQuiet = bUnchanged && bAvailable == bServerStateAvailable && LastServerAnswer.IsSet() && Now - LastServerAnswer.GetValue() <= ServerAnswerLifetime;
	// An unchanged answer after a long silence, or with another availability, keeps the rows it has.
	if (!bQuiet && !bUnchanged)
	{
		ServerStates = Entries;
	}
	bServerStateAvailable = bAvailable;
	ServerOmitted = FMath::Max(Omitted, 0);
	LastServerAnswer = Now;
	if (!bQuiet)
	{
		PublishStates();
	}
}

void UQel_ConsoleSubsystem::StopStateSummary()
{
	if (StateRequest.IsSet())
	{
		if (UQel_ConsoleTransport* Transport = StateTransport.Get())
		{
			const AActor* Owner = Transport->GetOwner();
			const UWorld* OwnerWorld = Owner ? Owner->GetWorld() : nullptr;
			if (IsValid(Owner) && Owner->GetLocalRole() != ROLE_Authority && OwnerWorld && !OwnerWorld->bIsTearingDown)
			{
				Transport->ServerEndState(StateRequest.GetValue());
			}
		}
	}
	StateSampler.Reset();
	ServerStates.Empty();
	StateRequest.Reset();
	StateRequestMask.Reset();
	NextStateSample.Reset();
	NextServerRequest.Reset();
	LastServerAnswer.Reset();
	StateRequestStart.Reset();
	ServerOmitted = 0;
	bServerStateAvailable = false;
	bServerStatePending = false;
	ServerRequestSent.Reset();
	if (!StateEntries.IsEmpty() || !StateStatus.IsEmpty())
	{
		++StateRevision;
	}
	StateEntries.Empty();
	StateStatus.Empty();
}
