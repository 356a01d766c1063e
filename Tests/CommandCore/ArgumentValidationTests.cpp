/*
 * Checks how an argument's text is accepted, refused or rewritten by
 * QelConsole::ValidateArgumentValue, and what QelConsole::MakeValueContext gathers from a typed
 * line. The validation tests build a parameter with Argument and run tables of values through
 * CheckValues, which starts each value with a fresh text and error. The provider tests also
 * register a script-built class before calling Rediscover, then read what it was asked from the
 * static record behind Seen(). The remaining tests tokenize a line and compare the resulting
 * context's player, input and dependency with what the case expects.
 */
#include "RegistryTestSupport.h"
#include "ResolveTestTypes.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleSchema.h"

#include <optional>
#include <string>

using RegistryTest::Rediscover;

namespace
{
	// Without Declared, the reflected type name and bNumeric alone decide how the value is
	// checked. Enum and ParameterClass stay unset, so a test that needs one sets it afterwards.
	FQel_ConsoleParameter Argument(const TCHAR* Name, const TCHAR* Type, bool bNumeric, UQel_ConsoleArgumentBuilder* Declared = nullptr)
	{
		FQel_ConsoleParameter Parameter;
		Parameter.Name = Name;
		Parameter.Type = Type;
		Parameter.bNumeric = bNumeric;
		Parameter.Declared = Declared;
		return Parameter;
	}

	// Accepted: Expected is the value afterwards; refused: the error text.
	struct FValueCase
	{
		const TCHAR* Value;
		bool bAccepted;
		const TCHAR* Expected;
	};

	// Providers are asked only when bResolveProvider is passed as true. A wrong verdict ends this
	// table, but not the calling test, because a fatal assertion returns from the function it
	// stands in.
	void CheckValues(const FQel_ConsoleParameter& Parameter, std::initializer_list<FValueCase> Cases, bool bResolveProvider = false, const FQel_ConsoleValueContext& Context = FQel_ConsoleValueContext())
	{
		for (const FValueCase& Case : Cases)
		{
			// The marks around the value keep an empty one, or one with a leading space, readable
			// in a failure message.
			SCOPED_TRACE(Parameter.Name.ToUtf8() + " \u00AB" + FString(Case.Value).ToUtf8() + "\u00BB");
			FString Value = Case.Value;
			FString Error = TEXT("untouched");
			const bool bAccepted = QelConsole::ValidateArgumentValue(Parameter, Context, Value, Error, bResolveProvider);
			// Fatal because Expected is a value in one outcome and an error text in the other, so
			// comparing it after a wrong verdict would mean nothing.
			ASSERT_EQ(bAccepted, Case.bAccepted) << Error.ToUtf8();
			if (bAccepted)
			{
				EXPECT_EQ(Value.ToUtf8(), FString(Case.Expected).ToUtf8());
				// The error text is written on refusal only; a caller's earlier text survives an
				// accepted value.
				EXPECT_EQ(Error, FString(TEXT("untouched")));
			}
			else
			{
				// Value is not compared here, since a refused value may already have been partly
				// rewritten.
				EXPECT_EQ(Error.ToUtf8(), FString(Case.Expected).ToUtf8());
			}
		}
	}

	// Adds the texts directly to Choices, so that spellings such as "07" and "1.0" reach the
	// validator exactly as written.
	template <typename TBuilder>
	TBuilder* WithChoices(TBuilder* Builder, std::initializer_list<const TCHAR*> Choices)
	{
		for (const TCHAR* Choice : Choices)
		{
			Builder->Choices.Add(Choice);
		}
		return Builder;
	}
}

