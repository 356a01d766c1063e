// The session's lifecycle, its panels, the input line's text and caret, and the relative time of a record.
// Elsewhere: the keys and completion (Qel_ConsoleInputLine.cpp), the suggestions (Qel_ConsoleSuggestions.cpp),
// execution and output intake (Qel_ConsoleSessionExecution.cpp), the history and its log
// (Qel_ConsoleHistoryLog.cpp), the history files (Qel_ConsoleHistoryStorage.cpp) and the state summary
// (Qel_ConsoleStateSummary.cpp).
#include "Qel_ConsoleSubsystem.h"

#include "Blueprint/UserWidget.h"
#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Components/MenuAnchor.h"
#include "Engine/Console.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/DateTime.h"
#include "Misc/Paths.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleExecutionToast.h"
#include "Qel_ConsoleFavourites.h"
#include "Qel_ConsoleRecordStates.h"
#include "Qel_ConsoleRun.h"
#include "Framework/Application/SlateApplication.h"
#include "Qel_ConsoleInputLayer.h"
#include "Qel_ConsoleStateSampler.h"
#include "Qel_ConsoleSuggestions.h"
#include "Qel_ConsoleView.h"
#include "UObject/ReflectionRegistration.h"
#include "Widgets/SViewport.h"

#include <algorithm>

UQel_ConsoleSubsystem::UQel_ConsoleSubsystem() = default;

// Out of line: the shared objects' types are private to the module.
UQel_ConsoleSubsystem::~UQel_ConsoleSubsystem() = default;

// Returns null when the console is disabled, when there is no active controller, or when that
// controller has no local player, as for a remote player's controller on a server. Callers have to
// check. The lookup goes through ActiveController(), so the session belongs to that controller's
// local player.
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

// Looked up anew on each call, because travel can give the local player another controller.
// UpdateStateSummary() compares the result with ConsolePlayer to notice exactly that.
APlayerController* UQel_ConsoleSubsystem::Player() const
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	return LocalPlayer ? LocalPlayer->GetPlayerController(GetWorld()) : nullptr;
}

// Commandlets and disabled builds get no subsystem at all, so ForPlayer() yields null there
// instead of an idle session.
bool UQel_ConsoleSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return FQel_ConsoleRuntime::IsEnabled() && !IsRunningCommandlet();
}

// The favourites are read once and then refreshed by the listener. The three handles are kept
// because Deinitialize() removes the listeners by them; the weak lambdas also stay silent once
// this object is gone. Load() comes last, after the save root and the panel flags are set.
void UQel_ConsoleSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	SaveRoot = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("DeveloperConsole/v1"));
	Favourites = FQel_ConsoleFavourites::Get();
	FavouritesChangedHandle = FQel_ConsoleFavourites::OnChanged().AddWeakLambda(this, [this]
		{
			Favourites = FQel_ConsoleFavourites::Get();
		});
	ApplyPanelPreferences();
	WorldTearDownHandle = FWorldDelegates::OnWorldBeginTearDown.AddWeakLambda(this, [this](UWorld* World)
		{
			// ConsoleWorld is empty while the console is closed, so the null check keeps a null
			// world from matching it. Closing at the start of the teardown lets the widgets go
			// while their world still exists.
			if (World && World == ConsoleWorld.Get())
			{
				CloseInternal(true);
			}
			// The toast can be showing with the console closed, so it is matched against its own
			// world and not against ConsoleWorld.
			if (Toast && World && Toast->GetWorld() == World)
			{
				Toast->Hide();
			}
		});
	ScriptReloadHandle = FAngelscriptClassGenerator::OnPostReload.AddWeakLambda(this, [this](bool)
		{
			// A reload can replace the script classes and functions that the sampler and the
			// catalogue were built from. Both are dropped; the next UpdateStateSummary() builds a
			// new sampler under a new request id.
			StopStateSummary();
			ForgetCatalogue();
			RequestOptionsUpdate();
		});
	Load();
}

