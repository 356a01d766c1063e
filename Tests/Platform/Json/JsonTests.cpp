/*
 * Exercises JSON reading and writing from whole documents down to single UTF-16 units and number
 * limits. Small helpers wrap the serializer: the write helpers turn values into pretty or
 * condensed text, Read parses text and hands back the error message, and RoundTrip joins the two.
 * Most tests walk a table through these helpers, while the later ones build objects or drive a
 * writer directly. The main rules are that texts and finite numbers come back unchanged, that bad
 * input fails with a message, and that nesting stops at 256 levels.
 */
#include "Dom/JsonObject.h"
#include "Serialization/JsonSerializer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace
{
	using FValues = TArray<TSharedPtr<FJsonValue>>;
	using FCondensedWriterFactory = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>;

	// Used for comparing with char literals and for readable failure output. Tests about exact
	// units compare GetStorage instead.
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

	// The default writer factory gives the indented form. A failed write is reported here, and the
	// text so far is still returned to the caller.
	FString WritePretty(const TSharedRef<FJsonObject>& Object)
	{
		FString Out;
		EXPECT_TRUE(FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&Out)));
		return Out;
	}

	FString WriteCondensed(const TSharedRef<FJsonObject>& Object)
	{
		FString Out;
		EXPECT_TRUE(FJsonSerializer::Serialize(Object, FCondensedWriterFactory::Create(&Out)));
		return Out;
	}

	FString WriteCondensed(const FValues& Values)
	{
		FString Out;
		EXPECT_TRUE(FJsonSerializer::Serialize(Values, FCondensedWriterFactory::Create(&Out)));
		return Out;
	}

	// Returns a null pointer when parsing fails, so callers test IsValid. OutError, if given, is
	// set on success as well, and is then expected to be empty.
	TSharedPtr<FJsonValue> Read(const FString& Text, FString* OutError = nullptr)
	{
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		TSharedPtr<FJsonValue> Value;
		const bool bRead = FJsonSerializer::Deserialize(Reader, Value);
		if (OutError)
		{
			*OutError = Reader->GetErrorMessage();
		}
		return bRead ? Value : TSharedPtr<FJsonValue>();
	}

	// A text read back from a one-element array written around it.
	FString RoundTrip(const FString& Text)
	{
		// The text is wrapped in an array because the condensed helpers take an object or an
		// array, not a bare string.
		const FString Written = WriteCondensed(FValues{MakeShared<FJsonValueString>(Text)});
		const TSharedPtr<FJsonValue> Value = Read(Written);
		// Checks the shape before indexing. The failure is recorded without ending the test, and
		// the caller gets an empty string.
		if (!Value.IsValid() || Value->AsArray().Num() != 1)
		{
			ADD_FAILURE() << "could not read back " << Utf8(Written);
			return FString();
		}
		return Value->AsArray()[0]->AsString();
	}

	// Repeats Open and Close Depth times around Middle: Nested(2, "[", "1", "]") gives [[1]]. An
	// empty Close leaves the text unfinished on purpose.
	FString Nested(int32 Depth, const char16_t* Open, const char16_t* Middle, const char16_t* Close)
	{
		FString Text;
		for (int32 I = 0; I < Depth; ++I) { Text += Open; }
		Text += Middle;
		for (int32 I = 0; I < Depth; ++I) { Text += Close; }
		return Text;
	}
}

