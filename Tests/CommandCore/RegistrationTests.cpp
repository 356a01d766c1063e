/*
 * Checks which names a command registry puts into the engine's console manager, when it takes them
 * back, and how typed lines reach the commands behind them. A test declares script classes through
 * the fixture, lets Rediscover read them into a registry, calls RegisterHandlers and then compares
 * the console manager with what the registry claims to own. Declarations and foreign console
 * objects therefore have to be set up at the right moment: before discovery to be seen by it,
 * after it to clash only at registration. The last two tests also start game worlds and keep a
 * command running, so that typed lines finish before the assertions that follow them.
 */
#include "RegistryTestSupport.h"

#include "Engine/World.h"
#include "GameFramework/CheatManager.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleSchema.h"

using namespace RegistryTest;

namespace
{
	class Registration : public FRegistryTest
	{
	protected:
		// The names the registry holds with the console manager, as registered, in registration order.
		static std::vector<FString> OwnedNames(const UQel_ConsoleRegistry* Registry)
		{
			std::vector<FString> Names;
			IConsoleManager::Get().ForEachConsoleObjectThatStartsWith([&](const TCHAR* Name, IConsoleObject* Object)
				{
					// Both checks are needed. An object unregistered with its state kept stays in
					// the manager under its name, carrying only this flag, and the registry is
					// asked by name, not by object.
					if (!Object->TestFlags(ECVF_Unregistered) && Registry->OwnsRegistration(Name))
					{
						Names.push_back(Name);
					}
				});
			return Names;
		}

		static IConsoleObject* Registered(const TCHAR* Name)
		{
			// False turns off the engine's tracking of frequent lookups, which is meant for code
			// that searches every frame.
			IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(Name, false);
			// Remembered state counts as not registered, so null covers both a name that never
			// existed and one that was taken away.
			return Object && !Object->TestFlags(ECVF_Unregistered) ? Object : nullptr;
		}

		// Does both steps in one go. A test that has to change the console manager between
		// discovery and registration calls them separately instead.
		static UQel_ConsoleRegistry* RediscoverAndRegister()
		{
			UQel_ConsoleRegistry* Registry = Rediscover();
			Registry->RegisterHandlers();
			return Registry;
		}

		// A command already running on this thread, so that a line typed meanwhile runs inline, inside its output.
		struct FRunningCommand
		{
			FRunningCommand() { Running.OnOutput = [](const TArray<FQel_ConsoleOutputMessage>&, const FString&) {}; }

			FQel_ConsoleExecution Running;
			// Holds the address of Running, so it must stay declared after it: members are
			// destroyed in reverse order, which ends the scope while the execution still exists.
			const FQel_ConsoleOutputScope Scope{&Running};
		};
	};
}

TEST_F(Registration, EveryPublicNameOfAHandlerBecomesACheatCommandWithTheHelpText)
{
	// Three public names, of which two differ only in case: the command's own Levitate and the
	// alias levitate.
	LocalCheat(TEXT("RegLevitateCheat"), TEXT("Levitate"), [](UQel_ConsoleCommandBuilder* C)
		{ C->Alias(TEXT("Drift"))->Alias(TEXT("levitate"))->Help(TEXT("Float above the ground.")); });

	UQel_ConsoleRegistry* Registry = RediscoverAndRegister();

	ASSERT_TRUE(Errors(Registry).empty());
	// The command's own name is not registered again: an alias already holds it, ignoring case.
	EXPECT_EQ(OwnedNames(Registry), std::vector<FString>({TEXT("Drift"), TEXT("levitate")}));
	for (const TCHAR* Name : {TEXT("Drift"), TEXT("levitate")})
	{
		IConsoleObject* Object = Registered(Name);
		ASSERT_NE(Object, nullptr);
		ASSERT_NE(Object->AsCommand(), nullptr);
		// Compares the whole flag set, so an extra flag fails here just as a missing cheat flag
		// does.
		EXPECT_EQ(Object->GetFlags(), ECVF_Cheat);
		EXPECT_EQ(FString(Object->GetHelp()), FString(TEXT("Float above the ground.")));
	}
	// Ownership ignores case too, although the name was registered as levitate.
	EXPECT_TRUE(Registry->OwnsRegistration(TEXT("LEVITATE")));
	EXPECT_FALSE(Registry->OwnsRegistration(TEXT("Hover")));
}

