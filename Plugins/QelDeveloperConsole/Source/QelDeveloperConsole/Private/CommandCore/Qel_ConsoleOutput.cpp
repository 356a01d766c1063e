#include "Qel_ConsoleOutput.h"

#include "Qel_ConsoleCommandLine.h"

#include <utility>

namespace
{
	thread_local FQel_ConsoleExecution* GCurrentExecution = nullptr;

	constexpr int32 TruncationLineLength = 27;

	// Characters of Text from Offset that fit in Room, one fewer when the cut would split a surrogate pair
	// (so none when Room is a single unit before a pair).
	int32 PieceLength(const FString& Text, int32 Offset, int32 Room)
	{
		const int32 Remaining = Text.Len() - Offset;
		if (Room >= Remaining)
		{
			return Remaining;
		}
		int32 Length = Room;
		if (Length > 0 && FChar::IsHighSurrogate(Text[Offset + Length - 1]) && FChar::IsLowSurrogate(Text[Offset + Length]))
		{
			--Length;
		}
		return Length;
	}

	// The length of a log line up to Limit, one fewer rather than split a surrogate pair; a longer line is
	// not read past the limit.
	int32 CapturedLength(const TCHAR* Text, int32 Limit)
	{
		int32 Length = 0;
		while (Length < Limit && Text[Length] != 0)
		{
			++Length;
		}
		if (Length == Limit && Text[Length] != 0 && FChar::IsHighSurrogate(Text[Length - 1]) && FChar::IsLowSurrogate(Text[Length]))
		{
			--Length;
		}
		return Length;
	}

	EQel_ConsoleOutputLevel LevelOf(ELogVerbosity::Type Verbosity)
	{
		switch (Verbosity & ELogVerbosity::VerbosityMask)
		{
		case ELogVerbosity::Fatal: return EQel_ConsoleOutputLevel::Fatal;
		case ELogVerbosity::Error: return EQel_ConsoleOutputLevel::Error;
		case ELogVerbosity::Warning: return EQel_ConsoleOutputLevel::Warning;
		case ELogVerbosity::Display: return EQel_ConsoleOutputLevel::Display;
		case ELogVerbosity::Verbose: return EQel_ConsoleOutputLevel::Verbose;
		case ELogVerbosity::VeryVerbose: return EQel_ConsoleOutputLevel::VeryVerbose;
		default: return EQel_ConsoleOutputLevel::Log;
		}
	}
}

const TCHAR* const FQel_ConsoleExecution::TruncationLine = TEXT("[Command output truncated]\n");
const TCHAR* const FQel_ConsoleExecution::StateDispatched = TEXT("Dispatched");
const TCHAR* const FQel_ConsoleExecution::StatePendingOutput = TEXT("Pending output");
const TCHAR* const FQel_ConsoleExecution::StateFailed = TEXT("Failed");

void FQel_ConsoleExecution::Write(const FString& Text, EQel_ConsoleOutputLevel Level, const FString& Category)
{
	if (bTruncated || !OnOutput)
	{
		return;
	}
	const int32 Room = MaxCharacters - WrittenCharacters - TruncationLineLength;
	const bool bOverflow = Text.Len() + 1 > Room || WrittenLines >= MaxWrites;

	FString Line;
	if (!bOverflow)
	{
		Line = Text + TEXT("\n");
	}
	else if (WrittenLines < MaxWrites && Room >= 1)
	{
		// The cut line fills the room exactly (or one short, rather than split a surrogate pair).
		Line = QelConsole::LeftWithoutSplitting(Text, Room - 1) + TEXT("\n");
	}

	if (!Line.IsEmpty())
	{
		FQel_ConsoleOutputMessage* Last = Messages.IsEmpty() ? nullptr : &Messages.Last();
		if (Last && Last->Level == Level && Last->Category.Equals(Category, ESearchCase::IgnoreCase))
		{
			Last->Text += Line;
		}
		else
		{
			Messages.Emplace(Line, Level, Category);
		}
	}
	WrittenCharacters += Line.Len();
	++WrittenLines;

	if (bOverflow)
	{
		bTruncated = true;
		Messages.Emplace(FString(TruncationLine), EQel_ConsoleOutputLevel::Warning, FString());
		WrittenCharacters += TruncationLineLength;
	}
}

