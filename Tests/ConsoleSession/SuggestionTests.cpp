// The suggestion rows of an open console: command names ranked by how they match, argument values from
// declared options, defaults and providers, the numeric ranking with the typed value, the "-server" switch
// of ability-system aliases, when the catalogue and a provider's options are fetched again, and the help
// fields. The tests' own names start with "zq", which nothing else in the catalogue contains.
#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "RegistryTestSupport.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SessionTestTypes.h"
#include "SuggestionTestTypes.h"

#include "Containers/Ticker.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleSuggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;
	using EStatus = EQel_ConsoleValueStatus;
	using FRows = std::vector<FString>;

	// One row as "label | detail".
	FString Row(const FQel_ConsoleOption& Option)
	{
		return Option.Label + TEXT(" | ") + Option.Detail;
	}

	TSubclassOf<UQel_ConsoleValueProvider> ScriptProvider(const TCHAR* ClassName)
	{
		return TSubclassOf<UQel_ConsoleValueProvider>(FAngelscriptClassGenerator::FindClass(ClassName));
	}

	FQel_ConsoleOption Option(const TCHAR* Value, EStatus Destination = EStatus::Unknown, EStatus Resolution = EStatus::Unknown)
	{
		FQel_ConsoleOption Made;
		Made.Value = Value;
		Made.Destination = Destination;
		Made.Resolution = Resolution;
		return Made;
	}

	// A settings file of its own, the manual clock, and a standalone game whose player's console is open.
	class Suggestions : public FRegistryTest
	{
	protected:
		void SetUp() override
		{
			FRegistryTest::SetUp();
			ASSERT_TRUE(Config.IsValid());
			USuggestionTestPendingValues::Values.Empty();
			USuggestionTestPendingValues::bPending = false;
			USuggestionTestPendingValues::Queries = 0;
		}
		void TearDown() override
		{
			Host.Reset();
			FRegistryTest::TearDown();
		}

		UQel_ConsoleSubsystem* Open()
		{
			FQelGameHostOptions Options;
			Options.PlayerControllerClass = ASessionTestController::StaticClass();
			Host = MakeUnique<FQelGameHost>(Options);
			Game = &Host->StartStandalone();
			Session = UQel_ConsoleSubsystem::ForPlayer(Game->GetPlayerController());
			EXPECT_NE(Session, nullptr);
			if (Session)
			{
				Access::MarkOpen(*Session);
			}
			const TArray<FString>& Errors = QelConsole::DefinitionRegistry()->GetValidationErrors();
			EXPECT_TRUE(Errors.IsEmpty()) << FString::Join(Errors, TEXT("\n")).ToUtf8();
			return Session;
		}

		// Puts the line into the input with the caret at Caret (at its end when negative); the suggestions
		// follow at once.
		void Type(const FString& Line, int32 Caret = -1)
		{
			Access::ApplyInput(*Session, Line, Caret < 0 ? Line.Len() : Caret);
		}

		FRows Rows() const
		{
			FRows Result;
			for (int32 Index = 0; Index < Session->GetSuggestionCount(); ++Index)
			{
				Result.push_back(Row(Session->GetSuggestion(Index)));
			}
			return Result;
		}

		FRows Labels() const
		{
			FRows Result;
			for (int32 Index = 0; Index < Session->GetSuggestionCount(); ++Index)
			{
				Result.push_back(Session->GetSuggestion(Index).Label);
			}
			return Result;
		}

		// The option of the row whose value is Value; a default option when there is none.
		FQel_ConsoleOption RowOf(const TCHAR* Value) const
		{
			for (int32 Index = 0; Index < Session->GetSuggestionCount(); ++Index)
			{
				const FQel_ConsoleOption Option = Session->GetSuggestion(Index);
				if (Option.Value.Equals(Value, ESearchCase::CaseSensitive))
				{
					return Option;
				}
			}
			ADD_FAILURE() << "no row " << FString(Value).ToUtf8();
			return FQel_ConsoleOption();
		}

		// A local cheat with one string argument Pick from a value provider, then a string Note. The provider
		// class is looked up when Define runs, as a script does.
		static void DeclarePick(const TCHAR* ClassName, const TCHAR* CommandName, std::function<TSubclassOf<UQel_ConsoleValueProvider>()> Provider)
		{
			FAngelscriptClassBuilder Cheat(ClassName, UQel_ConsoleCheat::StaticClass());
			Cheat.Override(TEXT("Define"), [Name = FString(CommandName), Provider](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(Name)->Help(TEXT("Picks one."))->Local()->ExecuteByName(TEXT("Run"))
						->ArgProvider(TEXT("Pick"), Provider())
						->Arg(TEXT("Note"), UQel_ConsoleArgs::String());
				});
			Cheat.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, const FString&, const FString&) {}, TEXT("Execution"), TEXT("Pick"), TEXT("Note"));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Cheat));
		}
		static void DeclarePick(const TCHAR* ClassName, const TCHAR* CommandName, const TCHAR* ScriptProviderClass)
		{
			DeclarePick(ClassName, CommandName, [Provider = FString(ScriptProviderClass)] { return ScriptProvider(*Provider); });
		}

		// A script provider whose Complete records the context's input and answers Options.
		void DeclareProvider(const TCHAR* ClassName, TArray<FQel_ConsoleOption> Options, bool bFilterByInput = false, TOptional<float> RefreshSeconds = {})
		{
			FAngelscriptClassBuilder Provider(ClassName, UQel_ConsoleValueProvider::StaticClass());
			Provider.Defaults<UQel_ConsoleValueProvider>([Type = FName(ClassName), bFilterByInput, RefreshSeconds](UQel_ConsoleValueProvider* Defaults)
				{
					Defaults->TypeId = Type;
					Defaults->bFilterByInput = bFilterByInput;
					Defaults->RefreshSeconds = RefreshSeconds;
				});
			Provider.Override(TEXT("Complete"), [this, Options](const UQel_ConsoleValueProvider*, const FQel_ConsoleValueContext& Query)
				{
					Queries.push_back(Query.Input);
					return Options;
				});
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Provider));
		}

		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		FScopedDefaultObjectRestore PendingRestore{USuggestionTestPendingValues::StaticClass()};
		QelTime::FManualClockScope Clock{100.0};
		TUniquePtr<FQelGameHost> Host;
		FQelHostedGame* Game = nullptr;
		UQel_ConsoleSubsystem* Session = nullptr;
		// The input of each provider query, in order.
		std::vector<FString> Queries;
	};

	// The token that completion writes over, for lines and carets: inside or at either edge of a token it is
	// that token; after a blank it is the next one, empty, at the caret; quotes leave the filter.
	TEST(CompletionToken, IsTheTokenUnderTheCaretOrTheNextOneAfterABlank)
	{
		struct FCase
		{
			const TCHAR* Line;
			int32 Caret;
			int32 Index;
			int32 Start;
			int32 End;
			const TCHAR* Filter;
		};
		const FCase Cases[] = {
			{TEXT(""), 0, 0, 0, 0, TEXT("")},
			{TEXT("stat"), 4, 0, 0, 4, TEXT("stat")},
			{TEXT("stat"), 2, 0, 0, 4, TEXT("st")},
			{TEXT("stat"), 0, 0, 0, 4, TEXT("")},
			{TEXT("stat "), 5, 1, 5, 5, TEXT("")},
			{TEXT("stat fps"), 4, 0, 0, 4, TEXT("stat")},
			{TEXT("stat fps"), 5, 1, 5, 8, TEXT("")},
			{TEXT("stat fps"), 7, 1, 5, 8, TEXT("fp")},
			{TEXT("Give \"Big Sw"), 12, 1, 5, 12, TEXT("Big Sw")},
			{TEXT("Give \"Big Sword\" 2"), 16, 1, 5, 16, TEXT("Big Sword")},
			{TEXT("Give \"Big Sword\" 2"), 17, 2, 17, 18, TEXT("")},
			{TEXT("a  b"), 2, 2, 2, 2, TEXT("")},
			{TEXT("   "), 3, 0, 3, 3, TEXT("")},
			{TEXT("stat"), 9, 0, 0, 4, TEXT("stat")},
		};
		for (const FCase& Case : Cases)
		{
			const FString Line = Case.Line;
			const FQel_ConsoleCompletionToken Token = QelConsole::FindCompletionToken(Line, QelConsole::Tokenize(Line), Case.Caret);
			const std::string Where = Line.ToUtf8() + " @" + std::to_string(Case.Caret);
			EXPECT_EQ(Token.Index, Case.Index) << Where;
			EXPECT_EQ(Token.Start, Case.Start) << Where;
			EXPECT_EQ(Token.End, Case.End) << Where;
			EXPECT_EQ(Token.Filter, FString(Case.Filter)) << Where;
		}
	}

	TEST_F(Suggestions, ACommandNameListsExactThenPrefixThenInnerMatchesEachInLabelOrder)
	{
		for (const TCHAR* Name : {TEXT("bzq"), TEXT("ZqBeta"), TEXT("zq"), TEXT("AZqC"), TEXT("zqAlpha"), TEXT("Unrelated.Zed")})
		{
			AddCommand(Name);
		}
		ASSERT_NE(Open(), nullptr);

		Type(TEXT("zQ"));
		EXPECT_EQ(Labels(), FRows({TEXT("zq"), TEXT("zqAlpha"), TEXT("ZqBeta"), TEXT("AZqC"), TEXT("bzq")}));
		EXPECT_EQ(Session->Selected, TOptional<int32>(0));
		EXPECT_EQ(Session->ActiveCommand, TEXT(""));
		EXPECT_EQ(Session->HelpCommand, TEXT(""));
		EXPECT_EQ(Access::CompletionStart(*Session), 0);
		EXPECT_EQ(Access::CompletionEnd(*Session), 2);

		// The caret inside the name filters by the part before it; the span is still the whole token.
		Type(TEXT("zqb rest"), 3);
		EXPECT_EQ(Labels(), FRows({TEXT("ZqBeta")}));
		EXPECT_EQ(Access::CompletionEnd(*Session), 3);

		// A shorter filter finds again what a longer one left out.
		Type(TEXT("zq"));
		EXPECT_EQ(Labels(), FRows({TEXT("zq"), TEXT("zqAlpha"), TEXT("ZqBeta"), TEXT("AZqC"), TEXT("bzq")}));

		// Quotes are not part of the filter.
		Type(TEXT("\"zqa"));
		EXPECT_EQ(Labels(), FRows({TEXT("zqAlpha")}));

		// Rows outside the list give an empty option.
		for (const int32 Index : {-1, Session->GetSuggestionCount(), 1000})
		{
			EXPECT_EQ(Row(Session->GetSuggestion(Index)), TEXT(" | ")) << Index;
		}
	}

	// One character typed: every command holding it, whatever the character (letters in either case, digits,
	// punctuation, letters outside ASCII), the name that is the character first, then those starting with
	// it, then the rest, each group in label order ignoring case.
	TEST_F(Suggestions, OneTypedCharacterListsEveryCommandHoldingItExactThenPrefixThenInner)
	{
		for (const TCHAR* Name : {TEXT("q"), TEXT("Zq.Beta"), TEXT("zq_1"), TEXT("Stra\u00DFe"), TEXT("\u00DFzq"), TEXT("zq~x")})
		{
			AddCommand(Name);
		}
		ASSERT_NE(Open(), nullptr);
		for (const TCHAR* Typed : {TEXT("q"), TEXT("Q"), TEXT("1"), TEXT("."), TEXT("_"), TEXT("~"), TEXT("\u00DF")})
		{
			const FString Filter = FString(Typed).ToLower();
			SCOPED_TRACE(Filter.ToUtf8());
			Type(Typed);
			int32 Holding = 0;
			for (const FQel_ConsoleCommand& Entry : Access::Suggestions(*Session)->Catalogue)
			{
				Holding += Entry.Name.ToLower().Contains(Filter, ESearchCase::CaseSensitive) ? 1 : 0;
			}
			ASSERT_GT(Holding, 0);
			EXPECT_EQ(Session->GetSuggestionCount(), Holding);
			auto Tier = [&Filter](const FString& Label) { return Label == Filter ? 0 : (Label.StartsWith(Filter, ESearchCase::CaseSensitive) ? 1 : 2); };
			FString Previous;
			for (int32 Index = 0; Index < Session->GetSuggestionCount(); ++Index)
			{
				const FString Label = Session->GetSuggestion(Index).Label.ToLower();
				ASSERT_TRUE(Label.Contains(Filter, ESearchCase::CaseSensitive)) << Label.ToUtf8();
				if (Index > 0)
				{
					const bool bOrdered = Tier(Previous) < Tier(Label) || (Tier(Previous) == Tier(Label) && Previous.Compare(Label, ESearchCase::CaseSensitive) <= 0);
					ASSERT_TRUE(bOrdered) << Previous.ToUtf8() << " before " << Label.ToUtf8();
				}
				Previous = Label;
			}
		}
	}

	TEST_F(Suggestions, ACommandRowCarriesItsUsageOwnerAndRoute)
	{
		AddVariable(TEXT("zq.Volume"), 0.5f);
		AddCommand(TEXT("zq.Reset"));
		// Beats the cheat manager's Exec function of the same name, which stays listed as shadowed.
		AddCommand(TEXT("Ghost"));
		RegistryTest::Definitions(TEXT("ZqRouteDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
			{
				Registry->DescribeConsole(TEXT("zq.Reset"))->Alias(TEXT("zqServerReset"), EQel_ConsoleRoute::Server);
			});
		FAngelscriptClassBuilder Cheat(TEXT("ZqSpawnCheat"), UQel_ConsoleCheat::StaticClass());
		Cheat.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("zqSpawn"))->OnServer()->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Count"), UQel_ConsoleArgs::Int())
					->Arg(TEXT("Mode"), UQel_ConsoleArgs::String()->Default(TEXT("fast")))
					->Arg(TEXT("Label"), UQel_ConsoleArgs::String()->Default(TEXT("two words")));
			});
		Cheat.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, int32, const FString&, const FString&) {}, TEXT("Execution"), TEXT("Count"), TEXT("Mode"), TEXT("Label"));
		ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Cheat));
		ASSERT_NE(Open(), nullptr);

		struct FCase
		{
			const TCHAR* Typed;
			const TCHAR* Value;
			const TCHAR* Detail;
			const TCHAR* Status;
		};
		const FCase Cases[] = {
			{TEXT("zq.v"), TEXT("zq.Volume"), TEXT(" [Value=0.5]"), TEXT("Console manager | Local")},
			{TEXT("zq.r"), TEXT("zq.Reset"), TEXT(""), TEXT("Console manager | Command-defined")},
			{TEXT("zqserv"), TEXT("zqServerReset"), TEXT(""), TEXT("Console manager | Server")},
			// A declared handler's entry has no owner.
			{TEXT("zqsp"), TEXT("zqSpawn"), TEXT(" <Count> [Mode=fast] [Label=\"two words\"]"), TEXT(" | Server")},
			{TEXT("ghost"), TEXT("Ghost"), TEXT(""), TEXT("CheatManager | shadowed by earlier receiver")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Typed).ToUtf8());
			Type(Case.Typed);
			bool bFound = false;
			for (int32 Index = 0; Index < Session->GetSuggestionCount(); ++Index)
			{
				const FQel_ConsoleOption Shown = Session->GetSuggestion(Index);
				if (Shown.Value.Equals(Case.Value, ESearchCase::CaseSensitive) && Shown.Status.Equals(Case.Status, ESearchCase::CaseSensitive))
				{
					bFound = true;
					EXPECT_EQ(Shown.Label, Case.Value);
					EXPECT_EQ(Shown.Detail, Case.Detail);
				}
			}
			EXPECT_TRUE(bFound) << testing::PrintToString(Rows());
		}
		// Both rows of Ghost are listed, in catalogue order; typing the name reaches the console command.
		Type(TEXT("ghost"));
		FRows Statuses;
		for (int32 Index = 0; Index < Session->GetSuggestionCount(); ++Index)
		{
			Statuses.push_back(Session->GetSuggestion(Index).Status);
		}
		EXPECT_EQ(Statuses, FRows({TEXT("CheatManager | shadowed by earlier receiver"), TEXT("Console manager | Command-defined")}));
		Type(TEXT("ghost "));
		EXPECT_EQ(Session->HelpCommand, TEXT("Ghost"));
		EXPECT_EQ(Session->HelpDescription, TEXT("A command of the test."));
	}

	TEST_F(Suggestions, AnArgumentListsItsOptionsByStatusThenByLabel)
	{
		DeclareProvider(TEXT("ZqColourValues"), {
			Option(TEXT("Teal"), EStatus::Missing, EStatus::Resolved),
			Option(TEXT("Red"), EStatus::Resolved, EStatus::Resolved),
			Option(TEXT("Amber"), EStatus::Resolved, EStatus::Resolved),
			Option(TEXT("Blue"), EStatus::Unknown, EStatus::Unknown),
		});
		DeclarePick(TEXT("ZqPickCheat"), TEXT("ZqPick"), TEXT("ZqColourValues"));
		ASSERT_NE(Open(), nullptr);

		Type(TEXT("zqpick "));
		EXPECT_EQ(Labels(), FRows({TEXT("Amber"), TEXT("Red"), TEXT("Blue"), TEXT("Teal")}));
		EXPECT_EQ(Session->ActiveCommand, TEXT("zqpick"));
		EXPECT_EQ(Session->ActiveArgument, TEXT("Pick"));
		EXPECT_EQ(Session->HelpCommand, TEXT("ZqPick"));
		EXPECT_EQ(Session->HelpArguments, TEXT(" <Pick> <Note>"));
		EXPECT_EQ(Session->HelpDescription, TEXT("Picks one."));
		EXPECT_EQ(Access::CompletionStart(*Session), 7);
		EXPECT_EQ(Access::CompletionEnd(*Session), 7);
		// Each option names the provider it came from.
		EXPECT_EQ(RowOf(TEXT("Red")).Provider.Get(), FAngelscriptClassGenerator::FindClass(TEXT("ZqColourValues")));

		// Status outranks the kind of match: a resolved inner match comes before an exact unknown one.
		Type(TEXT("zqpick e"));
		EXPECT_EQ(Labels(), FRows({TEXT("Amber"), TEXT("Red"), TEXT("Blue"), TEXT("Teal")}));
		Type(TEXT("zqpick blue"));
		EXPECT_EQ(Labels(), FRows({TEXT("Blue")}));

		// The next argument has no options.
		Type(TEXT("zqpick Red "));
		EXPECT_EQ(Session->ActiveArgument, TEXT("Note"));
		EXPECT_EQ(Session->GetSuggestionCount(), 0);
		EXPECT_EQ(Session->Selected, TOptional<int32>());
	}

	TEST_F(Suggestions, ANumericArgumentLeadsWithTheTypedValueThenTheDefault)
	{
		FAngelscriptClassBuilder Cheat(TEXT("ZqCountCheat"), UQel_ConsoleCheat::StaticClass());
		Cheat.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("ZqCount"))->Local()->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Amount"), UQel_ConsoleArgs::Int()->Choice(1)->Choice(5)->Choice(10)->Choice(5)->Default(5));
			});
		Cheat.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, int32) {}, TEXT("Execution"), TEXT("Amount"));
		ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Cheat));
		ASSERT_NE(Open(), nullptr);

		struct FCase
		{
			const TCHAR* Line;
			FRows Rows;
		};
		const FCase Cases[] = {
			{TEXT("ZqCount 7"), {TEXT("7 | Keep typed value"), TEXT("5 | "), TEXT("1 | "), TEXT("10 | ")}},
			{TEXT("ZqCount 5"), {TEXT("5 | Keep typed value"), TEXT("1 | "), TEXT("10 | ")}},
			// Nothing typed: no typed row, and no filtering either way.
			{TEXT("ZqCount "), {TEXT("5 | "), TEXT("1 | "), TEXT("10 | ")}},
			{TEXT("ZqCount 1"), {TEXT("1 | Keep typed value"), TEXT("5 | "), TEXT("10 | ")}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			Type(Case.Line);
			EXPECT_EQ(Rows(), Case.Rows);
			EXPECT_EQ(Session->Selected, TOptional<int32>(0));
		}
	}

	TEST_F(Suggestions, AnEmptyDefaultThatIsNoOptionIsOfferedFirstAsDefaultEmpty)
	{
		FAngelscriptClassBuilder Cheat(TEXT("ZqSayCheat"), UQel_ConsoleCheat::StaticClass());
		Cheat.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("ZqSay"))->Local()->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Text"), UQel_ConsoleArgs::String()->Example(TEXT("beta"))->Example(TEXT("alpha"))->Default(TEXT("")));
			});
		Cheat.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, const FString&) {}, TEXT("Execution"), TEXT("Text"));
		ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Cheat));
		ASSERT_NE(Open(), nullptr);

		Type(TEXT("ZqSay "));
		EXPECT_EQ(Rows(), FRows({TEXT("Default (empty) | Default"), TEXT("alpha | "), TEXT("beta | ")}));
		EXPECT_EQ(Session->GetSuggestion(0).Value, TEXT(""));
		EXPECT_EQ(Session->HelpArguments, TEXT(" [Text=\"\"]"));
	}

	TEST_F(Suggestions, AnAbilitySystemAliasOffersTheServerSwitchAndKeepsTheArgumentsInPlace)
	{
		AddCommand(TEXT("zq.Ability"));
		FAngelscriptClassBuilder Target(TEXT("ZqAbilityTarget"), UObject::StaticClass());
		Target.Method(TEXT("Grant"), [](UObject*, const FString&, int32) {}, TEXT("Ability"), TEXT("Level")).Flags(FUNC_Exec);
		ASSERT_NE(Target.Register(), nullptr);
		RegistryTest::Definitions(TEXT("ZqAbilityDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
			{
				Registry->AbilitySystemAlias(TEXT("zq.Ability"), FAngelscriptClassGenerator::FindClass(TEXT("ZqAbilityTarget")), TEXT("Grant"));
			});
		ASSERT_NE(Open(), nullptr);

		Type(TEXT("zq.ab"));
		EXPECT_EQ(RowOf(TEXT("zq.Ability")).Detail, TEXT(" [-server] <Ability> <Level>"));

		Type(TEXT("zq.Ability "));
		EXPECT_EQ(Rows(), FRows({TEXT("-server | Forward to server")}));
		EXPECT_EQ(Session->ActiveArgument, TEXT("Ability"));
		EXPECT_FALSE(Session->GetValueContext().bRemoteValues);

		// After the switch the declared arguments come, one position later, and the values are the server's.
		Type(TEXT("zq.Ability -server "));
		EXPECT_EQ(Session->ActiveArgument, TEXT("Ability"));
		EXPECT_EQ(Session->HelpArguments, TEXT(" [-server] <Ability> <Level>"));
		EXPECT_EQ(Session->GetSuggestionCount(), 0);
		Type(TEXT("zq.Ability -SERVER Dash "));
		EXPECT_EQ(Session->ActiveArgument, TEXT("Level"));
		const FQel_ConsoleValueContext Context = Session->GetValueContext();
		EXPECT_TRUE(Context.bRemoteValues);
		EXPECT_EQ(Context.Player.Get(), Game->GetWorld()->GetFirstPlayerController());

		// The switch typed later keeps the earlier argument where it was.
		Type(TEXT("zq.Ability Dash -server "));
		EXPECT_EQ(Session->ActiveArgument, TEXT("Level"));
	}

	TEST_F(Suggestions, TheCompletionFormAndTheUsageTextFollowTheSwitch)
	{
		UQel_ConsoleCommandBuilder* Alias = NewObject<UQel_ConsoleCommandBuilder>();
		Alias->bAbilitySystemAlias = true;
		FQel_ConsoleCommand Entry;
		Entry.Name = TEXT("Grant");
		Entry.Parameters.AddDefaulted(2);
		Entry.Parameters[0].Name = TEXT("Count");
		Entry.Parameters[1].Name = TEXT("Mode");
		Entry.Parameters[1].DefaultValue = FString(TEXT("fast"));
		EXPECT_EQ(QelConsole::FormatCommandUsage(Entry), TEXT(" <Count> [Mode=fast]"));
		EXPECT_EQ(QelConsole::EndpointSwitch(nullptr), TEXT(""));
		EXPECT_EQ(QelConsole::CompletionCommand(Entry, QelConsole::Tokenize(TEXT("Grant -server 1"))).Parameters.Num(), 2);

		Entry.Definition = Alias;
		EXPECT_EQ(QelConsole::EndpointSwitch(Alias), TEXT("-server"));
		EXPECT_EQ(QelConsole::FormatCommandUsage(Entry), TEXT(" [-server] <Count> [Mode=fast]"));

		struct FCase
		{
			const TCHAR* Line;
			// Parameter names in order, the switch's marked with its option count.
			std::vector<std::string> Parameters;
		};
		const FCase Cases[] = {
			{TEXT("Grant"), {"Count+1", "Mode"}},
			{TEXT("Grant -server 1"), {"-server+1", "Count", "Mode"}},
			{TEXT("Grant 1 -Server"), {"Count", "-server+1", "Mode"}},
			{TEXT("Grant 1 fast x -server"), {"Count", "Mode", "-server+1"}},
			// Only the first switch counts; the command name is never one.
			{TEXT("-server 1 -server -server"), {"Count", "-server+1", "Mode"}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			const FQel_ConsoleCommand Form = QelConsole::CompletionCommand(Entry, QelConsole::Tokenize(Case.Line));
			std::vector<std::string> Names;
			for (const FQel_ConsoleParameter& Parameter : Form.Parameters)
			{
				const bool bSwitchOption = Parameter.Options.ContainsByPredicate([](const FQel_ConsoleOption& Offered)
					{
						return Offered.Value == TEXT("-server") && Offered.Label == TEXT("-server") && Offered.Detail == TEXT("Forward to server");
					});
				Names.push_back(Parameter.Name.ToUtf8() + (bSwitchOption ? "+" + std::to_string(Parameter.Options.Num()) : ""));
				if (Parameter.Name == TEXT("-server"))
				{
					EXPECT_TRUE(Parameter.bHiddenFromUsage);
					EXPECT_FALSE(Parameter.DefaultValue.IsSet());
					EXPECT_EQ(Parameter.Type, TEXT(""));
				}
			}
			EXPECT_EQ(Names, Case.Parameters);
			// The switch is in the usage once, however it was typed.
			EXPECT_EQ(QelConsole::FormatCommandUsage(Form), TEXT(" [-server] <Count> [Mode=fast]"));
		}

		FQel_ConsoleCommand Omittable;
		Omittable.Parameters.AddDefaulted(2);
		Omittable.Parameters[0].Name = TEXT("Times");
		Omittable.Parameters[0].bOmittable = true;
		Omittable.Parameters[1].Name = TEXT("Note");
		Omittable.Parameters[1].DefaultValue = FString(TEXT("say \"hi\""));
		EXPECT_EQ(QelConsole::FormatCommandUsage(Omittable), TEXT(" [Times] [Note=\"say \\\"hi\\\"\"]"));
		EXPECT_EQ(QelConsole::CompletionCommand(Omittable, QelConsole::Tokenize(TEXT("x -server"))).Parameters.Num(), 2);
	}

	TEST_F(Suggestions, AProviderIsAskedAgainOnlyWhenItsKeyChangesOrItsOptionsGrowOld)
	{
		DeclareProvider(TEXT("ZqPlainValues"), {Option(TEXT("One"))});
		DeclareProvider(TEXT("ZqTypedValues"), {Option(TEXT("One"))}, true);
		DeclareProvider(TEXT("ZqAgingValues"), {Option(TEXT("One"))}, false, 2.0f);
		DeclarePick(TEXT("ZqPlainCheat"), TEXT("ZqPlain"), TEXT("ZqPlainValues"));
		DeclarePick(TEXT("ZqTypedCheat"), TEXT("ZqTyped"), TEXT("ZqTypedValues"));
		DeclarePick(TEXT("ZqAgingCheat"), TEXT("ZqAging"), TEXT("ZqAgingValues"));
		ASSERT_NE(Open(), nullptr);

		struct FStep
		{
			const char* What;
			const TCHAR* Line;
			int32 Caret;
			double Wait;
			// The inputs of the queries this step makes.
			std::vector<FString> Queries;
		};
		const FStep Steps[] = {
			{"first look", TEXT("ZqPlain "), -1, 0.0, {TEXT("")}},
			{"typing into a plain provider's argument", TEXT("ZqPlain o"), -1, 0.0, {}},
			{"more typing", TEXT("ZqPlain on"), -1, 0.0, {}},
			{"the caret moves within the argument", TEXT("ZqPlain on"), 9, 0.0, {}},
			{"the next argument", TEXT("ZqPlain on "), -1, 0.0, {}},
			{"back to the first argument", TEXT("ZqPlain on "), 9, 0.0, {TEXT("o")}},
			{"another command", TEXT("ZqTyped "), -1, 0.0, {TEXT("")}},
			{"a filtering provider sees each change", TEXT("ZqTyped o"), -1, 0.0, {TEXT("o")}},
			{"and the typed text before the caret", TEXT("ZqTyped \"on"), -1, 0.0, {TEXT("on")}},
			{"the same text again", TEXT("ZqTyped \"on"), -1, 0.0, {}},
			{"an aging provider", TEXT("ZqAging "), -1, 0.0, {TEXT("")}},
			{"still fresh", TEXT("ZqAging o"), -1, 1.9, {}},
			{"grown old", TEXT("ZqAging on"), -1, 0.2, {TEXT("on")}},
			{"fresh again", TEXT("ZqAging o"), -1, 1.5, {}},
		};
		for (const FStep& Step : Steps)
		{
			SCOPED_TRACE(Step.What);
			Clock.Advance(Step.Wait);
			Queries.clear();
			Type(Step.Line, Step.Caret);
			EXPECT_EQ(Queries, Step.Queries);
		}
		// The cached options still make the rows.
		Type(TEXT("ZqPlain "));
		Queries.clear();
		Type(TEXT("ZqPlain O"));
		EXPECT_TRUE(Queries.empty());
		EXPECT_EQ(Labels(), FRows({TEXT("One")}));
	}

	TEST_F(Suggestions, OptionsStillArrivingAreAskedForAgainAndKeepTheChoiceSelected)
	{
		GetMutableDefault<USuggestionTestPendingValues>()->TypeId = TEXT("ZqPending");
		DeclarePick(TEXT("ZqWaitCheat"), TEXT("ZqWait"), [] { return TSubclassOf<UQel_ConsoleValueProvider>(USuggestionTestPendingValues::StaticClass()); });
		USuggestionTestPendingValues::Values = {TEXT("b"), TEXT("d")};
		USuggestionTestPendingValues::bPending = true;
		ASSERT_NE(Open(), nullptr);
		FTSTicker& Ticker = FTSTicker::GetCoreTicker();

		Type(TEXT("ZqWait "));
		EXPECT_EQ(Labels(), FRows({TEXT("b"), TEXT("d")}));
		EXPECT_TRUE(Access::OptionsUpdatePending(*Session));
		Session->Selected = 1;

		// More arrive; the provider is asked once per 0.05 s, and "d" stays the choice.
		USuggestionTestPendingValues::Values = {TEXT("a"), TEXT("b"), TEXT("c"), TEXT("d")};
		const int32 Asked = USuggestionTestPendingValues::Queries;
		Ticker.Tick(0.04f);
		EXPECT_EQ(USuggestionTestPendingValues::Queries, Asked);
		Ticker.Tick(0.01f);
		EXPECT_EQ(USuggestionTestPendingValues::Queries, Asked + 1);
		EXPECT_EQ(Labels(), FRows({TEXT("a"), TEXT("b"), TEXT("c"), TEXT("d")}));
		EXPECT_EQ(Session->Selected, TOptional<int32>(3));
		EXPECT_TRUE(Access::OptionsUpdatePending(*Session));

		// The chosen value gone: the first row is selected.
		USuggestionTestPendingValues::Values = {TEXT("a")};
		USuggestionTestPendingValues::bPending = false;
		Ticker.Tick(0.05f);
		EXPECT_EQ(Labels(), FRows({TEXT("a")}));
		EXPECT_EQ(Session->Selected, TOptional<int32>(0));
		EXPECT_FALSE(Access::OptionsUpdatePending(*Session));

		// A closed console asks for nothing, and a pending update dies with it.
		USuggestionTestPendingValues::bPending = true;
		Session->Refresh();
		EXPECT_TRUE(Access::OptionsUpdatePending(*Session));
		Session->Close();
		EXPECT_FALSE(Access::OptionsUpdatePending(*Session));
		const int32 Closed = USuggestionTestPendingValues::Queries;
		Session->Refresh();
		EXPECT_EQ(USuggestionTestPendingValues::Queries, Closed + 1);
		EXPECT_FALSE(Access::OptionsUpdatePending(*Session));
		Ticker.Tick(0.1f);
		EXPECT_EQ(USuggestionTestPendingValues::Queries, Closed + 1);
	}

	// A provider's script may call back into the session from its query; the update that call makes is the
	// one whose rows stand, and the query's own update neither adds to them nor asks again from inside.
	TEST_F(Suggestions, AProviderThatCallsBackIntoTheSessionLeavesTheRowsOfTheLineAsItNowStands)
	{
		std::function<void()> DuringQuery;
		int32 Asked = 0;
		FAngelscriptClassBuilder Provider(TEXT("ZqCallingValues"), UQel_ConsoleValueProvider::StaticClass());
		Provider.Defaults<UQel_ConsoleValueProvider>([](UQel_ConsoleValueProvider* Defaults) { Defaults->TypeId = TEXT("ZqCallingValues"); });
		Provider.Override(TEXT("Complete"), [&DuringQuery, &Asked](const UQel_ConsoleValueProvider*, const FQel_ConsoleValueContext&)
			{
				++Asked;
				// Once: the next query answers plainly.
				const std::function<void()> Call = std::exchange(DuringQuery, nullptr);
				if (Call)
				{
					Call();
				}
				return TArray<FQel_ConsoleOption>({Option(TEXT("Fetched"))});
			});
		ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Provider));
		FAngelscriptClassBuilder Cheat(TEXT("ZqCallingCheat"), UQel_ConsoleCheat::StaticClass());
		Cheat.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("ZqCalling"))->Local()->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Pick"), UQel_ConsoleArgs::Custom(ScriptProvider(TEXT("ZqCallingValues")))->Example(TEXT("Declared")));
			});
		Cheat.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, const FString&) {}, TEXT("Execution"), TEXT("Pick"));
		ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Cheat));
		FAngelscriptClassBuilder Other(TEXT("ZqOtherCheat"), UQel_ConsoleCheat::StaticClass());
		Other.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("ZqOther"))->Local()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Text"), UQel_ConsoleArgs::String()->Example(TEXT("alpha")));
			});
		Other.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, const FString&) {}, TEXT("Execution"), TEXT("Text"));
		ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Other));
		ASSERT_NE(Open(), nullptr);

		struct FCase
		{
			const char* What;
			std::function<void()> DuringQuery;
			const TCHAR* Line;
			// The rows once the line is typed, and after the next options update.
			FRows Rows;
			FRows RowsLater;
			int32 AskedLater;
		};
		const FCase Cases[] = {
			{"another command's line put in", [this] { Session->Insert(TEXT("ZqOther ")); }, TEXT("ZqOther "), {TEXT("alpha")}, {TEXT("alpha")}, 1},
			// The providers of the same line are asked on the next update, not from inside their own query.
			{"the same line put in", [this] { Session->Insert(TEXT("ZqCalling ")); }, TEXT("ZqCalling "), {TEXT("Declared")}, {TEXT("Declared"), TEXT("Fetched")}, 2},
			// The catalogue is built again while the query runs.
			{"a refresh", [this] { Session->Refresh(); }, TEXT("ZqCalling "), {TEXT("Declared")}, {TEXT("Declared"), TEXT("Fetched")}, 2},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Type(TEXT(""));
			Session->Refresh();
			Asked = 0;
			DuringQuery = Case.DuringQuery;
			Type(TEXT("ZqCalling "));
			EXPECT_EQ(Session->Input, Case.Line);
			EXPECT_EQ(Labels(), Case.Rows);
			EXPECT_EQ(Asked, 1);
			FTSTicker::GetCoreTicker().Tick(0.05f);
			EXPECT_EQ(Labels(), Case.RowsLater);
			EXPECT_EQ(Asked, Case.AskedLater);
			EXPECT_FALSE(Access::OptionsUpdatePending(*Session));
		}
	}

	// A command registered after the catalogue was built shows only once the catalogue is built again.
	TEST_F(Suggestions, TheCatalogueIsBuiltAgainWhenItsKeyChangesOrOnRefreshAndScriptReload)
	{
		ASSERT_NE(FAngelscriptClassBuilder(TEXT("ZqPawn"), APawn::StaticClass()).Register(), nullptr);
		ASSERT_NE(Open(), nullptr);
		struct FCase
		{
			const char* What;
			std::function<void()> Change;
			bool bRebuilt;
		};
		const FCase Cases[] = {
			{"nothing", [] {}, false},
			{"a new line", [this] { Type(TEXT("zqOther")); }, false},
			{"Refresh", [this] { Session->Refresh(); }, true},
			{"a script reload", [] { FAngelscriptClassGenerator::PerformReload(false, {}); }, true},
			{"another pawn class", [this]
				{
					APlayerController* Controller = Session->Player();
					Controller->Possess(Controller->GetWorld()->SpawnActor<APawn>(FAngelscriptClassGenerator::FindClass(TEXT("ZqPawn"))));
				}, true},
			{"no pawn", [this] { Session->Player()->UnPossess(); }, true},
			{"no cheat manager", [this] { Session->Player()->CheatManager = nullptr; }, true},
		};
		int32 Added = 0;
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Type(TEXT("zqNew"));
			const FString Name = FString::Printf(TEXT("zqNew%d"), Added++);
			AddCommand(*Name);
			Case.Change();
			Type(TEXT("zqNew"));
			const FRows Shown = Labels();
			EXPECT_EQ(std::find(Shown.begin(), Shown.end(), Name) != Shown.end(), Case.bRebuilt) << testing::PrintToString(Shown);
		}
	}

	// A rebuild that finds the names of the last one in the same order keeps that order, yet its rows are
	// read from the new entries; other names, even of the same lengths at the same places, are ordered anew.
	TEST_F(Suggestions, RowsAfterARebuildAreThoseOfTheNewCatalogue)
	{
		ASSERT_NE(Open(), nullptr);
		// Registered last, so that a name registered in place of the last one takes its place.
		IConsoleVariable* Beta = AddVariable(TEXT("zqOrder.Beta"), 1);
		AddVariable(TEXT("zqOrder.Gamma"), 1);
		Type(TEXT("zqOrder"));
		ASSERT_EQ(Rows(), FRows({TEXT("zqOrder.Beta |  [Value=1]"), TEXT("zqOrder.Gamma |  [Value=1]")}));
		struct FCase
		{
			const char* What;
			std::function<void()> Change;
			const TCHAR* Line;
			FRows Rows;
		};
		const FCase Cases[] = {
			{"a value set", [Beta] { Beta->Set(2); }, TEXT("zqOrder"), {TEXT("zqOrder.Beta |  [Value=2]"), TEXT("zqOrder.Gamma |  [Value=1]")}},
			{"the last name replaced by one of the same length", [this]
				{
					IConsoleManager::Get().UnregisterConsoleObject(TEXT("zqOrder.Gamma"), false);
					AddCommand(TEXT("zqOrder.Delta"));
				},
				TEXT("zqOrder.D"), {TEXT("zqOrder.Delta | ")}},
			{"a name added before the others", [this] { AddVariable(TEXT("zqOrder.Alpha"), 3); },
				TEXT("zqOrder"), {TEXT("zqOrder.Alpha |  [Value=3]"), TEXT("zqOrder.Beta |  [Value=2]"), TEXT("zqOrder.Delta | ")}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Case.Change();
			Session->Refresh();
			Type(Case.Line);
			EXPECT_EQ(Rows(), Case.Rows);
		}
	}

	TEST_F(Suggestions, NoRowsForAnEmptyLineOrWhileAHistoryRecordIsShown)
	{
		AddCommand(TEXT("zqHistory"));
		ASSERT_NE(Open(), nullptr);

		Type(TEXT("zqh"));
		ASSERT_EQ(Session->GetSuggestionCount(), 1);
		Session->Hint = TEXT("Loading save slots...");
		Session->bHintError = true;
		const int32 Revision = Session->SuggestionsRevision;
		Type(TEXT(""));
		EXPECT_EQ(Session->GetSuggestionCount(), 0);
		EXPECT_EQ(Session->Selected, TOptional<int32>());
		EXPECT_EQ(Session->Hint, TEXT(""));
		EXPECT_FALSE(Session->bHintError);
		EXPECT_EQ(Session->SuggestionsRevision, Revision + 1);

		// The same text (ignoring case) keeps the record shown, and with it no rows.
		Type(TEXT("zqh"));
		Session->SelectedHistoryId = FString(TEXT("0123456789ABCDEF0123456789ABCDEF"));
		Type(TEXT("ZQH"));
		EXPECT_TRUE(Session->SelectedHistoryId.IsSet());
		EXPECT_EQ(Session->GetSuggestionCount(), 0);
		EXPECT_EQ(Session->Selected, TOptional<int32>());
	}

	TEST_F(Suggestions, AnUnknownCommandNamesTheArgumentByPositionAndShowsNothing)
	{
		ASSERT_NE(Open(), nullptr);
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* Argument;
		};
		const FCase Cases[] = {
			{TEXT("zqNothing "), TEXT("1")},
			{TEXT("zqNothing a"), TEXT("1")},
			{TEXT("zqNothing a b"), TEXT("2")},
			{TEXT("zqNothing a b  "), TEXT("3")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			Type(Case.Line);
			EXPECT_EQ(Session->ActiveCommand, TEXT("zqNothing"));
			EXPECT_EQ(Session->ActiveArgument, Case.Argument);
			EXPECT_EQ(Session->GetSuggestionCount(), 0);
			EXPECT_EQ(Session->HelpCommand, TEXT(""));
			EXPECT_EQ(Session->HelpArguments, TEXT(""));
			EXPECT_FALSE(Session->GetValueContext().Player.IsValid());
		}
	}

	TEST_F(Suggestions, TheValueContextIsThatOfTheArgumentUnderTheCaret)
	{
		DeclareProvider(TEXT("ZqSideValues"), {Option(TEXT("Left"))});
		FAngelscriptClassBuilder Cheat(TEXT("ZqSideCheat"), UQel_ConsoleCheat::StaticClass());
		Cheat.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("ZqSide"))->Local()->ExecuteByName(TEXT("Run"))
					->Arg(TEXT("Team"), UQel_ConsoleArgs::String()->Default(TEXT("Red")))
					->Arg(TEXT("Side"), UQel_ConsoleArgs::Custom(ScriptProvider(TEXT("ZqSideValues")))->DependsOn(TEXT("Team")));
			});
		Cheat.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, const FString&, const FString&) {}, TEXT("Execution"), TEXT("Team"), TEXT("Side"));
		ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Cheat));
		ASSERT_NE(Open(), nullptr);

		Type(TEXT("ZqSide Blue Le"), 13);
		const FQel_ConsoleValueContext Context = Session->GetValueContext();
		EXPECT_EQ(Context.Player.Get(), Session->Player());
		// What the line holds for the argument, not the part before the caret.
		EXPECT_EQ(Context.Input, TEXT("Le"));
		EXPECT_EQ(Context.DependencyValue, TOptional<FString>(TEXT("Blue")));
		// The provider was asked with the part before the caret.
		EXPECT_EQ(Queries, std::vector<FString>({TEXT("L")}));
	}
}
