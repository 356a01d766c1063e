// The console session of one local player: the typed line, the command history with its log, the
// favourites copy, the panel switches mirrored from the editor settings, and the state summary. The engine
// makes one per local player (when the console is enabled and no commandlet runs) and deinitializes it when
// the player goes. Hosts without the console's widgets may watch the output of every run through
// OnOutputReceived. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Misc/Guid.h"
#include "Qel_ConsoleRecord.h"
#include "Qel_ConsoleStateTypes.h"
#include "Qel_ConsoleTypes.h"
#include "Qel_ConsoleUIToggle.h"
#include "Qel_ConsoleValueContext.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtrTemplates.h"

class APlayerController;
class FQel_ConsoleExecutionToast;
class FQel_ConsoleStateSampler;
class SWidget;
class UQel_ConsoleInput;
class UQel_ConsoleInputLayer;
class UQel_ConsoleTransport;
class UQel_ConsoleView;
class UWorld;
struct FQel_ConsoleSaveSlotCache;

// Id, messages, state, and whether the output came from the server.
DECLARE_MULTICAST_DELEGATE_FourParams(FQel_ConsoleOutputReceived, const FString&, const TArray<FQel_ConsoleOutputMessage>&, const FString&, bool);

UCLASS()
class UQel_ConsoleSubsystem : public ULocalPlayerSubsystem
{
	GENERATED_BODY(UQel_ConsoleSubsystem, ULocalPlayerSubsystem)

	// Defined once, in Tests/Support/ConsoleSubsystemTestAccess.h.
	friend struct FQel_ConsoleSubsystemTestAccess;
	// The window closes the console for its shortcut and when focus leaves it; the input line completes the
	// selected suggestion for Right arrow.
	friend class UQel_ConsoleView;
	friend class SQel_ConsoleEditableText;

public:
	static constexpr int32 MaxHistory = 500;
	static constexpr int32 MaxCommandLength = 4096;
	static constexpr int32 LogSlots = 1000;
	static constexpr int32 MaxLogCharacters = 262144;
	static constexpr int32 MaxLatestOutput = 720;

	UQel_ConsoleSubsystem();
	~UQel_ConsoleSubsystem() override;

	// --- Reflected state, read by the console window's script side ---

	// The state summary is shown and sampled; mirrors the setting bShowStateSummary.
	UPROPERTY(BlueprintReadOnly)
	bool bStateSummary = true;
	UPROPERTY(BlueprintReadOnly)
	TArray<FQel_ConsoleStateEntry> StateEntries;
	UPROPERTY(BlueprintReadOnly)
	FString StateStatus;
	// Raised whenever the visible summary changes.
	UPROPERTY(BlueprintReadOnly)
	int32 StateRevision = 0;
	// The typed line.
	UPROPERTY(BlueprintReadOnly)
	FString Input;
	// One-line hint or error under the input.
	UPROPERTY(BlueprintReadOnly)
	FString Hint;
	UPROPERTY(BlueprintReadOnly)
	bool bHintError = false;
	UPROPERTY(BlueprintReadOnly)
	FString HelpCommand;
	UPROPERTY(BlueprintReadOnly)
	FString HelpArguments;
	UPROPERTY(BlueprintReadOnly)
	FString HelpDescription;
	UPROPERTY(BlueprintReadOnly)
	FString ActiveCommand;
	UPROPERTY(BlueprintReadOnly)
	FString ActiveArgument;
	UPROPERTY(BlueprintReadOnly)
	int32 SuggestionsRevision = 0;
	// Raised whenever History or a record in it changes.
	UPROPERTY(BlueprintReadOnly)
	int32 HistoryRevision = 0;
	// Raised once per output message taken into the log.
	UPROPERTY(BlueprintReadOnly)
	int32 OutputRevision = 0;
	// The last at most 720 characters of the most recent output batch.
	UPROPERTY(BlueprintReadOnly)
	TArray<FQel_ConsoleOutputMessage> LatestCommandOutput;
	// Executed commands, newest first, at most MaxHistory.
	UPROPERTY(BlueprintReadOnly)
	TArray<FQel_ConsoleRecord> History;
	// The history record whose command is in the input.
	UPROPERTY(BlueprintReadOnly)
	TOptional<FString> SelectedHistoryId;
	// A copy of the settings' FavouriteCommands.
	UPROPERTY(BlueprintReadOnly)
	TArray<FString> Favourites;
	// The selected suggestion row.
	UPROPERTY(BlueprintReadOnly)
	TOptional<int32> Selected;
	UPROPERTY(BlueprintReadWrite)
	int32 SuggestionOffset = 0;
	UPROPERTY(BlueprintReadWrite)
	int32 SuggestionPageSize = 5;
	UPROPERTY(BlueprintReadWrite)
	int32 HistoryOffset = 0;
	UPROPERTY(BlueprintReadWrite)
	int32 HistoryPageSize = 1;
	UPROPERTY(BlueprintReadWrite)
	int32 HistoryLineCount = 0;
	// The panel switches and behaviours below mirror the editor settings as of the last
	// ApplyPanelPreferences.
	UPROPERTY(BlueprintReadOnly)
	bool bLibrary = false;
	UPROPERTY(BlueprintReadOnly)
	bool bLog = false;
	UPROPERTY(BlueprintReadOnly)
	bool bCommon = true;
	// Scripts see it as bShowFavourites.
	UPROPERTY(BlueprintReadOnly)
	bool bFavourites = true;
	// Expanded panel height in UI units; the resize grip writes it while resizing.
	UPROPERTY(BlueprintReadWrite)
	float PanelHeight = 360.0f;
	UPROPERTY(BlueprintReadOnly)
	float BackgroundOpacity = 0.85f;
	// The console window is open.
	UPROPERTY(BlueprintReadOnly)
	bool bVisible = false;
	UPROPERTY(BlueprintReadOnly)
	bool bAutoCloseOnExecute = true;
	UPROPERTY(BlueprintReadOnly)
	bool bOverrideDefaultConsole = false;
	UPROPERTY(BlueprintReadOnly)
	bool bMaximized = false;
	UPROPERTY(BlueprintReadOnly)
	bool bAutoScrollToLatest = true;

