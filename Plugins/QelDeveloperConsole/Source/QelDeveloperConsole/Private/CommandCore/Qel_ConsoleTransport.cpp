#include "Qel_ConsoleTransport.h"

#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Net/UnrealNetwork.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleStateSampler.h"
#include "Qel_ConsoleSubsystem.h"
#include "UObject/ReflectionRegistration.h"

namespace
{
	const TCHAR* const StateValidationFailed = TEXT("Validation failed");
	const TCHAR* const StateUnavailable = TEXT("Unavailable");

	// A server asked for state more often than this gets an empty, unavailable answer.
	constexpr double MinStateRequestInterval = 0.2;
	constexpr uint32 MaxCategoryMask = 16383;
	// A client that sent no state request for this long has stopped asking: the server stops sampling for it
	// until the next request. Clients ask every fraction of a second while their summary runs.
	constexpr double StateRequestLifetime = 5.0;
	// Once a pass has visited every read, the server samples at the client's local cadence.
	constexpr double SteadySampleInterval = 0.05;

	// Runs of UQel_ConsoleRegistry::Execute on this thread's stack. A handler that runs its own name, or a
	// line that comes back to the registry's own console command, would otherwise recurse until the stack
	// overflows.
	thread_local int32 GExecuteDepth = 0;
	constexpr int32 MaxExecuteDepth = 8;

	struct FExecuteDepthScope
	{
		FExecuteDepthScope() { ++GExecuteDepth; }
		~FExecuteDepthScope() { --GExecuteDepth; }
		FExecuteDepthScope(const FExecuteDepthScope&) = delete;
		FExecuteDepthScope& operator=(const FExecuteDepthScope&) = delete;
	};

	// A line not declared to the console goes to the controller's own console-command path.
	void RunResolvedLine(APlayerController* Controller, const FString& Line)
	{
		if (!QelConsole::RunCommand(Controller, Line))
		{
			Controller->ConsoleCommand(Line, true);
		}
	}

	void LogRemoteMessage(const FString& State, const FQel_ConsoleOutputMessage& Message)
	{
		switch (Message.Level)
		{
		case EQel_ConsoleOutputLevel::Display:
			UE_LOG(LogTemp, Display, TEXT("Console [%s]: %s"), *State, *Message.Text);
			break;
		case EQel_ConsoleOutputLevel::Warning:
			UE_LOG(LogTemp, Warning, TEXT("Console [%s]: %s"), *State, *Message.Text);
			break;
		case EQel_ConsoleOutputLevel::Error:
		case EQel_ConsoleOutputLevel::Fatal:
			UE_LOG(LogTemp, Error, TEXT("Console [%s]: %s"), *State, *Message.Text);
			break;
		case EQel_ConsoleOutputLevel::Verbose:
			UE_LOG(LogTemp, Verbose, TEXT("Console [%s]: %s"), *State, *Message.Text);
			break;
		case EQel_ConsoleOutputLevel::VeryVerbose:
			UE_LOG(LogTemp, VeryVerbose, TEXT("Console [%s]: %s"), *State, *Message.Text);
			break;
		default:
			UE_LOG(LogTemp, Log, TEXT("Console [%s]: %s"), *State, *Message.Text);
			break;
		}
	}

	TArray<FQel_ConsoleOutputMessage> ErrorMessage(const FString& Text)
	{
		return {FQel_ConsoleOutputMessage(Text, EQel_ConsoleOutputLevel::Error, FString())};
	}
}

UQel_ConsoleTransport::UQel_ConsoleTransport()
{
	SetIsReplicatedByDefault(true);
}

UQel_ConsoleTransport* UQel_ConsoleTransport::ForPlayer(APlayerController* Player)
{
	APlayerController* Controller = QelConsole::ExecutionController(Player);
	return Controller ? Controller->FindComponentByClass<UQel_ConsoleTransport>() : nullptr;
}

void UQel_ConsoleTransport::Run(const FString& Id, const FString& Command, bool bServer)
{
	check(IsInGameThread());
	APlayerController* Owner = Cast<APlayerController>(GetOwner());
	if (!Owner)
	{
		return;
	}
	if (bServer && Owner->GetLocalRole() != ROLE_Authority)
	{
		ServerRun(Id, Command);
		return;
	}
	// A local command runs for the debug camera controller while one flies for this player.
	RunHere(bServer ? Owner : QelConsole::ActiveController(Owner), Id, Command);
}

