// The session's road from a player's explicit action to a history record and a dispatched command, the
// intake of the output that comes back for a record, and the texts that say where a line would run and in
// which kind of game the player is.
#include "Qel_ConsoleSubsystem.h"

#include "CoreGlobals.h"
#include "Engine/Console.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleExecutionToast.h"
#include "Qel_ConsoleRecordStates.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleRoute.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleStateSampler.h"
#include "Qel_ConsoleTransport.h"

#include <algorithm>
#include <utility>

namespace
{
	const TCHAR* const StateValidationFailed = TEXT("Validation failed");
	const TCHAR* const StateUnavailable = TEXT("Unavailable");
	const TCHAR* const NoTransport = TEXT("This player has no console execution transport.");

	bool IsBlank(const FString& Line)
	{
		return std::all_of(Line.begin(), Line.end(), [](TCHAR Character) { return FChar::IsWhitespace(Character); });
	}

	TArray<FQel_ConsoleOutputMessage> ErrorMessage(const FString& Text)
	{
		return {FQel_ConsoleOutputMessage(Text, EQel_ConsoleOutputLevel::Error, FString())};
	}

	// What resolution refuses for want of a cheat manager: a declaration that needs one, or an Exec function
	// that has no receiver without one (a cheat manager's own). Other server commands run without it.
	bool RefusedWithoutCheats(APlayerController* Player, const FQel_ConsoleCommand& Entry, const FString& Name)
	{
		const UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get();
		const UQel_ConsoleCommandBuilder* Declared = Registry ? Registry->Find(Name) : nullptr;
		if (QelConsole::NeedsCheatManager(Declared, Name.ToLower()))
		{
			return true;
		}
		const UFunction* Function = Entry.Function.Get();
		return Function && !QelConsole::FindExecTarget(Player, Function, Declared ? Declared->ExecClass.Get() : nullptr);
	}
}

FString QelConsole::Describe(APlayerController* Player, const FString& Line)
{
	const TArray<FQel_ConsoleToken> Tokens = Tokenize(Line);
	if (Tokens.IsEmpty())
	{
		return FString();
	}
	if (!Player)
	{
		return TEXT("Unavailable | no player");
	}
	// Resolution sends whatever follows "ServerExec" to the server, so that is the line to describe; the
	// word on its own describes nothing but itself.
	int32 First = 0;
	while (First + 1 < Tokens.Num() && IsServerExec(Tokens[First].Text))
	{
		++First;
	}
	const bool bForwarded = First > 0;

	const FQel_ConsoleCommand Entry = DescribeCommand(Player, Tokens[First].Text);
	const bool bServer = Entry.bServer || bForwarded;
	if (bServer && !Player->CheatManager && RefusedWithoutCheats(Player, Entry, Tokens[First].Text))
	{
		return TEXT("Unavailable | cheats disabled");
	}
	if (Entry.bVariable && !Entry.Target.IsEmpty())
	{
		const IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(*Entry.Target, false);
		if (Object && Object->TestFlags(ECVF_ReadOnly) && IsConcreteValue(Entry, Line.RightChop(Tokens[First].End)))
		{
			return TEXT("Unavailable | read-only variable");
		}
	}
	if (bServer)
	{
		return TEXT("Server");
	}
	if (Entry.bPassThrough)
	{
		return TEXT("Command-defined | routing set by handler");
	}
	return TEXT("Local");
}

FString UQel_ConsoleSubsystem::Describe(const FString& Command) const
{
	// An empty line has no route, and a session without a player has nothing to run it for, whether or not
	// a transport could be found.
	if (IsBlank(Command))
	{
		return FString();
	}
	APlayerController* Controller = Player();
	if (Controller && !UQel_ConsoleTransport::ForPlayer(Controller))
	{
		return TEXT("Unavailable | no execution transport");
	}
	return QelConsole::Describe(Controller, Command);
}

