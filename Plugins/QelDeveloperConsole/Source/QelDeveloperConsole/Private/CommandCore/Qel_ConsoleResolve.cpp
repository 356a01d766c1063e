#include "Qel_ConsoleResolve.h"

#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"

namespace QelConsole
{
	thread_local int32 ResolveDepth = 0;
}

namespace
{
	const TCHAR* const LineTooLong = TEXT("Enter one command of at most 4096 characters.");

	// Raises the depth for one call and puts the old value back on every way out.
	struct FResolveDepthScope
	{
		FResolveDepthScope() : Previous(QelConsole::ResolveDepth) { ++QelConsole::ResolveDepth; }
		~FResolveDepthScope() { QelConsole::ResolveDepth = Previous; }
		FResolveDepthScope(const FResolveDepthScope&) = delete;
		FResolveDepthScope& operator=(const FResolveDepthScope&) = delete;

		int32 Previous;
	};

	bool IsOneLine(const FString& Line)
	{
		if (Line.Len() > QelConsole::MaxLineLength)
		{
			return false;
		}
		for (const TCHAR Character : Line)
		{
			if (Character == TEXT('\n') || Character == TEXT('\r'))
			{
				return false;
			}
		}
		return true;
	}

	bool HasCheatManager(const APlayerController* Player)
	{
		return Player && Player->CheatManager;
	}

	IConsoleObject* FindConsoleObject(const FString& Name)
	{
		return Name.IsEmpty() ? nullptr : IConsoleManager::Get().FindConsoleObject(*Name, false);
	}

	bool IsLive(const IConsoleObject* Object)
	{
		return Object && !Object->TestFlags(ECVF_Unregistered);
	}

	bool IsServerFunction(const UFunction* Function)
	{
		return Function && Function->HasAnyFunctionFlags(FUNC_NetServer | FUNC_BlueprintAuthorityOnly);
	}

	bool Refuse(FString& OutError, FString Message)
	{
		OutError = std::move(Message);
		return false;
	}

	// One typed line as the phases of its resolution read it.
	struct FTypedLine
	{
		FTypedLine(APlayerController* InPlayer, const FString& InLine) : Player(InPlayer), Line(InLine), Tokens(QelConsole::Tokenize(InLine)) {}

		APlayerController* Player;
		const FString& Line;
		TArray<FQel_ConsoleToken> Tokens;
		// The lower-case command name, under which alias options are kept.
		FString AliasKey;

		// The command name as typed (once ReadCommandName has accepted the line).
		const FString& Name() const { return Tokens[0].Text; }
	};

	// The line names a command: it has a first token, that token's quotes are closed and its text is not empty.
	bool ReadCommandName(FTypedLine& Typed, FString& OutError)
	{
		if (Typed.Tokens.IsEmpty())
		{
			return Refuse(OutError, TEXT("Enter a command."));
		}
		if (!Typed.Tokens[0].bClosed)
		{
			return Refuse(OutError, TEXT("Close the quoted command name before executing."));
		}
		if (Typed.Tokens[0].Text.IsEmpty())
		{
			return Refuse(OutError, TEXT("The command name is empty."));
		}
		Typed.AliasKey = Typed.Name().ToLower();
		return true;
	}

	// The engine reads the first word of the line it is given as Tokenize does. A name that holds white space
	// or a double quote is passed on unquoted, so the engine would read another word there (and other
	// arguments after it): such a name is not read back as itself.
	bool IsReadBackAsItself(const FString& Name)
	{
		for (const TCHAR Character : Name)
		{
			if (Character == TEXT('"') || FChar::IsWhitespace(Character))
			{
				return false;
			}
		}
		return true;
	}

	// A declared handler, and an alias that routes to the server or fixes a value, need a cheat manager.
	bool PassCheatGate(const FTypedLine& Typed, const UQel_ConsoleRegistry* Registry, FString& OutError)
	{
		const UQel_ConsoleCommandBuilder* Declared = Registry ? Registry->Find(Typed.Name()) : nullptr;
		if (QelConsole::NeedsCheatManager(Declared, Typed.AliasKey) && !HasCheatManager(Typed.Player))
		{
			return Refuse(OutError, TEXT("Cheats are disabled for this player."));
		}
		return true;
	}

