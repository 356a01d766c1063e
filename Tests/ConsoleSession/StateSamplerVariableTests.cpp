// The state sampler's console variables, the server's and the client's share of the declared states, new
// passes, and what readers may do to the sampler while it runs.
#include "StateSamplerTestSupport.h"

#include <gtest/gtest.h>

using namespace SamplerTest;

// Works in two steps: the first Sample call builds the inventory, then the console sets are made
// and a full pass is compared row by row. An attached state's default wins over the config one,
// and that over the constructor's. FloatAuthoredOff traces it: constructor 2, config 0.5, authored
// 4, set to 0.5 gives a row of 0.5 against 4, although 0.5 is the config default.
TEST_F(StateSampler, AVariableIsComparedWithItsAuthoredThenConfiguredThenConstructorDefault)
{
	enum class EType
	{
		Float,
		Int,
		Bool,
		Text
	};
	const FString Long = FString::ChrN(200, TEXT('z'));
	// Rows carry at most 160 characters of a text, for the value and for the default alike, so a
	// 200 character string must come out as its first 160.
	const FString Cut = Long.Left(160);
	struct FCase
	{
		const TCHAR* Name;
		EType Type;
		// Kept as text and parsed by the switch below according to Type, so that one table can
		// hold all four kinds of variable.
		const TCHAR* Constructor;
		// Set by scalability before the inventory is built, so that the inventory keeps no constructor value.
		const TCHAR* SetEarly;
		// Goes to the config only and leaves the variable's own value alone: FloatConfigOff still
		// reads 2.0 and gets a row because the config says 0.5.
		const TCHAR* ConfigDefault;
		// The attached CVar state's default; "stored" attaches a stored-argument state without one.
		const TCHAR* Authored;
		// Set from the console once the inventory exists.
		const TCHAR* Set;
		// The row's value and default; none: no row.
		const TCHAR* Value;
		// Null together with Value. The two texts may be written differently for the same type, as
		// in FloatChanged, where the value is 2.0 and the default 1.
		const TCHAR* Default;
	};
	// Equality follows the type rather than the spelling: the config default 3.0 equals the
	// integer 3, 1 equals true, and Hello equals HELLO. These cases expect no row, while a text
	// that differs in more than case does get one.
	const FCase Cases[] = {
		{TEXT("Qel.SamplerVar.FloatSame"), EType::Float, TEXT("1"), nullptr, nullptr, nullptr, TEXT("1"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.FloatChanged"), EType::Float, TEXT("1"), nullptr, nullptr, nullptr, TEXT("2"), TEXT("2.0"), TEXT("1")},
		// The constructor value as the float it is.
		{TEXT("Qel.SamplerVar.FloatFraction"), EType::Float, TEXT("0.1"), nullptr, nullptr, nullptr, TEXT("0.3"), TEXT("0.3"), TEXT("0.100000001")},
		{TEXT("Qel.SamplerVar.FloatFractionSame"), EType::Float, TEXT("0.1"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
		// Without a constructor value the variable's own default text counts, as the variable writes it.
		{TEXT("Qel.SamplerVar.FloatEarly"), EType::Float, TEXT("1"), TEXT("3"), nullptr, nullptr, nullptr, TEXT("3.0"), TEXT("1.0")},
		{TEXT("Qel.SamplerVar.FloatEarlyBack"), EType::Float, TEXT("1"), TEXT("3"), nullptr, nullptr, TEXT("1"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.FloatConfig"), EType::Float, TEXT("2"), nullptr, TEXT("0.5"), nullptr, TEXT("0.5"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.FloatConfigOff"), EType::Float, TEXT("2"), nullptr, TEXT("0.5"), nullptr, nullptr, TEXT("2.0"), TEXT("0.5")},
		{TEXT("Qel.SamplerVar.FloatAuthored"), EType::Float, TEXT("2"), nullptr, TEXT("0.5"), TEXT("4"), TEXT("4"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.FloatAuthoredOff"), EType::Float, TEXT("2"), nullptr, TEXT("0.5"), TEXT("4"), TEXT("0.5"), TEXT("0.5"), TEXT("4")},
		// A default that is no number makes every value differ.
		{TEXT("Qel.SamplerVar.FloatBadConfig"), EType::Float, TEXT("1"), nullptr, TEXT("fast"), nullptr, nullptr, TEXT("1.0"), TEXT("fast")},
		{TEXT("Qel.SamplerVar.IntSame"), EType::Int, TEXT("3"), nullptr, nullptr, nullptr, TEXT("3"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.IntChanged"), EType::Int, TEXT("3"), nullptr, nullptr, nullptr, TEXT("4"), TEXT("4"), TEXT("3")},
		{TEXT("Qel.SamplerVar.IntConfig"), EType::Int, TEXT("5"), nullptr, TEXT("3.0"), nullptr, TEXT("3"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.BoolChanged"), EType::Bool, TEXT("false"), nullptr, nullptr, nullptr, TEXT("true"), TEXT("true"), TEXT("false")},
		{TEXT("Qel.SamplerVar.BoolConfig"), EType::Bool, TEXT("false"), nullptr, TEXT("1"), nullptr, TEXT("true"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.TextCase"), EType::Text, TEXT("Hello"), nullptr, nullptr, nullptr, TEXT("HELLO"), nullptr, nullptr},
		{TEXT("Qel.SamplerVar.TextChanged"), EType::Text, TEXT("Hello"), nullptr, nullptr, nullptr, TEXT("World"), TEXT("World"), TEXT("Hello")},
		{TEXT("Qel.SamplerVar.TextLong"), EType::Text, TEXT(""), nullptr, nullptr, nullptr, *Long, *Cut, TEXT("")},
		{TEXT("Qel.SamplerVar.TextLongDefault"), EType::Text, *Long, nullptr, nullptr, nullptr, TEXT("short"), TEXT("short"), *Cut},
		{TEXT("Qel.SamplerVar.Stored"), EType::Text, TEXT(""), nullptr, nullptr, TEXT("stored"), TEXT("Arena"), TEXT("Arena"), TEXT("")},
	};
	// Must stand before the SetString calls below, which write through GConfig.
	FScopedConfigSystem Config;
	ASSERT_TRUE(Config.IsValid());
	for (const FCase& Case : Cases)
	{
		IConsoleVariable* Variable = nullptr;
		switch (Case.Type)
		{
		case EType::Float: Variable = AddVariable(Case.Name, FCString::Atof(Case.Constructor)); break;
		case EType::Int: Variable = AddVariable(Case.Name, FCString::Atoi(Case.Constructor)); break;
		case EType::Bool: Variable = AddVariable(Case.Name, FString(Case.Constructor).ToBool()); break;
		case EType::Text: Variable = AddVariable(Case.Name, Case.Constructor); break;
		}
		// Stops the test here, since the lines below call through the pointer.
		ASSERT_NE(Variable, nullptr) << FString(Case.Name).ToUtf8();
		if (Case.SetEarly)
		{
			// Scalability ranks below the console, so the later set by console in FloatEarlyBack
			// still takes effect.
			Variable->Set(Case.SetEarly, ECVF_SetByScalability);
		}
		if (Case.ConfigDefault)
		{
			GConfig->SetString(TEXT("ConsoleVariables"), Case.Name, Case.ConfigDefault, GEngineIni);
		}
	}
	// The definition function holds Cases by reference, so the table has to outlive every
	// discovery that runs it.
	Definitions(TEXT("SamplerDefinitions"), [&Cases](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			for (const FCase& Case : Cases)
			{
				if (!Case.Authored)
				{
					continue;
				}
				UQel_ConsoleStateBuilder* State = UQel_ConsoleState::CVar()->Label(TEXT("Declared"));
				// The word is a marker of this table and never reaches the state as a default. The
				// row of such a case therefore falls back to the constructor value, here an empty
				// text.
				if (FString(Case.Authored) == TEXT("stored"))
				{
					State->StoredArgument();
				}
				else
				{
					State->Default(Case.Authored);
				}
				Registry->DescribeConsole(Case.Name)->State(State);
			}
		});
	Discover();
	StartPlayer();
	// The inventory is built by the pass's first call, before anything is set from the console.
	Sample(EngineOther);
	for (const FCase& Case : Cases)
	{
		if (Case.Set)
		{
			IConsoleManager::Get().FindConsoleVariable(Case.Name)->Set(Case.Set, ECVF_SetByConsole);
		}
	}
	// The call above ran before the console sets, so readings it took are out of date. Refresh
	// comes before the pass that is checked so that the pass does not rest on them.
	Sampler->Refresh();
	SamplePass(EngineOther);

	std::vector<std::string> ExpectedIds;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Name).ToUtf8());
		const FQel_ConsoleStateEntry* Found = Row(Case.Name);
		if (!Case.Value)
		{
			// The message is evaluated only when the expectation fails, and then Found is not
			// null, so the dereference does not happen for the expected null.
			EXPECT_EQ(Found, nullptr) << Describe(*Found);
			continue;
		}
		ExpectedIds.push_back(FString(Case.Name).ToUtf8());
		ASSERT_NE(Found, nullptr);
		const bool bStored = Case.Authored && FString(Case.Authored) == TEXT("stored");
		// A variable with an attached state shows the state's label, one without shows its own
		// name. The detail differs only for the stored-argument state.
		const FRow Expected{Case.Name, Case.Authored ? TEXT("Declared") : Case.Name, Case.Value, Case.Default, bStored ? StoredDetail : CVarDetail, EQel_ConsoleOrigin::Unreal};
		EXPECT_EQ(Describe(*Found), Expected.Text());
	}
	// In the inventory's order, which is the order of registration here.
	EXPECT_EQ(EntryIds(), ExpectedIds);
}

// Runs once with the console manager keeping the variable's state and once with it forgotten. In
// the second round the object itself may be gone, so Variable must not be used after the
// unregistering.
TEST_F(StateSampler, AVariableThatIsUnregisteredLosesItsRow)
{
	for (const bool bKeepState : {true, false})
	{
		SCOPED_TRACE(bKeepState ? "kept" : "forgotten");
		IConsoleVariable* Variable = AddVariable(TEXT("Qel.SamplerVar.Gone"), 1);
		// The control: its row has to survive, which shows that the sampler drops one row and not
		// the whole list.
		AddVariable(TEXT("Qel.SamplerVar.Stays"), 1)->Set(2, ECVF_SetByConsole);
		Variable->Set(2, ECVF_SetByConsole);
		Discover();
		// The second round registers new variables under the same names, so neither the inventory
		// nor the sampler of the round before may be carried over.
		FQel_ConsoleCVarInventory::Invalidate();
		Sampler = MakeShared<FQel_ConsoleStateSampler>();
		// The player is started in the first round and kept for the second.
		if (!Player)
		{
			StartPlayer();
		}
		SamplePass(EngineOther);
		ASSERT_EQ(EntryIds(), std::vector<std::string>({"Qel.SamplerVar.Gone", "Qel.SamplerVar.Stays"}));

		IConsoleManager::Get().UnregisterConsoleObject(Variable, bKeepState);
		// A variable is not read again within the second, so the clock has to move before the loss
		// can be noticed. The call then reports a change because a row went; the one after it
		// reports none because the rows stayed equal.
		Clock.Advance(1.0);
		EXPECT_TRUE(Sample(EngineOther));
		EXPECT_EQ(EntryIds(), std::vector<std::string>({"Qel.SamplerVar.Stays"}));
		// Nor does it come back while it stays unregistered.
		Clock.Advance(1.0);
		EXPECT_FALSE(Sample(EngineOther));
		for (const TCHAR* Name : {TEXT("Qel.SamplerVar.Gone"), TEXT("Qel.SamplerVar.Stays")})
		{
			IConsoleManager::Get().UnregisterConsoleObject(Name, false);
		}
	}
}

// A state without a scope of its own takes the route of its command, and OnServer or Local
// overrides that. One sampler per case reads the same declarations, so the differences come from
// the player and the server flag alone.
TEST_F(StateSampler, TheServerReadsOnlyServerRoutedStatesAndMarksEveryRow)
{
	StateCheat(TEXT("SamplerLocalCheat"), TEXT("Sampler.LocalCmd"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("LocalInherit"))->ReadByName(TEXT("ReadOn")));
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("ServerScoped"))->OnServer()->ReadByName(TEXT("ReadOn")));
		});
	// The closing true routes this command to the server, which is why ServerInherit below counts
	// as a server state without saying so itself.
	StateCheat(TEXT("SamplerServerCheat"), TEXT("Sampler.ServerCmd"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("ServerInherit"))->ReadByName(TEXT("ReadOn")));
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("LocalScoped"))->Local()->ReadByName(TEXT("ReadOn")));
		}, true);
	// Exec commands whose route is inferred from their function's flags.
	FAngelscriptClassBuilder Cheats(TEXT("SamplerCheatManager"), UCheatManager::StaticClass());
	// Exec alone stays local; either of the two flags added below, the server call or authority
	// only, makes the command's states belong to the server.
	Cheats.Method(TEXT("SamplerJump"), [](UCheatManager*) {}).Flags(FUNC_Exec);
	Cheats.Method(TEXT("SamplerServerJump"), [](UCheatManager*) {}).Flags(FUNC_Exec | FUNC_NetServer);
	Cheats.Method(TEXT("SamplerAuthorityJump"), [](UCheatManager*) {}).Flags(FUNC_Exec | FUNC_BlueprintAuthorityOnly);
	UASClass* CheatManager = Cheats.Register();
	FAngelscriptClassBuilder ExecDefinitions(TEXT("SamplerExecDefinitions"), UQel_ConsoleDefinitions::StaticClass());
	ExecDefinitions.Override(TEXT("Define"), [CheatManager](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			Attach(Registry->ExecByName(CheatManager, TEXT("SamplerJump")), UQel_ConsoleState::Boolean(TEXT("ExecLocal"))->ReadByName(TEXT("ReadOn")));
			Attach(Registry->ExecByName(CheatManager, TEXT("SamplerServerJump")), UQel_ConsoleState::Boolean(TEXT("ExecServer"))->ReadByName(TEXT("ReadOn")));
			Attach(Registry->ExecByName(CheatManager, TEXT("SamplerAuthorityJump")), UQel_ConsoleState::Boolean(TEXT("ExecAuthority"))->ReadByName(TEXT("ReadOn")));
		});
	// The exec states name their reader by function name, and the function sits on the definitions
	// class that declares them, not on the cheat manager.
	AddReader(ExecDefinitions, TEXT("ReadOn"));
	ExecDefinitions.Register();
	// A console variable has no route. It shows up for whoever samples, and its server mark
	// follows the flag passed to the sampler.
	AddVariable(TEXT("Qel.Sampler.Var"), 1)->Set(2, ECVF_SetByConsole);
	Discover();
	Reports(TEXT("ReadOn"), ReportsBoolean(true));
	FQelHostedGame& Server = Host->StartListenServer();
	FQelHostedGame& Client = Host->AddRemoteClient();
	ASSERT_NE(Client.GetControllerOnServer(), nullptr);
	ASSERT_NE(Client.GetPlayerController(), nullptr);
	// Without this the remote client would read the server's states too, as the listen server's
	// own player does in the third case.
	ASSERT_NE(Client.GetPlayerController()->GetLocalRole(), ROLE_Authority);

	struct FCase
	{
		const char* What;
		APlayerController* For;
		bool bServer;
		std::vector<std::string> Rows;
	};
	const FCase Cases[] = {
		{"the server, for a remote client", Client.GetControllerOnServer(), true,
			{"ExecServer server", "ExecAuthority server", "ServerScoped server", "ServerInherit server", "Qel.Sampler.Var server"}},
		{"a remote client", Client.GetPlayerController(), false, {"ExecLocal", "LocalInherit", "LocalScoped", "Qel.Sampler.Var"}},
		// With authority a client also reads what is routed to the server.
		{"the listen server's own player", Server.GetPlayerController(), false,
			{"ExecLocal", "ExecServer server", "ExecAuthority server", "LocalInherit", "ServerScoped server", "ServerInherit server", "LocalScoped", "Qel.Sampler.Var"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Sampler = MakeShared<FQel_ConsoleStateSampler>();
		SamplePass(ProjectGameplay | EngineOther, Case.For, Case.bServer);
		std::vector<std::string> Rows;
		for (const FQel_ConsoleStateEntry& Each : Sampler->Entries)
		{
			// The mark goes into the text so that one comparison covers the order of the rows and
			// the flag of each.
			Rows.push_back(Each.Id.ToUtf8() + (Each.bServer ? " server" : ""));
		}
		EXPECT_EQ(Rows, Case.Rows);
	}
}

// The steps run in order on one sampler, and each is judged against the state the step before left
// behind. The clock is not moved between them, so a repeated reader call comes from a new pass and
// not from a reading that fell due.
TEST_F(StateSampler, AChangedMaskPlayerOrRegistryStartsANewPass)
{
	StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("God"))->ReadByName(TEXT("ReadOn")));
			// Shown only when the mask includes the debug tools. Both states use the same reader,
			// so a pass over both masks counts two calls and a pass over gameplay alone counts
			// one.
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("Tool"))->Category(EQel_ConsoleStateCategory::DebugTools)->ReadByName(TEXT("ReadOn")));
		});
	Discover();
	StartPlayer();
	ASSERT_NE(Host->AddLocalPlayer(*Game), nullptr);
	APlayerController* Second = Game->GetPlayerController(1);
	ASSERT_NE(Second, nullptr);
	ASSERT_NE(Second, Player);
	Reports(TEXT("ReadOn"), ReportsBoolean(true));

	struct FStep
	{
		const char* What;
		std::function<void()> Change;
		uint32 Mask;
		APlayerController* For;
		// True for a new pass even where the rows come out the same, as with another player or a
		// rebuilt registry.
		bool bChanged;
		int32 Calls;
		std::vector<std::string> Rows;
	};
	const uint32 Both = ProjectGameplay | ProjectDebugTools;
	const FStep Steps[] = {
		{"first call", [] {}, ProjectGameplay, Player, true, 1, {"God"}},
		{"the same again", [] {}, ProjectGameplay, Player, false, 0, {"God"}},
		{"another mask", [] {}, Both, Player, true, 2, {"God", "Tool"}},
		{"another player", [] {}, Both, Second, true, 2, {"God", "Tool"}},
		{"a rebuilt registry", [this] { Discover(); }, Both, Second, true, 2, {"God", "Tool"}},
		{"back to the first player", [] {}, ProjectGameplay, Player, true, 1, {"God"}},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.What);
		Step.Change();
		// Comes after the change, so that the count holds the calls of the Sample below alone.
		ForgetCalls();
		EXPECT_EQ(Sample(Step.Mask, Step.For), Step.bChanged);
		EXPECT_EQ(CallsOf(TEXT("ReadOn")), Step.Calls);
		EXPECT_EQ(EntryIds(), Step.Rows);
		EXPECT_EQ(Sampler->Player.Get(), Step.For);
	}
}

