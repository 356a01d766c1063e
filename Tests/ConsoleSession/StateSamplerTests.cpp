// The state sampler over small, made-up declarations: which declared states become rows, in which order,
// how often they are read, how the budgets split the work between calls, and actor counts.
#include "StateSamplerTestSupport.h"

#include <gtest/gtest.h>

using namespace SamplerTest;

// Kind alone decides how two strings compare. Booleans are parsed first, so "on" equals "yes".
// Numbers compare by value when both sides parse, so "1e3" equals "1000", with no tolerance wide
// enough to join 1.0 and 1.0000001. When a side does not parse, the comparison falls back to text
// without regard to case: "abc" equals "ABC" but not "0", and "nan" equals "NAN", although NaN as
// a number does not equal itself.
TEST(StateValuesEqual, ComparesByKind)
{
	using K = EQel_ConsoleStateKind;
	struct FCase
	{
		const TCHAR* Current;
		const TCHAR* Default;
		K Kind;
		bool bEqual;
	};
	const FCase Cases[] = {
		{TEXT("true"), TEXT("true"), K::Boolean, true},
		{TEXT("true"), TEXT("false"), K::Boolean, false},
		{TEXT("1"), TEXT("true"), K::Boolean, true},
		{TEXT("0"), TEXT("false"), K::Boolean, true},
		{TEXT("on"), TEXT("yes"), K::Boolean, true},
		// Whatever does not read as true is false.
		{TEXT("maybe"), TEXT("false"), K::Boolean, true},
		{TEXT(""), TEXT("false"), K::Boolean, true},
		{TEXT("0.0"), TEXT("0"), K::Number, true},
		{TEXT("2.50"), TEXT("2.5"), K::Number, true},
		{TEXT("1e3"), TEXT("1000"), K::Number, true},
		{TEXT("-0.0"), TEXT("0"), K::Number, true},
		{TEXT("0.5"), TEXT("0"), K::Number, false},
		{TEXT("1.0"), TEXT("1.0000001"), K::Number, false},
		{TEXT("nan"), TEXT("NAN"), K::Number, true},
		{TEXT("abc"), TEXT("ABC"), K::Number, true},
		{TEXT("abc"), TEXT("0"), K::Number, false},
		{TEXT("1"), TEXT(""), K::Number, false},
		{TEXT("Off"), TEXT("off"), K::Text, true},
		{TEXT(""), TEXT(""), K::Text, true},
		{TEXT("0.0"), TEXT("0"), K::Text, false},
		{TEXT("Fly"), TEXT("Off"), K::Text, false},
		// Every other kind compares as text.
		{TEXT("0.0"), TEXT("0"), K::CVar, false},
		{TEXT("Same"), TEXT("SAME"), K::Unavailable, true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FQel_ConsoleStateSampler::StateValuesEqual(Case.Current, Case.Default, Case.Kind), Case.bEqual)
			<< FString(Case.Current).ToUtf8() << " vs " << FString(Case.Default).ToUtf8() << " kind " << static_cast<int>(Case.Kind);
	}
}

