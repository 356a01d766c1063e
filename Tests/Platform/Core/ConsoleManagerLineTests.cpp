/*
 * Types whole console lines into a standalone manager and checks three things: what gets printed,
 * what value is stored and whether the line counts as handled. The fixture registers its variables
 * and command anew for each test, and its helper passes a line to ProcessUserConsoleInput with a
 * capturing output device and a marker world pointer. The command's lambda writes its run count,
 * world and arguments back into the fixture, so a test reads the effect of a line from there.
 * Captured output piles up within a test, so the tests that compare output for several lines clear
 * it before each one.
 */
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	std::string U8(const FString& Text) { return Text.ToUtf8(); }

	// Each printed message on its own line.
	class FPrinted : public FOutputDevice
	{
	public:
		// Verbosity and category are dropped, so the tests compare message text only.
		void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override { Lines.push_back(FString(Text).ToUtf8()); }
		std::vector<std::string> Lines;
	};

	UWorld* FakeWorld()
	{
		// The address of a static is non-null and the same on each call, which is enough for
		// comparing. No world lives there, so the pointer must not be dereferenced.
		static int Marker = 0;
		return reinterpret_cast<UWorld*>(&Marker);
	}

	class ConsoleLineTest : public ::testing::Test
	{
	protected:
		// Has to stay the first member: the initialisers below register through it, and members
		// are initialised in declaration order.
		TUniquePtr<IConsoleManager> Manager = IConsoleManager::CreateStandalone();
		IConsoleVariable* Int = Manager->RegisterConsoleVariable(TEXT("t.Int"), 5, TEXT("An integer."));
		IConsoleVariable* Text = Manager->RegisterConsoleVariable(TEXT("t.Text"), TEXT("start"), TEXT("A text."));
		IConsoleVariable* Bool = Manager->RegisterConsoleVariable(TEXT("t.Bool"), false, TEXT(""));
		IConsoleVariable* Locked = Manager->RegisterConsoleVariable(TEXT("t.Locked"), 1.5f, TEXT("Fixed."), ECVF_ReadOnly);
		// The lambda captures the fixture and writes to members declared further down, so it must
		// not run before the fixture is fully constructed.
		IConsoleCommand* Command = Manager->RegisterConsoleCommand(TEXT("t.Run"), TEXT("Runs things."),
			FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda([this](const TArray<FString>& Args, UWorld* World, FOutputDevice& Out)
				{
					++Runs;
					RunWorld = World;
					// Keeps only the words of the latest run, while Runs goes on counting.
					RunArgs.clear();
					for (const FString& Arg : Args)
					{
						RunArgs.push_back(Arg.ToUtf8());
					}
					Out.Log(TEXT("ran"));
				}));

		int32 Runs = 0;
		UWorld* RunWorld = nullptr;
		std::vector<std::string> RunArgs;
		FPrinted Out;

		bool Type(const TCHAR* Line) { return Manager->ProcessUserConsoleInput(Line, Out, FakeWorld()); }
	};
}

// Lookup ignores case and surrounding blanks, but the output uses the registered spelling: "
// T.INT  " prints t.Int.
TEST_F(ConsoleLineTest, NameAlonePrintsTheValue)
{
	const struct
	{
		const TCHAR* Line;
		const char* Printed;
	} Cases[] = {
		{TEXT("t.Int"), "t.Int = \"5\""},
		{TEXT("  T.INT  "), "t.Int = \"5\""},
		{TEXT("t.Text"), "t.Text = \"start\""},
		{TEXT("t.Bool"), "t.Bool = \"false\""},
		{TEXT("t.Locked"), "t.Locked = \"1.5\""},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		Out.Lines.clear();
		EXPECT_TRUE(Type(Case.Line));
		EXPECT_EQ(Out.Lines, std::vector<std::string>{Case.Printed});
	}
	// Asking for a value must not count as setting it; a zero set-by field means nothing has set
	// the variable since registration.
	EXPECT_EQ(static_cast<uint32>(Int->GetFlags() & ECVF_SetByMask), 0u);
}