TEST(Json, KeepsEveryHelpTextOfTheEngineConsoleObjects)
{
	// Opened as binary so the platform does not translate line endings before the texts are
	// compared.
	std::ifstream File(QEL_DATA_DIR "/engine-console-objects.tsv", std::ios::binary);
	ASSERT_TRUE(File.is_open());
	TArray<FString> Helps;
	std::string Line;
	// The first line is read and dropped; texts start on the second.
	std::getline(File, Line);
	while (std::getline(File, Line))
	{
		// The help text is whatever follows the last tab. A line with no tab stops the test,
		// because npos + 1 would wrap to 0 and take the whole line.
		const size_t Tab = Line.rfind('\t');
		ASSERT_NE(Tab, std::string::npos);
		Helps.Add(FString::FromUtf8(std::string_view(Line).substr(Tab + 1)));
	}
	// Guards against a short or empty data file, with which the loops below would pass while
	// checking almost nothing.
	ASSERT_GT(Helps.Num(), 7000);

	const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	FValues Values;
	for (const FString& Help : Helps)
	{
		Values.Add(MakeShared<FJsonValueString>(Help));
	}
	// The field name is outside ASCII, so names go through the same encoding check as values.
	Object->SetArrayField(TEXT("帮助"), Values);

	for (const FString& Written : {WritePretty(Object), WriteCondensed(Object)})
	{
		TSharedPtr<FJsonObject> ReadBack;
		ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Written), ReadBack));
		// Refers to the array inside ReadBack, which stays alive until the end of this pass.
		const FValues& Array = ReadBack->GetArrayField(TEXT("帮助"));
		ASSERT_EQ(Array.Num(), Helps.Num());
		for (int32 I = 0; I < Helps.Num(); ++I)
		{
			ASSERT_EQ(Array[I]->AsString().GetStorage(), Helps[I].GetStorage()) << "line " << I + 2;
		}
	}
}

TEST(Json, TextsSurviveUnitForUnitAndAreWrittenAsExpected)
{
	struct FCase
	{
		std::u16string Text;
		std::u16string Written;
	};
	// Complete surrogate pairs are written raw, while a lone half is written as an escape, since
	// it has no valid encoding of its own. In the reversed row, DE00 then D83D is no pair, so both
	// are escaped. Control characters below 0x20 are escaped too, but 0x7F and the slash stay as
	// they are.
	const FCase Cases[] = {
		{u"plain", u"[\"plain\"]"},
		{u"", u"[\"\"]"},
		{u"\U0001F600 pair", u"[\"\U0001F600 pair\"]"},
		{u"\u8bbe\u7f6e\u4e3a1", u"[\"\u8bbe\u7f6e\u4e3a1\"]"},
		{std::u16string(1, char16_t(0xD83D)) + u"x", u"[\"\\ud83dx\"]"},
		{u"x" + std::u16string(1, char16_t(0xDE00)), u"[\"x\\ude00\"]"},
		{std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, u"[\"\\ude00\\ud83d\"]"},
		{std::u16string{char16_t(0xD800)}, u"[\"\\ud800\"]"},
		{u"\U0010FFFF", u"[\"\U0010FFFF\"]"},
		{u"\U0010F7FF\U0010F800", u"[\"\U0010F7FF\U0010F800\"]"},
		{u"\U0010F7FF\U0010F7FF", u"[\"\U0010F7FF\U0010F7FF\"]"},
		{u"\U0010F7FF" + std::u16string(1, char16_t(0xDBFF)), u"[\"\U0010F7FF\\udbff\"]"},
		{u"quote \" backslash \\ slash /", u"[\"quote \\\" backslash \\\\ slash /\"]"},
		{u"\b\f\n\r\t", u"[\"\\b\\f\\n\\r\\t\"]"},
		{std::u16string{char16_t(0), char16_t(0x1F), char16_t(0x7F)}, u"[\"\\u0000\\u001f\x7f\"]"},
		{u"\\u0041", u"[\"\\\\u0041\"]"},
	};
	for (const FCase& Case : Cases)
	{
		const FString Text(Case.Text);
		// The first check fixes the exact written form; the second shows that the form reads back
		// to the same units.
		EXPECT_EQ(WriteCondensed(FValues{MakeShared<FJsonValueString>(Text)}).GetStorage(), Case.Written);
		EXPECT_EQ(RoundTrip(Text).GetStorage(), Case.Text);
	}
}