// Each case declares one state, samples it once and compares the result with a complete row. A
// baseline comes from three places, later ones winning: the kind's own ("false", "0" or empty),
// the declaration's Default, and a finite default that the reader reports. A reader that reports
// another kind, or nothing, gives an unavailable row even where the value would have matched the
// baseline.
TEST_F(StateSampler, ADeclaredStateIsARowOnlyWhenItDiffersFromItsDefaultOrCannotBeRead)
{
	const FString Long = FString::ChrN(200, TEXT('x'));
	// Label, value and default are each cut to 160 characters. The case that uses this reports 201
	// characters, the 200 of the default and a "y", and still shows a row, so the comparison sees
	// the full strings: after the cut both sides would be equal.
	const FString Cut = FString::ChrN(160, TEXT('x'));
	struct FCase
	{
		const char* What;
		// A function rather than a builder, because it has to run inside the cheat's declaration,
		// which is carried out anew for each case.
		std::function<UQel_ConsoleStateBuilder*()> Make;
		// Null still counts as a call in the fixture, but reports nothing to the context.
		FReader Reader;
		// Unset means that the value equals its baseline, so the sampler has to end with no rows.
		TOptional<FRow> Expected;
	};
	const FCase Cases[] = {
		{"Boolean false", [] { return UQel_ConsoleState::Boolean(TEXT("God")); }, ReportsBoolean(false), {}},
		{"Boolean true", [] { return UQel_ConsoleState::Boolean(TEXT("God"))->Label(TEXT("God mode")); }, ReportsBoolean(true),
			FRow{TEXT("God"), TEXT("God mode"), TEXT("true"), TEXT("false"), ReaderDetail}},
		{"Boolean baseline true read true", [] { return UQel_ConsoleState::Boolean(TEXT("God"))->Default(TEXT("1")); }, ReportsBoolean(true), {}},
		{"Number 0 against 0", [] { return UQel_ConsoleState::Number(TEXT("Speed")); }, ReportsNumber(0.0), {}},
		{"Number 2.5 against 0", [] { return UQel_ConsoleState::Number(TEXT("Speed")); }, ReportsNumber(2.5),
			FRow{TEXT("Speed"), TEXT("Speed"), TEXT("2.5"), TEXT("0"), ReaderDetail}},
		{"Number at an authored default", [] { return UQel_ConsoleState::Number(TEXT("Speed"))->Default(TEXT("1.50")); }, ReportsNumber(1.5), {}},
		{"the reader's default replaces the baseline",
			[] { return UQel_ConsoleState::Number(TEXT("Speed")); },
			[](const UObject*, UQel_ConsoleStateContext* Context) { Context->Number(3.0); Context->DefaultNumber(3.0); }, {}},
		{"a value off the reader's default",
			[] { return UQel_ConsoleState::Number(TEXT("Speed"))->Default(TEXT("7")); },
			[](const UObject*, UQel_ConsoleStateContext* Context) { Context->Number(0.0); Context->DefaultNumber(3.0); },
			FRow{TEXT("Speed"), TEXT("Speed"), TEXT("0.0"), TEXT("3.0"), ReaderDetail}},
		{"a reader's infinite default leaves the baseline",
			[] { return UQel_ConsoleState::Number(TEXT("Speed"))->Default(TEXT("7")); },
			[](const UObject*, UQel_ConsoleStateContext* Context) { Context->Number(7.0); Context->DefaultNumber(std::numeric_limits<double>::infinity()); }, {}},
		{"Text in another case", [] { return UQel_ConsoleState::Text(TEXT("Mode"))->Default(TEXT("Off")); }, ReportsText(TEXT("OFF")), {}},
		{"Text changed", [] { return UQel_ConsoleState::Text(TEXT("Mode"))->Default(TEXT("Off")); }, ReportsText(TEXT("Fly")),
			FRow{TEXT("Mode"), TEXT("Mode"), TEXT("Fly"), TEXT("Off"), ReaderDetail}},
		{"long label, value and default", [Long] { return UQel_ConsoleState::Text(TEXT("Mode"))->Default(Long)->Label(Long); }, ReportsText(Long + TEXT("y")),
			FRow{TEXT("Mode"), Cut, Cut, Cut, ReaderDetail}},
		{"another kind reported", [] { return UQel_ConsoleState::Boolean(TEXT("God")); }, ReportsText(TEXT("sort of")),
			FRow{TEXT("God"), TEXT("God"), TEXT("Unavailable"), TEXT("false"), TEXT("sort of"), EQel_ConsoleOrigin::Project, false, false}},
		{"a Number for a Boolean", [] { return UQel_ConsoleState::Boolean(TEXT("God")); }, ReportsNumber(0.0),
			FRow{TEXT("God"), TEXT("God"), TEXT("Unavailable"), TEXT("false"), TEXT("0.0"), EQel_ConsoleOrigin::Project, false, false}},
		{"nothing reported", [] { return UQel_ConsoleState::Boolean(TEXT("God")); }, nullptr,
			FRow{TEXT("God"), TEXT("God"), TEXT("Unavailable"), TEXT("false"), NothingReported, EQel_ConsoleOrigin::Project, false, false}},
		{"unavailable with a reason", [] { return UQel_ConsoleState::Text(TEXT("Mode")); },
			[](const UObject*, UQel_ConsoleStateContext* Context) { Context->Text(TEXT("Fly")); Context->Unavailable(TEXT("No vehicle.")); },
			FRow{TEXT("Mode"), TEXT("Mode"), TEXT("Unavailable"), TEXT(""), TEXT("No vehicle."), EQel_ConsoleOrigin::Project, false, false}},
	};
	StartPlayer();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Reports(TEXT("ReadState"), Case.Reader);
		// The class name is the same in every case, so each registration takes the place of the
		// last one and the registry holds a single declaration.
		StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadState")}, [&Case](UQel_ConsoleCommandBuilder* Command)
			{
				Attach(Command, Case.Make()->ReadByName(TEXT("ReadState")));
			});
		Discover();
		// The clock does not move between cases. A sampler kept from the case before would hold
		// its work list and read times, so the new state would not be due.
		Sampler = MakeShared<FQel_ConsoleStateSampler>();
		ForgetCalls();

		const bool bChanged = SamplePass(ProjectGameplay);

		// The first pass reports a change even when it ends with no rows, so this holds for the
		// cases without an expected row too.
		EXPECT_TRUE(bChanged);
		EXPECT_EQ(CallsOf(TEXT("ReadState")), 1);
		EXPECT_EQ(Sampler->Omitted, 0);
		if (!Case.Expected.IsSet())
		{
			EXPECT_EQ(EntryIds(), std::vector<std::string>());
			continue;
		}
		ASSERT_EQ(Sampler->Entries.Num(), 1);
		EXPECT_EQ(Describe(Sampler->Entries[0]), Case.Expected->Text());
	}
}

