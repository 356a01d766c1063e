/*
 * Starts and stops the console module inside hosted games and checks what it hooks up: the script
 * define, the input pre-processor, log capture, command registration, script reloads and world
 * teardown. Commands wanted at startup are declared before StartModule, because the startup
 * rebuild reads the declarations that exist by then. Rebuilds are observed through timing lines in
 * the log, so the fixture keeps profiling on while a test body runs. The two tests of the command
 * line switch run in child processes instead and report their findings as one line on stderr.
 */
#include "RegistryTestSupport.h"

#include "AngelscriptSettings.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Host/QelGameHost.h"
#include "Misc/CommandLine.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleSubsystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "Widgets/SViewport.h"
#include "Engine/LocalPlayer.h"

#include <cstdio>
#include <cstdlib>

using namespace RegistryTest;

namespace
{
	const FName ModuleName(TEXT("QelDeveloperConsole"));
	const TCHAR* const ScriptDefine = TEXT("QEL_DEVELOPER_CONSOLE");

	// A pre-processor that only takes a place in the list.
	class FProbeProcessor : public IInputProcessor
	{
	public:
		// Tick is the pure virtual of IInputProcessor, so it must be overridden for the class to
		// be created at all; the key handlers keep their defaults and consume nothing.
		void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
	};

	// True when a log line written under an execution becomes output of it: the module's capture device is
	// in the engine log.
	bool LogLinesAreCaptured()
	{
		FQel_ConsoleExecution Record;
		Record.OnOutput = [](const TArray<FQel_ConsoleOutputMessage>&, const FString&) {};
		{
			// The inner block ends the execution scope before Messages is read, so lines logged
			// later cannot join the record.
			FQel_ConsoleOutputScope Scope(&Record);
			UE_LOG(LogTemp, Display, TEXT("captured?"));
		}
		// Exactly one message is required, so a device that captured the line twice fails as well.
		// The text carries the log category in front and a line break at the end.
		return Record.Messages.Num() == 1 && Record.Messages[0].Text == FString(TEXT("[LogTemp] captured?\n"));
	}

	FString RunConsoleLine(const TCHAR* Line, UWorld* World)
	{
		FStringOutputDevice Output;
		// A non-fatal check: the output is returned even when no command took the line, and the
		// caller's comparison then shows what was printed.
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(Line, Output, World));
		return Output;
	}

	// The module loaded through the module manager, in a game of its own.
	class ModuleStartup : public FRegistryTest
	{
	protected:
		void SetUp() override
		{
			FRegistryTest::SetUp();
			// A fatal failure here skips the test body, but TearDown still runs, so TearDown must
			// cope with a null Host.
			ASSERT_TRUE(FQel_ConsoleRuntime::IsEnabled()) << "these tests need the console enabled in this process";
			// Has to be on before StartModule, or the Startup rebuild would leave no timing line
			// for RebuildReasons to find.
			SetProfiling(true);
		}

		void TearDown() override
		{
			// The host goes first, while profiling and the base fixture are still in place.
			// Resetting is harmless when a test has already emptied the pointer.
			Host.Reset();
			SetProfiling(false);
			FRegistryTest::TearDown();
		}

		static void SetProfiling(bool bOn)
		{
			IConsoleManager::Get().FindConsoleVariable(TEXT("pw.Debug.Console.ProfileValidation"), false)->Set(bOn);
		}

		// Replaces the current host. A test that wants a second game calls Host->StartStandalone()
		// on the same host rather than calling this again.
		FQelHostedGame& MakeHost(const FQelGameHostOptions& Options = FQelGameHostOptions())
		{
			Host = MakeUnique<FQelGameHost>(Options);
			return Host->StartStandalone();
		}

		// Needs a host from MakeHost. A failed assertion leaves this helper only, and the test
		// body carries on after the call.
		void StartModule()
		{
			ASSERT_TRUE(Host->StartModules({ModuleName}));
		}

		// Null while the module is not loaded, which is why a test asserts on it before using the
		// result.
		static FQelDeveloperConsoleModule* Module()
		{
			return FModuleManager::GetModulePtr<FQelDeveloperConsoleModule>(ModuleName);
		}

		// The reasons of the rebuilds so far, from their timing lines.
		std::vector<FString> RebuildReasons() const
		{
			std::vector<FString> Reasons;
			for (const FString& Line : Log.StartingWith(TEXT("Display: ConsoleValidationTiming reason=")))
			{
				// Cuts off the fixed prefix, then keeps the text up to the next space: "FullReload
				// ..." becomes "FullReload". A reason therefore has to be a single word with a
				// space after it.
				const FString Rest = Line.RightChop(FCString::Strlen(TEXT("Display: ConsoleValidationTiming reason=")));
				Reasons.push_back(Rest.Left(Rest.Find(TEXT(" "))));
			}
			return Reasons;
		}

		static bool IsRegistered(const TCHAR* Name)
		{
			// Finding the object is not enough: the console manager can keep an unregistered
			// object and mark it with a flag, so the flag is checked too.
			const IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(Name, false);
			return Object && !Object->TestFlags(ECVF_Unregistered);
		}

		TUniquePtr<FQelGameHost> Host;
		FLogTempLines Log;
	};
}