void FQel_ConsoleExecution::Finish()
{
	check(IsInGameThread());
	if (!bDispatched || !OnOutput)
	{
		return;
	}
	// The receiver may drop the last reference to this record or rebind its callable.
	const TSharedPtr<FQel_ConsoleExecution> KeepAlive = DoesSharedInstanceExist() ? TSharedPtr<FQel_ConsoleExecution>(AsShared()) : nullptr;
	const TFunction<void(const TArray<FQel_ConsoleOutputMessage>&, const FString&)> Deliver = OnOutput;
	FQel_ConsoleOutputScope NothingCaptured(nullptr);

	TArray<FQel_ConsoleOutputMessage> Pending = std::move(Messages);
	Messages.Empty();

	TArray<FQel_ConsoleOutputMessage> Batch;
	int32 BatchLength = 0;
	const auto DeliverBatch = [&Deliver, &Batch, &BatchLength]
	{
		Deliver(Batch, FString());
		Batch.Reset();
		BatchLength = 0;
	};
	for (const FQel_ConsoleOutputMessage& Message : Pending)
	{
		int32 Offset = 0;
		while (Offset < Message.Text.Len())
		{
			if (BatchLength >= BatchCharacters || Batch.Num() >= BatchMessages)
			{
				DeliverBatch();
			}
			const int32 Length = PieceLength(Message.Text, Offset, BatchCharacters - BatchLength);
			if (Length == 0)
			{
				// A single unit of room before a surrogate pair: the pair starts the next batch.
				DeliverBatch();
				continue;
			}
			Batch.Emplace(Message.Text.Mid(Offset, Length), Message.Level, Message.Category);
			BatchLength += Length;
			Offset += Length;
		}
	}
	if (!Batch.IsEmpty())
	{
		DeliverBatch();
	}

	const TCHAR* State = bFailed ? StateFailed : (PendingOutputs < 1 ? StateDispatched : StatePendingOutput);
	Deliver(TArray<FQel_ConsoleOutputMessage>(), FString(State));
}

FQel_ConsoleOutputScope::FQel_ConsoleOutputScope(FQel_ConsoleExecution* Execution)
	: Previous(GCurrentExecution)
{
	GCurrentExecution = Execution;
}

FQel_ConsoleOutputScope::~FQel_ConsoleOutputScope()
{
	GCurrentExecution = Previous;
}

FQel_ConsoleExecution* FQel_ConsoleOutputScope::Current()
{
	return GCurrentExecution;
}

namespace
{
	TSharedPtr<FQel_ConsoleExecution> OpenDeferral(const TSharedPtr<FQel_ConsoleExecution>& Execution)
	{
		if (Execution)
		{
			++Execution->PendingOutputs;
		}
		return Execution;
	}

	TSharedPtr<FQel_ConsoleExecution> SharedCurrent()
	{
		FQel_ConsoleExecution* Current = FQel_ConsoleOutputScope::Current();
		return Current && Current->DoesSharedInstanceExist() ? TSharedPtr<FQel_ConsoleExecution>(Current->AsShared()) : nullptr;
	}
}

// Each handle is a deferral of its own, copies included: the run stays open until every one completed.
FQel_ConsoleDeferredOutput::FQel_ConsoleDeferredOutput()
	: Execution(OpenDeferral(SharedCurrent()))
{
}

FQel_ConsoleDeferredOutput::FQel_ConsoleDeferredOutput(const FQel_ConsoleDeferredOutput& Other)
	: Execution(OpenDeferral(Other.Execution))
{
}

FQel_ConsoleDeferredOutput::FQel_ConsoleDeferredOutput(FQel_ConsoleDeferredOutput&& Other) noexcept
	: Execution(std::move(Other.Execution))
{
	Other.Execution.Reset();
}

FQel_ConsoleDeferredOutput& FQel_ConsoleDeferredOutput::operator=(const FQel_ConsoleDeferredOutput& Other)
{
	if (this != &Other)
	{
		TSharedPtr<FQel_ConsoleExecution> Opened = OpenDeferral(Other.Execution);
		Complete();
		Execution = std::move(Opened);
	}
	return *this;
}

FQel_ConsoleDeferredOutput& FQel_ConsoleDeferredOutput::operator=(FQel_ConsoleDeferredOutput&& Other) noexcept
{
	if (this != &Other)
	{
		TSharedPtr<FQel_ConsoleExecution> Taken = std::move(Other.Execution);
		Other.Execution.Reset();
		Complete();
		Execution = std::move(Taken);
	}
	return *this;
}

FQel_ConsoleDeferredOutput::~FQel_ConsoleDeferredOutput()
{
	Complete();
}

void FQel_ConsoleDeferredOutput::Complete()
{
	if (!Execution)
	{
		return;
	}
	check(IsInGameThread());
	const TSharedPtr<FQel_ConsoleExecution> Held = std::move(Execution);
	Execution.Reset();
	--Held->PendingOutputs;
	Held->Finish();
}

FQel_ConsoleExecution* FQel_ConsoleDeferredOutput::Get() const
{
	return Execution.Get();
}

// Every log line of the process passes here, on the thread that logs it: without a current run it costs one
// thread-local read.
void FQel_ConsoleLogCapture::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FQel_ConsoleExecution* Execution = FQel_ConsoleOutputScope::Current();
	if (!Execution || Execution->bTruncated || Verbosity == ELogVerbosity::SetColor || !Text)
	{
		return;
	}
	const FString CategoryName = Category.ToString();
	const int32 Length = CapturedLength(Text, FQel_ConsoleExecution::MaxCharacters);
	Execution->Write(FString::Printf(TEXT("[%s] %.*s"), *CategoryName, Length, Text), LevelOf(Verbosity), CategoryName);
}

bool FQel_ConsoleLogCapture::CanBeUsedOnAnyThread() const
{
	return true;
}

bool FQel_ConsoleLogCapture::CanBeUsedOnMultipleThreads() const
{
	return true;
}