	// "ServerExec" and the rest of the line: the rest resolved one level deeper, for the server.
	bool ResolveForwarded(const FTypedLine& Typed, FString& OutResolved, bool& bOutServer, FString& OutError)
	{
		if (Typed.Tokens.Num() == 1)
		{
			return Refuse(OutError, Typed.Name() + TEXT(" requires a command."));
		}
		const bool bResolved = QelConsole::Resolve(Typed.Player, Typed.Line.RightChop(Typed.Tokens[1].Start), OutResolved, bOutServer, OutError);
		if (bResolved)
		{
			bOutServer = true;
		}
		return bResolved;
	}

	// The checks a declaration makes of the name it was typed by: an alias whose target is missing, and an
	// alias that fixes a boolean value. Set when the declaration decided the line.
	TOptional<bool> ResolveDeclaredName(const FTypedLine& Typed, const FQel_ConsoleCommand& Entry, const UQel_ConsoleCommandBuilder& Builder, IConsoleObject* Object, FString& OutResolved, FString& OutError)
	{
		if (!Builder.ExecClass && !Builder.HandlerClass && !IsLive(Object) && !Typed.Name().Equals(Entry.Target, ESearchCase::IgnoreCase))
		{
			return Refuse(OutError, TEXT("The alias target is not registered in this build."));
		}
		const FQel_ConsoleAliasOptions* Options = Builder.AliasOptions.Find(Typed.AliasKey);
		if (!Options || !Options->Value.IsSet())
		{
			return {};
		}
		if (Typed.Tokens.Num() > 1)
		{
			return Refuse(OutError, Typed.Name() + TEXT(" accepts no arguments."));
		}
		if (Entry.bVariable && Object && Object->AsVariable() && Object->IsVariableBool())
		{
			// The alias's own entry has no argument; the command's entry carries the variable's.
			const FQel_ConsoleCommand Variable = QelConsole::DescribeCommand(Typed.Player, Builder.CommandName);
			return QelConsole::ResolveCVarEntry(Typed.Player, Variable, *Options->Value ? TEXT("true") : TEXT("false"), OutResolved, OutError);
		}
		return Refuse(OutError, TEXT("A fixed boolean alias requires a boolean console variable."));
	}

	// "name ?" on an engine console object asks the engine's own help, wherever the command would run.
	bool IsHelpQuery(const FQel_ConsoleCommand& Entry, const IConsoleObject* Object, const UQel_ConsoleRegistry* Registry, const FString& Rest)
	{
		return Object && !(Registry && Registry->OwnsRegistration(Entry.Target)) && Rest.TrimStartAndEnd().Equals(TEXT("?"), ESearchCase::CaseSensitive);
	}

	// An Exec function needs a receiver for this player, and the line may not carry more arguments than
	// the entry declares unless its last argument takes the rest of the line.
	bool CheckArgumentCount(const FTypedLine& Typed, const FQel_ConsoleCommand& Entry, const UQel_ConsoleCommandBuilder* Builder, FString& OutError)
	{
		const UFunction* Function = Entry.Function.Get();
		if (Function && !QelConsole::FindExecTarget(Typed.Player, Function, Builder ? Builder->ExecClass.Get() : nullptr))
		{
			return Refuse(OutError, TEXT("The command has no receiver for this player."));
		}
		const int32 NumParameters = Entry.Parameters.Num();
		const bool bLastTakesRest = NumParameters >= 1 && Entry.Parameters.Last().bTakesRest;
		if (Typed.Tokens.Num() > NumParameters + 1 && !bLastTakesRest)
		{
			return Refuse(OutError, FString::Printf(TEXT("%s accepts %d arguments."), *Entry.Name, NumParameters));
		}
		return true;
	}