TEST(Json, ReadsTheEscapesOfOtherWriters)
{
	struct FCase
	{
		std::u16string Json;
		std::u16string Text;
	};
	// Escaped halves join only as high then low. In D800 D800 DC00 the first half stays alone and
	// the next two form a pair. An escaped backslash before uD800 makes plain text, whereas three
	// backslashes give one backslash followed by an escape. Hex digits may be of either case.
	const FCase Cases[] = {
		{u"\"\\u0041\\u00e9\\u4E2D\"", u"A\u00e9\u4e2d"},
		{u"\"\\uD83D\\uDE00\"", u"\U0001F600"},
		{u"\"\\ud83d\\ude00\"", u"\U0001F600"},
		{u"\"\\uDBFF\\uDFFF\"", u"\U0010FFFF"},
		{u"\"\\uDBFD\\uDFFF\"", u"\U0010F7FF"},
		{u"\"\\uD800\"", std::u16string{char16_t(0xD800)}},
		{u"\"\\uD800\\u0041\"", std::u16string{char16_t(0xD800), u'A'}},
		{u"\"\\uDC00\\uD800\"", std::u16string{char16_t(0xDC00), char16_t(0xD800)}},
		{u"\"\\uD800\\uD800\\uDC00\"", std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}},
		{u"\"raw " + std::u16string(1, char16_t(0xDC00)) + u"\"", u"raw " + std::u16string(1, char16_t(0xDC00))},
		{u"\"\\\\uD800\"", u"\\uD800"},
		{u"\"\\\\\\uD800\"", u"\\" + std::u16string(1, char16_t(0xD800))},
		{u"\"\\/\\b\\f\\n\\r\\t\\\"\"", u"/\b\f\n\r\t\""},
		{u"\"\\u0000\"", std::u16string(1, char16_t(0))},
	};
	for (const FCase& Case : Cases)
	{
		FString Error;
		const TSharedPtr<FJsonValue> Value = Read(FString(Case.Json), &Error);
		ASSERT_TRUE(Value.IsValid()) << Utf8(FString(Case.Json)) << ": " << Utf8(Error);
		// The top level may be a bare string, with no object or array around it.
		EXPECT_EQ(Value->Type, EJson::String);
		EXPECT_EQ(Value->AsString().GetStorage(), Case.Text) << Utf8(FString(Case.Json));
	}
}

TEST(Json, MalformedTextFailsWithTheParsersMessage)
{
	struct FCase
	{
		const char* Json;
		const char* Message; // nullptr: any message
	};
	// Columns count from 1, so the stray bracket in "[1,]" is reported at column 4. Trailing
	// commas, comments, single quotes, leading zeros and NaN are refused, as is a second document
	// after the first.
	const FCase Cases[] = {
		{"", "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
		{"   ", nullptr},
		{"{", nullptr},
		{"[1,]", "parse error at line 1, column 4: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
		{"{\"a\":1,}", nullptr},
		{"{\"a\":}", nullptr},
		{"{\"a\" 1}", nullptr},
		{"{a:1}", nullptr},
		{"[1 2]", nullptr},
		{"[1,2", nullptr},
		{"{} {}", "parse error at line 1, column 4: syntax error while parsing value - unexpected '{'; expected end of input"},
		{"tru", nullptr},
		{"nul", nullptr},
		{"'a'", nullptr},
		{"01", nullptr},
		{"1.", nullptr},
		{".5", nullptr},
		{"+1", nullptr},
		{"-", nullptr},
		{"1e", nullptr},
		{"0x10", nullptr},
		{"NaN", nullptr},
		{"Infinity", nullptr},
		{"\"unterminated", nullptr},
		{"\"bad \\x escape\"", nullptr},
		{"\"short \\u12\"", nullptr},
		{"\"line\nbreak\"", nullptr},
		{"// comment\n{}", nullptr},
		{"[\"a\"\"b\"]", nullptr},
	};
	for (const FCase& Case : Cases)
	{
		FString Error;
		EXPECT_FALSE(Read(FString(Case.Json), &Error).IsValid()) << Case.Json;
		// Whatever the fault, the reader must leave some message, even in rows that do not fix its
		// wording.
		EXPECT_FALSE(Error.IsEmpty()) << Case.Json;
		if (Case.Message)
		{
			EXPECT_EQ(Utf8(Error), Case.Message);
		}
	}
}

TEST(Json, TopLevelOfTheWrongKindFailsForObjectsAndArrays)
{
	{
		// The text is valid JSON, so the failure comes from the type of the target, and the object
		// pointer must stay null.
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(TEXT("[1]"));
		TSharedPtr<FJsonObject> Object;
		EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Object));
		EXPECT_FALSE(Object.IsValid());
		EXPECT_EQ(Utf8(Reader->GetErrorMessage()), "The document is not an object.");
	}
	{
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(TEXT("{}"));
		FValues Array;
		EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Array));
		EXPECT_EQ(Utf8(Reader->GetErrorMessage()), "The document is not an array.");
	}
	{
		// Whitespace around the document is allowed on both sides, and a successful read leaves
		// the error empty.
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(TEXT(" \n\t\"text\"\r\n"));
		TSharedPtr<FJsonValue> Value;
		EXPECT_TRUE(FJsonSerializer::Deserialize(Reader, Value));
		EXPECT_EQ(Utf8(Value->AsString()), "text");
		EXPECT_TRUE(Reader->GetErrorMessage().IsEmpty());
	}
}