// The flag goes up first because CloseInternal() reads it: with it set, no focus is restored and
// the close does not save. The one save happens at the end, once the history is in its final form.
void UQel_ConsoleSubsystem::Deinitialize()
{
	bDeinitialized = true;
	Toast.Reset();
	FQel_ConsoleFavourites::OnChanged().Remove(FavouritesChangedHandle);
	FWorldDelegates::OnWorldBeginTearDown.Remove(WorldTearDownHandle);
	FAngelscriptClassGenerator::OnPostReload.Remove(ScriptReloadHandle);
	FavouritesChangedHandle.Reset();
	WorldTearDownHandle.Reset();
	ScriptReloadHandle.Reset();
	CloseInternal(true);
	// A record still unfinished now can get no result from this session. It is marked interrupted,
	// so a later load does not show it as running, and its id is noted as dirty before the save.
	for (FQel_ConsoleRecord& Record : History)
	{
		if (QelConsole::IsUnfinishedRecordState(Record.State))
		{
			Record.State = QelConsole::RecordInterrupted;
			DirtyRecordIds.Add(Record.Id);
		}
	}
	Save();
}

namespace
{
	const TCHAR* const ViewClassPath = TEXT("/Script/Angelscript.DeveloperConsoleView");
	const TCHAR* const LayerClassPath = TEXT("/Script/Angelscript.DeveloperConsoleInputLayer");
	// Above the game's widgets and the execution toast.
	constexpr int32 ConsoleZOrder = 10000;

	// Finds only classes that are already loaded, and loads nothing. A class of the wrong base
	// counts as absent, which makes the typed CreateWidget calls in Toggle() valid.
	UClass* FindScriptClass(const TCHAR* Path, const UClass* Base)
	{
		UClass* Class = Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, Path));
		return Class && Class->IsChildOf(Base) ? Class : nullptr;
	}
}

// Closes an open console, else opens one. All steps that can fail come before bVisible is set, so
// an early return leaves the console closed. The opening order matters: widgets, then the
// remembered world, player and focus, then the flag, and only then the layer on screen.
void UQel_ConsoleSubsystem::Toggle()
{
	if (bVisible)
	{
		CloseInternal(true);
		return;
	}
	if (Toast)
	{
		Toast->Hide();
	}
	APlayerController* Controller = Player();
	if (!Controller)
	{
		return;
	}
	// The window is the game's script: a project without it (or with classes of another base) has no console
	// window, and that is no error.
	UClass* ViewClass = FindScriptClass(ViewClassPath, UQel_ConsoleView::StaticClass());
	UClass* LayerClass = FindScriptClass(LayerClassPath, UQel_ConsoleInputLayer::StaticClass());
	if (!ViewClass || !LayerClass)
	{
		return;
	}
	ApplyPanelPreferences();
	Load();
	View = CreateWidget<UQel_ConsoleView>(Controller, ViewClass);
	if (!View)
	{
		return;
	}
	InputLayer = CreateWidget<UQel_ConsoleInputLayer>(Controller, LayerClass);
	if (!InputLayer)
	{
		// The view is useless without its layer; dropping it here keeps a later CloseInternal() or
		// HasOpenPreferences() from finding a view that was never shown.
		View = nullptr;
		return;
	}
	InputLayer->SetView(View);
	// The layer may be deactivated from outside this class, and the session then has to close with
	// it. The check on bVisible keeps CloseInternal(), which deactivates the layer itself, from
	// being entered a second time.
	InputLayer->OnDeactivated().AddWeakLambda(this, [this]
		{
			if (bVisible)
			{
				CloseInternal(true);
			}
		});
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	UGameViewportClient* Viewport = LocalPlayer ? LocalPlayer->ViewportClient.Get() : nullptr;
	// The engine's own console, if open, is sent back to its closed state so that two consoles do
	// not compete for the keyboard.
	if (Viewport && Viewport->ViewportConsole && Viewport->ViewportConsole->ConsoleState != NAME_None)
	{
		Viewport->ViewportConsole->FakeGotoState(NAME_None);
	}
	View->Console = this;
	// These two tie the session to one world and one controller. The teardown listener closes the
	// console for this world only, and UpdateStateSummary() stops the summary when either no
	// longer matches.
	ConsoleWorld = Controller->GetWorld();
	ConsolePlayer = Controller;
	// Has to be taken before the layer is shown, because attaching the input moves the focus to
	// the console and the earlier owner could no longer be found.
	PreviousFocus = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetKeyboardFocusedWidget() : nullptr;
	bVisible = true;
	// The view draws for the first time in here, with its console set, and attaches its input.
	InputLayer->AddToPlayerScreen(ConsoleZOrder);
	InputLayer->ActivateWidget();
	SuggestionState().OptionsKey.Reset();
	UpdateSuggestions();
}

