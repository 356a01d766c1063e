/*
 * Checks how a typed console line is turned into the line to run, the server route flag and an
 * error text. Most tests hand a table of typed lines to Check, which picks a player, calls Resolve
 * through Run, compares the outcome and then feeds the resolved line back in to see that it no
 * longer changes. The others build their own cases or call the smaller helpers directly, for what
 * a table row cannot express: nesting depth, lengths, output left by a refusal, stale entries,
 * provider queries and routing. Resolution depth is one count shared by all calls, so each test
 * must leave it at zero for the next.
 */
#include "ResolveTestTypes.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"

#include <iterator>
#include <string>

namespace
{
	// Names the asking player in a table row, since the fixture's player pointers exist only once
	// SetUp has run; PlayerFor turns the name into the pointer.
	enum class EWho : uint8
	{
		Cheater,
		Plain,
		Nobody,
	};

	// The return value and the three outputs of one Resolve call. They start empty and false, so
	// any text or flag found in them afterwards was put there by that call.
	struct FOutcome
	{
		bool bResolved = false;
		FString Resolved;
		bool bServer = false;
		FString Error;
	};

	// A resolution case: on success Expected is the line to run, on refusal the error text. bServer is the
	// route flag as the call leaves it, refused or not.
	struct FLineCase
	{
		const TCHAR* Line;
		bool bResolves;
		const TCHAR* Expected;
		// A refused line may still carry true: "ResolveTravel 1 Moon" fails on its place after the
		// route was already set.
		bool bServer = false;
		// The last two fields have defaults, so a row that names another player must spell out
		// bServer first.
		EWho Who = EWho::Cheater;
	};

	// Puts marks around the line so that leading and trailing blanks, as in the row " \t ", can be
	// seen in a failure message.
	std::string Describe(const FLineCase& Case)
	{
		return "line \u00AB" + FString(Case.Line).ToUtf8() + "\u00BB";
	}

	class Resolve : public FResolveFixture
	{
	protected:
		// Nobody falls to the default branch and becomes a null controller, which Resolve has to
		// accept.
		APlayerController* PlayerFor(EWho Who) const
		{
			switch (Who)
			{
			case EWho::Cheater: return Player;
			case EWho::Plain: return NoCheats;
			default: return nullptr;
			}
		}

		// Starts from a fresh outcome on each call, so a flag or text from an earlier line cannot
		// pass for the result of this one.
		static FOutcome Run(APlayerController* Who, const FString& Line)
		{
			FOutcome Outcome;
			Outcome.bResolved = QelConsole::Resolve(Who, Line, Outcome.Resolved, Outcome.bServer, Outcome.Error);
			return Outcome;
		}

		// Each case as the table says; a line that resolves resolves again to itself.
		void Check(const TArray<FLineCase>& Cases) const
		{
			for (const FLineCase& Case : Cases)
			{
				SCOPED_TRACE(Describe(Case));
				APlayerController* Who = PlayerFor(Case.Who);
				const FOutcome Outcome = Run(Who, Case.Line);
				// A wrong verdict ends Check here, because the comparisons below read Expected as
				// an error or as a line depending on it. Both texts are printed, as either may
				// tell what happened.
				ASSERT_EQ(Outcome.bResolved, Case.bResolves) << Outcome.Error.ToUtf8() << Outcome.Resolved.ToUtf8();
				// Refused or not, the call must hand back the levels it took; a level left behind
				// would make later lines fail at the nesting limit.
				EXPECT_EQ(QelConsole::ResolveDepth, 0);
				// Compared before the branch on refusal, so the flag is checked for refused lines
				// too.
				EXPECT_EQ(Outcome.bServer, Case.bServer);
				if (!Case.bResolves)
				{
					// Comparing the UTF-8 text makes letter case count, so "serverexec requires a
					// command." must keep the spelling typed.
					EXPECT_EQ(Outcome.Error.ToUtf8(), FString(Case.Expected).ToUtf8());
					continue;
				}
				EXPECT_EQ(Outcome.Resolved.ToUtf8(), FString(Case.Expected).ToUtf8());

				// The second pass uses the same player, since the cheat gate and the receivers
				// depend on it. Its route flag is not compared: "ServerExec Pause" becomes
				// "Pause", which alone has no server route.
				const FOutcome Again = Run(Who, Outcome.Resolved);
				EXPECT_TRUE(Again.bResolved) << Again.Error.ToUtf8();
				EXPECT_EQ(Again.Resolved.ToUtf8(), Outcome.Resolved.ToUtf8());
				EXPECT_EQ(QelConsole::ResolveDepth, 0);
			}
		}
	};
}

