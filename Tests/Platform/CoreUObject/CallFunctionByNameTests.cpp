/*
 * Feeds console-style lines to CallFunctionByNameWithArguments and checks what was run and with
 * which arguments. The Call helper passes a line to one UTestThing, whose functions append a text
 * record to its Calls array. The tests then compare that array, the returned bool and the error
 * text in Output. Calls keeps growing within a test unless it is emptied, while Output starts
 * afresh with each call.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	class CallFunctionByNameTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Thing = NewObject<UTestThing>();
			// The fixed name lets a test address this object by path, as
			// /Engine/Transient.CallTarget.
			Target = NewObject<UTestTarget>(GetTransientPackage(), TEXT("CallTarget"));
		}
		void TearDown() override { CollectGarbage(); }

		bool Call(const TCHAR* Line, UObject* Executor = nullptr, bool bForce = false)
		{
			// The device appends what is logged to it, so without this an exact comparison would
			// also see the previous call's message.
			Output.Empty();
			return Thing->CallFunctionByNameWithArguments(Line, Output, Executor, bForce);
		}

		UTestThing* Thing = nullptr;
		UTestTarget* Target = nullptr;
		FStringOutputDevice Output;
	};

	TEST_F(CallFunctionByNameTest, ArgumentsSplitLikeConsoleTokens)
	{
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* Call;
		};
		// The expected text follows the C++ literal's own unescaping. The Fly 6 line really reads
		// "C:\\dir\\file" in quotes and yields C:\dir\file, since a quoted double backslash
		// becomes one. Unquoted (Fly 7), or before an ordinary character (Fly 8), a backslash
		// stays as it is.
		const FCase Cases[] = {
			{TEXT("Fly 3 hello"), TEXT("Fly 3 [hello]")},
			{TEXT("fly   4   \"two words\""), TEXT("Fly 4 [two words]")},
			{TEXT("Fly 5 \"say \\\"hi\\\"\""), TEXT("Fly 5 [say \"hi\"]")},
			{TEXT("Fly 6 \"C:\\\\dir\\\\file\""), TEXT("Fly 6 [C:\\dir\\file]")},
			{TEXT("Fly 7 C:\\dir"), TEXT("Fly 7 [C:\\dir]")},
			{TEXT("Fly 8 \"back\\slash kept\""), TEXT("Fly 8 [back\\slash kept]")},
			{TEXT("Fly 9 a\"b c\"d"), TEXT("Fly 9 [ab cd]")},
			{TEXT("Fly 10 \"\""), TEXT("Fly 10 []")},
			{TEXT("Fly 11"), TEXT("Fly 11 []")},
			{TEXT("Fly \"12\" \"unclosed quote"), TEXT("Fly 12 [unclosed quote]")},
			{TEXT("Fly\t13\u3000ideographic"), TEXT("Fly 13 [ideographic]")},
		};
		for (const FCase& Case : Cases)
		{
			Thing->Calls.Empty();
			EXPECT_TRUE(Call(Case.Line)) << FString(Case.Line).ToUtf8();
			EXPECT_EQ(Thing->Calls, TArray<FString>({Case.Call})) << FString(Case.Line).ToUtf8();
		}
	}

	TEST_F(CallFunctionByNameTest, ALastStringParameterTakesTheRestOfTheLineAsTyped)
	{
		// Several remaining tokens are taken raw, with inner quotes kept and the outer spaces
		// trimmed. A single quoted token, as in the next call, loses its quotes.
		EXPECT_TRUE(Call(TEXT("Say   several words \"and quotes\"  ")));
		EXPECT_TRUE(Call(TEXT("Say \"one quoted token\"")));
		EXPECT_TRUE(Call(TEXT("Fly 1 giveall weapons")));
		EXPECT_EQ(Thing->Calls, TArray<FString>({TEXT("Say [several words \"and quotes\"]"), TEXT("Say [one quoted token]"), TEXT("Fly 1 [giveall weapons]")}));
	}

	TEST_F(CallFunctionByNameTest, NonExecFunctionsAreRefusedUnlessForced)
	{
		// Hush is registered without FUNC_Exec, so the call is refused silently: false, no record
		// and no message.
		EXPECT_FALSE(Call(TEXT("Hush")));
		EXPECT_TRUE(Thing->Calls.IsEmpty());
		EXPECT_TRUE(Output.IsEmpty());
		EXPECT_TRUE(Call(TEXT("Hush"), nullptr, true));
		EXPECT_EQ(Thing->Calls, TArray<FString>({TEXT("Hush")}));
	}

	TEST_F(CallFunctionByNameTest, MissingFunctionsAndEmptyLinesReportFalse)
	{
		EXPECT_FALSE(Call(TEXT("NoSuchFunction 1 2")));
		EXPECT_FALSE(Call(TEXT("")));
		EXPECT_FALSE(Call(TEXT("   ")));
		EXPECT_FALSE(Call(TEXT("\"\" 1")));
		EXPECT_TRUE(Output.IsEmpty());
	}

	TEST_F(CallFunctionByNameTest, ArgumentsThatDoNotImportFailTheCallAndSayWhich)
	{
		EXPECT_FALSE(Call(TEXT("Fly fast hello")));
		// The cast selects the device's FString base, which makes this a plain string comparison.
		EXPECT_EQ(static_cast<FString&>(Output), FString(TEXT("Bad argument 'fast' for parameter Speed of Fly: 'fast' is not a valid int32")));
		EXPECT_FALSE(Call(TEXT("Paint Purple Here")));
		EXPECT_EQ(static_cast<FString&>(Output), FString(TEXT("Bad argument 'Purple' for parameter NewColor of Paint: 'Purple' is not a valid ETestColor")));
		EXPECT_FALSE(Call(TEXT("Fly")));
		EXPECT_EQ(static_cast<FString&>(Output), FString(TEXT("Missing argument for parameter Speed of Fly")));
		// Level is a uint8, so 300 does not fit its maximum of 255.
		EXPECT_FALSE(Call(TEXT("Grant 300 None")));
		EXPECT_TRUE(Thing->Calls.IsEmpty());
	}

	TEST_F(CallFunctionByNameTest, MissingArgumentsTakeTheirDeclaredDefaults)
	{
		// The default comes from the CPP_Default_Factor metadata in the registration. Speed of Fly
		// has none, which is why a bare "Fly" fails.
		EXPECT_TRUE(Call(TEXT("Scale")));
		EXPECT_TRUE(Call(TEXT("Scale 5")));
		EXPECT_EQ(Thing->Calls, TArray<FString>({TEXT("Scale 2"), TEXT("Scale 5")}));
	}

	TEST_F(CallFunctionByNameTest, TheExecutorFillsAFirstObjectParameterOfItsClass)
	{
		// Target fits Aim's first parameter, so 45 goes to Angle. In the third call the executor
		// is a UTestThing, which does not fit, and the text "None" supplies a null target instead.
		EXPECT_TRUE(Call(TEXT("Aim 45"), Target));
		EXPECT_TRUE(Call(TEXT("Aim /Engine/Transient.CallTarget 30")));
		EXPECT_TRUE(Call(TEXT("Aim None 15"), Thing));
		EXPECT_EQ(Thing->Calls, TArray<FString>({TEXT("Aim CallTarget 45"), TEXT("Aim CallTarget 30"), TEXT("Aim None 15")}));
	}

	TEST_F(CallFunctionByNameTest, EnumsAndNamesImportFromTheirText)
	{
		EXPECT_TRUE(Call(TEXT("Paint green \"The Wall\"")));
		EXPECT_EQ(Thing->Color, ETestColor::Green);
		EXPECT_EQ(Thing->Calls, TArray<FString>({TEXT("Paint ETestColor::Green The Wall")}));
	}
}
