/*
 * Checks how settings classes load and save their config properties, and what they report about
 * themselves. The fixture works on the shared default object of UTestUserSettings together with a
 * config system and a restore guard that live as long as one test. Tests set properties, save, and
 * then compare both the cached values and the exact text of the file, or write a file first and
 * load from it. Two smaller classes cover loading when a default object is made and a settings
 * page with names of its own.
 */
#include "Engine/DeveloperSettings.h"
#include "Framework/Commands/InputChord.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/ReflectionRegistration.h"
#include "UObject/UnrealType.h"

#include "EngineTypePrinters.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"

#include <gtest/gtest.h>

#include <string>

// The specifiers here and the registration calls in IMPLEMENT_CLASS below state the same facts, so
// a change to one belongs in the other as well.
UCLASS(config = EditorPerProjectUserSettings, meta = (DisplayName = "Test Settings", ToolTip = "Settings made for the tests."))
class UTestUserSettings : public UDeveloperSettings
{
	GENERATED_BODY(UTestUserSettings, UDeveloperSettings)

public:
	UPROPERTY(config, EditAnywhere, Category = "General", meta = (DisplayName = "Flag", ToolTip = "A switch."))
	bool bFlag = true;
	UPROPERTY(config, EditAnywhere, Category = "General", meta = (ClampMin = 1, ClampMax = 9, EditCondition = "bFlag"))
	int32 Count = 3;
	UPROPERTY(config)
	float Scale = 0.5f;
	UPROPERTY(config)
	FString Title = TEXT("plain");
	UPROPERTY(config)
	TArray<FString> Lines;
	UPROPERTY(config)
	TArray<int32> Numbers;
	UPROPERTY(config)
	TOptional<FInputChord> Shortcut;
	UPROPERTY()
	int32 NotSaved = 7;

	// These two are not registered as properties, so saving and loading pass them by. They only
	// record calls for UndoReportsAnEditWithoutAProperty.
	int32 EditCount = 0;
	FName LastEditedProperty;

	void PostEditChangeProperty(FPropertyChangedEvent& Event) override
	{
		Super::PostEditChangeProperty(Event);
		++EditCount;
		// The name is None when the event carries no property, which is what an undo produces.
		LastEditedProperty = Event.GetPropertyName();
	}
};

IMPLEMENT_CLASS(UTestUserSettings)
{
	Class.Config(TEXT("EditorPerProjectUserSettings"));
	Class.Meta(TEXT("DisplayName"), TEXT("Test Settings"));
	Class.Meta(TEXT("ToolTip"), TEXT("Settings made for the tests."));
	Class.Property(TEXT("bFlag"), &ThisClass::bFlag, CPF_Config | CPF_Edit)
		.Meta(TEXT("Category"), TEXT("General"))
		.Meta(TEXT("DisplayName"), TEXT("Flag"))
		.Meta(TEXT("ToolTip"), TEXT("A switch."));
	Class.Property(TEXT("Count"), &ThisClass::Count, CPF_Config | CPF_Edit)
		.Meta(TEXT("Category"), TEXT("General"))
		.Meta(TEXT("ClampMin"), TEXT("1"))
		.Meta(TEXT("ClampMax"), TEXT("9"))
		.Meta(TEXT("EditCondition"), TEXT("bFlag"));
	Class.Property(TEXT("Scale"), &ThisClass::Scale, CPF_Config);
	Class.Property(TEXT("Title"), &ThisClass::Title, CPF_Config);
	Class.Property(TEXT("Lines"), &ThisClass::Lines, CPF_Config);
	Class.Property(TEXT("Numbers"), &ThisClass::Numbers, CPF_Config);
	Class.Property(TEXT("Shortcut"), &ThisClass::Shortcut, CPF_Config);
	// Registered without CPF_Config, so it can be found by name but takes no part in saving or
	// loading.
	Class.Property(TEXT("NotSaved"), &ThisClass::NotSaved);
}

