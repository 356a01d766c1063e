#include "Qel_ConsoleRecord.h"

#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRecordStates.h"

#include "UObject/ReflectionRegistration.h"

#include <algorithm>

namespace
{
	constexpr EPropertyFlags ScriptReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;

	// Appends Count characters of Text to the record's output under the output bound; shared by messages
	// and by the runs the filtered copy takes out of another record's output, so neither copies text first.
	void AppendRun(FQel_ConsoleRecord& Record, const TCHAR* Text, int32 Count, EQel_ConsoleOutputLevel Level, const FString& Category)
	{
		const int32 Room = std::max(0, FQel_ConsoleRecord::MaxOutputLength - Record.Output.Len());
		// A cut at the bound keeps a surrogate pair whole or leaves it out.
		const int32 Taken = QelConsole::LengthWithoutSplitting(Text, Count, Room);
		if (Taken <= 0)
		{
			return;
		}
		const int32 End = Record.Output.Len();
		FQel_ConsoleOutputSpan* Last = Record.OutputSpans.Num() > 0 ? &Record.OutputSpans.Last() : nullptr;
		// A span read from a file may lie anywhere; growing one that does not end here would misplace it,
		// and one whose length cannot grow further is left as it is.
		if (Last && Last->Level == Level && Last->Category.Equals(Category, ESearchCase::IgnoreCase)
			&& static_cast<int64>(Last->Start) + Last->Length == End && static_cast<int64>(Last->Length) + Taken <= MAX_int32)
		{
			Last->Length += Taken;
		}
		else
		{
			FQel_ConsoleOutputSpan& Span = Record.OutputSpans.AddDefaulted_GetRef();
			Span.Start = End;
			Span.Length = Taken;
			Span.Level = Level;
			Span.Category = Category;
		}
		Record.Output.Append(Text, Taken);
	}

	bool IsVerbose(EQel_ConsoleOutputLevel Level)
	{
		return Level == EQel_ConsoleOutputLevel::Verbose || Level == EQel_ConsoleOutputLevel::VeryVerbose;
	}
}

void FQel_ConsoleRecord::AppendOutput(const FQel_ConsoleOutputMessage& Message)
{
	AppendRun(*this, *Message.Text, Message.Text.Len(), Message.Level, Message.Category);
}

FQel_ConsoleRecord QelConsole::BuildFilteredRecord(const FQel_ConsoleRecord& Record)
{
	FQel_ConsoleRecord Filtered;
	const TCHAR* Text = *Record.Output;
	const int64 Length = Record.Output.Len();
	const FString NoCategory;
	int64 Cursor = 0;
	for (const FQel_ConsoleOutputSpan& Span : Record.OutputSpans)
	{
		// Clamp the span to the output and to what earlier spans already took; a span overlapping an earlier
		// one keeps only its own end, so it never claims text beyond it. Wide arithmetic: file values may
		// be anything.
		const int64 SpanEnd = std::clamp(static_cast<int64>(Span.Start) + std::max(0, Span.Length), int64{0}, Length);
		const int64 Start = std::max(Cursor, std::clamp(static_cast<int64>(Span.Start), int64{0}, Length));
		const int64 End = std::max(Start, SpanEnd);
		AppendRun(Filtered, Text + Cursor, static_cast<int32>(Start - Cursor), EQel_ConsoleOutputLevel::Log, NoCategory);
		if (!IsVerbose(Span.Level))
		{
			AppendRun(Filtered, Text + Start, static_cast<int32>(End - Start), Span.Level, Span.Category);
		}
		Cursor = End;
	}
	AppendRun(Filtered, Text + Cursor, static_cast<int32>(Length - Cursor), EQel_ConsoleOutputLevel::Log, NoCategory);
	return Filtered;
}

IMPLEMENT_STRUCT(FQel_ConsoleRecord)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Id"), &ThisStruct::Id, ScriptReadOnly);
	Struct.Property(TEXT("Command"), &ThisStruct::Command, ScriptReadOnly);
	Struct.Property(TEXT("ResolvedCommand"), &ThisStruct::ResolvedCommand, ScriptReadOnly);
	Struct.Property(TEXT("Time"), &ThisStruct::Time, ScriptReadOnly);
	Struct.Property(TEXT("Context"), &ThisStruct::Context, ScriptReadOnly);
	Struct.Property(TEXT("Route"), &ThisStruct::Route, ScriptReadOnly);
	Struct.Property(TEXT("Source"), &ThisStruct::Source, ScriptReadOnly);
	Struct.Property(TEXT("State"), &ThisStruct::State, ScriptReadOnly);
	Struct.Property(TEXT("Output"), &ThisStruct::Output, ScriptReadOnly);
	Struct.Property(TEXT("OutputSpans"), &ThisStruct::OutputSpans, ScriptReadOnly);
}

bool QelConsole::IsUnfinishedRecordState(const FString& State)
{
	return State.Equals(RecordDispatching, ESearchCase::IgnoreCase) || State.Equals(FQel_ConsoleExecution::StatePendingOutput, ESearchCase::IgnoreCase);
}
