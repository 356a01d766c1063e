// The console view's option thumbnail: the image widget that shows an option's icon beside a suggestion or
// in an argument preview. A preview provider may name a subclass as its ThumbnailClass.
//
// UQel_ConsoleView: the console window's native class. Its static functions give the script view what it
// shows beside its toggles, favourites and common commands: labels, shortcut texts and the common-command
// table. Each answers empty while the console's UI command set is not registered. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleUIToggle.h"
#include "UObject/Object.h"

class FUICommandInfo;

UCLASS(Blueprintable)
class UQel_ConsoleThumbnail : public UObject
{
	GENERATED_BODY(UQel_ConsoleThumbnail, UObject)
};

UCLASS()
class UQel_ConsoleView : public UObject
{
	GENERATED_BODY(UQel_ConsoleView, UObject)

public:
	// The command that opens and closes the console.
	static TSharedPtr<FUICommandInfo> GetToggleCommand();
	// Empty for a toggle without a command (None).
	UFUNCTION(BlueprintPure)
	static FString GetUIToggleLabel(EQel_ConsoleUIToggle Toggle);
	UFUNCTION(BlueprintPure)
	static FString GetUIToggleShortcut(EQel_ConsoleUIToggle Toggle);
	// SlotIndex 0 is favourite 1; empty outside 0..9.
	UFUNCTION(BlueprintPure)
	static FString GetFavouriteShortcut(int32 SlotIndex);
	UFUNCTION(BlueprintPure)
	static FString GetCommonShortcut(FName Id);
	// A copy of the common-command table.
	UFUNCTION(BlueprintPure)
	static TArray<FQel_ConsoleCommonCommand> GetCommonCommands();
};
