// What the settings-page tests share: the console's command set registered (or not) over a project of its
// own, the property editor with the page's layout registered for the settings class, and a tall window
// showing the settings' details view, so that every row is on screen and clicks reach it.
#pragma once

#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Qel_ConsoleEditorSettingsCustomization.h"
#include "ShortcutTestSupport.h"
#include "SlateTestSupport.h"
#include "Widgets/Input/SInputKeySelector.h"
#include "Widgets/Text/STextBlock.h"

#include <string>

namespace SettingsPageTest
{
	inline const FName& SettingsClassName()
	{
		static const FName Name = UQel_ConsoleEditorSettings::StaticClass()->GetFName();
		return Name;
	}

	// The first widget under Root (Root included) of that type whose text, when given, is Text: its own for a
	// text block, its text block's for anything else.
	inline TSharedPtr<SWidget> FindWidget(const TSharedPtr<SWidget>& Root, FName Type, const FString& Text = FString())
	{
		if (!Root)
		{
			return nullptr;
		}
		const auto HasText = [&Text](const TSharedPtr<SWidget>& Widget) {
			if (Text.IsEmpty())
			{
				return true;
			}
			const TSharedPtr<SWidget> Label = Widget->GetType() == FName(TEXT("STextBlock")) ? Widget : FindWidget(Widget, FName(TEXT("STextBlock")));
			return Label && StaticCastSharedPtr<STextBlock>(Label)->GetText().ToString() == Text;
		};
		if (Root->GetType() == Type && HasText(Root))
		{
			return Root;
		}
		FChildren* Children = Root->GetChildren();
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			if (TSharedPtr<SWidget> Found = FindWidget(Children->GetChildAt(Index), Type, Text))
			{
				return Found;
			}
		}
		return nullptr;
	}

	class FSettingsPage : public testing::Test
	{
	public:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			ASSERT_FALSE(FQel_ConsoleCommandSet::IsRegistered());
			if (WithCommandSet())
			{
				FQel_ConsoleCommandSet::Register();
			}
			Module = &FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
			Module->RegisterCustomClassLayout(SettingsClassName(), FOnGetDetailCustomizationInstance::CreateStatic(&FQel_ConsoleEditorSettingsCustomization::MakeInstance));
			View = Module->CreateDetailView(FDetailsViewArgs());
			Screen.Window->SetContent(View.ToSharedRef());
			View->SetObject(Settings());
			Frame();
		}
		void TearDown() override
		{
			Screen.Window->SetContent(SNullWidget::NullWidget);
			View.Reset();
			Module->UnregisterCustomClassLayout(SettingsClassName());
			if (FQel_ConsoleCommandSet::IsRegistered())
			{
				FQel_ConsoleCommandSet::Unregister();
			}
		}

		virtual bool WithCommandSet() const { return true; }

		static const FQel_ConsoleCommandSet& Set() { return FQel_ConsoleCommandSet::Get(); }
		static TSharedPtr<FUICommandInfo> Toggle(EQel_ConsoleUIToggle Value) { return Set().UIToggleCommands.FindRef(Value); }
		static UQel_ConsoleEditorSettings* Settings() { return GetMutableDefault<UQel_ConsoleEditorSettings>(); }

		// Twice: a wrapping text's desired size follows its first paint.
		void Frame()
		{
			Screen.Frame();
			Screen.Frame();
		}

		FDetailLayoutRecord Record() const { return View->GetLayoutRecord(); }
		// The row of that name in that category (a shortcut row is named by its label).
		FDetailLayoutRowRecord Row(FName Category, const FString& Name) const
		{
			const FDetailLayoutRecord Layout = Record();
			const FDetailLayoutCategoryRecord* Found = Layout.FindCategory(Category);
			const FDetailLayoutRowRecord* Each = Found ? Found->Rows.FindByPredicate([&Name](const FDetailLayoutRowRecord& Candidate) { return Candidate.Name == Name; }) : nullptr;
			return Each ? *Each : FDetailLayoutRowRecord();
		}
		TSharedPtr<SInputKeySelector> Selector(FName Category, const FString& Label) const
		{
			return StaticCastSharedPtr<SInputKeySelector>(FindWidget(Row(Category, Label).ValueWidget, FName(TEXT("SInputKeySelector"))));
		}
		TSharedPtr<SWidget> Button(FName Category, const FString& Label, const TCHAR* ButtonText) const
		{
			return FindWidget(Row(Category, Label).ValueWidget, FName(TEXT("SButton")), ButtonText);
		}
		// What a widget painted in the last frame, one text a line.
		std::string Shown(const TSharedPtr<SWidget>& Widget) const
		{
			return Widget ? SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Widget)) : std::string("<no widget>");
		}
		// The four Shortcut Error rows: "hidden" for a collapsed one, else the text it shows.
		std::string ErrorRows() const
		{
			std::string Rows;
			for (const TCHAR* Category : {TEXT("Input"), TEXT("Console UI"), TEXT("Favourite Slots"), TEXT("Common Commands")})
			{
				const FDetailLayoutRowRecord Error = Row(FName(Category), TEXT("Shortcut Error"));
				Rows += (Error.bVisible ? Shown(Error.RowWidget) : std::string("hidden")) + ";";
			}
			return Rows;
		}

		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore RestoreSettings{UQel_ConsoleEditorSettings::StaticClass()};
		FScopedDefaultObjectRestore RestoreInput{UInputSettings::StaticClass()};
		SlateTest::FScopedWindow Screen{FVector2D(960.0, 2600.0)};
		FPropertyEditorModule* Module = nullptr;
		TSharedPtr<IDetailsView> View;
	};
}
