// What one player's console session received: every call of its output intake, whether or not a history
// record takes it, as the tests of remote calls read it.
#pragma once

#include "Qel_ConsoleSubsystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

inline const TCHAR* OutputLevelName(EQel_ConsoleOutputLevel Level)
{
	switch (Level)
	{
	case EQel_ConsoleOutputLevel::Display: return TEXT("Display");
	case EQel_ConsoleOutputLevel::Warning: return TEXT("Warning");
	case EQel_ConsoleOutputLevel::Error: return TEXT("Error");
	case EQel_ConsoleOutputLevel::Fatal: return TEXT("Fatal");
	case EQel_ConsoleOutputLevel::Verbose: return TEXT("Verbose");
	case EQel_ConsoleOutputLevel::VeryVerbose: return TEXT("VeryVerbose");
	default: return TEXT("Log");
	}
}

// Every output intake of one player's console session. Per call: the id, whether it came from the
// server, and its content as "<level>: <text>" per message and "state <state>" for a state.
class FSessionRecord
{
public:
	struct FCall
	{
		FString Id;
		bool bRemote = false;
		std::vector<FString> Lines;
		int32 Messages = 0;
		FString State;
	};

	explicit FSessionRecord(APlayerController* Player)
		: Session(UQel_ConsoleSubsystem::ForPlayer(Player))
	{
		EXPECT_NE(Session.Get(), nullptr) << "the player has no console session";
		if (UQel_ConsoleSubsystem* Alive = Session.Get())
		{
			Handle = Alive->OnOutputReceived.AddLambda([this](const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool bRemote)
				{
					FCall& Call = Calls.emplace_back();
					Call.Id = Id;
					Call.bRemote = bRemote;
					Call.Messages = Messages.Num();
					Call.State = State;
					for (const FQel_ConsoleOutputMessage& Message : Messages)
					{
						Call.Lines.push_back(FString::Printf(TEXT("%s: %s"), OutputLevelName(Message.Level), *Message.Text));
					}
					if (!State.IsEmpty())
					{
						Call.Lines.push_back(TEXT("state ") + State);
					}
				});
		}
	}
	~FSessionRecord()
	{
		if (UQel_ConsoleSubsystem* Alive = Session.Get())
		{
			Alive->OnOutputReceived.Remove(Handle);
		}
	}
	FSessionRecord(const FSessionRecord&) = delete;
	FSessionRecord& operator=(const FSessionRecord&) = delete;

	std::vector<FString> Lines() const
	{
		std::vector<FString> Result;
		for (const FCall& Call : Calls)
		{
			Result.insert(Result.end(), Call.Lines.begin(), Call.Lines.end());
		}
		return Result;
	}

	std::vector<FString> LinesOf(const FString& Id) const
	{
		std::vector<FString> Result;
		for (const FCall& Call : Calls)
		{
			if (Call.Id == Id)
			{
				Result.insert(Result.end(), Call.Lines.begin(), Call.Lines.end());
			}
		}
		return Result;
	}

	// The ids in the order of their first call.
	std::vector<FString> Ids() const
	{
		std::vector<FString> Result;
		for (const FCall& Call : Calls)
		{
			if (std::find(Result.begin(), Result.end(), Call.Id) == Result.end())
			{
				Result.push_back(Call.Id);
			}
		}
		return Result;
	}

	std::vector<FCall> Calls;

private:
	TWeakObjectPtr<UQel_ConsoleSubsystem> Session;
	FDelegateHandle Handle;
};