TEST_F(Registration, ADeclarationOverSomethingThatExistsRegistersOnlyItsAliases)
{
	AddVariable(TEXT("regtest.gravity"), 1.0f);
	AddVariable(TEXT("regtest.retired"), 1.0f);
	// True keeps the variable's state, so the manager still has an object of this name, flagged as
	// unregistered.
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("regtest.retired"), true);
	Definitions(TEXT("RegTargets"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			// Walk is an Exec function the engine already runs by itself. Only the alias should
			// become a console object, which the null check on Walk below confirms.
			Registry->ExecByName(UCheatManager::StaticClass(), TEXT("Walk"))->Alias(TEXT("RegStroll"));
			Registry->DescribeConsole(TEXT("regtest.gravity"))->Alias(TEXT("RegGravity"));
			// Nothing of that name exists, or only its remembered state: not registered, and not an error either.
			Registry->DescribeConsole(TEXT("regtest.missing"))->Alias(TEXT("RegMissing"));
			Registry->DescribeConsole(TEXT("regtest.retired"))->Alias(TEXT("RegRetired"));
		});

	UQel_ConsoleRegistry* Registry = RediscoverAndRegister();

	EXPECT_TRUE(Errors(Registry).empty());
	EXPECT_EQ(OwnedNames(Registry), std::vector<FString>({TEXT("RegStroll"), TEXT("RegGravity")}));
	EXPECT_EQ(Registered(TEXT("RegMissing")), nullptr);
	EXPECT_EQ(Registered(TEXT("RegRetired")), nullptr);
	EXPECT_EQ(Registered(TEXT("Walk")), nullptr);
	// The alias is left out of the console manager only. Its declaration remains valid, so the
	// registry still resolves it.
	EXPECT_NE(Registry->Find(TEXT("RegMissing")), nullptr);
}

TEST_F(Registration, ANameTakenBeforeRegistrationRejectsTheRegistryAndUndoesWhatWasRegistered)
{
	LocalCheat(TEXT("RegTakenAlpha"), TEXT("RegTakenFirst"));
	LocalCheat(TEXT("RegTakenBravo"), TEXT("RegTakenSecond"));
	UQel_ConsoleRegistry* Registry = Rediscover();
	ASSERT_TRUE(Errors(Registry).empty());
	// Takes the name after discovery has passed without errors, so only RegisterHandlers can
	// notice the clash. RegTakenAlpha sorts before RegTakenBravo, which puts the free name ahead
	// of the taken one.
	IConsoleCommand* Foreign = AddCommand(TEXT("RegTakenSecond"));

	Registry->RegisterHandlers();

	EXPECT_EQ(Errors(Registry), std::vector<FString>({Error(TEXT("RegTakenSecond"), TEXT("RegTakenBravo"), TEXT("Console command already registered: RegTakenSecond"))}));
	EXPECT_EQ(Registered(TEXT("RegTakenFirst")), nullptr);
	// Undoing must leave the foreign command alone: the very same object has to be there still.
	EXPECT_EQ(Registered(TEXT("RegTakenSecond")), Foreign);
	EXPECT_TRUE(OwnedNames(Registry).empty());
	EXPECT_EQ(Registry->Find(TEXT("RegTakenFirst")), nullptr);
	// The clash concerns one name, yet each builder in the registry is marked invalid, as after an
	// error during discovery.
	for (const TObjectPtr<UQel_ConsoleCommandBuilder>& Builder : Registry->Commands)
	{
		EXPECT_TRUE(Builder->bInvalid);
	}
}