	// Every call of Receive, as it arrives, whether or not a history record takes the output.
	FQel_ConsoleOutputReceived OnOutputReceived;

	// --- Lifecycle and panels ---

	// The session of the local player that the controller's active controller drives; none when the
	// console is disabled or there is no such player or session.
	UFUNCTION(BlueprintCallable)
	static UQel_ConsoleSubsystem* ForPlayer(APlayerController* Player);

	// The player controller of this session's local player in its world.
	APlayerController* Player() const;

	bool ShouldCreateSubsystem(UObject* Outer) const override;
	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// Opens the console when it is closed, closes it (giving focus back) when it is open.
	UFUNCTION(BlueprintCallable)
	void Toggle();
	UFUNCTION(BlueprintCallable)
	void Close();
	void CloseWithoutRestoringFocus();

	// Copies the panel and behaviour settings into the mirrored fields.
	UFUNCTION(BlueprintCallable)
	void ApplyPanelPreferences();
	// Each setter writes the settings default object, then ApplyPanelPreferences.
	UFUNCTION(BlueprintCallable)
	void SetPanelVisible(EQel_ConsoleUIToggle Panel, bool bValue);
	UFUNCTION(BlueprintCallable)
	void SetSidePanels(bool bShowCommon, bool bShowFavourites);
	UFUNCTION(BlueprintCallable)
	void SetMaximized(bool bValue);
	UFUNCTION(BlueprintCallable)
	void SetAutoCloseOnExecute(bool bValue);
	UFUNCTION(BlueprintCallable)
	void SetAutoScrollToLatest(bool bValue);
	UFUNCTION(BlueprintCallable)
	void SetStateSummary(bool bValue);
	// Called by the resize grip, which writes PanelHeight in between; the end saves it.
	void BeginPanelResize();
	void EndPanelResize();

	// The window's preferences popup is open.
	bool HasOpenPreferences() const;

	// The input widget that shows the line; called by UQel_ConsoleInput::BindConsole. A new one becomes the
	// layer's focus target and gets the line, the caret and the focus.
	void AttachInput(UQel_ConsoleInput* Input);
	// Keyboard focus to the attached input widget, when there is one.
	void FocusInput();
	// The attached input widget drops the next typed character (the letter of a chord just handled).
	void SuppressShortcutCharacter();

	// --- Execution and output intake ---

	// Runs an explicit user action and records it in history. Gameplay and automation use
	// UQel_ConsoleRegistry::Execute instead.
	UFUNCTION(BlueprintCallable)
	void Execute(const FString& Command, const FString& Source = TEXT("Console"), bool bKeepOpen = false);

	// Output for the history record Id: zero or more batches with an empty state, then the state.
	// bRemote is true when the output came from the server.
	void Receive(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool bRemote);