TEST_F(ModuleStartup, StartingNormallyHooksEverythingAndShuttingDownRemovesIt)
{
	// The defines live in the class default object, which the whole process shares, so they are
	// put back when the test ends.
	FScopedDefaultObjectRestore RestoreDefines(UAngelscriptSettings::StaticClass());
	// A reference to the live array, not a copy, so the comparison after StartModule sees what the
	// module added.
	TArray<FString>& Defines = GetMutableDefault<UAngelscriptSettings>()->PreprocessorDefines;
	Defines = {TEXT("GAME_DEFINE")};
	LocalCheat(TEXT("RegStartupCheat"), TEXT("RegStartup"));
	MakeHost();
	// The probe takes index 0 before the module starts. Finding it at 1 afterwards shows that the
	// module puts its own processor in front of existing ones instead of at the end.
	const TSharedPtr<IInputProcessor> Probe = MakeShared<FProbeProcessor>();
	FSlateApplication::Get().RegisterInputPreProcessor(Probe, 0);

	StartModule();

	EXPECT_EQ(Defines, TArray<FString>({TEXT("GAME_DEFINE"), ScriptDefine}));
	ASSERT_NE(Module(), nullptr);
	// Holding a shared pointer keeps the processor alive past StopModules, so the same object can
	// be looked up again to show that it was removed.
	const TSharedPtr<FQel_ConsoleInputProcessor> Processor = Module()->GetInputProcessor();
	ASSERT_TRUE(Processor.IsValid());
	EXPECT_EQ(FSlateApplication::Get().FindInputPreProcessor(Processor), 0);
	EXPECT_EQ(FSlateApplication::Get().FindInputPreProcessor(Probe), 1);
	EXPECT_TRUE(LogLinesAreCaptured());
	EXPECT_EQ(RebuildReasons(), std::vector<FString>({TEXT("Startup")}));
	ASSERT_NE(QelConsole::CurrentRegistry(), nullptr);
	EXPECT_TRUE(IsRegistered(TEXT("RegStartup")));

	Host->StopModules();

	EXPECT_EQ(FSlateApplication::Get().FindInputPreProcessor(Processor), INDEX_NONE);
	EXPECT_FALSE(LogLinesAreCaptured());
	EXPECT_EQ(QelConsole::CurrentRegistry(), nullptr);
	EXPECT_FALSE(IsRegistered(TEXT("RegStartup")));
	FSlateApplication::Get().UnregisterInputPreProcessor(Probe);
}

TEST_F(ModuleStartup, ACommandletRebuildsWithoutRegisteringCapturingOrWatchingWorlds)
{
	LocalCheat(TEXT("RegCommandletStartCheat"), TEXT("RegCommandletStart"));
	FQelGameHostOptions Options;
	Options.bCommandlet = true;
	FQelHostedGame& Game = MakeHost(Options);
	StartModule();
	// An unfinished run that belongs to the game's player. If the module watched worlds here,
	// tearing down this game would cancel the run.
	const FDeferredRun Deferred(Game.GetPlayerController());

	EXPECT_EQ(RebuildReasons(), std::vector<FString>({TEXT("Startup")}));
	ASSERT_NE(QelConsole::CurrentRegistry(), nullptr);
	// The registry knows the command while the console manager does not: a commandlet builds and
	// validates the declarations but stops short of registering them.
	EXPECT_NE(QelConsole::CurrentRegistry()->Find(TEXT("RegCommandletStart")), nullptr);
	EXPECT_FALSE(IsRegistered(TEXT("RegCommandletStart")));
	EXPECT_FALSE(Module()->GetInputProcessor().IsValid());
	EXPECT_FALSE(LogLinesAreCaptured());

	Host->TearDown(Game);
	EXPECT_TRUE(Deferred.GetDeliveries().empty());

	Host->StopModules();
	// Only the reset at shut-down ends it; its interruption line is not captured without the device.
	EXPECT_EQ(Deferred.GetDeliveries(), std::vector<FString>({TEXT("state Failed"), TEXT("state Failed")}));
}