	// Every argument validated in order and appended quoted to the resolved line; a later argument's value
	// context sees the normalised values of the earlier ones.
	bool ResolveArguments(const FTypedLine& Typed, const FQel_ConsoleCommand& Entry, const UQel_ConsoleCommandBuilder* Builder, FString& OutResolved, FString& OutError)
	{
		const TArray<FQel_ConsoleToken>& Tokens = Typed.Tokens;
		const int32 NumParameters = Entry.Parameters.Num();
		const bool bExtraTokens = Tokens.Num() > NumParameters + 1;

		OutResolved = (Builder && Builder->ExecClass) ? Typed.Name() : Entry.Target;
		TArray<FQel_ConsoleToken> Values = Tokens;
		for (int32 Position = 1; Position <= NumParameters; ++Position)
		{
			const FQel_ConsoleParameter& Parameter = Entry.Parameters[Position - 1];
			FString Value;
			if (Tokens.IsValidIndex(Position))
			{
				Value = Tokens[Position].Text;
			}
			else if (Parameter.bOmittable)
			{
				return true;
			}
			else if (!Parameter.DefaultValue.IsSet())
			{
				return Refuse(OutError, TEXT("Missing ") + Parameter.Name + TEXT("."));
			}
			else
			{
				Value = *Parameter.DefaultValue;
			}
			if (bExtraTokens && Parameter.bTakesRest)
			{
				Value = Typed.Line.RightChop(Tokens[Position].Start).TrimStartAndEnd();
			}

			const FQel_ConsoleValueContext Context = QelConsole::MakeValueContext(Typed.Player, Entry, Values, Position - 1);
			if (!QelConsole::ValidateArgumentValue(Parameter, Context, Value, OutError, true))
			{
				return false;
			}
			OutResolved += TEXT(" ") + QelConsole::Quote(Value);
			if (Values.IsValidIndex(Position))
			{
				Values[Position].Text = std::move(Value);
			}
			else
			{
				FQel_ConsoleToken& Appended = Values.AddDefaulted_GetRef();
				Appended.Text = std::move(Value);
			}
		}
		return true;
	}

	// Everything after the depth test and the line-length test of the typed line, phase by phase.
	bool ResolveTypedLine(APlayerController* Player, const FString& Line, FString& OutResolved, bool& bOutServer, FString& OutError)
	{
		OutResolved = Line;
		FTypedLine Typed(Player, Line);
		if (!ReadCommandName(Typed, OutError))
		{
			return false;
		}
		if (!IsReadBackAsItself(Typed.Name()))
		{
			// What runs is what was validated: the line as the engine would read it is the one resolved.
			return QelConsole::Resolve(Player, Typed.Name() + Line.RightChop(Typed.Tokens[0].End), OutResolved, bOutServer, OutError);
		}
		const UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get();
		if (!PassCheatGate(Typed, Registry, OutError))
		{
			return false;
		}
		if (QelConsole::IsServerExec(Typed.Name()))
		{
			return ResolveForwarded(Typed, OutResolved, bOutServer, OutError);
		}

		const FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, Typed.Name());
		bOutServer = Entry.bServer;
		const UQel_ConsoleCommandBuilder* Builder = Entry.Definition.Get();
		IConsoleObject* Object = FindConsoleObject(Entry.Target);
		if (Builder)
		{
			if (const TOptional<bool> Decided = ResolveDeclaredName(Typed, Entry, *Builder, Object, OutResolved, OutError))
			{
				return *Decided;
			}
		}

		const FString Rest = Line.RightChop(Typed.Tokens[0].End);
		if (Entry.bVariable)
		{
			return QelConsole::ResolveCVarEntry(Player, Entry, Rest, OutResolved, OutError);
		}
		if (IsHelpQuery(Entry, Object, Registry, Rest))
		{
			OutResolved = Entry.Target + TEXT(" ?");
			bOutServer = false;
			return true;
		}
		if (Typed.Tokens.ContainsByPredicate([](const FQel_ConsoleToken& Token) { return !Token.bClosed; }))
		{
			return Refuse(OutError, TEXT("Close the quoted argument before executing."));
		}
		// The engine parses the arguments of its own commands, and of words it alone may understand.
		if (Entry.bPassThrough || (!Builder && !Entry.Function.IsValid()))
		{
			OutResolved = Entry.Target + Rest;
			return true;
		}
		if (!CheckArgumentCount(Typed, Entry, Builder, OutError))
		{
			return false;
		}
		return ResolveArguments(Typed, Entry, Builder, OutResolved, OutError);
	}
}

namespace QelConsole
{
	bool Resolve(APlayerController* Player, const FString& Line, FString& OutResolved, bool& bOutServer, FString& OutError)
	{
		TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_Resolve);
		if (ResolveDepth >= MaxResolveDepth)
		{
			return Refuse(OutError, TEXT("Too many nested forwarding commands."));
		}
		const FResolveDepthScope Depth;

