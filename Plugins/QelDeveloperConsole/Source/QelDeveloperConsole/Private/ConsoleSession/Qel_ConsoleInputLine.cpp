// The editing model of the typed line: text and caret from the input widget, the keys the open console
// handles itself, the completion cycle that writes suggestions into the line, the ghost text, and submitting
// the line after a pre-check. The suggestion rows themselves come from Qel_ConsoleSuggestions.cpp.
#include "Qel_ConsoleSubsystem.h"

#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleRecordStates.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleSuggestions.h"
#include "Qel_ConsoleView.h"

namespace
{
	const TCHAR* const TruncatedHint = TEXT("Input truncated to the 4096-character command limit.");
	const TCHAR* const NoPlayerHint = TEXT("No player controller to run the line for.");
}

void UQel_ConsoleSubsystem::TextChanged(const FString& Text, int32 Caret)
{
	// The widget echoes what ApplyInput pushes into it: that is no edit.
	if (!bVisible || bDeinitialized || bApplyingInput)
	{
		return;
	}
	// Case counts here: a letter retyped in another case is an edit, and the line that runs must be the one
	// the widget shows.
	if (Text.Equals(Input, ESearchCase::CaseSensitive) && Caret == CursorPosition)
	{
		return;
	}
	if (Text.Len() > MaxCommandLength)
	{
		const FString Kept = QelConsole::LeftWithoutSplitting(Text, MaxCommandLength);
		ApplyInput(Kept, FMath::Min(Caret, Kept.Len()));
		// After ApplyInput: its suggestions update clears the hint.
		Hint = TruncatedHint;
		bHintError = true;
		return;
	}
	// Typing ends history browsing; a change of case alone does not leave the record.
	if (!Text.Equals(Input, ESearchCase::IgnoreCase))
	{
		SelectedHistoryId.Reset();
	}
	Input = Text;
	CursorPosition = FMath::Clamp(Caret, 0, Input.Len());
	// An edit ends the cycle and the player's choice of row.
	bCompleting = false;
	ChosenValue.Reset();
	// Never synchronously: every change of one frame shares one update on the next tick.
	if (IsSuggestionsUpdatePending())
	{
		return;
	}
	SuggestionsTicker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(this, [this](float)
		{
			SuggestionsTicker.Reset();
			UpdateSuggestions();
			return false;
		}), 0.0f);
}

bool UQel_ConsoleSubsystem::HandleKey(const FKeyEvent& Event)
{
	if (!bVisible || bDeinitialized)
	{
		return false;
	}
	const FKey Key = Event.GetKey();
	if (Key == EKeys::Tab && Event.IsShiftDown())
	{
		return true;
	}
	const bool bActsOnRows = Key == EKeys::Tab || Key == EKeys::Enter || Key == EKeys::Up || Key == EKeys::Down;
	// The key must act on the rows of the line as it is now, not of the line one keystroke ago.
	if (bActsOnRows && IsSuggestionsUpdatePending())
	{
		UpdateSuggestions();
	}
	if (Key == EKeys::Tab)
	{
		if (GetSuggestionCount() > 0)
		{
			Complete(true);
			AdvanceToNextArgument();
		}
		return true;
	}
	if (Key == EKeys::Enter)
	{
		SubmitInput(Event.IsControlDown());
		return true;
	}
	if (Key == EKeys::Escape)
	{
		FTSTicker::RemoveTicker(SuggestionsTicker);
		SuggestionsTicker.Reset();
		// The first Escape dismisses the rows, the next one the console.
		if (GetSuggestionCount() == 0)
		{
			CloseInternal(true);
		}
		else
		{
			ClearSuggestionRows();
		}
		return true;
	}
	if (Key == EKeys::Up || Key == EKeys::Down)
	{
		const int32 Count = GetSuggestionCount();
		if (Selected.IsSet() && !SelectedHistoryId.IsSet() && Count > 0)
		{
			const int32 Step = Key == EKeys::Up ? -1 : 1;
			Selected = ((Selected.GetValue() + Step) % Count + Count) % Count;
			ChosenValue = GetSuggestionValue(Selected.GetValue());
		}
		else
		{
			WalkHistory(Key == EKeys::Up);
		}
		return true;
	}
	return false;
}

