/*
 * Runs whole rebuilds of the console declarations through
 * FQelDeveloperConsoleModule::RebuildDefinitions and checks what they leave in the log, on screen
 * and in the console manager. A test first declares script classes, then rebuilds, then asks
 * QelConsole::CurrentRegistry for the result; a registry pointer taken before a rebuild refers to
 * the old object. The broken set reads its error count while Define runs, so one class can yield
 * valid and failing rebuilds in turn. Profiling is a console variable shared by the whole process,
 * which is why the fixture switches it off on both sides of a test.
 */
#include "RegistryTestSupport.h"

#include "Engine/Engine.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "QelDeveloperConsole.h"
#include "Qel_ConsoleValidationTiming.h"

#include <limits>

using namespace RegistryTest;

namespace
{
	// Must equal the key the module posts its report under. With a different key every lookup
	// would return null, and the checks that expect no message would pass without proving
	// anything.
	constexpr uint64 ValidationMessageKey = 0x51656C436F6E736CULL;

	FString FailedValidationText(int32 Errors)
	{
		// Compared as a whole with both the log line and the screen message, so a change to the
		// module's wording has to be repeated here. The plural is fixed: one error reads "(1
		// errors)".
		return FString::Printf(TEXT("Developer console declarations failed validation (%d errors). Declared commands are disabled. Fix the declarations and reload scripts; see the log for details."), Errors);
	}

	// Rebuilds through a module object of its own; nothing of the module is started.
	class Rebuild : public FRegistryTest
	{
	protected:
		void SetUp() override
		{
			FRegistryTest::SetUp();
			SetProfiling(false);
			// GLog keeps a plain pointer to the device. TearDown has to take it out again before
			// the fixture's members are destroyed.
			GLog->AddOutputDevice(&Capture);
		}

		void TearDown() override
		{
			GLog->RemoveOutputDevice(&Capture);
			SetProfiling(false);
			FRegistryTest::TearDown();
		}

		// Returns void because ASSERT_NE needs that. A missing variable ends this helper and marks
		// the test failed, but the caller carries on.
		static void SetProfiling(bool bOn)
		{
			IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("pw.Debug.Console.ProfileValidation"), false);
			ASSERT_NE(Variable, nullptr);
			Variable->Set(bOn);
		}

		// The prefix includes the verbosity FLogTempLines puts in front, so a timing line logged
		// at another level would not be counted.
		std::vector<FString> TimingLines() const { return Log.StartingWith(TEXT("Display: ConsoleValidationTiming ")); }

		// Declares RegRebuildBroken's errors: none, one or two.
		static int32& BrokenDeclarations()
		{
			static int32 Count = 0;
			return Count;
		}

		static void DeclareBrokenSet()
		{
			// The count is static and survives from one test to the next, so a new set starts out
			// valid.
			BrokenDeclarations() = 0;
			Definitions(TEXT("RegRebuildBroken"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
				{
					// Read when Define runs, not when the class is registered. A count of 2
					// declares RegBroken0 and RegBroken1; the different names keep the second
					// error from being dropped as a repeat of the first.
					for (int32 Index = 0; Index < BrokenDeclarations(); ++Index)
					{
						Registry->ExecByName(nullptr, *FString::Printf(TEXT("RegBroken%d"), Index));
					}
				});
		}

		FQelDeveloperConsoleModule Module;
		FQel_ConsoleLogCapture Capture;
		FLogTempLines Log;
	};
}

TEST_F(Rebuild, TheTimingLineIsWrittenOnceAndOnlyWhileProfilingIsOn)
{
	LocalCheat(TEXT("RegProfiledCheat"), TEXT("RegProfiled"));

	Module.RebuildDefinitions(TEXT("Quiet"));
	EXPECT_TRUE(TimingLines().empty());

	SetProfiling(true);
	Module.RebuildDefinitions(TEXT("Loud"));
	// Fetched after the rebuild, since the counts in the line are those of the registry that
	// rebuild made.
	const UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
	ASSERT_EQ(TimingLines().size(), 1u);
	// Compared up to "total_ms=" because this test runs on the real clock and the durations differ
	// from run to run.
	EXPECT_TRUE(TimingLines()[0].StartsWith(FString::Printf(TEXT("Display: ConsoleValidationTiming reason=Loud status=valid commands=%d providers=%d total_ms="),
		Registry->Commands.Num(), Registry->Providers.Num()), ESearchCase::CaseSensitive)) << TimingLines()[0].ToUtf8();
}