TEST(Json, NestingBeyondTheLimitFailsQuicklyAndCleanly)
{
	// Both texts sit exactly on the limit. The second has 255 wrapping objects plus the innermost
	// {}, which makes 256 levels.
	EXPECT_TRUE(Read(Nested(256, u"[", u"", u"]")).IsValid());
	EXPECT_TRUE(Read(Nested(255, u"{\"a\":", u"{}", u"}")).IsValid());

	// The third row counts both kinds together: 128 pairs give 256 levels and the inner [] is
	// number 257. The last two rows are never closed, yet must report the depth, so the limit has
	// to be noticed while the opening brackets are read.
	const FString TooDeep[] = {
		Nested(257, u"[", u"", u"]"),
		Nested(256, u"{\"a\":", u"{}", u"}"),
		Nested(128, u"[{\"a\":", u"[]", u"}]"),
		Nested(100000, u"[", u"", u"]"),
		Nested(100000, u"[", u"", u""),
		Nested(100000, u"{\"a\":", u"", u""),
	};
	for (const FString& Text : TooDeep)
	{
		const auto Began = std::chrono::steady_clock::now();
		FString Error;
		EXPECT_FALSE(Read(Text, &Error).IsValid());
		EXPECT_EQ(Utf8(Error), "nesting deeper than 256 levels");
		// A loose bound that catches work growing out of proportion to the 100000 levels, not a
		// speed measurement.
		EXPECT_LT(std::chrono::steady_clock::now() - Began, std::chrono::seconds(5));
	}
}

TEST(Json, SerializeRefusesValuesDeeperThanTheLimitAndCycles)
{
	// Wraps a number in Depth arrays and returns the contents of the outermost one. Serializing
	// that list writes the outermost brackets again, so Chain(256) gives 256 levels in the text.
	// The result is a copy, so it outlives Value.
	const auto Chain = [](int32 Depth)
	{
		TSharedPtr<FJsonValue> Value = MakeShared<FJsonValueNumber>(1.0);
		for (int32 I = 0; I < Depth; ++I)
		{
			Value = MakeShared<FJsonValueArray>(FValues{Value});
		}
		return Value->AsArray();
	};
	FString Out;
	EXPECT_TRUE(FJsonSerializer::Serialize(Chain(256), FCondensedWriterFactory::Create(&Out)));
	EXPECT_EQ(Out, Nested(256, u"[", u"1", u"]"));

	Out.Empty();
	EXPECT_FALSE(FJsonSerializer::Serialize(Chain(257), FCondensedWriterFactory::Create(&Out)));
	// A refused document leaves no partial text behind.
	EXPECT_TRUE(Out.IsEmpty());

	const TSharedRef<FJsonObject> Cycle = MakeShared<FJsonObject>();
	Cycle->SetStringField(TEXT("name"), TEXT("loop"));
	// The object now contains itself, so walking it would never end without the depth limit or
	// some other check.
	Cycle->SetObjectField(TEXT("self"), Cycle.ToSharedPtr());
	EXPECT_FALSE(FJsonSerializer::Serialize(Cycle, TJsonWriterFactory<>::Create(&Out)));
	EXPECT_TRUE(Out.IsEmpty());
	// The object holds a shared pointer to itself, so its count could not reach zero. Removing the
	// field lets it be freed.
	Cycle->RemoveField(TEXT("self"));

	// Null pointers at the top level are refused rather than written as null.
	EXPECT_FALSE(FJsonSerializer::Serialize(TSharedPtr<FJsonObject>(), TJsonWriterFactory<>::Create(&Out)));
	EXPECT_FALSE(FJsonSerializer::Serialize(TSharedPtr<FJsonValue>(), FString(), TJsonWriterFactory<>::Create(&Out)));
	EXPECT_TRUE(Out.IsEmpty());
}

