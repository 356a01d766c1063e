// The console session's life with its player: what it copies from the editor settings, how its panel
// setters write them back, the favourites copy, closing with the world, and what leaving the game does to
// commands still under way.
#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleFavourites.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;

	// A settings file of its own and a standalone game whose one player has a session.
	class SessionLifecycle : public testing::Test
	{
	protected:
		// The definitions are reset on both sides of a test, so that nothing declared by an
		// earlier test is seen here and nothing is left for a later one.
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			QelConsole::ResetDefinitions();
		}
		void TearDown() override
		{
			// The game ends before the definitions are reset, so no session is alive while they
			// go.
			Host.Reset();
			QelConsole::ResetDefinitions();
		}

		// Starts the game at the moment of the call and not in SetUp, which gives a test the
		// chance to change the settings that the session copies at its start. The result can be
		// null, so callers assert on it.
		UQel_ConsoleSubsystem* Start()
		{
			Game = &Host->StartStandalone();
			UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Game->GetPlayerController());
			EXPECT_NE(Session, nullptr);
			return Session;
		}

		static UQel_ConsoleEditorSettings* Settings() { return GetMutableDefault<UQel_ConsoleEditorSettings>(); }

		// Sets what the interruption test reads, the id and the state, plus a command text. The
		// remaining fields keep their defaults.
		static FQel_ConsoleRecord Record(const TCHAR* Id, const TCHAR* State)
		{
			FQel_ConsoleRecord Made;
			Made.Id = Id;
			Made.Command = TEXT("God");
			Made.State = State;
			return Made;
		}

		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		// The host exists from the fixture's construction, but no game runs in it until a test
		// starts one.
		TUniquePtr<FQelGameHost> Host = MakeUnique<FQelGameHost>();
		FQelHostedGame* Game = nullptr;
	};

	// The names differ between the two sides: bShowHistory arrives as bLibrary and bShowCommon as
	// bCommon. The favourites keep their stored order.
	TEST_F(SessionLifecycle, StartsWithTheSettingsPanelsAndTheSavedFolder)
	{
		Settings()->bShowHistory = true;
		Settings()->bShowCommon = false;
		Settings()->bMaximized = true;
		Settings()->FavouriteCommands = {TEXT("stat fps"), TEXT("God")};
		UQel_ConsoleSubsystem* Session = Start();
		ASSERT_NE(Session, nullptr);
		EXPECT_TRUE(Session->bLibrary);
		EXPECT_FALSE(Session->bCommon);
		EXPECT_TRUE(Session->bMaximized);
		EXPECT_EQ(Session->Favourites, TArray<FString>({TEXT("stat fps"), TEXT("God")}));
		EXPECT_EQ(Access::SaveRoot(*Session), FPaths::ProjectSavedDir() + TEXT("DeveloperConsole/v1"));
		EXPECT_FALSE(Session->bVisible);
		EXPECT_EQ(Session->Player(), Game->GetPlayerController());
	}

	TEST_F(SessionLifecycle, ApplyPanelPreferencesRepairsOpacityAndLeavesTheHeightToARunningResize)
	{
		UQel_ConsoleSubsystem* Session = Start();
		ASSERT_NE(Session, nullptr);
		struct FCase
		{
			float Stored;
			float Shown;
		};
		// Finite values are clamped to 0 to 1, so 1.5 becomes 1 and -0.25 becomes 0. NaN and
		// infinity are not clamped but replaced by 0.85; infinity does not turn into 1.
		const FCase Cases[] = {
			{0.5f, 0.5f},
			{1.5f, 1.0f},
			{-0.25f, 0.0f},
			{std::numeric_limits<float>::quiet_NaN(), 0.85f},
			{std::numeric_limits<float>::infinity(), 0.85f},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.Stored);
			Settings()->BackgroundOpacity = Case.Stored;
			Session->ApplyPanelPreferences();
			EXPECT_EQ(Session->BackgroundOpacity, Case.Shown);
		}

		// Taken as stored, not clamped, and not while the grip drags.
		Settings()->PanelHeight = 20000.0f;
		Session->ApplyPanelPreferences();
		EXPECT_EQ(Session->PanelHeight, 20000.0f);
		// From here until EndPanelResize the session's height belongs to the drag. The setting is
		// moved to 300 in the meantime, and applying the preferences must not pull the panel from
		// 500 back to it.
		Session->BeginPanelResize();
		Session->PanelHeight = 500.0f;
		Settings()->PanelHeight = 300.0f;
		Session->ApplyPanelPreferences();
		EXPECT_EQ(Session->PanelHeight, 500.0f);

		// The end of the resize stores the dragged height, which the settings then repair as they save.
		Session->EndPanelResize();
		EXPECT_FALSE(Access::PanelResizing(*Session));
		EXPECT_EQ(Settings()->PanelHeight, 500.0f);
		// Reads the file itself, which shows that the height was saved and not just set on the
		// settings object.
		EXPECT_NE(FScopedConfigSystem::ReadFile(GEditorPerProjectIni).find("PanelHeight=500"), std::string::npos);
		// Ending again with no resize running must leave the stored height alone.
		Session->EndPanelResize();
		EXPECT_EQ(Settings()->PanelHeight, 500.0f);
	}

	TEST_F(SessionLifecycle, PanelSettersWriteTheSettingsAndMirrorThem)
	{
		UQel_ConsoleSubsystem* Session = Start();
		ASSERT_NE(Session, nullptr);

		// One call sets both panels. Different values are passed so that a swap of the two would
		// show.
		Session->SetSidePanels(true, false);
		EXPECT_TRUE(Settings()->bShowCommon);
		EXPECT_FALSE(Settings()->bShowFavourites);
		EXPECT_TRUE(Session->bCommon);
		EXPECT_FALSE(Session->bFavourites);

		struct FCase
		{
			const char* What;
			// The setter is called through Set, and the two member pointers name the setting it
			// must write and the session's copy that must follow. A new toggle needs one more row
			// and no new code.
			std::function<void(bool)> Set;
			bool UQel_ConsoleEditorSettings::*Setting;
			bool UQel_ConsoleSubsystem::*Mirror;
		};
		const FCase Cases[] = {
			{"history", [Session](bool b) { Session->SetPanelVisible(EQel_ConsoleUIToggle::History, b); }, &UQel_ConsoleEditorSettings::bShowHistory, &UQel_ConsoleSubsystem::bLibrary},
			{"log", [Session](bool b) { Session->SetPanelVisible(EQel_ConsoleUIToggle::Log, b); }, &UQel_ConsoleEditorSettings::bShowLog, &UQel_ConsoleSubsystem::bLog},
			{"maximized", [Session](bool b) { Session->SetMaximized(b); }, &UQel_ConsoleEditorSettings::bMaximized, &UQel_ConsoleSubsystem::bMaximized},
			{"auto-close", [Session](bool b) { Session->SetAutoCloseOnExecute(b); }, &UQel_ConsoleEditorSettings::bAutoCloseOnExecute, &UQel_ConsoleSubsystem::bAutoCloseOnExecute},
			{"auto-scroll", [Session](bool b) { Session->SetAutoScrollToLatest(b); }, &UQel_ConsoleEditorSettings::bAutoScrollToLatest, &UQel_ConsoleSubsystem::bAutoScrollToLatest},
			{"state summary", [Session](bool b) { Session->SetStateSummary(b); }, &UQel_ConsoleEditorSettings::bShowStateSummary, &UQel_ConsoleSubsystem::bStateSummary},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			// Whatever the starting value, this sequence changes it at least twice, once in each
			// direction, so a setter that does nothing or works one way cannot pass.
			for (const bool bValue : {true, false, true})
			{
				Case.Set(bValue);
				EXPECT_EQ(Settings()->*Case.Setting, bValue);
				EXPECT_EQ(Session->*Case.Mirror, bValue);
			}
		}
	}

	// Toggle is called on the favourites and not on the session, so the session learns of the
	// change by itself. New entries go to the end of the list.
	TEST_F(SessionLifecycle, TheFavouritesCopyFollowsTheSettingsWhileTheSessionLives)
	{
		UQel_ConsoleSubsystem* Session = Start();
		ASSERT_NE(Session, nullptr);
		FQel_ConsoleFavourites::Toggle(TEXT("God"));
		EXPECT_EQ(Session->Favourites, TArray<FString>({TEXT("God")}));
		FQel_ConsoleFavourites::Toggle(TEXT("Fly"));
		EXPECT_EQ(Session->Favourites, TArray<FString>({TEXT("God"), TEXT("Fly")}));

		// A session that is gone no longer listens.
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Kept(Session);
		// Removing the player ends the session while Kept holds the object, so its list can still
		// be read. "Ghost" is added to the settings but must not reach that list.
		ASSERT_TRUE(Host->RemoveLocalPlayer(Game->GetLocalPlayer()));
		EXPECT_TRUE(Access::Deinitialized(*Session));
		FQel_ConsoleFavourites::Toggle(TEXT("Ghost"));
		EXPECT_EQ(Session->Favourites, TArray<FString>({TEXT("God"), TEXT("Fly")}));
	}

	// Two records are under way and two are finished. The state is compared ignoring case, as
	// "pending OUTPUT" shows, and the finished ones keep their state and are not marked dirty.
	TEST_F(SessionLifecycle, LeavingTheGameInterruptsCommandsStillUnderWay)
	{
		UQel_ConsoleSubsystem* Session = Start();
		ASSERT_NE(Session, nullptr);
		Session->History = {
			Record(TEXT("A"), TEXT("Dispatching")),
			Record(TEXT("B"), TEXT("pending OUTPUT")),
			Record(TEXT("C"), TEXT("Dispatched")),
			Record(TEXT("D"), TEXT("Validation failed")),
		};
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Kept(Session);
		ASSERT_TRUE(Host->RemoveLocalPlayer(Game->GetLocalPlayer()));
		ASSERT_EQ(Session->History.Num(), 4);
		EXPECT_EQ(Session->History[0].State, TEXT("Interrupted - player session ended"));
		EXPECT_EQ(Session->History[1].State, TEXT("Interrupted - player session ended"));
		EXPECT_EQ(Session->History[2].State, TEXT("Dispatched"));
		EXPECT_EQ(Session->History[3].State, TEXT("Validation failed"));
		// Marked for writing (the save that follows writes only this session's own records).
		EXPECT_TRUE(Access::DirtyRecordIds(*Session).Contains(TEXT("A")));
		EXPECT_TRUE(Access::DirtyRecordIds(*Session).Contains(TEXT("B")));
		EXPECT_FALSE(Access::DirtyRecordIds(*Session).Contains(TEXT("C")));
	}

	// Both games live in one process, so the server's session can notice the end of the client's
	// world. It has to stay open then and close when its own world goes.
	TEST_F(SessionLifecycle, TheConsoleClosesWithItsOwnWorldOnly)
	{
		FQelHostedGame& Server = Host->StartListenServer();
		FQelHostedGame& Client = Host->AddRemoteClient();
		UQel_ConsoleSubsystem* ServerSession = UQel_ConsoleSubsystem::ForPlayer(Server.GetPlayerController());
		ASSERT_NE(ServerSession, nullptr);
		Access::MarkOpen(*ServerSession);

		Host->TearDown(Client);
		EXPECT_TRUE(ServerSession->bVisible);
		// Tearing down the server also ends its player, so the session is held to be read
		// afterwards.
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Kept(ServerSession);
		Host->TearDown(Server);
		EXPECT_FALSE(ServerSession->bVisible);
	}

	TEST_F(SessionLifecycle, ToggleClosesAnOpenConsoleAndCannotOpenWithoutTheWindow)
	{
		UQel_ConsoleSubsystem* Session = Start();
		ASSERT_NE(Session, nullptr);
		// The console is closed and has no window in this test, so asking to open it must leave
		// bVisible false and not claim an open console.
		Session->Toggle();
		EXPECT_FALSE(Session->bVisible);
		Access::MarkOpen(*Session);
		Session->Toggle();
		EXPECT_FALSE(Session->bVisible);
		Access::MarkOpen(*Session);
		Session->Close();
		EXPECT_FALSE(Session->bVisible);
	}

	TEST_F(SessionLifecycle, ApplyInputClampsTheCaretAndLeavesHistoryOnlyWhenTheTextChanges)
	{
		UQel_ConsoleSubsystem* Session = Start();
		ASSERT_NE(Session, nullptr);
		struct FCase
		{
			const TCHAR* Text;
			int32 Caret;
			int32 Clamped;
			bool bStillSelected;
		};
		// The input is "God" before each row. "god" and "GOD" count as the same text and keep the
		// selected history entry, while "fly" and the empty text drop it. The caret is held
		// between 0 and the new length: 99 becomes 3, -4 becomes 0, and 3 in an empty text becomes
		// 0.
		const FCase Cases[] = {
			{TEXT("god"), 99, 3, true},
			{TEXT("GOD"), -4, 0, true},
			{TEXT("fly"), 1, 1, false},
			{TEXT(""), 3, 0, false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Text).ToUtf8());
			// Restored for each case, since the previous one replaced the text and may have
			// dropped the selection.
			Session->Input = TEXT("God");
			Session->SelectedHistoryId = FString(TEXT("A"));
			Access::ApplyInput(*Session, Case.Text, Case.Caret);
			EXPECT_EQ(Session->Input, Case.Text);
			EXPECT_EQ(Access::CursorPosition(*Session), Case.Clamped);
			EXPECT_EQ(Session->SelectedHistoryId.IsSet(), Case.bStillSelected);
		}
	}
}