FString UQel_ConsoleSubsystem::GetContext() const
{
	const UWorld* World = GetWorld();
	if (!World)
	{
		return TEXT("NO WORLD");
	}
	const ENetMode NetMode = World->GetNetMode();
	if (IsRunningDedicatedServer() || NetMode == NM_DedicatedServer || NetMode == NM_ListenServer)
	{
		return TEXT("SERVER");
	}
	return NetMode == NM_Client ? TEXT("CLIENT") : TEXT("STANDALONE");
}

FQel_ConsoleRecord* UQel_ConsoleSubsystem::FindHistoryRecord(const FString& Id)
{
	return History.FindByPredicate([&Id](const FQel_ConsoleRecord& Record) { return Record.Id.Equals(Id, ESearchCase::IgnoreCase); });
}

void UQel_ConsoleSubsystem::Execute(const FString& Command, const FString& Source, bool bKeepOpen)
{
	check(IsInGameThread());
	// The last save has run: a record made now would never be written, and its output would be dropped.
	if (bDeinitialized)
	{
		return;
	}
	APlayerController* Controller = Player();
	if (!Controller)
	{
		return;
	}
	// A longer line is kept, so that resolution refuses it with its own message.
	if (Command.Len() <= MaxCommandLength && IsBlank(Command))
	{
		return;
	}
	if (Toast)
	{
		Toast->Hide();
	}
	const bool bFromConsole = Source.Equals(QelConsole::SourceConsole, ESearchCase::IgnoreCase);
	if (bFromConsole)
	{
		SelectedHistoryId.Reset();
	}

	FQel_ConsoleRecord Record;
	Record.Id = FGuid::NewGuid().ToString(EGuidFormats::Digits);
	Record.Command = QelConsole::LeftWithoutSplitting(Command, MaxCommandLength);
	Record.Time = FDateTime::UtcNow().ToIso8601();
	Record.Context = GetWorld() ? GetContext() + TEXT(" | ") + GetWorld()->GetName() : GetContext();
	Record.Source = Source;
	Record.State = QelConsole::RecordDispatching;
	Record.Route = Describe(Command);
	bool bServer = false;
	FString Error;
	const bool bResolved = QelConsole::Resolve(Controller, Command, Record.ResolvedCommand, bServer, Error);
	const FString Id = Record.Id;

	SessionRecordIds.Add(Id);
	DirtyRecordIds.Add(Id);
	History.Insert(Record, 0);
	++HistoryRevision;
	TrimHistory();

	if (!bResolved)
	{
		if (bFromConsole)
		{
			// The whole line as typed stays in the input, not the record's cut copy: the player fixes it there.
			ApplyInput(Command, Command.Len());
			Hint = Error;
			bHintError = true;
		}
		Receive(Id, ErrorMessage(Error), StateValidationFailed, false);
		return;
	}

	UQel_ConsoleTransport* Transport = UQel_ConsoleTransport::ForPlayer(Controller);
	if (!Transport)
	{
		Receive(Id, ErrorMessage(NoTransport), StateUnavailable, false);
		return;
	}

	RequestSave();
	const TWeakObjectPtr<UWorld> World = GetWorld();
	// A command that completes at once delivers its output, and even its final state, before Run returns.
	Transport->Run(Id, Record.ResolvedCommand, bServer);
	// The command may have ended the player's session.
	if (bDeinitialized)
	{
		return;
	}

	if (StateSampler)
	{
		StateSampler->Refresh();
		NextStateSample.Reset();
	}
	if (bFromConsole)
	{
		ApplyInput(FString(), 0);
	}

	if (!bFromConsole || bKeepOpen || !bAutoCloseOnExecute || !bVisible)
	{
		return;
	}
	CloseInternal(true);
	if (bDeinitialized || bVisible || !World.IsValid() || World.Get() != GetWorld())
	{
		return;
	}
	if (!Toast)
	{
		Toast = MakeShared<FQel_ConsoleExecutionToast>();
	}
	// Looked up again: the output that already arrived is in the stored record, not in the local copy.
	const FQel_ConsoleRecord* Stored = FindHistoryRecord(Id);
	Toast->Show(GetLocalPlayer(), Id, Record.ResolvedCommand, Stored ? *Stored : Record);
}

