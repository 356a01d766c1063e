/*
 * Exercises the registry behind the console manager: finding, registering, unregistering,
 * reviving, enumerating and executing objects. The tests hold on to returned pointers and compare
 * them with later results, because object identity is the main thing checked. An object
 * unregistered with its state kept stays findable and can be revived by registering its name
 * again, while one unregistered without it frees the name but leaves the old pointer readable.
 * Visit turns an enumeration into a list of names, so one comparison covers both content and
 * order. Some tests create further managers where cases would otherwise share names or state.
 */
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
	std::string U8(const FString& Text) { return Text.ToUtf8(); }

	class ConsoleRegistryTest : public ::testing::Test
	{
	protected:
		TUniquePtr<IConsoleManager> Manager = IConsoleManager::CreateStandalone();

		// Returns names in the order the manager visits them, spelled as registered. An empty
		// prefix matches every object, which is how the tests list the whole registry.
		std::vector<std::string> Visit(const TCHAR* Prefix, bool bContains = false) const
		{
			std::vector<std::string> Names;
			const FConsoleObjectVisitor Visitor = [&Names](const TCHAR* Name, IConsoleObject*) { Names.push_back(FString(Name).ToUtf8()); };
			if (bContains)
			{
				Manager->ForEachConsoleObjectThatContains(Visitor, Prefix);
			}
			else
			{
				Manager->ForEachConsoleObjectThatStartsWith(Visitor, Prefix);
			}
			return Names;
		}

		// The default body is an empty lambda, so the delegate is bound even when a test only
		// needs the name. Returns null when the manager refuses the name.
		IConsoleCommand* AddCommand(const TCHAR* Name, std::function<void()> Body = [] {})
		{
			return Manager->RegisterConsoleCommand(Name, TEXT(""), FConsoleCommandDelegate::CreateLambda(std::move(Body)));
		}
	};

	UWorld* FakeWorld()
	{
		static int Marker = 0;
		return reinterpret_cast<UWorld*>(&Marker);
	}
}

TEST_F(ConsoleRegistryTest, FindIgnoresCaseAndFindConsoleVariableSkipsCommands)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("r.Sharpen"), 1, TEXT(""));
	IConsoleCommand* Command = AddCommand(TEXT("Stat.Dump"));
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("R.SHARPEN")), Variable);
	EXPECT_EQ(Manager->FindConsoleVariable(TEXT("r.sharpen"), false), Variable);
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("stat.dump"), false), Command);
	// The command exists under this name, but a lookup for variables must not hand it out as one.
	EXPECT_EQ(Manager->FindConsoleVariable(TEXT("stat.dump")), nullptr);
	// One letter short of r.Sharpen: lookup needs the whole name, unlike the prefix enumeration.
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("r.Sharpe")), nullptr);
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("")), nullptr);
	EXPECT_EQ(Manager->FindConsoleObject(nullptr), nullptr);
}

TEST_F(ConsoleRegistryTest, RegistrationOverALiveNameReturnsNullAndLeavesTheObject)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("t.Taken"), 1, TEXT("Original"));
	IConsoleCommand* Command = AddCommand(TEXT("t.TakenCommand"));
	// A live name blocks both kinds of object, whatever the case of its letters: variable over
	// variable, command over variable, variable over command and command over command all give
	// null. The caller must therefore check the result before using it.
	EXPECT_EQ(Manager->RegisterConsoleVariable(TEXT("T.TAKEN"), 2, TEXT("Other")), nullptr);
	EXPECT_EQ(Manager->RegisterConsoleCommand(TEXT("t.taken"), TEXT("Other"), FConsoleCommandDelegate::CreateLambda([] {})), nullptr);
	EXPECT_EQ(Manager->RegisterConsoleVariable(TEXT("t.TakenCommand"), 2, TEXT("")), nullptr);
	EXPECT_EQ(AddCommand(TEXT("t.takencommand")), nullptr);
	EXPECT_EQ(Manager->RegisterConsoleVariable(TEXT(""), 2, TEXT("")), nullptr);
	EXPECT_EQ(Variable->GetInt(), 1);
	EXPECT_EQ(U8(Variable->GetHelp()), "Original");
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("t.TakenCommand")), Command);
	// None of the refused registrations, the empty name included, left an entry behind.
	EXPECT_EQ(Visit(TEXT("")), (std::vector<std::string>{"t.Taken", "t.TakenCommand"}));
}