// A lone question mark, bare or quoted, asks for help. It neither becomes the value of t.Int nor
// runs t.Run.
TEST_F(ConsoleLineTest, QuestionMarkPrintsTheHelp)
{
	Manager->RegisterConsoleVariable(TEXT("t.Bare"), 0, TEXT(""));
	const struct
	{
		const TCHAR* Line;
		const char* Printed;
	} Cases[] = {
		{TEXT("t.Int ?"), "An integer."},
		{TEXT("t.Int \"?\""), "An integer."},
		{TEXT("t.Locked ?"), "Fixed."},
		{TEXT("t.Run ?"), "Runs things."},
		{TEXT("t.Bare ?"), "t.Bare has no help text."},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		Out.Lines.clear();
		EXPECT_TRUE(Type(Case.Line));
		EXPECT_EQ(Out.Lines, std::vector<std::string>{Case.Printed});
	}
	EXPECT_EQ(Int->GetInt(), 5);
	EXPECT_EQ(Runs, 0);
}

// Enclosing quotes come off first, then one leading "=", if text follows it. So "=9" in quotes
// gives 9, while ="7" keeps its quotes because they do not enclose the whole text. A lone "=" or a
// lone quote is kept as the value.
TEST_F(ConsoleLineTest, NameAndValueSetsTheValueAsTheConsole)
{
	const struct
	{
		const TCHAR* Line;
		IConsoleVariable* Variable;
		const char* Value;
		const TCHAR* Name = nullptr;
	} Cases[] = {
		{TEXT("t.Int 7"), Int, "7", TEXT("t.Int")},
		{TEXT("t.int =8"), Int, "8", TEXT("t.Int")},
		{TEXT("t.Int \"=9\""), Int, "9", TEXT("t.Int")},
		{TEXT("t.Int = 10"), Int, "10", TEXT("t.Int")},
		{TEXT("t.Bool true"), Bool, "true", TEXT("t.Bool")},
		{TEXT("t.Text   \"a b\"  "), Text, "a b", TEXT("t.Text")},
		{TEXT("t.Text \" 5 \""), Text, " 5 ", TEXT("t.Text")},
		{TEXT("t.Text =\"7\""), Text, "\"7\"", TEXT("t.Text")},
		{TEXT("t.Text \"==x\""), Text, "=x", TEXT("t.Text")},
		{TEXT("t.Text one two"), Text, "one two", TEXT("t.Text")},
		{TEXT("t.Text \"\""), Text, "", TEXT("t.Text")},
		{TEXT("t.Text ="), Text, "=", TEXT("t.Text")},
		{TEXT("t.Text \""), Text, "\"", TEXT("t.Text")},
		{TEXT("t.Text \"?"), Text, "\"?", TEXT("t.Text")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		Out.Lines.clear();
		Case.Variable->Set(TEXT("0"), ECVF_SetByCode);
		EXPECT_TRUE(Type(Case.Line));
		EXPECT_EQ(U8(Case.Variable->GetString()), Case.Value);
		EXPECT_EQ(static_cast<uint32>(Case.Variable->GetFlags() & ECVF_SetByMask), static_cast<uint32>(ECVF_SetByConsole));
		EXPECT_EQ(Out.Lines, std::vector<std::string>{U8(Case.Name) + " = \"" + Case.Value + "\""});
	}
}

// A refused line still counts as handled: it returns true and prints the reason, with value and
// set-by field untouched.
TEST_F(ConsoleLineTest, ReadOnlyVariableRefusesATypedValue)
{
	EXPECT_TRUE(Type(TEXT("t.Locked 3")));
	EXPECT_EQ(Out.Lines, std::vector<std::string>{"t.Locked is read-only."});
	EXPECT_EQ(Locked->GetFloat(), 1.5f);
	EXPECT_EQ(static_cast<uint32>(Locked->GetFlags() & ECVF_SetByMask), 0u);

	// Read-only blocks typed lines, not a Set made directly from code.
	Locked->Set(TEXT("4"));
	EXPECT_EQ(Locked->GetFloat(), 4.0f);
}

// The engine console splits at blanks and nothing else: a quote is a character of its word.
TEST_F(ConsoleLineTest, CommandRunsWithItsWordsSplitAtBlanksAndKeptAsTyped)
{
	// A run of blanks is one separator, so "a  b" gives two words and no empty one. Tab, carriage
	// return and newline split too, but U+3000 stays inside its word. "? more" reaches the command
	// because only a lone question mark asks for help.
	const struct
	{
		const TCHAR* Line;
		std::vector<std::string> Args;
	} Cases[] = {
		{TEXT("t.Run"), {}},
		{TEXT("T.RUN a  b"), {"a", "b"}},
		{TEXT("t.Run \"Big Sword\" 3"), {"\"Big", "Sword\"", "3"}},
		{TEXT("t.Run a\"b c\"d"), {"a\"b", "c\"d"}},
		{TEXT("t.Run \"x\\\"y\\\\z\""), {"\"x\\\"y\\\\z\""}},
		{TEXT("t.Run C:\\dir \"C:\\dir\""), {"C:\\dir", "\"C:\\dir\""}},
		{TEXT("t.Run \"\" \"tail\\"), {"\"\"", "\"tail\\"}},
		{TEXT("t.Run \"unfinished"), {"\"unfinished"}},
		{TEXT("t.Run ? more"), {"?", "more"}},
		{TEXT("t.Run\ttab\u3000wide\r\nnext"), {"tab\u3000wide", "next"}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		Out.Lines.clear();
		// The counter runs on across the cases, so each line is measured against the count before
		// it.
		const int32 RunsBefore = Runs;
		EXPECT_TRUE(Type(Case.Line));
		EXPECT_EQ(Runs, RunsBefore + 1);
		EXPECT_EQ(RunArgs, Case.Args);
		EXPECT_EQ(RunWorld, FakeWorld());
		EXPECT_EQ(Out.Lines, std::vector<std::string>{"ran"});
	}
}

// Covers empty and blank lines, an unknown name, a mere prefix of a name ("t.In") and names that
// were unregistered, by pointer or by name. For a removed name even "?" is not handled.
TEST_F(ConsoleLineTest, LineThatNamesNoRegisteredObjectIsNotHandled)
{
	IConsoleVariable* Gone = Manager->RegisterConsoleVariable(TEXT("t.Gone"), 1, TEXT("Help"));
	Manager->UnregisterConsoleObject(Gone);
	Manager->UnregisterConsoleObject(TEXT("t.Run"));
	for (const TCHAR* Line : {TEXT(""), TEXT("   "), TEXT("t.Missing 1"), TEXT("t.In"), TEXT("t.Gone"), TEXT("t.Gone 2"), TEXT("t.Gone ?"), TEXT("t.Run a")})
	{
		SCOPED_TRACE(FString(Line).ToUtf8());
		EXPECT_FALSE(Type(Line));
	}
	EXPECT_FALSE(Manager->ProcessUserConsoleInput(nullptr, Out, nullptr));
	EXPECT_TRUE(Out.Lines.empty());
	// The unregistered variable can still be read through its old pointer, and "t.Gone 2" has not
	// changed it.
	EXPECT_EQ(Gone->GetInt(), 1);
	EXPECT_EQ(Runs, 0);
}

// A command with an unbound delegate makes the line return false although its name is registered,
// so false does not always mean an unknown name. Its help can still be printed.
TEST_F(ConsoleLineTest, CommandLineReturnsWhatTheCommandReturns)
{
	Manager->RegisterConsoleCommand(TEXT("t.Unbound"), TEXT("Help"), FConsoleCommandDelegate());
	EXPECT_FALSE(Type(TEXT("t.Unbound x")));
	EXPECT_TRUE(Type(TEXT("t.Unbound ?")));
	EXPECT_EQ(Out.Lines, std::vector<std::string>{"Help"});
}