TEST(ArgumentValidation, IntegersAcceptExactlyTheRangeOfTheirTypeWithoutSignOrLeadingZeros)
{
	// Accepted integers are written back in plain form: "+007" becomes "7" and "-0" becomes "0".
	// 2147483648 is one past the largest 32-bit value.
	CheckValues(Argument(TEXT("Count"), TEXT("int"), true, UQel_ConsoleArgs::Int()), {
		{TEXT("2147483647"), true, TEXT("2147483647")},
		{TEXT("-2147483648"), true, TEXT("-2147483648")},
		{TEXT("+007"), true, TEXT("7")},
		{TEXT("-0"), true, TEXT("0")},
		{TEXT("2147483648"), false, TEXT("Count requires a decimal integer within the range of int.")},
		{TEXT("1.5"), false, TEXT("Count requires a decimal integer within the range of int.")},
		{TEXT("0x10"), false, TEXT("Count requires a decimal integer within the range of int.")},
		{TEXT(""), false, TEXT("Count requires a decimal integer within the range of int.")},
	});
	// No declaration here: the range 0 to 255 comes from the type name alone.
	CheckValues(Argument(TEXT("Level"), TEXT("uint8"), true), {
		{TEXT("255"), true, TEXT("255")},
		{TEXT("+007"), true, TEXT("7")},
		{TEXT("256"), false, TEXT("Level requires a decimal integer within the range of uint8.")},
		{TEXT("-1"), false, TEXT("Level requires a decimal integer within the range of uint8.")},
	});
	// These two neighbours round to the same double, 2^63, so the limit holds only if the text is
	// checked as an integer and not through a floating-point value.
	CheckValues(Argument(TEXT("Seed"), TEXT("int64"), true), {
		{TEXT("9223372036854775807"), true, TEXT("9223372036854775807")},
		{TEXT("9223372036854775808"), false, TEXT("Seed requires a decimal integer within the range of int64.")},
	});
}

TEST(ArgumentValidation, NumbersMustBeFiniteAndFitASingleWhenTheTypeIsFloat)
{
	// 3.4028234663852886e38 is the largest finite single. 1e39 is finite as a double, so it is the
	// float type that refuses it here, while the double below accepts it.
	CheckValues(Argument(TEXT("Rate"), TEXT("float"), true), {
		{TEXT("0.25"), true, TEXT("0.25")},
		{TEXT("3.4028234663852886e38"), true, TEXT("3.4028234663852886e38")},
		{TEXT("1e39"), false, TEXT("Rate requires a finite number.")},
		{TEXT("-1e39"), false, TEXT("Rate requires a finite number.")},
		{TEXT("inf"), false, TEXT("Rate requires a finite number.")},
		{TEXT("nan"), false, TEXT("Rate requires a finite number.")},
		{TEXT("fast"), false, TEXT("Rate requires a finite number.")},
	});
	// A number keeps its text: only integers are rewritten.
	CheckValues(Argument(TEXT("Scale"), TEXT("double"), true, UQel_ConsoleArgs::Float()), {
		{TEXT("1e39"), true, TEXT("1e39")},
		{TEXT("+2.50"), true, TEXT("+2.50")},
		{TEXT("1e309"), false, TEXT("Scale requires a finite number.")},
	});
	// A declared kind decides the mode over the reflected type.
	CheckValues(Argument(TEXT("Rounds"), TEXT("double"), true, UQel_ConsoleArgs::Int()), {
		{TEXT("+3"), true, TEXT("3")},
		{TEXT("3.5"), false, TEXT("Rounds requires a decimal integer within the range of double.")},
	});
	// The reverse of the case above: a float declaration lets a fraction through although the
	// reflected type is an integer.
	CheckValues(Argument(TEXT("Ratio"), TEXT("int32"), true, UQel_ConsoleArgs::Float()), {
		{TEXT("0.5"), true, TEXT("0.5")},
	});
}

TEST(ArgumentValidation, LimitsIncludeBothEndsAndPrintTheirBoundsInTheShortForm)
{
	CheckValues(Argument(TEXT("Rate"), TEXT("double"), true, UQel_ConsoleArgs::Float()->Range(0, 10)), {
		{TEXT("0"), true, TEXT("0")},
		{TEXT("10"), true, TEXT("10")},
		{TEXT("10.5"), false, TEXT("Rate must be between 0 and 10.")},
		{TEXT("-0.1"), false, TEXT("Rate must be between 0 and 10.")},
	});
	CheckValues(Argument(TEXT("Rate"), TEXT("double"), true, UQel_ConsoleArgs::Float()->Range(0.5, 2.25)), {
		{TEXT("3"), false, TEXT("Rate must be between 0.5 and 2.25.")},
	});
	// The integer check comes before the limits: "10.5" is also above 10 but gets the integer
	// message, and "010" is rewritten to "10" and then found in range.
	CheckValues(Argument(TEXT("Count"), TEXT("int"), true, UQel_ConsoleArgs::Int()->Range(0, 10)), {
		{TEXT("010"), true, TEXT("10")},
		{TEXT("10.5"), false, TEXT("Count requires a decimal integer within the range of int.")},
		{TEXT("11"), false, TEXT("Count must be between 0 and 10.")},
	});
	// The bounds print with six significant digits, like %g: 1000000 needs seven, so it appears as
	// 1e+06.
	CheckValues(Argument(TEXT("Budget"), TEXT("int64"), true, UQel_ConsoleArgs::Int()->Range(1e6, 1e7)), {
		{TEXT("5"), false, TEXT("Budget must be between 1e+06 and 1e+07.")},
	});
}

