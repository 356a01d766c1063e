// One value checked against its argument and turned into its canonical text (an enumeration member, an
// integer within its type, a finite number within its range, a boolean word, a declared choice, the value
// provider's answer), and the query a value provider receives for one argument of a line. Resolution
// (Qel_ConsoleResolve.cpp) validates every argument with it, the declaration rules check declared defaults,
// and the suggestions build their provider queries with it; cutting the line is Qel_ConsoleCommandLine.cpp.
#include "Qel_ConsoleResolve.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/DefaultValueHelper.h"
#include "Misc/LexFromString.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"

#include <cmath>

namespace
{
	// The largest finite float, held as a double so that a parsed value can be compared before any
	// narrowing.
	constexpr double LargestFloat = 3.4028234663852886e38;

	// The digits must match exactly and the words in any case, so "TRUE" and "0" pass while "yes",
	// "01" and an empty text do not.
	bool IsBooleanText(const FString& Value)
	{
		return Value.Equals(TEXT("0")) || Value.Equals(TEXT("1")) || Value.Equals(TEXT("true"), ESearchCase::IgnoreCase)
			|| Value.Equals(TEXT("false"), ESearchCase::IgnoreCase);
	}

	// Everything but "1" and "true" counts as false here, so the typed value has to pass
	// IsBooleanText first.
	bool IsTrueText(const FString& Value)
	{
		return Value.Equals(TEXT("1")) || Value.Equals(TEXT("true"), ESearchCase::IgnoreCase);
	}

	// How one argument reads its values, decided once per validation.
	struct FArgumentNature
	{
		explicit FArgumentNature(const FQel_ConsoleParameter& Argument)
			: Declared(Argument.Declared.Get())
		{
			// An argument without a declaration is treated as an inferred one.
			const EQel_ConsoleArgumentKind Kind = Declared ? Declared->Kind : EQel_ConsoleArgumentKind::Inferred;
			if (Kind == EQel_ConsoleArgumentKind::Integer || Kind == EQel_ConsoleArgumentKind::Number)
			{
				bIntegerMode = Kind == EQel_ConsoleArgumentKind::Integer;
			}
			else
			{
				// For the other kinds the type name decides: "int32" and "uint8" give integer
				// mode, "float" does not.
				bIntegerMode = Argument.Type.StartsWith(TEXT("int"), ESearchCase::IgnoreCase) || Argument.Type.StartsWith(TEXT("uint"), ESearchCase::IgnoreCase);
			}
			// Either source is enough, so a "bool" parameter stays boolean even when its builder
			// is of another kind.
			bBoolean = Argument.Type.Equals(TEXT("bool"), ESearchCase::IgnoreCase) || Kind == EQel_ConsoleArgumentKind::Boolean;
		}

		const UQel_ConsoleArgumentBuilder* Declared = nullptr;
		bool bIntegerMode = false;
		bool bBoolean = false;
	};

	// Value is already in its canonical form (a normalised integer in integer mode) and Number is what the
	// numeric step read from it.
	bool ChoiceMatches(const FQel_ConsoleParameter& Argument, const FArgumentNature& Nature, const FString& Choice, const FString& Value, double Number)
	{
		// Integers are compared as normalised text, not as Number, because a double cannot tell
		// neighbours apart beyond 2^53: 9007199254740993 would equal 9007199254740992. A choice
		// that does not parse for the type matches nothing.
		if (Argument.bNumeric && Nature.bIntegerMode)
		{
			FString Normalised;
			double Ignored = 0.0;
			return QelConsole::ParseInteger(Choice, Argument.Type, Normalised, Ignored) && Normalised.Equals(Value, ESearchCase::IgnoreCase);
		}
		if (Argument.bNumeric)
		{
			double ChoiceNumber = 0.0;
			// Compares the numbers and not their spelling, so a typed "0.50" matches the choice
			// "0.5".
			return FDefaultValueHelper::ParseDouble(Choice, ChoiceNumber) && ChoiceNumber == Number;
		}
		if (Nature.bBoolean)
		{
			// Both sides are reduced to true or false, so "1" matches a choice of "true".
			return IsTrueText(Choice) == IsTrueText(Value);
		}
		return Choice.Equals(Value, ESearchCase::IgnoreCase);
	}
}