// Its default object is made by one test only, after that test wrote the file it loads.
UCLASS(config = EditorPerProjectUserSettings)
class UTestLoadedSettings : public UDeveloperSettings
{
	GENERATED_BODY(UTestLoadedSettings, UDeveloperSettings)

public:
	UPROPERTY(config)
	int32 Count = 3;
	// The initial element shows whether loading replaces an array or adds to it.
	UPROPERTY(config)
	TArray<FString> Lines = { TEXT("built in") };
	UPROPERTY()
	int32 NotSaved = 7;
};

IMPLEMENT_CLASS(UTestLoadedSettings)
{
	Class.Config(TEXT("EditorPerProjectUserSettings"));
	Class.Property(TEXT("Count"), &ThisClass::Count, CPF_Config);
	Class.Property(TEXT("Lines"), &ThisClass::Lines, CPF_Config);
	Class.Property(TEXT("NotSaved"), &ThisClass::NotSaved);
}

UCLASS(config = Game)
class UTestProjectSettings : public UDeveloperSettings
{
	GENERATED_BODY(UTestProjectSettings, UDeveloperSettings)

public:
	UTestProjectSettings()
	{
		// UTestUserSettings leaves these names unset, so the two classes together show both the
		// chosen and the derived page names.
		CategoryName = TEXT("Plugins");
		SectionName = TEXT("Tuning");
	}
};

IMPLEMENT_CLASS(UTestProjectSettings)
{
	Class.Config(TEXT("Game"));
}

namespace
{
	// The section header as it stands in the file, with brackets. Lookups through GConfig use the
	// same name without them.
	const char* const Section = "[/Script/PlatformTests.TestUserSettings]";

	class DeveloperSettingsTest : public testing::Test
	{
	protected:
		// A fatal failure here keeps the test body from running, so no test works without a valid
		// config system.
		void SetUp() override { ASSERT_TRUE(Config.IsValid()); }

		// This is the one default object of the class, so changes made through it would be seen by
		// later tests if nothing put them back.
		UTestUserSettings* Settings() const { return GetMutableDefault<UTestUserSettings>(); }
		FProperty* Property(const TCHAR* Name) const { return UTestUserSettings::StaticClass()->FindPropertyByName(FName(Name)); }

		std::string Cached(const TCHAR* Key) const
		{
			FString Value;
			// The marker keeps a missing key apart from an empty value. An unset Shortcut is saved
			// as a key with an empty value, so the two must not look the same.
			return GConfig->GetString(TEXT("/Script/PlatformTests.TestUserSettings"), Key, Value, GEditorPerProjectIni) ? Value.ToUtf8() : std::string("<absent>");
		}
		std::string FileText() const { return FScopedConfigSystem::ReadFile(GEditorPerProjectIni); }

		FScopedConfigSystem Config;
		// Members are destroyed in reverse order, so this one goes while Config still exists.
		FScopedDefaultObjectRestore Restore{UTestUserSettings::StaticClass()};
	};

