// Matching key events against the console's chords: the console shortcut (with the override of the bare
// console key), the panel toggles, and the favourite and common-command lines of an open console; and the
// input pre-processor that opens and closes the console from its shortcut.
#include "ShortcutTestSupport.h"

#include "ConsoleSubsystemTestAccess.h"
#include "Engine/Console.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSubsystem.h"
#include "SlateTestSupport.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/SViewport.h"

using namespace ShortcutTest;

namespace
{
	using ChordMatching = FCommandSetTest;

	// A session to read the panel switches and favourites from; it needs no game of its own.
	class ShortcutLines : public FCommandSetTest
	{
	protected:
		void SetUp() override
		{
			FCommandSetTest::SetUp();
			Session.Reset(NewObject<UQel_ConsoleSubsystem>(GetTransientPackage()));
			Session->bVisible = true;
		}

		// The line the event runs, or "<none>".
		std::string Match(const FKeyEvent& Event) const
		{
			FString Line;
			return QelConsole::MatchShortcutCommand(Event, Session.Get(), Line) ? Line.ToUtf8() : std::string("<none>");
		}

		TStrongObjectPtr<UQel_ConsoleSubsystem> Session;
	};
}

TEST_F(ChordMatching, EitherSideOfAModifierCountsAndEveryHeldModifierMustBeInTheChord)
{
	struct FCase
	{
		const char* What;
		FKeyEvent Event;
		EQel_ConsoleUIToggle Expected;
	};
	const FCase Cases[] = {
		{"left Ctrl", Press(EKeys::H, LeftCtrl), EQel_ConsoleUIToggle::History},
		{"right Ctrl", Press(EKeys::H, RightCtrl), EQel_ConsoleUIToggle::History},
		{"both Ctrl keys", Press(EKeys::L, LeftCtrl | RightCtrl), EQel_ConsoleUIToggle::Log},
		{"Caps Lock is not a modifier", Press(EKeys::D, LeftCtrl | CapsLock), EQel_ConsoleUIToggle::StateSummary},
		{"a repeat matches like a press", Press(EKeys::M, LeftCtrl, true), EQel_ConsoleUIToggle::Maximize},
		{"Ctrl+Shift+H", Press(EKeys::H, LeftCtrl | RightShift), EQel_ConsoleUIToggle::None},
		{"Ctrl+Alt+H", Press(EKeys::H, LeftCtrl | LeftAlt), EQel_ConsoleUIToggle::None},
		{"Cmd is a modifier of its own", Press(EKeys::H, LeftCmd), EQel_ConsoleUIToggle::None},
		{"Ctrl+Cmd+H", Press(EKeys::H, LeftCtrl | RightCmd), EQel_ConsoleUIToggle::None},
		{"the bare key", Press(EKeys::H), EQel_ConsoleUIToggle::None},
		{"a key no toggle has", Press(EKeys::Q, LeftCtrl), EQel_ConsoleUIToggle::None},
		{"the unbound toggle's empty chord", Press(FKey()), EQel_ConsoleUIToggle::None},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelConsole::MatchUIToggle(Case.Event), Case.Expected) << Case.What;
	}
}