TEST_F(ConsoleRegistryTest, UnregisterKeepingStateLeavesTheObjectFindableAndFlagged)
{
	IConsoleVariable* ByPointer = Manager->RegisterConsoleVariable(TEXT("t.ByPointer"), 1, TEXT("Help stays"));
	IConsoleCommand* ByName = Manager->RegisterConsoleCommand(TEXT("t.ByName"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {}));
	Manager->UnregisterConsoleObject(ByPointer, true);
	Manager->UnregisterConsoleObject(TEXT("T.BYNAME"), true);

	EXPECT_EQ(Manager->FindConsoleObject(TEXT("t.ByPointer")), ByPointer);
	EXPECT_EQ(Manager->FindConsoleVariable(TEXT("t.ByPointer")), ByPointer);
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("t.ByName")), ByName);
	EXPECT_TRUE(ByPointer->TestFlags(ECVF_Unregistered));
	EXPECT_TRUE(ByName->TestFlags(ECVF_Unregistered));
	// Finding and being registered differ here: the lookups above still return the objects, yet
	// their names no longer count as registered.
	EXPECT_FALSE(Manager->IsNameRegistered(TEXT("t.ByPointer")));
	EXPECT_FALSE(Manager->IsNameRegistered(TEXT("t.ByName")));
	EXPECT_EQ(ByPointer->GetInt(), 1);
	EXPECT_EQ(U8(ByPointer->GetHelp()), "Help stays");
	// Enumeration also includes unregistered objects whose state was kept, so visitors can meet
	// flagged entries.
	EXPECT_EQ(Visit(TEXT("")), (std::vector<std::string>{"t.ByPointer", "t.ByName"}));
}

TEST_F(ConsoleRegistryTest, UnregisterWithoutStateFreesTheNameButKeepsTheObjectAlive)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("t.Gone"), 1, TEXT(""));
	IConsoleCommand* Command = Manager->RegisterConsoleCommand(TEXT("t.GoneCommand"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {}));
	Manager->UnregisterConsoleObject(Variable, false);
	Manager->UnregisterConsoleObject(TEXT("T.GONECOMMAND"), false);

	EXPECT_EQ(Manager->FindConsoleObject(TEXT("t.Gone")), nullptr);
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("t.GoneCommand")), nullptr);
	EXPECT_TRUE(Visit(TEXT("")).empty());
	// A holder of the old pointer still reads a flagged, harmless object.
	EXPECT_TRUE(Variable->TestFlags(ECVF_Unregistered));
	EXPECT_EQ(Variable->GetInt(), 1);
	FOutputDeviceNull Out;
	// The old command pointer may still be called, but it reports false because nothing runs.
	EXPECT_FALSE(Command->Execute({}, nullptr, Out));

	IConsoleCommand* Again = Manager->RegisterConsoleCommand(TEXT("t.GoneCommand"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {}));
	ASSERT_NE(Again, nullptr);
	// The old command is still alive at this point, so the two addresses can't be equal through
	// reuse of freed memory. A different pointer proves that a new object was made, not the old
	// one revived.
	EXPECT_NE(Again, Command);
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("t.GoneCommand")), Again);
}

TEST_F(ConsoleRegistryTest, UnregisteringAnUnknownObjectChangesNothing)
{
	TUniquePtr<IConsoleManager> Other = IConsoleManager::CreateStandalone();
	IConsoleVariable* Foreign = Other->RegisterConsoleVariable(TEXT("t.Foreign"), 1, TEXT(""));
	// Same name as the foreign variable, on purpose. If unregistering by pointer went by name
	// alone, the next call would flag this one.
	IConsoleVariable* Mine = Manager->RegisterConsoleVariable(TEXT("t.Foreign"), 1, TEXT(""));
	Manager->UnregisterConsoleObject(Foreign);
	// The cast selects the overload that takes an object; a bare nullptr would fit the one that
	// takes a name just as well.
	Manager->UnregisterConsoleObject(static_cast<IConsoleObject*>(nullptr));
	Manager->UnregisterConsoleObject(TEXT("t.Missing"));
	EXPECT_FALSE(Foreign->TestFlags(ECVF_Unregistered));
	EXPECT_FALSE(Mine->TestFlags(ECVF_Unregistered));
}

