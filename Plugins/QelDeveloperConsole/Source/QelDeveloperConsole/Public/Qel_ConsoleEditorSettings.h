// The user's console preferences, stored in the per-project user settings file and shown in the editor's
// preferences. Every reader and writer goes through the class default object; no other instance matters.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "Framework/Commands/InputChord.h"

#include "Qel_ConsoleStateTypes.h"
#include "Qel_ConsoleUIToggle.h"

UCLASS(config = EditorPerProjectUserSettings, meta = (DisplayName = "Developer Console", ToolTip = "Preferences for the enhanced console, including panel visibility and Unreal shortcut bindings."))
class UQel_ConsoleEditorSettings : public UDeveloperSettings
{
	GENERATED_BODY(UQel_ConsoleEditorSettings, UDeveloperSettings)

public:
	// Stored only: nothing applies it to the console's UI command, whose chord lives in the input bindings.
	UPROPERTY(config)
	TOptional<FInputChord> ConsoleShortcut;

	UPROPERTY(config, EditAnywhere, Category = "Developer Console", meta = (DisplayName = "Enable Developer Console", ConfigRestartRequired = true))
	bool bEnabled = true;

	UPROPERTY(config, EditAnywhere, BlueprintReadOnly, Category = "Input", meta = (DisplayName = "Override Default Console", EditCondition = "bEnabled"))
	bool bOverrideDefaultConsole = false;

	UPROPERTY(config, EditAnywhere, Category = "Visible Panels", meta = (DisplayName = "Show History"))
	bool bShowHistory = false;

	UPROPERTY(config, EditAnywhere, Category = "Visible Panels", meta = (DisplayName = "Show Log"))
	bool bShowLog = false;

	UPROPERTY(config, EditAnywhere, Category = "Visible Panels", meta = (DisplayName = "Show Favourites"))
	bool bShowFavourites = true;

	UPROPERTY(config, EditAnywhere, Category = "Visible Panels", meta = (DisplayName = "Show Common"))
	bool bShowCommon = true;

	UPROPERTY(config, EditAnywhere, Category = "Visible Panels", meta = (DisplayName = "Show State Summary"))
	bool bShowStateSummary = true;

	UPROPERTY(config, EditAnywhere, BlueprintReadOnly, Category = "Console Behavior", meta = (DisplayName = "Auto-Close on Execute"))
	bool bAutoCloseOnExecute = true;

	UPROPERTY(config, EditAnywhere, BlueprintReadOnly, Category = "Console Behavior", meta = (DisplayName = "Auto-Close on Focus Lost"))
	bool bAutoCloseOnFocusLost = true;

	// Seconds. Read it through GetCommandFeedbackDuration: the file may hold anything.
	UPROPERTY(config, EditAnywhere, Category = "Console Behavior", meta = (DisplayName = "Command Feedback Duration", ClampMin = 0, ClampMax = 2, UIMin = 0, UIMax = 2, Units = "s"))
	float CommandFeedbackDuration = 2.0f;

	UPROPERTY(config, EditAnywhere, Category = "Console Behavior", meta = (DisplayName = "Maximize"))
	bool bMaximized = false;

	UPROPERTY(config, EditAnywhere, Category = "Console Behavior", meta = (DisplayName = "Auto-scroll to latest"))
	bool bAutoScrollToLatest = true;

	// UI units, within MinPanelHeight..MaxPanelHeight (the resize grip holds it there too).
	UPROPERTY(config, EditAnywhere, Category = "Console Behavior", meta = (DisplayName = "Panel Height", ClampMin = 160, ClampMax = 1600))
	float PanelHeight = 360.0f;
	static constexpr float MinPanelHeight = 160.0f;
	static constexpr float MaxPanelHeight = 1600.0f;

	// Read it through GetBackgroundOpacity: the file may hold anything.
	UPROPERTY(config, EditAnywhere, Category = "Appearance", meta = (DisplayName = "Background Opacity", ClampMin = 0, ClampMax = 1, UIMin = 0, UIMax = 1))
	float BackgroundOpacity = 0.85f;

	UPROPERTY(config, EditAnywhere, Category = "State Summary Categories", meta = (DisplayName = "Vantrel"))
	FQel_ConsoleStateCategories VantrelState = FQel_ConsoleStateCategories::All();

	UPROPERTY(config, EditAnywhere, Category = "State Summary Categories", meta = (DisplayName = "Unreal"))
	FQel_ConsoleStateCategories UnrealState;

	UPROPERTY(config, EditAnywhere, Category = "Favourites", meta = (DisplayName = "Favourite Commands"))
	TArray<FString> FavouriteCommands;

	// Not finite reads as 0.85; otherwise limited to 0..1.
	UFUNCTION(BlueprintPure)
	float GetBackgroundOpacity() const;
	// Not finite reads as 2; otherwise limited to 0..GetMaxCommandFeedbackDuration.
	UFUNCTION(BlueprintPure)
	float GetCommandFeedbackDuration() const;
	UFUNCTION(BlueprintPure)
	static float GetMaxCommandFeedbackDuration();

	// The setters store and save to the configuration cache (no file write) only when the value changes.
	UFUNCTION(BlueprintCallable)
	void SetAutoCloseOnFocusLost(bool bValue);
	// A value that is not finite is ignored; others are clamped.
	UFUNCTION(BlueprintCallable)
	void SetBackgroundOpacity(float Opacity);
	UFUNCTION(BlueprintCallable)
	void SetCommandFeedbackDuration(float Seconds);
	// None, and any value without a setting, changes nothing.
	UFUNCTION(BlueprintCallable)
	void SetToggle(EQel_ConsoleUIToggle Toggle, bool bValue);

	// Writes the settings file now; saves no property first.
	UFUNCTION(BlueprintCallable)
	void FlushPreferences() const;

	// The console's shortcut in the UI command set; an empty chord while the set is not registered.
	UFUNCTION(BlueprintPure)
	FInputChord GetConsoleShortcut() const;
	UFUNCTION(BlueprintPure)
	FInputChord GetDefaultConsoleShortcut() const;
	// Rebinds the console's shortcut; returns the reason it was refused, empty on success.
	UFUNCTION(BlueprintCallable)
	FText SetConsoleShortcut(const FInputChord& Chord);

	// Saves after PropertyName changed: to the configuration cache only, or, with bFlush, every property to
	// the file. Repairs PanelHeight and BackgroundOpacity first, whatever the name; a save of
	// FavouriteCommands tells the favourites listeners.
	void SavePreference(FName PropertyName, bool bFlush);

	// The category mask of the state summary: VantrelState in bits 0 to 6, UnrealState in bits 7 to 13.
	uint32 StateMask() const;

	void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
	void PostEditUndo() override;
	FName GetContainerName() const override;
	FName GetCategoryName() const override;
};
