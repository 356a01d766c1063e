// The bound on the session's history, choosing a record to put back in the input, and the console log: a
// fixed ring of messages with a running character count, read whole, merged, or as the latest output.
#include "Qel_ConsoleSubsystem.h"

#include <utility>

void UQel_ConsoleSubsystem::TrimHistory()
{
	if (History.Num() <= MaxHistory)
	{
		return;
	}
	// The oldest records go; their files are no longer written (the next session's read removes them).
	for (int32 Index = MaxHistory; Index < History.Num(); ++Index)
	{
		const FString& Id = History[Index].Id;
		if (SelectedHistoryId.IsSet() && SelectedHistoryId->Equals(Id, ESearchCase::IgnoreCase))
		{
			SelectedHistoryId.Reset();
		}
		SessionRecordIds.Remove(Id);
		DirtyRecordIds.Remove(Id);
	}
	History.SetNum(MaxHistory);
}

void UQel_ConsoleSubsystem::SelectHistory(const FString& Id)
{
	const FQel_ConsoleRecord* Record = FindHistoryRecord(Id);
	if (!Record)
	{
		return;
	}
	// Copied: putting the line in the input updates the suggestions, which may touch the history.
	const FString RecordId = Record->Id;
	const FString Command = Record->Command;
	// Only the first selection remembers the typed line, so that leaving the history restores it.
	if (!SelectedHistoryId.IsSet())
	{
		SavedInput = Input;
	}
	ApplyInput(Command, Command.Len());
	SelectedHistoryId = RecordId;
	// A record's line has no rows (the update above may have made some before the id was set).
	ClearSuggestionRows();
}

void UQel_ConsoleSubsystem::AddToLog(FQel_ConsoleOutputMessage&& Message)
{
	const int32 Length = Message.Text.Len();
	while (LogCount > 0 && (LogCount == LogSlots || LogCharacters + Length > MaxLogCharacters))
	{
		FQel_ConsoleOutputMessage& Oldest = LogRing[LogHead];
		LogCharacters -= Oldest.Text.Len();
		Oldest = FQel_ConsoleOutputMessage();
		LogHead = (LogHead + 1) % LogSlots;
		--LogCount;
	}
	LogCharacters += Length;
	LogRing[(LogHead + LogCount) % LogSlots] = std::move(Message);
	++LogCount;
}

FString UQel_ConsoleSubsystem::GetLog() const
{
	// The view asks every frame: the text is built once per revision, its full length reserved first.
	if (!LogTextRevision.IsSet() || LogTextRevision.GetValue() != OutputRevision)
	{
		LogText.Reset();
		LogText.Reserve(LogCharacters);
		for (int32 Offset = 0; Offset < LogCount; ++Offset)
		{
			LogText.Append(LogRing[(LogHead + Offset) % LogSlots].Text);
		}
		LogTextRevision = OutputRevision;
	}
	return LogText;
}

TArray<FQel_ConsoleOutputMessage> UQel_ConsoleSubsystem::GetLogMessages() const
{
	TArray<FQel_ConsoleOutputMessage> Messages;
	for (int32 Offset = 0; Offset < LogCount; ++Offset)
	{
		const FQel_ConsoleOutputMessage& Message = LogRing[(LogHead + Offset) % LogSlots];
		if (!Messages.IsEmpty() && Messages.Last().Level == Message.Level && Messages.Last().Category.Equals(Message.Category, ESearchCase::IgnoreCase))
		{
			Messages.Last().Text.Append(Message.Text);
		}
		else
		{
			Messages.Add(Message);
		}
	}
	return Messages;
}

int64 UQel_ConsoleSubsystem::GetLogRevision() const
{
	return OutputRevision;
}

FString UQel_ConsoleSubsystem::GetLogTail() const
{
	FString Tail;
	Tail.Reserve(MaxLatestOutput);
	for (const FQel_ConsoleOutputMessage& Message : LatestCommandOutput)
	{
		Tail.Append(Message.Text);
	}
	return Tail;
}
