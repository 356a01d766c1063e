/*
 * Pins down how console variables store and convert values and when a set is accepted. Each
 * fixture test has its own standalone manager, so names such as t.Int can be used again in the
 * next test. A variable carries its kind, its default text and, inside its flags, a set-by field
 * that tells who set it last. That field decides whether the next set is accepted: a lower
 * priority is refused, which leaves value and field alone and writes a message to the engine log.
 * The tests set by text or by typed value and read back through the getters.
 */
#include "HAL/IConsoleManager.h"
#include "CoreGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{
	std::string U8(const FString& Text) { return Text.ToUtf8(); }

	class ConsoleVariableTest : public ::testing::Test
	{
	protected:
		TUniquePtr<IConsoleManager> Manager = IConsoleManager::CreateStandalone();

		// Masks out other flags such as cheat, so that only the priority is compared. Zero means
		// nothing has set the variable since registration.
		uint32 SetByOf(IConsoleObject* Object) const { return Object->GetFlags() & ECVF_SetByMask; }
	};

	// Captures what the engine log receives while it lives.
	class FLogCapture : public FOutputDevice
	{
	public:
		// The log is given a pointer to this object, so the destructor has to take it out again
		// before the object dies. Messages logged by anyone in between are captured too.
		FLogCapture() { GLog->AddOutputDevice(this); }
		~FLogCapture() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override { Lines.push_back(FString(Text).ToUtf8()); }
		std::vector<std::string> Lines;
	};
}

TEST_F(ConsoleVariableTest, RegistrationAloneLeavesTheSetByByteZero)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("t.Fresh"), 1, TEXT(""), ECVF_Cheat | ECVF_Scalability);
	ASSERT_NE(Variable, nullptr);
	EXPECT_EQ(static_cast<uint32>(Variable->GetFlags()), 0x41u);
	// The set-by field is the top byte, bits 24 to 31, so a value below 0x1000000 has it at zero.
	EXPECT_LT(static_cast<uint32>(Variable->GetFlags()), 0x1000000u);
}

// Of the three flags passed in, only read-only survives. A registration can therefore neither
// claim a priority that would refuse later sets nor start out as unregistered.
TEST_F(ConsoleVariableTest, RegistrationIgnoresSetByAndUnregisteredBitsInItsFlags)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("t.Odd"), 1, TEXT(""), ECVF_SetByConsole | ECVF_Unregistered | ECVF_ReadOnly);
	EXPECT_EQ(static_cast<uint32>(Variable->GetFlags()), static_cast<uint32>(ECVF_ReadOnly));
	EXPECT_TRUE(Manager->IsNameRegistered(TEXT("t.Odd")));
}

TEST_F(ConsoleVariableTest, SetOfLowerPriorityIsRefusedAndEqualOrHigherIsAccepted)
{
	struct FCase
	{
		const char* Name;
		EConsoleVariableFlags First;
		EConsoleVariableFlags Second;
		bool bSecondAccepted;
	};
	// Each row sets 1 and then 2, so the variable ends at 2 if the second set is accepted and at 1
	// if not. CodeAfterCode shows that an equal priority is enough.
	const FCase Cases[] = {
		{"ScalabilityAfterCode", ECVF_SetByCode, ECVF_SetByScalability, false},
		{"GameSettingAfterDeviceProfile", ECVF_SetByDeviceProfile, ECVF_SetByGameSetting, false},
		{"CommandlineAfterConsole", ECVF_SetByConsole, ECVF_SetByCommandline, false},
		{"ConstructorAfterScalability", ECVF_SetByScalability, ECVF_SetByConstructor, false},
		{"CodeAfterCode", ECVF_SetByCode, ECVF_SetByCode, true},
		{"ConsoleAfterScalability", ECVF_SetByScalability, ECVF_SetByConsole, true},
		{"ConsoleVariablesIniAfterGameOverride", ECVF_SetByGameOverride, ECVF_SetByConsoleVariablesIni, true},
		{"ProjectSettingAfterGameSetting", ECVF_SetByGameSetting, ECVF_SetByProjectSetting, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A name per row gives a fresh variable; a shared one would bring the priority of the row
		// before into the next.
		IConsoleVariable* Variable = Manager->RegisterConsoleVariable(*(FString(TEXT("t.")) + FString(Case.Name)), 0, TEXT(""), ECVF_Cheat);
		Variable->Set(TEXT("1"), Case.First);
		Variable->Set(TEXT("2"), Case.Second);
		EXPECT_EQ(Variable->GetInt(), Case.bSecondAccepted ? 2 : 1);
		// A refused set must leave the first setter on record, or a later set would be judged
		// against the wrong priority.
		EXPECT_EQ(SetByOf(Variable), static_cast<uint32>(Case.bSecondAccepted ? Case.Second : Case.First));
		// Changing the set-by field must not disturb the other flags in the same word.
		EXPECT_TRUE(Variable->TestFlags(ECVF_Cheat));
	}
}

// 2.5 set by the device profile stands against the int from scalability and the bool from the game
// setting. The command line ranks higher, so its int 7 is accepted and stored as 7.0.
TEST_F(ConsoleVariableTest, TypedSetsObeyTheSamePriority)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("t.Typed"), 0.0f, TEXT(""));
	Variable->Set(2.5f, ECVF_SetByDeviceProfile);
	Variable->Set(7, ECVF_SetByScalability);
	Variable->Set(true, ECVF_SetByGameSetting);
	EXPECT_EQ(Variable->GetFloat(), 2.5f);
	Variable->Set(7, ECVF_SetByCommandline);
	EXPECT_EQ(Variable->GetFloat(), 7.0f);
	EXPECT_EQ(SetByOf(Variable), static_cast<uint32>(ECVF_SetByCommandline));
}