TEST_F(ModuleStartup, ACommandletReportsTheValidationAgainAfterItsMainWork)
{
	// Executing a command while definitions are being collected counts as a declaration error,
	// which gives the report its "1 errors".
	Definitions(TEXT("RegCommandletBroken"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry) { Registry->ExecByName(nullptr, TEXT("RegBrokenAtStart")); });
	FQelGameHostOptions Options;
	Options.bCommandlet = true;
	MakeHost(Options);
	StartModule();
	const FString Report = TEXT("Error: Developer console declarations failed validation (1 errors). Declared commands are disabled. Fix the declarations and reload scripts; see the log for details.");
	// The whole list is compared, so the report must appear exactly once after startup and exactly
	// twice after the commandlet's main work.
	EXPECT_EQ(Log.StartingWith(TEXT("Error: Developer console")), std::vector<FString>({Report}));

	FCoreDelegates::OnCommandletPostMain.Broadcast();

	EXPECT_EQ(Log.StartingWith(TEXT("Error: Developer console")), std::vector<FString>({Report, Report}));
}

// The switch is read once per process, so the disabled start-up runs in a process of its own.
TEST(ModuleStartupDisabled, WithNoDeveloperConsoleOnlyTheDefineAndTheShortcutAreLeftOut)
{
	// The threadsafe style runs the test binary again for the child, so the switch has not been
	// read yet when the command line is set below.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	auto Run = []
	{
		FCommandLine::Set(TEXT("-NoDeveloperConsole"));
		// The define stands on both sides of another one, so the startup must remove every copy
		// and leave just GAME_DEFINE.
		GetMutableDefault<UAngelscriptSettings>()->PreprocessorDefines = {ScriptDefine, TEXT("GAME_DEFINE"), ScriptDefine};
		FQelGameHost Host;
		FQelHostedGame& Game = Host.StartStandalone();
		const bool bStarted = Host.StartModules({ModuleName});
		const FQelDeveloperConsoleModule* Module = FModuleManager::GetModulePtr<FQelDeveloperConsoleModule>(ModuleName);
		FStringOutputDevice Toggle;
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("pw.Debug.Console.Toggle"), Toggle, Game.GetWorld());
		// The usage line comes first, disabled or not.
		FStringOutputDevice ToggleWithArgument;
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("pw.Debug.Console.Toggle now"), ToggleWithArgument, Game.GetWorld());
		// The parent sees only the child's exit code and stderr, so all results go into one line
		// that EXPECT_EXIT can match; failed expectations inside the child would not reach it.
		std::fprintf(stderr, "started=%d enabled=%d defines=%s processor=%d captured=%d registry=%d toggle=%s, with an argument: %s\n", bStarted ? 1 : 0,
			FQel_ConsoleRuntime::IsEnabled() ? 1 : 0,
			FString::Join(GetMutableDefault<UAngelscriptSettings>()->PreprocessorDefines, TEXT(",")).ToUtf8().c_str(),
			Module && Module->GetInputProcessor().IsValid() ? 1 : 0, LogLinesAreCaptured() ? 1 : 0,
			QelConsole::CurrentRegistry() ? 1 : 0, Toggle.ToUtf8().c_str(), ToggleWithArgument.ToUtf8().c_str());
		std::fflush(stderr);
		// Ends the child without running destructors or exit handlers, so host teardown cannot
		// change the exit code. The flush has to come before it.
		std::_Exit(0);
	};
	// Disabled still means captured=1 and registry=1: log capture and the registry are set up,
	// while the define is gone and no input processor exists.
	EXPECT_EXIT(Run(), ::testing::ExitedWithCode(0),
		"started=1 enabled=0 defines=GAME_DEFINE processor=0 captured=1 registry=1 "
		"toggle=The developer console is disabled. Enable it in preferences and restart., with an argument: Usage: pw.Debug.Console.Toggle\n");
}