void UQel_ConsoleTransport::RunHere(APlayerController* Controller, const FString& Id, const FString& Command)
{
	if (!Controller)
	{
		return;
	}
	const TSharedRef<FQel_ConsoleExecution> Execution = MakeShared<FQel_ConsoleExecution>();
	// Weak: output for a controller that has gone is dropped.
	Execution->OnOutput = [WeakTransport = TWeakObjectPtr<UQel_ConsoleTransport>(this), Id](const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State)
	{
		if (UQel_ConsoleTransport* Transport = WeakTransport.Get())
		{
			Transport->Deliver(Id, Messages, State);
		}
	};

	// The machine that runs a command validates it itself: a server never trusts a client's resolution.
	FString Resolved;
	bool bServer = false;
	FString Error;
	if (!QelConsole::Resolve(Controller, Command, Resolved, bServer, Error))
	{
		UE_LOG(LogTemp, Error, TEXT("%s"), *Error);
		Execution->OnOutput(ErrorMessage(Error), FString(StateValidationFailed));
		return;
	}
	{
		FQel_ConsoleOutputScope Capture(&Execution.Get());
		RunResolvedLine(Controller, Resolved);
	}
	Execution->bDispatched = true;
	Execution->Finish();
}

void UQel_ConsoleTransport::Deliver(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State)
{
	// A run has ended with any state but the one of a run whose deferrals are still open.
	if (!State.IsEmpty() && !State.Equals(FQel_ConsoleExecution::StatePendingOutput, ESearchCase::IgnoreCase))
	{
		RunningIds.Remove(Id);
	}
	APlayerController* Owner = Cast<APlayerController>(GetOwner());
	const APlayerController* Active = QelConsole::ActiveController(Owner);
	if (Active && Active->IsLocalController())
	{
		if (UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Owner))
		{
			Session->Receive(Id, Messages, State, false);
		}
		return;
	}
	ClientOutput(Id, Messages, State);
}

void UQel_ConsoleTransport::ServerRun_Implementation(const FString& Id, const FString& Command)
{
	APlayerController* Owner = Cast<APlayerController>(GetOwner());
	if (!Owner || Id.Len() > MaxIdLength)
	{
		return;
	}
	// A server started without the console takes no client's command: the fallback to the controller's
	// console-command path would otherwise run any engine command there.
	if (!FQel_ConsoleRuntime::IsEnabled() || !Owner->CheatManager || Command.Len() > MaxCommandLength)
	{
		ClientOutput(Id, ErrorMessage(TEXT("Server execution is unavailable or the command is too long.")), FString(StateUnavailable));
		return;
	}
	if (RunningIds.Contains(Id))
	{
		ClientOutput(Id, ErrorMessage(TEXT("A command with this id is still running on the server.")), FString(StateUnavailable));
		return;
	}
	if (RunFrame != GFrameCounter)
	{
		RunFrame = GFrameCounter;
		RunsInFrame = 0;
	}
	if (RunsInFrame >= MaxServerRunsPerFrame)
	{
		ClientOutput(Id, ErrorMessage(FString::Printf(TEXT("The server runs at most %d commands per player in one frame; this one was refused."), MaxServerRunsPerFrame)),
			FString(StateUnavailable));
		return;
	}
	++RunsInFrame;
	RunningIds.Add(Id);
	RunHere(Owner, Id, Command);
}

void UQel_ConsoleTransport::ClientOutput_Implementation(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Output, const FString& State)
{
	APlayerController* Owner = Cast<APlayerController>(GetOwner());
	if (FQel_ConsoleRuntime::IsEnabled() && Owner)
	{
		if (UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Owner))
		{
			Session->Receive(Id, Output, State, true);
			return;
		}
	}
	// Another command may be running on this thread; these lines are not its output.
	FQel_ConsoleOutputScope NothingCaptured(nullptr);
	for (const FQel_ConsoleOutputMessage& Message : Output)
	{
		LogRemoteMessage(State, Message);
	}
}

