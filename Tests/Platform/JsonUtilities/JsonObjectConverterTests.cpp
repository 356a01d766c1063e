/*
 * Checks the conversion between reflected structs and JSON text in both directions. The test types
 * are registered by hand with the reflection macros, and that registration supplies the names,
 * order and flags the converter works from. Small helpers write a record, build one with awkward
 * values, compare two records and make a nested chain. The tests then cover the exact output,
 * round trips, refused input, number limits, flag filters, a custom export hook and nesting depth.
 */
#include "CoreUObject.h"
#include "EngineTypePrinters.h"
#include "JsonObjectConverter.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/ReflectionRegistration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The jump to 7 leaves numbers between the entries that name nothing, so the tests can tell a
// known value from one that merely fits the type.
UENUM()
enum class EJsonTestLevel : uint8
{
	Log,
	Warning,
	Error = 7,
};

IMPLEMENT_ENUM(EJsonTestLevel)
{
	Enum.Value(TEXT("Log"), ThisEnum::Log);
	Enum.Value(TEXT("Warning"), ThisEnum::Warning);
	Enum.Value(TEXT("Error"), ThisEnum::Error);
}

// Used both as a plain member and as an array element of the record, so nested structs are
// exercised on both paths.
USTRUCT()
struct FJsonTestSpan
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Start = 0;
	UPROPERTY()
	EJsonTestLevel Level = EJsonTestLevel::Log;
	UPROPERTY()
	FString Category;
};

IMPLEMENT_STRUCT(FJsonTestSpan)
{
	Struct.Property(TEXT("Start"), &ThisStruct::Start);
	Struct.Property(TEXT("Level"), &ThisStruct::Level);
	Struct.Property(TEXT("Category"), &ThisStruct::Category);
}

// Has a field for each kind of value under test. The initialisers matter, because reading leaves
// absent fields alone and a fresh record therefore shows its defaults.
USTRUCT()
struct FJsonTestRecord
{
	GENERATED_BODY()

	UPROPERTY()
	FString Id;
	UPROPERTY()
	bool bDone = false;
	UPROPERTY()
	int8 Small = 0;
	UPROPERTY()
	uint32 Count = 0;
	UPROPERTY()
	int64 Big = 0;
	UPROPERTY()
	uint64 Huge = 0;
	UPROPERTY()
	float Ratio = 0.0f;
	UPROPERTY()
	double Precise = 0.0;
	UPROPERTY()
	FName Tag;
	UPROPERTY()
	FText Label;
	UPROPERTY()
	EJsonTestLevel Level = EJsonTestLevel::Log;
	UPROPERTY()
	FGuid Guid;
	UPROPERTY()
	TArray<FString> Lines;
	UPROPERTY()
	TArray<FJsonTestSpan> Spans;
	UPROPERTY()
	FJsonTestSpan Main;
	// When unset it is written as an empty string instead of being left out of the object.
	UPROPERTY()
	TOptional<int32> Maybe;
	// Marked so that the flag filters have something to choose.
	UPROPERTY(Transient)
	FString Scratch;
};

// Registration order is the order in which the fields are written. Id carries only the edit flag,
// Scratch carries edit and transient, and the others are given no flags here, so each filter
// combination picks a different set.
IMPLEMENT_STRUCT(FJsonTestRecord)
{
	Struct.Property(TEXT("Id"), &ThisStruct::Id).Flags(CPF_Edit);
	Struct.Property(TEXT("bDone"), &ThisStruct::bDone);
	Struct.Property(TEXT("Small"), &ThisStruct::Small);
	Struct.Property(TEXT("Count"), &ThisStruct::Count);
	Struct.Property(TEXT("Big"), &ThisStruct::Big);
	Struct.Property(TEXT("Huge"), &ThisStruct::Huge);
	Struct.Property(TEXT("Ratio"), &ThisStruct::Ratio);
	Struct.Property(TEXT("Precise"), &ThisStruct::Precise);
	Struct.Property(TEXT("Tag"), &ThisStruct::Tag);
	Struct.Property(TEXT("Label"), &ThisStruct::Label);
	Struct.Property(TEXT("Level"), &ThisStruct::Level);
	Struct.Property(TEXT("Guid"), &ThisStruct::Guid);
	Struct.Property(TEXT("Lines"), &ThisStruct::Lines);
	Struct.Property(TEXT("Spans"), &ThisStruct::Spans);
	Struct.Property(TEXT("Main"), &ThisStruct::Main);
	Struct.Property(TEXT("Maybe"), &ThisStruct::Maybe);
	Struct.Property(TEXT("Scratch"), &ThisStruct::Scratch).Flags(CPF_Edit | CPF_Transient);
}

