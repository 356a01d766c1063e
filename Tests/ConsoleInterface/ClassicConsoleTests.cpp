// The engine's console replaced: a committed line keeps the engine console's history and echo and runs
// through the player's console session, unless that session cannot take it.
#include "InterfaceTestTypes.h"

#include "ConsoleSubsystemTestAccess.h"
#include "CoreGlobals.h"
#include "EngineTypePrinters.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Host/QelGameHost.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "QelDeveloperConsole.h"
#include "Qel_ClassicConsole.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSubsystem.h"
#include "ScopedConfigSystem.h"
#include "SlateTestSupport.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SViewport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{
	// The console class is the replacement in every case; bTransport decides only whether the
	// player controller is the test's own class. When it is false the host keeps its default
	// controller class, and that is the one difference between a session that takes lines and one
	// that leaves them to the engine console.
	FQelGameHostOptions ClassicOptions(bool bTransport)
	{
		FQelGameHostOptions Options;
		Options.ConsoleClass = UQel_ClassicConsole::StaticClass();
		if (bTransport)
		{
			Options.PlayerControllerClass = AInterfaceTestController::StaticClass();
		}
		return Options;
	}

	// A standalone game whose viewport console is the replacement, over a project folder of its own, with the
	// console's log capture in the engine log.
	class ClassicConsole : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			QelConsole::ResetDefinitions();
			GLog->AddOutputDevice(&Capture);
			// The command writes to whichever output device it is handed, so the place where
			// "echo: ..." turns up tells which path ran the line: the player's session record or
			// the engine console's scrollback.
			Echo = IConsoleManager::Get().RegisterConsoleCommand(TEXT("InterfaceTest.Echo"), TEXT("Writes its arguments."),
				FConsoleCommandWithArgsAndOutputDeviceDelegate::CreateLambda([](const TArray<FString>& Args, FOutputDevice& Ar) { Ar.Log(TEXT("echo: ") + FString::Join(Args, TEXT(" "))); }));
		}
		void TearDown() override
		{
			// The host goes down first, while the command and the log capture it may still use are
			// in place. Capture is a member that GLog holds by plain pointer, so it has to be
			// removed before the fixture is destroyed.
			Host.Reset();
			IConsoleManager::Get().UnregisterConsoleObject(Echo);
			GLog->RemoveOutputDevice(&Capture);
			QelConsole::ResetDefinitions();
		}

		// Returns null when the game's console is not the replacement class, so each test asserts
		// on the result before using it. Game is set here as well, which makes this call a
		// precondition of Session.
		UQel_ClassicConsole* Start(bool bTransport = true)
		{
			Host = MakeUnique<FQelGameHost>(ClassicOptions(bTransport));
			Game = &Host->StartStandalone();
			return Cast<UQel_ClassicConsole>(Game->GetConsole());
		}

		UQel_ConsoleSubsystem* Session(int32 Player = 0) const { return Game->GetLocalPlayer(Player)->GetSubsystem<UQel_ConsoleSubsystem>(); }

		void Settle()
		{
			// Stands between committing a line and reading what it left behind: the tests look at
			// session records after these three host frames, not straight after ConsoleCommand.
			for (int32 Frame = 0; Frame < 3; ++Frame)
			{
				Host->Step();
			}
		}

		FScopedConfigSystem Config;
		FQel_ConsoleLogCapture Capture;
		IConsoleObject* Echo = nullptr;
		TUniquePtr<FQelGameHost> Host;
		// Refers to the game started by Host, so it must not be used once TearDown has reset Host.
		FQelHostedGame* Game = nullptr;
	};
}