void UQel_ConsoleSubsystem::WalkHistory(bool bOlder)
{
	if (History.IsEmpty())
	{
		return;
	}
	int32 Position = INDEX_NONE;
	if (SelectedHistoryId.IsSet())
	{
		const FString& Id = SelectedHistoryId.GetValue();
		Position = History.IndexOfByPredicate([&Id](const FQel_ConsoleRecord& Record) { return Record.Id.Equals(Id, ESearchCase::IgnoreCase); });
	}
	if (bOlder)
	{
		// Older records lie further back; the walk stops at the oldest.
		const int32 Next = Position == INDEX_NONE ? 0 : FMath::Min(Position + 1, History.Num() - 1);
		// Copied: a reference into History must not outlive a call that changes the session.
		const FString Id = History[Next].Id;
		SelectHistory(Id);
	}
	else if (Position != INDEX_NONE && Position > 0)
	{
		const FString Id = History[Position - 1].Id;
		SelectHistory(Id);
	}
	else
	{
		if (SelectedHistoryId.IsSet())
		{
			// Past the newest record: the line typed before browsing comes back.
			const FString Typed = SavedInput;
			ApplyInput(Typed, Typed.Len());
			SelectedHistoryId.Reset();
		}
		// As for a record SelectHistory puts in the line, the rows close until the next edit.
		ClearSuggestionRows();
	}
}

void UQel_ConsoleSubsystem::ClearSuggestionRows()
{
	// Views redraw the rows when the revision moves.
	if (!SuggestionRows.IsEmpty() || Selected.IsSet())
	{
		++SuggestionsRevision;
	}
	SuggestionRows.Empty();
	Selected.Reset();
	ChosenValue.Reset();
}

void UQel_ConsoleSubsystem::Complete(bool bAdvance)
{
	const int32 Count = GetSuggestionCount();
	if (!Selected.IsSet() || Selected.GetValue() < 0 || Selected.GetValue() >= Count)
	{
		return;
	}
	SelectedHistoryId.Reset();
	if (!bCompleting)
	{
		CompletionBase = Input;
		CompletionCaret = CursorPosition;
	}
	else if (bAdvance)
	{
		Selected = (Selected.GetValue() + 1) % Count;
	}
	const FString Value = CompletionValue(Selected.GetValue());
	// Every step of a cycle replaces the same span of the base line.
	const int32 Start = FMath::Clamp(CompletionStart, 0, CompletionBase.Len());
	const int32 End = FMath::Clamp(CompletionEnd, Start, CompletionBase.Len());
	Input = CompletionBase.Left(Start) + Value + CompletionBase.Mid(End);
	CursorPosition = Start + Value.Len();
	bCompleting = true;
	// The rows stay as they are, so that the next Tab goes on through them.
	if (InputWidget)
	{
		const bool bWasApplying = bApplyingInput;
		bApplyingInput = true;
		InputWidget->SetInput(Input, CursorPosition);
		InputWidget->Focus();
		bApplyingInput = bWasApplying;
	}
}

FString UQel_ConsoleSubsystem::CompletionValue(int32 Row) const
{
	const FString Value = GetSuggestionValue(Row);
	// An argument value with blanks or quotes must stay one token.
	return ActiveCommand.IsEmpty() ? Value : QelConsole::Quote(Value);
}

void UQel_ConsoleSubsystem::AdvanceToNextArgument()
{
	const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Input);
	if (Tokens.IsEmpty())
	{
		return;
	}
	const FQel_ConsoleCommand* Entry = FindCatalogueEntry(Tokens[0].Text);
	if (!Entry)
	{
		return;
	}
	const int32 Completed = Tokens.IndexOfByPredicate([this](const FQel_ConsoleToken& Token) { return Token.Start == CompletionStart; });
	// No token starts where the completion wrote: nothing is known to follow it.
	if (Completed == INDEX_NONE)
	{
		return;
	}
	TOptional<FQel_ConsoleCommand> FormStorage;
	const FQel_ConsoleCommand& Form = QelConsole::CompletionForm(*Entry, Tokens, FormStorage);
	// Token 0 is the command name, so token k is followed by argument k when the form has one.
	if (Completed >= Form.Parameters.Num())
	{
		// The last argument: the cycle stays open and each further Tab writes the next row.
		return;
	}
	if (Tokens.IsValidIndex(Completed + 1))
	{
		ApplyInput(Input, Tokens[Completed + 1].End);
	}
	else
	{
		const FString Line = Input.Left(CursorPosition) + TEXT(" ") + Input.Mid(CursorPosition);
		ApplyInput(Line, CursorPosition + 1);
	}
}