// A commandlet always has the console, whatever the command line says.
TEST(ModuleStartupDisabled, ACommandletIgnoresNoDeveloperConsole)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	auto Run = []
	{
		FCommandLine::Set(TEXT("-NoDeveloperConsole"));
		GetMutableDefault<UAngelscriptSettings>()->PreprocessorDefines = {TEXT("GAME_DEFINE")};
		FQelGameHostOptions Options;
		Options.bCommandlet = true;
		FQelGameHost Host(Options);
		Host.StartStandalone();
		const bool bStarted = Host.StartModules({ModuleName});
		std::fprintf(stderr, "started=%d enabled=%d defines=%s\n", bStarted ? 1 : 0, FQel_ConsoleRuntime::IsEnabled() ? 1 : 0,
			FString::Join(GetMutableDefault<UAngelscriptSettings>()->PreprocessorDefines, TEXT(",")).ToUtf8().c_str());
		std::fflush(stderr);
		std::_Exit(0);
	};
	// The same switch as in the test above, yet enabled=1 and the define is appended after the
	// existing one.
	EXPECT_EXIT(Run(), ::testing::ExitedWithCode(0), "started=1 enabled=1 defines=GAME_DEFINE,QEL_DEVELOPER_CONSOLE\n");
}

TEST_F(ModuleStartup, TheToggleCommandNeedsNoArgumentsAndALocalPlayerInAGameViewport)
{
	struct FCase
	{
		const TCHAR* What;
		const TCHAR* Line;
		bool bSlate;
		bool bDedicated;
		// Passes a null world with the console line even though a game is running.
		bool bNoWorld;
		const TCHAR* Expected;
	};
	// The case with both an argument and no world expects this text, which fixes the order of the
	// checks: arguments first, then the player.
	const TCHAR* const Usage = TEXT("Usage: pw.Debug.Console.Toggle");
	const TCHAR* const NoPlayer = TEXT("The developer console requires a local player in a game viewport.");
	const FCase Cases[] = {
		{TEXT("an argument"), TEXT("pw.Debug.Console.Toggle now"), true, false, false, Usage},
		{TEXT("an argument and no world"), TEXT("pw.Debug.Console.Toggle now"), true, false, true, Usage},
		{TEXT("no world"), TEXT("pw.Debug.Console.Toggle"), true, false, true, NoPlayer},
		{TEXT("a dedicated server"), TEXT("pw.Debug.Console.Toggle"), true, true, false, NoPlayer},
		{TEXT("no Slate application"), TEXT("pw.Debug.Console.Toggle"), false, false, false, NoPlayer},
		{TEXT("a local player in a game viewport"), TEXT("pw.Debug.Console.Toggle"), true, false, false, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.What).ToUtf8());
		FQelGameHostOptions Options;
		Options.bSlateApplication = Case.bSlate;
		// Built directly because MakeHost always starts a standalone game, and one case needs a
		// dedicated server.
		Host = MakeUnique<FQelGameHost>(Options);
		FQelHostedGame& Game = Case.bDedicated ? Host->StartDedicatedServer() : Host->StartStandalone();

		EXPECT_EQ(RunConsoleLine(Case.Line, Case.bNoWorld ? nullptr : Game.GetWorld()), FString(Case.Expected));
		// Emptied before the next round, because the assignment above constructs the new host
		// before it destroys the old one, and two hosts would then exist at once.
		Host.Reset();
	}
}