TEST_F(Rebuild, TheTimingLineAddsUpTheNinePhasesAndTheThreeValidationPhases)
{
	// Time stands still except for the Advance calls, so a phase without a hook must come out as
	// exactly zero.
	QelTime::FManualClockScope Clock(10.0);
	// Each phase with a hook takes its own number of milliseconds: 1 + 2 declaring, 4 checking arguments,
	// 8 checking public names and 16 reporting.
	Log.OnLine = [&Clock](const FString& Line)
	{
		// The log lines serve as hooks into phases that call no test code. The rejected null Exec
		// declaration below sets off the first branch, the alias with a blank the second, and the
		// final report the third.
		if (Line.EndsWith(TEXT(": Definition rejected")))
		{
			Clock.Advance(0.004);
		}
		else if (Line.Contains(TEXT("Invalid or conflicting public name: ")))
		{
			Clock.Advance(0.008);
		}
		else if (Line.StartsWith(TEXT("Error: Developer console declarations failed validation")))
		{
			Clock.Advance(0.016);
		}
	};
	LocalCheat(TEXT("RegTimedCheat"), TEXT("RegTimed"), [&Clock](UQel_ConsoleCommandBuilder*) { Clock.Advance(0.001); });
	Definitions(TEXT("RegTimedDefinitions"), [&Clock](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			Clock.Advance(0.002);
			Registry->ExecByName(nullptr, TEXT("RegTimedNull"));
			Registry->DescribeConsole(TEXT("RegTimed.Named"))->Alias(TEXT("bad name"));
		});
	SetProfiling(true);

	Module.RebuildDefinitions(TEXT("Timed"));

	const UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
	ASSERT_EQ(Registry->GetValidationErrors().Num(), 2);
	// The durations are powers of two, so a sum tells which phases went into it: 31 = 1 + 2 + 4 +
	// 8 + 16 for the total and 12 = 4 + 8 for validation. Declaring takes 3 = 1 + 2, from the
	// cheat and the definitions class.
	EXPECT_EQ(TimingLines(), std::vector<FString>({FString::Printf(
		TEXT("Display: ConsoleValidationTiming reason=Timed status=invalid commands=%d providers=%d total_ms=31.000000 validation_ms=12.000000 ")
		TEXT("reset_ms=0.000000 classes_ms=0.000000 providers_ms=0.000000 declarations_ms=3.000000 states_ms=0.000000 arguments_ms=4.000000 ")
		TEXT("names_ms=8.000000 registration_ms=0.000000 reporting_ms=16.000000"),
		Registry->Commands.Num(), Registry->Providers.Num())}));
}

TEST_F(Rebuild, ATimingObjectCountsIntoThePhaseMarkedLastAndGivesTheThreadBackWhenItEnds)
{
	QelTime::FManualClockScope Clock(10.0);
	// Without a current timing object a mark does nothing.
	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Names);

	FQel_ConsoleValidationTiming Outer;
	EXPECT_FALSE(Outer.IsCurrent());
	// Counting begins in Reset without a mark, so the first millisecond lands there.
	Outer.Start();
	Clock.Advance(0.001);
	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Providers);
	Clock.Advance(0.002);
	{
		FQel_ConsoleValidationTiming Inner;
		EXPECT_EQ(Inner.Previous, &Outer);
		Inner.Start();
		EXPECT_FALSE(Outer.IsCurrent());
		// Counts for both objects: Inner is in its Reset phase, while Outer's Providers phase goes
		// on running underneath.
		Clock.Advance(0.004);
		FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Arguments);
		EXPECT_EQ(Inner.Totals[FQel_ConsoleValidationTiming::Reset], 4000000);
		EXPECT_EQ(Inner.CurrentPhase, FQel_ConsoleValidationTiming::Arguments);
	}
	EXPECT_TRUE(Outer.IsCurrent());
	Clock.Advance(0.008);
	// Closes the Providers interval, so its last 8 ms are in the totals before they are read. No
	// time passes after the mark, which leaves Reporting at zero.
	FQel_ConsoleValidationTiming::Phase(FQel_ConsoleValidationTiming::Reporting);

	// Totals are in nanoseconds. Reset has 1 ms; Providers has 2 + 4 + 8 = 14 ms, including the
	// time Inner was current.
	const int64 Expected[FQel_ConsoleValidationTiming::NumPhases] = {1000000, 0, 14000000, 0, 0, 0, 0, 0, 0};
	for (int32 Phase = 0; Phase < FQel_ConsoleValidationTiming::NumPhases; ++Phase)
	{
		EXPECT_EQ(Outer.Totals[Phase], Expected[Phase]) << "phase " << Phase;
	}
}