// The rows pin the order of the checks as much as the texts, because a line with two faults
// reports the one found first. Moving a check in Resolve shows up here as a different text.
TEST_F(Resolve, RefusesEachFaultOfALineWithItsOwnText)
{
	// The order the rows show: line break, empty line, open quote in the command name, cheat gate,
	// declaration, open quote in the arguments, receiver, argument count, then values from left to
	// right. So "ResolveSpawn Bat 11" reports Kind although 11 is also above the maximum of 10.
	// "ResolveTravel 1 Dock x" has its flag set because the route is decided before the count.
	// "SpawnCrowd" alone reports Kind, although Count is the first parameter.
	Check({
		{TEXT(""), false, TEXT("Enter a command.")},
		{TEXT(" \t "), false, TEXT("Enter a command.")},
		{TEXT("Pause\nPause"), false, TEXT("Enter one command of at most 4096 characters.")},
		{TEXT("Pause\r"), false, TEXT("Enter one command of at most 4096 characters.")},
		// A line break is refused before anything looks at the tokens.
		{TEXT("\n"), false, TEXT("Enter one command of at most 4096 characters.")},
		{TEXT("\"Pause\n"), false, TEXT("Enter one command of at most 4096 characters.")},
		{TEXT("\"Pause"), false, TEXT("Close the quoted command name before executing.")},
		{TEXT("ResolveSpawn Imp"), false, TEXT("Cheats are disabled for this player."), false, EWho::Plain},
		{TEXT("ResolveSpawn Imp"), false, TEXT("Cheats are disabled for this player."), false, EWho::Nobody},
		// The cheat gate comes before the argument checks.
		{TEXT("ResolveSpawn \"Imp"), false, TEXT("Cheats are disabled for this player."), false, EWho::Plain},
		{TEXT("\"ResolveSpawn"), false, TEXT("Close the quoted command name before executing."), false, EWho::Plain},
		{TEXT("ResolveCmdOnServer x"), false, TEXT("Cheats are disabled for this player."), false, EWho::Plain},
		{TEXT("ResolveBoolOn"), false, TEXT("Cheats are disabled for this player."), false, EWho::Nobody},
		{TEXT("ServerExec"), false, TEXT("ServerExec requires a command.")},
		{TEXT("serverexec   "), false, TEXT("serverexec requires a command.")},
		{TEXT("ResolveMissing"), false, TEXT("The alias target is not registered in this build.")},
		{TEXT("ResolveLateOn"), false, TEXT("A fixed boolean alias requires a boolean console variable.")},
		{TEXT("ResolveBoolOn 1"), false, TEXT("ResolveBoolOn accepts no arguments.")},
		// The declaration is judged before the quotes of the arguments.
		{TEXT("ResolveMissing \"x"), false, TEXT("The alias target is not registered in this build.")},
		{TEXT("ResolveBoolOn \"x"), false, TEXT("ResolveBoolOn accepts no arguments.")},
		{TEXT("resolveBOOLoff x"), false, TEXT("resolveBOOLoff accepts no arguments.")},
		{TEXT("resolve.ReadOnly 2"), false, TEXT("Read-only console variable.")},
		{TEXT("resolve.ReadOnly \"2"), false, TEXT("Read-only console variable.")},
		{TEXT("Say \"hello"), false, TEXT("Close the quoted argument before executing.")},
		{TEXT("NoSuchThing a \"b"), false, TEXT("Close the quoted argument before executing.")},
		{TEXT("ResolveUnreached \"x"), false, TEXT("Close the quoted argument before executing.")},
		{TEXT("ResolveUnreached"), false, TEXT("The command has no receiver for this player.")},
		{TEXT("ResolveUnreached x y"), false, TEXT("The command has no receiver for this player.")},
		{TEXT("ResolveCrowd 1 Imp"), false, TEXT("The command has no receiver for this player."), false, EWho::Plain},
		{TEXT("Pause now"), false, TEXT("Pause accepts 0 arguments.")},
		{TEXT("Pause now \"x"), false, TEXT("Close the quoted argument before executing.")},
		// The count names the entry, not the alias typed.
		{TEXT("ResolveCrowd 1 a b"), false, TEXT("SpawnCrowd accepts 2 arguments.")},
		{TEXT("ResolveSpawn Imp 1 2 3"), false, TEXT("ResolveSpawn accepts 3 arguments.")},
		{TEXT("ResolveTravel 1 Dock x"), false, TEXT("ResolveTravel accepts 2 arguments."), true},
		{TEXT("SpawnCrowd"), false, TEXT("Missing Kind.")},
		{TEXT("resolve.Teleport"), false, TEXT("Missing Place.")},
		{TEXT("ResolveSpawn"), false, TEXT("Missing Kind.")},
		// Too many tokens is told before any value is looked at; then the arguments go in order.
		{TEXT("SpawnCrowd x y z"), false, TEXT("SpawnCrowd accepts 2 arguments.")},
		{TEXT("ResolveSpawn Bat 11"), false, TEXT("Kind requires one of: Imp, Wolf")},
		{TEXT("SpawnCrowd x"), false, TEXT("Count requires a decimal integer within the range of int32.")},
	});
}

