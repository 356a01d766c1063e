// The rows of the state summary for one player and one category mask: every declared state and every console
// variable of an included category whose value differs from its default, or that cannot be read. Called again
// and again while the summary runs, so no call costs much more than a millisecond: the work list is prepared
// incrementally, each read is repeated at most once a second, and a call visits at most 128 reads.
// Owners hold it through a shared pointer and read Entries and Omitted (and bBuilding, PendingReads) after
// Sample. Game thread only; reader calls run script code synchronously inside Sample.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleStateTypes.h"
#include "Qel_ConsoleTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

class APlayerController;
class UClass;
class UFunction;
class UObject;
class UQel_ConsoleRegistry;
class UQel_ConsoleStateBuilder;
class UQel_ConsoleStateContext;
class UWorld;

// Shared from this only so that a reader that drops the owner's pointer mid-call cannot free the sampler
// under the running Sample.
class FQel_ConsoleStateSampler : public TSharedFromThis<FQel_ConsoleStateSampler>
{
public:
	static constexpr int32 MaxEntries = 128;
	static constexpr int32 MaxVisits = 128;
	static constexpr int32 MaxPreparedItems = 128;
	static constexpr int32 MaxActorSteps = 1024;
	static constexpr int32 MaxText = 160;
	static constexpr double PrepareSeconds = 0.0005;
	static constexpr double VisitSeconds = 0.001;
	static constexpr double ReadInterval = 1.0;

	// One item of the work list.
	struct FStateRead
	{
		// The state's id text, or the console variable's name.
		FString Id;
		// Console variables only: the engine configuration's default.
		TOptional<FString> ConfigDefault;
		// Console variables only: the float captured when the inventory was built.
		TOptional<float> ConstructorValue;
		// The declared state; for a console variable its attached CVar state, if any.
		TWeakObjectPtr<UQel_ConsoleStateBuilder> State;
		EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal;
		bool bCVar = false;
		bool bServer = false;
		// Platform seconds before which the read is not repeated.
		TOptional<double> NextReadTime;
		// Progress of an actor count, kept between calls.
		int32 LevelCursor = 0;
		int32 ActorCursor = 0;
		int32 MatchCount = 0;
		bool bActorsFailed = false;
		// Not yet visited since the pass was built or refreshed.
		bool bPending = false;
	};

	// Advances the pass; true when Entries changed.
	bool Sample(APlayerController* InPlayer, uint32 InMask, bool bServer);

	// Makes every read due again, so that the summary shows a command's effect at once.
	void Refresh();

	static bool StateValuesEqual(const FString& Current, const FString& Default, EQel_ConsoleStateKind Kind);

	bool bBuilding = false;
	int32 CommandCursor = 0;
	int32 StateCursor = 0;
	int32 VariableCursor = 0;
	int32 DeferredCursor = 0;
	TSet<FName> SeenStates;
	// Reads that go to the end of the work list.
	TArray<FStateRead> DeferredReads;
	TSharedPtr<TArray<FQel_ConsoleVariableEntry>> Inventory;
	TWeakObjectPtr<APlayerController> Player;
	TWeakObjectPtr<UWorld> World;
	TWeakObjectPtr<UQel_ConsoleRegistry> Registry;
	// The work list, in sampling order.
	TArray<FStateRead> Reads;
	// Index into Reads to the row of a read that is non-default or unavailable.
	TMap<int32, FQel_ConsoleStateEntry> Current;
	TStrongObjectPtr<UQel_ConsoleStateContext> Context;
	// One reader object per reader class, its outer the context.
	TMap<TWeakObjectPtr<UClass>, TStrongObjectPtr<UObject>> Readers;
	// The published rows: Current in index order, at most MaxEntries.
	TArray<FQel_ConsoleStateEntry> Entries;
	TOptional<uint32> Mask;
	int32 NextRead = 0;
	int32 PendingReads = 0;
	// Rows of Current that did not fit into Entries.
	int32 Omitted = 0;

private:
	struct FReadResult
	{
		FQel_ConsoleStateEntry Row;
		bool bDiffers = false;
	};

	void Build(APlayerController* InPlayer, uint32 InMask, UQel_ConsoleRegistry* InRegistry);
	void Continue(APlayerController* InPlayer, bool bServer, UQel_ConsoleRegistry* InRegistry, double Deadline);
	void AddSource(FStateRead Read);

	TOptional<FReadResult> ReadState(int32 Index, APlayerController* InPlayer, double Now);
	TOptional<FReadResult> ReadVariable(int32 Index, double Now, bool& bInOutChanged);
	void CallReader(UFunction* Function, UObject* Reader);
	FQel_ConsoleStateEntry StartRow(const FStateRead& Read) const;

	// Set while Sample runs: a reader that samples again gets nothing instead of rebuilding the work list
	// under the running loop.
	bool bSampling = false;
};