TEST_F(ChordMatching, TheConsoleShortcutIsItsChordOrWithTheOverrideTheBareConsoleKey)
{
	struct FCase
	{
		const char* What;
		bool bOverride;
		FKeyEvent Event;
		bool bMatches;
	};
	const FCase Cases[] = {
		{"Alt+Tilde", false, Press(EKeys::Tilde, LeftAlt), true},
		{"right Alt+Tilde", false, Press(EKeys::Tilde, RightAlt), true},
		{"Alt+Shift+Tilde", false, Press(EKeys::Tilde, LeftAlt | LeftShift), false},
		{"the bare console key without the override", false, Press(EKeys::Tilde), false},
		{"the bare console key with the override", true, Press(EKeys::Tilde), true},
		{"the bare key with Caps Lock on", true, Press(EKeys::Tilde, CapsLock), true},
		{"Shift and the console key with the override", true, Press(EKeys::Tilde, LeftShift), false},
		{"Cmd and the console key with the override", true, Press(EKeys::Tilde, RightCmd), false},
		{"the toggle's own chord with the override", true, Press(EKeys::Tilde, LeftAlt), true},
		{"another bare key with the override", true, Press(EKeys::F1), false},
	};
	for (const FCase& Case : Cases)
	{
		Settings()->bOverrideDefaultConsole = Case.bOverride;
		EXPECT_EQ(QelConsole::MatchesConsoleShortcut(Case.Event), Case.bMatches) << Case.What;
	}

	// The console's chord is the one bound now, and an unbound toggle never matches.
	ASSERT_TRUE(Settings()->SetConsoleShortcut(FInputChord(EKeys::F1, true, false, false, false)).IsEmpty());
	Settings()->bOverrideDefaultConsole = false;
	EXPECT_TRUE(QelConsole::MatchesConsoleShortcut(Press(EKeys::F1, RightShift)));
	EXPECT_FALSE(QelConsole::MatchesConsoleShortcut(Press(EKeys::Tilde, LeftAlt)));
	ASSERT_TRUE(Settings()->SetConsoleShortcut(FInputChord()).IsEmpty());
	EXPECT_FALSE(QelConsole::MatchesConsoleShortcut(Press(FKey())));
}

TEST_F(ShortcutLines, FavouritesThenCommonCommandsRunWhileTheirPanelsAreShown)
{
	Session->Favourites = {TEXT("  God  "), TEXT("   "), TEXT("stat fps")};
	struct FCase
	{
		const char* What;
		bool bVisible;
		bool bFavourites;
		bool bCommon;
		FKeyEvent Event;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"favourite 1, as stored", true, true, true, Press(EKeys::One, LeftCtrl), "  God  "},
		{"right Ctrl", true, true, true, Press(EKeys::Three, RightCtrl), "stat fps"},
		{"a blank favourite is passed over", true, true, true, Press(EKeys::Two, LeftCtrl), "<none>"},
		{"a slot past the favourites", true, true, true, Press(EKeys::Four, LeftCtrl), "<none>"},
		{"Favourites hidden", true, false, true, Press(EKeys::One, LeftCtrl), "<none>"},
		{"a common command", true, true, true, Press(EKeys::T, LeftCtrl), "pw.Cheat.GiveTools"},
		{"a common command with Favourites hidden", true, false, true, Press(EKeys::K, LeftCtrl), "pw.Time.Dilation 10"},
		{"Common hidden", true, true, false, Press(EKeys::T, LeftCtrl), "<none>"},
		{"Ctrl+Shift on a common chord", true, true, true, Press(EKeys::T, LeftCtrl | LeftShift), "<none>"},
		{"a closed console", false, true, true, Press(EKeys::One, LeftCtrl), "<none>"},
	};
	for (const FCase& Case : Cases)
	{
		Session->bVisible = Case.bVisible;
		Session->bFavourites = Case.bFavourites;
		Session->bCommon = Case.bCommon;
		EXPECT_EQ(Match(Case.Event), Case.Expected) << Case.What;
	}
	FString Line;
	EXPECT_FALSE(QelConsole::MatchShortcutCommand(Press(EKeys::One, LeftCtrl), nullptr, Line));
}

namespace
{
	// The user's bindings give Revive favourite 1's chord, as the engine's own shortcut editor may.
	class SharedFavouriteChord : public ShortcutLines
	{
	protected:
		void BeforeRegister() override
		{
			ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorKeyBindingsIni,
				"[UserDefinedChords]\n"
				"+UserDefinedChords=(BindingContext=\"QelDeveloperConsole\",CommandName=\"Common.Revive\",ChordIndex=0,Key=One,bShift=False,bCtrl=True,bAlt=False,bCmd=False)\n"));
		}
	};
}