// Studio reads come first, as states, variables and then actor counts, and the engine's reads
// follow in the same way. Every declared reader reports true and every variable is moved off its
// default, so a name missing from the work list was left out by its category, its kind, a
// duplicate id or its validity, and not because its value was unchanged.
TEST_F(StateSampler, TheWorkListPutsStudioStatesAndVariablesBeforeEngineAndActorCountReads)
{
	UASClass* Crate = FAngelscriptClassBuilder(TEXT("SamplerCrate"), AActor::StaticClass()).Register();
	AddVariable(TEXT("Qel.Sampler.EngineVar"), 1);
	AddVariable(TEXT("Qel.Sampler.ProjectVar"), 1);
	AddVariable(TEXT("r.Sampler.Hidden"), 1);
	StateCheat(TEXT("SamplerFirstCheat"), TEXT("Sampler.First"), {TEXT("ReadOn"), TEXT("ReadCount")}, [Crate](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("First"))->ReadByName(TEXT("ReadOn")));
			Attach(Command, UQel_ConsoleState::Number(TEXT("Crates"))->Actors(Crate)->ReadByName(TEXT("ReadCount")));
			// Not in the mask's categories.
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("Hidden"))->Category(EQel_ConsoleStateCategory::Rendering)->ReadByName(TEXT("ReadOn")));
			// Read by the commands themselves, not as declared states.
			Attach(Command, UQel_ConsoleState::CVar());
		});
	StateCheat(TEXT("SamplerMiddleCheat"), TEXT("Sampler.Engine"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Command->Origin(EQel_ConsoleOrigin::Unreal);
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("Engine"))->ReadByName(TEXT("ReadOn")));
		});
	StateCheat(TEXT("SamplerSecondCheat"), TEXT("Sampler.Second"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("Second"))->ReadByName(TEXT("ReadOn")));
			// The first declaration of an id wins, also within a command.
			Attach(Command, UQel_ConsoleState::Text(TEXT("First"))->ReadByName(TEXT("ReadOn")));
			// Valid here so that Discover finds no errors; it is switched off further down.
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("Broken"))->ReadByName(TEXT("ReadOn")));
		});
	Definitions(TEXT("SamplerDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			Registry->DescribeConsole(TEXT("Qel.Sampler.ProjectVar"))->Origin(EQel_ConsoleOrigin::Project);
		});
	UQel_ConsoleRegistry* Registry = Discover();
	// Made invalid after validation: never sampled.
	UQel_ConsoleCommandBuilder* Second = Registry->Find(TEXT("Sampler.Second"));
	ASSERT_NE(Second, nullptr);
	// Index 2 is "Broken": the repeated "First" still takes index 1 in the command's own list, and
	// is dropped only when the sampler prepares its work list. The flag has to change before the
	// first Sample call, since that is when preparation reads it.
	Second->States[2]->bValid = false;
	StartPlayer();
	Game->GetWorld()->SpawnActor(Crate);
	Reports(TEXT("ReadOn"), ReportsBoolean(true));
	// One crate was spawned, so the count is 1 against a default of 0 and "Crates" gets a row.
	Reports(TEXT("ReadCount"), ReportsBoolean(true));
	IConsoleManager::Get().FindConsoleVariable(TEXT("Qel.Sampler.EngineVar"))->Set(2, ECVF_SetByConsole);
	IConsoleManager::Get().FindConsoleVariable(TEXT("Qel.Sampler.ProjectVar"))->Set(2, ECVF_SetByConsole);
	IConsoleManager::Get().FindConsoleVariable(TEXT("r.Sampler.Hidden"))->Set(2, ECVF_SetByConsole);

	// ProjectOther and EngineOther let the two Qel.Sampler variables in, while the Gameplay bits
	// admit the declared states. No rendering bit is set, which keeps out both "Hidden" and
	// r.Sampler.Hidden.
	SamplePass(ProjectGameplay | ProjectOther | EngineGameplay | EngineOther);

	// The engine's own cheat states follow the script declarations; its debug camera is not Gameplay.
	const std::vector<std::string> Order = {"First", "Second", "Qel.Sampler.ProjectVar", "Crates", "Engine", "CheatMovement", "PlayersOnly", "Qel.Sampler.EngineVar"};
	EXPECT_EQ(ReadIds(), Order);
	// CheatMovement and PlayersOnly are in the work list but have no row here: a read that finds
	// its default is still made, it just shows nothing.
	EXPECT_EQ(EntryIds(), std::vector<std::string>({"First", "Second", "Qel.Sampler.ProjectVar", "Crates", "Engine", "Qel.Sampler.EngineVar"}));
	EXPECT_FALSE(Sampler->Reads[0].bServer);
	const FQel_ConsoleStateEntry* Engine = Row(TEXT("Engine"));
	ASSERT_NE(Engine, nullptr);
	EXPECT_EQ(Engine->Origin, EQel_ConsoleOrigin::Unreal);
	const FQel_ConsoleStateEntry* ProjectVar = Row(TEXT("Qel.Sampler.ProjectVar"));
	ASSERT_NE(ProjectVar, nullptr);
	EXPECT_EQ(Describe(*ProjectVar), (FRow{TEXT("Qel.Sampler.ProjectVar"), TEXT("Qel.Sampler.ProjectVar"), TEXT("2"), TEXT("1"), CVarDetail}).Text());
	// Preparation leaves nothing behind.
	EXPECT_EQ(Sampler->SeenStates.Num(), 0);
	EXPECT_EQ(Sampler->DeferredReads.Num(), 0);
}