TEST(ArgumentValidation, BooleansKeepTheirSpellingAndMatchChoicesByTruth)
{
	// Without choices an accepted boolean is not rewritten, so "TRUE" and "0" come back as typed.
	CheckValues(Argument(TEXT("bEnabled"), TEXT("bool"), false), {
		{TEXT("TRUE"), true, TEXT("TRUE")},
		{TEXT("0"), true, TEXT("0")},
		{TEXT("False"), true, TEXT("False")},
		{TEXT("yes"), false, TEXT("bEnabled requires true, false, 0 or 1.")},
		{TEXT(""), false, TEXT("bEnabled requires true, false, 0 or 1.")},
	});
	// A declared boolean is one whatever the reflected type.
	CheckValues(Argument(TEXT("bLoud"), TEXT("FString"), false, UQel_ConsoleArgs::Bool()->Choice(true)), {
		{TEXT("1"), true, TEXT("true")},
		{TEXT("TRUE"), true, TEXT("true")},
		{TEXT("0"), false, TEXT("bLoud requires one of: true")},
		{TEXT("on"), false, TEXT("bLoud requires true, false, 0 or 1.")},
	});
}

TEST(ArgumentValidation, AMatchingChoiceReplacesTheValueWithItsDeclaredText)
{
	// Text choices match without regard to case, and the declared spelling wins: "high" becomes
	// "High". An empty value is no exception and must match a choice too.
	CheckValues(Argument(TEXT("Quality"), TEXT("FString"), false, UQel_ConsoleArgs::String()->Choice(TEXT("Low"))->Choice(TEXT("High"))), {
		{TEXT("high"), true, TEXT("High")},
		{TEXT("Mid"), false, TEXT("Quality requires one of: Low, High")},
		{TEXT(""), false, TEXT("Quality requires one of: Low, High")},
	});
	// Number choices are compared by value and not by text: "1" equals "1.0" and takes over its
	// spelling.
	CheckValues(Argument(TEXT("Rate"), TEXT("double"), true, WithChoices(UQel_ConsoleArgs::Float(), {TEXT("1.0"), TEXT("2.5")})), {
		{TEXT("1"), true, TEXT("1.0")},
		{TEXT("2.50"), true, TEXT("2.5")},
		{TEXT("3"), false, TEXT("Rate requires one of: 1.0, 2.5")},
	});
	// The choice has the last word over the integer rewriting: "7" leaves as "07", with the zero
	// that rewriting alone would strip.
	CheckValues(Argument(TEXT("Slot"), TEXT("int32"), true, WithChoices(UQel_ConsoleArgs::Int(), {TEXT("07"), TEXT("9")})), {
		{TEXT("7"), true, TEXT("07")},
		{TEXT("+9"), true, TEXT("9")},
		{TEXT("8"), false, TEXT("Slot requires one of: 07, 9")},
	});
}

TEST(ArgumentValidation, ARefusedValueMayKeepAnEarlierNormalisation)
{
	// Calls the validator directly because CheckValues ignores the text of a refused value. "+008"
	// is first rewritten to "8", which then fails to match the only choice, "9".
	const FQel_ConsoleParameter Slot = Argument(TEXT("Slot"), TEXT("int32"), true, WithChoices(UQel_ConsoleArgs::Int(), {TEXT("9")}));
	FString Value = TEXT("+008");
	FString Error;
	EXPECT_FALSE(QelConsole::ValidateArgumentValue(Slot, FQel_ConsoleValueContext(), Value, Error, true));
	// The rewritten text stays in the caller's string, so a caller that still needs what was typed
	// must keep its own copy.
	EXPECT_EQ(Value, FString(TEXT("8")));
	EXPECT_EQ(Error, FString(TEXT("Slot requires one of: 9")));
}

