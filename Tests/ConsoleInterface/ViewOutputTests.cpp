// What the view and the toast show of output: the colour of each level (also as the script asks for it) and
// a slice of a record's output as one message with the level and category of the span it starts in.
#include "EngineTypePrinters.h"
#include "Qel_ConsoleView.h"
#include "UObject/StructOnScope.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
	// As the script view calls it: by name, through reflection.
	FLinearColor ScriptOutputColor(EQel_ConsoleOutputLevel Level)
	{
		// The lookup is by the reflected name, so renaming the function breaks this call at run
		// time and not when compiling.
		UFunction* Function = UQel_ConsoleView::StaticClass()->FindFunctionByName(TEXT("GetOutputColor"));
		if (!Function)
		{
			ADD_FAILURE() << "GetOutputColor is not reflected";
			// ADD_FAILURE does not leave the function, so a colour must be returned. This one has
			// alpha 0 and equals none of the expected opaque colours.
			return FLinearColor::Transparent;
		}
		// Allocates one block for the parameters and the return value together and frees it at the
		// end of the scope.
		FStructOnScope Parms(Function);
		*Function->FindPropertyByName(TEXT("Level"))->ContainerPtrToValuePtr<EQel_ConsoleOutputLevel>(Parms.GetStructMemory()) = Level;
		// The function is static, but ProcessEvent needs an object, and the class's default object
		// will do.
		GetMutableDefault<UQel_ConsoleView>()->ProcessEvent(Function, Parms.GetStructMemory());
		// The result lies in the same block at ReturnValueOffset and is copied out before Parms
		// frees it.
		return *reinterpret_cast<const FLinearColor*>(Parms.GetStructMemory() + Function->ReturnValueOffset);
	}

	// Start and Length count characters of the record's raw output, carriage returns included.
	FQel_ConsoleOutputSpan Span(int32 Start, int32 Length, EQel_ConsoleOutputLevel Level, const TCHAR* Category)
	{
		FQel_ConsoleOutputSpan Made;
		Made.Start = Start;
		Made.Length = Length;
		Made.Level = Level;
		Made.Category = Category;
		return Made;
	}
}

TEST(ViewOutput, EachLevelHasItsOpaqueColour)
{
	using ELevel = EQel_ConsoleOutputLevel;
	struct FCase
	{
		ELevel Level;
		FLinearColor Colour;
	};
	// Levels share colours in pairs: Log with Display, Error with Fatal, Verbose with VeryVerbose.
	// The cast value 200 stands for a level outside the listed ones, which gets the Log colour.
	const FCase Cases[] = {
		{ELevel::Log, FLinearColor(0.8f, 0.85f, 0.9f, 1.0f)},
		{ELevel::Display, FLinearColor(0.8f, 0.85f, 0.9f, 1.0f)},
		{ELevel::Warning, FLinearColor(1.0f, 0.73f, 0.2f, 1.0f)},
		{ELevel::Error, FLinearColor(1.0f, 0.45f, 0.35f, 1.0f)},
		{ELevel::Fatal, FLinearColor(1.0f, 0.45f, 0.35f, 1.0f)},
		{ELevel::Verbose, FLinearColor(0.5f, 0.56f, 0.63f, 1.0f)},
		{ELevel::VeryVerbose, FLinearColor(0.5f, 0.56f, 0.63f, 1.0f)},
		{static_cast<ELevel>(200), FLinearColor(0.8f, 0.85f, 0.9f, 1.0f)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UQel_ConsoleView::GetOutputColor(Case.Level), Case.Colour) << static_cast<int>(Case.Level);
		EXPECT_EQ(ScriptOutputColor(Case.Level), Case.Colour) << "the script's call, " << static_cast<int>(Case.Level);
	}
}

TEST(ViewOutput, ASliceTakesTheSpanItStartsInAndLosesItsCarriageReturns)
{
	using ELevel = EQel_ConsoleOutputLevel;
	FQel_ConsoleRecord Record;
	// "ok\r\n" Display/LogTemp, "gap\n" in no span, "warn\n" Warning/LogNet, "end" Error.
	Record.Output = TEXT("ok\r\ngap\nwarn\nend");
	// The output is 16 characters long. The spans cover 0 to 3, 8 to 12 and 13 to 15, which leaves
	// 4 to 7, "gap" and its line break, in none.
	Record.OutputSpans = {Span(0, 4, ELevel::Display, TEXT("LogTemp")), Span(8, 5, ELevel::Warning, TEXT("LogNet")), Span(13, 3, ELevel::Error, TEXT(""))};
	struct FCase
	{
		const char* What;
		int32 Offset;
		int32 Length;
		const TCHAR* Text;
		ELevel Level;
		const TCHAR* Category;
	};
	// Offset and length are applied before carriage returns are removed, so 4 characters from 0
	// give the 3 of "ok\n". A negative offset moves to 0 without shortening the length: -5 with 2
	// still gives "ok". An empty slice keeps the level of the span at its offset, as the case at 8
	// shows.
	const FCase Cases[] = {
		{"the first span", 0, 4, TEXT("ok\n"), ELevel::Display, TEXT("LogTemp")},
		{"a gap", 4, 4, TEXT("gap\n"), ELevel::Log, TEXT("")},
		{"inside a warning", 10, 2, TEXT("rn"), ELevel::Warning, TEXT("LogNet")},
		{"only the span at the start counts", 8, 8, TEXT("warn\nend"), ELevel::Warning, TEXT("LogNet")},
		{"the last span", 13, 3, TEXT("end"), ELevel::Error, TEXT("")},
		{"a negative offset starts at 0", -5, 2, TEXT("ok"), ELevel::Display, TEXT("LogTemp")},
		{"a length past the end stops there", 13, 50, TEXT("end"), ELevel::Error, TEXT("")},
		{"a negative length is empty", 8, -1, TEXT(""), ELevel::Warning, TEXT("LogNet")},
		{"an offset past the end is empty Log", 99, 3, TEXT(""), ELevel::Log, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		const FQel_ConsoleOutputMessage Message = UQel_ConsoleView::GetRecordOutput(Record, Case.Offset, Case.Length);
		EXPECT_EQ(Message.Text, FString(Case.Text));
		EXPECT_EQ(Message.Level, Case.Level);
		EXPECT_EQ(Message.Category, FString(Case.Category));
	}
	// A record with neither output nor spans gives an empty text.
	EXPECT_EQ(UQel_ConsoleView::GetRecordOutput(FQel_ConsoleRecord(), 0, 10).Text, FString());
}

TEST(ViewOutput, ASpanReadFromAFileWhoseEndPassesTheLargestIndexStillCoversTheSlice)
{
	using ELevel = EQel_ConsoleOutputLevel;
	FQel_ConsoleRecord Record;
	Record.Output = TEXT("okwarn");
	// Start 2 plus the largest int32 does not fit in an int32. An end computed in that type would
	// overflow, and the span might no longer seem to contain offset 3.
	Record.OutputSpans = {Span(0, 2, ELevel::Display, TEXT("LogTemp")), Span(2, std::numeric_limits<int32>::max(), ELevel::Warning, TEXT("LogNet"))};
	// Characters 3 and 4 of "okwarn" are "ar", inside the span that starts at 2.
	const FQel_ConsoleOutputMessage Message = UQel_ConsoleView::GetRecordOutput(Record, 3, 2);
	EXPECT_EQ(Message.Text, FString(TEXT("ar")));
	EXPECT_EQ(Message.Level, ELevel::Warning);
	EXPECT_EQ(Message.Category, FString(TEXT("LogNet")));
}
