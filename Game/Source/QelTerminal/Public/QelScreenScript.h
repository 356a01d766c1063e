// A screen script drives the front end without a terminal, one step a line:
//   size 100 30          the terminal's size in cells (columns, rows; the last row is the status line)
//   key alt+tilde tab    chords (QelTerminal::ParseChord), pressed one after another
//   type JoinT           the rest of the line after one space, typed character by character
//   mouse click 12 4     a button at a cell: click, down, up or move; then optionally modifiers ("ctrl")
//   wheel up 12 8        the wheel over a cell, up or down; then optionally modifiers
//   wait 0.5             game seconds
//   snapshot             the screen, printed
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include "CoreMinimal.h"
#include "QelTerminalInput.h"

namespace QelTerminal
{
	enum class EScriptStepKind : uint8
	{
		Size,
		Input,
		Wait,
		Snapshot,
	};

	struct FScriptStep
	{
		EScriptStepKind Kind = EScriptStepKind::Input;
		// The script's line, counted from 1.
		int32 Line = 0;
		int32 Columns = 0;
		int32 Rows = 0;
		TArray<FTerminalInput> Events;
		double Seconds = 0.0;
	};

	// The largest terminal a script may ask for, in cells.
	inline constexpr int32 MaxScriptColumns = 1000;
	inline constexpr int32 MaxScriptRows = 500;

	// False with "line N: reason" for the first line that is not a step.
	[[nodiscard]] bool ParseScreenScript(const FString& Text, TArray<FScriptStep>& OutSteps, FString& OutError);
}
