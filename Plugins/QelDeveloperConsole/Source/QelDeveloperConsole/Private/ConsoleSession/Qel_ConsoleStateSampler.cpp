/*
 * Turns declared states and console variables into rows that show what is away from its default or
 * cannot be read. Sample drives everything: a new player, world, registry or mask makes Build
 * clear the pass, Continue then fills Reads a slice at a time, and a round-robin loop visits reads
 * through ReadState or ReadVariable. Results land in Current, keyed by index into Reads, and
 * Entries is rebuilt from it when something changed. Those indices hold because Reads only grows
 * until the next Build. Preparation and visits share one start time, so a slow preparation leaves
 * less time for reading.
 */
#include "Qel_ConsoleStateSampler.h"

#include "AngelscriptManager.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/LexFromString.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleOrigin.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

#include <cmath>
#include <utility>

namespace
{
	const TCHAR* const UnavailableValue = TEXT("Unavailable");
	// Stands as the detail of a row whose reader ran without reporting, or could not be called for
	// lack of a context parameter.
	const TCHAR* const NothingReported = TEXT("No state was returned by the reader.");
	const TCHAR* const ActorsFailed = TEXT("Some actors could not be sampled.");
	const TCHAR* const ReaderDetail = TEXT("Current state from a read-only cheat reader.");
	const TCHAR* const StoredArgumentDetail = TEXT("Stored command argument; not the effective live state.");
	const TCHAR* const CVarDetail = TEXT("Process-wide CVar. Compared with its authored/project-config/constructor default; shared by single-process PIE worlds.");

	// Never splits a surrogate pair: the rows travel to the client and into JSON.
	FString Cut(const FString& Text)
	{
		return QelConsole::LeftWithoutSplitting(Text, FQel_ConsoleStateSampler::MaxText);
	}
}

// Equality depends on the kind, because the two texts may come from different writers. As Boolean,
// "1" equals "true"; as Number, "1" equals "1.0"; as any other kind, only letter case is ignored.
bool FQel_ConsoleStateSampler::StateValuesEqual(const FString& CurrentText, const FString& DefaultText, EQel_ConsoleStateKind Kind)
{
	if (Kind == EQel_ConsoleStateKind::Boolean)
	{
		return CurrentText.ToBool() == DefaultText.ToBool();
	}
	if (CurrentText.Equals(DefaultText, ESearchCase::IgnoreCase))
	{
		return true;
	}
	if (Kind == EQel_ConsoleStateKind::Number)
	{
		double CurrentNumber = 0.0;
		double DefaultNumber = 0.0;
		// Both texts must parse before the numbers decide; if one does not, the failed text
		// comparison above stands and the values differ.
		if (LexTryParseString(CurrentNumber, *CurrentText) && LexTryParseString(DefaultNumber, *DefaultText))
		{
			// NaN does not equal itself, so without the second test a NaN default would be
			// reported as changed even while the value is NaN.
			return CurrentNumber == DefaultNumber || (std::isnan(CurrentNumber) && std::isnan(DefaultNumber));
		}
	}
	return false;
}