TEST_F(Rebuild, TheReportStaysOnScreenReplacedByEachFailedRebuildUntilOneSucceeds)
{
	FQelGameHost Host;
	DeclareBrokenSet();

	// Two failures in a row show that the second report replaces the first; the closing 0 shows
	// that a valid rebuild takes the report away.
	for (const int32 Errors : {1, 2, 0})
	{
		SCOPED_TRACE(Errors);
		BrokenDeclarations() = Errors;
		Log.Lines.clear();

		Module.RebuildDefinitions(TEXT("Report"));

		const FScreenMessageString* Message = GEngine->FindOnScreenDebugMessage(ValidationMessageKey);
		if (Errors == 0)
		{
			EXPECT_EQ(Message, nullptr);
			EXPECT_TRUE(Log.StartingWith(TEXT("Error: Developer console")).empty());
			continue;
		}
		ASSERT_NE(Message, nullptr);
		EXPECT_EQ(GEngine->GetOnScreenDebugMessages().Num(), 1);
		EXPECT_EQ(Message->ScreenMessage, FailedValidationText(Errors));
		EXPECT_EQ(Message->DisplayColor, FColor::Red);
		// The longest time a float can hold, so the message does not run out by itself between
		// rebuilds.
		EXPECT_EQ(Message->TimeToDisplay, std::numeric_limits<float>::max());
		EXPECT_EQ(Message->TextScale, FVector2D(1.0, 1.0));
		EXPECT_EQ(Log.StartingWith(TEXT("Error: Developer console")), std::vector<FString>({TEXT("Error: ") + FailedValidationText(Errors)}));
	}
}

TEST_F(Rebuild, ACommandletRebuildRegistersNothingAndReportsOnlyInTheLog)
{
	FQelGameHostOptions Options;
	Options.bCommandlet = true;
	FQelGameHost Host(Options);
	LocalCheat(TEXT("RegCommandletCheat"), TEXT("RegCommandlet"));
	DeclareBrokenSet();

	Module.RebuildDefinitions(TEXT("Commandlet"));
	// The registry knows the command although the console manager does not: a commandlet still
	// discovers and validates, and leaves out the registering.
	EXPECT_NE(QelConsole::CurrentRegistry()->Find(TEXT("RegCommandlet")), nullptr);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("RegCommandlet"), false), nullptr);

	BrokenDeclarations() = 1;
	Module.RebuildDefinitions(TEXT("Commandlet"));
	EXPECT_EQ(Log.StartingWith(TEXT("Error: Developer console")), std::vector<FString>({TEXT("Error: ") + FailedValidationText(1)}));
	EXPECT_EQ(GEngine->FindOnScreenDebugMessage(ValidationMessageKey), nullptr);
}

TEST_F(Rebuild, EachRebuildRegistersTheDeclaredNamesAfresh)
{
	LocalCheat(TEXT("RegAfreshCheat"), TEXT("RegAfresh"), [](UQel_ConsoleCommandBuilder* C) { C->Alias(TEXT("RegAfreshAlias")); });

	// The second round would fail with "Console command already registered" if the first registry
	// still held its names.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		SCOPED_TRACE(Round);
		Module.RebuildDefinitions(TEXT("Again"));

		const UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
		EXPECT_TRUE(Errors(Registry).empty());
		EXPECT_TRUE(Registry->OwnsRegistration(TEXT("RegAfresh")));
		EXPECT_TRUE(Registry->OwnsRegistration(TEXT("RegAfreshAlias")));
		EXPECT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("RegAfreshAlias"), false), nullptr);
	}
}

TEST_F(Rebuild, ARebuildInterruptsCommandsStillDeferredFromBeforeAndReleasesTheOldRegistry)
{
	Module.RebuildDefinitions(TEXT("First"));
	// A weak pointer, so that the test itself does not keep the old registry alive through the
	// collection below.
	TWeakObjectPtr<UQel_ConsoleRegistry> Old = QelConsole::CurrentRegistry();
	const FDeferredRun Deferred;
	ASSERT_EQ(Old->ActiveExecutions.Num(), 1);

	Module.RebuildDefinitions(TEXT("Second"));

	EXPECT_EQ(Deferred.GetDeliveries(), FDeferredRun::Cancelled());
	// Checked before the collection, because the old registry can no longer be reached afterwards.
	EXPECT_TRUE(Old->ActiveExecutions.IsEmpty());
	EXPECT_NE(QelConsole::CurrentRegistry(), Old.Get());
	CollectGarbage();
	EXPECT_FALSE(Old.IsValid());
}
