/*
 * Covers what a console value provider does natively, how script overrides and class defaults
 * replace that, and how a query sets the world that GetWorld() returns. Each test registers a
 * script class derived from UQel_ConsoleValueProvider, creates an object of it, and calls
 * QueryOptions and QueryValue. Those calls reach the Complete and ResolveValue overrides where the
 * class has them. The last test starts two hosted games so that two different worlds can be told
 * apart.
 */
#include "Qel_ConsoleValueProvider.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Host/QelGameHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	class ValueProviders : public ::testing::Test
	{
	protected:
		void TearDown() override
		{
			// Each test registers its own class, so the registered classes are removed before the
			// next test starts.
			FAngelscriptClassGenerator::RemoveAllClasses();
			CollectGarbage();
		}
	};
}

TEST_F(ValueProviders, TheNativeContractOffersNothingAndAcceptsAnyValueUnchanged)
{
	UClass* Class = FAngelscriptClassBuilder(TEXT("PlainValues"), UQel_ConsoleValueProvider::StaticClass()).Register();
	UQel_ConsoleValueProvider* Provider = NewObject<UQel_ConsoleValueProvider>(GetTransientPackage(), Class);
	FQel_ConsoleValueContext Query;
	Query.Input = TEXT("Sw");

	EXPECT_TRUE(Provider->QueryOptions(Query).IsEmpty());
	EXPECT_FALSE(Provider->HasPendingOptions(Query));
	// The value has outer spaces and quotes so that trimming or unquoting by the native code would
	// show up in the result.
	const FQel_ConsoleValueResult Result = Provider->QueryValue(Query, TEXT(" \"Big Sword\" "));
	EXPECT_TRUE(Result.bValid);
	// An exact comparison is asked for, so a change of letter case would fail as well.
	EXPECT_TRUE(Result.Value.Equals(TEXT(" \"Big Sword\" "), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Result.Error.IsEmpty());
	EXPECT_EQ(Provider->GetWorld(), nullptr);
}

TEST_F(ValueProviders, ScriptOverridesAnswerQueriesAndKeepTheirClassDefaults)
{
	FAngelscriptClassBuilder Builder(TEXT("WeaponValues"), UQel_ConsoleValueProvider::StaticClass());
	// Defaults are set in two ways: as text by property name, and through a typed callback on the
	// defaults object. The checks after NewObject show that both reach an instance.
	Builder.Default(TEXT("TypeId"), TEXT("Weapon"))
		.Default(TEXT("bFilterByInput"), TEXT("true"))
		.Defaults<UQel_ConsoleValueProvider>([](UQel_ConsoleValueProvider* Defaults) { Defaults->RefreshSeconds = 2.5f; });
	Builder.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
		{
			FQel_ConsoleOption Option;
			// Builds the option from the query, so "Sw" gives "Sword". A query that lost its input
			// on the way would give "ord".
			Option.Value = Query.Input + TEXT("ord");
			return TArray<FQel_ConsoleOption>({Option});
		});
	Builder.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query, const FString& Value)
		{
			FQel_ConsoleValueResult Result;
			// Letter case is ignored when matching, and the answer carries the spelling "Sword"
			// whatever was typed. For "Axe" bValid is false and Error is filled, while Value still
			// holds "Sword", so a caller has to look at bValid first.
			Result.bValid = Value.Equals(TEXT("Sword"), ESearchCase::IgnoreCase);
			Result.Value = TEXT("Sword");
			Result.Error = Result.bValid ? FString() : FString(TEXT("No such weapon."));
			return Result;
		});
	UClass* Class = Builder.Register();
	UQel_ConsoleValueProvider* Provider = NewObject<UQel_ConsoleValueProvider>(GetTransientPackage(), Class);
	EXPECT_EQ(Provider->TypeId, FName(TEXT("Weapon")));
	EXPECT_TRUE(Provider->bFilterByInput);
	EXPECT_EQ(Provider->RefreshSeconds, TOptional<float>(2.5f));

	FQel_ConsoleValueContext Query;
	Query.Input = TEXT("Sw");
	const TArray<FQel_ConsoleOption> Options = Provider->QueryOptions(Query);
	ASSERT_EQ(Options.Num(), 1);
	EXPECT_EQ(Options[0].Value, FString(TEXT("Sword")));
	EXPECT_EQ(Provider->QueryValue(Query, TEXT("sword")).Value, FString(TEXT("Sword")));
	const FQel_ConsoleValueResult Refused = Provider->QueryValue(Query, TEXT("Axe"));
	EXPECT_FALSE(Refused.bValid);
	EXPECT_EQ(Refused.Error, FString(TEXT("No such weapon.")));
}

TEST_F(ValueProviders, AQueryMakesItsPlayerTheWorldContextAndNestedQueriesRestoreIt)
{
	FQelGameHost Host;
	FQelHostedGame& First = Host.StartStandalone();
	FQelHostedGame& Second = Host.StartStandalone();
	ASSERT_NE(First.GetPlayerController(), nullptr);
	ASSERT_NE(Second.GetPlayerController(), nullptr);
	// The two worlds must differ, or the sequence checked below could not show a switch from one
	// to the other.
	ASSERT_NE(First.GetWorld(), Second.GetWorld());

	// The worlds the provider sees; a query for "outer" runs a nested query for the second player.
	static std::vector<UWorld*> Seen;
	static APlayerController* NestedPlayer = nullptr;
	// Static locals can be used in the lambda without a capture, but they keep their contents if
	// the test is run again in the same process.
	Seen.clear();
	NestedPlayer = Second.GetPlayerController();
	FAngelscriptClassBuilder Builder(TEXT("NestingValues"), UQel_ConsoleValueProvider::StaticClass());
	Builder.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
		{
			Seen.push_back(Self->GetWorld());
			if (Query.Input == TEXT("outer"))
			{
				// Input is left unset, so the nested call does not match "outer" and the recursion
				// ends after one level.
				FQel_ConsoleValueContext Inner;
				Inner.Player = NestedPlayer;
				const_cast<UQel_ConsoleValueProvider*>(Self)->QueryOptions(Inner);
				Seen.push_back(Self->GetWorld());
			}
			return TArray<FQel_ConsoleOption>();
		});
	UClass* Class = Builder.Register();
	UQel_ConsoleValueProvider* Provider = NewObject<UQel_ConsoleValueProvider>(GetTransientPackage(), Class);

	FQel_ConsoleValueContext Outer;
	Outer.Input = TEXT("outer");
	Outer.Player = First.GetPlayerController();
	Provider->QueryOptions(Outer);
	// First on entry, Second inside the nested query, then First again after it returns.
	EXPECT_EQ(Seen, std::vector<UWorld*>({First.GetWorld(), Second.GetWorld(), First.GetWorld()}));
	EXPECT_EQ(Provider->GetWorld(), nullptr);

	Seen.clear();
	FQel_ConsoleValueContext Unowned;
	// The class overrides Complete but not ResolveValue, so this call adds nothing to Seen. It
	// runs with First's player just before a query without one, and the single null entry shows
	// that no world was carried over.
	Provider->QueryValue(Outer, TEXT("x"));
	Provider->QueryOptions(Unowned);
	EXPECT_EQ(Seen, std::vector<UWorld*>({nullptr}));
	EXPECT_EQ(Provider->GetWorld(), nullptr);
}