// A struct that holds itself through an array, so that a value can nest as deep as a test wants.
USTRUCT()
struct FJsonTestTree
{
	GENERATED_BODY()

	UPROPERTY()
	FString Name;
	UPROPERTY()
	TArray<FJsonTestTree> Children;
};

IMPLEMENT_STRUCT(FJsonTestTree)
{
	Struct.Property(TEXT("Name"), &ThisStruct::Name);
	Struct.Property(TEXT("Children"), &ThisStruct::Children);
}

namespace
{
	// A failed write is recorded against the running test but does not stop it; the text is
	// returned either way. Zero for either flag argument means that filter is off.
	FString Write(const FJsonTestRecord& Record, bool bPretty = true, int64 CheckFlags = 0, int64 SkipFlags = 0)
	{
		FString Text;
		EXPECT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Record, Text, CheckFlags, SkipFlags, 0, nullptr, bPretty));
		return Text;
	}

	// Fills the record with values that are easily damaged on the way through text, so that a
	// plain round trip is a demanding check.
	FJsonTestRecord Filled()
	{
		FJsonTestRecord Record;
		Record.Id = TEXT("0123456789ABCDEF0123456789ABCDEF");
		Record.bDone = true;
		Record.Small = -128;
		Record.Count = 4294967295u;
		// The two 64-bit values stay within what a double holds exactly: this one is -(2^53 - 1)
		// and the next is 2^53.
		Record.Big = -9007199254740991;
		Record.Huge = 9007199254740992ull;
		// 0.1 has no exact binary form, so enough digits must be written to get the same float
		// back. The double below is far too small for a float and would turn into zero if it
		// passed through one.
		Record.Ratio = 0.1f;
		Record.Precise = 1e-300;
		Record.Tag = FName(TEXT("Gameplay"));
		Record.Label = FText::FromString(TEXT("Label"));
		Record.Level = EJsonTestLevel::Error;
		Record.Guid = FGuid(1, 2, 3, 4);
		// Quotes, control characters, a surrogate pair and a lone surrogate all come back unit for unit.
		FString Awkward = TEXT("say \"hi\"\\\n\t");
		Awkward.AppendChar(static_cast<TCHAR>(0xD83D));
		Awkward.AppendChar(static_cast<TCHAR>(0xDE00));
		Awkward.AppendChar(static_cast<TCHAR>(0xD800));
		Record.Lines = {TEXT(""), Awkward};
		Record.Spans.Add(FJsonTestSpan{0, EJsonTestLevel::Warning, TEXT("LogTemp")});
		Record.Spans.Add(FJsonTestSpan{5, EJsonTestLevel::Log, TEXT("")});
		Record.Main = FJsonTestSpan{3, EJsonTestLevel::Error, TEXT("Main")};
		Record.Maybe = 42;
		Record.Scratch = TEXT("scratch");
		return Record;
	}

	// Strings are compared case-sensitively because FString and FName equality ignore case and
	// would let a changed letter through.
	void ExpectSame(const FJsonTestRecord& Expected, const FJsonTestRecord& Actual)
	{
		EXPECT_TRUE(Expected.Id.Equals(Actual.Id, ESearchCase::CaseSensitive));
		EXPECT_EQ(Expected.bDone, Actual.bDone);
		EXPECT_EQ(Expected.Small, Actual.Small);
		EXPECT_EQ(Expected.Count, Actual.Count);
		EXPECT_EQ(Expected.Big, Actual.Big);
		EXPECT_EQ(Expected.Huge, Actual.Huge);
		EXPECT_EQ(Expected.Ratio, Actual.Ratio);
		EXPECT_EQ(Expected.Precise, Actual.Precise);
		EXPECT_TRUE(Expected.Tag.ToString().Equals(Actual.Tag.ToString(), ESearchCase::CaseSensitive));
		EXPECT_TRUE(Expected.Label.ToString().Equals(Actual.Label.ToString(), ESearchCase::CaseSensitive));
		EXPECT_EQ(Expected.Level, Actual.Level);
		EXPECT_EQ(Expected.Guid, Actual.Guid);
		// The lengths are asserted before the loops so that indexing stays in range. A failure
		// here leaves only this helper; the calling test goes on.
		ASSERT_EQ(Expected.Lines.Num(), Actual.Lines.Num());
		for (int32 Index = 0; Index < Expected.Lines.Num(); ++Index)
		{
			EXPECT_TRUE(Expected.Lines[Index].Equals(Actual.Lines[Index], ESearchCase::CaseSensitive)) << Index;
		}
		ASSERT_EQ(Expected.Spans.Num(), Actual.Spans.Num());
		for (int32 Index = 0; Index < Expected.Spans.Num(); ++Index)
		{
			EXPECT_EQ(Expected.Spans[Index].Start, Actual.Spans[Index].Start);
			EXPECT_EQ(Expected.Spans[Index].Level, Actual.Spans[Index].Level);
			EXPECT_TRUE(Expected.Spans[Index].Category.Equals(Actual.Spans[Index].Category, ESearchCase::CaseSensitive));
		}
		EXPECT_EQ(Expected.Main.Start, Actual.Main.Start);
		EXPECT_EQ(Expected.Main.Level, Actual.Main.Level);
		EXPECT_EQ(Expected.Maybe, Actual.Maybe);
	}

	// Builds a single line of descendants, Depth nodes in all, each named after its level.
	// Chain(3) gives "0" holding "1" holding "2", and any Depth of 1 or less gives the root alone.
	FJsonTestTree Chain(int32 Depth)
	{
		FJsonTestTree Root;
		Root.Name = TEXT("0");
		FJsonTestTree* Node = &Root;
		for (int32 Level = 1; Level < Depth; ++Level)
		{
			// Node points into its parent's array. That stays valid because each array receives
			// just one element and is never grown again.
			Node = &Node->Children.AddDefaulted_GetRef();
			Node->Name = FString::Printf(TEXT("%d"), Level);
		}
		return Root;
	}
}