TEST_F(ConsoleRegistryTest, UnregisteredCommandReleasesItsDelegateAndNoLongerRuns)
{
	auto Captured = std::make_shared<int32>(0);
	std::weak_ptr<int32> Watch = Captured;
	IConsoleCommand* Command = AddCommand(TEXT("t.Release"), [Captured] { ++*Captured; });
	// Leaves the copy inside the command's delegate as the only owner, so the weak pointer expires
	// exactly when that delegate is destroyed.
	Captured.reset();
	FOutputDeviceNull Out;
	EXPECT_TRUE(Command->Execute({}, nullptr, Out));
	EXPECT_EQ(*Watch.lock(), 1);

	Manager->UnregisterConsoleObject(Command);
	// The captured state goes at unregistration, although the command object itself lives on and
	// is called again below.
	EXPECT_TRUE(Watch.expired());
	EXPECT_FALSE(Command->Execute({}, nullptr, Out));
}

TEST_F(ConsoleRegistryTest, CommandMayUnregisterAndReRegisterItselfWhileRunning)
{
	int32 Runs = 0;
	IConsoleCommand* Command = nullptr;
	// The lambda captures Command by reference because the pointer is assigned only after the
	// lambda has been built. By the time it runs, the variable holds the registered object.
	Command = Manager->RegisterConsoleCommand(TEXT("t.Self"), TEXT(""), FConsoleCommandWithArgsDelegate::CreateLambda([this, &Runs, &Command](const TArray<FString>& Args)
		{
			++Runs;
			Manager->UnregisterConsoleObject(Command, true);
			// Replaces the delegate that is executing right now. The same object comes back
			// because its state was kept, and the code after this line still has to work, so the
			// manager must not destroy the running lambda or its arguments too early.
			EXPECT_EQ(Manager->RegisterConsoleCommand(TEXT("t.Self"), TEXT("Again"), FConsoleCommandDelegate::CreateLambda([&Runs] { Runs += 10; })), Command);
			EXPECT_EQ(Args.Num(), 1);
		}));
	FOutputDeviceNull Out;
	EXPECT_TRUE(Command->Execute({TEXT("x")}, nullptr, Out));
	EXPECT_TRUE(Command->Execute({}, nullptr, Out));
	// The first call adds 1 through the old body and the second adds 10 through the new one. Had
	// the old body stayed in place, the second call would have unregistered the command again
	// instead.
	EXPECT_EQ(Runs, 11);
}

TEST_F(ConsoleRegistryTest, ReRegisteringRevivesTheSameObject)
{
	struct FCase
	{
		const char* Name;
		bool bSetBeforeUnregister;
		bool bKeepState;
		int32 Value;
		uint32 SetBy;
	};
	// A value that was set survives: 5 with its console mark wins over the new default 20. A value
	// that was not set has nothing to preserve, so 10 gives way to 20 and the mark stays at the
	// constructor level.
	const FCase Cases[] = {
		{"SetAndKept", true, true, 5, ECVF_SetByConsole},
		{"NeverSetAndKept", false, true, 20, ECVF_SetByConstructor},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TUniquePtr<IConsoleManager> Local = IConsoleManager::CreateStandalone();
		IConsoleVariable* Before = Local->RegisterConsoleVariable(TEXT("t.First"), 0, TEXT(""));
		IConsoleVariable* Variable = Local->RegisterConsoleVariable(TEXT("t.Revived"), 10, TEXT("Old help"), ECVF_Cheat);
		IConsoleVariable* After = Local->RegisterConsoleVariable(TEXT("t.Last"), 0, TEXT(""));
		if (Case.bSetBeforeUnregister)
		{
			Variable->Set(5, ECVF_SetByConsole);
		}
		Local->UnregisterConsoleObject(Variable, Case.bKeepState);

		EXPECT_EQ(Local->RegisterConsoleVariable(TEXT("T.REVIVED"), 20, TEXT("New help"), ECVF_ReadOnly), Variable);
		EXPECT_EQ(Variable->GetInt(), Case.Value);
		// Compares all the flags, so the old cheat flag and the unregistered flag must both be
		// gone. Only the new registration's flags and the set-by mark remain.
		EXPECT_EQ(static_cast<uint32>(Variable->GetFlags()), ECVF_ReadOnly | Case.SetBy);
		// The default follows the new registration in both cases, even where the current value
		// stays 5.
		EXPECT_EQ(U8(Variable->GetDefaultValue()), "20");
		EXPECT_EQ(U8(Variable->GetHelp()), "New help");
		EXPECT_TRUE(Local->IsNameRegistered(TEXT("t.Revived")));

		std::vector<IConsoleObject*> Order;
		Local->ForEachConsoleObjectThatStartsWith([&Order](const TCHAR*, IConsoleObject* Object) { Order.push_back(Object); });
		// A revived object keeps its old place between its neighbours and is not moved to the end.
		EXPECT_EQ(Order, (std::vector<IConsoleObject*>{Before, Variable, After}));
	}
}