namespace QelConsole
{
	// The checks run in a fixed order: enumeration, number and range, boolean, choices, provider.
	// Each works on the text the one before it left in InOutValue. The first failure sets OutError
	// and returns false, and InOutValue may by then already hold a normalised integer or a
	// declared choice. With bResolveProvider false the value provider is not asked.
	bool ValidateArgumentValue(const FQel_ConsoleParameter& Argument, const FQel_ConsoleValueContext& Context, FString& InOutValue, FString& OutError, bool bResolveProvider)
	{
		const FArgumentNature Nature(Argument);
		const UQel_ConsoleArgumentBuilder* Declared = Nature.Declared;

		if (const UEnum* Enum = Argument.Enum.Get())
		{
			if (Enum->GetIndexByNameString(InOutValue) == INDEX_NONE)
			{
				// The text is passed on as typed, so only a plain decimal number may stand for a member.
				int64 Number = 0;
				if (!QelParse::TryParseStrictInteger(InOutValue, Number) || !Enum->IsValidEnumValue(Number))
				{
					OutError = Argument.Name + TEXT(" requires a member of ") + Enum->GetName();
					return false;
				}
			}
		}

		double Number = 0.0;
		if (Argument.bNumeric)
		{
			FString Normalised;
			const bool bRead = Nature.bIntegerMode ? ParseInteger(InOutValue, Argument.Type, Normalised, Number) : FDefaultValueHelper::ParseDouble(InOutValue, Number);
			// A double can hold 1e39 but a float cannot, so this passes the finite test and needs
			// its own check for "float" parameters.
			const bool bTooLargeForFloat = Argument.Type.Equals(TEXT("float"), ESearchCase::IgnoreCase) && std::fabs(Number) > LargestFloat;
			if (!bRead || !std::isfinite(Number) || bTooLargeForFloat)
			{
				OutError = Nature.bIntegerMode ? FString::Printf(TEXT("%s requires a decimal integer within the range of %s."), *Argument.Name, *Argument.Type)
					: Argument.Name + TEXT(" requires a finite number.");
				return false;
			}
			if (Declared && Declared->Limits.IsSet())
			{
				const FQel_ConsoleArgumentRange& Limits = *Declared->Limits;
				// Both bounds are allowed: with a range of 1 to 10, 10 passes and 10.5 fails.
				if (Number < Limits.Minimum || Number > Limits.Maximum)
				{
					OutError = FString::Printf(TEXT("%s must be between %g and %g."), *Argument.Name, Limits.Minimum, Limits.Maximum);
					return false;
				}
			}
			if (Nature.bIntegerMode)
			{
				// Only integers are rewritten here; other numbers keep their typed text unless a
				// choice replaces it below.
				InOutValue = std::move(Normalised);
			}
		}

		if (Nature.bBoolean && !IsBooleanText(InOutValue))
		{
			OutError = Argument.Name + TEXT(" requires true, false, 0 or 1.");
			return false;
		}

		if (Declared && !Declared->Choices.IsEmpty())
		{
			// Has to follow the numeric step, because ChoiceMatches expects the normalised integer
			// and the parsed Number.
			const FString* Matched = Declared->Choices.FindByPredicate([&](const FString& Choice) { return ChoiceMatches(Argument, Nature, Choice, InOutValue, Number); });
			if (!Matched)
			{
				OutError = Argument.Name + TEXT(" requires one of: ") + FString::Join(Declared->Choices, TEXT(", "));
				return false;
			}
			// The declared spelling replaces the typed one: "TRUE" against a choice of "true" goes
			// on as "true".
			InOutValue = *Matched;
		}

		// Runs last, so the provider receives the canonical text. If there is no registry, or it
		// gives no provider, the value stands as it is.
		if (bResolveProvider && Declared && Declared->ValueProvider)
		{
			const UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get();
			if (UQel_ConsoleValueProvider* Provider = Registry ? Registry->Provider(Declared->ValueProvider) : nullptr)
			{
				const FQel_ConsoleValueResult Result = Provider->QueryValue(Context, InOutValue);
				if (!Result.bValid)
				{
					OutError = Argument.Name + TEXT(": ") + Result.Error;
					return false;
				}
				// The provider's answer is final: it is not put through the range or the choices
				// again.
				InOutValue = Result.Value;
			}
		}
		return true;
	}

	// The argument at index i is read from token i + 1, since token 0 is not an argument. Without
	// a valid ArgumentIndex the context carries only the player and the remote flag.
	FQel_ConsoleValueContext MakeValueContext(APlayerController* Player, const FQel_ConsoleCommand& Entry, const TArray<FQel_ConsoleToken>& Tokens, TOptional<int32> ArgumentIndex)
	{
		FQel_ConsoleValueContext Context;
		Context.Player = Player;

		const UQel_ConsoleCommandBuilder* Definition = Entry.Definition.Get();
		if (Definition && Definition->bAbilitySystemAlias)
		{
			const UWorld* World = Player ? Player->GetWorld() : nullptr;
			// For these commands the given player serves only to find the world, whose first
			// controller takes its place; without a player or a world it becomes null.
			Context.Player = World ? World->GetFirstPlayerController() : nullptr;
			// The switch counts anywhere on the line and in any case.
			Context.bRemoteValues = Tokens.ContainsByPredicate([](const FQel_ConsoleToken& Token) { return Token.Text.Equals(TEXT("-server"), ESearchCase::IgnoreCase); });
		}

		if (!ArgumentIndex.IsSet() || !Entry.Parameters.IsValidIndex(*ArgumentIndex))
		{
			return Context;
		}
		const int32 Index = *ArgumentIndex;
		const FQel_ConsoleParameter& Parameter = Entry.Parameters[Index];
		Context.ParameterClass = Parameter.ParameterClass.Get();
		// An argument not typed yet leaves Input at its default.
		if (Tokens.IsValidIndex(Index + 1))
		{
			Context.Input = Tokens[Index + 1].Text;
		}

		const UQel_ConsoleArgumentBuilder* Declared = Parameter.Declared.Get();
		if (!Declared || Declared->Dependency.IsNone())
		{
			return Context;
		}
		// Only parameters before this one are searched, so a dependency on itself or on a later
		// one leaves DependencyValue unset. Say parameter 1 depends on parameter 0, "Team": a line
		// "cmd Red" gives "Red" from token 1, and a bare "cmd" gives Team's default if it has one.
		for (int32 Earlier = 0; Earlier < Index; ++Earlier)
		{
			const FQel_ConsoleParameter& Candidate = Entry.Parameters[Earlier];
			// FName comparison ignores case, so a dependency declared as "team" finds "Team".
			if (FName(*Candidate.Name) != Declared->Dependency)
			{
				continue;
			}
			if (Tokens.IsValidIndex(Earlier + 1))
			{
				Context.DependencyValue = Tokens[Earlier + 1].Text;
			}
			else if (Candidate.DefaultValue.IsSet())
			{
				Context.DependencyValue = *Candidate.DefaultValue;
			}
			break;
		}
		return Context;
	}
}
