/*
 * Checks how the console's editor preferences are held, repaired, saved and described to the
 * settings page. A value moves from a setter into the class default object, from there into the
 * GConfig cache, and reaches the ini file only when something flushes it, so the tests look at
 * these three stages separately. The default object and GConfig are shared by the whole process,
 * which is why the fixture swaps in a scoped config and restores the object after each test. The
 * fixture also counts favourites notifications, which tells a plain save from a finished edit or
 * an undo. The last three tests need no settings object and run without the fixture.
 */
#include "Qel_ConsoleEditorSettings.h"

#include "Misc/ConfigCacheIni.h"
#include "UObject/UnrealType.h"

#include "Qel_ConsoleFavourites.h"

#include "EngineTypePrinters.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

namespace
{
	// NaN compares unequal even to itself, so the tests use it only as an input; the expected
	// columns hold the number that replaces it.
	constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
	constexpr float Infinity = std::numeric_limits<float>::infinity();
	// Section header under which the class saves its config: the script package path, a dot, then
	// the class name without its U prefix. The literal file texts further down spell out the same
	// header and must change with it.
	const TCHAR* const SettingsSection = TEXT("/Script/QelDeveloperConsole.Qel_ConsoleEditorSettings");

	// googletest builds a new fixture object for each test, so the counter starts at zero and the
	// scoped members begin and end with the test.
	class EditorSettingsTest : public testing::Test
	{
	protected:
		// A fatal assertion in SetUp makes googletest skip the test body, so no test runs against
		// a config that failed to start.
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			// The lambda captures this, so it must be unbound before the fixture is destroyed.
			// TearDown does that through the stored handle, and it runs before the members are
			// destructed.
			FavouritesHandle = FQel_ConsoleFavourites::OnChanged().AddLambda([this] { ++FavouritesNotified; });
		}
		void TearDown() override { FQel_ConsoleFavourites::OnChanged().Remove(FavouritesHandle); }

		// Returns the class default object itself, not a copy. Writes through it are seen by
		// GetDefault and by the config save and load calls, and would leak into the next test
		// without Restore.
		UQel_ConsoleEditorSettings* Settings() const { return GetMutableDefault<UQel_ConsoleEditorSettings>(); }
		// Gives null when the class has no property of that name, as after a rename.
		FProperty* Property(const TCHAR* Name) const { return UQel_ConsoleEditorSettings::StaticClass()->FindPropertyByName(FName(Name)); }