// Each text starts with the parameter's name and comes from its declared rule or from its
// reflected type.
TEST_F(Resolve, RefusesAValueWithTheValidatorsText)
{
	// A type limit and a declared range give different texts: 256 does not fit uint8, while 51
	// fits int32 but is above the declared 50. 1e39 is too large for a float and so counts as not
	// finite. EResolveTestMood has the values 0 to 2, so "SetMood 7" is refused although it is a
	// number.
	Check({
		{TEXT("ResolveSpawn Bat"), false, TEXT("Kind requires one of: Imp, Wolf")},
		{TEXT("ResolveSpawn Imp 11"), false, TEXT("Count must be between 1 and 10.")},
		{TEXT("ResolveSpawn Imp 2.5"), false, TEXT("Count requires a decimal integer within the range of int32.")},
		{TEXT("ResolveSpawn Imp 2 fast"), false, TEXT("Scale requires a finite number.")},
		{TEXT("ResolveSpawn Imp 2 1e39"), false, TEXT("Scale requires a finite number.")},
		{TEXT("SetMood Happy"), false, TEXT("Mood requires a member of EResolveTestMood")},
		{TEXT("SetMood 1abc"), false, TEXT("Mood requires a member of EResolveTestMood")},
		{TEXT("SetMood 7"), false, TEXT("Mood requires a member of EResolveTestMood")},
		{TEXT("SetVolume 256"), false, TEXT("Level requires a decimal integer within the range of uint8.")},
		{TEXT("SetVolume -1"), false, TEXT("Level requires a decimal integer within the range of uint8.")},
		{TEXT("SpawnCrowd 51 Imp"), false, TEXT("Count must be between 1 and 50.")},
		{TEXT("resolve.Int abc"), false, TEXT("Value requires a decimal integer within the range of int32.")},
		{TEXT("resolve.Bool maybe"), false, TEXT("Value requires true, false, 0 or 1.")},
		{TEXT("resolve.Mode Mid"), false, TEXT("Value requires one of: Low, High")},
		{TEXT("resolve.Quality 4"), false, TEXT("Value must be between 0 and 3.")},
		{TEXT("ResolveTravel 1 Moon"), false, TEXT("Place: Unknown place Moon."), true},
	});
}

// Shows the form in which accepted arguments are written back, since that form is what runs.
TEST_F(Resolve, DeclaredArgumentsAreNormalisedQuotedAndCompletedFromTheirDefaults)
{
	// In "ResolveSpawn Imp +04 \"2.5\"" the sign, the leading zero and the needless quotes go,
	// giving "Imp 4 2.5". "one line" keeps its quotes, as the blank would otherwise split it into
	// two tokens. "wolf" takes the declared spelling "Wolf", and the missing Count and Scale are
	// filled in as 3 and 1.5.
	Check({
		{TEXT("ResolveSpawn wolf"), true, TEXT("ResolveSpawn Wolf 3 1.5")},
		{TEXT("ResolveSpawn Imp +04 \"2.5\""), true, TEXT("ResolveSpawn Imp 4 2.5")},
		{TEXT("  ResolveSpawn   Imp  "), true, TEXT("ResolveSpawn Imp 3 1.5")},
		{TEXT("ResolveTravel"), true, TEXT("ResolveTravel 5 Dock"), true},
		{TEXT("ResolveTravel 007 tower"), true, TEXT("ResolveTravel 7 Tower"), true},
		{TEXT("ResolveNote \"one line\""), true, TEXT("ResolveNote \"one line\"")},
		// An Exec declaration runs under the name typed.
		{TEXT("ResolveCrowd 5 Imp"), true, TEXT("ResolveCrowd 5 Imp")},
		{TEXT("SpawnCrowd 007 Villager"), true, TEXT("SpawnCrowd 7 Villager")},
		// A missing omittable argument ends the line.
		{TEXT("resolve.Teleport Dock"), true, TEXT("resolve.Teleport Dock")},
		{TEXT("resolve.Teleport \"Old Town\" 007"), true, TEXT("resolve.Teleport \"Old Town\" 7")},
	});
}

