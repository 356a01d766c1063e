/*
 * Checks how console objects described as text become live ones: a table is parsed into rows, a
 * variable's kind is inferred from its default, and a set registers the rows with the process-wide
 * console manager. The parsing tests work on text alone, while the registration tests look objects
 * up in the manager by name, as the game would. Registered names last only as long as their set,
 * so each test that registers keeps its set local, and the lookups have to happen while that set
 * still holds the objects.
 */
#include "QelGameConsoleObjects.h"

#include "EngineTypePrinters.h"
#include "HAL/IConsoleManager.h"
#include "ShowFlags.h"
#include "Stats/Stats2.h"

#include <gtest/gtest.h>

#include <string>

using QelGame::EConsoleObjectKind;

namespace
{
	// Shared by the tests here because loading the engine's table also fills the show flag and
	// stat group names, which are process-wide. TearDown runs after the test body has returned, so
	// a local set has already been destroyed by then.
	class EngineConsoleObjects : public ::testing::Test
	{
	protected:
		void TearDown() override
		{
			// Without these two resets, the names one test loads would still be there for the
			// next, and the exact counts of flags and groups checked below would depend on test
			// order.
			FEngineShowFlags::ResetShowFlagNames();
			FStatGroupGameThreadNotifier::Get().ResetStatGroupNames();
		}

		// Gives null for a name that is not registered. Several tests dereference the result
		// directly, so they depend on the registration checks before them having passed.
		static IConsoleVariable* Variable(const TCHAR* Name) { return IConsoleManager::Get().FindConsoleVariable(Name); }
	};

	// Kinds are compared as words so that a failed check shows "int" against "float" rather than
	// two numbers. A new kind needs its own case, or it comes out as "?" and two such kinds would
	// compare equal.
	const char* KindName(EConsoleObjectKind Kind)
	{
		switch (Kind)
		{
		case EConsoleObjectKind::Command: return "command";
		case EConsoleObjectKind::Bool: return "bool";
		case EConsoleObjectKind::Int: return "int";
		case EConsoleObjectKind::Float: return "float";
		case EConsoleObjectKind::String: return "string";
		}
		return "?";
	}
}

TEST_F(EngineConsoleObjects, AVariablesKindFollowsFromItsDefault)
{
	struct FCase
	{
		const TCHAR* Default;
		EConsoleObjectKind Kind;
	};
	// The int range is that of int32: 2147483647 is still an int, and 2147483648, one more,
	// becomes a float. A number has to fill the whole text, so "24000fps" and the hexadecimal id
	// starting with 7 are strings despite their leading digits. "inf" and "nan" are strings too,
	// although C's number parsing would accept them.
	const FCase Cases[] = {
		{TEXT("true"), EConsoleObjectKind::Bool},
		{TEXT("False"), EConsoleObjectKind::Bool},
		{TEXT("0"), EConsoleObjectKind::Int},
		{TEXT("1"), EConsoleObjectKind::Int},
		{TEXT("-1"), EConsoleObjectKind::Int},
		{TEXT("2147483647"), EConsoleObjectKind::Int},
		{TEXT("-2147483648"), EConsoleObjectKind::Int},
		{TEXT("2147483648"), EConsoleObjectKind::Float},
		{TEXT("0.5"), EConsoleObjectKind::Float},
		{TEXT("1e-05"), EConsoleObjectKind::Float},
		{TEXT("1.04858e+06"), EConsoleObjectKind::Float},
		{TEXT(".25"), EConsoleObjectKind::Float},
		{TEXT(""), EConsoleObjectKind::String},
		{TEXT("inf"), EConsoleObjectKind::String},
		{TEXT("nan"), EConsoleObjectKind::String},
		{TEXT("24000fps"), EConsoleObjectKind::String},
		{TEXT("X=20, Y=0, Z=5"), EConsoleObjectKind::String},
		{TEXT("7D4B98092FAC4A6B964ECF72D8279EF8"), EConsoleObjectKind::String},
		{TEXT("None"), EConsoleObjectKind::String},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(KindName(QelGame::InferVariableKind(Case.Default)), KindName(Case.Kind)) << FString(Case.Default).ToUtf8();
	}
}