		// Reads the cache, not the disk. A missing key gives the marker "<absent>", which keeps
		// "never saved" distinct from "saved as an empty string".
		std::string Cached(const TCHAR* Key) const
		{
			FString Value;
			return GConfig->GetString(SettingsSection, Key, Value, GEditorPerProjectIni) ? Value.ToUtf8() : std::string("<absent>");
		}
		// Changes only the cached text and leaves the settings object alone, so a test can plant a
		// marker and see whether a later save overwrites it.
		void SetCached(const TCHAR* Key, const TCHAR* Value) const { GConfig->SetString(SettingsSection, Key, Value, GEditorPerProjectIni); }
		// Reads the disk and bypasses the cache. The text is "<missing>" as long as nothing has
		// written the file, which the tests use to prove that no flush took place.
		std::string FileText() const { return FScopedConfigSystem::ReadFile(GEditorPerProjectIni); }
		// Plain substring search. A pattern without the leading plus sign still matches an array
		// line, so "FavouriteCommands=god\n" is found inside "+FavouriteCommands=god\n".
		bool FileHas(const char* Line) const { return FileText().find(Line) != std::string::npos; }
		// An empty file on disk and in the cache.
		void ResetFile() const { ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorPerProjectIni, "")); }

		// Declared before Restore, so it is constructed first and destroyed last: the default
		// object is put back while this config is still in place.
		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		FDelegateHandle FavouritesHandle;
		int32 FavouritesNotified = 0;
	};

	TEST_F(EditorSettingsTest, DefaultsSampleEveryStudioCategoryAndEngineGameplay)
	{
		const UQel_ConsoleEditorSettings* Defaults = GetDefault<UQel_ConsoleEditorSettings>();
		// 255 is 0x7F for the seven studio categories plus 1 << 7 for engine gameplay, the only
		// engine category that is on by default.
		EXPECT_EQ(Defaults->StateMask(), 255u);
		EXPECT_TRUE(Defaults->bEnabled);
		// Unset differs from an empty chord: unset falls back to the registered default, while an
		// empty chord is a stored choice.
		EXPECT_FALSE(Defaults->ConsoleShortcut.IsSet());
		EXPECT_EQ(Defaults->GetBackgroundOpacity(), 0.85f);
		EXPECT_EQ(Defaults->GetCommandFeedbackDuration(), 2.0f);
		EXPECT_EQ(Defaults->PanelHeight, 360.0f);
		EXPECT_TRUE(Defaults->FavouriteCommands.IsEmpty());
	}

	// Each origin has seven categories. Studio ones take bits 0 to 6 and engine ones bits 7 to 13,
	// in the same order, so an engine category sits seven bits above its studio twin.
	TEST_F(EditorSettingsTest, StateMaskPutsEngineCategoriesAboveStudioOnes)
	{
		struct FCase
		{
			FQel_ConsoleStateCategories Vantrel;
			FQel_ConsoleStateCategories Unreal;
			uint32 Mask;
		};
		FQel_ConsoleStateCategories None;
		// A default-constructed set has Gameplay on and the rest off, so clearing that one switch
		// gives the empty set.
		None.Gameplay = false;
		FQel_ConsoleStateCategories OnlyOther = None;
		OnlyOther.Other = true;
		// All seven studio bits give 0x7F, and the same seven shifted up by 7 give 0x3F80. Other
		// is the last category of each group, so it lands on bits 6 and 13; Gameplay is the first
		// and lands on bits 0 and 7.
		const FCase Cases[] = {
			{ None, None, 0u },
			{ FQel_ConsoleStateCategories::All(), None, 0x7Fu },
			{ None, FQel_ConsoleStateCategories::All(), 0x3F80u },
			{ OnlyOther, OnlyOther, (1u << 6) | (1u << 13) },
			{ FQel_ConsoleStateCategories(), FQel_ConsoleStateCategories(), 1u | (1u << 7) },
		};
		for (const FCase& Case : Cases)
		{
			Settings()->VantrelState = Case.Vantrel;
			Settings()->UnrealState = Case.Unreal;
			EXPECT_EQ(Settings()->StateMask(), Case.Mask);
		}
	}

	TEST_F(EditorSettingsTest, SetToggleStoresItsSettingAndSavesItToTheCache)
	{
		struct FCase
		{
			EQel_ConsoleUIToggle Toggle;
			// Pointer to member, so one loop can read the field that belongs to each toggle. A
			// toggle wired to the wrong field fails here even if it saves something.
			bool UQel_ConsoleEditorSettings::*Setting;
			const TCHAR* Key;
		};
		const FCase Cases[] = {
			{ EQel_ConsoleUIToggle::History, &UQel_ConsoleEditorSettings::bShowHistory, TEXT("bShowHistory") },
			{ EQel_ConsoleUIToggle::Log, &UQel_ConsoleEditorSettings::bShowLog, TEXT("bShowLog") },
			{ EQel_ConsoleUIToggle::Common, &UQel_ConsoleEditorSettings::bShowCommon, TEXT("bShowCommon") },
			{ EQel_ConsoleUIToggle::Favourites, &UQel_ConsoleEditorSettings::bShowFavourites, TEXT("bShowFavourites") },
			{ EQel_ConsoleUIToggle::Maximize, &UQel_ConsoleEditorSettings::bMaximized, TEXT("bMaximized") },
			{ EQel_ConsoleUIToggle::AutoClose, &UQel_ConsoleEditorSettings::bAutoCloseOnExecute, TEXT("bAutoCloseOnExecute") },
			{ EQel_ConsoleUIToggle::AutoScroll, &UQel_ConsoleEditorSettings::bAutoScrollToLatest, TEXT("bAutoScrollToLatest") },
			{ EQel_ConsoleUIToggle::StateSummary, &UQel_ConsoleEditorSettings::bShowStateSummary, TEXT("bShowStateSummary") },
			{ EQel_ConsoleUIToggle::OverrideDefaultConsole, &UQel_ConsoleEditorSettings::bOverrideDefaultConsole, TEXT("bOverrideDefaultConsole") },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Key).ToUtf8());
			// Flipping the current value guarantees a real change whatever the default is. Passing
			// the present value would save nothing and leave the key absent.
			const bool bFlipped = !(Settings()->*Case.Setting);

			Settings()->SetToggle(Case.Toggle, bFlipped);

			EXPECT_EQ(Settings()->*Case.Setting, bFlipped);
			EXPECT_EQ(Cached(Case.Key), bFlipped ? "True" : "False");
		}
		EXPECT_EQ(Cached(TEXT("bEnabled")), "<absent>") << "a toggle saves its own property only";
		EXPECT_EQ(FileText(), "<missing>") << "a toggle does not write the file";
	}

	TEST_F(EditorSettingsTest, SetToggleWithoutASettingChangesAndSavesNothing)
	{
		// None stands for no switch and 42 lies outside the enum, so both reach SetToggle without
		// a setting to write to.
		const EQel_ConsoleUIToggle Toggles[] = { EQel_ConsoleUIToggle::None, static_cast<EQel_ConsoleUIToggle>(42) };
		for (const EQel_ConsoleUIToggle Toggle : Toggles)
		{
			Settings()->SetToggle(Toggle, true);
			Settings()->SetToggle(Toggle, false);
		}
		// The section itself must be missing, which is stronger than checking single keys: a save
		// under an unexpected key would also create it.
		EXPECT_FALSE(GConfig->DoesSectionExist(SettingsSection, GEditorPerProjectIni));
		EXPECT_EQ(Settings()->StateMask(), 255u);
		EXPECT_FALSE(Settings()->bShowHistory);
		// The last call passed false, so a switch that is on by default and still on shows that
		// the call did not fall through to it.
		EXPECT_TRUE(Settings()->bShowFavourites);
	}

	TEST_F(EditorSettingsTest, SettersSaveOnlyWhenTheValueChanges)
	{
		Settings()->SetToggle(EQel_ConsoleUIToggle::History, true);
		// The marker stands in for the saved text. If the second, equal call saved again, it would
		// replace "untouched" with "True".
		SetCached(TEXT("bShowHistory"), TEXT("untouched"));
		Settings()->SetToggle(EQel_ConsoleUIToggle::History, true);
		EXPECT_EQ(Cached(TEXT("bShowHistory")), "untouched");

		// This preference starts as true, so the first call is a change and must save; the
		// repeated call must not.
		Settings()->SetAutoCloseOnFocusLost(false);
		EXPECT_EQ(Cached(TEXT("bAutoCloseOnFocusLost")), "False");
		SetCached(TEXT("bAutoCloseOnFocusLost"), TEXT("untouched"));
		Settings()->SetAutoCloseOnFocusLost(false);
		EXPECT_EQ(Cached(TEXT("bAutoCloseOnFocusLost")), "untouched");

		// These are the default values, so the setters find nothing to change and the keys never
		// appear in the cache.
		Settings()->SetBackgroundOpacity(0.85f);
		Settings()->SetCommandFeedbackDuration(2.0f);
		EXPECT_EQ(Cached(TEXT("BackgroundOpacity")), "<absent>");
		EXPECT_EQ(Cached(TEXT("CommandFeedbackDuration")), "<absent>");
	}

	// Input is first tested for being finite, then clamped, then compared with the stored value.
	// An infinite input is therefore ignored and not clamped to the nearest bound: opacity stays
	// at 0.85 and does not become 1.0.
	TEST_F(EditorSettingsTest, NumberSettersClampAndIgnoreValuesThatAreNotFinite)
	{
		struct FCase
		{
			const char* Name;
			void (UQel_ConsoleEditorSettings::*Setter)(float);
			float UQel_ConsoleEditorSettings::*Field;
			const TCHAR* Key;
			float Input;
			float Stored;
			const char* CachedText;
		};
		// A duration of 7.0 clamps to the maximum 2.0, which is already the default, so nothing is
		// saved and the key stays absent. An opacity of 1.5 clamps to 1.0, which differs from
		// 0.85, so it is stored and saved as "1.0".
		const FCase Cases[] = {
			{ "opacity above one", &UQel_ConsoleEditorSettings::SetBackgroundOpacity, &UQel_ConsoleEditorSettings::BackgroundOpacity, TEXT("BackgroundOpacity"), 1.5f, 1.0f, "1.0" },
			{ "opacity below zero", &UQel_ConsoleEditorSettings::SetBackgroundOpacity, &UQel_ConsoleEditorSettings::BackgroundOpacity, TEXT("BackgroundOpacity"), -0.5f, 0.0f, "0.0" },
			{ "opacity in range", &UQel_ConsoleEditorSettings::SetBackgroundOpacity, &UQel_ConsoleEditorSettings::BackgroundOpacity, TEXT("BackgroundOpacity"), 0.25f, 0.25f, "0.25" },
			{ "opacity not a number", &UQel_ConsoleEditorSettings::SetBackgroundOpacity, &UQel_ConsoleEditorSettings::BackgroundOpacity, TEXT("BackgroundOpacity"), NaN, 0.85f, "<absent>" },
			{ "opacity infinite", &UQel_ConsoleEditorSettings::SetBackgroundOpacity, &UQel_ConsoleEditorSettings::BackgroundOpacity, TEXT("BackgroundOpacity"), Infinity, 0.85f, "<absent>" },
			{ "duration below zero", &UQel_ConsoleEditorSettings::SetCommandFeedbackDuration, &UQel_ConsoleEditorSettings::CommandFeedbackDuration, TEXT("CommandFeedbackDuration"), -1.0f, 0.0f, "0.0" },
			{ "duration above the maximum", &UQel_ConsoleEditorSettings::SetCommandFeedbackDuration, &UQel_ConsoleEditorSettings::CommandFeedbackDuration, TEXT("CommandFeedbackDuration"), 7.0f, 2.0f, "<absent>" },
			{ "duration in range", &UQel_ConsoleEditorSettings::SetCommandFeedbackDuration, &UQel_ConsoleEditorSettings::CommandFeedbackDuration, TEXT("CommandFeedbackDuration"), 0.5f, 0.5f, "0.5" },
			{ "duration not a number", &UQel_ConsoleEditorSettings::SetCommandFeedbackDuration, &UQel_ConsoleEditorSettings::CommandFeedbackDuration, TEXT("CommandFeedbackDuration"), NaN, 2.0f, "<absent>" },
			{ "duration minus infinity", &UQel_ConsoleEditorSettings::SetCommandFeedbackDuration, &UQel_ConsoleEditorSettings::CommandFeedbackDuration, TEXT("CommandFeedbackDuration"), -Infinity, 2.0f, "<absent>" },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Clears what the previous case saved; otherwise a case that expects "<absent>" would
			// find the text of an earlier one.
			ResetFile();
			// Puts the defaults back at the end of each pass. The cases for ignored input expect
			// 0.85 and 2.0, which holds only if earlier cases left no trace in the object.
			FScopedDefaultObjectRestore RestoreCase(UQel_ConsoleEditorSettings::StaticClass());

			(Settings()->*Case.Setter)(Case.Input);

			EXPECT_EQ(Settings()->*Case.Field, Case.Stored);
			EXPECT_EQ(Cached(Case.Key), Case.CachedText) << "the clamped value is saved only when it differs from the stored one";
		}
	}

	// The fields are written directly, past the setters, as a config load would do. The getters
	// must return a usable number for whatever is stored: the default when it is not finite,
	// otherwise the value clamped to 0..1 for opacity and 0..2 for duration.
	TEST_F(EditorSettingsTest, GettersRepairStoredValues)
	{
		struct FCase
		{
			float Stored;
			float Opacity;
			float Duration;
		};
		// One stored number feeds both fields, so 5.0 reads as opacity 1.0 and duration 2.0. Minus
		// infinity gives the defaults and not the lower bound, unlike the finite -3.0, which gives
		// zero for both.
		const FCase Cases[] = {
			{ NaN, 0.85f, 2.0f },
			{ Infinity, 0.85f, 2.0f },
			{ -Infinity, 0.85f, 2.0f },
			{ 5.0f, 1.0f, 2.0f },
			{ -3.0f, 0.0f, 0.0f },
			{ 0.5f, 0.5f, 0.5f },
		};
		for (const FCase& Case : Cases)
		{
			Settings()->BackgroundOpacity = Case.Stored;
			Settings()->CommandFeedbackDuration = Case.Stored;
			EXPECT_EQ(Settings()->GetBackgroundOpacity(), Case.Opacity) << Case.Stored;
			EXPECT_EQ(Settings()->GetCommandFeedbackDuration(), Case.Duration) << Case.Stored;
		}
		EXPECT_EQ(UQel_ConsoleEditorSettings::GetMaxCommandFeedbackDuration(), 2.0f);
	}

	TEST_F(EditorSettingsTest, OutOfRangeValuesInTheFileReadBackRepaired)
	{
		ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorPerProjectIni,
			"[/Script/QelDeveloperConsole.Qel_ConsoleEditorSettings]\n"
			"CommandFeedbackDuration=5\n"
			"BackgroundOpacity=nan\n"
			"PanelHeight=100\n"));
		// Loading copies the file's values into the fields without repairing them, so the duration
		// field holds 5 from here on. The getters hide that from callers until a save repairs the
		// fields it covers.
		Settings()->LoadConfig();

		EXPECT_EQ(Settings()->GetCommandFeedbackDuration(), 2.0f);
		EXPECT_EQ(Settings()->GetBackgroundOpacity(), 0.85f);

		// NAME_None names no single property, and false keeps the save away from the file. The
		// repair of height and opacity happens in the object before the values go to the cache, so
		// the cache receives 0.85 and not the NaN.
		Settings()->SavePreference(NAME_None, false);

		EXPECT_EQ(Settings()->BackgroundOpacity, 0.85f);
		EXPECT_EQ(Settings()->PanelHeight, 160.0f);
		EXPECT_EQ(Settings()->CommandFeedbackDuration, 5.0f) << "the duration is repaired by its getter only";
		EXPECT_EQ(Cached(TEXT("BackgroundOpacity")), "0.85");
	}

	TEST_F(EditorSettingsTest, SavePreferenceRepairsHeightAndOpacityWhateverItSaves)
	{
		struct FCase
		{
			float Height;
			float Opacity;
			float RepairedHeight;
			float RepairedOpacity;
		};
		// Height is clamped to 160..1600 when finite and falls back to 360 otherwise, so infinity
		// gives 360 and not 1600. Each row spoils at most one of the two fields, which shows that
		// they are repaired independently.
		const FCase Cases[] = {
			{ 100.0f, 0.5f, 160.0f, 0.5f },
			{ Infinity, 0.5f, 360.0f, 0.5f },
			{ NaN, 0.5f, 360.0f, 0.5f },
			{ 5000.0f, 0.5f, 1600.0f, 0.5f },
			{ 800.0f, -2.0f, 800.0f, 0.0f },
			{ 800.0f, 3.0f, 800.0f, 1.0f },
			{ 800.0f, NaN, 800.0f, 0.85f },
		};
		// No name, a property unrelated to the repaired fields, and a name the class lacks: the
		// repair must not depend on which property is being saved.
		const FName Names[] = { NAME_None, FName(TEXT("bShowLog")), FName(TEXT("NotAProperty")) };
		for (const FName& Name : Names)
		{
			for (const FCase& Case : Cases)
			{
				Settings()->PanelHeight = Case.Height;
				Settings()->BackgroundOpacity = Case.Opacity;

				Settings()->SavePreference(Name, false);

				EXPECT_EQ(Settings()->PanelHeight, Case.RepairedHeight) << Name.ToString().ToUtf8() << " " << Case.Height;
				EXPECT_EQ(Settings()->BackgroundOpacity, Case.RepairedOpacity) << Name.ToString().ToUtf8() << " " << Case.Opacity;
			}
		}
	}

	TEST_F(EditorSettingsTest, SaveWithoutFlushReachesTheCacheAndFlushWritesTheFile)
	{
		// Unrelated content shows that a flush merges into the file and keeps other sections
		// instead of replacing the text.
		ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorPerProjectIni, "[Other]\nKey=Value\n"));

		Settings()->SetToggle(EQel_ConsoleUIToggle::Log, true);
		// The height still has its default value but is saved all the same: SavePreference writes
		// the property it is given, and only the setters skip equal values.
		Settings()->SavePreference(FName(TEXT("PanelHeight")), false);

		EXPECT_EQ(Cached(TEXT("bShowLog")), "True");
		EXPECT_EQ(Cached(TEXT("PanelHeight")), "360.0");
		EXPECT_EQ(Cached(TEXT("bShowHistory")), "<absent>");
		EXPECT_EQ(FileText(), "[Other]\nKey=Value\n");
		// Saving without a flush must not leave file operations switched off, or later config
		// writes by anyone in the process would be lost.
		EXPECT_FALSE(GConfig->AreFileOperationsDisabled());

		Settings()->FlushPreferences();

		// Only the two saved properties are written. The new section follows the old one after a
		// blank line.
		EXPECT_EQ(FileText(), "[Other]\nKey=Value\n\n"
			"[/Script/QelDeveloperConsole.Qel_ConsoleEditorSettings]\n"
			"bShowLog=True\n"
			"PanelHeight=360.0\n");
	}

	// A caller may already have switched file operations off. A save has to leave that switch as
	// it found it; turning it on unconditionally would end the caller's section early.
	TEST_F(EditorSettingsTest, SaveInsideADisabledSectionLeavesFileOperationsDisabled)
	{
		GConfig->DisableFileOperations();

		Settings()->SetToggle(EQel_ConsoleUIToggle::History, true);
		Settings()->SavePreference(FName(TEXT("bShowLog")), true);

		EXPECT_TRUE(GConfig->AreFileOperationsDisabled());
		EXPECT_EQ(Cached(TEXT("bShowHistory")), "True");
		EXPECT_EQ(Cached(TEXT("bEnabled")), "True") << "the flushing save put every property in the cache";
		// With file operations off the flush cannot write, but the cached values must survive it,
		// because the flush after re-enabling is expected to deliver them.
		Settings()->FlushPreferences();
		EXPECT_EQ(FileText(), "<missing>");

		GConfig->EnableFileOperations();
		Settings()->FlushPreferences();
		EXPECT_TRUE(FileHas("bShowHistory=True\n"));
	}

	// With the flush argument true, the named property does not limit the save: the whole object
	// goes to the file, defaults included, in declaration order.
	TEST_F(EditorSettingsTest, FlushingSaveWritesEveryPropertyToTheFile)
	{
		// The second favourite has outer spaces and inner quotes. Unquoted, the spaces would be
		// lost on reading, so the value is written in quotes with the inner ones escaped.
		Settings()->FavouriteCommands = { TEXT("stat fps"), TEXT("  say \"hi\"  ") };
		Settings()->VantrelState.Audio = false;
		// The flags after the key are shift, ctrl, alt and cmd, so this is Ctrl+F1, matching
		// bCtrl=True in the expected text.
		Settings()->ConsoleShortcut = FInputChord(EKeys::F1, false, true, false, false);

		Settings()->SavePreference(FName(TEXT("bShowLog")), true);

		EXPECT_EQ(FileText(),
			"[/Script/QelDeveloperConsole.Qel_ConsoleEditorSettings]\n"
			"ConsoleShortcut=(Key=F1,bShift=False,bCtrl=True,bAlt=False,bCmd=False)\n"
			"bEnabled=True\n"
			"bOverrideDefaultConsole=False\n"
			"bShowHistory=False\n"
			"bShowLog=False\n"
			"bShowFavourites=True\n"
			"bShowCommon=True\n"
			"bShowStateSummary=True\n"
			"bAutoCloseOnExecute=True\n"
			"bAutoCloseOnFocusLost=True\n"
			"CommandFeedbackDuration=2.0\n"
			"bMaximized=False\n"
			"bAutoScrollToLatest=True\n"
			"PanelHeight=360.0\n"
			"BackgroundOpacity=0.85\n"
			"VantrelState=(Gameplay=True,DebugTools=True,Rendering=True,Scalability=True,Audio=False,Networking=True,Other=True)\n"
			"UnrealState=(Gameplay=True,DebugTools=False,Rendering=False,Scalability=False,Audio=False,Networking=False,Other=False)\n"
			"+FavouriteCommands=stat fps\n"
			"+FavouriteCommands=\"  say \\\"hi\\\"  \"\n");
		// Saving alone does not announce a change of favourites, even though the list was written.
		EXPECT_EQ(FavouritesNotified, 0);
	}

	TEST_F(EditorSettingsTest, SavedPreferencesLoadBackIntoTheDefaultObject)
	{
		// The first and third entries differ only in case. Both must come back, so the list is
		// neither deduplicated nor folded to one spelling.
		Settings()->FavouriteCommands = { TEXT("stat fps"), TEXT("  say \"hi\"  "), TEXT("STAT FPS") };
		Settings()->UnrealState = FQel_ConsoleStateCategories::All();
		Settings()->ConsoleShortcut = FInputChord();
		Settings()->PanelHeight = 720.0f;
		Settings()->SavePreference(NAME_None, true);
		// Rereads the file into the cache, so the values loaded below have passed through the text
		// on disk.
		ASSERT_TRUE(GConfig->LoadFile(GEditorPerProjectIni));

		// Every field under test gets a value other than the saved one; otherwise a LoadConfig
		// that did nothing would pass.
		Settings()->FavouriteCommands.Empty();
		Settings()->UnrealState = FQel_ConsoleStateCategories();
		Settings()->ConsoleShortcut.Reset();
		Settings()->PanelHeight = 360.0f;
		Settings()->LoadConfig();

		ASSERT_EQ(Settings()->FavouriteCommands.Num(), 3);
		// FString's == ignores case, so the spelling has to be compared with an explicit
		// case-sensitive Equals.
		EXPECT_TRUE(Settings()->FavouriteCommands[1].Equals(TEXT("  say \"hi\"  "), ESearchCase::CaseSensitive));
		EXPECT_TRUE(Settings()->FavouriteCommands[2].Equals(TEXT("STAT FPS"), ESearchCase::CaseSensitive));
		// Seven studio bits and seven engine bits give fourteen ones, 0x3FFF.
		EXPECT_EQ(Settings()->StateMask(), 0x3FFFu);
		EXPECT_EQ(Settings()->ConsoleShortcut, TOptional<FInputChord>(FInputChord())) << "an empty chord stays set: it means unbound";
		EXPECT_EQ(Settings()->PanelHeight, 720.0f);
	}

	// An edit in progress must neither save nor notify. Only the finished edit writes the file and
	// calls the listeners, which keeps a drag from causing a disk write at each step.
	TEST_F(EditorSettingsTest, FinishedEditOfAFavouriteWritesTheFileAndNotifies)
	{
		FArrayProperty* Favourites = CastField<FArrayProperty>(Property(TEXT("FavouriteCommands")));
		ASSERT_NE(Favourites, nullptr);
		Settings()->FavouriteCommands = { TEXT("stat unit") };

		// Editing one entry reports the array's element property as the changed property and the
		// array itself as the member property, so both are filled in as the editor would do.
		FPropertyChangedEvent Dragging(Favourites->Inner, EPropertyChangeType::Interactive);
		Dragging.MemberProperty = Favourites;
		Settings()->PostEditChangeProperty(Dragging);
		EXPECT_EQ(FileText(), "<missing>");
		EXPECT_EQ(Cached(TEXT("FavouriteCommands")), "<absent>");
		EXPECT_EQ(FavouritesNotified, 0);

		FPropertyChangedEvent Finished(Favourites->Inner, EPropertyChangeType::ValueSet);
		Finished.MemberProperty = Favourites;
		Settings()->PostEditChangeProperty(Finished);
		EXPECT_TRUE(FileHas("FavouriteCommands=stat unit\n"));
		EXPECT_TRUE(FileHas("bEnabled=True\n")) << "the whole object is written";
		EXPECT_EQ(FavouritesNotified, 1);
	}

	// Every finished edit writes the whole object, but listeners are called only when the edited
	// member is the favourites list.
	TEST_F(EditorSettingsTest, FinishedEditNotifiesFavouritesListenersOnlyForFavourites)
	{
		const UScriptStruct* Categories = FQel_ConsoleStateCategories::StaticStruct();
		struct FCase
		{
			const char* Name;
			FProperty* Edited;
			FProperty* Member;
			EPropertyChangeType::Type ChangeType;
			int32 Notified;
		};
		// The category switch is a field of the struct, with VantrelState as its member property.
		// An event with no property at all must still save, and must cope with both pointers being
		// null.
		const FCase Cases[] = {
			{ "a category switch", Categories->FindPropertyByName(FName(TEXT("Audio"))), Property(TEXT("VantrelState")), EPropertyChangeType::ValueSet, 0 },
			{ "a favourite added", Property(TEXT("FavouriteCommands")), Property(TEXT("FavouriteCommands")), EPropertyChangeType::ArrayAdd, 1 },
			{ "a favourite moved", Property(TEXT("FavouriteCommands")), Property(TEXT("FavouriteCommands")), EPropertyChangeType::ArrayMove, 1 },
			{ "no property", nullptr, nullptr, EPropertyChangeType::Unspecified, 0 },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			ResetFile();
			// The counter belongs to the fixture and not to the case, so it is cleared to make
			// each expected count stand alone.
			FavouritesNotified = 0;
			FPropertyChangedEvent Event(Case.Edited, Case.ChangeType);
			Event.MemberProperty = Case.Member;

			Settings()->PostEditChangeProperty(Event);

			EXPECT_TRUE(FileHas("bEnabled=True\n"));
			EXPECT_EQ(FavouritesNotified, Case.Notified);
		}
	}

	// An undo does not say which property changed, so it both writes the file and notifies,
	// whether or not favourites were involved.
	TEST_F(EditorSettingsTest, UndoWritesTheFileAndRefreshesFavouritesOnce)
	{
		Settings()->FavouriteCommands = { TEXT("god") };

		Settings()->PostEditUndo();

		EXPECT_TRUE(FileHas("FavouriteCommands=god\n"));
		EXPECT_EQ(FavouritesNotified, 1);
	}

	// Without registered console commands there is no binding to read or change. The getters
	// answer with an empty chord, and the setter returns a reason text instead of failing
	// silently.
	TEST_F(EditorSettingsTest, ConsoleShortcutsAreUnavailableWithoutTheCommandSet)
	{
		EXPECT_EQ(Settings()->GetConsoleShortcut(), FInputChord());
		EXPECT_EQ(Settings()->GetDefaultConsoleShortcut(), FInputChord());

		// A stored override gives the refused call something to damage: F2 must survive, and no
		// config section may appear.
		Settings()->ConsoleShortcut = FInputChord(EKeys::F2);
		const FText Reason = Settings()->SetConsoleShortcut(FInputChord(EKeys::F1, false, true, false, false));

		EXPECT_EQ(Reason.ToString(), FString(TEXT("Console shortcuts are not available in this session.")));
		EXPECT_EQ(Settings()->ConsoleShortcut, TOptional<FInputChord>(FInputChord(EKeys::F2)));
		EXPECT_FALSE(GConfig->DoesSectionExist(SettingsSection, GEditorPerProjectIni));
	}

	TEST_F(EditorSettingsTest, SettingsPageFindsTheClassAndItsRows)
	{
		const UQel_ConsoleEditorSettings* Defaults = GetDefault<UQel_ConsoleEditorSettings>();
		EXPECT_EQ(Defaults->GetContainerName(), FName(TEXT("Editor")));
		EXPECT_EQ(Defaults->GetCategoryName(), FName(TEXT("Pellwick")));
		EXPECT_EQ(Defaults->GetSectionText().ToString(), FString(TEXT("Developer Console")));
		EXPECT_EQ(Defaults->GetSectionDescription().ToString(), FString(TEXT("Preferences for the enhanced console, including panel visibility and Unreal shortcut bindings.")));
		EXPECT_EQ(UQel_ConsoleEditorSettings::StaticClass()->GetConfigName(), GEditorPerProjectIni);

		// Declaration order is the order of the file and of the default rows of the settings page.
		const TCHAR* const Order[] = {
			TEXT("ConsoleShortcut"), TEXT("bEnabled"), TEXT("bOverrideDefaultConsole"), TEXT("bShowHistory"), TEXT("bShowLog"),
			TEXT("bShowFavourites"), TEXT("bShowCommon"), TEXT("bShowStateSummary"), TEXT("bAutoCloseOnExecute"),
			TEXT("bAutoCloseOnFocusLost"), TEXT("CommandFeedbackDuration"), TEXT("bMaximized"), TEXT("bAutoScrollToLatest"),
			TEXT("PanelHeight"), TEXT("BackgroundOpacity"), TEXT("VantrelState"), TEXT("UnrealState"), TEXT("FavouriteCommands"),
		};
		int32 Index = 0;
		for (TFieldIterator<FProperty> It(UQel_ConsoleEditorSettings::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It, ++Index)
		{
			// Fatal on purpose: a newly declared property would otherwise index past the end of
			// Order. The count check after the loop catches the opposite case, a property that was
			// removed from the end.
			ASSERT_LT(Index, static_cast<int32>(std::size(Order)));
			EXPECT_EQ(It->GetName(), FString(Order[Index]));
			EXPECT_TRUE(It->HasAnyPropertyFlags(CPF_Config)) << It->GetName().ToUtf8();
			EXPECT_EQ(It->HasAnyPropertyFlags(CPF_Edit), Index != 0) << It->GetName().ToUtf8() << ": only the shortcut override is hidden";
		}
		EXPECT_EQ(Index, static_cast<int32>(std::size(Order)));

		struct FCase
		{
			const TCHAR* Property;
			const TCHAR* Key;
			const TCHAR* Value;
		};
		const FCase Cases[] = {
			{ TEXT("bOverrideDefaultConsole"), TEXT("EditCondition"), TEXT("bEnabled") },
			{ TEXT("bEnabled"), TEXT("ConfigRestartRequired"), TEXT("true") },
			{ TEXT("PanelHeight"), TEXT("ClampMin"), TEXT("160") },
			{ TEXT("PanelHeight"), TEXT("ClampMax"), TEXT("1600") },
			{ TEXT("CommandFeedbackDuration"), TEXT("UIMax"), TEXT("2") },
			{ TEXT("CommandFeedbackDuration"), TEXT("Units"), TEXT("s") },
			{ TEXT("VantrelState"), TEXT("DisplayName"), TEXT("Vantrel") },
			{ TEXT("FavouriteCommands"), TEXT("Category"), TEXT("Favourites") },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(Property(Case.Property)->GetMetaData(Case.Key), FString(Case.Value)) << FString(Case.Property).ToUtf8();
		}
		// The auto-close preference can be read from Blueprints but not set there, so scripts
		// cannot bypass its setter. The log switch is not exposed at all.
		EXPECT_TRUE(Property(TEXT("bAutoCloseOnFocusLost"))->HasAllPropertyFlags(CPF_BlueprintVisible | CPF_BlueprintReadOnly));
		EXPECT_FALSE(Property(TEXT("bShowLog"))->HasAnyPropertyFlags(CPF_BlueprintVisible));
	}

	TEST_F(EditorSettingsTest, EveryPreferenceShowsItsCategoryNameAndToolTip)
	{
		struct FCase
		{
			const TCHAR* Property;
			const TCHAR* Category;
			const TCHAR* DisplayName;
			const TCHAR* ToolTip;
		};
		// The shortcut override has no row: an empty category and name mean the keys are absent.
		const FCase Cases[] = {
			{ TEXT("ConsoleShortcut"), TEXT(""), TEXT(""), TEXT("Packaged-build shortcut override. Unset uses the registered default; an empty chord means unbound. Editors use Unreal bindings.") },
			{ TEXT("bEnabled"), TEXT("Developer Console"), TEXT("Enable Developer Console"), TEXT("Enable the developer console, command tracking and previews. Restart required to apply.") },
			{ TEXT("bOverrideDefaultConsole"), TEXT("Input"), TEXT("Override Default Console"), TEXT("Open the enhanced console instead of Unreal's console with the unmodified console key in game sessions.") },
			{ TEXT("bShowHistory"), TEXT("Visible Panels"), TEXT("Show History"), TEXT("Show command history while the console is open. Shared with its toolbar checkbox and shortcut.") },
			{ TEXT("bShowLog"), TEXT("Visible Panels"), TEXT("Show Log"), TEXT("Show command output while the console is open. Hidden output can still appear temporarily.") },
			{ TEXT("bShowFavourites"), TEXT("Visible Panels"), TEXT("Show Favourites"), TEXT("Show the Favourites panel and enable its command shortcuts while the console is open.") },
			{ TEXT("bShowCommon"), TEXT("Visible Panels"), TEXT("Show Common"), TEXT("Show the Common panel and enable its command shortcuts while the console is open.") },
			{ TEXT("bShowStateSummary"), TEXT("Visible Panels"), TEXT("Show State Summary"), TEXT("Display non-default state above the open console. Off also stops state sampling and requests.") },
			{ TEXT("bAutoCloseOnExecute"), TEXT("Console Behavior"), TEXT("Auto-Close on Execute"), TEXT("Close after dispatching a command from the enhanced console.") },
			{ TEXT("bAutoCloseOnFocusLost"), TEXT("Console Behavior"), TEXT("Auto-Close on Focus Lost"), TEXT("Close when keyboard focus leaves the console, excluding its preferences popup.") },
			{ TEXT("CommandFeedbackDuration"), TEXT("Console Behavior"), TEXT("Command Feedback Duration"), TEXT("Total time for executed-command feedback, including its fade. Zero hides it. Output never extends this duration.") },
			{ TEXT("bMaximized"), TEXT("Console Behavior"), TEXT("Maximize"), TEXT("Let open panels use the available vertical space.") },
			{ TEXT("bAutoScrollToLatest"), TEXT("Console Behavior"), TEXT("Auto-scroll to latest"), TEXT("Keep the newest command output visible.") },
			{ TEXT("PanelHeight"), TEXT("Console Behavior"), TEXT("Panel Height"), TEXT("Preferred expanded height in UI units when Maximize is off. Saved after resizing finishes.") },
			{ TEXT("BackgroundOpacity"), TEXT("Appearance"), TEXT("Background Opacity"), TEXT("Window background opacity: 0 is transparent, 1 is opaque. Text and controls retain their opacity. Applies immediately.") },
			{ TEXT("VantrelState"), TEXT("State Summary Categories"), TEXT("Vantrel"), TEXT("Categories included for studio-authored commands and variables.") },
			{ TEXT("UnrealState"), TEXT("State Summary Categories"), TEXT("Unreal"), TEXT("Categories included for Unreal and unknown-origin console variables.") },
			{ TEXT("FavouriteCommands"), TEXT("Favourites"), TEXT("Favourite Commands"), TEXT("Exact commands in display order. Add, edit, delete or drag entries; positions 1-10 have shortcuts.") },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Property).ToUtf8());
			const FProperty* Shown = Property(Case.Property);
			ASSERT_NE(Shown, nullptr);
			// GetMetaData returns an empty string for a missing key, so HasMetaData is needed to
			// tell a missing category from an empty one. The right side is true when the expected
			// text has a first character.
			EXPECT_EQ(Shown->HasMetaData(TEXT("Category")), *Case.Category != 0);
			EXPECT_EQ(Shown->GetMetaData(TEXT("Category")), FString(Case.Category));
			EXPECT_EQ(Shown->GetMetaData(TEXT("DisplayName")), FString(Case.DisplayName));
			EXPECT_EQ(Shown->GetMetaData(TEXT("ToolTip")), FString(Case.ToolTip));
		}
	}

	TEST(EditorSettingsToggle, NamesTheNineSwitchesInOrderInOneByte)
	{
		// Checked at compile time; a wider underlying type breaks the build and not just the test.
		static_assert(sizeof(EQel_ConsoleUIToggle) == 1);
		const UEnum* Toggle = StaticEnum<EQel_ConsoleUIToggle>();
		ASSERT_NE(Toggle, nullptr);
		EXPECT_TRUE(Toggle->HasMetaData(TEXT("BlueprintType")));
		// None, nine switches and the generated _MAX entry make 11 names. Index and value must
		// agree, so None is 0, OverrideDefaultConsole is 9 and _MAX is 10; reordering or inserting
		// an entry fails here.
		const TCHAR* const Names[] = { TEXT("None"), TEXT("History"), TEXT("Log"), TEXT("Common"), TEXT("Favourites"), TEXT("Maximize"),
			TEXT("AutoClose"), TEXT("AutoScroll"), TEXT("StateSummary"), TEXT("OverrideDefaultConsole"), TEXT("EQel_ConsoleUIToggle_MAX") };
		ASSERT_EQ(Toggle->NumEnums(), static_cast<int32>(std::size(Names)));
		for (int32 Index = 0; Index < Toggle->NumEnums(); ++Index)
		{
			EXPECT_EQ(Toggle->GetNameStringByIndex(Index), FString(Names[Index]));
			EXPECT_EQ(Toggle->GetValueByIndex(Index), Index);
		}
	}

	// Listeners run in reverse order of binding, so code that subscribes must not rely on an
	// earlier subscriber having already reacted.
	TEST(EditorSettingsFavourites, PublishCallsTheMostRecentListenerFirst)
	{
		TArray<int32> Calls;
		const FDelegateHandle First = FQel_ConsoleFavourites::OnChanged().AddLambda([&Calls] { Calls.Add(1); });
		const FDelegateHandle Second = FQel_ConsoleFavourites::OnChanged().AddLambda([&Calls] { Calls.Add(2); });

		FQel_ConsoleFavourites::Publish();

		// Both lambdas refer to the local Calls array, so they are removed before it goes out of
		// scope; a later Publish would otherwise write to a dead object.
		FQel_ConsoleFavourites::OnChanged().Remove(First);
		FQel_ConsoleFavourites::OnChanged().Remove(Second);
		EXPECT_EQ(Calls, (TArray<int32>{ 2, 1 }));
	}

	TEST(EditorSettingsFavourites, ShutdownUnbindsEveryListenerAndSilencesPublish)
	{
		// In this style the child runs the test binary afresh up to this statement instead of
		// continuing from a bare fork, which suits a process that may already have threads.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		// Shut-down is for the rest of the process, so it is watched in a child process.
		EXPECT_EXIT(
			{
				int32 Calls = 0;
				FQel_ConsoleFavourites::OnChanged().AddLambda([&Calls] { ++Calls; });
				FQel_ConsoleFavourites::Shutdown();
				const bool bUnbound = !FQel_ConsoleFavourites::OnChanged().IsBound();
				FQel_ConsoleFavourites::OnChanged().AddLambda([&Calls] { ++Calls; });
				FQel_ConsoleFavourites::Publish();
				FQel_ConsoleFavourites::Shutdown();
				std::_Exit(bUnbound && Calls == 0 ? 0 : 1);
			},
			::testing::ExitedWithCode(0), "");
	}
}
