// One entry of a player's command history: the line, where and how it ran, and its captured output with
// the level and category of each run of that output. Records are made and fed by the session, written to
// and read from the history files, and drawn by the console view and the execution toast. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleTypes.h"
#include "UObject/ObjectMacros.h"

USTRUCT(BlueprintType)
struct FQel_ConsoleRecord
{
	GENERATED_BODY()

	// Captured output stops growing at this many characters; later output is dropped.
	static constexpr int32 MaxOutputLength = 65536;

	// A GUID as 32 hexadecimal digits; also the base name of the record's history file.
	UPROPERTY(BlueprintReadOnly)
	FString Id;

	// The line as submitted.
	UPROPERTY(BlueprintReadOnly)
	FString Command;

	// The line as resolution rewrote it: what was dispatched.
	UPROPERTY(BlueprintReadOnly)
	FString ResolvedCommand;

	// Submission time, UTC, as ISO-8601 text; the history is ordered by comparing this text.
	UPROPERTY(BlueprintReadOnly)
	FString Time;

	// Mode and world name of the submitting player.
	UPROPERTY(BlueprintReadOnly)
	FString Context;

	// Route and availability of the line when it was submitted.
	UPROPERTY(BlueprintReadOnly)
	FString Route;

	// Who submitted the line.
	UPROPERTY(BlueprintReadOnly)
	FString Source;

	// Progress of the run.
	UPROPERTY(BlueprintReadOnly)
	FString State;

	UPROPERTY(BlueprintReadOnly)
	FString Output;

	// Level and category of the runs of Output. Spans made by AppendOutput cover Output from 0 to its end
	// without gaps or overlap, none empty, neighbours differing in level or category; spans read from a
	// file may not, and text outside every span counts as Log without category.
	UPROPERTY(BlueprintReadOnly)
	TArray<FQel_ConsoleOutputSpan> OutputSpans;

	// Adds the message's text to Output, cut to the room left under MaxOutputLength, growing the last span
	// when it ends at the end of Output with the same level and category (ignoring case), else adding one.
	void AppendOutput(const FQel_ConsoleOutputMessage& Message);
};

namespace QelConsole
{
	// A record holding only the output of Record without its Verbose and VeryVerbose runs, spans rebuilt
	// and merged as AppendOutput makes them. Spans that lie outside the output, overlap or leave gaps (as a
	// damaged history file may have) are clamped to the output; text no span covers counts as Log.
	FQel_ConsoleRecord BuildFilteredRecord(const FQel_ConsoleRecord& Record);
}
