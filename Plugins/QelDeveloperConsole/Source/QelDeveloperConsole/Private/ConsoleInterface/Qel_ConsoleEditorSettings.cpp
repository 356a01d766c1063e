/*
 * Holds the console's user preferences, registers them for the preferences page, the config and
 * Blueprints, and carries changes into the config. A setter changes its field only if the value
 * differs, then calls SavePreference, which updates the config in memory; FlushPreferences writes
 * that to disk later. Edits and undos on the preferences page go through SavePreference too, but
 * save the whole object at once. SavePreference also repairs out-of-range numbers and announces
 * changed favourites. The console's shortcut is the exception: it is read and changed through the
 * command set.
 */
#include "Qel_ConsoleEditorSettings.h"

#include "Misc/ConfigCacheIni.h"
#include "UObject/ReflectionRegistration.h"
#include "UObject/UnrealType.h"

#include "Qel_ConsoleCommandSet.h"
#include "Qel_ConsoleFavourites.h"

namespace
{
	// Used in place of a value that is NaN or infinite, which has no sensible nearest limit to
	// clamp to.
	constexpr float DefaultBackgroundOpacity = 0.85f;
	constexpr float DefaultPanelHeight = 360.0f;

	// Ties a toggle to the field it switches and to that field's registered name, so that
	// SetToggle can change and save any of them with one loop.
	struct FToggleRow
	{
		EQel_ConsoleUIToggle Toggle;
		bool UQel_ConsoleEditorSettings::*Setting;
		// Has to match the name given to Class.Property below. SavePreference looks the property
		// up by it, so a misspelt name would change the field but leave the config as it was.
		FName PropertyName;
	};

	// The order of the rows has no effect, since a toggle appears once and is found by its value.
	// None has no row.
	const TArray<FToggleRow>& ToggleRows()
	{
		static const TArray<FToggleRow> Rows = {
			{ EQel_ConsoleUIToggle::OverrideDefaultConsole, &UQel_ConsoleEditorSettings::bOverrideDefaultConsole, FName(TEXT("bOverrideDefaultConsole")) },
			{ EQel_ConsoleUIToggle::History, &UQel_ConsoleEditorSettings::bShowHistory, FName(TEXT("bShowHistory")) },
			{ EQel_ConsoleUIToggle::Log, &UQel_ConsoleEditorSettings::bShowLog, FName(TEXT("bShowLog")) },
			{ EQel_ConsoleUIToggle::Common, &UQel_ConsoleEditorSettings::bShowCommon, FName(TEXT("bShowCommon")) },
			{ EQel_ConsoleUIToggle::Favourites, &UQel_ConsoleEditorSettings::bShowFavourites, FName(TEXT("bShowFavourites")) },
			{ EQel_ConsoleUIToggle::StateSummary, &UQel_ConsoleEditorSettings::bShowStateSummary, FName(TEXT("bShowStateSummary")) },
			{ EQel_ConsoleUIToggle::Maximize, &UQel_ConsoleEditorSettings::bMaximized, FName(TEXT("bMaximized")) },
			{ EQel_ConsoleUIToggle::AutoClose, &UQel_ConsoleEditorSettings::bAutoCloseOnExecute, FName(TEXT("bAutoCloseOnExecute")) },
			{ EQel_ConsoleUIToggle::AutoScroll, &UQel_ConsoleEditorSettings::bAutoScrollToLatest, FName(TEXT("bAutoScrollToLatest")) },
		};
		return Rows;
	}

	// Shared by PostEditUndo, which passes the name, and SavePreference, which tests for it.
	const FName& FavouriteCommandsName()
	{
		static const FName Name(TEXT("FavouriteCommands"));
		return Name;
	}
}