// Most of these functions are checked by nothing but their UFUNCTION parameters, read from the
// cheat manager of the asking player.
TEST_F(Resolve, ExecFunctionArgumentsAreCheckedByTheirReflectedTypes)
{
	// Integers are normalised (+007 becomes 7), but an enum value stays as typed: "fierce" is not
	// turned into "Fierce". Gravity takes 1e39 because its parameter is a double, where a float
	// refuses it. Smite and ServerKick get the server route from their function flags,
	// BlueprintAuthorityOnly and Server.
	Check({
		{TEXT("Pause"), true, TEXT("Pause")},
		{TEXT("  Pause  "), true, TEXT("Pause")},
		{TEXT("SetMood Wary"), true, TEXT("SetMood Wary")},
		{TEXT("SetMood fierce"), true, TEXT("SetMood fierce")},
		{TEXT("SetMood 2"), true, TEXT("SetMood 2")},
		{TEXT("SetVolume 255"), true, TEXT("SetVolume 255")},
		{TEXT("SetVolume +007"), true, TEXT("SetVolume 7")},
		{TEXT("Slomo 0.25"), true, TEXT("Slomo 0.25")},
		{TEXT("Gravity 1e39"), true, TEXT("Gravity 1e39")},
		{TEXT("Smite Bob"), true, TEXT("Smite Bob"), true},
		{TEXT("ServerKick"), true, TEXT("ServerKick"), true},
		// A last text parameter takes the rest of the line as typed, inner blanks and quotes kept.
		{TEXT("Say a"), true, TEXT("Say a")},
		{TEXT("Say \"a b\""), true, TEXT("Say \"a b\"")},
		{TEXT("Say a b  c"), true, TEXT("Say \"a b  c\"")},
		{TEXT("Say  say \"hi\"  there "), true, TEXT("Say \"say \\\"hi\\\"  there\"")},
		// Without a cheat manager the player has no such function: the line is the engine's.
		{TEXT("SpawnCrowd 1 x"), true, TEXT("SpawnCrowd 1 x"), false, EWho::Plain},
	});
}

// A console variable line has three forms, told apart by the rest of the line: nothing, a question
// mark, or a value.
TEST_F(Resolve, ConsoleVariableLinesReadSetOrAskForHelp)
{
	// Quotes show whether validation changed the value: 5 stays bare, while +5 is rewritten and
	// comes out as "5" in quotes. Typed alone, resolve.Int is merely read, but resolve.Quality is
	// set to its declared default 2. Reading and help stay possible for the read-only variable; a
	// value for it is refused.
	Check({
		{TEXT("resolve.Int"), true, TEXT("resolve.Int")},
		{TEXT("resolve.Int ?"), true, TEXT("resolve.Int ?")},
		{TEXT("resolve.Int 5"), true, TEXT("resolve.Int 5")},
		{TEXT("resolve.Int +5"), true, TEXT("resolve.Int \"5\"")},
		{TEXT("resolve.Int 007"), true, TEXT("resolve.Int \"7\"")},
		// A value validation leaves alone is written as typed, trimmed, quotes and "=" included.
		{TEXT("resolve.Int  \"5\"  "), true, TEXT("resolve.Int \"5\"")},
		{TEXT("resolve.Int =5"), true, TEXT("resolve.Int =5")},
		{TEXT("resolve.Float 0.25"), true, TEXT("resolve.Float 0.25")},
		{TEXT("resolve.Bool TRUE"), true, TEXT("resolve.Bool TRUE")},
		{TEXT("resolve.Name hello  world"), true, TEXT("resolve.Name hello  world")},
		{TEXT("resolve.Name ==x"), true, TEXT("resolve.Name ==x")},
		// Typed alone, a variable with a declared default is set to it.
		{TEXT("resolve.Quality"), true, TEXT("resolve.Quality \"2\"")},
		{TEXT("resolve.Quality 3"), true, TEXT("resolve.Quality 3")},
		{TEXT("resolve.Tag"), true, TEXT("resolve.Tag \"==auto\"")},
		{TEXT("resolve.Tag ==manual"), true, TEXT("resolve.Tag ==manual")},
		{TEXT("resolve.ReadOnly"), true, TEXT("resolve.ReadOnly")},
		{TEXT("resolve.ReadOnly ?"), true, TEXT("resolve.ReadOnly ?")},
		{TEXT("resolve.ReadOnly \"?\""), true, TEXT("resolve.ReadOnly ?")},
		{TEXT("ResolveBoolOn"), true, TEXT("resolve.Bool true")},
		{TEXT("ResolveBoolOff"), true, TEXT("resolve.Bool false")},
	});
}