TEST_F(ClassicConsole, ALineIsEchoedAndRecordedAsTheOriginalConsolesWithItsOutput)
{
	UQel_ClassicConsole* Console = Start();
	ASSERT_NE(Console, nullptr);
	Console->ConsoleCommand(TEXT("InterfaceTest.Echo hello"));
	Settle();

	// The scrollback holds the echoed line alone. The command's output is not repeated here
	// because it went into the session's record, checked below.
	EXPECT_EQ(Console->Scrollback, TArray<FString>({TEXT(">>> InterfaceTest.Echo hello")}));
	UQel_ConsoleSubsystem* Player = Session();
	ASSERT_EQ(Player->History.Num(), 1);
	const FQel_ConsoleRecord& Record = Player->History[0];
	EXPECT_EQ(Record.Command, FString(TEXT("InterfaceTest.Echo hello")));
	EXPECT_EQ(Record.Source, FString(TEXT("Original console")));
	EXPECT_EQ(Record.State, FString(TEXT("Dispatched")));
	// Ar.Log is called without a category, which logs under the name None; the record puts that
	// name in brackets before the text and ends the entry with a line break.
	EXPECT_EQ(Record.Output, FString(TEXT("[None] echo: hello\n")));
	// The engine console's window stays as it was: opening and closing it is the engine's.
	EXPECT_FALSE(Player->bVisible);

}

TEST_F(ClassicConsole, ALineTypedIntoTheEngineConsoleOverTheViewportIsHandedOver)
{
	UQel_ClassicConsole* Console = Start();
	ASSERT_NE(Console, nullptr);
	// Typed keys go to the focused widget, so the viewport needs the focus before the console key
	// can open the engine console.
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Game->GetViewportWidget()));
	SlateTest::TypeText(TEXT("`"));
	SlateTest::TypeText(TEXT("InterfaceTest.Echo typed"));
	EXPECT_TRUE(SlateTest::PressChord(FInputChord(EKeys::Enter)));
	Settle();

	// Enter commits the line but does not close the engine console: it is still in its typing
	// state after the frames have run.
	EXPECT_EQ(Console->ConsoleState, FName(TEXT("Typing")));
	EXPECT_EQ(Console->Scrollback, TArray<FString>({TEXT(">>> InterfaceTest.Echo typed")}));
	ASSERT_EQ(Session()->History.Num(), 1);
	EXPECT_EQ(Session()->History[0].Source, FString(TEXT("Original console")));
	EXPECT_EQ(Session()->History[0].Output, FString(TEXT("[None] echo: typed\n")));
}

TEST_F(ClassicConsole, TheHistoryKeepsEachLineOnceInItsLastCasingNewestLastFiftyAtMostAndIsSaved)
{
	UQel_ClassicConsole* Console = Start();
	ASSERT_NE(Console, nullptr);
	Console->ConsoleCommand(TEXT("Stat FPS"));
	Console->ConsoleCommand(TEXT("InterfaceTest.Echo"));
	Console->ConsoleCommand(TEXT("STAT fps"));
	// Three commits leave two entries. "STAT fps" equals "Stat FPS" when case is ignored, so the
	// older entry goes and the new casing is added at the end.
	EXPECT_EQ(Console->HistoryBuffer, TArray<FString>({TEXT("InterfaceTest.Echo"), TEXT("STAT fps")}));

	Console->HistoryBuffer.Empty();
	// One line more than the limit: the 51st pushes out "InterfaceTest.Echo 1", so 50 entries
	// remain, with 2 at the front and 51 at the back.
	for (int32 Line = 1; Line <= 51; ++Line)
	{
		Console->ConsoleCommand(FString::Printf(TEXT("InterfaceTest.Echo %d"), Line));
	}
	ASSERT_EQ(Console->HistoryBuffer.Num(), 50);
	EXPECT_EQ(Console->HistoryBuffer[0], FString(TEXT("InterfaceTest.Echo 2")));
	EXPECT_EQ(Console->HistoryBuffer.Last(), FString(TEXT("InterfaceTest.Echo 51")));

	// In the project's own Input file, where the next start reads it.
	EXPECT_TRUE(GInputIni.StartsWith(FPaths::ProjectDir()));
	const std::string Saved = FScopedConfigSystem::ReadFile(GInputIni);
	EXPECT_NE(Saved.find("[/Script/QelDeveloperConsole.Qel_ClassicConsole]"), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("HistoryBuffer=InterfaceTest.Echo 51"), std::string::npos) << Saved;
	// The line break in the search text matters: without it "Echo 1" would also be found in "Echo
	// 10" to "Echo 19", which are rightly still saved.
	EXPECT_EQ(Saved.find("HistoryBuffer=InterfaceTest.Echo 1\n"), std::string::npos) << Saved;
}