TEST_F(ModuleStartup, AScriptReloadRebuildsWithTheKindOfReload)
{
	MakeHost();
	StartModule();
	// Kept for comparing addresses only. After the reload it must not be dereferenced, since the
	// registry it points to has been replaced.
	const UQel_ConsoleRegistry* AtStartup = QelConsole::CurrentRegistry();

	FAngelscriptClassGenerator::PerformReload(true, {CheatBuilder(TEXT("RegReloadedCheat"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
		{ Command->Name(TEXT("RegReloaded"))->Local()->ExecuteByName(TEXT("Run")); })});
	EXPECT_NE(QelConsole::CurrentRegistry(), AtStartup);
	EXPECT_NE(QelConsole::CurrentRegistry()->Find(TEXT("RegReloaded")), nullptr);
	EXPECT_TRUE(IsRegistered(TEXT("RegReloaded")));

	// A soft reload that removes the class: the command must leave both the registry and the
	// console manager.
	FAngelscriptClassGenerator::PerformReload(false, {}, {TEXT("RegReloadedCheat")});
	EXPECT_EQ(QelConsole::CurrentRegistry()->Find(TEXT("RegReloaded")), nullptr);
	EXPECT_FALSE(IsRegistered(TEXT("RegReloaded")));

	EXPECT_EQ(RebuildReasons(), std::vector<FString>({TEXT("Startup"), TEXT("FullReload"), TEXT("SoftReload")}));
}

TEST_F(ModuleStartup, TearingDownAWorldCancelsTheCommandsOfItsPlayersAndOfPlayersGone)
{
	FQelHostedGame& Doomed = MakeHost();
	FQelHostedGame& Kept = Host->StartStandalone();
	StartModule();
	// Spawned in the world that stays, so its run cannot be cancelled for belonging to the doomed
	// world, only because its player no longer exists.
	APlayerController* Gone = Kept.GetWorld()->SpawnActor<APlayerController>();
	const FDeferredRun InDoomed(Doomed.GetPlayerController());
	const FDeferredRun InKept(Kept.GetPlayerController());
	const FDeferredRun OfGone(Gone);
	Kept.GetWorld()->DestroyActor(Gone);

	Host->TearDown(Doomed);

	EXPECT_EQ(InDoomed.GetDeliveries(), FDeferredRun::Cancelled());
	EXPECT_EQ(OfGone.GetDeliveries(), FDeferredRun::Cancelled());
	EXPECT_TRUE(InKept.GetDeliveries().empty());
	// Of the three runs, the one in the kept world is still active.
	EXPECT_EQ(QelConsole::CurrentRegistry()->ActiveExecutions.Num(), 1);
}

TEST_F(ModuleStartup, TearingDownAWorldWithoutARegistryDoesNotMakeOne)
{
	FQelHostedGame& Game = MakeHost();
	StartModule();
	// Drops the registry while the module's world hook stays in place. The hook must look with
	// CurrentRegistry(), as UQel_ConsoleRegistry::Get() would create a new one.
	QelConsole::ResetDefinitions();

	Host->TearDown(Game);

	EXPECT_EQ(QelConsole::CurrentRegistry(), nullptr);
}

TEST_F(ModuleStartup, PreExitTearsDownOnceAndShutDownDoesNotRepeatIt)
{
	LocalCheat(TEXT("RegPreExitCheat"), TEXT("RegPreExit"));
	MakeHost();
	StartModule();
	// Without this, the check after pre-exit would also pass for a command that was never
	// registered.
	ASSERT_TRUE(IsRegistered(TEXT("RegPreExit")));

	FCoreDelegates::OnPreExit.Broadcast();

	EXPECT_EQ(QelConsole::CurrentRegistry(), nullptr);
	EXPECT_FALSE(IsRegistered(TEXT("RegPreExit")));
	// The reload listener is gone with the other hooks.
	FAngelscriptClassGenerator::PerformReload(true, {});
	EXPECT_EQ(QelConsole::CurrentRegistry(), nullptr);

	// A registry made after pre-exit outlives the shut-down: the teardown does not run a second time.
	UQel_ConsoleRegistry* Late = UQel_ConsoleRegistry::Get();
	Host->StopModules();
	EXPECT_EQ(QelConsole::CurrentRegistry(), Late);
	EXPECT_EQ(RebuildReasons(), std::vector<FString>({TEXT("Startup")}));
}

TEST_F(ModuleStartup, TheShortcutGoesToThePlayerWhoseGameViewportHasTheKeyboardFocus)
{
	FQelHostedGame& First = MakeHost();
	FQelHostedGame& Second = Host->StartStandalone();
	StartModule();
	auto ConsoleOf = [](const FQelHostedGame& Game) { return Game.GetLocalPlayer()->GetSubsystem<UQel_ConsoleSubsystem>(); };
	// Both must exist, or the comparisons below could pass by matching null with null.
	ASSERT_NE(ConsoleOf(First), nullptr);
	ASSERT_NE(ConsoleOf(Second), nullptr);

	// The second game is focused first, so a lookup that simply returned the first player's
	// console would fail.
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Second.GetViewportWidget()));
	EXPECT_EQ(FQel_ConsoleInputProcessor::FindFocusedConsole(), ConsoleOf(Second));

	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(First.GetViewportWidget()));
	EXPECT_EQ(FQel_ConsoleInputProcessor::FindFocusedConsole(), ConsoleOf(First));

	// A widget over the second game holds the focus: the game viewport contains it.
	const TSharedRef<SViewport> Overlay = SNew(SViewport);
	Second.GetViewportWidget()->AddOverlay(Overlay, 0);
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Overlay));
	EXPECT_EQ(FQel_ConsoleInputProcessor::FindFocusedConsole(), ConsoleOf(Second));
	Second.GetViewportWidget()->RemoveOverlay(*Overlay);

	FSlateApplication::Get().ClearKeyboardFocus();
	EXPECT_EQ(FQel_ConsoleInputProcessor::FindFocusedConsole(), nullptr);
}