// Lines without declared arguments must reach the engine unchanged, down to double and trailing
// blanks, because the command may parse them in its own way.
TEST_F(Resolve, PassThroughLinesKeepTheRestExactlyAndHelpGoesToTheTarget)
{
	// ResolveCmdHere and ResolveCmdOnServer resolve to the same text and differ in the route flag
	// alone, so the caller needs both outputs. For help the blanks around the question mark are
	// dropped and the flag stays false, even for resolve.Cmd, which otherwise goes to the server.
	Check({
		{TEXT("resolve.Cmd  a  \"b c\"  "), true, TEXT("resolve.Cmd  a  \"b c\"  "), true},
		{TEXT("ResolveCmdHere x"), true, TEXT("resolve.Cmd x")},
		{TEXT("ResolveCmdOnServer x"), true, TEXT("resolve.Cmd x"), true},
		{TEXT("NoSuchThing  1 \"2\"\t"), true, TEXT("NoSuchThing  1 \"2\"\t")},
		{TEXT("resolve.Missing a b"), true, TEXT("resolve.Missing a b")},
		{TEXT("resolve.Ability -server x"), true, TEXT("resolve.Ability -server x")},
		// The help form never goes to the server.
		{TEXT("resolve.Cmd ?"), true, TEXT("resolve.Cmd ?")},
		{TEXT("resolve.Cmd   ?  "), true, TEXT("resolve.Cmd ?")},
		{TEXT("resolve.Teleport ?"), true, TEXT("resolve.Teleport ?")},
		// A name the registry registered itself has no help form: "?" is an argument like any other.
		{TEXT("ResolveSpawn ?"), false, TEXT("Kind requires one of: Imp, Wolf")},
	});
}

// The word is taken off and the rest goes through the same resolution again, so gates, defaults
// and normalising apply to it as well.
TEST_F(Resolve, ServerExecResolvesTheRestOfTheLineForTheServer)
{
	// On success the flag is true whatever the inner line says, even for the help form, which has
	// no server route by itself. On refusal it stays as the inner call left it: false for
	// "ResolveBoolOn 1", true for "ResolveTravel 1 Moon".
	Check({
		{TEXT("ServerExec Pause"), true, TEXT("Pause"), true},
		{TEXT("serverexec   resolve.Int +5"), true, TEXT("resolve.Int \"5\""), true},
		{TEXT("ServerExec ServerExec ResolveSpawn wolf"), true, TEXT("ResolveSpawn Wolf 3 1.5"), true},
		{TEXT("ServerExec resolve.Cmd ?"), true, TEXT("resolve.Cmd ?"), true},
		{TEXT("ServerExec ResolveSpawn Imp"), false, TEXT("Cheats are disabled for this player."), false, EWho::Plain},
		{TEXT("ServerExec ResolveBoolOn 1"), false, TEXT("ResolveBoolOn accepts no arguments.")},
		{TEXT("ServerExec \"Pause"), false, TEXT("Close the quoted command name before executing.")},
		{TEXT("ServerExec ResolveTravel 1 Moon"), false, TEXT("Place: Unknown place Moon."), true},
	});
}

// With a null player there is no cheat manager to reflect on, yet console objects and declarations
// still apply.
TEST_F(Resolve, WithoutAPlayerOnlyConsoleObjectsAndDeclarationsAreChecked)
{
	// "SetVolume 300" passes although 300 does not fit uint8, because without a receiver nothing
	// knows the parameter's type. ResolveCrowd is known from its declaration and is therefore
	// refused for want of a receiver.
	Check({
		{TEXT("resolve.Int +5"), true, TEXT("resolve.Int \"5\""), false, EWho::Nobody},
		{TEXT("resolve.Teleport Dock 007"), true, TEXT("resolve.Teleport Dock 7"), false, EWho::Nobody},
		{TEXT("ResolveCmdHere x"), true, TEXT("resolve.Cmd x"), false, EWho::Nobody},
		// No player, no receivers: an Exec function's name is only a word for the engine.
		{TEXT("SetVolume 300"), true, TEXT("SetVolume 300"), false, EWho::Nobody},
		{TEXT("ResolveCrowd 1 Imp"), false, TEXT("The command has no receiver for this player."), false, EWho::Nobody},
	});
}

// Counts the levels from outside: a line with n forwarding words needs n + 1 calls, one more for
// the command itself.
TEST_F(Resolve, NestedForwardingStopsAtEightLevelsAndTheCountComesBack)
{
	// Nested(2) gives "ServerExec ServerExec Pause".
	auto Nested = [](int32 Levels)
	{
		FString Line;
		for (int32 Level = 0; Level < Levels; ++Level)
		{
			Line += TEXT("ServerExec ");
		}
		return Line + TEXT("Pause");
	};

	// Seven forwarding words and Pause take eight levels, the most that is allowed.
	const FOutcome Seven = Run(Player, Nested(7));
	EXPECT_TRUE(Seven.bResolved) << Seven.Error.ToUtf8();
	EXPECT_EQ(Seven.Resolved, FString(TEXT("Pause")));
	EXPECT_TRUE(Seven.bServer);

	// Here Pause would be the ninth level, and its refusal is handed out through all eight
	// callers.
	const FOutcome Eight = Run(Player, Nested(8));
	EXPECT_FALSE(Eight.bResolved);
	EXPECT_EQ(Eight.Error, FString(TEXT("Too many nested forwarding commands.")));

	// Refusals deep inside the nesting put every level back as well.
	EXPECT_FALSE(Run(Player, TEXT("ServerExec ServerExec ServerExec Say \"open")).bResolved);
	// Passes only if neither the line that was too deep nor the refused one left a level behind.
	const FOutcome SevenAgain = Run(Player, Nested(7));
	EXPECT_TRUE(SevenAgain.bResolved) << SevenAgain.Error.ToUtf8();
	const FOutcome Plain = Run(Player, TEXT("Pause"));
	EXPECT_TRUE(Plain.bResolved);
	EXPECT_FALSE(Plain.bServer);
}

