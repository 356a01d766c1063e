// The demo host: the sample game with a listen server and one remote client in one process, the console
// module loaded, the loop stepped at a fixed 1/60 s. Each line runs as the remote client's player runs a
// line programmatically (UQel_ConsoleRegistry::Execute), so a server command really crosses the in-process
// network. What reaches the client's console session is printed as it arrives: every line of every output
// message as "<Level>: <text>", the text as the console records it (a captured log line starts with its
// category, "Display: [LogTemp] ..."), then every state as "State: <state>". A line the console does not
// take (refused before it runs, or no console) prints the log lines it produced instead, as the engine's
// console prints them: "Category: Verbosity: text", the verbosity left out for Log and the category for
// uncategorised output. Everything printed is made printable first (QelTerminal::MakePrintable): what a
// command or the server sends never drives the terminal. It is driven in one of two ways:
// - a line shell: a prompt per line; "quit" or the end of the input leaves. The game keeps running while
//   the shell waits, so a command that runs for a while prints the rest of its output as it comes;
// - `--exec "LINE"` (repeatable): the lines run one after another without a terminal, each once the one
//   before has reached its final state; standard output gets only what the lines printed, one line each.
//   A line that has not finished within the timeout (game seconds) stops the run with a message. The exit
//   code is 0 when every line ran to the state "Dispatched", 1 otherwise. What the host loaded and the log
//   of its start-up go to standard error.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogVerbosity.h"
#include "Qel_ConsoleTypes.h"
#include "Templates/Function.h"

#include <iosfwd>
#include <string>

class FQelSampleGame;

namespace QelGame
{
	struct FDemoOptions
	{
		TArray<FString> ExecLines;
		// The project folder (saved settings and history go under it); empty: the host's default.
		FString ProjectDir;
		// How long `--exec` waits for a line to reach its final state, in game seconds.
		double TimeoutSeconds = 30.0;
		// The front end's scene to play without a terminal, and the picture of its last frame.
		FString ScreenScript;
		FString PngPath;
		// A key equal to the previous one within this many milliseconds is a repeat; 0 turns the guess off.
		int32 RepeatMilliseconds = 60;
		// The line shell even on a terminal.
		bool bShell = false;
		bool bHelp = false;
	};

	// False with the reason for an unknown argument, an option without its value or a bad value.
	[[nodiscard]] bool ParseDemoArguments(const TArray<FString>& Args, FDemoOptions& OutOptions, FString& OutError);

	FString FormatLogLine(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category);

	// One line of an output message: "<Level>: <text>".
	FString FormatOutputLine(EQel_ConsoleOutputLevel Level, const FString& Text);

	// The folder the demo uses as its project when none is given: a writable folder beside the build.
	FString DefaultDemoProjectDir();

	// Where the line shell reads its lines.
	class IDemoLineSource
	{
	public:
		enum class EPoll : uint8
		{
			Line,
			// No whole line came within the time given.
			Waiting,
			End,
		};
		virtual ~IDemoLineSource() = default;
		// Waits at most TimeoutSeconds for a whole line (without its line feed).
		virtual EPoll Poll(double TimeoutSeconds, FString& OutLine) = 0;
	};

	// The lines of a stream, each ready at once (a file, a test's text).
	class FDemoStreamLines final : public IDemoLineSource
	{
	public:
		explicit FDemoStreamLines(std::istream& InStream) : Stream(InStream) {}
		EPoll Poll(double TimeoutSeconds, FString& OutLine) override;

	private:
		std::istream& Stream;
	};

	// The lines of a file descriptor (standard input), waited for without blocking the game.
	class FDemoDescriptorLines final : public IDemoLineSource
	{
	public:
		explicit FDemoDescriptorLines(int InDescriptor) : Descriptor(InDescriptor) {}
		EPoll Poll(double TimeoutSeconds, FString& OutLine) override;

	private:
		bool TakeLine(FString& OutLine);

		int Descriptor;
		std::string Buffer;
		bool bEnd = false;
	};

	// The live front end on a terminal, given by the executable (it needs a terminal library this one does
	// not link): runs the started game until the user quits; returns the exit code.
	using FDemoFrontEnd = TFunction<int(FQelSampleGame& Game, const FDemoOptions& Options, std::ostream& Err)>;

	// The whole demo: parses the arguments, starts, runs the lines, the screen script, the front end or the
	// shell, shuts down. The front end runs when there is one, Out is a terminal and neither `--exec`,
	// `--screen-script` nor `--shell` is given. Returns the process's exit code: 0; 1 when the game cannot
	// start, an `--exec` line was refused, failed or did not finish, or the scene's picture could not be
	// written; 2 for bad arguments or a screen script that cannot be read. bOutIsTerminal: Out is a terminal, where the shell's prompt can be taken
	// off its line when output comes while it waits.
	int RunDemo(const TArray<FString>& Args, IDemoLineSource& Lines, std::ostream& Out, std::ostream& Err, bool bOutIsTerminal = false,
		const FDemoFrontEnd& FrontEnd = FDemoFrontEnd());
	int RunDemo(const TArray<FString>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
}