		OutResolved.Reset();
		bOutServer = false;
		if (!IsOneLine(Line))
		{
			return Refuse(OutError, LineTooLong);
		}
		if (!ResolveTypedLine(Player, Line, OutResolved, bOutServer, OutError))
		{
			return false;
		}
		// Quoting, appended defaults and provider values can make the line to run longer than the typed one,
		// or give it a line break; the machine that runs it would refuse it later with a misleading reason.
		if (!IsOneLine(OutResolved))
		{
			OutResolved.Reset();
			return Refuse(OutError, LineTooLong);
		}
		return true;
	}

	bool ResolveCVarEntry(APlayerController* Player, const FQel_ConsoleCommand& Entry, const FString& Value, FString& OutResolved, FString& OutError)
	{
		const IConsoleObject* Object = FindConsoleObject(Entry.Target);
		if (!IsLive(Object))
		{
			return Refuse(OutError, TEXT("The console variable is no longer registered."));
		}
		const FQel_ConsoleParameter Argument = Entry.Parameters.IsEmpty() ? FQel_ConsoleParameter() : Entry.Parameters[0];
		const UQel_ConsoleArgumentBuilder* Declared = Argument.Declared.Get();

		const FString Trimmed = Value.TrimStartAndEnd();
		FString Parsed;
		if (Trimmed.IsEmpty())
		{
			if (!Declared || !Declared->DefaultValue.IsSet())
			{
				OutResolved = Entry.Target;
				return true;
			}
			Parsed = *Declared->DefaultValue;
		}
		else
		{
			Parsed = ParseValue(Trimmed);
		}

		if (Parsed.Equals(TEXT("?"), ESearchCase::CaseSensitive))
		{
			OutResolved = Entry.Target + TEXT(" ?");
			return true;
		}
		if (Object->TestFlags(ECVF_ReadOnly))
		{
			return Refuse(OutError, TEXT("Read-only console variable."));
		}

		const FString Typed = Parsed;
		FQel_ConsoleValueContext Context;
		Context.Player = Player;
		Context.Input = Parsed;
		if (!ValidateArgumentValue(Argument, Context, Parsed, OutError, true))
		{
			return false;
		}
		if (!Trimmed.IsEmpty() && Parsed.Equals(Typed, ESearchCase::IgnoreCase))
		{
			OutResolved = Entry.Target + TEXT(" ") + Trimmed;
		}
		else
		{
			// The variable's setter drops one leading "=", so a value that starts with one gets another.
			OutResolved = Entry.Target + TEXT(" \"") + (Parsed.StartsWith(TEXT("="), ESearchCase::CaseSensitive) ? TEXT("=") : TEXT("")) + Parsed + TEXT("\"");
		}
		return true;
	}

	bool IsConcreteValue(const FQel_ConsoleCommand& Entry, const FString& Value)
	{
		if (!Value.TrimStartAndEnd().IsEmpty())
		{
			return !ParseValue(Value).Equals(TEXT("?"), ESearchCase::CaseSensitive);
		}
		const UQel_ConsoleArgumentBuilder* Declared = Entry.Parameters.IsEmpty() ? nullptr : Entry.Parameters[0].Declared.Get();
		return Declared && Declared->DefaultValue.IsSet() && !Declared->DefaultValue->Equals(TEXT("?"), ESearchCase::CaseSensitive);
	}

	bool IsServerCommand(const UQel_ConsoleCommandBuilder* Definition, const UFunction* Function)
	{
		if (!Definition)
		{
			return IsServerFunction(Function);
		}
		if (Definition->Route != EQel_ConsoleRoute::Inferred)
		{
			return Definition->Route == EQel_ConsoleRoute::Server;
		}
		if (Function)
		{
			return IsServerFunction(Function);
		}
		return Definition->ExecClass && IsServerFunction(Definition->ExecClass->FindFunctionByName(Definition->ExecFunction));
	}

	bool IsServerExec(const FString& Text)
	{
		return Text.Equals(TEXT("ServerExec"), ESearchCase::IgnoreCase);
	}

	bool NeedsCheatManager(const UQel_ConsoleCommandBuilder* Declared, const FString& AliasKey)
	{
		if (!Declared)
		{
			return false;
		}
		const FQel_ConsoleAliasOptions* Options = Declared->AliasOptions.Find(AliasKey);
		return Declared->HandlerClass != nullptr || (Options && (Options->Route == EQel_ConsoleRoute::Server || Options->Value.IsSet()));
	}
}