// The limit holds twice: for the line as typed and for the line to run, which quoting can make
// longer.
TEST_F(Resolve, ALineMayHold4096CharactersTypedAndToRun)
{
	const FString Fill4092 = FString::ChrN(4092, TEXT('a'));
	struct FCase
	{
		FString Line;
		bool bResolves;
	};
	// "Say " is 4 characters, so 4092 more reach 4096 exactly and one more is refused. "Say a " is
	// 6: with 4090 more the line is 4096 typed, but two quotes make it 4098; with 4088 it is 4094
	// typed and 4096 to run.
	const FCase Cases[] = {
		{TEXT("Say ") + Fill4092, true},
		{TEXT("Say ") + Fill4092 + TEXT("a"), false},
		// 4096 typed, but the quotes added around the rest of the line make 4098 to run.
		{TEXT("Say a ") + FString::ChrN(4090, TEXT('b')), false},
		{TEXT("Say a ") + FString::ChrN(4088, TEXT('b')), true},
		// A break refuses a line of any length, the longest included.
		{TEXT("Say ") + FString::ChrN(4091, TEXT('a')) + TEXT("\n"), false},
		{TEXT("Say a\r\nb"), false},
		// A declared default with a line break cannot go into the line to run.
		{TEXT("ResolveNote"), false},
	};
	for (const FCase& Case : Cases)
	{
		// Traces the length alone, as a text of some four thousand characters would bury the
		// message.
		SCOPED_TRACE(Case.Line.Len());
		const FOutcome Outcome = Run(Player, Case.Line);
		EXPECT_EQ(Outcome.bResolved, Case.bResolves);
		if (Case.bResolves)
		{
			EXPECT_LE(Outcome.Resolved.Len(), 4096);
			// The longest result must itself be a line that may be typed, with no second pair of
			// quotes added.
			const FOutcome Again = Run(Player, Outcome.Resolved);
			EXPECT_TRUE(Again.bResolved) << Again.Error.ToUtf8();
			EXPECT_EQ(Again.Resolved, Outcome.Resolved);
		}
		else
		{
			EXPECT_EQ(Outcome.Error, FString(TEXT("Enter one command of at most 4096 characters.")));
		}
	}
}

