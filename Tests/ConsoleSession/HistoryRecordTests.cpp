/*
 * Checks how a record gathers output and the spans that give stretches of it a level and a
 * category, how the filtered copy is rebuilt from them, how timestamps become ages, and how
 * reflection sees the struct and TimeAgo. The tables hold spans and messages in standard types.
 * MakeRecord turns spans into a record without going through AppendOutput, so it can also build
 * records that appending would not produce; Append feeds messages through AppendOutput, and
 * SpansOf converts the result back for comparison. The age tests set a manual clock before asking
 * for an age.
 */
#include "Qel_ConsoleRecord.h"
#include "Qel_ConsoleSubsystem.h"

#include "EngineTypePrinters.h"
#include "HAL/PlatformTime.h"
#include "Misc/DateTime.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
	using ELevel = EQel_ConsoleOutputLevel;

	// A span as the tests write it; the category compares exactly, so that a test sees which spelling a
	// merged span keeps.
	struct FSpan
	{
		// Start and Length count characters of the output, so {2, 4} covers characters 2 to 5.
		// Both are signed, which lets a row describe a damaged span such as {-4, 6}.
		int32 Start = 0;
		int32 Length = 0;
		ELevel Level = ELevel::Log;
		std::string Category;

		bool operator==(const FSpan&) const = default;
		// GoogleTest finds this friend through argument-dependent lookup and prints a failing span
		// with it in readable form.
		friend void PrintTo(const FSpan& Span, std::ostream* Out)
		{
			*Out << "{" << Span.Start << ", " << Span.Length << ", level " << static_cast<int>(Span.Level) << ", \"" << Span.Category << "\"}";
		}
	};
	using FSpans = std::vector<FSpan>;

	struct FMessage
	{
		// Left implicit and with defaults, so that a row can write {"abc"} for a Log message
		// without a category.
		FMessage(std::string InText, ELevel InLevel = ELevel::Log, std::string InCategory = {})
			: Text(std::move(InText)), Level(InLevel), Category(std::move(InCategory))
		{
		}

		std::string Text;
		ELevel Level;
		std::string Category;
	};

	// Copies the spans unchecked: gaps, overlaps, negative lengths and spans outside the text
	// reach the code under test as written.
	FQel_ConsoleRecord MakeRecord(const FString& Output, const FSpans& Spans)
	{
		FQel_ConsoleRecord Record;
		Record.Output = Output;
		for (const FSpan& Span : Spans)
		{
			FQel_ConsoleOutputSpan& Made = Record.OutputSpans.AddDefaulted_GetRef();
			Made.Start = Span.Start;
			Made.Length = Span.Length;
			Made.Level = Span.Level;
			Made.Category = FString(Span.Category.c_str());
		}
		return Record;
	}

	FSpans SpansOf(const FQel_ConsoleRecord& Record)
	{
		FSpans Spans;
		for (const FQel_ConsoleOutputSpan& Span : Record.OutputSpans)
		{
			Spans.push_back({Span.Start, Span.Length, Span.Level, Span.Category.ToUtf8()});
		}
		return Spans;
	}

	// The order of the messages matters, since whether one grows the last span depends on the
	// output and spans left by those before it.
	void Append(FQel_ConsoleRecord& Record, const std::vector<FMessage>& Messages)
	{
		for (const FMessage& Message : Messages)
		{
			Record.AppendOutput(FQel_ConsoleOutputMessage(FString(Message.Text.c_str()), Message.Level, FString(Message.Category.c_str())));
		}
	}

	FString Repeat(TCHAR Character, int32 Count)
	{
		FString Text;
		Text.Reserve(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Text.AppendChar(Character);
		}
		return Text;
	}
}