TEST_F(EngineConsoleObjects, TheTableReadsRowByRowKeepingEmptyFields)
{
	// Five lines give three rows: the header and the blank line yield none. The abtest row has two
	// tabs in a row, so its default is empty and its help stays in the fourth field.
	const FString Text = TEXT("kind\tname\tdefault\thelp\n"
							  "command\tabtest\t\tRuns two commands.\n"
							  "\n"
							  "variable\tr.Mode\t2\t\n"
							  "variable\tr.Path\t\tWhere to write.\r\n");
	TArray<QelGame::FConsoleObjectRow> Rows;
	FString Error;
	ASSERT_TRUE(QelGame::ParseConsoleObjectTable(Text, Rows, Error)) << Error.ToUtf8();
	ASSERT_EQ(Rows.Num(), 3);
	EXPECT_STREQ(KindName(Rows[0].Kind), "command");
	EXPECT_EQ(Rows[0].Name, FString(TEXT("abtest")));
	EXPECT_EQ(Rows[0].Help, FString(TEXT("Runs two commands.")));
	// The table says only "variable"; int comes from the default "2", and the empty default of
	// r.Path makes that one a string.
	EXPECT_STREQ(KindName(Rows[1].Kind), "int");
	EXPECT_EQ(Rows[1].Default, FString(TEXT("2")));
	EXPECT_TRUE(Rows[1].Help.IsEmpty());
	EXPECT_STREQ(KindName(Rows[2].Kind), "string");
	EXPECT_TRUE(Rows[2].Default.IsEmpty());
	// This row ends in a carriage return and a line feed, and neither may end up in the help.
	EXPECT_EQ(Rows[2].Help, FString(TEXT("Where to write.")));
}

TEST_F(EngineConsoleObjects, AMalformedTableIsRefusedWithTheLineAtFault)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Error;
	};
	const FCase Cases[] = {
		{TEXT(""), TEXT("the table is empty")},
		{TEXT("name\tkind\tdefault\thelp\n"), TEXT("line 1: expected the header \"kind, name, default, help\"")},
		{TEXT("kind\tname\tdefault\thelp\nvariable\tr.Mode\t2\n"), TEXT("line 2: expected four tab-separated fields with a name")},
		{TEXT("kind\tname\tdefault\thelp\nvariable\t\t2\thelp\n"), TEXT("line 2: expected four tab-separated fields with a name")},
		{TEXT("kind\tname\tdefault\thelp\n\nsetting\tr.Mode\t2\thelp\n"), TEXT("line 3: unknown kind \"setting\"")},
		{TEXT("kind\tname\tdefault\thelp\r\n\r\nvariable\tr.Mode\t2\r\n"), TEXT("line 3: expected four tab-separated fields with a name")},
	};
	for (const FCase& Case : Cases)
	{
		TArray<QelGame::FConsoleObjectRow> Rows;
		FString Error;
		EXPECT_FALSE(QelGame::ParseConsoleObjectTable(Case.Text, Rows, Error));
		EXPECT_EQ(Error, FString(Case.Error));
		EXPECT_TRUE(Rows.IsEmpty());
	}
}

TEST_F(EngineConsoleObjects, ASetRegistersUnderItsModuleSkipsTakenNamesAndFreesItsNamesWhenItGoes)
{
	// The last row repeats the first name in other case and with default 4. Names are compared
	// ignoring case, so five of the six rows register, and the value 3 read back below shows that
	// the first one wins.
	TArray<QelGame::FConsoleObjectRow> Rows = {
		{EConsoleObjectKind::Int, TEXT("qeltest.Count"), TEXT("3"), TEXT("How many.")},
		{EConsoleObjectKind::Float, TEXT("qeltest.Scale"), TEXT("0.25"), TEXT("")},
		{EConsoleObjectKind::Bool, TEXT("qeltest.Enabled"), TEXT("TRUE"), TEXT("")},
		{EConsoleObjectKind::String, TEXT("qeltest.Path"), TEXT(""), TEXT("")},
		{EConsoleObjectKind::Command, TEXT("qeltest.Run"), TEXT(""), TEXT("Runs it.")},
		{EConsoleObjectKind::Int, TEXT("QELTEST.COUNT"), TEXT("4"), TEXT("The same name again.")},
	};
	{
		// The inner scope ends the set's life before the test does, so that the lookups after it
		// can see the names gone.
		QelGame::FConsoleObjectSet Set;
		EXPECT_EQ(Set.Register(Rows, TEXT("Engine")), 5);
		EXPECT_EQ(Set.Num(), 5);
		EXPECT_EQ(Set.GetSkipped(), TArray<FString>({TEXT("QELTEST.COUNT")}));

		EXPECT_EQ(Variable(TEXT("qeltest.Count"))->GetString(), FString(TEXT("3")));
		EXPECT_EQ(FString(Variable(TEXT("qeltest.Count"))->GetHelp()), FString(TEXT("How many.")));
		EXPECT_TRUE(Variable(TEXT("qeltest.Scale"))->IsVariableFloat());
		EXPECT_EQ(Variable(TEXT("qeltest.Scale"))->GetString(), FString(TEXT("0.25")));
		EXPECT_TRUE(Variable(TEXT("qeltest.Enabled"))->IsVariableBool());
		EXPECT_TRUE(Variable(TEXT("qeltest.Enabled"))->GetBool());
		EXPECT_TRUE(Variable(TEXT("qeltest.Path"))->IsVariableString());
		IConsoleObject* Command = IConsoleManager::Get().FindConsoleObject(TEXT("qeltest.Run"));
		ASSERT_NE(Command, nullptr);
		ASSERT_NE(Command->AsCommand(), nullptr);
		EXPECT_EQ(Command->GetRegisteringModuleName(), FString(TEXT("Engine")));

		FStringOutputDevice Output;
		EXPECT_TRUE(Command->AsCommand()->Execute({TEXT("now")}, nullptr, Output));
		EXPECT_EQ(FString(Output), FString(TEXT("qeltest.Run is an engine command that this engine stand-in does not run.")));
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("qeltest.Count")), nullptr);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("qeltest.Run")), nullptr);
}