// Pins the exact text: only the first letter of a key is lowered, so "Id" becomes "id" while
// "bDone" stays as it is.
TEST(JsonObjectConverter, WritesFieldsInOrderWithLowerCasedKeysAndEnumNames)
{
	FJsonTestRecord Record;
	Record.Id = TEXT("A1");
	Record.Level = EJsonTestLevel::Warning;
	// Each of the four parts is written as eight hexadecimal digits, without separators, so 0xA
	// becomes 0000000A.
	Record.Guid = FGuid(0xA, 0xB, 0xC, 0xD);
	Record.Spans.Add(FJsonTestSpan{2, EJsonTestLevel::Error, TEXT("LogTemp")});

	EXPECT_EQ(Write(Record, false),
		FString(TEXT("{\"id\":\"A1\",\"bDone\":false,\"small\":0,\"count\":0,\"big\":0,\"huge\":0,\"ratio\":0,\"precise\":0,"
					 "\"tag\":\"None\",\"label\":\"\",\"level\":\"Warning\",\"guid\":\"0000000A0000000B0000000C0000000D\","
					 "\"lines\":[],\"spans\":[{\"start\":2,\"level\":\"Error\",\"category\":\"LogTemp\"}],"
					 "\"main\":{\"start\":0,\"level\":\"Log\",\"category\":\"\"},\"maybe\":\"\",\"scratch\":\"\"}")));

	FJsonTestSpan Span{1, EJsonTestLevel::Log, TEXT("C")};
	// The output is appended to what the string already holds, so the prefix must survive. Pretty
	// text indents with tabs and puts a space after each colon.
	FString Pretty = TEXT("kept:");
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Span, Pretty));
	EXPECT_EQ(Pretty, FString(TEXT("kept:{\n\t\"start\": 1,\n\t\"level\": \"Log\",\n\t\"category\": \"C\"\n}")));
}