// Rows are limited by their place in the work list, not by when they were read. The 127 states and
// the studio variable fill the 128 places, which leaves the two engine variables out.
// EngineGameplay is missing from the mask so that the engine's own cheat states do not add reads
// and upset these counts.
TEST_F(StateSampler, EntriesHoldTheFirst128RowsInWorkListOrderAndCountTheRest)
{
	AddVariable(TEXT("Qel.Sampler.EngineA"), 1);
	AddVariable(TEXT("Qel.Sampler.EngineB"), 1);
	AddVariable(TEXT("Qel.Sampler.ProjectVar"), 1);
	StateCheat(TEXT("SamplerManyCheat"), TEXT("Sampler.Many"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			for (int32 Index = 0; Index < 127; ++Index)
			{
				Attach(Command, UQel_ConsoleState::Boolean(FName(*FString::Printf(TEXT("State%03d"), Index)))->ReadByName(TEXT("ReadOn")));
			}
		});
	Definitions(TEXT("SamplerDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			Registry->DescribeConsole(TEXT("Qel.Sampler.ProjectVar"))->Origin(EQel_ConsoleOrigin::Project);
		});
	Discover();
	StartPlayer();
	Reports(TEXT("ReadOn"), ReportsBoolean(true));
	for (const TCHAR* Name : {TEXT("Qel.Sampler.EngineA"), TEXT("Qel.Sampler.EngineB"), TEXT("Qel.Sampler.ProjectVar")})
	{
		IConsoleManager::Get().FindConsoleVariable(Name)->Set(2, ECVF_SetByConsole);
	}
	const uint32 Mask = ProjectGameplay | ProjectOther | EngineOther;

	SamplePass(Mask);

	std::vector<std::string> Expected;
	for (int32 Index = 0; Index < 127; ++Index)
	{
		Expected.push_back(FString::Printf(TEXT("State%03d"), Index).ToUtf8());
	}
	Expected.push_back("Qel.Sampler.ProjectVar");
	// Current keeps a result for all 130 reads, 127 + 1 + 2, and Entries is the part that is
	// shown. That is how a row left out earlier can move up later without a new declaration.
	EXPECT_EQ(Sampler->Current.Num(), 130);
	EXPECT_EQ(EntryIds(), Expected);
	EXPECT_EQ(Sampler->Omitted, 2);

	// A row that goes makes room for the first one left out.
	IConsoleManager::Get().FindConsoleVariable(TEXT("Qel.Sampler.ProjectVar"))->Set(1, ECVF_SetByConsole);
	// Without this second the reads would not be due, and the variable's return to its default
	// would go unseen.
	Clock.Advance(1.0);
	bool bChanged = false;
	// Two calls can visit 256 reads, enough to reach all 130 wherever the last call stopped.
	for (int32 Call = 0; Call < 2; ++Call)
	{
		bChanged |= Sample(Mask);
	}
	EXPECT_TRUE(bChanged);
	// The inventory's partition does not keep the order inside the engine's group.
	const std::vector<std::string> Reads = ReadIds();
	const auto EngineA = std::find(Reads.begin(), Reads.end(), "Qel.Sampler.EngineA");
	const auto EngineB = std::find(Reads.begin(), Reads.end(), "Qel.Sampler.EngineB");
	ASSERT_TRUE(EngineA != Reads.end() && EngineB != Reads.end());
	// The studio variable held the last place, so whichever engine variable comes first in the
	// work list takes it. 129 rows remain for 128 places, hence one omitted.
	Expected.back() = EngineA < EngineB ? *EngineA : *EngineB;
	EXPECT_EQ(EntryIds(), Expected);
	EXPECT_EQ(Sampler->Omitted, 1);
}