TEST_F(Registration, RegisteringAgainAddsNothingAndAnInvalidRegistryRegistersNothing)
{
	// Read when Define runs, so the same declared class can be valid in one discovery and broken
	// in the next. Being static it outlives the test, which is why it is set again before first
	// use.
	static bool bBroken = false;
	LocalCheat(TEXT("RegAgainCheat"), TEXT("RegAgain"));
	Definitions(TEXT("RegAgainDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			if (bBroken)
			{
				// A null class gets the declaration rejected, which is enough to make the whole
				// registry invalid.
				Registry->ExecByName(nullptr, TEXT("RegAgainBroken"));
			}
		});

	bBroken = false;
	UQel_ConsoleRegistry* Registry = RediscoverAndRegister();
	IConsoleObject* First = Registered(TEXT("RegAgain"));
	ASSERT_NE(First, nullptr);
	Registry->RegisterHandlers();
	EXPECT_TRUE(Errors(Registry).empty());
	// The same pointer shows that the second call neither replaced the command nor registered it
	// anew.
	EXPECT_EQ(Registered(TEXT("RegAgain")), First);
	EXPECT_EQ(OwnedNames(Registry), std::vector<FString>({TEXT("RegAgain")}));

	bBroken = true;
	Registry = RediscoverAndRegister();
	// RegAgain was registered by the previous registry and its own declaration is still valid. It
	// must be gone all the same, because its new registry has an error.
	EXPECT_EQ(Registered(TEXT("RegAgain")), nullptr);
	EXPECT_TRUE(OwnedNames(Registry).empty());
}

TEST_F(Registration, UnregisteringRemovesOnlyTheNamesThatAreStillOurs)
{
	LocalCheat(TEXT("RegOursCheat"), TEXT("RegOurs"), [](UQel_ConsoleCommandBuilder* C) { C->Alias(TEXT("RegOursToo")); });
	UQel_ConsoleRegistry* Registry = RediscoverAndRegister();
	// Aliases are registered ahead of the command's own name.
	ASSERT_EQ(OwnedNames(Registry), std::vector<FString>({TEXT("RegOursToo"), TEXT("RegOurs")}));
	// Someone else takes one of the names meanwhile.
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("RegOursToo"), false);
	// The registry did register this name once, so removing by name alone would take the new
	// owner's command away. The pointer comparison below catches that.
	IConsoleCommand* Theirs = AddCommand(TEXT("RegOursToo"));

	Registry->UnregisterHandlers();

	EXPECT_EQ(Registered(TEXT("RegOurs")), nullptr);
	EXPECT_EQ(Registered(TEXT("RegOursToo")), Theirs);
	EXPECT_FALSE(Registry->OwnsRegistration(TEXT("RegOurs")));
	EXPECT_FALSE(Registry->OwnsRegistration(TEXT("RegOursToo")));
}

TEST_F(Registration, ANameTypedIntoTheEngineConsoleRunsItsLineForTheFirstPlayerOfTheWorld)
{
	// What one call of the script handler received.
	struct FRun
	{
		APlayerController* Player;
		FString First;
		FString Second;
	};
	static std::vector<FRun> Runs;
	Runs.clear();
	FAngelscriptClassBuilder Builder(TEXT("RegTypedCheat"), UQel_ConsoleCheat::StaticClass());
	Builder.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
		{
			Command->Name(TEXT("RegTyped"))->Local()->ExecuteByName(TEXT("Record"))
				->Arg(TEXT("First"), UQel_ConsoleArgs::String())
				->Arg(TEXT("Second"), UQel_ConsoleArgs::String()->Default(TEXT("unset")));
		});
	// The trailing texts name the handler's parameters in order; First and Second match the names
	// given to Arg above.
	Builder.Method(TEXT("Record"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution, FString First, FString Second)
		{ Runs.push_back({Execution->Player.Get(), First, Second}); },
		TEXT("Execution"), TEXT("First"), TEXT("Second"));
	Builder.Register();
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	// One more player in the same world, so that running the line for a later player than the
	// first would be noticed.
	Host.AddLocalPlayer(Game);
	// No player is added here, which gives a world that has nobody to run the command for.
	FQelHostedGame& Server = Host.StartDedicatedServer();
	UQel_ConsoleRegistry* Registry = RediscoverAndRegister();
	ASSERT_TRUE(Errors(Registry).empty());

	// Lives until the end of the test, so each typed line has finished when
	// ProcessUserConsoleInput returns and Runs can be read at once.
	const FRunningCommand Running;
	FOutputDeviceNull Ignored;
	struct FCase
	{
		const TCHAR* Typed;
		UWorld* World;
		const TCHAR* First;
		const TCHAR* Second;
	};
	// A null First marks a line that must not reach the handler. The second case types the name in
	// lower case and leaves out the second argument, so the handler gets the default, unset.
	const FCase Cases[] = {
		{TEXT("RegTyped a b"), Game.GetWorld(), TEXT("a"), TEXT("b")},
		{TEXT("regtyped only"), Game.GetWorld(), TEXT("only"), TEXT("unset")},
		{TEXT("RegTyped a b"), Server.GetWorld(), nullptr, nullptr},
		{TEXT("RegTyped a b"), nullptr, nullptr, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Typed).ToUtf8());
		Runs.clear();

		// True even without a world or a player: the console manager knows the name, so it counts
		// the line as handled although no handler runs.
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(Case.Typed, Ignored, Case.World));

		if (!Case.First)
		{
			EXPECT_TRUE(Runs.empty());
			// Also keeps the null world of the last case away from the player comparison below.
			continue;
		}
		ASSERT_EQ(Runs.size(), 1u);
		EXPECT_EQ(Runs[0].Player, Case.World->GetFirstPlayerController());
		EXPECT_EQ(Runs[0].First, FString(Case.First));
		EXPECT_EQ(Runs[0].Second, FString(Case.Second));
	}
}