TEST_F(ClassicConsole, TheTargetPlayersSessionTakesTheLine)
{
	UQel_ClassicConsole* Console = Start();
	ASSERT_NE(Console, nullptr);
	ULocalPlayer* Second = Host->AddLocalPlayer(*Game);
	// The target player picks the session. The line must land in the second player's history and
	// leave the first player's empty, so it is neither sent to both nor sent to player 0 by
	// default.
	Console->ConsoleTargetPlayer = Second;
	Console->ConsoleCommand(TEXT("InterfaceTest.Echo two"));
	Settle();
	EXPECT_TRUE(Session(0)->History.IsEmpty());
	ASSERT_EQ(Session(1)->History.Num(), 1);
	EXPECT_EQ(Session(1)->History[0].Output, FString(TEXT("[None] echo: two\n")));
}

TEST_F(ClassicConsole, APlayerWithoutTheTransportKeepsTheEnginesOwnConsole)
{
	UQel_ClassicConsole* Console = Start(false);
	ASSERT_NE(Console, nullptr);
	// The subsystem exists here too, so the fallback depends on whether the session can take a
	// line and not on whether there is one.
	ASSERT_NE(Session(), nullptr);
	Console->ConsoleCommand(TEXT("InterfaceTest.Echo engine"));
	Settle();
	// The engine's own form differs from the replacement's echo: the line is closed with " <<<"
	// and the output follows as a second scrollback entry. One "echo: engine" and an empty session
	// history show that the line ran once, through the engine alone.
	EXPECT_EQ(Console->Scrollback, TArray<FString>({TEXT(">>> InterfaceTest.Echo engine <<<"), TEXT("echo: engine")}));
	EXPECT_EQ(Console->HistoryBuffer, TArray<FString>({TEXT("InterfaceTest.Echo engine")}));
	EXPECT_TRUE(Session()->History.IsEmpty());
}

// The switch is read once per process, so the disabled console runs in a process of its own.
TEST(ClassicConsoleDisabled, WithNoDeveloperConsoleTheEnginesOwnConsoleRuns)
{
	// The threadsafe style starts the test program again for the child instead of going on from a
	// fork, so the child does not inherit a switch value that an earlier test has already caused
	// to be read.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	auto Run = []
	{
		// Has to come before the host is built, since the first read of the switch fixes its value
		// for the process.
		FCommandLine::Set(TEXT("-NoDeveloperConsole"));
		FScopedConfigSystem Config;
		IConsoleManager::Get().RegisterConsoleCommand(TEXT("InterfaceTest.Echo"), TEXT("Writes its arguments."),
			FConsoleCommandWithArgsAndOutputDeviceDelegate::CreateLambda([](const TArray<FString>& Args, FOutputDevice& Ar) { Ar.Log(TEXT("echo: ") + FString::Join(Args, TEXT(" "))); }));
		FQelGameHost Host(ClassicOptions(true));
		FQelHostedGame& Game = Host.StartStandalone();
		UConsole* Console = Game.GetConsole();
		Console->ConsoleCommand(TEXT("InterfaceTest.Echo off"));
		std::fprintf(stderr, "enabled=%d session=%d scrollback=%s\n", FQel_ConsoleRuntime::IsEnabled() ? 1 : 0,
			Game.GetLocalPlayer()->GetSubsystem<UQel_ConsoleSubsystem>() ? 1 : 0, FString::Join(Console->Scrollback, TEXT("|")).ToUtf8().c_str());
		std::fflush(stderr);
		// Leaves without running destructors, so the host and the config system are not torn down
		// in the child. The flush before it makes sure the line is out, and code 0 is what the
		// parent expects.
		std::_Exit(0);
	};
	// The last argument is a regular expression matched against the child's stderr. The bar that
	// joins the scrollback entries is escaped, as a bare one would split the pattern into two
	// alternatives.
	EXPECT_EXIT(Run(), ::testing::ExitedWithCode(0), "enabled=0 session=0 scrollback=>>> InterfaceTest.Echo off <<<\\|echo: off\n");
}