TEST_F(EngineConsoleObjects, TheEnginesTableLoadsEveryObjectWithItsKindDefaultHelpAndModule)
{
	QelGame::FConsoleObjectSet Set;
	FString Error;
	ASSERT_TRUE(QelGame::LoadEngineConsoleObjects(Set, Error)) << Error.ToUtf8();
	// Nothing is skipped, so this is also the number of rows in the table: adding or removing a
	// row there means changing it here.
	EXPECT_EQ(Set.Num(), 7208);
	EXPECT_TRUE(Set.GetSkipped().IsEmpty());

	IConsoleVariable* ScreenPercentage = Variable(TEXT("r.ScreenPercentage"));
	ASSERT_NE(ScreenPercentage, nullptr);
	EXPECT_TRUE(ScreenPercentage->IsVariableInt());
	EXPECT_EQ(ScreenPercentage->GetString(), FString(TEXT("100")));
	EXPECT_EQ(ScreenPercentage->GetRegisteringModuleName(), FString(TEXT("Engine")));
	EXPECT_TRUE(Variable(TEXT("a.AccumulateLocalSpaceAdditivePose.ISPC"))->IsVariableBool());
	// Variables carry the engine's own English help where it was found.
	EXPECT_EQ(FString(Variable(TEXT("a.AccumulateLocalSpaceAdditivePose.ISPC"))->GetHelp()), FString(TEXT("Whether to use ISPC optimizations for accumulating local space additive pose")));
	EXPECT_TRUE(Variable(TEXT("a.AnimNode.LegIK.PullDistribution"))->IsVariableFloat());
	EXPECT_TRUE(Variable(TEXT("a.Sharing.ScalabilityPlatform"))->IsVariableString());
	// The largest int32 survives loading as an integer; read as a float it would be rounded to
	// 2147483648.
	EXPECT_EQ(Variable(TEXT("ai.nav.GNavmeshDebugTileX"))->GetInt(), 2147483647);

	IConsoleObject* Abtest = IConsoleManager::Get().FindConsoleObject(TEXT("abtest"));
	ASSERT_NE(Abtest, nullptr);
	ASSERT_NE(Abtest->AsCommand(), nullptr);
	EXPECT_EQ(FString(Abtest->GetHelp()), FString(TEXT("Provide two console commands or 'stop' to stop the abtest. Frames are timed with the two options, logging results over time.")));

	// The ShowFlag.* variables name the show flags, in file order.
	const TArray<FString>& Flags = FEngineShowFlags::GetShowFlagNames();
	EXPECT_EQ(Flags.Num(), 215);
	EXPECT_EQ(Flags[0], FString(TEXT("ActorColoration")));
	EXPECT_EQ(Flags.Last(), FString(TEXT("Wireframe")));
	EXPECT_EQ(FStatGroupGameThreadNotifier::Get().StatGroupNames.Num(), QelGame::SampleStatGroups().Num());
	EXPECT_TRUE(FStatGroupGameThreadNotifier::Get().StatGroupNames.Contains(FName(TEXT("STATGROUP_Game"))));

	// Frees the names while the set itself lives on, where the earlier test relied on its
	// destruction.
	Set.Reset();
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("r.ScreenPercentage")), nullptr);
}

TEST_F(EngineConsoleObjects, AMissingTableLoadsNothing)
{
	QelGame::FConsoleObjectSet Set;
	FString Error;
	// The explicit path replaces the default table, and the error repeats it so that the reader
	// knows which file was tried.
	EXPECT_FALSE(QelGame::LoadEngineConsoleObjects(Set, Error, TEXT("/nonexistent/engine-console-objects.tsv")));
	EXPECT_EQ(Error, FString(TEXT("cannot read /nonexistent/engine-console-objects.tsv")));
	EXPECT_EQ(Set.Num(), 0);
}