// A span grows when it is last in the array, ends exactly where the output ends, and matches in
// level and category. With "abcdef" and a last span {0, 3}, the end is 3 and not 6, so "g" gets a
// new span {6, 1} and characters 3 to 5 stay uncovered.
TEST(HistoryRecord, AppendOutputGrowsTheLastSpanOnlyWhenLevelAndCategoryRepeatAtTheEndOfTheOutput)
{
	struct FCase
	{
		const char* What;
		std::string Output;
		FSpans Spans;
		std::vector<FMessage> Messages;
		std::string ExpectedOutput;
		FSpans ExpectedSpans;
	};
	const FCase Cases[] = {
		{"like lines share one span", "", {}, {{"abc"}, {"def"}}, "abcdef", {{0, 6, ELevel::Log, ""}}},
		{"a new level starts a span", "", {}, {{"abc"}, {"def"}, {"!", ELevel::Warning}}, "abcdef!",
			{{0, 6, ELevel::Log, ""}, {6, 1, ELevel::Warning, ""}}},
		{"categories differing in case merge, keeping the first spelling", "", {}, {{"a", ELevel::Log, "LogNet"}, {"b", ELevel::Log, "LOGNET"}}, "ab",
			{{0, 2, ELevel::Log, "LogNet"}}},
		{"another category starts a span", "", {}, {{"a", ELevel::Log, "LogNet"}, {"b", ELevel::Log, "LogTemp"}}, "ab",
			{{0, 1, ELevel::Log, "LogNet"}, {1, 1, ELevel::Log, "LogTemp"}}},
		{"uncategorised output does not join categorised output", "", {}, {{"a", ELevel::Log, ""}, {"b", ELevel::Log, "LogTemp"}}, "ab",
			{{0, 1, ELevel::Log, ""}, {1, 1, ELevel::Log, "LogTemp"}}},
		{"the same category at another level starts a span", "", {}, {{"a", ELevel::Error, "LogTemp"}, {"b", ELevel::Warning, "LogTemp"}}, "ab",
			{{0, 1, ELevel::Error, "LogTemp"}, {1, 1, ELevel::Warning, "LogTemp"}}},
		{"empty text adds neither text nor span", "abc", {{0, 3, ELevel::Log, ""}}, {{"", ELevel::Warning}, {""}}, "abc",
			{{0, 3, ELevel::Log, ""}}},
		{"a last span that stops before the end is not extended", "abcdef", {{0, 3, ELevel::Log, ""}}, {{"g"}}, "abcdefg",
			{{0, 3, ELevel::Log, ""}, {6, 1, ELevel::Log, ""}}},
		{"a last span that runs past the end is not extended", "abc", {{0, 5, ELevel::Log, ""}}, {{"d"}}, "abcd",
			{{0, 5, ELevel::Log, ""}, {3, 1, ELevel::Log, ""}}},
		{"an earlier span ending at the end is not the last span", "abcdef", {{3, 3, ELevel::Log, ""}, {0, 2, ELevel::Log, ""}}, {{"g"}}, "abcdefg",
			{{3, 3, ELevel::Log, ""}, {0, 2, ELevel::Log, ""}, {6, 1, ELevel::Log, ""}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		FQel_ConsoleRecord Record = MakeRecord(FString(Case.Output.c_str()), Case.Spans);
		Append(Record, Case.Messages);
		EXPECT_EQ(Record.Output.ToUtf8(), Case.ExpectedOutput);
		EXPECT_EQ(SpansOf(Record), Case.ExpectedSpans);
	}
}

TEST(HistoryRecord, OutputStopsAtItsBoundCuttingTheMessageThatCrossesItAndDroppingLaterOnes)
{
	constexpr int32 Bound = FQel_ConsoleRecord::MaxOutputLength;
	// The rows are written relative to Bound, so they would follow a changed constant unnoticed;
	// this stops the build instead.
	static_assert(Bound == 65536);
	struct FCase
	{
		const char* What;
		int32 Before;
		FMessage Message;
		int32 ExpectedLength;
		FSpans ExpectedSpans;
	};
	// In the first row 65530 characters leave room for 6, so "0123456789" adds "012345" and a span
	// {65530, 6}. The last row starts 100 characters over the bound and stays that long: appending
	// does not trim what is already there.
	const FCase Cases[] = {
		{"a message that partly fits is cut to the room left", Bound - 6, {"0123456789", ELevel::Warning}, Bound,
			{{0, Bound - 6, ELevel::Log, ""}, {Bound - 6, 6, ELevel::Warning, ""}}},
		{"a cut message still grows a like span", Bound - 6, {"0123456789"}, Bound, {{0, Bound, ELevel::Log, ""}}},
		{"a message that exactly fits is taken whole", Bound - 10, {"0123456789", ELevel::Error}, Bound,
			{{0, Bound - 10, ELevel::Log, ""}, {Bound - 10, 10, ELevel::Error, ""}}},
		{"a full output drops the message whole", Bound, {"x", ELevel::Error}, Bound, {{0, Bound, ELevel::Log, ""}}},
		{"an over-long output read from a file takes nothing", Bound + 100, {"x", ELevel::Error}, Bound + 100, {{0, Bound + 100, ELevel::Log, ""}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		FQel_ConsoleRecord Record = MakeRecord(Repeat(u'.', Case.Before), {{0, Case.Before, ELevel::Log, ""}});
		Append(Record, {Case.Message});
		EXPECT_EQ(Record.Output.Len(), Case.ExpectedLength);
		// The expected tail is as much of the message as the length grew by: 6 characters in the
		// first row, none where the output was already full. ExpectedLength is at least Before in
		// every row, which keeps the count from going negative.
		EXPECT_EQ(Record.Output.RightChop(Case.Before).ToUtf8(), Case.Message.Text.substr(0, Case.ExpectedLength - Case.Before));
		EXPECT_EQ(SpansOf(Record), Case.ExpectedSpans);
	}
}

TEST(HistoryRecord, AFullRecordDropsEveryLaterMessage)
{
	FQel_ConsoleRecord Record = MakeRecord(Repeat(u'.', FQel_ConsoleRecord::MaxOutputLength - 6), {{0, FQel_ConsoleRecord::MaxOutputLength - 6, ELevel::Log, ""}});
	// The first message fills the last 6 places. "later" matches the last span in level and
	// category and that span ends at the end of the output, yet nothing may grow; the two spans
	// are the dots and the cut warning.
	Append(Record, {{"0123456789", ELevel::Warning}, {"later", ELevel::Warning}, {"other", ELevel::Error}});
	EXPECT_EQ(Record.Output.Len(), FQel_ConsoleRecord::MaxOutputLength);
	EXPECT_EQ(Record.Output.Right(6).ToUtf8(), "012345");
	EXPECT_EQ(Record.OutputSpans.Num(), 2);
}

// The toast shows this copy: verbose runs go, everything else keeps its level, and the rebuilt spans obey
// the append rules even when the record came from a damaged file.
TEST(HistoryRecord, TheFilteredRecordLeavesOutVerboseRunsAndRebuildsSoundSpansFromAnySpans)
{
	// Adding this to a start of 2 exceeds the int32 range, so the end of such a span cannot be
	// computed as a plain 32-bit sum.
	constexpr int32 Huge = MAX_int32;
	struct FCase
	{
		const char* What;
		std::string Output;
		FSpans Spans;
		std::string ExpectedOutput;
		FSpans ExpectedSpans;
	};
	// Text goes to the first span in array order that reaches it, and text no span covers counts
	// as Log. For "aaaaaVVVcc", Log {0, 5} takes characters 0 to 4, Verbose {3, 5} ends at 8 and
	// so hides only 5 to 7, and the uncovered "cc" joins the Log run as {0, 7}. With {3, 3} listed
	// before {0, 3}, characters 0 to 2 have already gone out as a Log gap, so the later Warning
	// span gets nothing.
	const FCase Cases[] = {
		{"the Log runs around a Verbose run join", "aaVVbb", {{0, 2, ELevel::Log, ""}, {2, 2, ELevel::Verbose, ""}, {4, 2, ELevel::Log, ""}},
			"aabb", {{0, 4, ELevel::Log, ""}}},
		{"VeryVerbose goes too; neighbours merge ignoring case", "wwVVww",
			{{0, 2, ELevel::Warning, "LogNet"}, {2, 2, ELevel::VeryVerbose, ""}, {4, 2, ELevel::Warning, "lognet"}},
			"wwww", {{0, 4, ELevel::Warning, "LogNet"}}},
		{"unlike neighbours stay apart", "aaVVee", {{0, 2, ELevel::Log, ""}, {2, 2, ELevel::Verbose, ""}, {4, 2, ELevel::Error, ""}},
			"aaee", {{0, 2, ELevel::Log, ""}, {2, 2, ELevel::Error, ""}}},
		{"only verbose output leaves nothing", "VVV", {{0, 3, ELevel::Verbose, "LogTemp"}}, "", {}},
		{"output without spans is Log", "abc", {}, "abc", {{0, 3, ELevel::Log, ""}}},
		{"gaps between and after spans are Log", "wwggwwtt", {{0, 2, ELevel::Warning, ""}, {4, 2, ELevel::Warning, ""}},
			"wwggwwtt", {{0, 2, ELevel::Warning, ""}, {2, 2, ELevel::Log, ""}, {4, 2, ELevel::Warning, ""}, {6, 2, ELevel::Log, ""}}},
		{"a span past the end is cut at the end", "eee", {{0, 100, ELevel::Error, ""}}, "eee", {{0, 3, ELevel::Error, ""}}},
		{"a span starting past the end takes nothing", "abcdef", {{0, 3, ELevel::Warning, ""}, {10, 5, ELevel::Verbose, ""}},
			"abcdef", {{0, 3, ELevel::Warning, ""}, {3, 3, ELevel::Log, ""}}},
		{"a span starting before 0 covers only its part inside", "VVabcd", {{-4, 6, ELevel::Verbose, ""}}, "abcd", {{0, 4, ELevel::Log, ""}}},
		{"a negative length covers nothing", "abcd", {{0, -3, ELevel::Error, ""}}, "abcd", {{0, 4, ELevel::Log, ""}}},
		{"an overlapping verbose span hides no more than its own end", "aaaaaVVVcc", {{0, 5, ELevel::Log, ""}, {3, 5, ELevel::Verbose, ""}},
			"aaaaacc", {{0, 7, ELevel::Log, ""}}},
		{"an overlapping span keeps only what earlier spans left", "wwwwee", {{0, 4, ELevel::Warning, ""}, {2, 4, ELevel::Error, ""}},
			"wwwwee", {{0, 4, ELevel::Warning, ""}, {4, 2, ELevel::Error, ""}}},
		{"a span behind the cursor repeats no text", "abcdef", {{3, 3, ELevel::Error, ""}, {0, 3, ELevel::Warning, ""}},
			"abcdef", {{0, 3, ELevel::Log, ""}, {3, 3, ELevel::Error, ""}}},
		{"extreme values do not overflow", "eeabcd", {{0, 2, ELevel::Error, ""}, {2, Huge, ELevel::Display, ""}, {Huge, Huge, ELevel::Verbose, ""}},
			"eeabcd", {{0, 2, ELevel::Error, ""}, {2, 4, ELevel::Display, ""}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		const FQel_ConsoleRecord Filtered = QelConsole::BuildFilteredRecord(MakeRecord(FString(Case.Output.c_str()), Case.Spans));
		EXPECT_EQ(Filtered.Output.ToUtf8(), Case.ExpectedOutput);
		// The expected spans are positions in the filtered text, not the source: in "aaVVee" the
		// Error run starts at 4 but is expected at 2.
		EXPECT_EQ(SpansOf(Filtered), Case.ExpectedSpans);
	}
}

TEST(HistoryRecord, TheFilteredRecordKeepsOnlyTheOutput)
{
	FQel_ConsoleRecord Record = MakeRecord(TEXT("done"), {{0, 4, ELevel::Display, "LogTemp"}});
	Record.Id = TEXT("0123456789ABCDEF0123456789ABCDEF");
	// Every text field besides the output is filled in, so that one carried over by mistake would
	// show up below.
	Record.Command = Record.ResolvedCommand = TEXT("stat fps");
	Record.Time = TEXT("2024-01-01T00:00:00.000Z");
	Record.Context = TEXT("STANDALONE | Arena");
	Record.Route = TEXT("Local");
	Record.Source = TEXT("Console");
	Record.State = TEXT("Dispatched");

	const FQel_ConsoleRecord Filtered = QelConsole::BuildFilteredRecord(Record);
	for (const FString* Field : {&Filtered.Id, &Filtered.Command, &Filtered.ResolvedCommand, &Filtered.Time, &Filtered.Context, &Filtered.Route,
			 &Filtered.Source, &Filtered.State})
	{
		EXPECT_TRUE(Field->IsEmpty()) << Field->ToUtf8();
	}
	EXPECT_EQ(Filtered.Output.ToUtf8(), "done");
	EXPECT_EQ(SpansOf(Filtered), (FSpans{{0, 4, ELevel::Display, "LogTemp"}}));
}

// The filtered copy also obeys the output bound, whatever a file held.
TEST(HistoryRecord, TheFilteredRecordOfAnOverLongFileRecordStopsAtTheBound)
{
	// Ten characters too many, under a single span, so both the text and the span's length have to
	// be cut.
	const int32 Length = FQel_ConsoleRecord::MaxOutputLength + 10;
	const FQel_ConsoleRecord Filtered = QelConsole::BuildFilteredRecord(MakeRecord(Repeat(u'x', Length), {{0, Length, ELevel::Warning, ""}}));
	EXPECT_EQ(Filtered.Output.Len(), FQel_ConsoleRecord::MaxOutputLength);
	EXPECT_EQ(SpansOf(Filtered), (FSpans{{0, FQel_ConsoleRecord::MaxOutputLength, ELevel::Warning, ""}}));
}

TEST(HistoryRecord, TimeAgoNamesTheLargestWholeUnitAndNothingForTextThatIsNoTime)
{
	QelTime::FManualClockScope Clock;
	const FDateTime Now(2024, 5, 17, 12, 0, 0);
	Clock.SetUtcNow(Now);
	struct FCase
	{
		// Negative values put the timestamp ahead of the clock; those rows expect "0s ago" and not
		// a negative age.
		double SecondsAgo;
		const char* Expected;
	};
	// Ages round down to the largest unit that fits: 90000 seconds are 25 hours and read "1d ago".
	// Days are the largest unit, so 400 of them stay days.
	const FCase Cases[] = {
		{0, "0s ago"},
		{59, "59s ago"},
		{59.9, "59s ago"},
		{60, "1m ago"},
		{3599, "59m ago"},
		{3600, "1h ago"},
		{86399, "23h ago"},
		{86400, "1d ago"},
		{90000, "1d ago"},
		{400 * 86400.0, "400d ago"},
		{-30, "0s ago"},
		{-90000, "0s ago"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.SecondsAgo);
		// The text has to carry fractions of a second. Cut to whole seconds, 59.9 seconds ago
		// would become 11:59:00 and read "1m ago".
		const FString Timestamp = (Now - FTimespan::FromSeconds(Case.SecondsAgo)).ToIso8601();
		EXPECT_EQ(UQel_ConsoleSubsystem::TimeAgo(Timestamp).ToUtf8(), Case.Expected) << Timestamp.ToUtf8();
	}
	// Another zone's offset names the same instant.
	EXPECT_EQ(UQel_ConsoleSubsystem::TimeAgo(TEXT("2024-05-17T13:59:00+02:00")).ToUtf8(), "1m ago");
	// The last of these begins with a valid time one minute back, so accepting a mere prefix would
	// give "1m ago" instead of nothing.
	for (const TCHAR* NoTime : {TEXT(""), TEXT("yesterday"), TEXT("2024-13-01T00:00:00Z"), TEXT("2024-05-17T11:59:00Zjunk")})
	{
		EXPECT_EQ(UQel_ConsoleSubsystem::TimeAgo(NoTime).ToUtf8(), "") << FString(NoTime).ToUtf8();
	}
}

TEST(HistoryRecord, ScriptsCallTimeAgoAsAStaticFunction)
{
	QelTime::FManualClockScope Clock;
	Clock.SetUtcNow(FDateTime(2024, 5, 17, 12, 0, 0));
	UFunction* Function = UQel_ConsoleSubsystem::StaticClass()->FindFunctionByName(TEXT("TimeAgo"));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Static));

	// Allocates and initialises the function's parameter block, so the FString assigned below
	// already exists; the block is destroyed with this object.
	FStructOnScope Parms(Function);
	*FindFProperty<FStrProperty>(Function, TEXT("Timestamp"))->ContainerPtrToValuePtr<FString>(Parms.GetStructMemory()) = TEXT("2024-05-17T10:00:00.000Z");
	// ProcessEvent needs an object even for a static function, and the class default object
	// serves. The result is written into the same parameter block, which is why it is read from
	// there afterwards.
	GetMutableDefault<UQel_ConsoleSubsystem>()->ProcessEvent(Function, Parms.GetStructMemory());
	EXPECT_EQ(FindFProperty<FStrProperty>(Function, TEXT("ReturnValue"))->ContainerPtrToValuePtr<FString>(Parms.GetStructMemory())->ToUtf8(), "2h ago");
}

// Scripts and the history files reach the fields by these names, in this order.
TEST(HistoryRecord, ScriptsSeeEveryFieldByNameInOrderAndReadOnly)
{
	const UScriptStruct* Struct = FQel_ConsoleRecord::StaticStruct();
	EXPECT_TRUE(Struct->HasMetaData(TEXT("BlueprintType")));
	std::vector<std::pair<std::string, std::string>> Fields;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Fields.emplace_back(It->GetName().ToUtf8(), It->GetCPPType().ToUtf8());
		EXPECT_TRUE(It->HasAllPropertyFlags(CPF_BlueprintVisible | CPF_BlueprintReadOnly)) << It->GetName().ToUtf8();
		// Without CPF_Edit a field is not offered for editing in property panels.
		EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_Edit)) << It->GetName().ToUtf8();
	}
	const std::vector<std::pair<std::string, std::string>> Expected = {
		{"Id", "FString"},
		{"Command", "FString"},
		{"ResolvedCommand", "FString"},
		{"Time", "FString"},
		{"Context", "FString"},
		{"Route", "FString"},
		{"Source", "FString"},
		{"State", "FString"},
		{"Output", "FString"},
		{"OutputSpans", "TArray<FQel_ConsoleOutputSpan>"},
	};
	// Comparing the whole list catches a field that was added, dropped, renamed, reordered or
	// given another type.
	EXPECT_EQ(Fields, Expected);
}

TEST(HistoryRecord, TheReflectedStructOperationsMakeEmptyRecordsAndCopyEveryField)
{
	const UScriptStruct* Struct = FQel_ConsoleRecord::StaticStruct();
	// Raw aligned storage, because InitializeStruct constructs the record in place; the references
	// below are valid only between that call and DestroyStruct.
	alignas(FQel_ConsoleRecord) unsigned char Made[sizeof(FQel_ConsoleRecord)];
	alignas(FQel_ConsoleRecord) unsigned char Copy[sizeof(FQel_ConsoleRecord)];
	Struct->InitializeStruct(Made);
	Struct->InitializeStruct(Copy);
	auto& Source = *reinterpret_cast<FQel_ConsoleRecord*>(Made);
	auto& Target = *reinterpret_cast<FQel_ConsoleRecord*>(Copy);
	EXPECT_TRUE(Source.Id.IsEmpty() && Source.Command.IsEmpty() && Source.Output.IsEmpty());
	EXPECT_TRUE(Source.OutputSpans.IsEmpty());

	Source.Id = TEXT("id");
	Source.State = TEXT("Dispatched");
	Source.AppendOutput(FQel_ConsoleOutputMessage(TEXT("warned"), ELevel::Warning, TEXT("LogTemp")));
	// The target starts with text and a span of its own, so that a copy which appended, or skipped
	// a field, would leave traces of them.
	Target.Output = TEXT("stale");
	Target.OutputSpans.AddDefaulted_GetRef().Length = 5;
	// The destination comes first: this copies Made into Copy.
	Struct->CopyScriptStruct(Copy, Made);
	EXPECT_EQ(Target.Id.ToUtf8(), "id");
	EXPECT_EQ(Target.State.ToUtf8(), "Dispatched");
	EXPECT_EQ(Target.Output.ToUtf8(), "warned");
	EXPECT_EQ(SpansOf(Target), (FSpans{{0, 6, ELevel::Warning, "LogTemp"}}));
	// The byte arrays run no destructor of their own, so without these calls the strings and spans
	// would leak.
	Struct->DestroyStruct(Made);
	Struct->DestroyStruct(Copy);
}