void UQel_ConsoleSubsystem::Receive(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool bRemote)
{
	check(IsInGameThread());
	OnOutputReceived.Broadcast(Id, Messages, State, bRemote);
	if (bDeinitialized)
	{
		return;
	}
	FQel_ConsoleRecord* Record = FindHistoryRecord(Id);
	// A run reports its end once: output or a state for a record that has ended comes from no run of it (an
	// answer forged or sent twice) and would rewrite what the record says happened.
	if (!Record || !QelConsole::IsUnfinishedRecordState(Record->State))
	{
		return;
	}

	// The engine's console shows what it would have shown itself: refusals made here, and the output of
	// commands that ran on the server; output of a local run already reached it through the log.
	if (!Messages.IsEmpty() && Record->Source.Equals(QelConsole::SourceOriginalConsole, ESearchCase::IgnoreCase)
		&& (bRemote || State.Equals(StateValidationFailed, ESearchCase::IgnoreCase) || State.Equals(StateUnavailable, ESearchCase::IgnoreCase)))
	{
		const ULocalPlayer* LocalPlayer = GetLocalPlayer();
		const UGameViewportClient* ViewportClient = LocalPlayer ? LocalPlayer->ViewportClient.Get() : nullptr;
		if (UConsole* EngineConsole = ViewportClient ? ViewportClient->ViewportConsole.Get() : nullptr)
		{
			for (const FQel_ConsoleOutputMessage& Message : Messages)
			{
				EngineConsole->OutputText(Message.Text);
			}
			// A console of the game's own class may run anything while it prints.
			Record = FindHistoryRecord(Id);
			if (!Record)
			{
				return;
			}
		}
	}

	DirtyRecordIds.Add(Record->Id);

	// The latest output is replaced only by a batch that brings text: a batch of empty messages changes
	// nothing and raises no revision, so the tail must not change either.
	bool bLatestCleared = false;
	int32 LatestLength = 0;
	for (const FQel_ConsoleOutputMessage& Message : Messages)
	{
		if (LogRing.IsEmpty())
		{
			LogRing.SetNum(LogSlots);
		}
		FQel_ConsoleOutputMessage Entry(QelConsole::LeftWithoutSplitting(Message.Text, FQel_ConsoleRecord::MaxOutputLength), Message.Level, Message.Category);
		if (Entry.Text.IsEmpty())
		{
			continue;
		}
		// A batch carries pieces of lines; the call with the state carries whole lines.
		if (!State.IsEmpty() && !Entry.Text.EndsWith(TEXT("\n"), ESearchCase::CaseSensitive))
		{
			Entry.Text.AppendChar(TEXT('\n'));
		}
		Record->AppendOutput(Entry);
		AddToLog(std::move(Entry));

		if (!bLatestCleared)
		{
			LatestCommandOutput.Reset();
			bLatestCleared = true;
		}
		FString Tail = QelConsole::RightWithoutSplitting(Message.Text, MaxLatestOutput);
		LatestLength += Tail.Len();
		LatestCommandOutput.Emplace(std::move(Tail), Message.Level, Message.Category);
		while (LatestLength > MaxLatestOutput)
		{
			FString& Oldest = LatestCommandOutput[0].Text;
			// What stays of the oldest piece must not start with the second half of a pair.
			const int32 Kept = std::max(0, Oldest.Len() - (LatestLength - MaxLatestOutput));
			const int32 Cut = Oldest.Len() - QelConsole::RightWithoutSplitting(Oldest, Kept).Len();
			Oldest.RemoveAt(0, Cut);
			LatestLength -= Cut;
			if (Oldest.IsEmpty())
			{
				LatestCommandOutput.RemoveAt(0);
			}
		}
		++OutputRevision;
	}

	if (!bVisible && Toast && !Messages.IsEmpty())
	{
		Toast->Update(Id, *Record);
	}
	if (!State.IsEmpty())
	{
		Record->State = State;
	}
	++HistoryRevision;
	RequestSave();
}