// One table of lines through both splitters: the engine console's, which separates words at blanks and keeps
// quotes as typed, and the console's own tokenizer. A declared name typed into the engine console comes back
// to the console as the engine's words joined again, and must reach its handler with the arguments the player
// typed; a line the console runs over an engine command must reach that command with the arguments the console
// validated, not with the engine's words of the resolved line.
TEST_F(Registration, ALinesArgumentsAreTheSameThroughTheEngineConsoleAndThroughTheConsole)
{
	// Three text arguments, "-" when left out.
	static const auto ThreeWords = [](UQel_ConsoleCommandBuilder* Command)
	{
		// With a default on each argument, a line of fewer than three words is still valid and its
		// gaps show up as "-".
		for (const TCHAR* Name : {TEXT("First"), TEXT("Second"), TEXT("Third")})
		{
			Command->Arg(Name, UQel_ConsoleArgs::String()->Default(TEXT("-")));
		}
	};
	// The two ends of the comparison: what the script handler gets and what the engine command
	// gets. Both are cleared before each use, so a line that goes nowhere cannot pass on the
	// values of an earlier one.
	static std::vector<FString> HandlerArgs;
	static std::vector<FString> EngineArgs;
	FAngelscriptClassBuilder Builder(TEXT("RegWordsCheat"), UQel_ConsoleCheat::StaticClass());
	Builder.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
		{
			ThreeWords(Command->Name(TEXT("RegWords"))->Local()->ExecuteByName(TEXT("Record")));
		});
	Builder.Method(TEXT("Record"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, FString First, FString Second, FString Third)
		{ HandlerArgs = {First, Second, Third}; },
		TEXT("Execution"), TEXT("First"), TEXT("Second"), TEXT("Third"));
	Builder.Register();
	OwnConsoleObjects.Add(TEXT("regtest.words"));
	IConsoleManager::Get().RegisterConsoleCommand(TEXT("regtest.words"), TEXT("Keeps its words."),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) { EngineArgs.assign(Args.begin(), Args.end()); }));
	Definitions(TEXT("RegWordsDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
		{
			// RegShout runs the engine command above, but through the console's own parsing and
			// its three declared arguments.
			ThreeWords(Registry->DescribeConsole(TEXT("regtest.words"))->Alias(TEXT("RegShout")));
		});
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	UQel_ConsoleRegistry* Registry = RediscoverAndRegister();
	ASSERT_TRUE(Errors(Registry).empty());

	const FRunningCommand Running;
	FOutputDeviceNull Ignored;
	struct FCase
	{
		const TCHAR* Arguments;
		// What a command typed with these arguments into the engine console receives.
		std::vector<FString> EngineWords;
		// The arguments the console reads from the line, defaults filled in.
		std::vector<FString> Console;
		// When it differs: what the handler gets from a line typed into the engine console.
		std::vector<FString> ThroughEngineConsole = {};
	};
	// Take the fourth case, "Red Baron" b with its quotes. The engine cuts it into three words,
	// "Red and Baron" and b, quotes kept. Joined with single blanks they give the typed line
	// again, from which the console reads Red Baron and b, and fills the third argument with "-".
	// The ideographic space U+3000 separates words for the console only, not for the engine.
	const FCase Cases[] = {
		{TEXT("a b c"), {TEXT("a"), TEXT("b"), TEXT("c")}, {TEXT("a"), TEXT("b"), TEXT("c")}},
		{TEXT("  a   b "), {TEXT("a"), TEXT("b")}, {TEXT("a"), TEXT("b"), TEXT("-")}},
		{TEXT("a\tb"), {TEXT("a"), TEXT("b")}, {TEXT("a"), TEXT("b"), TEXT("-")}},
		{TEXT("\"Red Baron\" b"), {TEXT("\"Red"), TEXT("Baron\""), TEXT("b")}, {TEXT("Red Baron"), TEXT("b"), TEXT("-")}},
		{TEXT("\"\\\"Red\\\" Baron\""), {TEXT("\"\\\"Red\\\""), TEXT("Baron\"")}, {TEXT("\"Red\" Baron"), TEXT("-"), TEXT("-")}},
		{TEXT("\"C:\\\\Games\\\\Arena\""), {TEXT("\"C:\\\\Games\\\\Arena\"")}, {TEXT("C:\\Games\\Arena"), TEXT("-"), TEXT("-")}},
		{TEXT("\"\" b"), {TEXT("\"\""), TEXT("b")}, {TEXT(""), TEXT("b"), TEXT("-")}},
		{TEXT("a\"b c\"d"), {TEXT("a\"b"), TEXT("c\"d")}, {TEXT("ab cd"), TEXT("-"), TEXT("-")}},
		{TEXT("\"a\u3000b\""), {TEXT("\"a\u3000b\"")}, {TEXT("a\u3000b"), TEXT("-"), TEXT("-")}},
		{TEXT("a\u3000b"), {TEXT("a\u3000b")}, {TEXT("a"), TEXT("b"), TEXT("-")}},
		// The engine hands over words, not the line: blanks inside quotes come back as one.
		{TEXT("\"a  b\""), {TEXT("\"a"), TEXT("b\"")}, {TEXT("a  b"), TEXT("-"), TEXT("-")}, {TEXT("a b"), TEXT("-"), TEXT("-")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Arguments).ToUtf8());
		const FString Arguments = Case.Arguments;

		EngineArgs.clear();
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(*(TEXT("regtest.words ") + Arguments), Ignored, Game.GetWorld()));
		EXPECT_EQ(EngineArgs, Case.EngineWords);

		std::vector<FString> Tokenized;
		for (const FQel_ConsoleToken& Token : QelConsole::Tokenize(TEXT("RegWords ") + Arguments))
		{
			Tokenized.push_back(Token.Text);
		}
		Tokenized.erase(Tokenized.begin());
		// Drops the command name and fills up to three as the declared defaults would. For "" b
		// this leaves an empty text, b and "-": an argument typed as empty quotes counts as given
		// and gets no default.
		Tokenized.resize(3, TEXT("-"));
		EXPECT_EQ(Tokenized, Case.Console);

		HandlerArgs.clear();
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(*(TEXT("RegWords ") + Arguments), Ignored, Game.GetWorld()));
		EXPECT_EQ(HandlerArgs, Case.ThroughEngineConsole.empty() ? Case.Console : Case.ThroughEngineConsole);

		EngineArgs.clear();
		// Runs the line directly in the console, so there is no splitting and joining by the
		// engine. The engine command must receive the validated arguments, defaults included, and
		// "a  b" keeps both its blanks here.
		UQel_ConsoleRegistry::Execute(Game.GetPlayerController(), TEXT("RegShout ") + Arguments);
		EXPECT_EQ(EngineArgs, Case.Console);
	}
}
