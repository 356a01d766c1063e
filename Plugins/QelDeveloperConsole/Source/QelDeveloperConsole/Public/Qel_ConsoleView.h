// The console view's small widgets (resize grip, route icon, scroll bar, execute button and option
// thumbnail) are declared in Qel_ConsoleViewWidgets.h, which this header includes.
//
// UQel_ConsoleView: the native half of the console window, an immediate-mode widget that a script class
// draws. While its console is open it takes the keys first (the console shortcut, the panel chords, the
// favourite and common-command chords, then the session's keys), swallows every key that reaches it, puts
// focus back in the input on a click, scrolls the suggestion and history regions with the wheel, and closes
// the console when focus leaves it for good (next tick, unless the preferences popup took it). Once shut
// down it has no console and passes every event on. Its static functions give the script view (and the
// execution toast) what they show: origin icons, the labels and shortcut texts of the toggles, favourites and
// common commands (empty while the console's UI command set is not registered), the common-command table,
// the colour of an output level, one slice of a record's output as a message, and the toolbar's layout.
//
// UQel_ConsolePreferences: the preferences popup; Escape that its controls leave unhandled closes it.
//
// UQel_ConsoleInput: the typed line, an SQel_ConsoleEditableText that reports every edit and caret move to
// the session, takes back what the session pushes, drops the character of a shortcut just handled, and
// shows the rest of the selected suggestion as a dim ghost after the caret (Right arrow accepts it).
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Containers/Ticker.h"
#include "MMWidget.h"
#include "Math/Color.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleRecord.h"
#include "Qel_ConsoleTypes.h"
#include "Qel_ConsoleUIToggle.h"
#include "Styling/SlateBrush.h"
#include "UObject/Object.h"
#include "Qel_ConsoleViewWidgets.h"

class FUICommandInfo;
class SQel_ConsoleEditableText;
class UButton;
class UMenuAnchor;
class UQel_ConsoleSubsystem;
class USpacer;
class UWrapBox;

UCLASS()
class UQel_ConsoleView : public UMMWidget
{
	GENERATED_BODY(UQel_ConsoleView, UMMWidget)

public:
	UQel_ConsoleView();
	~UQel_ConsoleView() override;

	// The console this view shows; set when the console opens, cleared by Shutdown.
	UPROPERTY(BlueprintReadOnly)
	TObjectPtr<UQel_ConsoleSubsystem> Console;
	// The widgets showing the suggestion rows and the history, which the wheel scrolls; the script sets them.
	UPROPERTY(BlueprintReadWrite)
	TObjectPtr<UWidget> SuggestionRegion;
	UPROPERTY(BlueprintReadWrite)
	TObjectPtr<UWidget> HistoryRegion;
	// The preferences popup's anchor (BindPreferences).
	UPROPERTY()
	TObjectPtr<UMenuAnchor> Preferences;

	void ReleaseSlateResources(bool bReleaseChildren) override;
	void NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent) override;
	FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;

	// The preferences popup opens from Anchor (whose menu class must be a UQel_ConsolePreferences) when
	// Button is pressed; either may be null.
	UFUNCTION(BlueprintCallable)
	void BindPreferences(UMenuAnchor* Anchor, UButton* Button);
	// Closes the preferences popup and gives focus back to the input.
	void ClosePreferences();
	// Called when the console closes: the view never draws or handles input again.
	void Shutdown();

	// A panel or behaviour chord was pressed; the script's view switches the toggle. No native body.
	void ToggleUI(EQel_ConsoleUIToggle Toggle);
	virtual void ToggleUI_Implementation(EQel_ConsoleUIToggle Toggle) {}

	// The 64 x 64 icon of an origin: "Vantrel.png" for the project's, "Unreal.png" for any other. Native only
	// until brushes are reflected.
	static FSlateBrush GetOriginBrush(EQel_ConsoleOrigin Origin);
	// Sets the toolbar's wrapping to Width (at least 1) and its gaps to (6, 4), widens AlignmentGap to push
	// what follows it to the right edge when everything fits on one row, and returns the height that wrapping
	// adds beyond that row (0 when it all fits).
	UFUNCTION(BlueprintCallable)
	static float LayoutToolbar(UWrapBox* Toolbar, USpacer* AlignmentGap, float Width);

	// The command that opens and closes the console.
	static TSharedPtr<FUICommandInfo> GetToggleCommand();
	// Empty for a toggle without a command (None).
	UFUNCTION(BlueprintPure)
	static FString GetUIToggleLabel(EQel_ConsoleUIToggle Toggle);
	UFUNCTION(BlueprintPure)
	static FString GetUIToggleShortcut(EQel_ConsoleUIToggle Toggle);
	// SlotIndex 0 is favourite 1; empty outside 0..9.
	UFUNCTION(BlueprintPure)
	static FString GetFavouriteShortcut(int32 SlotIndex);
	UFUNCTION(BlueprintPure)
	static FString GetCommonShortcut(FName Id);
	// A copy of the common-command table.
	UFUNCTION(BlueprintPure)
	static TArray<FQel_ConsoleCommonCommand> GetCommonCommands();

	// The text colour of output of that level; opaque.
	UFUNCTION(BlueprintPure)
	static FLinearColor GetOutputColor(EQel_ConsoleOutputLevel Level);
	// Length characters of the record's output from Offset, without carriage returns, with the level and
	// category of the span that covers Offset (Log and none in a gap). Offset is held to the output and
	// Length to what follows it, so a slice past the end is empty.
	UFUNCTION(BlueprintPure)
	static FQel_ConsoleOutputMessage GetRecordOutput(const FQel_ConsoleRecord& Record, int32 Offset, int32 Length);

private:
	UFUNCTION()
	UUserWidget* CreatePreferencesContent();
	UFUNCTION()
	void HandlePreferencesClicked();
	bool IsConsoleOpen() const;
	bool IsPreferencesOpen() const;
	// The focus-loss check of the tick after focus left the view.
	void CheckFocusLost(int32 UserIndex);

	bool bReleasingSlateResources = false;
	FTSTicker::FDelegateHandle FocusLostTicker;
};

UCLASS()
class UQel_ConsolePreferences : public UMMWidget
{
	GENERATED_BODY(UQel_ConsolePreferences, UMMWidget)

public:
	UQel_ConsolePreferences();

	FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;

	// The view that opened it.
	TWeakObjectPtr<UQel_ConsoleView> OwningView;
};

UCLASS()
class UQel_ConsoleInput : public UWidget
{
	GENERATED_BODY(UQel_ConsoleInput, UWidget)

public:
	UQel_ConsoleInput();
	~UQel_ConsoleInput() override;

	// Reports to Console from now on; the first bind (and the first after each rebuild) pushes the
	// console's line with the caret at its end and focuses the input.
	UFUNCTION(BlueprintCallable)
	void BindConsole(UQel_ConsoleSubsystem* InConsole);
	// Keyboard focus to the input, when its Slate widget exists.
	void Focus();
	// Shows the text with the caret at Caret (held to the text).
	void SetInput(const FString& Text, int32 Caret);
	// The next typed character is dropped.
	void SuppressShortcutCharacter();

	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	void HandleTextChanged(const FText& Text);

	UPROPERTY()
	TObjectPtr<UQel_ConsoleSubsystem> Console;
	TSharedPtr<SQel_ConsoleEditableText> EditableText;
	bool bPushTextOnBind = true;
};
