// SEAM (being replaced): execution, output intake, history and log.
#include "Qel_ConsoleSubsystem.h"

void UQel_ConsoleSubsystem::Execute(const FString& Command, const FString& Source, bool bKeepOpen)
{
}

// Passes the output straight to the OnOutputReceived listeners, which run inside this call, before
// it returns to the sender.
void UQel_ConsoleSubsystem::Receive(const FString& Id, const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State, bool bRemote)
{
	// Multicast delegates take no lock by default, so output produced on another thread has to be
	// brought to the game thread before this call.
	check(IsInGameThread());
	OnOutputReceived.Broadcast(Id, Messages, State, bRemote);
}

FString UQel_ConsoleSubsystem::Describe(const FString& Command) const
{
	return FString();
}

FString UQel_ConsoleSubsystem::GetContext() const
{
	return FString();
}

void UQel_ConsoleSubsystem::TrimHistory()
{
}

void UQel_ConsoleSubsystem::SelectHistory(const FString& Id)
{
}

FString UQel_ConsoleSubsystem::GetLog() const
{
	return FString();
}

TArray<FQel_ConsoleOutputMessage> UQel_ConsoleSubsystem::GetLogMessages() const
{
	return {};
}

// A plain read: asking for the revision does not change it.
int64 UQel_ConsoleSubsystem::GetLogRevision() const
{
	return OutputRevision;
}

FString UQel_ConsoleSubsystem::GetLogTail() const
{
	return FString();
}