TEST_F(ConsoleRegistryTest, RevivingAReferencedVariableMovesToTheNewStorage)
{
	int32 OldStorage = 1;
	int32 NewStorage = 100;
	IConsoleVariable* Variable = Manager->RegisterConsoleVariableRef(TEXT("t.Reloaded"), OldStorage, TEXT(""));
	Variable->Set(7, ECVF_SetByConsole);
	Manager->UnregisterConsoleObject(Variable);
	EXPECT_EQ(Manager->RegisterConsoleVariableRef(TEXT("t.Reloaded"), NewStorage, TEXT("")), Variable);
	// Registration wrote the kept value 7 over the 100 that the new storage held.
	EXPECT_EQ(NewStorage, 7);
	Variable->Set(8, ECVF_SetByConsole);
	EXPECT_EQ(NewStorage, 8);
	// The old storage still has its last value, which shows that the set to 8 no longer touched
	// it. After a revival the earlier referenced variable may go away.
	EXPECT_EQ(OldStorage, 7);
	// The default is what the new storage held before the kept value was written into it.
	EXPECT_EQ(U8(Variable->GetDefaultValue()), "100");
}

TEST_F(ConsoleRegistryTest, RegisteringAnotherKindOverAnUnregisteredNameMakesANewObject)
{
	IConsoleVariable* Old = Manager->RegisterConsoleVariable(TEXT("t.Changed"), 3, TEXT(""));
	Manager->RegisterConsoleVariable(TEXT("t.Other"), 0, TEXT(""));
	Manager->UnregisterConsoleObject(Old);

	IConsoleCommand* New = AddCommand(TEXT("t.changed"));
	ASSERT_NE(New, nullptr);
	EXPECT_NE(static_cast<IConsoleObject*>(New), static_cast<IConsoleObject*>(Old));
	EXPECT_EQ(Manager->FindConsoleObject(TEXT("t.Changed")), New);
	EXPECT_EQ(Manager->FindConsoleVariable(TEXT("t.Changed")), nullptr);
	// A new object takes the spelling of its own registration and joins at the end, behind
	// t.Other. The replaced variable is no longer listed.
	EXPECT_EQ(Visit(TEXT("")), (std::vector<std::string>{"t.Other", "t.changed"}));
	EXPECT_TRUE(Old->TestFlags(ECVF_Unregistered));
	// Replacing the name doesn't destroy the old variable; its holders can still read the last
	// value.
	EXPECT_EQ(Old->GetInt(), 3);

	// Frees the name from the command, so that a variable can take it in turn.
	Manager->UnregisterConsoleObject(New);
	IConsoleVariable* Float = Manager->RegisterConsoleVariable(TEXT("t.Changed"), 1.5f, TEXT(""));
	ASSERT_NE(Float, nullptr);
	// The integer variable that first had this name is not brought back, and the float gets an
	// object of its own.
	EXPECT_NE(Float, Old);
	EXPECT_TRUE(Float->IsVariableFloat());
}

TEST_F(ConsoleRegistryTest, EnumerationFollowsRegistrationOrderAndMatchesIgnoringCase)
{
	Manager->RegisterConsoleVariable(TEXT("r.Zeta"), 0, TEXT(""));
	AddCommand(TEXT("stat.Unit"));
	Manager->RegisterConsoleVariable(TEXT("R.alpha"), 0, TEXT(""));
	Manager->RegisterConsoleVariable(TEXT("net.Rate"), 0, TEXT(""));
	Manager->RegisterConsoleVariable(TEXT("r.Mid"), 0, TEXT(""));

	struct FCase
	{
		const TCHAR* Text;
		bool bContains;
		std::vector<std::string> Names;
	};
	// Names come back in registration order, not sorted, and keep their own spelling, as R.alpha
	// does. In the last case the letter may stand anywhere, which leaves out only r.Mid.
	const FCase Cases[] = {
		{TEXT(""), false, {"r.Zeta", "stat.Unit", "R.alpha", "net.Rate", "r.Mid"}},
		{TEXT("r."), false, {"r.Zeta", "R.alpha", "r.Mid"}},
		{TEXT("STAT."), false, {"stat.Unit"}},
		{TEXT("x."), false, {}},
		{TEXT("RATE"), true, {"net.Rate"}},
		{TEXT("a"), true, {"r.Zeta", "stat.Unit", "R.alpha", "net.Rate"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Text).ToUtf8());
		EXPECT_EQ(Visit(Case.Text, Case.bContains), Case.Names);
	}
}