void UQel_ConsoleTransport::ServerState_Implementation(const FGuid& InRequest, uint32 InCategories)
{
	if (!FQel_ConsoleRuntime::IsEnabled() || !InRequest.IsValid())
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	// A refused request does not count as the last one. The client empties its server rows on a refusal, so
	// what it was sent before is forgotten: the next accepted answer carries every row again.
	if (LastRequestTime.IsSet() && Now - LastRequestTime.GetValue() < MinStateRequestInterval)
	{
		ForgetSentStates();
		ClientState(InRequest, TArray<FQel_ConsoleStateEntry>(), 0, false, false);
		return;
	}
	LastRequestTime = Now;

	APlayerController* Owner = Cast<APlayerController>(GetOwner());
	if (!Owner || !Owner->CheatManager || InCategories < 1 || InCategories > MaxCategoryMask)
	{
		Sampler.Reset();
		ForgetSentStates();
		ClientState(InRequest, TArray<FQel_ConsoleStateEntry>(), 0, false, false);
		return;
	}
	// A new request or mask starts a new pass; the client then gets every row again.
	const bool bNewPass = !Sampler || !Request.IsSet() || Request.GetValue() != InRequest || !Categories.IsSet() || Categories.GetValue() != InCategories;
	if (bNewPass)
	{
		Sampler = MakeShared<FQel_ConsoleStateSampler>();
		ForgetSentStates();
		NextSample.Reset();
	}
	Request = InRequest;
	Categories = InCategories;
	// The pass advances every frame while requests come (AdvanceStateSampler); the answer is what it has
	// published so far. A new pass starts at once, so that its first answer is not a frame late.
	const TSharedPtr<FQel_ConsoleStateSampler> Pass = Sampler;
	if (bNewPass)
	{
		SampleStates(*Owner);
	}
	if (!StateTicker.IsValid())
	{
		StateTicker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(this, [this](float) { return AdvanceStateSampler(); }), 0.0f);
	}
	// The omitted count travels with an unchanged answer too, since the client takes it from every answer.
	if (SentOmitted.IsSet() && SentOmitted.GetValue() == Pass->Omitted && SentEntries == Pass->Entries)
	{
		ClientState(InRequest, TArray<FQel_ConsoleStateEntry>(), Pass->Omitted, true, true);
		return;
	}
	SentEntries = Pass->Entries;
	SentOmitted = Pass->Omitted;
	ClientState(InRequest, SentEntries, Pass->Omitted, true, false);
}

bool UQel_ConsoleTransport::AdvanceStateSampler()
{
	const double Now = FPlatformTime::Seconds();
	APlayerController* Owner = Cast<APlayerController>(GetOwner());
	const bool bLive = Sampler && Request.IsSet() && Categories.IsSet() && LastRequestTime.IsSet() && Now - LastRequestTime.GetValue() <= StateRequestLifetime;
	if (!bLive || !Owner || !Owner->CheatManager)
	{
		StateTicker.Reset();
		return false;
	}
	if (!NextSample.IsSet() || Now >= NextSample.GetValue())
	{
		SampleStates(*Owner);
	}
	return true;
}

void UQel_ConsoleTransport::SampleStates(APlayerController& Owner)
{
	// Held here: a reader's script may end play, which drops the member.
	const TSharedPtr<FQel_ConsoleStateSampler> Pass = Sampler;
	Pass->Sample(&Owner, Categories.GetValue(), true);
	// Preparing, or reads not yet visited: again next frame, as the client's own sampler does.
	if (Pass->bBuilding || Pass->PendingReads > 0)
	{
		NextSample.Reset();
	}
	else
	{
		NextSample = FPlatformTime::Seconds() + SteadySampleInterval;
	}
}

void UQel_ConsoleTransport::ForgetSentStates()
{
	SentEntries.Empty();
	SentOmitted.Reset();
}

void UQel_ConsoleTransport::StopStateSampler()
{
	FTSTicker::RemoveTicker(StateTicker);
	StateTicker.Reset();
	Sampler.Reset();
	ForgetSentStates();
	NextSample.Reset();
}

