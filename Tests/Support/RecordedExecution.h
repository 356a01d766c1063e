// FRecordedRun: an execution record owned the way runners own it (through a shared reference), with a
// receiver that keeps every delivery, batch or state, in order.
#pragma once

#include "Qel_ConsoleOutput.h"

#include <vector>

struct FRecordedRun
{
	struct FDelivery
	{
		TArray<FQel_ConsoleOutputMessage> Messages;
		FString State;
	};

	FRecordedRun()
		: Execution(MakeShared<FQel_ConsoleExecution>())
	{
		Execution->OnOutput = [this](const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State) { Deliveries.push_back({Messages, State}); };
	}

	// The final states in the order they came, batches left out.
	std::vector<FString> States() const
	{
		std::vector<FString> Result;
		for (const FDelivery& Delivery : Deliveries)
		{
			if (!Delivery.State.IsEmpty())
			{
				Result.push_back(Delivery.State);
			}
		}
		return Result;
	}

	// The characters of each batch.
	std::vector<int32> BatchLengths() const
	{
		std::vector<int32> Result;
		for (const FDelivery& Delivery : Deliveries)
		{
			if (Delivery.State.IsEmpty())
			{
				int32 Length = 0;
				for (const FQel_ConsoleOutputMessage& Message : Delivery.Messages)
				{
					Length += Message.Text.Len();
				}
				Result.push_back(Length);
			}
		}
		return Result;
	}

	// Everything delivered so far, joined.
	FString Text() const
	{
		FString Result;
		for (const FDelivery& Delivery : Deliveries)
		{
			for (const FQel_ConsoleOutputMessage& Message : Delivery.Messages)
			{
				Result += Message.Text;
			}
		}
		return Result;
	}

	// Every delivered message, in order.
	TArray<FQel_ConsoleOutputMessage> Messages() const
	{
		TArray<FQel_ConsoleOutputMessage> Result;
		for (const FDelivery& Delivery : Deliveries)
		{
			for (const FQel_ConsoleOutputMessage& Message : Delivery.Messages)
			{
				Result.Add(Message);
			}
		}
		return Result;
	}

	// What a runner does once the command returned.
	void Dispatch()
	{
		Execution->bDispatched = true;
		Execution->Finish();
	}

	TSharedRef<FQel_ConsoleExecution> Execution;
	std::vector<FDelivery> Deliveries;
};