// Two separate limits of 128 are at work, one on the items prepared in a call and one on the reads
// visited in it. A visit counts even if the read is not due, which is why NextRead moves on in
// calls that run no reader.
TEST_F(StateSampler, PreparationTakes128ItemsACallAndACallVisitsAtMost128Reads)
{
	StateCheat(TEXT("SamplerManyCheat"), TEXT("Sampler.Many"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			for (int32 Index = 0; Index < 300; ++Index)
			{
				Attach(Command, UQel_ConsoleState::Boolean(FName(*FString::Printf(TEXT("State%03d"), Index)))->ReadByName(TEXT("ReadOn")));
			}
		});
	UQel_ConsoleRegistry* Registry = Discover();
	// The exact counts below need this command's 300 states to be the first items that preparation
	// meets.
	ASSERT_EQ(Registry->Commands[0]->CommandName, FString(TEXT("Sampler.Many")));
	StartPlayer();
	// False is the baseline, so no rows appear and the later calls have no change to report.
	Reports(TEXT("ReadOn"), ReportsBoolean(false));

	// The clock stands still: only the item budget ends the preparation of a call.
	EXPECT_TRUE(Sample(ProjectGameplay));
	EXPECT_TRUE(Sampler->bBuilding);
	EXPECT_EQ(Sampler->Reads.Num(), 128);
	EXPECT_EQ(CallsOf(TEXT("ReadOn")), 128);
	SamplePass(ProjectGameplay);
	ASSERT_EQ(Sampler->Reads.Num(), 300);
	// Each read once, however the list grew meanwhile.
	EXPECT_EQ(CallsOf(TEXT("ReadOn")), 300);

	// Expected result of one call after the refresh. NextRead wraps at 300: the third call starts
	// at 256, reads the 44 that are left up to 299, then spends its other 84 visits on 0 to 83 and
	// stops at 84. The fourth goes from 84 to 212 and finds nothing due. The last starts at 212
	// and ends at 340 - 300 = 40.
	struct FCall
	{
		double Advance;
		int32 Calls;
		// Counts down only the reads not yet visited since the refresh. In the last step reads are
		// due again because a second has passed, yet this stays 0.
		int32 PendingReads;
		int32 NextRead;
	};
	const FCall Steps[] = {
		{0.0, 128, 172, 128},
		{0.0, 128, 44, 256},
		// The first 84 visits of this call find reads done this second.
		{0.0, 44, 0, 84},
		{0.0, 0, 0, 212},
		{1.0, 128, 0, 40},
	};
	// Makes every read due at once and puts the cursor back to the start, so the steps do not
	// depend on where the passes above ended.
	Sampler->Refresh();
	EXPECT_EQ(Sampler->PendingReads, 300);
	EXPECT_EQ(Sampler->NextRead, 0);
	int32 Step = 0;
	for (const FCall& Call : Steps)
	{
		SCOPED_TRACE(Step++);
		ForgetCalls();
		Clock.Advance(Call.Advance);
		EXPECT_FALSE(Sample(ProjectGameplay));
		EXPECT_EQ(CallsOf(TEXT("ReadOn")), Call.Calls);
		EXPECT_EQ(Sampler->PendingReads, Call.PendingReads);
		EXPECT_EQ(Sampler->NextRead, Call.NextRead);
	}
}

// All five states share one reader, so its call count is the number of reads done. The reader
// itself moves the clock, which makes the cost of each read exact.
TEST_F(StateSampler, VisitsStopOnceAMillisecondHasPassedAndGoOnInTheNextCall)
{
	StateCheat(TEXT("SamplerSlowCheat"), TEXT("Sampler.Slow"), {TEXT("ReadSlow")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			for (int32 Index = 0; Index < 5; ++Index)
			{
				Attach(Command, UQel_ConsoleState::Boolean(FName(*FString::Printf(TEXT("Slow%d"), Index)))->ReadByName(TEXT("ReadSlow")));
			}
		});
	Discover();
	StartPlayer();
	double Cost = 0.0004;
	Reports(TEXT("ReadSlow"), [&Cost](const UObject*, UQel_ConsoleStateContext* Context)
		{
			// Time passes inside the read, as it would with a slow reader, so the sampler can
			// notice it only after the reader returns.
			QelTime::AdvanceManualSeconds(Cost);
			Context->Boolean(true);
		});

	// Started at 0, 0.4 and 0.8 ms; at 1.2 ms the call stops.
	Sample(ProjectGameplay);
	EXPECT_EQ(CallsOf(TEXT("ReadSlow")), 3);
	EXPECT_EQ(Sampler->PendingReads, 2);
	EXPECT_EQ(EntryIds(), std::vector<std::string>({"Slow0", "Slow1", "Slow2"}));
	// The two remaining reads take 0.8 ms together, which fits the budget of the new call.
	Sample(ProjectGameplay);
	EXPECT_EQ(CallsOf(TEXT("ReadSlow")), 5);
	EXPECT_EQ(Sampler->PendingReads, 0);
	EXPECT_EQ(Sampler->Entries.Num(), 5);

	// One slow reader overruns the budget by its own length, and no other read starts after it.
	Cost = 0.005;
	Sampler->Refresh();
	ForgetCalls();
	Sample(ProjectGameplay);
	EXPECT_EQ(CallsOf(TEXT("ReadSlow")), 1);
	// The cursor has moved on, so this call takes the second read instead of repeating the first.
	// A reader longer than the whole budget therefore slows the pass down but does not stop it.
	Sample(ProjectGameplay);
	EXPECT_EQ(CallsOf(TEXT("ReadSlow")), 2);
}