// Returns true also when Build ran and no row came of it, since the rows of the previous pass are
// gone. False can mean that nothing changed or that the call was refused, and a refused call
// leaves Entries as they were.
bool FQel_ConsoleStateSampler::Sample(APlayerController* InPlayer, uint32 InMask, bool bServer)
{
	TRACE_CPUPROFILER_EVENT_SCOPE(DeveloperConsoleStateSample);
	if (bSampling || !FQel_ConsoleRuntime::IsEnabled() || !InPlayer || InMask == 0)
	{
		return false;
	}
	UWorld* PlayerWorld = InPlayer->GetWorld();
	UQel_ConsoleRegistry* CurrentRegistry = PlayerWorld ? QelConsole::DefinitionRegistry() : nullptr;
	if (!PlayerWorld || !CurrentRegistry)
	{
		return false;
	}
	// Readers run script code, which may drop the owner's pointer or sample again.
	const TSharedPtr<FQel_ConsoleStateSampler> KeepAlive = DoesSharedInstanceExist() ? TSharedPtr<FQel_ConsoleStateSampler>(AsShared()) : nullptr;
	// There is no return between here and the reset at the end. An exit added in between must
	// clear the flag, or every later call would be refused.
	bSampling = true;

	bool bChanged = false;
	const double Now = FPlatformTime::Seconds();
	// The targets are held weakly, so one that was destroyed reads as null and no longer matches,
	// which starts a new pass.
	if (Player.Get() != InPlayer || World.Get() != PlayerWorld || Registry.Get() != CurrentRegistry || !Mask.IsSet() || *Mask != InMask)
	{
		Build(InPlayer, InMask, CurrentRegistry);
		bChanged = true;
	}
	if (bBuilding)
	{
		Continue(InPlayer, bServer, CurrentRegistry, Now + PrepareSeconds);
	}

	// Capped by the length of the list so that one call does not go round twice; an empty list
	// gives zero visits and keeps the modulo below from dividing by zero.
	const int32 Visits = FMath::Min(Reads.Num(), MaxVisits);
	for (int32 Visit = 0; Visit < Visits && FPlatformTime::Seconds() < Now + VisitSeconds; ++Visit)
	{
		const int32 Index = NextRead;
		// Moved on before the read, so a slow or unfinished read does not hold up the ones behind
		// it. With 300 reads and enough time, the calls start at 0, 128, 256 and then 84.
		NextRead = (Index + 1) % Reads.Num();
		FStateRead& Read = Reads[Index];
		// Pending means not yet visited, not unfinished: an actor count that needs several visits
		// leaves PendingReads at its first one.
		if (Read.bPending)
		{
			Read.bPending = false;
			--PendingReads;
		}
		if (Read.NextReadTime.IsSet() && *Read.NextReadTime > Now)
		{
			continue;
		}
		TOptional<FReadResult> Result = Read.bCVar ? ReadVariable(Index, Now, bChanged) : ReadState(Index, InPlayer, Now);
		// Without a result the row in Current stays as it is, and for a state no next time is set,
		// so an unfinished actor count goes on at its next visit instead of waiting a second.
		if (!Result.IsSet())
		{
			continue;
		}
		// Reads is never resized while sampling, so the index still names this read after a reader call.
		Reads[Index].NextReadTime = Now + ReadInterval;
		if (!Result->Row.bAvailable || Result->bDiffers)
		{
			// Cut before the comparison below, because the stored row holds cut texts. Comparing
			// the full text of a long value would report a change at every read.
			Result->Row.Value = Cut(Result->Row.Value);
			Result->Row.DefaultValue = Cut(Result->Row.DefaultValue);
			const FQel_ConsoleStateEntry* Existing = Current.Find(Index);
			if (!Existing || *Existing != Result->Row)
			{
				Current.Add(Index, std::move(Result->Row));
				bChanged = true;
			}
		}
		else if (Current.Remove(Index) > 0)
		{
			bChanged = true;
		}
	}

	if (bChanged)
	{
		// Map order is not list order, so the indices are sorted to publish rows in sampling
		// order. With 130 rows in Current the 128 lowest indices are published and Omitted becomes
		// 2.
		TArray<int32> Indices;
		Current.GenerateKeyArray(Indices);
		Indices.Sort();
		Entries.Reset();
		for (int32 Position = 0; Position < Indices.Num() && Entries.Num() < MaxEntries; ++Position)
		{
			Entries.Add(Current[Indices[Position]]);
		}
		Omitted = FMath::Max(Current.Num() - Entries.Num(), 0);
	}
	bSampling = false;
	return bChanged;
}

// Keeps the work list and the current rows; a row is replaced or removed when its read comes round
// again. A pass still being built goes on from its cursors.
void FQel_ConsoleStateSampler::Refresh()
{
	check(IsInGameThread());
	for (FStateRead& Read : Reads)
	{
		Read.NextReadTime.Reset();
		// A half-finished actor count starts over, since its total would otherwise mix actors read
		// before and after the refresh.
		Read.LevelCursor = 0;
		Read.ActorCursor = 0;
		Read.MatchCount = 0;
		Read.bActorsFailed = false;
		Read.bPending = true;
	}
	NextRead = 0;
	PendingReads = Reads.Num();
}

