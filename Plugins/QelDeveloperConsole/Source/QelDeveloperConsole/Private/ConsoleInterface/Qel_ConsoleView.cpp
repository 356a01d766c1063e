#include "Qel_ConsoleView.h"

#include "UObject/ReflectionRegistration.h"

IMPLEMENT_CLASS(UQel_ConsoleView)
{
	constexpr EFunctionFlags ScriptPure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
	Class.Function(TEXT("GetUIToggleLabel"), &ThisClass::GetUIToggleLabel, TEXT("Toggle")).Flags(ScriptPure);
	Class.Function(TEXT("GetUIToggleShortcut"), &ThisClass::GetUIToggleShortcut, TEXT("Toggle")).Flags(ScriptPure);
	Class.Function(TEXT("GetFavouriteShortcut"), &ThisClass::GetFavouriteShortcut, TEXT("SlotIndex")).Flags(ScriptPure);
	Class.Function(TEXT("GetCommonShortcut"), &ThisClass::GetCommonShortcut, TEXT("Id")).Flags(ScriptPure);
	Class.Function(TEXT("GetCommonCommands"), &ThisClass::GetCommonCommands).Flags(ScriptPure);
	Class.Function(TEXT("GetRecordOutput"), &ThisClass::GetRecordOutput, TEXT("Record"), TEXT("Offset"), TEXT("Length")).Flags(ScriptPure);
}

TArray<FQel_ConsoleCommonCommand> UQel_ConsoleView::GetCommonCommands()
{
	return FQel_ConsoleCommonCommand::GetAll();
}

FLinearColor UQel_ConsoleView::GetOutputColor(EQel_ConsoleOutputLevel Level)
{
	switch (Level)
	{
	case EQel_ConsoleOutputLevel::Warning: return FLinearColor(1.0f, 0.73f, 0.2f, 1.0f);
	case EQel_ConsoleOutputLevel::Error:
	case EQel_ConsoleOutputLevel::Fatal: return FLinearColor(1.0f, 0.45f, 0.35f, 1.0f);
	case EQel_ConsoleOutputLevel::Verbose:
	case EQel_ConsoleOutputLevel::VeryVerbose: return FLinearColor(0.5f, 0.56f, 0.63f, 1.0f);
	default: return FLinearColor(0.8f, 0.85f, 0.9f, 1.0f);
	}
}

FQel_ConsoleOutputMessage UQel_ConsoleView::GetRecordOutput(const FQel_ConsoleRecord& Record, int32 Offset, int32 Length)
{
	const int32 Start = FMath::Clamp(Offset, 0, Record.Output.Len());
	const int32 Count = FMath::Clamp(Length, 0, Record.Output.Len() - Start);
	FQel_ConsoleOutputMessage Message(Record.Output.Mid(Start, Count).Replace(TEXT("\r"), TEXT("")), EQel_ConsoleOutputLevel::Log, FString());

	// The last span that starts at or before Start; spans are ordered by their start.
	const TArray<FQel_ConsoleOutputSpan>& Spans = Record.OutputSpans;
	int32 Low = 0;
	int32 High = Spans.Num();
	while (Low < High)
	{
		const int32 Middle = Low + (High - Low) / 2;
		if (Spans[Middle].Start <= Start)
		{
			Low = Middle + 1;
		}
		else
		{
			High = Middle;
		}
	}
	// Past the end nothing is covered, whatever a span read from a file claims.
	if (Low > 0 && Start < Record.Output.Len() && Start < Spans[Low - 1].Start + Spans[Low - 1].Length)
	{
		Message.Level = Spans[Low - 1].Level;
		Message.Category = Spans[Low - 1].Category;
	}
	return Message;
}