TEST(ArgumentValidation, AnEnumerationTakesAMemberNameOrAPlainValidNumberAsTyped)
{
	FQel_ConsoleParameter Mood = Argument(TEXT("Mood"), TEXT("EResolveTestMood"), false);
	Mood.Enum = StaticEnum<EResolveTestMood>();
	ASSERT_TRUE(Mood.Enum.IsValid());
	const TCHAR* Refused = TEXT("Mood requires a member of EResolveTestMood");
	// Nothing is rewritten for an enumeration: "+1" stays "+1", where an integer argument would
	// become "1". 18446744073709551617 is 2^64 + 1, which would wrap round to the valid 1 if the
	// digits were read without an overflow check.
	CheckValues(Mood, {
		{TEXT("Wary"), true, TEXT("Wary")},
		{TEXT("fierce"), true, TEXT("fierce")},
		{TEXT("EResolveTestMood::Calm"), true, TEXT("EResolveTestMood::Calm")},
		{TEXT("2"), true, TEXT("2")},
		{TEXT("+1"), true, TEXT("+1")},
		{TEXT("Happy"), false, Refused},
		{TEXT("7"), false, Refused},
		{TEXT("-1"), false, Refused},
		// Kept as typed and passed on, so nothing but sign and digits may stand for a number.
		{TEXT("1abc"), false, Refused},
		{TEXT(" 1"), false, Refused},
		{TEXT("0x1"), false, Refused},
		{TEXT("1.0"), false, Refused},
		{TEXT("18446744073709551617"), false, Refused},
		{TEXT(""), false, Refused},
	});
}

namespace
{
	class ArgumentProviders : public FRegistryTest
	{
	protected:
		// What the provider was last asked and how often.
		struct FSeen
		{
			int32 Calls = 0;
			FString Value;
			UWorld* World = nullptr;
		};

		// Static so that the provider's captureless lambda can reach it. It therefore outlives a
		// single test, and SetUp must clear it.
		static FSeen& Seen()
		{
			static FSeen Instance;
			return Instance;
		}

		void SetUp() override
		{
			FRegistryTest::SetUp();
			Seen() = FSeen();
		}

		// Upper-cases a value, refuses "bad"; without a type it is never registered.
		static UClass* ShoutingProvider(const TCHAR* ClassName, const TCHAR* TypeId)
		{
			FAngelscriptClassBuilder Builder(ClassName, UQel_ConsoleValueProvider::StaticClass());
			if (TypeId)
			{
				Builder.Default(TEXT("TypeId"), TypeId);
			}
			Builder.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query, const FString& Value)
				{
					++Seen().Calls;
					Seen().Value = Value;
					// Noted during the call, because the provider's world is gone once validation
					// has finished.
					Seen().World = Self->GetWorld();
					FQel_ConsoleValueResult Result;
					// Value and Error are filled in whatever the verdict, so the tests also show
					// that the validator uses only the one that belongs to it. The comparison is
					// case-sensitive.
					Result.bValid = !Value.Equals(TEXT("bad"));
					Result.Value = Value.ToUpper();
					Result.Error = TEXT("no good");
					return Result;
				});
			return Builder.Register();
		}
	};
}

TEST_F(ArgumentProviders, AValidAnswerReplacesTheValueAndAnInvalidOneIsRefusedWithItsText)
{
	UClass* Shouting = ShoutingProvider(TEXT("ValidationShouting"), TEXT("ValidationShout"));
	Rediscover();
	const FQel_ConsoleParameter Call = Argument(TEXT("Call"), TEXT("FString"), false, UQel_ConsoleArgs::Custom(Shouting));

	CheckValues(Call, {
		{TEXT("abc"), true, TEXT("ABC")},
		{TEXT("bad"), false, TEXT("Call: no good")},
	}, true);
	// One question for each of the two values.
	EXPECT_EQ(Seen().Calls, 2);

	FString Value = TEXT("bad");
	FString Error;
	EXPECT_FALSE(QelConsole::ValidateArgumentValue(Call, FQel_ConsoleValueContext(), Value, Error, true));
	// The provider answered "BAD" along with its refusal; that text must not reach the caller.
	EXPECT_EQ(Value, FString(TEXT("bad")));

	// Declaration checks validate without asking providers.
	Seen() = FSeen();
	CheckValues(Call, {{TEXT("bad"), true, TEXT("bad")}}, false);
	EXPECT_EQ(Seen().Calls, 0);
}