void UQel_ConsoleSubsystem::Close()
{
	CloseInternal(true);
}

void UQel_ConsoleSubsystem::CloseWithoutRestoringFocus()
{
	CloseInternal(false);
}

// May be called with the console already closed: a running resize, the summary and the tickers are
// ended in either case, and the rest is skipped. The state is cleared before the widgets are told,
// since their callbacks can come back into this class.
void UQel_ConsoleSubsystem::CloseInternal(bool bRestoreFocus)
{
	// Comes first so that a height still being dragged is stored in the settings before the view
	// goes.
	EndPanelResize();
	StopStateSummary();
	FTSTicker::GetCoreTicker().RemoveTicker(SuggestionsTicker);
	FTSTicker::GetCoreTicker().RemoveTicker(OptionsTicker);
	SuggestionsTicker.Reset();
	OptionsTicker.Reset();
	if (!bVisible)
	{
		return;
	}
	bVisible = false;
	// Kept in a local so that View is already null while the layer is being removed, yet the view
	// can still be shut down afterwards.
	UQel_ConsoleView* ClosingView = View;
	View = nullptr;
	InputWidget = nullptr;
	ConsoleWorld.Reset();
	if (UQel_ConsoleInputLayer* Layer = InputLayer)
	{
		// Its deactivation listener finds the console closed already.
		Layer->DeactivateWidget();
		Layer->RemoveFromParent();
		InputLayer = nullptr;
	}
	if (ClosingView)
	{
		ClosingView->Shutdown();
	}
	ConsolePlayer.Reset();
	const UWorld* World = GetWorld();
	// During shutdown or world teardown the widgets are going away too, so no focus is given back
	// then.
	if (bRestoreFocus && !bDeinitialized && World && !World->bIsTearingDown && FSlateApplication::IsInitialized())
	{
		const TSharedPtr<SWidget> Previous = PreviousFocus.Pin();
		// The earlier widget may have been destroyed while the console was open, or may refuse the
		// focus. The game viewport takes it in both cases, so the keyboard does not stay with a
		// removed widget.
		if (!Previous || !FSlateApplication::Get().SetKeyboardFocus(Previous, EFocusCause::SetDirectly))
		{
			const ULocalPlayer* LocalPlayer = GetLocalPlayer();
			const UGameViewportClient* Viewport = LocalPlayer ? LocalPlayer->ViewportClient.Get() : nullptr;
			if (const TSharedPtr<SViewport> ViewportWidget = Viewport ? Viewport->GetGameViewportWidget() : nullptr)
			{
				FSlateApplication::Get().SetKeyboardFocus(ViewportWidget, EFocusCause::SetDirectly);
			}
		}
	}
	PreviousFocus.Reset();
	// Deinitialize() saves by itself, after it has marked the unfinished records; saving here as
	// well would write them too early.
	if (!bDeinitialized)
	{
		Save();
	}
}