	// Where the line would run: "", "Server", "Local", "Command-defined | routing set by handler" or an
	// "Unavailable | ..." reason.
	UFUNCTION(BlueprintCallable)
	FString Describe(const FString& Command) const;
	// "NO WORLD", "SERVER", "CLIENT" or "STANDALONE".
	UFUNCTION(BlueprintCallable)
	FString GetContext() const;

	// --- History and log ---

	// Puts the record's command in the input; leaving the history later restores the typed line.
	UFUNCTION(BlueprintCallable)
	void SelectHistory(const FString& Id);

	// How long before now the ISO-8601 time Timestamp was, in whole units: "59s ago", "59m ago", "23h ago",
	// "1d ago"; a time in the future is "0s ago", and text that is no ISO-8601 time gives "".
	UFUNCTION(BlueprintCallable)
	static FString TimeAgo(const FString& Timestamp);

	UFUNCTION(BlueprintCallable)
	FString GetLog() const;
	UFUNCTION(BlueprintCallable)
	TArray<FQel_ConsoleOutputMessage> GetLogMessages() const;
	UFUNCTION(BlueprintCallable)
	int64 GetLogRevision() const;
	UFUNCTION(BlueprintCallable)
	FString GetLogTail() const;

	// --- History persistence ---

	// Writes this session's waiting records.
	UFUNCTION(BlueprintCallable)
	void Save();
	// The save files in the subfolders of Folder, as value options: what the last listing found, refreshed
	// in the background at most every ten seconds. Meant for value providers; nothing in the module calls it.
	TArray<FQel_ConsoleOption> GetSaveSlotOptions(const FString& Folder);

	// --- State summary ---

	// Advances the summary: samples this player's state locally and, on a network client, asks the server
	// for its rows. The script view calls it while the console is open, as often as it likes.
	UFUNCTION(BlueprintCallable)
	void UpdateStateSummary();
	// The server's answer to the state request Request.
	void ReceiveStates(const FGuid& Request, const TArray<FQel_ConsoleStateEntry>& Entries, int32 Omitted, bool bAvailable, bool bUnchanged);

	// --- Input line and keys (Qel_ConsoleInputLine.cpp) ---
	// The input widget reports every change of its text or caret. Ignored while the console is closed and
	// while the session pushes text into the widget itself (the widget echoes the push). A text over
	// MaxCommandLength is cut, with an error hint. Suggestions follow on the next tick, once per frame.
	void TextChanged(const FString& Text, int32 Caret);
	// The keys the open console handles itself: Tab (Shift+Tab is swallowed), Enter (Ctrl keeps the console
	// open), Escape, Up and Down. True when the key was handled.
	bool HandleKey(const class FKeyEvent& Event);
	// Completes the selected suggestion, walks the caret to the next token when one follows it, and otherwise
	// runs the line when resolution accepts it, or shows why not.
	UFUNCTION(BlueprintCallable)
	void SubmitInput(bool bKeepOpen = false);
	// The ghost text after the caret: what completing the selected suggestion would add.
	FString GetCompletionSuffix() const;
	// Puts a command (a clicked history or favourite entry) into the input, the caret at its end.
	UFUNCTION(BlueprintCallable)
	void Insert(const FString& Command);
	// Selects a suggestion row and writes it into the line; an index outside the rows is ignored.
	UFUNCTION(BlueprintCallable)
	void Select(int32 Row);

	// --- Suggestions, completion and favourites (Qel_ConsoleSuggestions.cpp, Qel_ConsoleSessionFavourites.cpp) ---
	// The option a suggestion row shows; a default option for an index outside the rows.
	UFUNCTION(BlueprintCallable)
	FQel_ConsoleOption GetSuggestion(int32 Row) const;
	UFUNCTION(BlueprintCallable)
	int32 GetSuggestionCount() const;
	// The query a value provider would receive for the argument under the caret.
	UFUNCTION(BlueprintCallable)
	FQel_ConsoleValueContext GetValueContext() const;
	// Forgets the catalogue, the argument options and the variable inventory, then updates the suggestions.
	UFUNCTION(BlueprintCallable)
	void Refresh();
	// The text by which favourites compare lines (see QelConsole::CommandIdentity).
	UFUNCTION(BlueprintCallable)
	FString GetCommandIdentity(const FString& Command) const;
	UFUNCTION(BlueprintCallable)
	EQel_ConsoleOrigin GetCommandOrigin(const FString& Command) const;
	// Whether the line calls what a favourite calls: lines compare by identity, not by text.
	UFUNCTION(BlueprintCallable)
	bool IsFavourite(const FString& Command) const;
	// Removes every favourite with the line's identity, or adds the line when there is none.
	UFUNCTION(BlueprintCallable)
	void ToggleFavourite(const FString& Command);

private:
	// --- Lifecycle and panels (Qel_ConsoleSubsystem.cpp) ---
	void CloseInternal(bool bRestoreFocus);
	// Replaces the input line and its caret.
	void ApplyInput(const FString& Text, int32 Caret);