// The steps build on each other, and Calls is a running total. The read at 100.0 is due again at
// 101.0 exactly, not at 100.999. The read at 102.5 runs the reader but returns false, because the
// result of Sample tells whether the entries changed and not whether anything was read.
TEST_F(StateSampler, EachReadIsRepeatedAtMostOncePerSecondUnlessRefreshed)
{
	StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadGod")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("God"))->ReadByName(TEXT("ReadGod")));
		});
	Discover();
	StartPlayer();
	bool bGod = false;
	Reports(TEXT("ReadGod"), [&bGod](const UObject*, UQel_ConsoleStateContext* Context) { Context->Boolean(bGod); });

	struct FStep
	{
		const char* What;
		std::function<void()> Change;
		bool bChanged;
		int32 Calls;
		bool bRow;
	};
	// Local references let the steps capture these two members by name. Pass stays valid because
	// this test does not replace its sampler.
	FQel_ConsoleStateSampler& Pass = *Sampler;
	QelTime::FManualClockScope& Time = Clock;
	const FStep Steps[] = {
		{"first call", [] {}, true, 1, false},
		{"changed within the second", [&bGod] { bGod = true; }, false, 1, false},
		{"just before the second ends", [&Time] { Time.SetSeconds(100.999); }, false, 1, false},
		{"a second later", [&Time] { Time.SetSeconds(101.0); }, true, 2, true},
		{"read again, unchanged", [&Time] { Time.SetSeconds(102.5); }, false, 3, true},
		{"refreshed within the second", [&bGod, &Pass] { bGod = false; Pass.Refresh(); }, true, 4, false},
		{"nothing due", [] {}, false, 4, false},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.What);
		Step.Change();
		EXPECT_EQ(Sample(ProjectGameplay), Step.bChanged);
		EXPECT_EQ(CallsOf(TEXT("ReadGod")), Step.Calls);
		EXPECT_EQ(Row(TEXT("God")) != nullptr, Step.bRow);
	}
}

// A missing reader is treated unlike a reader that reports nothing: it gives no row at all, not
// even an unavailable one, and no read time is set. The declaration is altered after discovery, so
// validation does not see the broken state.
TEST_F(StateSampler, AStateWhoseReaderCannotBeFoundGivesNoRowAndIsTriedAgainOnEveryVisit)
{
	UASClass* Cheat = StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadGod")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("God"))->ReadByName(TEXT("ReadGod")));
		});
	UQel_ConsoleRegistry* Registry = Discover();
	UQel_ConsoleStateBuilder* State = Registry->Find(TEXT("Sampler.Cheat"))->States[0];
	StartPlayer();
	Reports(TEXT("ReadGod"), ReportsBoolean(true));
	// The spare class does have a ReadGod function, so in the last case only the state of the
	// class itself, and not a missing name, can stop the read.
	FAngelscriptClassBuilder SpareBuilder(TEXT("SamplerSpareReaders"), UQel_ConsoleCheat::StaticClass());
	AddReader(SpareBuilder, TEXT("ReadGod"));
	UASClass* Spare = SpareBuilder.Register();
	struct FCase
	{
		const char* What;
		std::function<void()> Break;
		std::function<void()> Mend;
	};
	const FCase Cases[] = {
		{"no such reader", [State] { State->Reader = TEXT("ReadNothing"); }, [State] { State->Reader = TEXT("ReadGod"); }},
		{"no reader class", [State] { State->ReaderClass = nullptr; }, [State, Cheat] { State->ReaderClass = Cheat; }},
		{"a reader class marked as garbage", [State, Spare]
			{
				State->ReaderClass = Spare;
				ASSERT_TRUE(FAngelscriptClassGenerator::RemoveClass(TEXT("SamplerSpareReaders")));
				ASSERT_FALSE(IsValid(Spare));
			},
			[State, Cheat] { State->ReaderClass = Cheat; }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// The state was read successfully at the end of the case before. A sampler kept from there
		// would not visit it as due while the clock stands still.
		Sampler = MakeShared<FQel_ConsoleStateSampler>();
		Case.Break();
		// The pass still completes: a visit that finds no reader lowers PendingReads like any
		// other, although the read stays due.
		SamplePass(ProjectGameplay);
		EXPECT_EQ(Sampler->Entries.Num(), 0);
		ASSERT_EQ(Sampler->Reads.Num(), 1);
		EXPECT_FALSE(Sampler->Reads[0].NextReadTime.IsSet());
		Case.Mend();
		// The clock has not moved: the read was never done, so it is still due.
		EXPECT_TRUE(Sample(ProjectGameplay));
		EXPECT_EQ(EntryIds(), std::vector<std::string>({"God"}));
	}
}