TEST_F(ConsoleVariableTest, RefusedSetIsLoggedAndNotBroadcast)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("r.Refused"), 0, TEXT(""));
	int32 Broadcasts = 0;
	Variable->OnChangedDelegate().AddLambda([&Broadcasts](IConsoleVariable*) { ++Broadcasts; });
	Variable->Set(TEXT("1"), ECVF_SetByCode);
	// Setting the same value again still broadcasts, which is why two callbacks are expected for
	// two sets to 1.
	Variable->Set(TEXT("1"), ECVF_SetByCode);
	EXPECT_EQ(Broadcasts, 2);

	// Created only now, so that the captured lines can be compared with the one refusal that
	// follows.
	FLogCapture Log;
	Variable->Set(TEXT("2"), ECVF_SetByScalability);
	EXPECT_EQ(Broadcasts, 2);
	// Has to stop the test on failure, because the next check indexes the first line.
	ASSERT_EQ(Log.Lines.size(), 1u);
	EXPECT_EQ(Log.Lines[0], "Setting r.Refused to \"2\" by Scalability was refused: it was last set by Code, which has a higher priority. It stays \"1\".");
}

TEST_F(ConsoleVariableTest, DefaultTextIsTheRegisteredValueWhateverWasSetSince)
{
	struct FCase
	{
		const char* Kind;
		IConsoleVariable* Variable;
		const char* Default;
	};
	const FCase Cases[] = {
		{"bool", Manager->RegisterConsoleVariable(TEXT("t.DefaultBool"), false, TEXT("")), "false"},
		{"int", Manager->RegisterConsoleVariable(TEXT("t.DefaultInt"), -3, TEXT("")), "-3"},
		{"float", Manager->RegisterConsoleVariable(TEXT("t.DefaultFloat"), 0.1f, TEXT("")), "0.1"},
		{"string", Manager->RegisterConsoleVariable(TEXT("t.DefaultString"), TEXT(" a b "), TEXT("")), " a b "},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Kind);
		EXPECT_EQ(U8(Case.Variable->GetString()), Case.Default);
		// The two sets rise in priority, so both are accepted and the default is checked after
		// real changes.
		Case.Variable->Set(TEXT("1"), ECVF_SetByScalability);
		Case.Variable->Set(TEXT("2"), ECVF_SetByConsole);
		// Proves that the value moved away from the default; otherwise the next check could pass
		// on an unchanged variable.
		EXPECT_NE(U8(Case.Variable->GetString()), Case.Default);
		EXPECT_EQ(U8(Case.Variable->GetDefaultValue()), Case.Default);
	}
}