TEST_F(ArgumentProviders, TheProviderSeesTheChosenValueAndAnUnregisteredOneIsPassedOver)
{
	UClass* Shouting = ShoutingProvider(TEXT("ValidationShouting"), TEXT("ValidationShout"));
	UClass* Untyped = ShoutingProvider(TEXT("ValidationUntyped"), nullptr);
	Rediscover();

	// Choices are applied before the provider is asked: "hello" becomes the declared "Hello", and
	// the provider turns that into "HELLO".
	CheckValues(Argument(TEXT("Call"), TEXT("FString"), false, UQel_ConsoleArgs::Custom(Shouting)->Choice(TEXT("Hello"))), {{TEXT("hello"), true, TEXT("HELLO")}}, true);
	EXPECT_EQ(Seen().Value, FString(TEXT("Hello")));

	Seen() = FSeen();
	// This provider would refuse "bad", so its acceptance, together with the zero calls below,
	// shows that it was not asked.
	CheckValues(Argument(TEXT("Call"), TEXT("FString"), false, UQel_ConsoleArgs::Custom(Untyped)), {{TEXT("bad"), true, TEXT("bad")}}, true);
	EXPECT_EQ(Seen().Calls, 0);
}

TEST_F(ArgumentProviders, TheProviderAnswersForTheContextsPlayerAndIsNobodysAfterwards)
{
	UClass* Shouting = ShoutingProvider(TEXT("ValidationShouting"), TEXT("ValidationShout"));
	UQel_ConsoleRegistry* Registry = Rediscover();
	FQelGameHost Host;
	APlayerController* Player = Host.StartStandalone().GetPlayerController();
	ASSERT_NE(Player, nullptr);

	FQel_ConsoleValueContext Context;
	Context.Player = Player;
	CheckValues(Argument(TEXT("Call"), TEXT("FString"), false, UQel_ConsoleArgs::Custom(Shouting)), {{TEXT("abc"), true, TEXT("ABC")}}, true, Context);
	EXPECT_EQ(Seen().World, Player->GetWorld());
	// The registry's provider has a world only while it answers for a player; afterwards it has
	// none again.
	EXPECT_EQ(Registry->Provider(Shouting)->GetWorld(), nullptr);
}

namespace
{
	// Adds nothing to the fixture; it gives these tests a suite name of their own.
	class ValueContext : public FResolveFixture
	{
	};
}

TEST_F(ValueContext, CarriesThePlayerTheTypedInputAndTheEarlierArgumentsValue)
{
	const FQel_ConsoleCommand Travel = QelConsole::DescribeCommand(Player, TEXT("ResolveTravel"));
	// The cases below rely on exactly two arguments: index 1 is the last one and index 2 is
	// already past the end.
	ASSERT_EQ(Travel.Parameters.Num(), 2);
	struct FCase
	{
		const TCHAR* Line;
		// Unset when the context is for no particular argument.
		TOptional<int32> Index;
		const TCHAR* Input;
		// Empty when no dependency value is expected, which differs from a dependency whose value
		// is an empty text.
		std::optional<const TCHAR*> Dependency;
	};
	// The command name is token 0, so argument 1 is read from token 2: in "ResolveTravel 3 Dock"
	// it is "Dock", and the argument it depends on gives "3".
	const FCase Cases[] = {
		{TEXT("ResolveTravel 3 Dock"), 1, TEXT("Dock"), TEXT("3")},
		{TEXT("ResolveTravel 3"), 1, TEXT(""), TEXT("3")},
		// The line stops before the argument depended on: its default.
		{TEXT("ResolveTravel"), 1, TEXT(""), TEXT("5")},
		{TEXT("ResolveTravel 3 Dock"), 0, TEXT("3"), std::nullopt},
		{TEXT("ResolveTravel 3 Dock"), TOptional<int32>(), TEXT(""), std::nullopt},
		{TEXT("ResolveTravel 3 Dock"), 2, TEXT(""), std::nullopt},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8() + " at " + std::to_string(Case.Index.Get(-1)));
		const FQel_ConsoleValueContext Context = QelConsole::MakeValueContext(Player, Travel, QelConsole::Tokenize(Case.Line), Case.Index);
		EXPECT_EQ(Context.Player.Get(), Player);
		EXPECT_EQ(Context.Input, FString(Case.Input));
		EXPECT_FALSE(Context.bRemoteValues);
		EXPECT_EQ(Context.ParameterClass.Get(), nullptr);
		// Wrapped in FString so that the texts are compared and not the pointers to them.
		EXPECT_EQ(Context.DependencyValue, Case.Dependency ? TOptional<FString>(FString(*Case.Dependency)) : TOptional<FString>());
	}
}