// The settings object is the source of truth and the members are copies for the view to read.
// Setters therefore change the settings and call this, since a value written only to a member
// would be lost at the next call.
void UQel_ConsoleSubsystem::ApplyPanelPreferences()
{
	const UQel_ConsoleEditorSettings* Settings = GetDefault<UQel_ConsoleEditorSettings>();
	bLibrary = Settings->bShowHistory;
	bLog = Settings->bShowLog;
	bCommon = Settings->bShowCommon;
	bFavourites = Settings->bShowFavourites;
	// Compares the old flag with the new setting, so it must stay above the assignment below. Only
	// a switch from on to off stops the summary; for off to on nothing starts here, as the next
	// UpdateStateSummary() does that.
	if (bStateSummary && !Settings->bShowStateSummary)
	{
		StopStateSummary();
	}
	bStateSummary = Settings->bShowStateSummary;
	bAutoCloseOnExecute = Settings->bAutoCloseOnExecute;
	bOverrideDefaultConsole = Settings->bOverrideDefaultConsole;
	bMaximized = Settings->bMaximized;
	bAutoScrollToLatest = Settings->bAutoScrollToLatest;
	BackgroundOpacity = Settings->GetBackgroundOpacity();
	// The grip owns the height while it drags.
	if (!bPanelResizing)
	{
		PanelHeight = Settings->PanelHeight;
	}
}

// The common path of the single-panel setters: write the toggle to the settings, then copy
// everything back into the members.
void UQel_ConsoleSubsystem::SetPanelVisible(EQel_ConsoleUIToggle Panel, bool bValue)
{
	GetMutableDefault<UQel_ConsoleEditorSettings>()->SetToggle(Panel, bValue);
	ApplyPanelPreferences();
}

void UQel_ConsoleSubsystem::SetSidePanels(bool bShowCommon, bool bShowFavourites)
{
	// Both toggles are written before the one refresh, so the members take on the two values
	// together.
	UQel_ConsoleEditorSettings* Settings = GetMutableDefault<UQel_ConsoleEditorSettings>();
	Settings->SetToggle(EQel_ConsoleUIToggle::Common, bShowCommon);
	Settings->SetToggle(EQel_ConsoleUIToggle::Favourites, bShowFavourites);
	ApplyPanelPreferences();
}

void UQel_ConsoleSubsystem::SetMaximized(bool bValue)
{
	SetPanelVisible(EQel_ConsoleUIToggle::Maximize, bValue);
}

void UQel_ConsoleSubsystem::SetAutoCloseOnExecute(bool bValue)
{
	SetPanelVisible(EQel_ConsoleUIToggle::AutoClose, bValue);
}

void UQel_ConsoleSubsystem::SetAutoScrollToLatest(bool bValue)
{
	SetPanelVisible(EQel_ConsoleUIToggle::AutoScroll, bValue);
}

void UQel_ConsoleSubsystem::SetStateSummary(bool bValue)
{
	SetPanelVisible(EQel_ConsoleUIToggle::StateSummary, bValue);
}

// While the flag is set, ApplyPanelPreferences() leaves PanelHeight alone, so a preference changed
// in mid-drag does not make the panel jump.
void UQel_ConsoleSubsystem::BeginPanelResize()
{
	bPanelResizing = true;
}

// Does nothing without a running resize, which lets CloseInternal() call it unconditionally.
// Otherwise the dragged height goes from the member to the settings; without that step the next
// ApplyPanelPreferences() would bring back the old height.
void UQel_ConsoleSubsystem::EndPanelResize()
{
	if (!bPanelResizing)
	{
		return;
	}
	bPanelResizing = false;
	UQel_ConsoleEditorSettings* Settings = GetMutableDefault<UQel_ConsoleEditorSettings>();
	Settings->PanelHeight = PanelHeight;
	Settings->SavePreference(FName(TEXT("PanelHeight")), true);
}

bool UQel_ConsoleSubsystem::HasOpenPreferences() const
{
	return View && View->Preferences && View->Preferences->IsOpen();
}