TEST(JsonObjectConverter, EveryKindReadsBackAsWritten)
{
	// Both layouts are read back, since whitespace must not affect the values.
	const FJsonTestRecord Original = Filled();
	for (const bool bPretty : {true, false})
	{
		FJsonTestRecord Read;
		ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(Write(Original, bPretty), &Read)) << bPretty;
		ExpectSame(Original, Read);
	}
}

TEST(JsonObjectConverter, ReadingMatchesKeysIgnoringCaseAndLeavesWhatIsAbsent)
{
	FJsonTestRecord Read;
	// Count and Lines start with values other than their defaults and are missing from the text
	// below, so they show that reading does not reset absent fields.
	Read.Count = 9;
	Read.Lines = {TEXT("kept")};
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(
		FString(TEXT("{\"ID\":\"x\",\"LEVEL\":\"warning\",\"Main\":{\"CATEGORY\":\"c\"},\"unknown\":[1,{\"a\":2}],\"small\":null,\"spans\":[null,{\"start\":4}]}")),
		&Read));
	EXPECT_EQ(Read.Id, FString(TEXT("x")));
	EXPECT_EQ(Read.Level, EJsonTestLevel::Warning);
	EXPECT_EQ(Read.Main.Category, FString(TEXT("c")));
	EXPECT_EQ(Read.Main.Start, 0);
	EXPECT_EQ(Read.Count, 9u);
	ASSERT_EQ(Read.Lines.Num(), 1);
	// A null inside an array still takes up a place: it gives a default element, so the two
	// entries read as Start 0 and Start 4.
	ASSERT_EQ(Read.Spans.Num(), 2);
	EXPECT_EQ(Read.Spans[0].Start, 0);
	EXPECT_EQ(Read.Spans[1].Start, 4);
}

TEST(JsonObjectConverter, EnumerationsReadFromEitherNameOrAnEntryValue)
{
	struct FCase
	{
		const TCHAR* Json;
		bool bReads;
		EJsonTestLevel Level;
	};
	// Names match in any case, with or without the enum's prefix. A number is accepted only if an
	// entry has that value: 7 is Error and 1 is Warning, while 2 and 8 match nothing. The level
	// given in the refused rows is a filler that is not compared.
	const FCase Cases[] = {
		{TEXT("\"Error\""), true, EJsonTestLevel::Error},
		{TEXT("\"error\""), true, EJsonTestLevel::Error},
		{TEXT("\"EJsonTestLevel::Warning\""), true, EJsonTestLevel::Warning},
		{TEXT("7"), true, EJsonTestLevel::Error},
		{TEXT("1"), true, EJsonTestLevel::Warning},
		{TEXT("2"), false, {}},
		{TEXT("8"), false, {}},
		{TEXT("\"EJsonTestLevel_MAX\""), false, {}},
		{TEXT("\"Fatal\""), false, {}},
		{TEXT("\"\""), false, {}},
		{TEXT("1.5"), false, {}},
		{TEXT("true"), false, {}},
	};
	for (const FCase& Case : Cases)
	{
		FJsonTestRecord Read;
		const bool bRead = FJsonObjectConverter::JsonObjectStringToUStruct(FString::Printf(TEXT("{\"level\":%s}"), Case.Json), &Read);
		EXPECT_EQ(bRead, Case.bReads) << FString(Case.Json).ToUtf8();
		// The level is compared only when the read succeeded and was meant to; a mismatch in
		// success has already been reported above.
		if (bRead && Case.bReads)
		{
			EXPECT_EQ(Read.Level, Case.Level) << FString(Case.Json).ToUtf8();
		}
	}

	// A value without an entry is written as its number, which is then refused rather than stored again.
	FJsonTestRecord Odd;
	// 3 lies in the gap between Warning and Error. The cast is well defined because the enum has a
	// fixed underlying type that can hold it.
	Odd.Level = static_cast<EJsonTestLevel>(3);
	const FString Text = Write(Odd, false);
	EXPECT_TRUE(Text.Contains(TEXT("\"level\":3"))) << Text.ToUtf8();
	FJsonTestRecord Read;
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(Text, &Read));
}