TEST_F(ConsoleRegistryTest, ObjectsRegisteredDuringEnumerationWaitForTheNextOne)
{
	Manager->RegisterConsoleVariable(TEXT("t.A"), 0, TEXT(""));
	Manager->RegisterConsoleVariable(TEXT("t.B"), 0, TEXT(""));
	std::vector<std::string> Names;
	int32 Added = 0;
	Manager->ForEachConsoleObjectThatStartsWith([&](const TCHAR* Name, IConsoleObject*)
		{
			Names.push_back(FString(Name).ToUtf8());
			// Enough registrations to move any storage the enumeration walks.
			for (int32 I = 0; I < 64; ++I)
			{
				// Added runs on across visits, so names don't repeat: the first visit makes
				// t.Added0 to t.Added63, the second goes on to t.Added127.
				Manager->RegisterConsoleVariable(*FString::Printf(TEXT("t.Added%d"), Added++), 0, TEXT(""));
			}
			// The name passed to the visitor must still be readable after the registrations above,
			// so it can't point into storage that moves as the registry grows.
			EXPECT_EQ(FString(Name).ToUtf8(), Names.back());
		});
	EXPECT_EQ(Names, (std::vector<std::string>{"t.A", "t.B"}));
	// Two visits with 64 registrations each give 128. A larger number would mean that the visitor
	// was also called for objects it had added itself.
	EXPECT_EQ(Visit(TEXT("t.Added")).size(), 128u);
}

TEST_F(ConsoleRegistryTest, EveryCommandShapeReceivesWhatItTakes)
{
	struct FSeen
	{
		int32 Calls = 0;
		std::vector<std::string> Args;
		UWorld* World = nullptr;
		FOutputDevice* Out = nullptr;
	};
	using FRegister = std::function<IConsoleCommand*(IConsoleManager&, FSeen&)>;
	// Each shape passes null for what its delegate doesn't receive, so one comparison per field
	// serves them all.
	const auto Record = [](FSeen& Seen, const TArray<FString>* Args, UWorld* World, FOutputDevice* Out)
	{
		++Seen.Calls;
		if (Args)
		{
			for (const FString& Arg : *Args)
			{
				Seen.Args.push_back(Arg.ToUtf8());
			}
		}
		Seen.World = World;
		Seen.Out = Out;
	};
	struct FCase
	{
		const char* Shape;
		FRegister Register;
		// Say which parts the shape should receive; a part marked false must be left empty or null
		// in FSeen.
		bool bArgs, bWorld, bOut;
	};
	const FCase Cases[] = {
		{"Plain", [&](IConsoleManager& M, FSeen& S) { return M.RegisterConsoleCommand(TEXT("c"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&] { Record(S, nullptr, nullptr, nullptr); })); }, false, false, false},
		{"Args", [&](IConsoleManager& M, FSeen& S) { return M.RegisterConsoleCommand(TEXT("c"), TEXT(""), FConsoleCommandWithArgsDelegate::CreateLambda([&](const TArray<FString>& A) { Record(S, &A, nullptr, nullptr); })); }, true, false, false},
		{"World", [&](IConsoleManager& M, FSeen& S) { return M.RegisterConsoleCommand(TEXT("c"), TEXT(""), FConsoleCommandWithWorldDelegate::CreateLambda([&](UWorld* W) { Record(S, nullptr, W, nullptr); })); }, false, true, false},
		{"WorldAndArgs", [&](IConsoleManager& M, FSeen& S) { return M.RegisterConsoleCommand(TEXT("c"), TEXT(""), FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([&](const TArray<FString>& A, UWorld* W) { Record(S, &A, W, nullptr); })); }, true, true, false},
		{"ArgsAndOutputDevice", [&](IConsoleManager& M, FSeen& S) { return M.RegisterConsoleCommand(TEXT("c"), TEXT(""), FConsoleCommandWithArgsAndOutputDeviceDelegate::CreateLambda([&](const TArray<FString>& A, FOutputDevice& O) { Record(S, &A, nullptr, &O); })); }, true, false, true},
		{"WorldArgsAndOutputDevice", [&](IConsoleManager& M, FSeen& S) { return M.RegisterConsoleCommand(TEXT("c"), TEXT(""), FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda([&](const TArray<FString>& A, UWorld* W, FOutputDevice& O) { Record(S, &A, W, &O); })); }, true, true, true},
		{"OutputDevice", [&](IConsoleManager& M, FSeen& S) { return M.RegisterConsoleCommand(TEXT("c"), TEXT(""), FConsoleCommandWithOutputDeviceDelegate::CreateLambda([&](FOutputDevice& O) { Record(S, nullptr, nullptr, &O); })); }, false, false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Shape);
		// Every case registers the same name, which a shared manager would refuse from the second
		// case on.
		TUniquePtr<IConsoleManager> Local = IConsoleManager::CreateStandalone();
		FSeen Seen;
		IConsoleCommand* Command = Case.Register(*Local, Seen);
		ASSERT_NE(Command, nullptr);
		FOutputDeviceNull Out;
		EXPECT_TRUE(Command->Execute({TEXT("a"), TEXT("b")}, FakeWorld(), Out));
		EXPECT_EQ(Seen.Calls, 1);
		const std::vector<std::string> Expected = Case.bArgs ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{};
		EXPECT_EQ(Seen.Args, Expected);
		EXPECT_EQ(Seen.World, Case.bWorld ? FakeWorld() : nullptr);
		// Compares addresses: the command must get the caller's own device, not a substitute.
		EXPECT_EQ(Seen.Out, Case.bOut ? static_cast<FOutputDevice*>(&Out) : nullptr);
	}
}

