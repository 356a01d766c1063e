/*
 * Checks how property values are read from text and written back. FTextCarrier has one field for
 * each kind of value, registered under the names that the cases use. Most tests are tables for
 * RunCases, which imports a text into a new carrier and compares the exported text, so one case
 * checks both directions. The tests at the end cover what the tables can't show: values after a
 * failed import, where a direct import stops, quoting, and whole structs.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

// The defaults matter: WholeStructsExportEveryField spells out nearly all of them, so a new field
// or a changed default alters its expected text.
USTRUCT()
struct FTextCarrier
{
	GENERATED_BODY()

	bool Bool = false;
	int8 Int8 = 0;
	uint8 UInt8 = 0;
	int16 Int16 = 0;
	uint16 UInt16 = 0;
	int32 Int32 = 0;
	uint32 UInt32 = 0;
	int64 Int64 = 0;
	uint64 UInt64 = 0;
	float Float = 0.0f;
	double Double = 0.0;
	FString String;
	FName Name;
	FText Text;
	ETestColor Color = ETestColor::Red;
	ETestSigned Signed = ETestSigned::High;
	FTestPair Pair;
	TArray<int32> Numbers;
	// Unset by default, which exports as nothing at all, not even a pair of quotes.
	TOptional<FString> Maybe;
	TMap<FString, int32> Scores;
	TSet<FName> Tags;
	TObjectPtr<UTestTarget> Target;
	TSubclassOf<UTestTarget> TargetClass;
	TSoftObjectPtr<UTestTarget> SoftTarget;
	FSoftObjectPath Path;
	FLinearColor Tint;
};

// The order of registration is the order in which the whole struct is exported, and the names are
// those passed to Field.
IMPLEMENT_STRUCT(FTextCarrier)
{
	Struct.Property(TEXT("Bool"), &ThisStruct::Bool);
	Struct.Property(TEXT("Int8"), &ThisStruct::Int8);
	Struct.Property(TEXT("UInt8"), &ThisStruct::UInt8);
	Struct.Property(TEXT("Int16"), &ThisStruct::Int16);
	Struct.Property(TEXT("UInt16"), &ThisStruct::UInt16);
	Struct.Property(TEXT("Int32"), &ThisStruct::Int32);
	Struct.Property(TEXT("UInt32"), &ThisStruct::UInt32);
	Struct.Property(TEXT("Int64"), &ThisStruct::Int64);
	Struct.Property(TEXT("UInt64"), &ThisStruct::UInt64);
	Struct.Property(TEXT("Float"), &ThisStruct::Float);
	Struct.Property(TEXT("Double"), &ThisStruct::Double);
	Struct.Property(TEXT("String"), &ThisStruct::String);
	Struct.Property(TEXT("Name"), &ThisStruct::Name);
	Struct.Property(TEXT("Text"), &ThisStruct::Text);
	Struct.Property(TEXT("Color"), &ThisStruct::Color);
	Struct.Property(TEXT("Signed"), &ThisStruct::Signed);
	Struct.Property(TEXT("Pair"), &ThisStruct::Pair);
	Struct.Property(TEXT("Numbers"), &ThisStruct::Numbers);
	Struct.Property(TEXT("Maybe"), &ThisStruct::Maybe);
	Struct.Property(TEXT("Scores"), &ThisStruct::Scores);
	Struct.Property(TEXT("Tags"), &ThisStruct::Tags);
	Struct.Property(TEXT("Target"), &ThisStruct::Target);
	Struct.Property(TEXT("TargetClass"), &ThisStruct::TargetClass);
	Struct.Property(TEXT("SoftTarget"), &ThisStruct::SoftTarget);
	Struct.Property(TEXT("Path"), &ThisStruct::Path);
	Struct.Property(TEXT("Tint"), &ThisStruct::Tint);
}

namespace
{
	// One import attempt. Exported is the text expected when the value is written again, which can
	// differ from the input: 1e3 comes back as 1000.0.
	struct FImportCase
	{
		const TCHAR* Field;
		// Owns its text, unlike the other members, because some cases build it at run time, such
		// as a name one character over the limit.
		FString Text;
		// Empty when the import must fail.
		const TCHAR* Exported;
		// Null leaves the message unchecked.
		const TCHAR* Error = nullptr;
	};

	class PropertyTextTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The object names are part of the expected texts, since cases refer to these objects
			// by path, as in /Engine/Transient.TextTarget.
			Target = NewObject<UTestTarget>(GetTransientPackage(), TEXT("TextTarget"));
			// Has a class that does not fit UTestTarget, for the case where the path is found but
			// the reference must be refused.
			Other = NewObject<UTestThing>(GetTransientPackage(), TEXT("TextOther"));
		}
		void TearDown() override { CollectGarbage(); }

		static FProperty* Field(const TCHAR* Name) { return FTextCarrier::StaticStruct()->FindPropertyByName(Name); }

		// Uses a new carrier for each case, so no case sees what an earlier one wrote.
		void RunCases(const TArray<FImportCase>& Cases)
		{
			for (const FImportCase& Case : Cases)
			{
				// Names the case in failure messages, since all cases share the expectations
				// below.
				SCOPED_TRACE(FString(Case.Field).ToUtf8() + " <- " + Case.Text.ToUtf8());
				FTextCarrier Carrier;
				FProperty* Property = Field(Case.Field);
				ASSERT_NE(Property, nullptr);
				void* Value = Property->ContainerPtrToValuePtr<void>(&Carrier);
				FString Error;
				const bool bImported = Property->TryImportText(Case.Text, Value, nullptr, &Error);
				// A null Exported is what marks an expected failure. An empty text counts as
				// success, and the export is then compared with it.
				EXPECT_EQ(bImported, Case.Exported != nullptr);
				if (Case.Exported)
				{
					FString Exported;
					Property->ExportTextItem_Direct(Exported, Value, nullptr, nullptr, PPF_None);
					EXPECT_EQ(Exported, FString(Case.Exported));
				}
				if (Case.Error)
				{
					EXPECT_EQ(Error, FString(Case.Error));
				}
			}
		}

		UTestTarget* Target = nullptr;
		UTestThing* Other = nullptr;
	};

	TEST_F(PropertyTextTest, BoolsReadTheUsualWordsAndRefuseOthers)
	{
		// Whichever word was read, the export is True or False. Of the numbers only 0 and 1 are
		// words for a bool, so 2 is refused and not taken as true.
		RunCases({
			{TEXT("Bool"), TEXT("true"), TEXT("True")},
			{TEXT("Bool"), TEXT("FALSE"), TEXT("False")},
			{TEXT("Bool"), TEXT("1"), TEXT("True")},
			{TEXT("Bool"), TEXT("0"), TEXT("False")},
			{TEXT("Bool"), TEXT("Yes"), TEXT("True")},
			{TEXT("Bool"), TEXT("no"), TEXT("False")},
			{TEXT("Bool"), TEXT("maybe"), nullptr, TEXT("'maybe' is not a valid bool")},
			{TEXT("Bool"), TEXT("2"), nullptr},
			{TEXT("Bool"), TEXT(""), nullptr},
		});
	}

	TEST_F(PropertyTextTest, IntegersAcceptTheirWholeRangeAndRefuseOverflowPerWidth)
	{
		// Each width is tried at its limits and just beyond. Int8 takes -128 and 127 but refuses
		// 128, which would become -128 if it were simply cut down to 8 bits. The last case has 23
		// digits, more than 64 bits can hold, so the overflow has to be noticed while the digits
		// are being read.
		RunCases({
			{TEXT("Int8"), TEXT("-128"), TEXT("-128")},
			{TEXT("Int8"), TEXT("127"), TEXT("127")},
			{TEXT("Int8"), TEXT("128"), nullptr, TEXT("'128' is not a valid int8")},
			{TEXT("Int8"), TEXT("-129"), nullptr},
			{TEXT("UInt8"), TEXT("255"), TEXT("255")},
			{TEXT("UInt8"), TEXT("256"), nullptr, TEXT("'256' is not a valid uint8")},
			{TEXT("UInt8"), TEXT("-1"), nullptr},
			{TEXT("Int16"), TEXT("-32768"), TEXT("-32768")},
			{TEXT("Int16"), TEXT("32768"), nullptr},
			{TEXT("UInt16"), TEXT("65535"), TEXT("65535")},
			{TEXT("UInt16"), TEXT("65536"), nullptr},
			{TEXT("Int32"), TEXT("-2147483648"), TEXT("-2147483648")},
			{TEXT("Int32"), TEXT("2147483647"), TEXT("2147483647")},
			{TEXT("Int32"), TEXT("2147483648"), nullptr},
			{TEXT("UInt32"), TEXT("4294967295"), TEXT("4294967295")},
			{TEXT("UInt32"), TEXT("4294967296"), nullptr},
			{TEXT("Int64"), TEXT("-9223372036854775808"), TEXT("-9223372036854775808")},
			{TEXT("Int64"), TEXT("9223372036854775807"), TEXT("9223372036854775807")},
			{TEXT("Int64"), TEXT("9223372036854775808"), nullptr},
			{TEXT("UInt64"), TEXT("18446744073709551615"), TEXT("18446744073709551615")},
			{TEXT("UInt64"), TEXT("18446744073709551616"), nullptr},
			{TEXT("UInt64"), TEXT("99999999999999999999999"), nullptr},
		});
	}

	TEST_F(PropertyTextTest, IntegersRefuseJunk)
	{
		// Blanks around the number and a leading plus are accepted and don't come back on export.
		// In "1 2" the 1 is read and the rest is reported as unexpected text, while "12abc" is
		// refused as one word. The last case is an Arabic-Indic digit one: only ASCII digits
		// count.
		RunCases({
			{TEXT("Int32"), TEXT(" +42 "), TEXT("42")},
			{TEXT("Int32"), TEXT("-0"), TEXT("0")},
			{TEXT("Int32"), TEXT("12abc"), nullptr, TEXT("'12abc' is not a valid int32")},
			{TEXT("Int32"), TEXT("1.5"), nullptr},
			{TEXT("Int32"), TEXT("0x10"), nullptr},
			{TEXT("Int32"), TEXT("+"), nullptr},
			{TEXT("Int32"), TEXT(""), nullptr, TEXT("'' is not a valid int32")},
			{TEXT("Int32"), TEXT("1 2"), nullptr, TEXT("Unexpected text after the value: '2'")},
			{TEXT("Int32"), TEXT("\u0661"), nullptr},
		});
	}

	TEST_F(PropertyTextTest, FloatsRoundTripTheirShortestText)
	{
		// Export writes the shortest text that reads back as the same value, with .0 added to
		// whole numbers, so -2 becomes -2.0. A float 0.1 must not show the extra digits it would
		// have as a double. 1e39 is above the largest float, about 3.4e38, and is refused although
		// a double could hold it; 1e400 is too large even for a double.
		RunCases({
			{TEXT("Float"), TEXT("1.5"), TEXT("1.5")},
			{TEXT("Float"), TEXT("0.1"), TEXT("0.1")},
			{TEXT("Float"), TEXT("-2"), TEXT("-2.0")},
			{TEXT("Float"), TEXT("1e3"), TEXT("1000.0")},
			{TEXT("Float"), TEXT("1e39"), nullptr, TEXT("'1e39' is not a valid float")},
			{TEXT("Float"), TEXT("abc"), nullptr},
			{TEXT("Float"), TEXT("1.5f"), nullptr},
			{TEXT("Double"), TEXT("0.1"), TEXT("0.1")},
			{TEXT("Double"), TEXT("+3.25"), TEXT("3.25")},
			{TEXT("Double"), TEXT("1e308"), TEXT("1e+308")},
			{TEXT("Double"), TEXT("1e400"), nullptr},
			{TEXT("Double"), TEXT("1..2"), nullptr},
		});
	}

	TEST_F(PropertyTextTest, TextsTakeTheWholeInputAndNamesAreBounded)
	{
		// Strings keep everything, outer blanks and quotes included, where numbers have their
		// blanks trimmed. An empty name reads as None. The last two cases sit at the longest
		// allowed name and one character above it; the longer one is refused, not cut.
		RunCases({
			{TEXT("String"), TEXT("hello world"), TEXT("hello world")},
			{TEXT("String"), TEXT("  spaced \"quoted\"  "), TEXT("  spaced \"quoted\"  ")},
			{TEXT("String"), TEXT(""), TEXT("")},
			{TEXT("Text"), TEXT("shown text"), TEXT("shown text")},
			{TEXT("Name"), TEXT("Some_Name"), TEXT("Some_Name")},
			{TEXT("Name"), TEXT(""), TEXT("None")},
			{TEXT("Name"), FString::ChrN(FName::MaxLength, TEXT('n')), *FString::ChrN(FName::MaxLength, TEXT('n'))},
			{TEXT("Name"), FString::ChrN(FName::MaxLength + 1, TEXT('n')), nullptr, TEXT("A name has at most 1023 characters")},
		});
	}

	TEST_F(PropertyTextTest, EnumerationsReadShortAndQualifiedNamesAndValidValues)
	{
		// Names match without regard to case and with or without the enumeration's own name in
		// front, and export as the short, registered spelling. A number is accepted only if an
		// enumerator has that value: 2 gives Blue and -5 gives Low, but 7 and 99 are refused.
		RunCases({
			{TEXT("Color"), TEXT("Green"), TEXT("Green")},
			{TEXT("Color"), TEXT("blue"), TEXT("Blue")},
			{TEXT("Color"), TEXT("ETestColor::Red"), TEXT("Red")},
			{TEXT("Color"), TEXT("2"), TEXT("Blue")},
			{TEXT("Color"), TEXT("Purple"), nullptr, TEXT("'Purple' is not a valid ETestColor")},
			{TEXT("Color"), TEXT("7"), nullptr},
			{TEXT("Signed"), TEXT("-5"), TEXT("Low")},
			{TEXT("Signed"), TEXT("High"), TEXT("High")},
			{TEXT("Signed"), TEXT("99"), nullptr},
		});
	}

	TEST_F(PropertyTextTest, StructsReadNamedFieldsAndRefuseUnknownOnes)
	{
		// Fields that the text leaves out keep their defaults, so (key=plain) still exports
		// Count=0 and Target=None. Quotes keep the comma in "a,b" from ending the field. An error
		// inside a field comes up unchanged, which is why (Count=x) reports the int32 message.
		// Path is written as plain text and not as a list of fields.
		RunCases({
			{TEXT("Pair"), TEXT("(Key=\"a,b\", Count=3)"), TEXT("(Key=\"a,b\",Count=3,Target=None)")},
			{TEXT("Pair"), TEXT("(key=plain)"), TEXT("(Key=\"plain\",Count=0,Target=None)")},
			{TEXT("Pair"), TEXT("(Target=/Engine/Transient.TextTarget)"), TEXT("(Key=\"\",Count=0,Target=/Engine/Transient.TextTarget)")},
			{TEXT("Pair"), TEXT("()"), TEXT("(Key=\"\",Count=0,Target=None)")},
			{TEXT("Pair"), TEXT("(Count=x)"), nullptr, TEXT("'x' is not a valid int32")},
			{TEXT("Pair"), TEXT("(Nope=1)"), nullptr, TEXT("FTestPair has no field 'Nope'")},
			{TEXT("Pair"), TEXT("(Count=1"), nullptr, TEXT("Expected ',' or ')' in a FTestPair")},
			{TEXT("Pair"), TEXT("Count=1"), nullptr, TEXT("Expected '(' to start a FTestPair")},
			{TEXT("Path"), TEXT("/Game/Maps/Arena.Arena"), TEXT("/Game/Maps/Arena.Arena")},
			{TEXT("Path"), TEXT("None"), TEXT("None")},
			{TEXT("Tint"), TEXT("(R=1, G=0.5, B=0.25)"), TEXT("(R=1.0,G=0.5,B=0.25,A=0.0)")},
			{TEXT("Tint"), TEXT("(Alpha=1)"), nullptr, TEXT("FLinearColor has no field 'Alpha'")},
		});
	}

	TEST_F(PropertyTextTest, ContainersReadParenthesisedLists)
	{
		// Strings and names inside a container are quoted on export even when they were read
		// without quotes. A map is a list of pairs, each in its own parentheses. An optional that
		// holds an empty string is written as a pair of quotes, which keeps it apart from an unset
		// one.
		RunCases({
			{TEXT("Numbers"), TEXT("(1, 2,3)"), TEXT("(1,2,3)")},
			{TEXT("Numbers"), TEXT("()"), TEXT("()")},
			{TEXT("Numbers"), TEXT("(1,,2)"), nullptr},
			{TEXT("Numbers"), TEXT("1,2"), nullptr, TEXT("Expected '(' to start an array")},
			{TEXT("Scores"), TEXT("((\"a\",1),(b,2))"), TEXT("((\"a\",1),(\"b\",2))")},
			{TEXT("Scores"), TEXT("((a,x))"), nullptr},
			{TEXT("Tags"), TEXT("(Alpha,Beta)"), TEXT("(\"Alpha\",\"Beta\")")},
			{TEXT("Maybe"), TEXT(""), TEXT("")},
			{TEXT("Maybe"), TEXT("\"\""), TEXT("\"\"")},
			{TEXT("Maybe"), TEXT("word"), TEXT("\"word\"")},
		});
	}

	TEST_F(PropertyTextTest, ObjectReferencesReadPathsThatFitTheirClass)
	{
		// A class name around the path is accepted but not written back. TextOther exists but is a
		// UTestThing, so its message speaks of the type, while an unknown path is reported as
		// naming no object. SoftTarget takes a path to something that isn't loaded, since it keeps
		// the path without needing the object.
		RunCases({
			{TEXT("Target"), TEXT("/Engine/Transient.TextTarget"), TEXT("/Engine/Transient.TextTarget")},
			{TEXT("Target"), TEXT("TestTarget'/Engine/Transient.TextTarget'"), TEXT("/Engine/Transient.TextTarget")},
			{TEXT("Target"), TEXT("None"), TEXT("None")},
			{TEXT("Target"), TEXT("/Engine/Transient.Nope"), nullptr, TEXT("No object is named '/Engine/Transient.Nope'")},
			{TEXT("Target"), TEXT("/Engine/Transient.TextOther"), nullptr, TEXT("'/Engine/Transient.TextOther' does not fit TObjectPtr<UTestTarget>")},
			{TEXT("TargetClass"), TEXT("/Script/PlatformTests.TestTarget"), TEXT("/Script/PlatformTests.TestTarget")},
			{TEXT("TargetClass"), TEXT("/Script/PlatformTests.TestThing"), nullptr},
			{TEXT("SoftTarget"), TEXT("/Game/Not/Loaded.Thing"), TEXT("/Game/Not/Loaded.Thing")},
		});
	}

	TEST_F(PropertyTextTest, FailedImportLeavesTheValueAsItWas)
	{
		FTextCarrier Carrier;
		// Values other than the defaults, so that a failed import that reset the field would show
		// as well.
		Carrier.Int32 = 17;
		Carrier.Pair.Count = 4;
		EXPECT_FALSE(Field(TEXT("Int32"))->TryImportText(TEXT("junk"), &Carrier.Int32));
		EXPECT_EQ(Carrier.Int32, 17);
		// Key is read before Count fails, so an import straight into the struct would leave Key
		// changed. TryImportText has to be all or nothing.
		EXPECT_FALSE(Field(TEXT("Pair"))->TryImportText(TEXT("(Key=changed,Count=bad)"), &Carrier.Pair));
		EXPECT_EQ(Carrier.Pair.Count, 4);
		EXPECT_TRUE(Carrier.Pair.Key.IsEmpty());
	}

	TEST_F(PropertyTextTest, DirectImportStopsAtTheEndOfTheValue)
	{
		FTextCarrier Carrier;
		const TCHAR* Text = TEXT("12,rest");
		// Unlike TryImportText, the direct import accepts text after the value and returns the
		// place where it stopped. Here that is the comma, 2 characters in, which lets a caller
		// carry on with the next item.
		const TCHAR* End = Field(TEXT("Int32"))->ImportText_Direct(Text, &Carrier.Int32, nullptr, PPF_None);
		ASSERT_NE(End, nullptr);
		EXPECT_EQ(End - Text, 2);
		EXPECT_EQ(Carrier.Int32, 12);
		EXPECT_EQ(Field(TEXT("Int32"))->ImportText_Direct(TEXT("x"), &Carrier.Int32, nullptr, PPF_None), nullptr);

		FStringOutputDevice Errors;
		// Failure is reported by a null result, with the message going to the output device when
		// one is passed.
		EXPECT_EQ(Field(TEXT("Color"))->ImportText_Direct(TEXT("Mauve"), &Carrier.Color, nullptr, PPF_None, &Errors), nullptr);
		EXPECT_EQ(static_cast<FString&>(Errors), FString(TEXT("'Mauve' is not a valid ETestColor")));
	}

	TEST_F(PropertyTextTest, DelimitedStringsAreQuotedWithEscapes)
	{
		FTextCarrier Carrier;
		// Contains a quote, a backslash and a line break, each of which has to be escaped in the
		// quoted form.
		Carrier.String = TEXT("say \"hi\"\\\n");
		FString Exported;
		// PPF_Delimited asks for the quoted form. RunCases passes PPF_None, which writes a string
		// on its own without quotes.
		Field(TEXT("String"))->ExportTextItem_Direct(Exported, &Carrier.String, nullptr, nullptr, PPF_Delimited);
		EXPECT_EQ(Exported, FString(TEXT("\"say \\\"hi\\\"\\\\\\n\"")));

		FString Back;
		// Uses the same flag as the export, so the quotes and escapes are undone and not taken as
		// part of the string.
		EXPECT_NE(Field(TEXT("String"))->ImportText_Direct(*Exported, &Back, nullptr, PPF_Delimited), nullptr);
		EXPECT_EQ(Back, Carrier.String);
	}

	TEST_F(PropertyTextTest, WholeStructsExportEveryField)
	{
		FTextCarrier Carrier;
		Carrier.Pair.Key = TEXT("k");
		Carrier.Numbers = {4, 5};
		Carrier.Target = Target;
		FString Exported;
		FTextCarrier::StaticStruct()->ExportText(Exported, &Carrier, nullptr, nullptr, PPF_None, nullptr);
		// Strings and names inside the struct are quoted although PPF_None was passed, since the
		// commas between fields would otherwise be ambiguous. Maybe is unset, so nothing follows
		// its equals sign.
		EXPECT_EQ(Exported, FString(TEXT("(Bool=False,Int8=0,UInt8=0,Int16=0,UInt16=0,Int32=0,UInt32=0,Int64=0,UInt64=0,Float=0.0,Double=0.0,")
			TEXT("String=\"\",Name=\"None\",Text=\"\",Color=Red,Signed=High,Pair=(Key=\"k\",Count=0,Target=None),Numbers=(4,5),Maybe=,Scores=(),")
			TEXT("Tags=(),Target=/Engine/Transient.TextTarget,TargetClass=None,SoftTarget=None,Path=\"None\",")
			TEXT("Tint=(R=0.0,G=0.0,B=0.0,A=0.0))")));

		FTextCarrier Back;
		// Reading the exported text back has to cope with that empty value and with the empty
		// containers too.
		EXPECT_NE(FTextCarrier::StaticStruct()->ImportText(*Exported, &Back, nullptr, PPF_None, nullptr, TEXT("FTextCarrier")), nullptr);
		// Compares the structs as a whole, so fields still at their defaults have to survive the
		// round trip along with the three that were set.
		EXPECT_TRUE(FTextCarrier::StaticStruct()->CompareScriptStruct(&Back, &Carrier, 0));
	}
}