// A new toggle needs a value here and a row in ToggleRows; without the row, SetToggle would ignore
// it.
IMPLEMENT_ENUM(EQel_ConsoleUIToggle)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("None"), ThisEnum::None);
	Enum.Value(TEXT("History"), ThisEnum::History);
	Enum.Value(TEXT("Log"), ThisEnum::Log);
	Enum.Value(TEXT("Common"), ThisEnum::Common);
	Enum.Value(TEXT("Favourites"), ThisEnum::Favourites);
	Enum.Value(TEXT("Maximize"), ThisEnum::Maximize);
	Enum.Value(TEXT("AutoClose"), ThisEnum::AutoClose);
	Enum.Value(TEXT("AutoScroll"), ThisEnum::AutoScroll);
	Enum.Value(TEXT("StateSummary"), ThisEnum::StateSummary);
	Enum.Value(TEXT("OverrideDefaultConsole"), ThisEnum::OverrideDefaultConsole);
}

IMPLEMENT_CLASS(UQel_ConsoleEditorSettings)
{
	// The config the CPF_Config properties are saved to. It belongs to one user in one project, so
	// these choices are not shared with the rest of a team.
	Class.Config(TEXT("EditorPerProjectUserSettings"));
	Class.Meta(TEXT("DisplayName"), TEXT("Developer Console"));
	Class.Meta(TEXT("ToolTip"), TEXT("Preferences for the enhanced console, including panel visibility and Unreal shortcut bindings."));

	// CPF_Config stores a property in the config and CPF_Edit shows it on the preferences page.
	// EditAndRead adds reading from Blueprints but not writing: scripts go through the setters
	// below, so that a change is also saved.
	constexpr EPropertyFlags Edit = CPF_Config | CPF_Edit;
	constexpr EPropertyFlags EditAndRead = Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;

	// Without CPF_Edit the chord is stored with the other preferences but gets no property row on
	// the page.
	Class.Property(TEXT("ConsoleShortcut"), &ThisClass::ConsoleShortcut, CPF_Config)
		.Meta(TEXT("ToolTip"), TEXT("Packaged-build shortcut override. Unset uses the registered default; an empty chord means unbound. Editors use Unreal bindings."));
	Class.Property(TEXT("bEnabled"), &ThisClass::bEnabled, Edit)
		.Meta(TEXT("Category"), TEXT("Developer Console"))
		.Meta(TEXT("DisplayName"), TEXT("Enable Developer Console"))
		.Meta(TEXT("ConfigRestartRequired"), TEXT("true"))
		.Meta(TEXT("ToolTip"), TEXT("Enable the developer console, command tracking and previews. Restart required to apply."));
	Class.Property(TEXT("bOverrideDefaultConsole"), &ThisClass::bOverrideDefaultConsole, EditAndRead)
		.Meta(TEXT("Category"), TEXT("Input"))
		.Meta(TEXT("DisplayName"), TEXT("Override Default Console"))
		.Meta(TEXT("EditCondition"), TEXT("bEnabled"))
		.Meta(TEXT("ToolTip"), TEXT("Open the enhanced console instead of Unreal's console with the unmodified console key in game sessions."));
	Class.Property(TEXT("bShowHistory"), &ThisClass::bShowHistory, Edit)
		.Meta(TEXT("Category"), TEXT("Visible Panels"))
		.Meta(TEXT("DisplayName"), TEXT("Show History"))
		.Meta(TEXT("ToolTip"), TEXT("Show command history while the console is open. Shared with its toolbar checkbox and shortcut."));
	Class.Property(TEXT("bShowLog"), &ThisClass::bShowLog, Edit)
		.Meta(TEXT("Category"), TEXT("Visible Panels"))
		.Meta(TEXT("DisplayName"), TEXT("Show Log"))
		.Meta(TEXT("ToolTip"), TEXT("Show command output while the console is open. Hidden output can still appear temporarily."));
	Class.Property(TEXT("bShowFavourites"), &ThisClass::bShowFavourites, Edit)
		.Meta(TEXT("Category"), TEXT("Visible Panels"))
		.Meta(TEXT("DisplayName"), TEXT("Show Favourites"))
		.Meta(TEXT("ToolTip"), TEXT("Show the Favourites panel and enable its command shortcuts while the console is open."));
	Class.Property(TEXT("bShowCommon"), &ThisClass::bShowCommon, Edit)
		.Meta(TEXT("Category"), TEXT("Visible Panels"))
		.Meta(TEXT("DisplayName"), TEXT("Show Common"))
		.Meta(TEXT("ToolTip"), TEXT("Show the Common panel and enable its command shortcuts while the console is open."));
	Class.Property(TEXT("bShowStateSummary"), &ThisClass::bShowStateSummary, Edit)
		.Meta(TEXT("Category"), TEXT("Visible Panels"))
		.Meta(TEXT("DisplayName"), TEXT("Show State Summary"))
		.Meta(TEXT("ToolTip"), TEXT("Display non-default state above the open console. Off also stops state sampling and requests."));
	Class.Property(TEXT("bAutoCloseOnExecute"), &ThisClass::bAutoCloseOnExecute, EditAndRead)
		.Meta(TEXT("Category"), TEXT("Console Behavior"))
		.Meta(TEXT("DisplayName"), TEXT("Auto-Close on Execute"))
		.Meta(TEXT("ToolTip"), TEXT("Close after dispatching a command from the enhanced console."));
	Class.Property(TEXT("bAutoCloseOnFocusLost"), &ThisClass::bAutoCloseOnFocusLost, EditAndRead)
		.Meta(TEXT("Category"), TEXT("Console Behavior"))
		.Meta(TEXT("DisplayName"), TEXT("Auto-Close on Focus Lost"))
		.Meta(TEXT("ToolTip"), TEXT("Close when keyboard focus leaves the console, excluding its preferences popup."));
	// The clamp and UI limits bind the page's entry field only. A value from the config or from
	// code can lie outside them, so the getter limits it again. The 2 repeats
	// GetMaxCommandFeedbackDuration and has to change with it.
	Class.Property(TEXT("CommandFeedbackDuration"), &ThisClass::CommandFeedbackDuration, Edit)
		.Meta(TEXT("Category"), TEXT("Console Behavior"))
		.Meta(TEXT("DisplayName"), TEXT("Command Feedback Duration"))
		.Meta(TEXT("ClampMin"), TEXT("0"))
		.Meta(TEXT("ClampMax"), TEXT("2"))
		.Meta(TEXT("UIMin"), TEXT("0"))
		.Meta(TEXT("UIMax"), TEXT("2"))
		.Meta(TEXT("Units"), TEXT("s"))
		.Meta(TEXT("ToolTip"), TEXT("Total time for executed-command feedback, including its fade. Zero hides it. Output never extends this duration."));
	Class.Property(TEXT("bMaximized"), &ThisClass::bMaximized, Edit)
		.Meta(TEXT("Category"), TEXT("Console Behavior"))
		.Meta(TEXT("DisplayName"), TEXT("Maximize"))
		.Meta(TEXT("ToolTip"), TEXT("Let open panels use the available vertical space."));
	Class.Property(TEXT("bAutoScrollToLatest"), &ThisClass::bAutoScrollToLatest, Edit)
		.Meta(TEXT("Category"), TEXT("Console Behavior"))
		.Meta(TEXT("DisplayName"), TEXT("Auto-scroll to latest"))
		.Meta(TEXT("ToolTip"), TEXT("Keep the newest command output visible."));
	// These limits act on page entry; SavePreference applies MinPanelHeight and MaxPanelHeight to
	// the field however it was set.
	Class.Property(TEXT("PanelHeight"), &ThisClass::PanelHeight, Edit)
		.Meta(TEXT("Category"), TEXT("Console Behavior"))
		.Meta(TEXT("DisplayName"), TEXT("Panel Height"))
		.Meta(TEXT("ClampMin"), TEXT("160"))
		.Meta(TEXT("ClampMax"), TEXT("1600"))
		.Meta(TEXT("ToolTip"), TEXT("Preferred expanded height in UI units when Maximize is off. Saved after resizing finishes."));
	Class.Property(TEXT("BackgroundOpacity"), &ThisClass::BackgroundOpacity, Edit)
		.Meta(TEXT("Category"), TEXT("Appearance"))
		.Meta(TEXT("DisplayName"), TEXT("Background Opacity"))
		.Meta(TEXT("ClampMin"), TEXT("0"))
		.Meta(TEXT("ClampMax"), TEXT("1"))
		.Meta(TEXT("UIMin"), TEXT("0"))
		.Meta(TEXT("UIMax"), TEXT("1"))
		.Meta(TEXT("ToolTip"), TEXT("Window background opacity: 0 is transparent, 1 is opaque. Text and controls retain their opacity. Applies immediately."));
	Class.Property(TEXT("VantrelState"), &ThisClass::VantrelState, Edit)
		.Meta(TEXT("Category"), TEXT("State Summary Categories"))
		.Meta(TEXT("DisplayName"), TEXT("Vantrel"))
		.Meta(TEXT("ToolTip"), TEXT("Categories included for studio-authored commands and variables."));
	Class.Property(TEXT("UnrealState"), &ThisClass::UnrealState, Edit)
		.Meta(TEXT("Category"), TEXT("State Summary Categories"))
		.Meta(TEXT("DisplayName"), TEXT("Unreal"))
		.Meta(TEXT("ToolTip"), TEXT("Categories included for Unreal and unknown-origin console variables."));
	// This name also decides whether listeners are told of a change, so it has to agree with
	// FavouriteCommandsName.
	Class.Property(TEXT("FavouriteCommands"), &ThisClass::FavouriteCommands, Edit)
		.Meta(TEXT("Category"), TEXT("Favourites"))
		.Meta(TEXT("DisplayName"), TEXT("Favourite Commands"))
		.Meta(TEXT("ToolTip"), TEXT("Exact commands in display order. Add, edit, delete or drag entries; positions 1-10 have shortcuts."));

	Class.Function(TEXT("GetBackgroundOpacity"), &ThisClass::GetBackgroundOpacity).Flags(FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Class.Function(TEXT("GetCommandFeedbackDuration"), &ThisClass::GetCommandFeedbackDuration).Flags(FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Class.Function(TEXT("GetMaxCommandFeedbackDuration"), &ThisClass::GetMaxCommandFeedbackDuration).Flags(FUNC_BlueprintCallable | FUNC_BlueprintPure);
	// The strings after the function pointer name its parameters for Blueprints, in the order of
	// the C++ signature.
	Class.Function(TEXT("SetAutoCloseOnFocusLost"), &ThisClass::SetAutoCloseOnFocusLost, TEXT("bValue")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetBackgroundOpacity"), &ThisClass::SetBackgroundOpacity, TEXT("Opacity")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetCommandFeedbackDuration"), &ThisClass::SetCommandFeedbackDuration, TEXT("Seconds")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("SetToggle"), &ThisClass::SetToggle, TEXT("Toggle"), TEXT("bValue")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("FlushPreferences"), &ThisClass::FlushPreferences).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("GetConsoleShortcut"), &ThisClass::GetConsoleShortcut).Flags(FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Class.Function(TEXT("GetDefaultConsoleShortcut"), &ThisClass::GetDefaultConsoleShortcut).Flags(FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Class.Function(TEXT("SetConsoleShortcut"), &ThisClass::SetConsoleShortcut, TEXT("Chord")).Flags(FUNC_BlueprintCallable);
}

// Limits the value on reading and leaves the field alone, because a hand-edited config value has
// passed through no setter: 1.4 reads as 1.0, -0.2 as 0.0 and NaN as 0.85.
float UQel_ConsoleEditorSettings::GetBackgroundOpacity() const
{
	return FMath::IsFinite(BackgroundOpacity) ? FMath::Max(FMath::Min(BackgroundOpacity, 1.0f), 0.0f) : DefaultBackgroundOpacity;
}

float UQel_ConsoleEditorSettings::GetCommandFeedbackDuration() const
{
	return FMath::IsFinite(CommandFeedbackDuration) ? FMath::Max(FMath::Min(CommandFeedbackDuration, GetMaxCommandFeedbackDuration()), 0.0f) : GetMaxCommandFeedbackDuration();
}

float UQel_ConsoleEditorSettings::GetMaxCommandFeedbackDuration()
{
	return 2.0f;
}

void UQel_ConsoleEditorSettings::SetAutoCloseOnFocusLost(bool bValue)
{
	if (bAutoCloseOnFocusLost != bValue)
	{
		bAutoCloseOnFocusLost = bValue;
		SavePreference(FName(TEXT("bAutoCloseOnFocusLost")), false);
	}
}

// A non-finite argument is dropped and the old opacity stays. The comparison comes after clamping,
// so 1.7 stores 1.0 and a second 1.7 saves nothing. A stored NaN is unequal to every number and is
// therefore replaced.
void UQel_ConsoleEditorSettings::SetBackgroundOpacity(float Opacity)
{
	if (!FMath::IsFinite(Opacity))
	{
		return;
	}
	const float Clamped = FMath::Clamp(Opacity, 0.0f, 1.0f);
	if (Clamped != BackgroundOpacity)
	{
		BackgroundOpacity = Clamped;
		SavePreference(FName(TEXT("BackgroundOpacity")), false);
	}
}

void UQel_ConsoleEditorSettings::SetCommandFeedbackDuration(float Seconds)
{
	if (!FMath::IsFinite(Seconds))
	{
		return;
	}
	const float Clamped = FMath::Clamp(Seconds, 0.0f, GetMaxCommandFeedbackDuration());
	if (Clamped != CommandFeedbackDuration)
	{
		CommandFeedbackDuration = Clamped;
		// Only the config in memory is updated, so a slider may call this on every move without a
		// disk write; FlushPreferences then stores the final value.
		SavePreference(FName(TEXT("CommandFeedbackDuration")), false);
	}
}

// Finds the toggle's row and switches the field through its member pointer. None matches no row,
// so the loop runs out and nothing changes.
void UQel_ConsoleEditorSettings::SetToggle(EQel_ConsoleUIToggle Toggle, bool bValue)
{
	for (const FToggleRow& Row : ToggleRows())
	{
		if (Row.Toggle != Toggle)
		{
			continue;
		}
		// A reference, so that the assignment below reaches this object's field and not a copy.
		bool& Setting = this->*Row.Setting;
		if (Setting != bValue)
		{
			Setting = bValue;
			SavePreference(Row.PropertyName, false);
		}
		return;
	}
}

void UQel_ConsoleEditorSettings::FlushPreferences() const
{
	if (GConfig)
	{
		// The false keeps the file's values loaded in GConfig after the write; true would drop
		// them from its cache.
		GConfig->Flush(false, GetClass()->GetConfigName());
	}
}

// Answers with the command's current chord, not with the stored ConsoleShortcut. An empty chord
// can mean that the command is unbound or that no command set is registered.
FInputChord UQel_ConsoleEditorSettings::GetConsoleShortcut() const
{
	return FQel_ConsoleCommandSet::IsRegistered() ? QelConsole::EffectiveChord(FQel_ConsoleCommandSet::Get().ToggleConsole) : FInputChord();
}

FInputChord UQel_ConsoleEditorSettings::GetDefaultConsoleShortcut() const
{
	return FQel_ConsoleCommandSet::IsRegistered() ? QelConsole::DefaultChord(FQel_ConsoleCommandSet::Get().ToggleConsole) : FInputChord();
}

// An empty Chord is a valid request and unbinds the command. SavePreference is not involved, since
// the binding is kept in the engine's key-bindings file.
FText UQel_ConsoleEditorSettings::SetConsoleShortcut(const FInputChord& Chord)
{
	if (!FQel_ConsoleCommandSet::IsRegistered())
	{
		return NSLOCTEXT("QelConsoleEditorSettings", "Unavailable", "Console shortcuts are not available in this session.");
	}
	FText Error;
	// The reason is the answer; success is an empty reason.
	(void)QelConsole::SetShortcut(Chord, FQel_ConsoleCommandSet::Get().ToggleConsole, Error);
	return Error;
}

// With bFlush the whole object is saved and may go to disk. Without it only GConfig's memory is
// updated, for the named property or, given None, for the whole object. In both cases the name
// also decides whether the favourites are published.
void UQel_ConsoleEditorSettings::SavePreference(FName PropertyName, bool bFlush)
{
	// Both numbers are repaired whichever property changed, and before saving, so that a bad one
	// is not written out: a NaN height becomes 360 and an opacity of 1.3 becomes 1.0.
	PanelHeight = FMath::IsFinite(PanelHeight) ? FMath::Clamp(PanelHeight, MinPanelHeight, MaxPanelHeight) : DefaultPanelHeight;
	BackgroundOpacity = FMath::IsFinite(BackgroundOpacity) ? FMath::Clamp(BackgroundOpacity, 0.0f, 1.0f) : DefaultBackgroundOpacity;

	if (GConfig)
	{
		// Has to be read before the switch is turned off. Read afterwards it would be true each
		// time, and file operations would stay disabled for the whole program.
		const bool bWereDisabled = GConfig->AreFileOperationsDisabled();
		if (bFlush)
		{
			SaveConfig();
		}
		else
		{
			// The switch is shared: a caller that disabled file operations around us keeps them disabled.
			GConfig->DisableFileOperations();
			if (PropertyName.IsNone())
			{
				SaveConfig();
			}
			else if (const FProperty* Property = GetClass()->FindPropertyByName(PropertyName); Property && Property->HasAnyPropertyFlags(CPF_Config))
			{
				// Writes this one value and leaves the other properties' entries alone. A name
				// that is unknown or lacks CPF_Config never gets here and writes nothing.
				UpdateSinglePropertyInConfigFile(Property, GetClass()->GetConfigName());
			}
			if (!bWereDisabled)
			{
				GConfig->EnableFileOperations();
			}
		}
	}

	// Stands outside the GConfig test and after the save, so listeners hear of the change even
	// without a config.
	if (PropertyName == FavouriteCommandsName())
	{
		FQel_ConsoleFavourites::Publish();
	}
}

uint32 UQel_ConsoleEditorSettings::StateMask() const
{
	// Packs both category masks into one number, Vantrel in bits 0 to 6 and Unreal from bit 7 up.
	// Masks of 5 and 3 give 5 | (3 << 7) = 5 + 384 = 389. The Vantrel mask must stay below 128, or
	// its bits would run into Unreal's.
	return VantrelState.Mask() | (UnrealState.Mask() << 7);
}

void UQel_ConsoleEditorSettings::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	// A value still being dragged is saved when the drag ends.
	if ((PropertyChangedEvent.ChangeType & EPropertyChangeType::Interactive) != 0)
	{
		return;
	}
	// The member's name is needed because an edit inside an array or struct can report the inner
	// property. Changing one favourite's text still arrives here as FavouriteCommands and so
	// reaches Publish.
	SavePreference(PropertyChangedEvent.GetMemberPropertyName(), true);
}

void UQel_ConsoleEditorSettings::PostEditUndo()
{
	Super::PostEditUndo();
	// The undo may have touched the favourites, whose listeners must refresh.
	SavePreference(FavouriteCommandsName(), true);
}

// Editor puts the page in the Editor Preferences window; Project would put it in Project Settings.
FName UQel_ConsoleEditorSettings::GetContainerName() const
{
	return FName(TEXT("Editor"));
}

FName UQel_ConsoleEditorSettings::GetCategoryName() const
{
	return FName(TEXT("Pellwick"));
}