void UQel_ConsoleTransport::ServerEndState_Implementation(const FGuid& InRequest)
{
	if (!FQel_ConsoleRuntime::IsEnabled() || !Request.IsSet() || Request.GetValue() != InRequest)
	{
		return;
	}
	StopStateSampler();
	Categories.Reset();
	Request.Reset();
}

void UQel_ConsoleTransport::ClientState_Implementation(const FGuid& InRequest, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged)
{
	APlayerController* Owner = Cast<APlayerController>(GetOwner());
	if (!FQel_ConsoleRuntime::IsEnabled() || !Owner)
	{
		return;
	}
	if (UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Owner))
	{
		Session->ReceiveStates(InRequest, Entries, Omitted, bAvailable, bUnchanged);
	}
}

void UQel_ConsoleTransport::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopStateSampler();
	Request.Reset();
	Super::EndPlay(EndPlayReason);
}

void UQel_ConsoleRegistry::Execute(APlayerController* Player, const FString& Command)
{
	check(IsInGameThread());
	APlayerController* Active = QelConsole::ActiveController(Player);
	if (!IsValid(Active))
	{
		return;
	}
	if (GExecuteDepth >= MaxExecuteDepth)
	{
		// Logged while the outer command is current, so it is an Error line of that command's output.
		UE_LOG(LogTemp, Error, TEXT("Too many nested console commands."));
		return;
	}
	const FExecuteDepthScope Depth;

	FString Resolved;
	bool bServer = false;
	FString Error;
	if (!QelConsole::Resolve(Active, Command, Resolved, bServer, Error))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s"), *Error);
		return;
	}

	// Inside a running command the nested one shares its record: its output lands in the outer transcript.
	if (FQel_ConsoleOutputScope::Current())
	{
		if (APlayerController* Controller = QelConsole::ExecutionController(Player))
		{
			if (!bServer)
			{
				RunResolvedLine(Active, Resolved);
				return;
			}
			if (Controller->HasAuthority())
			{
				RunResolvedLine(Controller, Resolved);
				return;
			}
		}
	}

	UQel_ConsoleTransport* Transport = UQel_ConsoleTransport::ForPlayer(Active);
	if (!Transport)
	{
		UE_LOG(LogTemp, Warning, TEXT("Console execution transport is unavailable for this player."));
		return;
	}
	// No history record has this id: only the log shows this run's output.
	Transport->Run(FGuid::NewGuid().ToString(EGuidFormats::Digits), Resolved, bServer);
}

IMPLEMENT_CLASS(UQel_ConsoleTransport)
{
	Class.Config(TEXT("Engine"));
	Class.Function(TEXT("ServerRun"), &ThisClass::ServerRun_Implementation, TEXT("Id"), TEXT("Command"))
		.Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
	Class.Function(TEXT("ServerState"), &ThisClass::ServerState_Implementation, TEXT("Request"), TEXT("Categories"))
		.Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
	Class.Function(TEXT("ServerEndState"), &ThisClass::ServerEndState_Implementation, TEXT("Request"))
		.Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
	Class.Function(TEXT("ClientOutput"), &ThisClass::ClientOutput_Implementation, TEXT("Id"), TEXT("Output"), TEXT("State"))
		.Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetClient);
	Class.Function(TEXT("ClientState"), &ThisClass::ClientState_Implementation, TEXT("Request"), TEXT("Entries"), TEXT("Omitted"), TEXT("bAvailable"), TEXT("bUnchanged"))
		.Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetClient);
}

IMPLEMENT_REMOTE_FUNCTION(UQel_ConsoleTransport, ServerRun, (const FString& Id, const FString& Command), (Id, Command))
IMPLEMENT_REMOTE_FUNCTION(UQel_ConsoleTransport, ServerState, (const FGuid& Request, uint32 Categories), (Request, Categories))
IMPLEMENT_REMOTE_FUNCTION(UQel_ConsoleTransport, ServerEndState, (const FGuid& Request), (Request))
IMPLEMENT_REMOTE_FUNCTION(UQel_ConsoleTransport, ClientOutput, (const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Output, const FString& State), (Id, Output, State))
IMPLEMENT_REMOTE_FUNCTION(UQel_ConsoleTransport, ClientState, (const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged),
	(Request, Entries, Omitted, bAvailable, bUnchanged))