// Only clears and records what the pass is for; Continue does the work under its budget.
// Everything keyed by index or tied to the old registry has to go together, as an old index would
// name another read in the new list.
void FQel_ConsoleStateSampler::Build(APlayerController* InPlayer, uint32 InMask, UQel_ConsoleRegistry* InRegistry)
{
	TRACE_CPUPROFILER_EVENT_SCOPE(DeveloperConsoleStateBuild);
	Player = InPlayer;
	World = InPlayer->GetWorld();
	Registry = InRegistry;
	Mask = InMask;

	Reads.Reset();
	Current.Reset();
	Readers.Reset();
	Entries.Reset();
	SeenStates.Reset();
	DeferredReads.Reset();
	Context.Reset();
	Inventory.Reset();
	CommandCursor = 0;
	StateCursor = 0;
	VariableCursor = 0;
	DeferredCursor = 0;
	NextRead = 0;
	PendingReads = 0;
	bBuilding = true;
}

// Works through three phases in order: command states, console variables, then the deferred reads.
// The cursors are members, so each call resumes where the last one stopped, and a phase begins
// only once the one before it is through.
void FQel_ConsoleStateSampler::Continue(APlayerController* InPlayer, bool bServer, UQel_ConsoleRegistry* InRegistry, double Deadline)
{
	TRACE_CPUPROFILER_EVENT_SCOPE(DeveloperConsoleStateBuild);
	const uint32 PassMask = Mask.Get(0);
	// One budget for all three phases, charged for skipped items too. Stepping past a command
	// costs an item as well, so a command with three states uses four of the 128.
	int32 Budget = MaxPreparedItems;
	auto CanWork = [&Budget, Deadline]()
	{
		return Budget > 0 && FPlatformTime::Seconds() < Deadline;
	};

	const APlayerController* Controller = QelConsole::ExecutionController(InPlayer);
	const bool bAuthority = Controller && Controller->GetLocalRole() == ROLE_Authority;

	const TArray<TObjectPtr<UQel_ConsoleCommandBuilder>>& Commands = InRegistry->Commands;
	while (CommandCursor < Commands.Num() && CanWork())
	{
		--Budget;
		const UQel_ConsoleCommandBuilder* Builder = Commands[CommandCursor].Get();
		if (!Builder || Builder->bInvalid || StateCursor >= Builder->States.Num())
		{
			++CommandCursor;
			StateCursor = 0;
			continue;
		}
		bool bServerRouted = QelConsole::IsServerCommand(Builder, nullptr);
		UQel_ConsoleStateBuilder* State = Builder->States[StateCursor].Get();
		// Advanced before the filters, so that every way of skipping a state still moves on.
		++StateCursor;
		if (!State || !State->bValid || State->Kind == EQel_ConsoleStateKind::CVar || SeenStates.Contains(State->Id))
		{
			continue;
		}
		// The state's own scope overrides the routing of its command; Inherit keeps the command's.
		if (State->Scope != EQel_ConsoleStateScope::Inherit)
		{
			bServerRouted = State->Scope == EQel_ConsoleStateScope::Server;
		}
		// A client reads its local states and, with authority, the server-routed ones too; the server reads
		// only the server-routed ones.
		if ((!bServer && bServerRouted && !bAuthority) || (bServer && !bServerRouted))
		{
			continue;
		}
		const EQel_ConsoleOrigin Origin = QelConsole::DefinitionOrigin(Builder,
			QelConsole::RegisteredByProject(Builder->TargetName) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal);
		const EQel_ConsoleStateCategory Category = State->StateCategory.Get(EQel_ConsoleStateCategory::Gameplay);
		if (!QelConsole::IncludesCategory(PassMask, Origin, Category))
		{
			continue;
		}
		// Recorded only after the filters, so a declaration that was skipped for its routing or
		// category does not block a later one with the same id.
		SeenStates.Add(State->Id);
		FStateRead Read;
		Read.Id = State->Id.ToString();
		Read.State = State;
		Read.Origin = Origin;
		Read.bServer = bServerRouted;
		Read.bPending = true;
		// Project states without an actor walk come first. Actor counts and states of other
		// origins wait until the project's console variables are listed, which also puts them last
		// in line for the places in Entries.
		if (!State->ActorClass && Origin == EQel_ConsoleOrigin::Project)
		{
			AddSource(std::move(Read));
		}
		else
		{
			DeferredReads.Add(std::move(Read));
		}
	}
	// The time is checked again so that fetching the inventory does not start after the deadline.
	if (CommandCursor < Commands.Num() || FPlatformTime::Seconds() >= Deadline)
	{
		return;
	}

	if (!Inventory)
	{
		Inventory = FQel_ConsoleCVarInventory::Get(InRegistry);
	}
	while (VariableCursor < Inventory->Num() && CanWork())
	{
		--Budget;
		FQel_ConsoleVariableEntry& Entry = (*Inventory)[VariableCursor];
		++VariableCursor;
		const FQel_ConsoleVariableMeta& Meta = FQel_ConsoleCVarInventory::Resolve(Entry, InRegistry);
		if (!QelConsole::IncludesCategory(PassMask, Meta.Origin, Meta.Category))
		{
			continue;
		}
		FStateRead Read;
		Read.Id = Entry.Name;
		Read.ConstructorValue = Entry.ConstructorValue;
		Read.ConfigDefault = Meta.ConfigDefault;
		Read.State = Meta.State;
		Read.Origin = Meta.Origin;
		Read.bCVar = true;
		Read.bServer = bServer;
		Read.bPending = true;
		if (Meta.Origin == EQel_ConsoleOrigin::Project)
		{
			AddSource(std::move(Read));
		}
		else
		{
			DeferredReads.Add(std::move(Read));
		}
	}
	// Starting on the deferred reads now would place them ahead of project variables still to
	// come.
	if (VariableCursor < Inventory->Num())
	{
		return;
	}

	while (DeferredCursor < DeferredReads.Num() && CanWork())
	{
		--Budget;
		// The moved-from element stays in the array, so the cursor has to pass it; the array is
		// emptied only when all are handed over.
		AddSource(std::move(DeferredReads[DeferredCursor]));
		++DeferredCursor;
	}
	if (DeferredCursor >= DeferredReads.Num())
	{
		DeferredReads.Reset();
		SeenStates.Reset();
		// From here on Sample skips preparation until Build starts another pass.
		bBuilding = false;
	}
}

