// The console view's small widgets (resize grip, route icon, scroll bar, execute button and option
// thumbnail) are declared in Qel_ConsoleViewWidgets.h, which this header includes.
//
// UQel_ConsoleView: the console window's native class. Its static functions give the script view (and the
// execution toast) what they show: the labels and shortcut texts of the toggles, favourites and common
// commands (empty while the console's UI command set is not registered), the common-command table, the
// colour of an output level and one slice of a record's output as a message. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleRecord.h"
#include "Qel_ConsoleTypes.h"
#include "Qel_ConsoleUIToggle.h"
#include "UObject/Object.h"
#include "Qel_ConsoleViewWidgets.h"

class FUICommandInfo;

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

	// The text colour of output of that level; opaque. Native only until colours are reflected.
	static FLinearColor GetOutputColor(EQel_ConsoleOutputLevel Level);
	// Length characters of the record's output from Offset, without carriage returns, with the level and
	// category of the span that covers Offset (Log and none in a gap). Offset is held to the output and
	// Length to what follows it, so a slice past the end is empty.
	UFUNCTION(BlueprintPure)
	static FQel_ConsoleOutputMessage GetRecordOutput(const FQel_ConsoleRecord& Record, int32 Offset, int32 Length);
};
