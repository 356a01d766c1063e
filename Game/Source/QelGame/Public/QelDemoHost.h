// The demo host: the sample game with a listen server and one remote client in one process, the console
// module loaded, the loop stepped at a fixed 1/60 s. It is driven in one of two ways:
// - a line shell: a prompt, each typed line handed to the remote client player's ConsoleCommand, the loop
//   stepped until remote calls settle, and every log line printed as it is written; "quit" or the end of
//   the input leaves;
// - `--exec "LINE"` (repeatable): the lines run in order without a terminal; standard output gets only the
//   log lines that the lines produced, one per line, and the process exits 0. What the host loaded and the
//   log of its start-up go to standard error.
// Log lines are printed as the engine's console prints them: "Category: Verbosity: text", the verbosity left
// out for Log and the category for uncategorised output.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogVerbosity.h"

#include <iosfwd>

namespace QelGame
{
	struct FDemoOptions
	{
		TArray<FString> ExecLines;
		// The project folder (saved settings and history go under it); empty: the host's default.
		FString ProjectDir;
		bool bHelp = false;
	};

	// False with the reason for an unknown argument or an option without its value.
	[[nodiscard]] bool ParseDemoArguments(const TArray<FString>& Args, FDemoOptions& OutOptions, FString& OutError);

	FString FormatLogLine(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category);

	// The folder the demo uses as its project when none is given: a writable folder beside the build.
	FString DefaultDemoProjectDir();

	// The whole demo: parses the arguments, starts, runs the lines or the shell, shuts down. Returns the
	// process's exit code: 0, 1 when the game cannot start, 2 for bad arguments.
	int RunDemo(const TArray<FString>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
}
