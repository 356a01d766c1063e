#include "Qel_ConsoleView.h"

#include "UObject/ReflectionRegistration.h"

IMPLEMENT_CLASS(UQel_ConsoleThumbnail)
{
}

IMPLEMENT_CLASS(UQel_ConsoleView)
{
	constexpr EFunctionFlags ScriptPure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
	Class.Function(TEXT("GetUIToggleLabel"), &ThisClass::GetUIToggleLabel, TEXT("Toggle")).Flags(ScriptPure);
	Class.Function(TEXT("GetUIToggleShortcut"), &ThisClass::GetUIToggleShortcut, TEXT("Toggle")).Flags(ScriptPure);
	Class.Function(TEXT("GetFavouriteShortcut"), &ThisClass::GetFavouriteShortcut, TEXT("SlotIndex")).Flags(ScriptPure);
	Class.Function(TEXT("GetCommonShortcut"), &ThisClass::GetCommonShortcut, TEXT("Id")).Flags(ScriptPure);
	Class.Function(TEXT("GetCommonCommands"), &ThisClass::GetCommonCommands).Flags(ScriptPure);
}

TArray<FQel_ConsoleCommonCommand> UQel_ConsoleView::GetCommonCommands()
{
	return FQel_ConsoleCommonCommand::GetAll();
}
