// The small notice that shows a command's output and state after the console closed itself on execute.
// The notice's widgets belong to the console's interface, which this build does not have: the toast keeps
// which run it shows and for which world, and draws nothing.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleRecord.h"
#include "UObject/WeakObjectPtrTemplates.h"

class ULocalPlayer;
class UWorld;

class FQel_ConsoleExecutionToast
{
public:
	void Show(ULocalPlayer* LocalPlayer, const FString& Id, const FString& ResolvedCommand, const FQel_ConsoleRecord& Record);
	// New output or a new state for the run shown, when Id is that run.
	void Update(const FString& Id, const FQel_ConsoleRecord& Record);
	void Hide();

	bool IsShown() const { return bShown; }
	const FString& GetId() const { return Id; }
	// The world of the player it was shown for.
	UWorld* GetWorld() const { return World.Get(); }

private:
	bool bShown = false;
	FString Id;
	TWeakObjectPtr<UWorld> World;
};