// Text that does not fit the kind is never an error. Numbers are read from the front up to the
// first character that does not belong, and text without a number gives zero.
TEST_F(ConsoleVariableTest, TextSetsReadTheValueTheWayItsKindReadsText)
{
	IConsoleVariable* Bool = Manager->RegisterConsoleVariable(TEXT("t.Bool"), false, TEXT(""));
	IConsoleVariable* Int = Manager->RegisterConsoleVariable(TEXT("t.Int"), 0, TEXT(""));
	IConsoleVariable* Float = Manager->RegisterConsoleVariable(TEXT("t.Float"), 0.0f, TEXT(""));
	IConsoleVariable* String = Manager->RegisterConsoleVariable(TEXT("t.String"), TEXT(""), TEXT(""));
	struct FCase
	{
		IConsoleVariable* Variable;
		const TCHAR* Text;
		const char* String;
	};
	// For ints "  -7 apples" gives -7, "1.9" gives 1, and 99999999999 is clamped to 2147483647.
	// Floats go to inf beyond their range and to 0.0 below it. The text
	// 1.00000005960464477539062501 lies just above 1 + 2^-24, halfway between 1 and the next float
	// 1 + 2^-23, so it must round up and prints as 1.0000001.
	const FCase Cases[] = {
		{Bool, TEXT("true"), "true"},
		{Bool, TEXT("Yes"), "true"},
		{Bool, TEXT("off"), "false"},
		{Bool, TEXT("2"), "true"},
		{Bool, TEXT("0"), "false"},
		{Int, TEXT("42"), "42"},
		{Int, TEXT("  -7 apples"), "-7"},
		{Int, TEXT("1.9"), "1"},
		{Int, TEXT("abc"), "0"},
		{Int, TEXT("99999999999"), "2147483647"},
		{Int, TEXT("-99999999999"), "-2147483648"},
		{Float, TEXT("0.25"), "0.25"},
		{Float, TEXT("+2.5"), "2.5"},
		{Float, TEXT("1e3"), "1000.0"},
		{Float, TEXT("-0.5x"), "-0.5"},
		{Float, TEXT("abc"), "0.0"},
		{Float, TEXT("1e999"), "inf"},
		{Float, TEXT("-1e999"), "-inf"},
		{Float, TEXT("1e-999"), "0.0"},
		{Float, TEXT("1e39"), "inf"},
		// The nearest float of the text itself: the largest float written to nine digits is above it as a
		// double, and a text just past a float midpoint rounds up, which rounding through a double loses.
		{Float, TEXT("3.40282347e+38"), "340282346638528859811704183484516925440.0"},
		{Float, TEXT("1.00000005960464477539062501"), "1.0000001"},
		{String, TEXT(" kept \"as\" is "), " kept \"as\" is "},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Text).ToUtf8());
		Case.Variable->Set(Case.Text, ECVF_SetByConsole);
		EXPECT_EQ(U8(Case.Variable->GetString()), Case.String);
	}
}

TEST_F(ConsoleVariableTest, ValuesReadAcrossKinds)
{
	IConsoleVariable* Bool = Manager->RegisterConsoleVariable(TEXT("t.Bool"), true, TEXT(""));
	IConsoleVariable* Int = Manager->RegisterConsoleVariable(TEXT("t.Int"), -4, TEXT(""));
	IConsoleVariable* Float = Manager->RegisterConsoleVariable(TEXT("t.Float"), 2.75f, TEXT(""));
	IConsoleVariable* String = Manager->RegisterConsoleVariable(TEXT("t.String"), TEXT("12.5abc"), TEXT(""));
	IConsoleVariable* Huge = Manager->RegisterConsoleVariable(TEXT("t.Huge"), 1e20f, TEXT(""));
	// Kept out of the table because NaN never equals itself, so the float comparison there would
	// fail. Only its int reading, 0, is checked.
	IConsoleVariable* NotANumber = Manager->RegisterConsoleVariable(TEXT("t.NaN"), std::numeric_limits<float>::quiet_NaN(), TEXT(""));
	struct FCase
	{
		IConsoleVariable* Variable;
		int32 Int;
		float Float;
		bool bBool;
	};
	// Reading as int cuts off the fraction, 2.75 to 2, and clamps what does not fit, 1e20 to
	// 2147483647. The string "12.5abc" is read from its leading number, giving 12, 12.5 and true.
	const FCase Cases[] = {
		{Bool, 1, 1.0f, true},
		{Int, -4, -4.0f, true},
		{Float, 2, 2.75f, true},
		{String, 12, 12.5f, true},
		{Huge, 2147483647, 1e20f, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Int);
		EXPECT_EQ(Case.Variable->GetInt(), Case.Int);
		EXPECT_EQ(Case.Variable->GetFloat(), Case.Float);
		EXPECT_EQ(Case.Variable->GetBool(), Case.bBool);
	}
	EXPECT_EQ(NotANumber->GetInt(), 0);
}

TEST_F(ConsoleVariableTest, TypedSetsConvertIntoTheVariablesKind)
{
	IConsoleVariable* Int = Manager->RegisterConsoleVariable(TEXT("t.Int"), 0, TEXT(""));
	IConsoleVariable* Bool = Manager->RegisterConsoleVariable(TEXT("t.Bool"), true, TEXT(""));
	IConsoleVariable* String = Manager->RegisterConsoleVariable(TEXT("t.String"), TEXT(""), TEXT(""));

	Int->Set(true);
	EXPECT_EQ(Int->GetInt(), 1);
	// Conversion cuts towards zero, so -3.9 becomes -3 and not -4.
	Int->Set(-3.9f);
	EXPECT_EQ(Int->GetInt(), -3);
	Int->Set(5e10f);
	EXPECT_EQ(Int->GetInt(), 2147483647);
	Bool->Set(0);
	EXPECT_FALSE(Bool->GetBool());
	// Must be true: the float is tested against zero itself, since going through an int would turn
	// 0.5 into 0.
	Bool->Set(0.5f);
	EXPECT_TRUE(Bool->GetBool());
	// A string variable stores the text form of a typed value, so false becomes "false" and not
	// "0".
	String->Set(1.5f);
	EXPECT_EQ(U8(String->GetString()), "1.5");
	String->Set(false);
	EXPECT_EQ(U8(String->GetString()), "false");
	String->Set(-12);
	EXPECT_EQ(U8(String->GetString()), "-12");
}