TEST_F(ValueContext, ADependencyNamesAnEarlierArgumentIgnoringCase)
{
	FQel_ConsoleCommand Entry;
	Entry.Name = TEXT("Link");
	const TCHAR* Names[] = {TEXT("Alpha"), TEXT("Beta"), TEXT("Gamma"), TEXT("Delta")};
	// In order: a later argument, an earlier one in another case, a name that does not exist, and
	// the argument itself.
	const TCHAR* Dependencies[] = {TEXT("beta"), TEXT("ALPHA"), TEXT("Nowhere"), TEXT("Delta")};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		FQel_ConsoleParameter& Parameter = Entry.Parameters.AddDefaulted_GetRef();
		Parameter.Name = Names[Index];
		Parameter.Declared = UQel_ConsoleArgs::String()->DependsOn(Dependencies[Index]);
	}
	Entry.Parameters[0].ParameterClass = AActor::StaticClass();
	const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(TEXT("Link 1 2 3 4"));

	EXPECT_EQ(QelConsole::MakeValueContext(Player, Entry, Tokens, 0).ParameterClass.Get(), AActor::StaticClass());
	// A later argument, a name no argument has, and the argument itself give nothing.
	EXPECT_EQ(QelConsole::MakeValueContext(Player, Entry, Tokens, 0).DependencyValue, TOptional<FString>());
	// Beta names "ALPHA", which finds Alpha at index 0, whose typed value is "1".
	EXPECT_EQ(QelConsole::MakeValueContext(Player, Entry, Tokens, 1).DependencyValue, TOptional<FString>(FString(TEXT("1"))));
	EXPECT_EQ(QelConsole::MakeValueContext(Player, Entry, Tokens, 2).DependencyValue, TOptional<FString>());
	EXPECT_EQ(QelConsole::MakeValueContext(Player, Entry, Tokens, 3).DependencyValue, TOptional<FString>());
}

TEST_F(ValueContext, AnAbilitySystemAliasAsksForTheWorldsFirstPlayerAndSeesTheServerSwitch)
{
	const FQel_ConsoleCommand Ability = QelConsole::DescribeCommand(NoCheats, TEXT("resolve.Ability"));
	ASSERT_TRUE(Ability.Definition.IsValid());
	const FQel_ConsoleCommand Plain = QelConsole::DescribeCommand(NoCheats, TEXT("resolve.Cmd"));
	// The cases tell asker and answer apart only if the world's first player is someone other than
	// NoCheats.
	ASSERT_EQ(Player->GetWorld()->GetFirstPlayerController(), Player);
	struct FCase
	{
		const FQel_ConsoleCommand* Entry;
		const TCHAR* Line;
		APlayerController* Asker;
		APlayerController* Expected;
		bool bRemote;
	};
	// The switch counts in any case and even as the line's first token, but only with a single
	// dash. Without an asker there is no world to take a player from, so the player stays null.
	// The plain command keeps its asker and ignores the switch.
	const FCase Cases[] = {
		{&Ability, TEXT("resolve.Ability x -SERVER"), NoCheats, Player, true},
		{&Ability, TEXT("-server"), NoCheats, Player, true},
		{&Ability, TEXT("resolve.Ability x --server"), NoCheats, Player, false},
		{&Ability, TEXT("resolve.Ability x"), nullptr, nullptr, false},
		{&Plain, TEXT("resolve.Cmd -server"), NoCheats, NoCheats, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		const FQel_ConsoleValueContext Context = QelConsole::MakeValueContext(Case.Asker, *Case.Entry, QelConsole::Tokenize(Case.Line), 0);
		EXPECT_EQ(Context.Player.Get(), Case.Expected);
		EXPECT_EQ(Context.bRemoteValues, Case.bRemote);
	}
}