// The read must arrive with bPending set, because PendingReads counts it here and Sample takes it
// off only for a pending read. Called before the visiting loop, so growing the array cannot
// invalidate a reference held there.
void FQel_ConsoleStateSampler::AddSource(FStateRead Read)
{
	Reads.Add(std::move(Read));
	++PendingReads;
}

// Fills what both kinds of read share and assumes the value is available; ReadState overwrites
// that with the reader's answer.
FQel_ConsoleStateEntry FQel_ConsoleStateSampler::StartRow(const FStateRead& Read) const
{
	FQel_ConsoleStateEntry Row;
	Row.Id = Cut(Read.Id);
	const UQel_ConsoleStateBuilder* State = Read.State.Get();
	Row.Label = State && !State->DisplayLabel.IsEmpty() ? Cut(State->DisplayLabel) : Row.Id;
	Row.Origin = Read.Origin;
	Row.bServer = Read.bServer;
	Row.bAvailable = true;
	return Row;
}

// Leaves its answer in the context instead of returning it. DefaultValue is not cleared here, that
// is up to ReadState.
void FQel_ConsoleStateSampler::CallReader(UFunction* Function, UObject* Reader)
{
	UQel_ConsoleStateContext* StateContext = Context.Get();
	// Reset before every call, so a silent reader counts as unavailable and does not repeat the
	// answer of the reader or actor before it.
	StateContext->bAvailable = false;
	StateContext->Kind = EQel_ConsoleStateKind::Unavailable;
	StateContext->Value = NothingReported;

	// Owns an initialised parameter block for the call and destroys its contents on the way out.
	const FStructOnScope Parms(Function);
	const FProperty* First = nullptr;
	for (TFieldIterator<FProperty> It(Function); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_Parm))
		{
			First = *It;
			break;
		}
	}
	const FObjectProperty* ContextParameter = CastField<FObjectProperty>(First);
	// Covers a function without parameters and one whose first parameter is no object; the reader
	// is not run then.
	if (!ContextParameter)
	{
		return;
	}
	ContextParameter->SetObjectPropertyValue_InContainer(Parms.GetStructMemory(), StateContext);
	// The scope puts the previous world context back on every way out.
	const FAngelscriptGameThreadScopeWorldContext WorldContext(StateContext);
	Reader->ProcessEvent(Function, Parms.GetStructMemory());
}