TEST(Json, ReadsNumberFormsAsDoubles)
{
	struct FCase
	{
		const char* Json;
		double Value;
	};
	// "-0" reads as plain zero, while "-0.0" keeps its sign. 9007199254740993 is 2^53 + 1, which a
	// double cannot hold, so it rounds to 2^53. The long integers likewise become the nearest
	// double, and 4.9e-324 is the smallest positive one.
	const FCase Cases[] = {
		{"0", 0.0},
		{"-0", 0.0},
		{"-0.0", -0.0},
		{"42", 42.0},
		{"-17", -17.0},
		{"0.1", 0.1},
		{"1e5", 100000.0},
		{"1E+2", 100.0},
		{"-1.5e-3", -0.0015},
		{"9007199254740993", 9007199254740992.0},
		{"18446744073709551615", 18446744073709551615.0},
		{"123456789012345678901234567890", 1.2345678901234568e29},
		{"4.9e-324", 4.9e-324},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedPtr<FJsonValue> Value = Read(FString(Case.Json));
		ASSERT_TRUE(Value.IsValid()) << Case.Json;
		EXPECT_EQ(Value->Type, EJson::Number) << Case.Json;
		// Starts at a value that no row expects, so a read that reports success without writing is
		// caught.
		double Number = 7.0;
		EXPECT_TRUE(Value->TryGetNumber(Number));
		EXPECT_EQ(Number, Case.Value) << Case.Json;
		// -0.0 equals 0.0, so the sign has to be compared separately.
		EXPECT_EQ(std::signbit(Number), std::signbit(Case.Value)) << Case.Json;
	}
}

TEST(Json, WritesNumbersAsTheShortestTextThatReadsBack)
{
	struct FCase
	{
		double Value;
		const char* Text;
	};
	// Whole numbers are written without a fraction, but negative zero needs "-0.0" because "-0"
	// would lose its sign on reading. Large and tiny values switch to exponents. JSON has no form
	// for NaN or infinity, so those become null.
	const FCase Cases[] = {
		{0.0, "0"},
		{-0.0, "-0.0"},
		{1.0, "1"},
		{-2.5, "-2.5"},
		{100000.0, "100000"},
		{0.1, "0.1"},
		{1.0 / 3.0, "0.3333333333333333"},
		{123456.789, "123456.789"},
		{9007199254740991.0, "9007199254740991"},
		{9007199254740992.0, "9007199254740992"},
		{1e21, "1e+21"},
		{1.5e-7, "1.5e-07"},
		{std::numeric_limits<double>::quiet_NaN(), "null"},
		{std::numeric_limits<double>::infinity(), "null"},
		{-std::numeric_limits<double>::infinity(), "null"},
	};
	for (const FCase& Case : Cases)
	{
		const FString Written = WriteCondensed(FValues{MakeShared<FJsonValueNumber>(Case.Value)});
		EXPECT_EQ(Utf8(Written), std::string("[") + Case.Text + "]");
		// Values written as null do not come back as numbers, so only finite ones are read again.
		if (std::isfinite(Case.Value))
		{
			const TSharedPtr<FJsonValue> Back = Read(Written);
			ASSERT_TRUE(Back.IsValid());
			EXPECT_EQ(Back->AsArray()[0]->AsNumber(), Case.Value) << Case.Text;
			EXPECT_EQ(std::signbit(Back->AsArray()[0]->AsNumber()), std::signbit(Case.Value)) << Case.Text;
		}
	}
}