TEST_F(StateSampler, SamplesNothingWithoutAPlayerInAWorldOrWithAnEmptyMask)
{
	StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("God"))->ReadByName(TEXT("ReadOn")));
		});
	Discover();
	StartPlayer();
	Reports(TEXT("ReadOn"), ReportsBoolean(true));
	SamplePass(ProjectGameplay);
	ASSERT_EQ(EntryIds(), std::vector<std::string>({"God"}));
	// Created without an actor spawn or a level, so it belongs to no world.
	APlayerController* Nowhere = NewObject<APlayerController>();
	ASSERT_EQ(Nowhere->GetWorld(), nullptr);

	struct FCase
	{
		const char* What;
		APlayerController* For;
		uint32 Mask;
	};
	const FCase Cases[] = {
		{"no player", nullptr, ProjectGameplay},
		{"a player in no world", Nowhere, ProjectGameplay},
		{"an empty mask", Player, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Clock.Advance(1.0);
		ForgetCalls();
		// With the clock moved on and the reader now reporting false, a call that did read would
		// lose the God row and count a reader call. Both checks below would notice it.
		Reports(TEXT("ReadOn"), ReportsBoolean(false));
		EXPECT_FALSE(Sampler->Sample(Case.For, Case.Mask, false));
		EXPECT_EQ(CallsOf(TEXT("ReadOn")), 0);
		// The pass is left as it was.
		EXPECT_EQ(EntryIds(), std::vector<std::string>({"God"}));
		EXPECT_EQ(Sampler->Player.Get(), Player);
		EXPECT_EQ(Sampler->Mask, TOptional<uint32>(ProjectGameplay));
	}
}

