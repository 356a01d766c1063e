// The settings page: the console's preferences laid out in categories for the editor's preferences window,
// with notes, and one row per console shortcut in which the user captures a new chord, clears it or resets
// it to its default. The rows change shortcuts only through QelConsole::SetShortcut, so that a conflicting
// or non-keyboard chord is refused and its reason shown in the Shortcut Error rows. Without a registered
// command set the page has no shortcut part. One instance serves one page; game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputChord.h"
#include "IDetailCustomization.h"

class FUICommandInfo;
class IDetailCategoryBuilder;
class IDetailLayoutBuilder;
class SInputKeySelector;

class FQel_ConsoleEditorSettingsCustomization : public IDetailCustomization
{
public:
	// The factory the property editor calls for each page it builds.
	static TSharedRef<IDetailCustomization> MakeInstance();

	~FQel_ConsoleEditorSettingsCustomization() override;

	void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override;

	// One shortcut row: the label, a key selector showing the command's live chord, Clear and Reset. The row
	// is enabled only while the console is enabled in the settings.
	void AddShortcutRow(IDetailCategoryBuilder& Category, const TSharedPtr<FUICommandInfo>& Command, const FText& Label);
	// Applies a chord from the row at Index; the outcome's reason (empty on success) goes to ErrorText. A call
	// made while another is still running does nothing.
	void SetShortcutSelector(const FInputChord& Chord, TSharedPtr<FUICommandInfo> Command, int32 Index);

	// The last refusal of a shortcut change, shown by every Shortcut Error row while it is not empty.
	FText ErrorText;
	// The key selector of each shortcut row, at the row's index.
	TArray<TSharedPtr<SInputKeySelector>> KeySelectors;
	bool bApplyingShortcut = false;
};