TEST_F(ConsoleVariableTest, EachObjectTellsItsKind)
{
	struct FCase
	{
		const char* Kind;
		IConsoleObject* Object;
		bool bBool, bInt, bFloat, bString, bVariable;
	};
	const FCase Cases[] = {
		{"bool", Manager->RegisterConsoleVariable(TEXT("k.Bool"), false, TEXT("")), true, false, false, false, true},
		{"int", Manager->RegisterConsoleVariable(TEXT("k.Int"), 0, TEXT("")), false, true, false, false, true},
		{"float", Manager->RegisterConsoleVariable(TEXT("k.Float"), 0.0f, TEXT("")), false, false, true, false, true},
		{"string", Manager->RegisterConsoleVariable(TEXT("k.String"), FString(TEXT("x")), TEXT("")), false, false, false, true, true},
		{"command", Manager->RegisterConsoleCommand(TEXT("k.Command"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {})), false, false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Kind);
		ASSERT_NE(Case.Object, nullptr);
		EXPECT_EQ(Case.Object->IsVariableBool(), Case.bBool);
		EXPECT_EQ(Case.Object->IsVariableInt(), Case.bInt);
		EXPECT_EQ(Case.Object->IsVariableFloat(), Case.bFloat);
		EXPECT_EQ(Case.Object->IsVariableString(), Case.bString);
		EXPECT_EQ(Case.Object->AsVariable() != nullptr, Case.bVariable);
		// A command is the exact opposite of a variable: one of the two casts gives null and the
		// other does not. The command row also answers no to all four kind questions.
		EXPECT_EQ(Case.Object->AsCommand() != nullptr, !Case.bVariable);
	}
}

TEST_F(ConsoleVariableTest, FlagsAndHelpCanBeChanged)
{
	IConsoleVariable* Variable = Manager->RegisterConsoleVariable(TEXT("t.Flags"), 0, TEXT("First help"), ECVF_Cheat);
	EXPECT_EQ(U8(Variable->GetHelp()), "First help");
	Variable->SetHelp(TEXT("Second help"));
	EXPECT_EQ(U8(Variable->GetHelp()), "Second help");
	// SetFlags replaces the flags passed at registration instead of adding to them, so cheat is
	// gone.
	Variable->SetFlags(ECVF_ReadOnly | ECVF_Scalability);
	EXPECT_FALSE(Variable->TestFlags(ECVF_Cheat));
	// TestFlags is true if any of the given bits is set: read-only alone is enough here, although
	// cheat is not set.
	EXPECT_TRUE(Variable->TestFlags(ECVF_Cheat | ECVF_ReadOnly));
	Variable->ClearFlags(ECVF_ReadOnly);
	EXPECT_EQ(static_cast<uint32>(Variable->GetFlags()), static_cast<uint32>(ECVF_Scalability));
}

TEST_F(ConsoleVariableTest, ReferencedVariableReadsAndWritesItsStorage)
{
	int32 Storage = 12;
	IConsoleVariable* Variable = Manager->RegisterConsoleVariableRef(TEXT("t.Ref"), Storage, TEXT(""));
	// The default text is taken from the storage at registration, so it stays "12" while the
	// storage moves on to 13 and 14.
	EXPECT_EQ(U8(Variable->GetDefaultValue()), "12");
	// Written directly, without Set; the variable sees it because it reads the storage on each
	// get.
	Storage = 13;
	EXPECT_EQ(Variable->GetInt(), 13);
	Variable->Set(TEXT("14"));
	EXPECT_EQ(Storage, 14);
	EXPECT_EQ(U8(Variable->GetDefaultValue()), "12");
}

TEST_F(ConsoleVariableTest, UnregisteredReferencedVariableNoLongerTouchesItsStorage)
{
	auto Storage = std::make_unique<FString>(TEXT("owned elsewhere"));
	IConsoleVariable* Variable = Manager->RegisterConsoleVariableRef(TEXT("t.RefGone"), *Storage, TEXT(""));
	Variable->Set(TEXT("last value"));
	// Has to come before the storage is freed. Unregistering leaves the variable with its own copy
	// of the last value and cuts its tie to the storage.
	Manager->UnregisterConsoleObject(Variable);
	Storage.reset();
	EXPECT_EQ(U8(Variable->GetString()), "last value");
	// The detached variable still accepts sets, which now go to its own copy.
	Variable->Set(TEXT("after"));
	EXPECT_EQ(U8(Variable->GetString()), "after");
}