	// --- Execution, output intake, history and log (Qel_ConsoleSessionExecution.cpp, Qel_ConsoleHistoryLog.cpp) ---
	// Keeps the newest MaxHistory records.
	void TrimHistory();
	// The first record of History whose Id equals Id ignoring case; null when there is none.
	FQel_ConsoleRecord* FindHistoryRecord(const FString& Id);
	// Puts the message at the end of the log, first dropping the oldest messages while the ring is full or
	// the message would take the log past MaxLogCharacters.
	void AddToLog(FQel_ConsoleOutputMessage&& Message);

	// --- History persistence (Qel_ConsoleHistoryStorage.cpp) ---
	// Schedules a delayed save of the waiting records.
	void RequestSave();
	// Reads earlier sessions' records, at most once every few seconds.
	void Load();
	// The records of the batch being written. The last save at shut-down writes them again, since nobody
	// waits for that batch's completion to put a failed one back among the waiting records.
	TSet<FString> SavingRecordIds;

	// --- State summary (Qel_ConsoleStateSummary.cpp) ---
	// Turns the sampled and received rows into StateEntries and StateStatus.
	void PublishStates();
	// Ends the running summary and tells the server.
	void StopStateSummary();

	// --- Input line and keys, private (Qel_ConsoleInputLine.cpp) ---
	// The token under completion, [CompletionStart, CompletionEnd) in Input; both equal CursorPosition when the
	// caret is in no token. Set by every suggestions update.
	int32 CompletionStart = 0;
	int32 CompletionEnd = 0;
	// Input and the caret as they were when the current completion cycle began: every step of the cycle
	// replaces the same span of that line, and rows rebuilt during the cycle are those of that line.
	FString CompletionBase;
	int32 CompletionCaret = 0;
	// The value of the row the player chose with Up or Down, which Enter keeps even when another row holds
	// exactly the typed value; kept across rebuilds of the rows while they still offer it, until the next edit.
	TOptional<FString> ChosenValue;
	// Writes the selected suggestion over the token under completion; bAdvance moves to the next row first
	// when a cycle is under way.
	void Complete(bool bAdvance);
	// The text completing Row inserts: its value, quoted when an argument is completed.
	FString CompletionValue(int32 Row) const;
	// After Tab: when another argument follows the one just completed, moves on to it.
	void AdvanceToNextArgument();
	// Up and Down without a selected suggestion: older and newer history records, then the typed line.
	void WalkHistory(bool bOlder);
	// Empties the suggestion rows and their selection.
	void ClearSuggestionRows();
	bool IsSuggestionsUpdatePending() const { return SuggestionsTicker.IsValid(); }

	// --- Suggestions and completion, private (Qel_ConsoleSuggestions.cpp) ---
	// The phases of one update, in order; the argument phases run only when an argument is typed.
	void UpdateSuggestions();
	// Empties the rows, the help fields and the hint; the token under completion starts at the caret.
	void ResetSuggestions(struct FQel_ConsoleSuggestionState& State, int32 Caret);
	// Builds the catalogue again when the world or the receivers' classes changed since the last build.
	void KeepCatalogueFresh(struct FQel_ConsoleSuggestionState& State, APlayerController* Controller);
	void RankCommandRows(struct FQel_ConsoleSuggestionState& State, const FString& Filter, struct FQel_ConsoleRankedRows& Ranked);
	// The entry, argument, providers and value context of the argument under the caret, and its help fields.
	void DescribeArgument(struct FQel_ConsoleSuggestionState& State, struct FQel_ConsoleArgumentQuery& Query);
	// Fetches the argument's options again when their key changed or their refresh interval passed; false
	// when a provider's script made an update of its own meanwhile, which then stands.
	bool FetchArgumentOptions(struct FQel_ConsoleSuggestionState& State, const struct FQel_ConsoleArgumentQuery& Query, const FString& Prefix);
	void RankArgumentRows(struct FQel_ConsoleSuggestionState& State, const struct FQel_ConsoleArgumentQuery& Query, const FString& Filter, struct FQel_ConsoleRankedRows& Ranked);
	// The ranked rows in bucket order become the rows shown. Selected is the row of the value a completion
	// cycle shows, else the player's choice while it is offered, else the first.
	void PublishRows(const struct FQel_ConsoleRankedRows& Ranked);
	// Selects the first row whose value equals Value ignoring case (CompletionValue's form when bCompleted);
	// false when no row has it.
	bool SelectRowOfValue(const FString& Value, bool bCompleted);
	void RequestOptionsUpdate();
	// The value of a suggestion row without the rest of its option; empty for an index outside the rows.
	FString GetSuggestionValue(int32 Row) const;
	// The catalogue entry a typed command name stands for (ignoring case; shadowed entries are never
	// found); null when there is none or no catalogue was built yet.
	const struct FQel_ConsoleCommand* FindCatalogueEntry(const FString& Name) const;
	// The next suggestions update builds the catalogue again (script reloads, Refresh).
	void ForgetCatalogue();
	// Made on first use; its types are private to the module.
	struct FQel_ConsoleSuggestionState& SuggestionState();
	TSharedPtr<struct FQel_ConsoleSuggestionState> Suggestions;
	// The identities IsFavourite compares (Qel_ConsoleSessionFavourites.cpp), made on first use.
	mutable TSharedPtr<struct FQel_ConsoleIdentityCache> Identities;