TEST_F(ConsoleRegistryTest, CommandWithAnUnboundDelegateIsNotHandled)
{
	IConsoleCommand* Command = Manager->RegisterConsoleCommand(TEXT("t.Unbound"), TEXT(""), FConsoleCommandWithArgsDelegate());
	// Registration accepts an unbound delegate; the failure shows only when the command is
	// executed.
	ASSERT_NE(Command, nullptr);
	FOutputDeviceNull Out;
	EXPECT_FALSE(Command->Execute({}, nullptr, Out));
}

TEST_F(ConsoleRegistryTest, EngineObjectsAtRealScaleAllRegisterAndEnumerateInFileOrder)
{
	std::ifstream File(QEL_DATA_DIR "/engine-console-objects.tsv");
	ASSERT_TRUE(File.is_open());
	std::string Row;
	// Reads the first row and drops it, so that it isn't registered as an object.
	std::getline(File, Row);
	std::vector<std::string> Names;
	FConsoleManagerModuleScope Scope(TEXT("Engine"));
	while (std::getline(File, Row))
	{
		// Tabs split a row into kind, name, default and help. Each search starts one past the
		// previous tab, and help takes everything after the third tab, so further tabs would stay
		// in it.
		const size_t KindEnd = Row.find('\t');
		const size_t NameEnd = Row.find('\t', KindEnd + 1);
		const size_t DefaultEnd = Row.find('\t', NameEnd + 1);
		const std::string Name = Row.substr(KindEnd + 1, NameEnd - KindEnd - 1);
		const FString Help = FString::FromUtf8(Row.substr(DefaultEnd + 1));
		const FString Wide = FString::FromUtf8(Name);
		// The cast gives both branches a common pointer type. Variables are all registered with
		// their default as text, so no row needs its value parsed into another type.
		IConsoleObject* Object = Row.compare(0, KindEnd, "command") == 0
			? static_cast<IConsoleObject*>(AddCommand(*Wide))
			: Manager->RegisterConsoleVariable(*Wide, FString::FromUtf8(Row.substr(NameEnd + 1, DefaultEnd - NameEnd - 1)), *Help);
		// A null here means the name was refused, for example because an earlier row has it in
		// different case.
		ASSERT_NE(Object, nullptr) << Name;
		Names.push_back(Name);
	}
	// Guards against a shortened or extended data file, which the comparisons below would accept
	// because they use the same list.
	ASSERT_EQ(Names.size(), 7208u);
	EXPECT_EQ(Visit(TEXT("")), Names);
	for (const std::string& Name : Names)
	{
		// Looks up the upper-case form of each name, so ignoring case is checked over the whole
		// set. The temporary string lives until the end of the expression, long enough for the
		// call.
		ASSERT_NE(Manager->FindConsoleObject(*FString::FromUtf8(Name).ToUpper()), nullptr) << Name;
	}
}