TEST(Json, IntegerReadsRoundAndRefuseWhatDoesNotFit)
{
	struct FCase
	{
		double Number;
		bool bInt32;
		int32 Int32;
		bool bUInt32;
		uint32 UInt32;
		bool bInt64;
		int64 Int64;
	};
	// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding comes before the range
	// check, so -0.4 becomes 0 and fits uint32. The other rows sit on the edges: 2147483647 fits
	// int32 and 2147483648 does not, while 2^63 is one too many for int64.
	const FCase Cases[] = {
		{2.5, true, 3, true, 3u, true, 3},
		{-2.5, true, -3, false, 0u, true, -3},
		{-0.4, true, 0, true, 0u, true, 0},
		{2147483647.0, true, 2147483647, true, 2147483647u, true, 2147483647},
		{2147483648.0, false, 0, true, 2147483648u, true, 2147483648LL},
		{-2147483648.0, true, -2147483647 - 1, false, 0u, true, -2147483648LL},
		{-2147483649.0, false, 0, false, 0u, true, -2147483649LL},
		{4294967296.0, false, 0, false, 0u, true, 4294967296LL},
		{9223372036854775808.0, false, 0, false, 0u, false, 0},
		{1e300, false, 0, false, 0u, false, 0},
	};
	for (const FCase& Case : Cases)
	{
		const FJsonValueNumber Value(Case.Number);
		// The 99s must survive a refused read, which shows that the output is left untouched on
		// failure.
		int32 Int32 = 99;
		uint32 UInt32 = 99;
		int64 Int64 = 99;
		EXPECT_EQ(Value.TryGetNumber(Int32), Case.bInt32) << Case.Number;
		EXPECT_EQ(Int32, Case.bInt32 ? Case.Int32 : 99) << Case.Number;
		EXPECT_EQ(Value.TryGetNumber(UInt32), Case.bUInt32) << Case.Number;
		EXPECT_EQ(UInt32, Case.bUInt32 ? Case.UInt32 : 99u) << Case.Number;
		EXPECT_EQ(Value.TryGetNumber(Int64), Case.bInt64) << Case.Number;
		EXPECT_EQ(Int64, Case.bInt64 ? Case.Int64 : 99) << Case.Number;
	}
	uint64 UInt64 = 0;
	// This is 2^64 - 2048, the largest double below 2^64. The next one up is 2^64 itself and is
	// refused, as is NaN.
	EXPECT_TRUE(FJsonValueNumber(18446744073709549568.0).TryGetNumber(UInt64));
	EXPECT_EQ(UInt64, 18446744073709549568ull);
	EXPECT_FALSE(FJsonValueNumber(18446744073709551616.0).TryGetNumber(UInt64));
	EXPECT_FALSE(FJsonValueNumber(std::numeric_limits<double>::quiet_NaN()).TryGetNumber(UInt64));
}

