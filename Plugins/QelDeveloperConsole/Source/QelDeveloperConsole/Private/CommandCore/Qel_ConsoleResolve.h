// Resolution of a typed line and validation of its arguments. Resolve decides whether a line may run for a
// player and turns it into the line actually executed, saying whether it must run on the server; it runs
// nothing. A refusal is a value: false and one error text. Every road that runs a command resolves it, and
// the machine that runs it resolves it again. Game thread only (the nesting depth is counted per thread).
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleValueContext.h"

class APlayerController;
class UFunction;
class UQel_ConsoleCommandBuilder;
struct FQel_ConsoleCommand;
struct FQel_ConsoleParameter;

namespace QelConsole
{
	// At most this many nested calls per thread ("ServerExec" forwarding counts one level each).
	constexpr int32 MaxResolveDepth = 8;
	// Longer lines, and lines with a line break, are refused.
	constexpr int32 MaxLineLength = 4096;

	// The calls of Resolve active on this thread; every way out of a call puts the previous value back.
	extern thread_local int32 ResolveDepth;

	// OutResolved is meaningful only on success; OutError is written only on failure.
	[[nodiscard]] bool Resolve(APlayerController* Player, const FString& Line, FString& OutResolved, bool& bOutServer, FString& OutError);

	// A line naming a console variable; Value is the rest of the line after the name, or a fixed value.
	[[nodiscard]] bool ResolveCVarEntry(APlayerController* Player, const FQel_ConsoleCommand& Entry, const FString& Value, FString& OutResolved, FString& OutError);

	// The line would set a value: a value text that is not "?", or for an empty one the declared default of
	// the entry's first argument, unless that is "?".
	bool IsConcreteValue(const FQel_ConsoleCommand& Entry, const FString& Value);

	// The server-route decision of a declaration: a route other than Inferred decides, else the function's
	// server or authority-only flag.
	bool IsServerCommand(const UQel_ConsoleCommandBuilder* Definition, const UFunction* Function);

	// "ServerExec", ignoring case.
	bool IsServerExec(const FString& Text);

	// A declared handler, and an alias that routes to the server or fixes a value, run only for a player
	// with a cheat manager. AliasKey is the typed name in lower case; Declared may be null.
	bool NeedsCheatManager(const UQel_ConsoleCommandBuilder* Declared, const FString& AliasKey);

	// Checks one value for the argument and turns it into its canonical text in InOutValue. On false,
	// OutError holds one message and InOutValue may already carry an earlier normalisation. The value
	// provider is asked only with bResolveProvider.
	[[nodiscard]] bool ValidateArgumentValue(const FQel_ConsoleParameter& Argument, const FQel_ConsoleValueContext& Context, FString& InOutValue, FString& OutError, bool bResolveProvider);

	// The query a provider receives for argument ArgumentIndex of a line: Tokens[0] is the command name and
	// Tokens[i + 1] the value of argument i.
	FQel_ConsoleValueContext MakeValueContext(APlayerController* Player, const FQel_ConsoleCommand& Entry, const TArray<FQel_ConsoleToken>& Tokens, TOptional<int32> ArgumentIndex);
}