// Pins what a refused call leaves in Resolved, so a caller that shows this text keeps getting the
// same.
TEST_F(Resolve, ARefusalLeavesTheLineToRunAsFarAsItGot)
{
	struct FCase
	{
		const TCHAR* Line;
		const TCHAR* Resolved;
	};
	// "ResolveSpawn imp 011" accepts Imp and then refuses 11, which is above 10, leaving
	// "ResolveSpawn Imp". "SpawnCrowd 007" stores 7 before it finds Kind missing. The arguments
	// left are already normalised, not as typed.
	const FCase Cases[] = {
		// Refused for its length or a break: nothing.
		{TEXT("Pause\n"), TEXT("")},
		{TEXT("ResolveNote"), TEXT("")},
		// Refused before the arguments are taken: the line as typed.
		{TEXT("\"Pause"), TEXT("\"Pause")},
		{TEXT("resolve.ReadOnly  2"), TEXT("resolve.ReadOnly  2")},
		{TEXT("Pause now"), TEXT("Pause now")},
		// Refused in the arguments: the first word and the arguments accepted so far.
		{TEXT("ResolveSpawn Bat"), TEXT("ResolveSpawn")},
		{TEXT("ResolveSpawn imp 011"), TEXT("ResolveSpawn Imp")},
		{TEXT("ResolveSpawn imp +02 fast"), TEXT("ResolveSpawn Imp 2")},
		{TEXT("SpawnCrowd 007"), TEXT("SpawnCrowd 7")},
		// A forwarded line refused inside: what the inner call left.
		{TEXT("ServerExec  Say \"x"), TEXT("Say \"x")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		const FOutcome Outcome = Run(Player, Case.Line);
		EXPECT_FALSE(Outcome.bResolved);
		// Compared as UTF-8 so that "Imp" and the typed "imp" count as different.
		EXPECT_EQ(Outcome.Resolved.ToUtf8(), FString(Case.Resolved).ToUtf8());
	}
}

// Sets the shared count by hand to stand at the limit without building a nested line.
TEST_F(Resolve, AtTheDepthLimitACallTouchesNeitherItsOutputsNorTheCount)
{
	// Put the count back even when an expectation below fails, for the tests after this one.
	struct FRestoreDepth
	{
		// Zero is the count outside any resolution, which the other tests expect to start from.
		~FRestoreDepth() { QelConsole::ResolveDepth = 0; }
	} Restore;

	QelConsole::ResolveDepth = QelConsole::MaxResolveDepth;
	// Both outputs start with values a fresh outcome would not have, so a write of an empty text
	// or of false would be noticed.
	FString Resolved = TEXT("before");
	bool bServer = true;
	FString Error;
	EXPECT_FALSE(QelConsole::Resolve(Player, TEXT("Pause"), Resolved, bServer, Error));
	EXPECT_EQ(Error, FString(TEXT("Too many nested forwarding commands.")));
	EXPECT_EQ(Resolved, FString(TEXT("before")));
	EXPECT_TRUE(bServer);
	EXPECT_EQ(QelConsole::ResolveDepth, QelConsole::MaxResolveDepth);

	// One level short of the limit a plain line passes and a forwarded one does not.
	QelConsole::ResolveDepth = QelConsole::MaxResolveDepth - 1;
	// A plain line takes the last free level and gives it back; a forwarded one needs a second
	// level for its inner line.
	EXPECT_TRUE(Run(Player, TEXT("Pause")).bResolved);
	EXPECT_EQ(QelConsole::ResolveDepth, QelConsole::MaxResolveDepth - 1);
	EXPECT_EQ(Run(Player, TEXT("ServerExec Pause")).Error, FString(TEXT("Too many nested forwarding commands.")));
	EXPECT_EQ(QelConsole::ResolveDepth, QelConsole::MaxResolveDepth - 1);
}

// An entry is a description taken at one moment, and the variable behind it can go away before the
// value is set.
TEST_F(Resolve, AVariableThatIsGoneIsNoLongerSet)
{
	const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, TEXT("resolve.Int"));
	ASSERT_TRUE(Entry.bVariable);
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("resolve.Int"), true);

	FString Resolved;
	FString Error;
	// Called directly with the entry held from before, because Resolve would describe the name
	// afresh and no longer find a variable.
	EXPECT_FALSE(QelConsole::ResolveCVarEntry(Player, Entry, TEXT(" 5"), Resolved, Error));
	EXPECT_EQ(Error, FString(TEXT("The console variable is no longer registered.")));
}

// The values a place provider offers may depend on the argument before it, so it must be given the
// form that will run, not the one typed.
TEST_F(Resolve, ProvidersSeeTheAskingPlayerAndTheNormalisedEarlierValue)
{
	struct FCase
	{
		const TCHAR* Line;
		const TCHAR* Dependency;
	};
	// "007" arrives as "7" and "+2" as "2". With nothing typed the provider gets the declared
	// default "5", so an earlier default is filled in before the later argument is checked.
	const FCase Cases[] = {
		{TEXT("ResolveTravel 007 harbour"), TEXT("7")},
		{TEXT("ResolveTravel +2"), TEXT("2")},
		{TEXT("ResolveTravel"), TEXT("5")},
	};
	UQel_ConsoleValueProvider* Places = Registry->Provider(TSubclassOf<UQel_ConsoleValueProvider>(Registry->ValueType(TEXT("ResolvePlace"))));
	ASSERT_NE(Places, nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		// The record is shared by all queries; without this reset Calls would add up over the
		// cases.
		ResolveTest::PlaceQuery() = FResolvePlaceQuery();
		EXPECT_TRUE(Run(Player, Case.Line).bResolved);
		const FResolvePlaceQuery& Seen = ResolveTest::PlaceQuery();
		// One resolution asks the provider once, also when the place itself comes from its
		// default.
		EXPECT_EQ(Seen.Calls, 1);
		EXPECT_EQ(Seen.Player, Player);
		EXPECT_EQ(Seen.World, Player->GetWorld());
		EXPECT_EQ(Seen.DependencyValue, TOptional<FString>(FString(Case.Dependency)));
		// The provider is nobody's between queries.
		EXPECT_EQ(Places->GetWorld(), nullptr);
	}
}