// Fields must appear in the order they were set, not sorted. Empty objects and arrays stay on one
// line as {} and [], even in the pretty form.
TEST(Json, PrettyFormUsesTabsOneTokenPerLineAndInsertionOrder)
{
	const TSharedRef<FJsonObject> Span = MakeShared<FJsonObject>();
	Span->SetNumberField(TEXT("start"), 0);
	Span->SetStringField(TEXT("level"), TEXT("Warning"));
	const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetStringField(TEXT("id"), TEXT("A"));
	Object->SetNumberField(TEXT("count"), 3);
	Object->SetArrayField(TEXT("flags"), FValues{MakeShared<FJsonValueBoolean>(true), MakeShared<FJsonValueBoolean>(false), MakeShared<FJsonValueNull>()});
	Object->SetObjectField(TEXT("empty"), MakeShared<FJsonObject>());
	Object->SetArrayField(TEXT("list"), FValues());
	Object->SetArrayField(TEXT("spans"), FValues{MakeShared<FJsonValueObject>(Span)});
	// A field set to a null object is kept and written as null, not left out.
	Object->SetObjectField(TEXT("none"), nullptr);

	EXPECT_EQ(Utf8(WritePretty(Object)),
		"{\n"
		"\t\"id\": \"A\",\n"
		"\t\"count\": 3,\n"
		"\t\"flags\": [\n"
		"\t\ttrue,\n"
		"\t\tfalse,\n"
		"\t\tnull\n"
		"\t],\n"
		"\t\"empty\": {},\n"
		"\t\"list\": [],\n"
		"\t\"spans\": [\n"
		"\t\t{\n"
		"\t\t\t\"start\": 0,\n"
		"\t\t\t\"level\": \"Warning\"\n"
		"\t\t}\n"
		"\t],\n"
		"\t\"none\": null\n"
		"}");
	EXPECT_EQ(Utf8(WriteCondensed(Object)),
		"{\"id\":\"A\",\"count\":3,\"flags\":[true,false,null],\"empty\":{},\"list\":[],"
		"\"spans\":[{\"start\":0,\"level\":\"Warning\"}],\"none\":null}");

	FString Out;
	// A top-level array follows the same layout, with its elements indented by one tab.
	EXPECT_TRUE(FJsonSerializer::Serialize(FValues{MakeShared<FJsonValueString>(TEXT("a")), MakeShared<FJsonValueObject>(Span)}, TJsonWriterFactory<>::Create(&Out)));
	EXPECT_EQ(Utf8(Out), "[\n\t\"a\",\n\t{\n\t\t\"start\": 0,\n\t\t\"level\": \"Warning\"\n\t}\n]");
}

TEST(Json, FieldsMatchIgnoringCaseAndKeepTheirFirstSpellingAndPlace)
{
	const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetStringField(TEXT("id"), TEXT("first"));
	Object->SetNumberField(TEXT("count"), 1);
	// Replaces the value stored under "id", so the field keeps its lower-case name and stays ahead
	// of count.
	Object->SetStringField(TEXT("ID"), TEXT("second"));
	EXPECT_TRUE(Object->HasField(TEXT("Id")));
	EXPECT_EQ(Utf8(Object->GetStringField(TEXT("iD"))), "second");
	EXPECT_EQ(Utf8(WriteCondensed(Object)), "{\"id\":\"second\",\"count\":1}");

	TSharedPtr<FJsonObject> Read;
	// Duplicates within parsed text follow the same rule: KEY overwrites the value of Key with 3,
	// in first place and under the first spelling.
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{\"Key\":1,\"other\":2,\"KEY\":3}")), Read));
	EXPECT_EQ(Utf8(WriteCondensed(Read.ToSharedRef())), "{\"Key\":3,\"other\":2}");

	Object->RemoveField(TEXT("Id"));
	EXPECT_FALSE(Object->HasField(TEXT("id")));
	EXPECT_EQ(Utf8(WriteCondensed(Object)), "{\"count\":1}");
}

