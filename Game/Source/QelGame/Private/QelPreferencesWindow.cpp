/*
 * Builds a preferences window around a details view of the console's settings and shows or hides
 * it on request. The window and its view are made at the first showing and kept for later ones,
 * while bPreferencesShown records whether the window is currently registered with Slate.
 */
#include "QelSampleGame.h"

#include "Framework/Application/SlateApplication.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Styling/AppStyle.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const TCHAR* const PreferencesTitle = TEXT("Editor Preferences");
}

TSharedRef<SWindow> FQelSampleGame::ShowPreferencesWindow()
{
	if (!PreferencesWindow)
	{
		FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
		PreferencesView = PropertyEditor.CreateDetailView(FDetailsViewArgs());
		// This is the class default object itself, so edits in the view change the values that
		// code reading the class defaults gets.
		UQel_ConsoleEditorSettings* Settings = GetMutableDefault<UQel_ConsoleEditorSettings>();
		// Where the editor files the page: its container, its category and its own name.
		const FString Place = FString::Printf(TEXT("%s \u203a %s \u203a %s \u203a %s"), PreferencesTitle, *Settings->GetContainerName().ToString(),
			*Settings->GetCategoryName().ToString(), *Settings->GetClass()->GetMetaData(TEXT("DisplayName")));
		PreferencesWindow = SNew(SWindow)
			.Title(FText::FromString(PreferencesTitle))
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()
				[
					SNew(STextBlock).TextStyle(&FAppStyle::Get().GetWidgetStyle<FTextBlockStyle>(TEXT("NormalText"))).Text(FText::FromString(Place))
				]
				+ SVerticalBox::Slot().FillHeight(1.0f)
				[
					PreferencesView.ToSharedRef()
				]
			];
		PreferencesView->SetObject(Settings);
	}
	// Calling this while the window is open adds nothing a second time and just moves the focus to
	// it.
	if (!bPreferencesShown)
	{
		FSlateApplication::Get().AddWindow(PreferencesWindow.ToSharedRef());
		bPreferencesShown = true;
	}
	FSlateApplication::Get().SetKeyboardFocus(PreferencesWindow);
	return PreferencesWindow.ToSharedRef();
}

void FQelSampleGame::HidePreferencesWindow()
{
	// The destructor also comes through here, possibly after Slate has shut down, when there is no
	// application to ask. The flag is cleared either way.
	if (bPreferencesShown && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().DestroyWindowImmediately(PreferencesWindow.ToSharedRef());
	}
	bPreferencesShown = false;
}

TSharedPtr<SWindow> FQelSampleGame::GetPreferencesWindow() const
{
	return bPreferencesShown ? PreferencesWindow : nullptr;
}
