#include "Qel_ConsoleExecutionToast.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"

void FQel_ConsoleExecutionToast::Show(ULocalPlayer* LocalPlayer, const FString& InId, const FString& ResolvedCommand, const FQel_ConsoleRecord& Record)
{
	bShown = true;
	Id = InId;
	World = LocalPlayer ? LocalPlayer->GetWorld() : nullptr;
}

void FQel_ConsoleExecutionToast::Update(const FString& InId, const FQel_ConsoleRecord& Record)
{
}

void FQel_ConsoleExecutionToast::Hide()
{
	bShown = false;
	Id.Reset();
	World.Reset();
}
