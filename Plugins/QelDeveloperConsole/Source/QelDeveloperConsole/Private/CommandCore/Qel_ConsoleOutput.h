// The record of one command run and the capture of its output. While an execution is current on a thread,
// every log line written on that thread becomes output of that execution (FQel_ConsoleLogCapture). The
// record hands its output to OnOutput in bounded batches with an empty state, then exactly one state per
// Finish: "Failed", "Dispatched", or "Pending output" while a deferral is open. Output is capped per run;
// past the cap one Warning line "[Command output truncated]\n" is added and later writes are dropped.
// The record takes no lock: it is current on at most one thread at a time, and Finish, the deferral
// handle and UQel_ConsoleExecution are used on the game thread. The log capture may run on any thread.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleTypes.h"

struct FQel_ConsoleExecution : public TSharedFromThis<FQel_ConsoleExecution>
{
	static constexpr int32 MaxCharacters = 65536;
	static constexpr int32 MaxWrites = 1024;
	static constexpr int32 BatchMessages = 32;
	static constexpr int32 BatchCharacters = 4096;
	static const TCHAR* const TruncationLine;
	static const TCHAR* const StateDispatched;
	static const TCHAR* const StatePendingOutput;
	static const TCHAR* const StateFailed;

	// Appends one line (the text and a line feed), merged into the last message when level and category
	// (ignoring case) are the same.
	void Write(const FString& Text, EQel_ConsoleOutputLevel Level, const FString& Category);
	// Delivers what is pending, then the state; nothing before dispatch. The thread's current execution is
	// cleared meanwhile, so that what the receiver logs is captured nowhere.
	void Finish();

	// Receives each batch with an empty state and, last, an empty array with the state.
	TFunction<void(const TArray<FQel_ConsoleOutputMessage>&, const FString&)> OnOutput;
	// Open deferrals not yet completed.
	int32 PendingOutputs = 0;
	// Characters accepted so far, added line feeds and the truncation line included.
	int32 WrittenCharacters = 0;
	int32 WrittenLines = 0;
	// The runner has returned; before that, output only accumulates.
	bool bDispatched = false;
	bool bTruncated = false;
	bool bFailed = false;
	// Output not yet delivered.
	TArray<FQel_ConsoleOutputMessage> Messages;
};

// Makes an execution (or none) the thread's current one for the scope's lifetime. Scopes nest.
class FQel_ConsoleOutputScope
{
public:
	explicit FQel_ConsoleOutputScope(FQel_ConsoleExecution* Execution);
	~FQel_ConsoleOutputScope();
	FQel_ConsoleOutputScope(const FQel_ConsoleOutputScope&) = delete;
	FQel_ConsoleOutputScope& operator=(const FQel_ConsoleOutputScope&) = delete;

	static FQel_ConsoleExecution* Current();

private:
	FQel_ConsoleExecution* Previous;
};

// Keeps the thread's current run open until completed (or destroyed): the run's state stays
// "Pending output" while any handle is open. Each handle completes once, copies included. Game thread only.
class FQel_ConsoleDeferredOutput
{
public:
	// Holds the thread's current execution, if any.
	FQel_ConsoleDeferredOutput();
	FQel_ConsoleDeferredOutput(const FQel_ConsoleDeferredOutput& Other);
	FQel_ConsoleDeferredOutput(FQel_ConsoleDeferredOutput&& Other) noexcept;
	FQel_ConsoleDeferredOutput& operator=(const FQel_ConsoleDeferredOutput& Other);
	FQel_ConsoleDeferredOutput& operator=(FQel_ConsoleDeferredOutput&& Other) noexcept;
	~FQel_ConsoleDeferredOutput();

	// Closes this handle's deferral and delivers the run's output; nothing the second time.
	void Complete();
	FQel_ConsoleExecution* Get() const;

private:
	TSharedPtr<FQel_ConsoleExecution> Execution;
};

// Writes every log line into the calling thread's current execution as "[Category] text".
class FQel_ConsoleLogCapture : public FOutputDevice
{
public:
	using FOutputDevice::Serialize;
	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
	bool CanBeUsedOnAnyThread() const override;
	bool CanBeUsedOnMultipleThreads() const override;
};