// The text and the caret live in the subsystem, so a newly built widget is filled from them and
// typing goes on where it was. Null detaches the input and clears the layer's focus target.
void UQel_ConsoleSubsystem::AttachInput(UQel_ConsoleInput* Widget)
{
	// Attaching the same widget again must have no effect, or each repeat would reset its text and
	// take the focus.
	if (Widget == InputWidget)
	{
		return;
	}
	InputWidget = Widget;
	if (InputLayer)
	{
		InputLayer->FocusTarget = Widget;
	}
	if (Widget)
	{
		Widget->SetInput(Input, CursorPosition);
		Widget->Focus();
	}
}

void UQel_ConsoleSubsystem::FocusInput()
{
	if (InputWidget)
	{
		InputWidget->Focus();
	}
}

void UQel_ConsoleSubsystem::SuppressShortcutCharacter()
{
	if (InputWidget)
	{
		InputWidget->SuppressShortcutCharacter();
	}
}

// Replaces the whole input line from code, as opposed to typing. bApplyingInput is up for the
// duration, so code reached from the widget or the suggestions can tell such a push from the
// user's edits.
void UQel_ConsoleSubsystem::ApplyInput(const FString& Text, int32 Caret)
{
	// Restored on the way out: pushes may nest.
	const bool bWasApplying = bApplyingInput;
	bApplyingInput = true;
	// Must run before Input is overwritten, since it compares the old text with the new. Another
	// text no longer stands for the selected history record; a difference in case alone keeps the
	// selection.
	if (!Text.Equals(Input, ESearchCase::IgnoreCase) && SelectedHistoryId.IsSet())
	{
		SelectedHistoryId.Reset();
	}
	Input = Text;
	// Clamped against the new text, so it follows the assignment: a caret of 9 in a text of 4
	// characters becomes 4.
	CursorPosition = FMath::Clamp(Caret, 0, Input.Len());
	if (InputWidget)
	{
		InputWidget->SetInput(Input, CursorPosition);
		InputWidget->Focus();
	}
	// Completion state belongs to the replaced text and is cleared before the suggestions are
	// computed for the new one.
	bCompleting = false;
	ChosenValue.Reset();
	UpdateSuggestions();
	bApplyingInput = bWasApplying;
}