TEST(JsonObjectConverter, ValuesOfTheWrongKindOrOutOfRangeFailTheConversion)
{
	// Each text holds a single defect, so a row points to one rule. Several range rows sit just
	// past a limit: 4294967296 is one more than a uint32 holds, and 128 and -129 lie on either
	// side of int8.
	const TCHAR* const Cases[] = {
		// Text only from strings.
		TEXT("{\"id\":5}"),
		TEXT("{\"id\":true}"),
		TEXT("{\"id\":[\"a\"]}"),
		TEXT("{\"tag\":1}"),
		TEXT("{\"label\":{}}"),
		// Numbers only from numbers, whole and in range for integers.
		TEXT("{\"count\":\"5\"}"),
		TEXT("{\"count\":-1}"),
		TEXT("{\"count\":4294967296}"),
		TEXT("{\"count\":1.5}"),
		TEXT("{\"small\":128}"),
		TEXT("{\"small\":-129}"),
		TEXT("{\"big\":9223372036854775808}"),
		TEXT("{\"big\":-1e300}"),
		TEXT("{\"huge\":-1}"),
		TEXT("{\"huge\":18446744073709551616}"),
		TEXT("{\"ratio\":1e300}"),
		TEXT("{\"precise\":\"0.5\"}"),
		// Bools only from booleans.
		TEXT("{\"bDone\":1}"),
		TEXT("{\"bDone\":\"true\"}"),
		// Containers and structs from their own kinds, every element checked.
		TEXT("{\"lines\":\"a\"}"),
		TEXT("{\"lines\":[\"a\",2]}"),
		TEXT("{\"spans\":{}}"),
		TEXT("{\"spans\":[{\"start\":\"0\"}]}"),
		TEXT("{\"main\":[]}"),
		TEXT("{\"main\":{\"level\":\"Nope\"}}"),
		// Text forms must read back.
		TEXT("{\"guid\":\"notes\"}"),
		TEXT("{\"guid\":12}"),
		TEXT("{\"maybe\":\"x\"}"),
		// Not one object.
		TEXT("[]"),
		TEXT("\"text\""),
		TEXT("{\"id\":\"a\""),
		TEXT("{\"id\":\"a\"} trailing"),
		TEXT(""),
	};
	for (const TCHAR* Case : Cases)
	{
		// A fresh record per case keeps fields set by a partly read text from reaching the next
		// one.
		FJsonTestRecord Read;
		EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(FString(Case), &Read)) << FString(Case).ToUtf8();
	}
}

// The accepting side of the range checks: values at the edge must pass where those just beyond are
// refused.
TEST(JsonObjectConverter, IntegerLimitsOfEachTypeAreAccepted)
{
	FJsonTestRecord Read;
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(
		FString(TEXT("{\"small\":-128,\"count\":4294967295,\"big\":-9223372036854775808,\"huge\":18446744073709549568,\"ratio\":-3.4028234663852886e38}")), &Read));
	EXPECT_EQ(Read.Small, -128);
	EXPECT_EQ(Read.Count, 4294967295u);
	EXPECT_EQ(Read.Big, std::numeric_limits<int64>::min());
	// This is 2^64 - 2048, the largest double below 2^64. The true maximum of the type would round
	// up to 2^64 as a double, and that is out of range.
	EXPECT_EQ(Read.Huge, 18446744073709549568ull);
	EXPECT_EQ(Read.Ratio, -std::numeric_limits<float>::max());
}