// Gives no result when the declaration, its reader class or the function is gone, or while an
// actor count is unfinished.
TOptional<FQel_ConsoleStateSampler::FReadResult> FQel_ConsoleStateSampler::ReadState(int32 Index, APlayerController* InPlayer, double Now)
{
	UQel_ConsoleStateBuilder* State = Reads[Index].State.Get();
	if (!IsValid(State) || !IsValid(State->ReaderClass.Get()))
	{
		return {};
	}
	UClass* ReaderClass = State->ReaderClass.Get();
	UFunction* Function = ReaderClass->FindFunctionByName(State->Reader);
	if (!Function)
	{
		return {};
	}
	if (!Context)
	{
		Context.Reset(NewObject<UQel_ConsoleStateContext>(GetTransientPackageAsObject()));
	}
	TStrongObjectPtr<UObject>* Found = Readers.Find(ReaderClass);
	if (!Found || !Found->IsValid())
	{
		Found = &Readers.Add(ReaderClass, TStrongObjectPtr<UObject>(NewObject<UObject>(Context.Get(), ReaderClass)));
	}
	// Held here: a reader call may run code that empties the map.
	const TStrongObjectPtr<UObject> Reader = *Found;
	const TStrongObjectPtr<UQel_ConsoleStateContext> StateContext = Context;
	StateContext->Player = InPlayer;
	StateContext->Actor = nullptr;
	// The context is shared by all readers, so a default left by the previous one would be taken
	// for this state's.
	StateContext->DefaultValue.Reset();

	if (!State->ActorClass)
	{
		CallReader(Function, Reader.Get());
	}
	else
	{
		// The cursors outlive the frame while levels stream and actors come and go, so every step checks
		// them against the lists as they are now.
		UClass* ActorClass = State->ActorClass.Get();
		UWorld* PlayerWorld = InPlayer->GetWorld();
		int32 Steps = 0;
		// The deadline is the one of the whole Sample call. An actor or the move to the next level
		// takes one step each: a single level of 2500 actors needs 2501 steps, so at least three
		// visits (1024, 1024 and 453).
		while (Steps < MaxActorSteps && FPlatformTime::Seconds() < Now + VisitSeconds)
		{
			FStateRead& Read = Reads[Index];
			const TArray<ULevel*>& Levels = PlayerWorld->GetLevels();
			if (Read.LevelCursor >= Levels.Num())
			{
				break;
			}
			++Steps;
			const ULevel* Level = Levels[Read.LevelCursor];
			if (!Level || Read.ActorCursor >= Level->Actors.Num())
			{
				++Read.LevelCursor;
				Read.ActorCursor = 0;
				continue;
			}
			AActor* Actor = Level->Actors[Read.ActorCursor];
			++Read.ActorCursor;
			if (!IsValid(Actor) || !Actor->GetClass()->IsChildOf(ActorClass))
			{
				continue;
			}
			StateContext->Actor = Actor;
			CallReader(Function, Reader.Get());
			FStateRead& Counted = Reads[Index];
			if (!StateContext->bAvailable || StateContext->Kind != EQel_ConsoleStateKind::Boolean)
			{
				// One actor without a Boolean answer spoils the total, as a count that leaves it
				// out would look exact. The walk still goes on to the end.
				Counted.bActorsFailed = true;
			}
			else if (StateContext->Value.ToBool())
			{
				++Counted.MatchCount;
			}
		}
		FStateRead& Read = Reads[Index];
		// Levels remain, so the cursors and the partial count stay for the next visit.
		if (Read.LevelCursor < PlayerWorld->GetLevels().Num())
		{
			return {};
		}
		StateContext->Actor = nullptr;
		if (Read.bActorsFailed)
		{
			StateContext->Unavailable(ActorsFailed);
		}
		else
		{
			StateContext->Number(Read.MatchCount);
		}
		// The next read counts from the first level again.
		Read.LevelCursor = 0;
		Read.ActorCursor = 0;
		Read.MatchCount = 0;
		Read.bActorsFailed = false;
	}

	// The reader may have run code that let the declaration go.
	State = Reads[Index].State.Get();
	if (!State)
	{
		return {};
	}
	FReadResult Result;
	Result.Row = StartRow(Reads[Index]);
	// An answer of another kind than the declared one counts as unavailable, as StateValuesEqual
	// would compare it by the wrong rules.
	Result.Row.bAvailable = StateContext->bAvailable && StateContext->Kind == State->Kind;
	// A default reported by the reader takes precedence over the declared baseline.
	Result.Row.DefaultValue = StateContext->DefaultValue.IsSet() ? *StateContext->DefaultValue : State->Baseline.Get(FString());
	Result.Row.Value = Result.Row.bAvailable ? StateContext->Value : FString(UnavailableValue);
	Result.Row.Detail = Result.Row.bAvailable ? FString(ReaderDetail) : StateContext->Value;
	Result.bDiffers = !StateValuesEqual(Result.Row.Value, Result.Row.DefaultValue, State->Kind);
	return Result;
}