// The switch is read once per process, so the disabled console samples in a process of its own.
TEST(StateSamplerDisabled, SamplesNothingWhenTheConsoleIsDisabled)
{
	// In this style the child process starts the test program afresh instead of continuing a fork,
	// so nothing that ran earlier can have read the switch already.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	auto Run = []
	{
		// Has to come before the host starts, because the first reading of the switch settles it
		// for the process.
		FCommandLine::Set(TEXT("-NoDeveloperConsole"));
		FQelGameHost Host;
		APlayerController* Player = Host.StartStandalone().GetPlayerController();
		const TSharedRef<FQel_ConsoleStateSampler> Sampler = MakeShared<FQel_ConsoleStateSampler>();
		const bool bChanged = Sampler->Sample(Player, ProjectGameplay | EngineGameplay, false);
		// The expectation matches what the child writes to stderr. The player and registry fields
		// show that everything else a pass needs is there, so the zeros after them come from the
		// switch.
		std::fprintf(stderr, "player=%d registry=%d changed=%d built=%d reads=%d\n", Player ? 1 : 0, QelConsole::DefinitionRegistry() ? 1 : 0,
			bChanged ? 1 : 0, Sampler->Mask.IsSet() ? 1 : 0, Sampler->Reads.Num());
		// The exit below runs no destructors and need not flush streams, so the line is pushed out
		// first.
		std::fflush(stderr);
		std::_Exit(0);
	};
	EXPECT_EXIT(Run(), ::testing::ExitedWithCode(0), "player=1 registry=1 changed=0 built=0 reads=0\n");
}