TEST(JsonObjectConverter, FlagFiltersChooseTheFieldsOnBothSides)
{
	FJsonTestRecord Record;
	Record.Id = TEXT("id");
	Record.Scratch = TEXT("scratch");

	// Id and Scratch both carry the edit flag, but Scratch is also transient. The skip filter
	// wins, so only Id is written.
	EXPECT_EQ(Write(Record, false, CPF_Edit, CPF_Transient), FString(TEXT("{\"id\":\"id\"}")));
	EXPECT_FALSE(Write(Record, false, 0, CPF_Transient).Contains(TEXT("scratch")));
	EXPECT_EQ(Write(Record, false, CPF_Transient, 0), FString(TEXT("{\"scratch\":\"scratch\"}")));

	FJsonTestRecord Read;
	// The text given for count would normally fail the conversion. It does no harm here because a
	// field the filters leave out is not converted at all.
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(FString(TEXT("{\"id\":\"new\",\"scratch\":\"new\",\"count\":\"not checked\"}")), &Read, CPF_Edit, CPF_Transient));
	EXPECT_EQ(Read.Id, FString(TEXT("new")));
	EXPECT_TRUE(Read.Scratch.IsEmpty());
}

// The callback is asked for each property. A returned value replaces the normal output, and null
// hands the property back to the default conversion.
TEST(JsonObjectConverter, ACustomExportReplacesThePropertiesItAnswers)
{
	const FJsonObjectConverter::CustomExportCallback Callback = FJsonObjectConverter::CustomExportCallback::CreateLambda(
		[](FProperty* Property, const void* Value) -> TSharedPtr<FJsonValue>
		{
			// The property is matched by its registered name "Start", not by the lowered key
			// "start" that appears in the output.
			if (Property->GetFName() == FName(TEXT("Start")))
			{
				// Value points straight at the property's storage, so the cast has to match the
				// field's real type, here int32.
				return MakeShared<FJsonValueString>(FString::Printf(TEXT("@%d"), *static_cast<const int32*>(Value)));
			}
			return nullptr;
		});
	FJsonTestSpan Span{6, EJsonTestLevel::Log, TEXT("")};
	FString Text;
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Span, Text, 0, 0, 0, &Callback, false));
	EXPECT_EQ(Text, FString(TEXT("{\"start\":\"@6\",\"level\":\"Log\",\"category\":\"\"}")));
}

TEST(JsonObjectConverter, NestingBeyondTheJsonLimitIsRefusedBothWays)
{
	FJsonTestTree Shallow;
	FString ShallowText;
	// 100 levels come to about 200 nested objects and arrays, which is within the limit.
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Chain(100), ShallowText));
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(ShallowText, &Shallow));
	EXPECT_EQ(Shallow.Children[0].Children[0].Name, FString(TEXT("2")));

	// Each level is an object and an array: 200 levels are 400 deep, past the limit of 256.
	FString Deep = TEXT("unchanged");
	EXPECT_FALSE(FJsonObjectConverter::UStructToJsonObjectString(Chain(200), Deep));
	// A refused write must leave the caller's string alone, even though a successful one appends
	// to it.
	EXPECT_EQ(Deep, FString(TEXT("unchanged")));

	// 100000 levels open 200000 containers and close none. The reader has to return false instead
	// of recursing until the stack runs out.
	FString Hostile;
	for (int32 Level = 0; Level < 100000; ++Level)
	{
		Hostile += TEXT("{\"children\":[");
	}
	FJsonTestTree Read;
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(Hostile, &Read));
}

// Passes the struct's description as an argument and the target as an untyped pointer, so
// description and memory must belong together.
TEST(JsonObjectConverter, ReadsIntoAStructDescribedAtRunTime)
{
	const TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetNumberField(TEXT("start"), 12);
	Object->SetStringField(TEXT("level"), TEXT("Warning"));
	FJsonTestSpan Span;
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectToUStruct(Object.ToSharedRef(), FJsonTestSpan::StaticStruct(), &Span));
	EXPECT_EQ(Span.Start, 12);
	EXPECT_EQ(Span.Level, EJsonTestLevel::Warning);

	// Replaces the number with a boolean, which an integer field refuses here just as it does when
	// reading from text.
	Object->SetBoolField(TEXT("start"), true);
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectToUStruct(Object.ToSharedRef(), FJsonTestSpan::StaticStruct(), &Span));
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectToUStruct(Object.ToSharedRef(), nullptr, &Span));
}