// Separates lines that would set something from those that read or ask for help.
TEST_F(Resolve, AValueIsConcreteUnlessItAsksForHelpOrIsLeftToAMissingDefault)
{
	FQel_ConsoleCommand HelpDefault;
	// Built by hand to get a default that is itself a question mark: leaving the value out must
	// then count as asking for help.
	HelpDefault.Parameters.AddDefaulted_GetRef().Declared = UQel_ConsoleArgs::String()->Default(TEXT("?"));
	const FQel_ConsoleCommand Quality = QelConsole::DescribeCommand(Player, TEXT("resolve.Quality"));
	const FQel_ConsoleCommand Plain = QelConsole::DescribeCommand(Player, TEXT("resolve.Int"));
	const FQel_ConsoleCommand NoArguments = QelConsole::DescribeCommand(Player, TEXT("Pause"));
	struct FCase
	{
		const FQel_ConsoleCommand* Entry;
		const TCHAR* Value;
		bool bConcrete;
	};
	// An empty value is concrete for resolve.Quality, which has a default, but not for resolve.Int
	// or Pause. Blanks, quotes and a leading "=" do not hide a question mark, so " =?" asks for
	// help too.
	const FCase Cases[] = {
		{&Plain, TEXT(" 5"), true},
		{&Plain, TEXT(" ? "), false},
		{&Plain, TEXT(" \"?\""), false},
		{&Plain, TEXT(" =?"), false},
		{&Plain, TEXT("  "), false},
		{&Quality, TEXT(""), true},
		{&Quality, TEXT("?"), false},
		{&NoArguments, TEXT(""), false},
		{&HelpDefault, TEXT(""), false},
		{&HelpDefault, TEXT("x"), true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelConsole::IsConcreteValue(*Case.Entry, Case.Value), Case.bConcrete) << FString(Case.Value).ToUtf8() << " for " << Case.Entry->Name.ToUtf8();
	}
}

// Covers the choice of route by itself, with declarations and functions paired in ways a typed
// line would hardly give.
TEST_F(Resolve, ADeclaredRouteDecidesTheServerRouteBeforeTheFunctionFlags)
{
	UClass* Cheats = UResolveTestCheatManager::StaticClass();
	UFunction* AuthorityOnly = Cheats->FindFunctionByName(TEXT("Smite"));
	UFunction* NetServer = Cheats->FindFunctionByName(TEXT("ServerKick"));
	UFunction* Anywhere = Cheats->FindFunctionByName(TEXT("Say"));
	// Without a function name the class stays unset as well, so the declaration has no Exec
	// function to fall back on.
	auto Declaration = [Cheats](EQel_ConsoleRoute Route, const TCHAR* ExecFunction)
	{
		UQel_ConsoleCommandBuilder* Builder = NewObject<UQel_ConsoleCommandBuilder>();
		Builder->Route = Route;
		if (ExecFunction)
		{
			Builder->ExecClass = Cheats;
			Builder->ExecFunction = ExecFunction;
		}
		return Builder;
	};
	struct FCase
	{
		const UQel_ConsoleCommandBuilder* Definition;
		const UFunction* Function;
		bool bServer;
	};
	// Any route but Inferred decides alone: Local keeps Smite off the server despite its flag.
	// With Inferred the function passed in counts first, so a declaration for Smite together with
	// Say gives false; the declared function is looked up when none is passed, and then Smite
	// gives true. Without a declaration the flags of the function decide.
	const FCase Cases[] = {
		{Declaration(EQel_ConsoleRoute::Local, TEXT("Smite")), AuthorityOnly, false},
		{Declaration(EQel_ConsoleRoute::HandlerManaged, nullptr), NetServer, false},
		{Declaration(EQel_ConsoleRoute::Server, nullptr), Anywhere, true},
		{Declaration(EQel_ConsoleRoute::Inferred, TEXT("Say")), NetServer, true},
		{Declaration(EQel_ConsoleRoute::Inferred, TEXT("Smite")), Anywhere, false},
		{Declaration(EQel_ConsoleRoute::Inferred, TEXT("Smite")), nullptr, true},
		{Declaration(EQel_ConsoleRoute::Inferred, TEXT("Say")), nullptr, false},
		{Declaration(EQel_ConsoleRoute::Inferred, nullptr), nullptr, false},
		{nullptr, AuthorityOnly, true},
		{nullptr, NetServer, true},
		{nullptr, Anywhere, false},
		{nullptr, nullptr, false},
	};
	// The index goes into the message because the rows are pointers and would not tell which one
	// failed.
	for (size_t Index = 0; Index < std::size(Cases); ++Index)
	{
		EXPECT_EQ(QelConsole::IsServerCommand(Cases[Index].Definition, Cases[Index].Function), Cases[Index].bServer) << "case " << Index;
	}
}

// Needs no game, so it runs without the fixture. The word must match as a whole and is not
// trimmed; splitting it off the line is the caller's work.
TEST(ResolveForwardingWord, IsServerExecInAnyCaseAndNothingElse)
{
	EXPECT_TRUE(QelConsole::IsServerExec(TEXT("ServerExec")));
	EXPECT_TRUE(QelConsole::IsServerExec(TEXT("sERVERexec")));
	EXPECT_FALSE(QelConsole::IsServerExec(TEXT("ServerExecute")));
	EXPECT_FALSE(QelConsole::IsServerExec(TEXT("Server")));
	EXPECT_FALSE(QelConsole::IsServerExec(TEXT(" ServerExec")));
	EXPECT_FALSE(QelConsole::IsServerExec(TEXT("")));
}