TEST_F(StateSampler, ReadersShareOneContextAndOneObjectPerClassAndRunInThePlayersWorld)
{
	StateCheat(TEXT("SamplerFirstCheat"), TEXT("Sampler.First"), {TEXT("ReadA"), TEXT("ReadB")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Number(TEXT("A"))->ReadByName(TEXT("ReadA")));
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("B"))->ReadByName(TEXT("ReadB")));
		});
	UASClass* SecondClass = StateCheat(TEXT("SamplerSecondCheat"), TEXT("Sampler.Second"), {TEXT("ReadC")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("C"))->ReadByName(TEXT("ReadC")));
		});
	Discover();
	StartPlayer();
	struct FSeen
	{
		const UObject* Self = nullptr;
		const UQel_ConsoleStateContext* Context = nullptr;
		const APlayerController* Player = nullptr;
		const AActor* Actor = nullptr;
		const UWorld* World = nullptr;
		const UObject* ScriptWorldContext = nullptr;
		bool bDefaultSet = false;
	};
	std::map<std::string, FSeen> Seen;
	auto Recording = [&Seen](const char* Name, FReader Then)
	{
		// The closure refers to Seen, so the map must outlive the readers' calls. It records
		// before running Then, so that DefaultValue is what the sampler handed over and not what
		// the reader goes on to set.
		return [&Seen, Name, Then](const UObject* Self, UQel_ConsoleStateContext* Context)
		{
			Seen[Name] = FSeen{Self, Context, Context->Player.Get(), Context->Actor.Get(), Context->GetWorld(), FAngelscriptManager::CurrentWorldContext, Context->DefaultValue.IsSet()};
			Then(Self, Context);
		};
	};
	// A leaves a default of its own on the context; B must not see it.
	Reports(TEXT("ReadA"), Recording("A", [](const UObject*, UQel_ConsoleStateContext* Context) { Context->Number(1.0); Context->DefaultNumber(1.0); }));
	Reports(TEXT("ReadB"), Recording("B", ReportsBoolean(false)));
	Reports(TEXT("ReadC"), Recording("C", ReportsBoolean(false)));
	UObject* const Previous = FAngelscriptManager::CurrentWorldContext;
	// Set to something other than the context, so that the check after the pass can tell that the
	// sampler put the former value back. The test then restores what it found itself.
	FAngelscriptManager::CurrentWorldContext = Player;

	SamplePass(ProjectGameplay);

	EXPECT_EQ(FAngelscriptManager::CurrentWorldContext, Player);
	FAngelscriptManager::CurrentWorldContext = Previous;
	// No reader reports anything off its default: A gives 1 with a default of 1, and B and C give
	// false.
	EXPECT_EQ(Sampler->Entries.Num(), 0);
	const UQel_ConsoleStateContext* Context = Sampler->Context.Get();
	ASSERT_NE(Context, nullptr);
	ASSERT_EQ(Seen.size(), 3u);
	for (const auto& [Name, Each] : Seen)
	{
		SCOPED_TRACE(Name);
		EXPECT_EQ(Each.Context, Context);
		EXPECT_EQ(Each.Player, Player);
		EXPECT_EQ(Each.Actor, nullptr);
		EXPECT_EQ(Each.World, Player->GetWorld());
		// While a reader runs, the script's world context is the context object, whose world is
		// the player's.
		EXPECT_EQ(Each.ScriptWorldContext, Context);
		EXPECT_FALSE(Each.bDefaultSet);
		ASSERT_NE(Each.Self, nullptr);
		EXPECT_EQ(Each.Self->GetOuter(), Context);
		EXPECT_FALSE(Each.Self->HasAnyFlags(RF_ClassDefaultObject));
	}
	EXPECT_EQ(Seen["A"].Self, Seen["B"].Self);
	EXPECT_NE(Seen["A"].Self, Seen["C"].Self);
	EXPECT_EQ(Seen["C"].Self->GetClass(), SecondClass);
	// Three states but two classes: A and B share the first class's object, and C has its own.
	EXPECT_EQ(Sampler->Readers.Num(), 2);

	// The next pass of the same sampler reuses them.
	const std::map<std::string, FSeen> First = Seen;
	// Makes the readings due, so that the readers run again and write over their entries in Seen.
	Clock.Advance(1.0);
	Sample(ProjectGameplay);
	for (const char* Name : {"A", "B", "C"})
	{
		EXPECT_EQ(Seen[Name].Self, First.at(Name).Self) << Name;
		EXPECT_EQ(Seen[Name].Context, Context) << Name;
	}
}

