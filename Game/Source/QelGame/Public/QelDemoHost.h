// The demo host: the sample game with a listen server and one remote client in one process, the console
// module loaded, the loop stepped at a fixed 1/60 s. Each line runs as the remote client's player runs a
// line programmatically (UQel_ConsoleRegistry::Execute), so a server command really crosses the in-process
// network; the loop is stepped until remote calls settle, and what reaches the client's console session is
// printed as it arrives: every line of every output message as "<Level>: <text>", every state as
// "State: <state>". A line the console does not take (refused before it runs, or no console) prints the log
// lines it produced instead, as the engine's console prints them: "Category: Verbosity: text", the
// verbosity left out for Log and the category for uncategorised output. It is driven in one of two ways:
// - a line shell: a prompt per line; "quit" or the end of the input leaves;
// - `--exec "LINE"` (repeatable): the lines run in order without a terminal; standard output gets only
//   what the lines printed, one line each, and the process exits 0. What the host loaded and the log of its
//   start-up go to standard error.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogVerbosity.h"
#include "Qel_ConsoleTypes.h"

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

	// One line of an output message: "<Level>: <text>".
	FString FormatOutputLine(EQel_ConsoleOutputLevel Level, const FString& Text);

	// The folder the demo uses as its project when none is given: a writable folder beside the build.
	FString DefaultDemoProjectDir();

	// The whole demo: parses the arguments, starts, runs the lines or the shell, shuts down. Returns the
	// process's exit code: 0, 1 when the game cannot start, 2 for bad arguments.
	int RunDemo(const TArray<FString>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
}
