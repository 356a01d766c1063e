// The console session's private state, for tests that check what its operations leave behind. One
// definition for every test binary: add accessors here rather than in a test file.
#pragma once

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleSubsystem.h"

struct FQel_ConsoleSubsystemTestAccess
{
	static const FString& SaveRoot(const UQel_ConsoleSubsystem& S) { return S.SaveRoot; }
	static TSet<FString>& SessionRecordIds(UQel_ConsoleSubsystem& S) { return S.SessionRecordIds; }
	static TSet<FString>& DirtyRecordIds(UQel_ConsoleSubsystem& S) { return S.DirtyRecordIds; }
	static bool SaveInFlight(const UQel_ConsoleSubsystem& S) { return S.bSaveInFlight; }
	static bool LoadInFlight(const UQel_ConsoleSubsystem& S) { return S.bLoadInFlight; }
	static bool Deinitialized(const UQel_ConsoleSubsystem& S) { return S.bDeinitialized; }
	static TOptional<double> LastLoadTime(const UQel_ConsoleSubsystem& S) { return S.LastLoadTime; }
	static bool SaveScheduled(const UQel_ConsoleSubsystem& S) { return S.SaveTicker.IsValid(); }
	static int32 CursorPosition(const UQel_ConsoleSubsystem& S) { return S.CursorPosition; }
	static const FString& SavedInput(const UQel_ConsoleSubsystem& S) { return S.SavedInput; }
	static bool PanelResizing(const UQel_ConsoleSubsystem& S) { return S.bPanelResizing; }
	static TArray<TOptional<int32>>& SuggestionRows(UQel_ConsoleSubsystem& S) { return S.SuggestionRows; }
	static int32 LogCharacters(const UQel_ConsoleSubsystem& S) { return S.LogCharacters; }
	static TSharedPtr<FQel_ConsoleExecutionToast>& Toast(UQel_ConsoleSubsystem& S) { return S.Toast; }
	static TSharedPtr<FQel_ConsoleStateSampler>& StateSampler(UQel_ConsoleSubsystem& S) { return S.StateSampler; }
	static TOptional<double>& NextStateSample(UQel_ConsoleSubsystem& S) { return S.NextStateSample; }
	static const TOptional<FGuid>& StateRequest(const UQel_ConsoleSubsystem& S) { return S.StateRequest; }
	static void StopStateSummary(UQel_ConsoleSubsystem& S) { S.StopStateSummary(); }

	// Opens the session for its player without a window: for tests of the session alone.
	static void MarkOpen(UQel_ConsoleSubsystem& S)
	{
		S.bVisible = true;
		S.ConsolePlayer = S.Player();
		S.ConsoleWorld = S.GetWorld();
	}

	static void ApplyInput(UQel_ConsoleSubsystem& S, const FString& Text, int32 Caret) { S.ApplyInput(Text, Caret); }
	// True while the subsystem pushes text into its input widget, which echoes it back through TextChanged.
	static bool& ApplyingInput(UQel_ConsoleSubsystem& S) { return S.bApplyingInput; }
	static bool SuggestionsPending(const UQel_ConsoleSubsystem& S) { return S.SuggestionsTicker.IsValid(); }
	static bool Completing(const UQel_ConsoleSubsystem& S) { return S.bCompleting; }
	static void UpdateSuggestions(UQel_ConsoleSubsystem& S) { S.UpdateSuggestions(); }
	static int32 CompletionStart(const UQel_ConsoleSubsystem& S) { return S.CompletionStart; }
	static int32 CompletionEnd(const UQel_ConsoleSubsystem& S) { return S.CompletionEnd; }
	static bool OptionsUpdatePending(const UQel_ConsoleSubsystem& S) { return S.OptionsTicker.IsValid(); }
	// The suggestion caches (Private/Qel_ConsoleSuggestions.h); null before the first update.
	static FQel_ConsoleSuggestionState* Suggestions(UQel_ConsoleSubsystem& S) { return S.Suggestions.Get(); }
	static void ForgetCatalogue(UQel_ConsoleSubsystem& S) { S.ForgetCatalogue(); }
	static void TrimHistory(UQel_ConsoleSubsystem& S) { S.TrimHistory(); }
	static void RequestSave(UQel_ConsoleSubsystem& S) { S.RequestSave(); }
	static void Load(UQel_ConsoleSubsystem& S) { S.Load(); }

	// The open window, its layer and its input line.
	static UQel_ConsoleView* View(const UQel_ConsoleSubsystem& S) { return S.View; }
	static UQel_ConsoleInputLayer* InputLayer(const UQel_ConsoleSubsystem& S) { return S.InputLayer; }
	static UQel_ConsoleInput* InputWidget(const UQel_ConsoleSubsystem& S) { return S.InputWidget; }
	static void CloseInternal(UQel_ConsoleSubsystem& S, bool bRestoreFocus) { S.CloseInternal(bRestoreFocus); }
};