TEST_F(StateSampler, AReaderThatSamplesAgainOrDropsTheSamplerLeavesTheRunningCallWhole)
{
	StateCheat(TEXT("SamplerCheat"), TEXT("Sampler.Cheat"), {TEXT("ReadNested"), TEXT("ReadOn")}, [](UQel_ConsoleCommandBuilder* Command)
		{
			// Declared before After, so that a reading is still outstanding when the nested call
			// comes in. After's row shows that the running pass went on to its end.
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("Nested"))->ReadByName(TEXT("ReadNested")));
			Attach(Command, UQel_ConsoleState::Boolean(TEXT("After"))->ReadByName(TEXT("ReadOn")));
		});
	Discover();
	StartPlayer();
	Reports(TEXT("ReadOn"), ReportsBoolean(true));
	std::vector<bool> NestedResults;
	Reports(TEXT("ReadNested"), [this, &NestedResults](const UObject*, UQel_ConsoleStateContext* Context)
		{
			// Another mask would rebuild the work list under the running call.
			NestedResults.push_back(Sampler->Sample(Player, ProjectGameplay | ProjectDebugTools, false));
			Sampler->Refresh();
			Context->Boolean(true);
		});

	SamplePass(ProjectGameplay);

	// One entry means that the reader ran once: the nested call was turned down, and the Refresh
	// inside the reader did not make the same pass read it again.
	EXPECT_EQ(NestedResults, std::vector<bool>({false}));
	EXPECT_EQ(Sampler->Mask, TOptional<uint32>(ProjectGameplay));
	EXPECT_EQ(EntryIds(), std::vector<std::string>({"Nested", "After"}));

	// The owner lets the sampler go while a reader runs: it lives until the call returns.
	Reports(TEXT("ReadNested"), [this](const UObject*, UQel_ConsoleStateContext* Context)
		{
			// Gives up the test's own reference in the middle of the call. From here on the member
			// is empty, so the test has to go through Running and Weak.
			Sampler.Reset();
			Context->Boolean(true);
		});
	// Watches the sampler's life without prolonging it.
	const TWeakPtr<FQel_ConsoleStateSampler> Weak = Sampler;
	FQel_ConsoleStateSampler* Running = Sampler.Get();
	Running->Refresh();
	ForgetCalls();
	// Running may not be used after this line, as the sampler is destroyed by the time the call is
	// back.
	Running->Sample(Player, ProjectGameplay, false);
	EXPECT_FALSE(Weak.IsValid());
	// The second reader still ran after the reference was dropped in the first, so the call was
	// finished and not cut short.
	EXPECT_EQ(CallsOf(TEXT("ReadOn")), 1);
}