	// Folder of the persisted history.
	FString SaveRoot;
	// Records this session created; only these are ever written.
	TSet<FString> SessionRecordIds;
	// Records waiting to be written.
	TSet<FString> DirtyRecordIds;
	bool bSaveInFlight = false;
	bool bLoadInFlight = false;
	// Set first thing by Deinitialize; most operations then do nothing.
	bool bDeinitialized = false;
	// Platform seconds when the last history read started.
	TOptional<double> LastLoadTime;
	FTSTicker::FDelegateHandle SaveTicker;
	FTSTicker::FDelegateHandle SuggestionsTicker;
	FTSTicker::FDelegateHandle OptionsTicker;
	// Caret column in Input, 0 to its length.
	int32 CursorPosition = 0;
	// Set during ApplyInput, so that an input widget's echo of the pushed text is no edit.
	bool bApplyingInput = false;
	bool bCompleting = false;
	// The line typed before history browsing began.
	FString SavedInput;
	bool bPanelResizing = false;
	// The open console window, the layer that hosts it and the input line it attached.
	UPROPERTY(Transient)
	TObjectPtr<UQel_ConsoleView> View;
	UPROPERTY(Transient)
	TObjectPtr<UQel_ConsoleInputLayer> InputLayer;
	UPROPERTY(Transient)
	TObjectPtr<UQel_ConsoleInput> InputWidget;
	// The widget that had keyboard focus when the console opened.
	TWeakPtr<SWidget> PreviousFocus;
	// World and player controller for which the console is open.
	TWeakObjectPtr<UWorld> ConsoleWorld;
	TWeakObjectPtr<APlayerController> ConsolePlayer;
	// Made on first use.
	TSharedPtr<FQel_ConsoleExecutionToast> Toast;
	// The console log: a ring of LogSlots messages, sized when the first output arrives.
	TArray<FQel_ConsoleOutputMessage> LogRing;
	int32 LogHead = 0;
	int32 LogCount = 0;
	int32 LogCharacters = 0;
	// Cache of GetLog, for the OutputRevision it was built at.
	mutable FString LogText;
	mutable TOptional<int32> LogTextRevision;
	TSharedPtr<FQel_ConsoleSaveSlotCache> SaveSlotCache;
	FDelegateHandle FavouritesChangedHandle;
	FDelegateHandle ScriptReloadHandle;
	FDelegateHandle WorldTearDownHandle;
	// One element per suggestion row shown.
	TArray<TOptional<int32>> SuggestionRows;
	// The local state sampler; empty while no summary runs.
	TSharedPtr<FQel_ConsoleStateSampler> StateSampler;
	// The transport that received the last state request.
	TWeakObjectPtr<UQel_ConsoleTransport> StateTransport;
	// The running summary request and the category mask it runs with.
	TOptional<FGuid> StateRequest;
	TOptional<uint32> StateRequestMask;
	// Platform seconds: no local sample before NextStateSample, no server request before NextServerRequest.
	TOptional<double> NextStateSample;
	TOptional<double> NextServerRequest;
	TOptional<double> LastServerAnswer;
	TOptional<double> StateRequestStart;
	// The last server answer.
	TArray<FQel_ConsoleStateEntry> ServerStates;
	int32 ServerOmitted = 0;
	bool bServerStateAvailable = false;
	// A server request waits for its answer, sent at ServerRequestSent.
	bool bServerStatePending = false;
	TOptional<double> ServerRequestSent;
};