	TEST_F(DeveloperSettingsTest, DefaultObjectLoadsConfigPropertiesWhenMade)
	{
		ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorPerProjectIni,
			"[/Script/PlatformTests.TestLoadedSettings]\n"
			"Count=42\n"
			"+Lines=one\n"
			"+Lines=two\n"
			"NotSaved=99\n"));

		// This first request makes the object and loads its properties, so the file has to be
		// written before it.
		const UTestLoadedSettings* Loaded = GetDefault<UTestLoadedSettings>();

		EXPECT_EQ(Loaded->Count, 42);
		// The two lines from the file replace the built-in element; they are not added after it.
		EXPECT_EQ(Loaded->Lines, (TArray<FString>{ TEXT("one"), TEXT("two") }));
		EXPECT_EQ(Loaded->NotSaved, 7) << "a property that is not a config property is never read";
	}

	TEST_F(DeveloperSettingsTest, SaveConfigWritesEveryConfigPropertyInItsTextForm)
	{
		UTestUserSettings* Object = Settings();
		Object->bFlag = false;
		Object->Count = -12;
		Object->Scale = 0.25f;
		Object->Title = TEXT(" padded, \"quoted\" ");
		Object->Lines = { TEXT("first"), TEXT("second, with comma") };
		Object->Numbers = { 4 };
		Object->Shortcut = FInputChord(EKeys::F1, false, true, false, false);

		Object->SaveConfig();

		// Title gets quotes and escapes because of its outer spaces and inner quotes, while the
		// comma in the second line needs none. An array of two is written as one "+" line per
		// element, an array of one as a plain key. The chord arguments are shift, control, alt and
		// command, so only bCtrl is True. NotSaved does not appear.
		EXPECT_EQ(FileText(), std::string(Section) + "\n"
			"bFlag=False\n"
			"Count=-12\n"
			"Scale=0.25\n"
			"Title=\" padded, \\\"quoted\\\" \"\n"
			"+Lines=first\n"
			"+Lines=second, with comma\n"
			"Numbers=4\n"
			"Shortcut=(Key=F1,bShift=False,bCtrl=True,bAlt=False,bCmd=False)\n");
	}

	TEST_F(DeveloperSettingsTest, LoadConfigReadsBackWhatSaveConfigWrote)
	{
		UTestUserSettings* Object = Settings();
		Object->bFlag = false;
		Object->Count = 8;
		Object->Scale = -1.5f;
		Object->Title = TEXT(" padded, \"quoted\" ");
		Object->Lines = { TEXT("a"), TEXT("A"), TEXT("  b  ") };
		Object->Numbers = { 1, 2, 3 };
		Object->Shortcut = FInputChord(EKeys::H, true, true, false, false);
		Object->SaveConfig();
		// Reading the file again makes sure that the values loaded below come from disk and not
		// from what the save left in the cache.
		ASSERT_TRUE(GConfig->LoadFile(GEditorPerProjectIni));

		UTestUserSettings* Fresh = NewObject<UTestUserSettings>();
		// A new object starts from the default object, which already holds the expected values.
		// Without clearing each field first, the checks would pass even if LoadConfig did nothing.
		Fresh->bFlag = true;
		Fresh->Count = 0;
		Fresh->Scale = 0.0f;
		Fresh->Title.Empty();
		Fresh->Lines.Empty();
		Fresh->Numbers.Empty();
		Fresh->Shortcut.Reset();
		Fresh->LoadConfig();

		EXPECT_FALSE(Fresh->bFlag);
		EXPECT_EQ(Fresh->Count, 8);
		EXPECT_EQ(Fresh->Scale, -1.5f);
		// The usual string comparison ignores case, so case has to be asked for here and for the
		// lines below.
		EXPECT_TRUE(Fresh->Title.Equals(Object->Title, ESearchCase::CaseSensitive));
		ASSERT_EQ(Fresh->Lines.Num(), 3);
		EXPECT_TRUE(Fresh->Lines[1].Equals(TEXT("A"), ESearchCase::CaseSensitive)) << "an array keeps elements that differ only in case";
		EXPECT_TRUE(Fresh->Lines[2].Equals(TEXT("  b  "), ESearchCase::CaseSensitive));
		EXPECT_EQ(Fresh->Numbers, (TArray<int32>{ 1, 2, 3 }));
		ASSERT_TRUE(Fresh->Shortcut.IsSet());
		EXPECT_EQ(*Fresh->Shortcut, FInputChord(EKeys::H, true, true, false, false));
	}

	TEST_F(DeveloperSettingsTest, OptionalChordKeepsUnsetApartFromAnEmptyChord)
	{
		struct FCase
		{
			const char* Name;
			TOptional<FInputChord> Value;
			const char* Text;
		};
		// An unset optional saves as an empty value, while a set but empty chord writes out all of
		// its fields. That difference is what lets the load tell them apart.
		const FCase Cases[] = {
			{ "unset", TOptional<FInputChord>(), "" },
			{ "empty chord", TOptional<FInputChord>(FInputChord()), "(Key=None,bShift=False,bCtrl=False,bAlt=False,bCmd=False)" },
			{ "bound chord", TOptional<FInputChord>(FInputChord(EKeys::Tilde, false, false, true, false)), "(Key=Tilde,bShift=False,bCtrl=False,bAlt=True,bCmd=False)" },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Settings()->Shortcut = Case.Value;
			Settings()->SaveConfig();
			EXPECT_EQ(Cached(TEXT("Shortcut")), Case.Text);

			// A value that no case uses, so the load has to change it, even back to unset.
			Settings()->Shortcut = FInputChord(EKeys::Q);
			Settings()->LoadConfig();
			EXPECT_EQ(Settings()->Shortcut, Case.Value);
		}
	}

	TEST_F(DeveloperSettingsTest, UnreadableValuesLeaveThePropertyAsItWas)
	{
		// Each value fails in its own way. Of the numbers, "five" is no number and 99999999999 is
		// above the int32 maximum of 2147483647, so only 5 and 6 remain. The chord has a readable
		// key but a bad bShift, and must be refused as a whole.
		ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorPerProjectIni,
			"[/Script/PlatformTests.TestUserSettings]\n"
			"bFlag=maybe\n"
			"Count=12abc\n"
			"Scale=nan\n"
			"+Numbers=5\n"
			"+Numbers=five\n"
			"+Numbers=99999999999\n"
			"+Numbers=6\n"
			"Shortcut=(Key=F2,bShift=sometimes)\n"));
		// Set to a key other than the F2 in the file, so that a chord that was only partly read
		// would show.
		Settings()->Shortcut = FInputChord(EKeys::Q);

		Settings()->LoadConfig();

		EXPECT_TRUE(Settings()->bFlag);
		EXPECT_EQ(Settings()->Count, 3);
		// Not-a-number is unequal even to itself, so an equality check could not pass here.
		EXPECT_TRUE(FMath::IsNaN(Settings()->Scale)) << "not-a-number is a float the file may hold";
		EXPECT_EQ(Settings()->Numbers, (TArray<int32>{ 5, 6 })) << "elements that do not read are dropped";
		EXPECT_EQ(Settings()->Shortcut, TOptional<FInputChord>(FInputChord(EKeys::Q)));
	}

	TEST_F(DeveloperSettingsTest, KeyNameTooLongForANameDoesNotImport)
	{
		// One character more than a name can hold. The key must be refused, not cut short, and the
		// chord stays unset although bCtrl is readable.
		const std::string LongName(FName::MaxLength + 1, 'K');
		const std::string Text = std::string(Section) + "\nShortcut=(Key=" + LongName + ",bCtrl=True)\n";
		ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorPerProjectIni, Text.c_str()));

		Settings()->LoadConfig();

		EXPECT_FALSE(Settings()->Shortcut.IsSet());
	}

	TEST_F(DeveloperSettingsTest, SinglePropertySaveWritesOnlyThatKey)
	{
		Settings()->Count = 5;
		// Changed as well but not saved, to show that the call below writes the named property
		// alone.
		Settings()->bFlag = false;

		Settings()->UpdateSinglePropertyInConfigFile(Property(TEXT("Count")), GEditorPerProjectIni);

		EXPECT_EQ(Cached(TEXT("Count")), "5");
		EXPECT_EQ(Cached(TEXT("bFlag")), "<absent>");
		EXPECT_EQ(FileText(), std::string(Section) + "\nCount=5\n") << "file operations are enabled, so the file is written";
	}

	TEST_F(DeveloperSettingsTest, SaveWhileFileOperationsAreDisabledReachesOnlyTheCache)
	{
		Settings()->Count = 6;
		GConfig->DisableFileOperations();

		Settings()->SaveConfig();
		Settings()->UpdateSinglePropertyInConfigFile(Property(TEXT("Count")), GEditorPerProjectIni);

		EXPECT_EQ(Cached(TEXT("Count")), "6");
		// This marker is what reading gives when there is no file, so neither save has created
		// one.
		EXPECT_EQ(FileText(), "<missing>");
		EXPECT_TRUE(GConfig->AreFileOperationsDisabled()) << "a save never turns the switch back on";

		GConfig->EnableFileOperations();
		// The value held in the cache during the pause reaches the file with this flush, without
		// another save.
		GConfig->Flush(false, GEditorPerProjectIni);
		EXPECT_NE(FileText().find("Count=6\n"), std::string::npos);
	}

	TEST_F(DeveloperSettingsTest, ConfigClassesNameTheirFilesAndSections)
	{
		EXPECT_EQ(UTestUserSettings::StaticClass()->GetConfigName(), GEditorPerProjectIni);
		EXPECT_EQ(UTestProjectSettings::StaticClass()->GetConfigName(), GGameIni);
		EXPECT_EQ(UDeveloperSettings::StaticClass()->GetConfigName(), FString()) << "the base class has no file";
		EXPECT_EQ(UTestUserSettings::StaticClass()->GetPathName(), FString(TEXT("/Script/PlatformTests.TestUserSettings")));
	}

	TEST_F(DeveloperSettingsTest, SettingsPageNamesComeFromTheClass)
	{
		const UTestUserSettings* User = GetDefault<UTestUserSettings>();
		// This class sets no names, so the category is Game and the section is the class name
		// without its prefix. The text and the description come from the DisplayName and ToolTip
		// metadata.
		EXPECT_EQ(User->GetContainerName(), FName(TEXT("Editor")));
		EXPECT_EQ(User->GetCategoryName(), FName(TEXT("Game")));
		EXPECT_EQ(User->GetSectionName(), FName(TEXT("TestUserSettings")));
		EXPECT_EQ(User->GetSectionText().ToString(), FString(TEXT("Test Settings")));
		EXPECT_EQ(User->GetSectionDescription().ToString(), FString(TEXT("Settings made for the tests.")));

		const UTestProjectSettings* Project = GetDefault<UTestProjectSettings>();
		// The Game config file goes with the Project container, where the per-user file above goes
		// with Editor. Without DisplayName metadata the section text falls back to the section
		// name, and without a ToolTip the description is empty.
		EXPECT_EQ(Project->GetContainerName(), FName(TEXT("Project")));
		EXPECT_EQ(Project->GetCategoryName(), FName(TEXT("Plugins")));
		EXPECT_EQ(Project->GetSectionName(), FName(TEXT("Tuning")));
		EXPECT_EQ(Project->GetSectionText().ToString(), FString(TEXT("Tuning")));
		EXPECT_TRUE(Project->GetSectionDescription().IsEmpty());
	}

	TEST_F(DeveloperSettingsTest, PropertyMetadataIsReadable)
	{
		struct FCase
		{
			const TCHAR* Property;
			const TCHAR* Key;
			const TCHAR* Value;
		};
		const FCase Cases[] = {
			{ TEXT("bFlag"), TEXT("Category"), TEXT("General") },
			{ TEXT("bFlag"), TEXT("DisplayName"), TEXT("Flag") },
			{ TEXT("bFlag"), TEXT("ToolTip"), TEXT("A switch.") },
			{ TEXT("Count"), TEXT("ClampMin"), TEXT("1") },
			{ TEXT("Count"), TEXT("ClampMax"), TEXT("9") },
			{ TEXT("Count"), TEXT("EditCondition"), TEXT("bFlag") },
		};
		for (const FCase& Case : Cases)
		{
			const FProperty* Found = Property(Case.Property);
			ASSERT_NE(Found, nullptr);
			EXPECT_EQ(Found->GetMetaData(Case.Key), FString(Case.Value)) << Found->GetName().ToUtf8() << " " << FString(Case.Key).ToUtf8();
		}
		EXPECT_EQ(Property(TEXT("Count"))->GetIntMetaData(TEXT("ClampMax")), 9);
		// Being a config property does not bring metadata with it; Scale was registered without
		// any.
		EXPECT_FALSE(Property(TEXT("Scale"))->HasMetaData(TEXT("Category")));
		EXPECT_TRUE(Property(TEXT("Count"))->HasAllPropertyFlags(CPF_Config | CPF_Edit));
		EXPECT_FALSE(Property(TEXT("NotSaved"))->HasAnyPropertyFlags(CPF_Config));
	}

	TEST_F(DeveloperSettingsTest, UndoReportsAnEditWithoutAProperty)
	{
		UTestUserSettings* Object = Settings();
		// Start from known values, with a real property name, so that the None found below must
		// come from the undo.
		Object->EditCount = 0;
		Object->LastEditedProperty = FName(TEXT("Count"));

		Object->PostEditUndo();

		EXPECT_EQ(Object->EditCount, 1);
		EXPECT_TRUE(Object->LastEditedProperty.IsNone());
	}
}