FString UQel_ConsoleSubsystem::GetCompletionSuffix() const
{
	if (!bVisible || IsSuggestionsUpdatePending() || bCompleting || SelectedHistoryId.IsSet())
	{
		return FString();
	}
	if (!Selected.IsSet() || Selected.GetValue() < 0 || Selected.GetValue() >= GetSuggestionCount())
	{
		return FString();
	}
	if (CursorPosition != Input.Len() || CursorPosition != CompletionEnd || CompletionStart > CursorPosition)
	{
		return FString();
	}
	// Only a true continuation: the value as completion would write it (quoted for an argument) must start
	// with what was typed, else the line and its ghost would read as neither.
	const FString Value = CompletionValue(Selected.GetValue());
	const FString Typed = Input.Mid(CompletionStart, CursorPosition - CompletionStart);
	return Value.StartsWith(Typed, ESearchCase::IgnoreCase) ? Value.RightChop(Typed.Len()) : FString();
}

void UQel_ConsoleSubsystem::SubmitInput(bool bKeepOpen)
{
	if (!bVisible || bDeinitialized)
	{
		return;
	}
	if (IsSuggestionsUpdatePending())
	{
		UpdateSuggestions();
	}
	const int32 Count = GetSuggestionCount();
	if (Count > 0)
	{
		// A value typed in full runs as typed, even when the ranking put another row first (status outranks
		// the match), unless the player chose that row.
		const FString Typed = Input.Mid(CompletionStart, FMath::Max(0, CompletionEnd - CompletionStart));
		const bool bChosen = ChosenValue.IsSet() && Selected.IsSet() && GetSuggestionValue(Selected.GetValue()).Equals(ChosenValue.GetValue(), ESearchCase::IgnoreCase);
		if (!bCompleting && !bChosen && !Typed.IsEmpty() && !(Selected.IsSet() && CompletionValue(Selected.GetValue()).Equals(Typed, ESearchCase::IgnoreCase)))
		{
			for (int32 Row = 0; Row < Count; ++Row)
			{
				if (CompletionValue(Row).Equals(Typed, ESearchCase::IgnoreCase))
				{
					Selected = Row;
					break;
				}
			}
		}
		Complete(false);
	}
	// Enter in the middle of a line walks the caret token by token and runs nothing.
	const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Input);
	const FQel_ConsoleToken* Following = Tokens.FindByPredicate([this](const FQel_ConsoleToken& Token) { return Token.Start > CursorPosition; });
	if (Following)
	{
		ApplyInput(Input, Following->End);
		return;
	}
	FString Error = NoPlayerHint;
	if (APlayerController* Controller = Player())
	{
		FString Resolved;
		bool bServer = false;
		if (QelConsole::Resolve(Controller, Input, Resolved, bServer, Error))
		{
			// Execute records and runs the line, and clears the input for this source: its line must not be
			// Input itself.
			const FString Line = Input;
			Execute(Line, QelConsole::SourceConsole, bKeepOpen);
			return;
		}
	}
	// The line stays for the player to finish; a trailing blank starts the next argument's suggestions.
	if (CursorPosition == Input.Len() && (Input.IsEmpty() || !FChar::IsWhitespace(Input[Input.Len() - 1])))
	{
		const FString Line = Input + TEXT(" ");
		ApplyInput(Line, Line.Len());
	}
	Hint = Error;
	bHintError = true;
}

void UQel_ConsoleSubsystem::Insert(const FString& Command)
{
	SelectedHistoryId.Reset();
	ApplyInput(Command, Command.Len());
}

void UQel_ConsoleSubsystem::Select(int32 Row)
{
	if (Row < 0 || Row >= GetSuggestionCount())
	{
		return;
	}
	Selected = Row;
	Complete(false);
}