// The document holds one field of each kind. The Try forms convert nothing, so the text "5" is not
// a number and the number 5 is not a text.
TEST(Json, TypedReadsSucceedOnlyForTheirOwnKind)
{
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(
		TEXT("{\"text\":\"5\",\"number\":5,\"flag\":true,\"list\":[1],\"child\":{\"a\":1},\"nothing\":null}")), Object));

	EXPECT_TRUE(Object->HasTypedField<EJson::String>(TEXT("text")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Number>(TEXT("number")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Boolean>(TEXT("flag")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Array>(TEXT("list")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Object>(TEXT("child")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Null>(TEXT("nothing")));
	EXPECT_FALSE(Object->HasTypedField<EJson::Number>(TEXT("text")));
	EXPECT_FALSE(Object->HasTypedField<EJson::String>(TEXT("missing")));

	// Each output starts with a recognisable value, checked again after the failed reads to show
	// that none of them wrote to it.
	FString Text = TEXT("unchanged");
	double Number = -1.0;
	int32 Integer = -1;
	bool bFlag = false;
	const FValues* List = nullptr;
	const TSharedPtr<FJsonObject>* Child = nullptr;
	for (const TCHAR* Field : {TEXT("number"), TEXT("flag"), TEXT("list"), TEXT("child"), TEXT("nothing"), TEXT("missing")})
	{
		EXPECT_FALSE(Object->TryGetStringField(Field, Text));
	}
	for (const TCHAR* Field : {TEXT("text"), TEXT("flag"), TEXT("nothing"), TEXT("missing")})
	{
		EXPECT_FALSE(Object->TryGetNumberField(Field, Number));
		EXPECT_FALSE(Object->TryGetNumberField(Field, Integer));
		// A boolean read of "flag" would succeed, so "number" takes its place in that round. The
		// comparison is with an FString so that it looks at the text, not at the pointers.
		EXPECT_FALSE(Object->TryGetBoolField(Field == FString(TEXT("flag")) ? TEXT("number") : Field, bFlag));
		EXPECT_FALSE(Object->TryGetArrayField(Field, List));
		EXPECT_FALSE(Object->TryGetObjectField(Field, Child));
	}
	EXPECT_EQ(Utf8(Text), "unchanged");
	EXPECT_EQ(Number, -1.0);
	EXPECT_EQ(Integer, -1);
	EXPECT_FALSE(bFlag);
	EXPECT_EQ(List, nullptr);
	EXPECT_EQ(Child, nullptr);

	EXPECT_TRUE(Object->TryGetStringField(TEXT("text"), Text));
	EXPECT_EQ(Utf8(Text), "5");
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("number"), Integer));
	EXPECT_EQ(Integer, 5);
	EXPECT_TRUE(Object->TryGetBoolField(TEXT("flag"), bFlag));
	EXPECT_TRUE(bFlag);
	ASSERT_TRUE(Object->TryGetArrayField(TEXT("list"), List));
	EXPECT_EQ(List->Num(), 1);
	ASSERT_TRUE(Object->TryGetObjectField(TEXT("child"), Child));
	EXPECT_EQ((*Child)->GetNumberField(TEXT("a")), 1.0);

	// The plain Get forms fall back to an empty or zero result for a field of the wrong kind or a
	// missing one, so callers cannot tell that from a real zero.
	EXPECT_EQ(Utf8(Object->GetStringField(TEXT("number"))), "");
	EXPECT_EQ(Object->GetNumberField(TEXT("text")), 0.0);
	EXPECT_EQ(Object->GetIntegerField(TEXT("missing")), 0);
	EXPECT_FALSE(Object->GetBoolField(TEXT("nothing")));
	EXPECT_TRUE(Object->GetArrayField(TEXT("child")).IsEmpty());
	EXPECT_FALSE(Object->GetObjectField(TEXT("list")).IsValid());
	// A field holding null is still found, unlike a missing one.
	EXPECT_TRUE(Object->TryGetField(TEXT("nothing"))->IsNull());
}

TEST(Json, WriterCloseReportsAnUnfinishedDocument)
{
	FString Out;
	const auto Writer = FCondensedWriterFactory::Create(&Out);
	// Inside an object each value is written with its name, and inside an array without one.
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("name"), TEXT("x"));
	Writer->WriteValue(TEXT("count"), 2);
	Writer->WriteArrayStart(TEXT("list"));
	Writer->WriteValue(1.5);
	Writer->WriteNull();
	// The object and the list are both still open, so Close reports false. The writer stays
	// usable, and the document is completed below.
	EXPECT_FALSE(Writer->Close());
	Writer->WriteArrayEnd();
	Writer->WriteNull(TEXT("none"));
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Utf8(Out), "{\"name\":\"x\",\"count\":2,\"list\":[1.5,null],\"none\":null}");

	FString Nothing;
	// A writer that was given nothing has no complete document either.
	EXPECT_FALSE(FCondensedWriterFactory::Create(&Nothing)->Close());
}