// The steps run in order on one world and one sampler, each changing what the step before left.
// Only the crate class and its children reach the reader, so the two barrels add no calls. One
// actor without a usable answer makes the whole count unavailable instead of leaving it short.
TEST_F(StateSampler, AnActorCountCountsTheActorsOfItsClassForWhichTheReaderIsTrue)
{
	UASClass* Crate = FAngelscriptClassBuilder(TEXT("SamplerCrate"), AActor::StaticClass()).Register();
	UASClass* BigCrate = FAngelscriptClassBuilder(TEXT("SamplerBigCrate"), Crate).Register();
	UASClass* Barrel = FAngelscriptClassBuilder(TEXT("SamplerBarrel"), AActor::StaticClass()).Register();
	StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadCrate")}, [Crate](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Number(TEXT("Crates"))->Actors(Crate)->Label(TEXT("Open crates"))->ReadByName(TEXT("ReadCrate")));
		});
	Discover();
	StartPlayer();
	UWorld* World = Game->GetWorld();
	// What each actor's reader reports; an actor not listed is closed.
	std::map<const AActor*, FReader> Answers;
	std::vector<const AActor*> Seen;
	Reports(TEXT("ReadCrate"), [&](const UObject* Self, UQel_ConsoleStateContext* Context)
		{
			EXPECT_EQ(Context->Player.Get(), Player);
			const AActor* Actor = Context->Actor.Get();
			Seen.push_back(Actor);
			const auto Found = Answers.find(Actor);
			if (Found == Answers.end())
			{
				Context->Boolean(false);
			}
			else if (Found->second)
			{
				Found->second(Self, Context);
			}
		});
	std::vector<AActor*> Crates;

	// The value is left blank for CountOf to fill in. Counts read "3.0" while the default is the
	// plain "0"; they are compared as numbers, so a count of zero still gives no row.
	const FRow Counted{TEXT("Crates"), TEXT("Open crates"), TEXT(""), TEXT("0"), ReaderDetail};
	auto CountOf = [&Counted](const TCHAR* Value)
	{
		FRow Row = Counted;
		Row.Value = Value;
		return Row;
	};
	FRow Failed = Counted;
	Failed.Value = TEXT("Unavailable");
	// The row carries this general text, not the reason a single actor gave, such as "Locked.".
	Failed.Detail = ActorsFailed;
	Failed.bAvailable = false;

	struct FStep
	{
		const char* What;
		std::function<void()> Change;
		TOptional<FRow> Expected;
		// Stays at 3 in the failing steps, so the walk goes on to the other actors after one has
		// failed.
		int32 ReaderCalls;
	};
	const FStep Steps[] = {
		{"no crate at all: 0, the default", [] {}, {}, 0},
		{"three crates and a big one, two barrels", [&]
			{
				for (int32 Index = 0; Index < 3; ++Index)
				{
					Crates.push_back(World->SpawnActor(Crate));
				}
				Crates.push_back(World->SpawnActor(BigCrate));
				World->SpawnActor(Barrel);
				World->SpawnActor(Barrel);
			}, {}, 4},
		{"two open and the big one", [&]
			{
				Answers[Crates[0]] = ReportsBoolean(true);
				Answers[Crates[2]] = ReportsBoolean(true);
				Answers[Crates[3]] = ReportsBoolean(true);
			}, CountOf(TEXT("3.0")), 4},
		{"an open crate destroyed", [&] { ASSERT_TRUE(World->DestroyActor(Crates[2])); }, CountOf(TEXT("2.0")), 3},
		{"one that cannot tell", [&] { Answers[Crates[1]] = [](const UObject*, UQel_ConsoleStateContext* Context) { Context->Unavailable(TEXT("Locked.")); }; }, Failed, 3},
		{"one that answers with text", [&] { Answers[Crates[1]] = ReportsText(TEXT("true")); }, Failed, 3},
		{"one that answers nothing", [&] { Answers[Crates[1]] = nullptr; }, Failed, 3},
		{"every one answers again", [&] { Answers.erase(Crates[1]); }, CountOf(TEXT("2.0")), 3},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.What);
		Step.Change();
		Seen.clear();
		// Needed in every step, since the clock stands still and the count would otherwise not be
		// due again.
		Sampler->Refresh();
		SamplePass(ProjectGameplay);
		EXPECT_EQ(static_cast<int32>(Seen.size()), Step.ReaderCalls);
		for (const AActor* Actor : Seen)
		{
			EXPECT_TRUE(Actor && Actor->GetClass()->IsChildOf(Crate)) << (Actor ? Actor->GetName().ToUtf8() : std::string("none"));
		}
		if (Step.Expected.IsSet())
		{
			ASSERT_EQ(Sampler->Entries.Num(), 1);
			EXPECT_EQ(Describe(Sampler->Entries[0]), Step.Expected->Text());
		}
		else
		{
			EXPECT_EQ(EntryIds(), std::vector<std::string>());
		}
	}
	// The actor is cleared once the count is done.
	EXPECT_EQ(Sampler->Context->Actor.Get(), nullptr);
}