// Expects an ISO 8601 timestamp in UTC, as it is compared with UtcNow(). Text that does not parse
// gives an empty string, and a time in the future counts as "0s ago".
FString UQel_ConsoleSubsystem::TimeAgo(const FString& Timestamp)
{
	FDateTime Then;
	if (!FDateTime::ParseIso8601(*Timestamp, Then))
	{
		return FString();
	}
	// Whole seconds, truncated; clocks that disagree slightly must not show a negative age.
	const int64 Seconds = std::max<int64>(0, (FDateTime::UtcNow() - Then).GetTicks()) / ETimespan::TicksPerSecond;
	// The units are cut, not rounded: 59 seconds is "59s ago", 3599 is "59m ago", 86399 is "23h
	// ago" and 90000 is "1d ago". Days are the largest unit.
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
	// Scripts may write only the paging fields, the line count and PanelHeight. The rest is
	// read-only for them, so changes go through the functions that also refresh what depends on
	// the value.
	constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	constexpr EPropertyFlags ReadWrite = CPF_BlueprintVisible;
	Class.Property(TEXT("bStateSummary"), &ThisClass::bStateSummary, ReadOnly);
	Class.Property(TEXT("StateEntries"), &ThisClass::StateEntries, ReadOnly);
	Class.Property(TEXT("StateStatus"), &ThisClass::StateStatus, ReadOnly);
	// Goes up whenever the published rows or the status change, including when StopStateSummary()
	// clears them. A view can compare this number instead of the rows.
	Class.Property(TEXT("StateRevision"), &ThisClass::StateRevision, ReadOnly);
	Class.Property(TEXT("Input"), &ThisClass::Input, ReadOnly);
	Class.Property(TEXT("Hint"), &ThisClass::Hint, ReadOnly);
	Class.Property(TEXT("bHintError"), &ThisClass::bHintError, ReadOnly);
	Class.Property(TEXT("HelpCommand"), &ThisClass::HelpCommand, ReadOnly);
	Class.Property(TEXT("HelpArguments"), &ThisClass::HelpArguments, ReadOnly);
	Class.Property(TEXT("HelpDescription"), &ThisClass::HelpDescription, ReadOnly);
	Class.Property(TEXT("ActiveCommand"), &ThisClass::ActiveCommand, ReadOnly);
	Class.Property(TEXT("ActiveArgument"), &ThisClass::ActiveArgument, ReadOnly);
	Class.Property(TEXT("SuggestionsRevision"), &ThisClass::SuggestionsRevision, ReadOnly);
	Class.Property(TEXT("HistoryRevision"), &ThisClass::HistoryRevision, ReadOnly);
	Class.Property(TEXT("OutputRevision"), &ThisClass::OutputRevision, ReadOnly);
	Class.Property(TEXT("LatestCommandOutput"), &ThisClass::LatestCommandOutput, ReadOnly);
	Class.Property(TEXT("History"), &ThisClass::History, ReadOnly);
	Class.Property(TEXT("SelectedHistoryId"), &ThisClass::SelectedHistoryId, ReadOnly);
	Class.Property(TEXT("Favourites"), &ThisClass::Favourites, ReadOnly);
	Class.Property(TEXT("Selected"), &ThisClass::Selected, ReadOnly);
	Class.Property(TEXT("SuggestionOffset"), &ThisClass::SuggestionOffset, ReadWrite);
	Class.Property(TEXT("SuggestionPageSize"), &ThisClass::SuggestionPageSize, ReadWrite);
	Class.Property(TEXT("HistoryOffset"), &ThisClass::HistoryOffset, ReadWrite);
	Class.Property(TEXT("HistoryPageSize"), &ThisClass::HistoryPageSize, ReadWrite);
	Class.Property(TEXT("HistoryLineCount"), &ThisClass::HistoryLineCount, ReadWrite);
	Class.Property(TEXT("bLibrary"), &ThisClass::bLibrary, ReadOnly);
	Class.Property(TEXT("bLog"), &ThisClass::bLog, ReadOnly);
	Class.Property(TEXT("bCommon"), &ThisClass::bCommon, ReadOnly);
	// Renamed for scripts, where the flag for the panel would otherwise sit beside the Favourites
	// list under nearly the same name.
	Class.Property(TEXT("bFavourites"), &ThisClass::bFavourites, ReadOnly).Meta(TEXT("ScriptName"), TEXT("bShowFavourites"));
	// Writable so that the view can follow the grip. Outside a resize, a height written here lasts
	// only until the next ApplyPanelPreferences().
	Class.Property(TEXT("PanelHeight"), &ThisClass::PanelHeight, ReadWrite);
	Class.Property(TEXT("BackgroundOpacity"), &ThisClass::BackgroundOpacity, ReadOnly);
	Class.Property(TEXT("bVisible"), &ThisClass::bVisible, ReadOnly);
	Class.Property(TEXT("bAutoCloseOnExecute"), &ThisClass::bAutoCloseOnExecute, ReadOnly);
	Class.Property(TEXT("bOverrideDefaultConsole"), &ThisClass::bOverrideDefaultConsole, ReadOnly);
	Class.Property(TEXT("bMaximized"), &ThisClass::bMaximized, ReadOnly);
	Class.Property(TEXT("bAutoScrollToLatest"), &ThisClass::bAutoScrollToLatest, ReadOnly);
	// The three widgets exist only while the console is open; they are transient, so never saved,
	// and get no script visibility flags here.
	Class.Property(TEXT("View"), &ThisClass::View, CPF_Transient | CPF_InstancedReference);
	Class.Property(TEXT("InputLayer"), &ThisClass::InputLayer, CPF_Transient | CPF_InstancedReference);
	Class.Property(TEXT("InputWidget"), &ThisClass::InputWidget, CPF_Transient | CPF_InstancedReference);

	Class.Function(TEXT("ForPlayer"), &ThisClass::ForPlayer, TEXT("Player")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Toggle"), &ThisClass::Toggle).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Close"), &ThisClass::Close).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("ApplyPanelPreferences"), &ThisClass::ApplyPanelPreferences).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetPanelVisible"), &ThisClass::SetPanelVisible, TEXT("Panel"), TEXT("bValue")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetSidePanels"), &ThisClass::SetSidePanels, TEXT("bShowCommon"), TEXT("bShowFavourites")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetMaximized"), &ThisClass::SetMaximized, TEXT("bValue")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetAutoCloseOnExecute"), &ThisClass::SetAutoCloseOnExecute, TEXT("bValue")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetAutoScrollToLatest"), &ThisClass::SetAutoScrollToLatest, TEXT("bValue")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetStateSummary"), &ThisClass::SetStateSummary, TEXT("bValue")).Flags(FUNC_BlueprintCallable);
	// A script that passes only the command gets the source "Console" and bKeepOpen false. These
	// default texts are separate from any C++ defaults and have to be kept in step with them.
	Class.Function(TEXT("Execute"), &ThisClass::Execute, TEXT("Command"), TEXT("Source"), TEXT("bKeepOpen"))
		.Flags(FUNC_BlueprintCallable)
		.Meta(TEXT("CPP_Default_Source"), TEXT("Console"))
		.Meta(TEXT("CPP_Default_bKeepOpen"), TEXT("false"))
		.Meta(TEXT("ToolTip"), TEXT("Runs an explicit user action and records it in history. Gameplay and automation use UQel_ConsoleRegistry::Execute instead."));
	Class.Function(TEXT("Describe"), &ThisClass::Describe, TEXT("Command")).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("GetContext"), &ThisClass::GetContext).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("SelectHistory"), &ThisClass::SelectHistory, TEXT("Id")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("TimeAgo"), &ThisClass::TimeAgo, TEXT("Timestamp")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("GetLog"), &ThisClass::GetLog).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("GetLogMessages"), &ThisClass::GetLogMessages).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("GetLogRevision"), &ThisClass::GetLogRevision).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("GetLogTail"), &ThisClass::GetLogTail).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("Save"), &ThisClass::Save).Flags(FUNC_BlueprintCallable);
	// Can be called every frame, as it limits itself: after a complete sample, calls within the
	// next 0.05 seconds return early, and server requests are at least 0.3 seconds apart while one
	// request runs.
	Class.Function(TEXT("UpdateStateSummary"), &ThisClass::UpdateStateSummary).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SubmitInput"), &ThisClass::SubmitInput, TEXT("bKeepOpen"))
		.Flags(FUNC_BlueprintCallable)
		.Meta(TEXT("CPP_Default_bKeepOpen"), TEXT("false"));
	Class.Function(TEXT("Insert"), &ThisClass::Insert, TEXT("Command")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("Select"), &ThisClass::Select, TEXT("Row")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("GetSuggestion"), &ThisClass::GetSuggestion, TEXT("Row")).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("GetSuggestionCount"), &ThisClass::GetSuggestionCount).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("GetValueContext"), &ThisClass::GetValueContext).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("Refresh"), &ThisClass::Refresh).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("GetCommandIdentity"), &ThisClass::GetCommandIdentity, TEXT("Command")).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("GetCommandOrigin"), &ThisClass::GetCommandOrigin, TEXT("Command")).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("IsFavourite"), &ThisClass::IsFavourite, TEXT("Command")).Flags(FUNC_BlueprintCallable | FUNC_Const);
	Class.Function(TEXT("ToggleFavourite"), &ThisClass::ToggleFavourite, TEXT("Command")).Flags(FUNC_BlueprintCallable);
}