// Looks the variable up by name at each read and keeps no pointer, because a variable can be
// unregistered between reads.
TOptional<FQel_ConsoleStateSampler::FReadResult> FQel_ConsoleStateSampler::ReadVariable(int32 Index, double Now, bool& bInOutChanged)
{
	FStateRead& Read = Reads[Index];
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(*Read.Id);
	if (!Variable || Variable->TestFlags(ECVF_Unregistered))
	{
		if (Current.Remove(Index) > 0)
		{
			bInOutChanged = true;
		}
		// Set here because Sample sets the time only for reads with a result; otherwise a missing
		// variable would be looked up at every visit.
		Read.NextReadTime = Now + ReadInterval;
		return {};
	}

	FReadResult Result;
	Result.Row = StartRow(Read);
	const EQel_ConsoleStateKind Kind = Variable->IsVariableBool() ? EQel_ConsoleStateKind::Boolean
		: (Variable->IsVariableInt() || Variable->IsVariableFloat()) ? EQel_ConsoleStateKind::Number
		: EQel_ConsoleStateKind::Text;
	Result.Row.Value = Variable->GetString();

	const UQel_ConsoleStateBuilder* State = Read.State.Get();
	// The default is chosen in order: the authored baseline, the project configuration, then the
	// variable's own default.
	const bool bAuthored = State && State->Baseline.IsSet();
	if (bAuthored)
	{
		Result.Row.DefaultValue = *State->Baseline;
	}
	else if (Read.ConfigDefault.IsSet())
	{
		Result.Row.DefaultValue = *Read.ConfigDefault;
	}
	else
	{
		Result.Row.DefaultValue = Variable->GetDefaultValue();
	}

	// Floats are compared as floats, not through the printed value, which may have lost digits.
	if (Variable->IsVariableFloat())
	{
		TOptional<float> DefaultNumber;
		if (bAuthored || Read.ConfigDefault.IsSet() || !Read.ConstructorValue.IsSet())
		{
			float Parsed = 0.0f;
			if (LexTryParseString(Parsed, *Result.Row.DefaultValue))
			{
				DefaultNumber = Parsed;
			}
		}
		else
		{
			DefaultNumber = *Read.ConstructorValue;
			// Nine significant digits are enough to tell any two floats apart: 0.1f is shown as
			// 0.100000001.
			Result.Row.DefaultValue = FString::Printf(TEXT("%.9g"), static_cast<double>(*Read.ConstructorValue));
		}
		const float Value = Variable->GetFloat();
		// A default that does not parse as a number leaves DefaultNumber unset, and the variable
		// then counts as changed.
		const bool bEqual = DefaultNumber.IsSet() && (Value == *DefaultNumber || (std::isnan(Value) && std::isnan(*DefaultNumber)));
		Result.bDiffers = !bEqual;
	}
	else
	{
		Result.bDiffers = !StateValuesEqual(Result.Row.Value, Result.Row.DefaultValue, Kind);
	}
	Result.Row.Detail = State && State->bStoredArgument ? StoredArgumentDetail : CVarDetail;
	return Result;
}
