/*
 * Checks the game console: its scrollback, command history, completion entries, keyboard handling
 * and drawing. The fixture starts a standalone game for each test, which then drives the console
 * directly, through calls such as ConsoleCommand and InputKey, or by typing into the focused
 * viewport widget. Commands reach receivers in the game that write to the shared FEngineTestLog,
 * where a test reads who was asked and in what order. That log outlives a single test, so the
 * fixture empties it at both ends, and a test that counts entries empties it again just before the
 * command it measures.
 */
#include "EngineTestHost.h"
#include "TemporaryDirectory.h"

#include "ConsoleSettings.h"
#include "Engine/Console.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Framework/Application/SlateApplication.h"
#include "SlateTestSupport.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
	class EngineConsoleTest : public ::testing::Test
	{
	protected:
		EngineConsoleTest()
			: Host(MakeEngineTestOptions())
			, Game(Host.StartStandalone())
			, Console(Game.GetConsole())
		{
			// Drops whatever starting the game has logged, so a test sees only entries from its
			// own commands.
			FEngineTestLog::Reset();
		}
		~EngineConsoleTest() override { FEngineTestLog::Reset(); }

		// Declaration order matters: members are initialised in this order, Game comes from Host,
		// and Console comes from Game.
		FQelGameHost Host;
		FQelHostedGame& Game;
		UConsole* Console;
	};

	TEST_F(EngineConsoleTest, EveryGameViewportHasAnEngineConsoleThatStartsClosed)
	{
		ASSERT_TRUE(Console);
		EXPECT_EQ(Console->GetOuterUGameViewportClient(), Game.GetViewportClient());
		EXPECT_EQ(Console->ConsoleState, NAME_None);
		EXPECT_EQ(Console->ConsoleTargetPlayer, nullptr);

		Console->FakeGotoState(FName(TEXT("Open")));
		EXPECT_EQ(Console->ConsoleState, FName(TEXT("Open")));
		Console->FakeGotoState(NAME_None);
		EXPECT_EQ(Console->ConsoleState, NAME_None);
	}

	TEST_F(EngineConsoleTest, ACommandIsEchoedRunForThePlayerAndItsOutputKept)
	{
		Console->ConsoleCommand(TEXT("HudOnly 4"));
		Console->ConsoleCommand(TEXT("NoSuchCommand"));

		// Two commands leave three lines: each is echoed, but only the unknown one adds a message.
		// The result of HudOnly shows in the log instead.
		EXPECT_EQ(Console->Scrollback, TArray<FString>({TEXT(">>> HudOnly 4 <<<"), TEXT(">>> NoSuchCommand <<<"), TEXT("Command not recognized: NoSuchCommand")}));
		EXPECT_TRUE(FEngineTestLog::Entries().Contains(TEXT("hud ran 4")));
	}

	TEST_F(EngineConsoleTest, TheTargetPlayerDecidesWhoseControllerRunsTheLine)
	{
		ULocalPlayer* Second = Host.AddLocalPlayer(Game);
		// Gives only the second player a debug camera, so that the two players' chains differ. An
		// unknown command is used because nothing handles it and ends the chain early.
		Second->PlayerController->ConsoleCommand(TEXT("ToggleDebugCamera"), false);

		FEngineTestLog::Reset();
		Console->ConsoleCommand(TEXT("NoSuchCommand"));
		EXPECT_EQ(FEngineTestLog::Entries().Num(), 9);
		EXPECT_EQ(FEngineTestLog::Entries()[1], FString(TEXT("Controller")));

		// With no target the line went through a chain with Controller in second place; with
		// Second as the target, DebugCamera stands there and six receivers are asked instead of
		// nine.
		Console->ConsoleTargetPlayer = Second;
		FEngineTestLog::Reset();
		Console->ConsoleCommand(TEXT("NoSuchCommand"));
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("PlayerInput"), TEXT("DebugCamera"), TEXT("GameMode"), TEXT("Extension"), TEXT("CheatManager"), TEXT("GameState")}));
	}

	TEST_F(EngineConsoleTest, TheHistoryKeepsTheLastFiftyDistinctLinesNewestLast)
	{
		// One line more than the history holds, so Line0 falls out and Line1 becomes the oldest.
		for (int32 Index = 0; Index < 51; ++Index)
		{
			Console->ConsoleCommand(FString::Printf(TEXT("Line%d"), Index));
		}
		ASSERT_EQ(Console->HistoryBuffer.Num(), UConsole::MaxHistoryEntries);
		EXPECT_EQ(Console->HistoryBuffer[0], FString(TEXT("Line1")));
		EXPECT_EQ(Console->HistoryBuffer.Last(), FString(TEXT("Line50")));

		// Matches Line10 without regard to case, so the old entry goes and the new spelling is
		// added at the end, leaving the count unchanged. The checks compare case explicitly
		// because FString's == ignores it.
		Console->ConsoleCommand(TEXT("LINE10"));
		EXPECT_EQ(Console->HistoryBuffer.Num(), UConsole::MaxHistoryEntries);
		EXPECT_FALSE(Console->HistoryBuffer.ContainsByPredicate([](const FString& Entry) { return Entry.Equals(TEXT("Line10"), ESearchCase::CaseSensitive); }));
		EXPECT_TRUE(Console->HistoryBuffer.Last().Equals(TEXT("LINE10"), ESearchCase::CaseSensitive));
	}

	TEST_F(EngineConsoleTest, TheHistoryIsSavedWithTheConsolesConfiguration)
	{
		FTemporaryDirectory Directory;
		ASSERT_TRUE(Directory.IsValid());
		const FString PreviousProject = FPaths::ProjectDir();
		// The project directory must change before the config system starts, so that the history
		// is saved under the temporary directory.
		FPaths::SetProjectDir(Directory.Path());
		FConfigCacheIni::InitializeConfigSystem();

		Console->ConsoleCommand(TEXT("first"));
		Console->ConsoleCommand(TEXT("second"));
		TArray<FString> Saved;
		// Read before the config system is destroyed, since GConfig is what answers. The section
		// is the class's path name.
		GConfig->GetArray(*UConsole::StaticClass()->GetPathName(), TEXT("HistoryBuffer"), Saved, GInputIni);

		FConfigCacheIni::DestroyConfigSystem(false);
		FPaths::SetProjectDir(PreviousProject);
		EXPECT_EQ(Saved, TArray<FString>({TEXT("first"), TEXT("second")}));
	}

	TEST_F(EngineConsoleTest, OutputTextKeepsOneScrollbackEntryPerLine)
	{
		Console->OutputText(TEXT("one\ntwo\n"));
		// The text ends in a newline, so an empty third entry follows the two lines.
		EXPECT_EQ(Console->Scrollback, TArray<FString>({TEXT("one"), TEXT("two"), TEXT("")}));
		Console->ClearOutput();
		EXPECT_TRUE(Console->Scrollback.IsEmpty());
	}

	TEST_F(EngineConsoleTest, AutoCompleteListenersAndTheConsolesOwnRecordsAddToAList)
	{
		// The delegate is static and shared by every console, so the listener has to be removed by
		// its handle or it would go on adding to later lists.
		const FDelegateHandle Handle = UConsole::RegisterConsoleAutoCompleteEntries.AddLambda([](TArray<FAutoCompleteCommand>& List)
			{
				FAutoCompleteCommand Record;
				Record.Command = TEXT("Stat Unit");
				Record.Desc = TEXT("Frame times");
				List.Add(Record);
			});
		TArray<FAutoCompleteCommand> List = GetDefault<UConsoleSettings>()->ManualAutoCompleteList;
		UConsole::RegisterConsoleAutoCompleteEntries.Broadcast(List);
		UConsole::RegisterConsoleAutoCompleteEntries.Remove(Handle);
		Console->AugmentRuntimeAutoCompleteList(List);

		// One entry in all means that neither the settings' manual list nor the console's own list
		// added anything.
		ASSERT_EQ(List.Num(), 1);
		EXPECT_EQ(List[0].Command, FString(TEXT("Stat Unit")));
		EXPECT_EQ(List[0].Desc, FString(TEXT("Frame times")));
		EXPECT_EQ(List[0].Color, FColor(180, 180, 180));
		EXPECT_TRUE(Console->AutoCompleteList.IsEmpty());

		UConsole::RegisterConsoleAutoCompleteEntries.Broadcast(List);
		EXPECT_EQ(List.Num(), 1);
	}

	TEST_F(EngineConsoleTest, TheConsoleKeyOpensItForTypingAndEnterRunsTheLine)
	{
		auto Key = [](const FKey& Pressed, bool bShift = false)
		{
			return FKeyEvent(Pressed, FModifierKeysState(bShift, false, false, false, false, false, false, false, false), 0, false, 0, 0);
		};
		// One input with the result expected after it. The steps share one console, so each starts
		// from the state and text the previous one left.
		struct FStep
		{
			const char* What;
			FKey Key;       // a key down, or none for the character below
			TCHAR Character;
			bool bTaken;
			const char* State;
			const char* Typed;
		};
		// Typing a letter sends two events, a key down and then a character. The console takes
		// both while typing, but only the character adds text, and the one that belongs to the
		// opening key is swallowed.
		const FStep Steps[] = {
			{"a character while closed", FKey(), TEXT('h'), false, "None", ""},
			{"another key while closed", EKeys::H, 0, false, "None", ""},
			{"Shift and the console key", EKeys::Tilde, 0, false, "None", ""},
			{"the console key", EKeys::Tilde, 0, true, "Typing", ""},
			{"its character", FKey(), TEXT('`'), true, "Typing", ""},
			{"h", EKeys::H, 0, true, "Typing", ""},
			{"its character", FKey(), TEXT('h'), true, "Typing", "h"},
			{"a control character", FKey(), TEXT('\t'), true, "Typing", "h"},
			{"i", FKey(), TEXT('i'), true, "Typing", "hi"},
			{"a space", FKey(), TEXT(' '), true, "Typing", "hi "},
			{"BackSpace", EKeys::BackSpace, 0, true, "Typing", "hi"},
			{"Enter runs the line", EKeys::Enter, 0, true, "Typing", ""},
			{"Enter on nothing", EKeys::Enter, 0, true, "Typing", ""},
			{"x", FKey(), TEXT('x'), true, "Typing", "x"},
			{"Escape keeps what was typed", EKeys::Escape, 0, true, "None", "x"},
			{"a character after closing", FKey(), TEXT('y'), false, "None", "x"},
		};
		// Index of the Shift row in Steps; it has to move if a row is inserted before that one.
		const int32 ShiftedStep = 2;
		for (int32 Index = 0; Index < static_cast<int32>(std::size(Steps)); ++Index)
		{
			const FStep& Step = Steps[Index];
			SCOPED_TRACE(Step.What);
			// A default FKey is not valid, which marks the step as a character.
			const bool bTaken = Step.Key.IsValid() ? Console->InputKey(Key(Step.Key, Index == ShiftedStep)) : Console->InputChar(Step.Character);
			EXPECT_EQ(bTaken, Step.bTaken);
			EXPECT_EQ(Console->ConsoleState.ToString().ToUtf8(), Step.State);
			EXPECT_EQ(Console->TypedStr.ToUtf8(), Step.Typed);
		}
		// Enter on an empty line stored nothing, and x was never entered, so hi is the only line
		// kept.
		EXPECT_EQ(Console->HistoryBuffer, TArray<FString>({TEXT("hi")}));

		// The console key closes it too, and its character is not the game's.
		EXPECT_TRUE(Console->InputKey(Key(EKeys::Tilde)));
		EXPECT_TRUE(Console->InputKey(Key(EKeys::Tilde)));
		EXPECT_EQ(Console->ConsoleState, NAME_None);
		// The closing key's character arrives with the console already closed and is still taken,
		// unlike the y after Escape above.
		EXPECT_TRUE(Console->InputChar(TEXT('`')));
		EXPECT_EQ(Console->TypedStr, FString(TEXT("x")));
	}

	TEST_F(EngineConsoleTest, KeysTheGameViewportGetsReachTheConsoleAndItIsDrawnOverTheViewport)
	{
		FSlateApplication& App = FSlateApplication::Get();
		ASSERT_TRUE(App.SetKeyboardFocus(Game.GetViewportWidget()));
		for (int32 Line = 1; Line <= 9; ++Line)
		{
			Console->OutputText(FString::Printf(TEXT("line %d"), Line));
		}
		SlateTest::TypeText(TEXT("`"));
		EXPECT_EQ(Console->ConsoleState, FName(TEXT("Typing")));
		SlateTest::TypeText(TEXT("HudOnly 7"));
		EXPECT_EQ(Console->TypedStr, FString(TEXT("HudOnly 7")));

		// Painting happens in the step, so the typed line can be looked for only after it; the
		// same holds after closing below.
		Host.Step();
		const FSlateWindowElementList& Painted = App.GetLastPaintedElements(Game.GetWindow().ToSharedRef());
		const TArray<const FSlateDrawElement*> Drawn = SlateTest::ElementsOf(Painted, *Game.GetViewportWidget());
		// The last eight scrollback lines, then the typed line, over a dark band.
		EXPECT_EQ(SlateTest::TextOf(Drawn), "line 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8\nline 9\n> HudOnly 7\n");
		ASSERT_FALSE(Drawn.IsEmpty());
		EXPECT_TRUE(Drawn[0]->IsBox());
		EXPECT_EQ(Drawn[0]->Tint, FLinearColor(0.0f, 0.0f, 0.0f, 0.75f));
		// The band must lie on a lower layer than the text, or it would cover it.
		EXPECT_LT(Drawn[0]->Layer, Drawn.Last()->Layer);

		EXPECT_TRUE(SlateTest::PressChord(FInputChord(EKeys::Enter)));
		EXPECT_TRUE(FEngineTestLog::Entries().Contains(TEXT("hud ran 7")));
		EXPECT_EQ(Console->TypedStr, FString());
		EXPECT_TRUE(SlateTest::PressChord(FInputChord(EKeys::Escape)));
		EXPECT_EQ(Console->ConsoleState, NAME_None);
		Host.Step();
		EXPECT_EQ(SlateTest::TextOf(SlateTest::ElementsOf(App.GetLastPaintedElements(Game.GetWindow().ToSharedRef()), *Game.GetViewportWidget())), "");

		// Closed, the console takes no keys: they go on to whatever else handles them.
		EXPECT_FALSE(SlateTest::PressChord(FInputChord(EKeys::H)));
	}
}