TEST_F(SharedFavouriteChord, ABlankFavouriteLetsItsChordReachTheCommonCommandBoundToIt)
{
	Session->Favourites = {TEXT(" \t ")};
	EXPECT_EQ(Match(Press(EKeys::One, LeftCtrl)), "pw.Cheat.Revive");
	Session->Favourites[0] = TEXT("God");
	EXPECT_EQ(Match(Press(EKeys::One, LeftCtrl)), "God");
	// Revive's own chord went to the user's.
	EXPECT_EQ(Match(Press(EKeys::R, LeftCtrl)), "<none>");
}

namespace
{
	// The module started in a standalone game, so that its pre-processor sees the keys the application gets.
	class ShortcutPreProcessor : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			Game = &Host.StartStandalone();
			ASSERT_TRUE(Host.StartModules({FName(TEXT("QelDeveloperConsole"))}));
			Session = Game->GetLocalPlayer()->GetSubsystem<UQel_ConsoleSubsystem>();
			ASSERT_NE(Session, nullptr);
			ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Game->GetViewportWidget()));
		}
		void TearDown() override
		{
			Host.StopModules();
			QelConsole::ResetDefinitions();
		}

		FScopedConfigSystem Config;
		FQelGameHost Host;
		FQelHostedGame* Game = nullptr;
		UQel_ConsoleSubsystem* Session = nullptr;
	};
}

TEST_F(ShortcutPreProcessor, AHeldShortcutTogglesOnceAndItsRepeatsAreConsumed)
{
	// Open as the window would leave it, so that a toggle is seen: it closes.
	FQel_ConsoleSubsystemTestAccess::MarkOpen(*Session);
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(Press(EKeys::Tilde, LeftAlt)));
	EXPECT_FALSE(Session->bVisible);

	FQel_ConsoleSubsystemTestAccess::MarkOpen(*Session);
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(Press(EKeys::Tilde, LeftAlt, true)));
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(Press(EKeys::Tilde, LeftAlt, true)));
	EXPECT_TRUE(Session->bVisible);

	// Any other key goes on to the rest of the application (here nothing takes F1).
	EXPECT_FALSE(FSlateApplication::Get().ProcessKeyDownEvent(Press(EKeys::F1, LeftAlt)));
	EXPECT_TRUE(Session->bVisible);
}

TEST_F(ShortcutPreProcessor, WithTheOverrideTheBareConsoleKeyTogglesTheEnhancedConsoleInsteadOfTheEnginesOwn)
{
	FScopedDefaultObjectRestore RestoreSettings(UQel_ConsoleEditorSettings::StaticClass());
	UConsole* EngineConsole = Game->GetConsole();
	SlateTest::TypeText(TEXT("`"));
	EXPECT_EQ(EngineConsole->ConsoleState, FName(TEXT("Typing")));
	SlateTest::TypeText(TEXT("`"));
	EXPECT_EQ(EngineConsole->ConsoleState, NAME_None);

	GetMutableDefault<UQel_ConsoleEditorSettings>()->bOverrideDefaultConsole = true;
	FQel_ConsoleSubsystemTestAccess::MarkOpen(*Session);
	SlateTest::TypeText(TEXT("`"));
	EXPECT_FALSE(Session->bVisible);
	EXPECT_EQ(EngineConsole->ConsoleState, NAME_None);
	EXPECT_EQ(EngineConsole->TypedStr, FString());
}

TEST_F(ShortcutPreProcessor, TheShortcutPassesOnWhenTheKeyboardFocusIsOutsideTheGameViewport)
{
	FSlateApplication::Get().ClearKeyboardFocus();
	FQel_ConsoleSubsystemTestAccess::MarkOpen(*Session);
	EXPECT_FALSE(FSlateApplication::Get().ProcessKeyDownEvent(Press(EKeys::Tilde, LeftAlt)));
	EXPECT_TRUE(Session->bVisible);
}