// A long count keeps its place and its subtotal between calls, and its result is shown only when
// the walk is complete. Each call allows 1024 steps or about a millisecond, whichever ends first.
TEST_F(StateSampler, AnActorCountGoesOnInLaterCallsWhenItsStepsOrItsTimeRunOut)
{
	UASClass* Crate = FAngelscriptClassBuilder(TEXT("SamplerCrate"), AActor::StaticClass()).Register();
	StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadCrate")}, [Crate](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Number(TEXT("Crates"))->Actors(Crate)->ReadByName(TEXT("ReadCrate")));
		});
	Discover();
	StartPlayer();
	UWorld* World = Game->GetWorld();
	// Each level adds one step for moving past its end, so the totals below hold for a single
	// level only.
	ASSERT_EQ(World->GetLevels().Num(), 1);
	// Taken before the crates are spawned. These actors come first in the level and use up steps
	// without calling the reader.
	const int32 Others = World->GetLevels()[0]->Actors.Num();
	for (int32 Index = 0; Index < 3000; ++Index)
	{
		World->SpawnActor(Crate);
	}
	double Cost = 0.0;
	Reports(TEXT("ReadCrate"), [&Cost](const UObject*, UQel_ConsoleStateContext* Context)
		{
			QelTime::AdvanceManualSeconds(Cost);
			Context->Boolean(true);
		});

	// A step is an actor, or the move past the end of a level: 3001 + Others steps in all.
	const int32 FirstCall = 1024 - Others;
	struct FCall
	{
		int32 ReaderCalls;
		// The first call is a change because the work list is new, and the third because the
		// finished count adds its row. The call between them only adds to a subtotal that is not
		// shown.
		bool bChanged;
	};
	const FCall Calls[] = {{FirstCall, true}, {1024, false}, {3000 - FirstCall - 1024, true}, {0, false}};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		SCOPED_TRACE(Index);
		ForgetCalls();
		EXPECT_EQ(Sample(ProjectGameplay), Calls[Index].bChanged);
		EXPECT_EQ(CallsOf(TEXT("ReadCrate")), Calls[Index].ReaderCalls);
		// The read is not finished before the count is.
		EXPECT_EQ(Sampler->Reads[0].NextReadTime.IsSet(), Index >= 2);
	}
	const FRow Counted{TEXT("Crates"), TEXT("Crates"), TEXT("3000.0"), TEXT("0"), ReaderDetail};
	ASSERT_EQ(Sampler->Entries.Num(), 1);
	EXPECT_EQ(Describe(Sampler->Entries[0]), Counted.Text());

	// A refresh in the middle of a count starts it over rather than adding to it.
	Clock.Advance(1.0);
	ForgetCalls();
	// The second count begins here and gets through its first 1024 steps. The row of the finished
	// count stays in place meanwhile, so nothing changes.
	EXPECT_FALSE(Sample(ProjectGameplay));
	Sampler->Refresh();
	for (int32 Call = 0; Call < 3; ++Call)
	{
		EXPECT_FALSE(Sample(ProjectGameplay)) << Call;
	}
	// The calls before the refresh are wasted and the full 3000 follow. Had the subtotal been
	// kept, the row would show more than 3000.
	EXPECT_EQ(CallsOf(TEXT("ReadCrate")), FirstCall + 3000);
	ASSERT_EQ(Sampler->Entries.Num(), 1);
	EXPECT_EQ(Describe(Sampler->Entries[0]), Counted.Text());

	// A slow reader: the time budget of the call ends the walk before its steps do.
	Cost = 0.0004;
	// Puts the walk back at the start with reads that now cost time: three begin at 0, 0.4 and 0.8
	// ms, and the next call carries on with three more.
	Sampler->Refresh();
	ForgetCalls();
	Sample(ProjectGameplay);
	EXPECT_EQ(CallsOf(TEXT("ReadCrate")), 3);
	Sample(ProjectGameplay);
	EXPECT_EQ(CallsOf(TEXT("ReadCrate")), 6);
}
