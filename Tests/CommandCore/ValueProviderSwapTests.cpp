/*
 * Checks which world a value provider reports through GetWorld() while a query runs, when its
 * callback throws, and after its player has been marked as garbage. MakeFailingProvider registers
 * a script class whose overrides log GetWorld() into SeenWorlds and then fail on request. The
 * tests compare that log with the hosted games' worlds, and read GetWorld() again from outside to
 * see that nothing stays set after an exception.
 */
#include "Qel_ConsoleValueProvider.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
	// Kept at namespace scope because the override lambdas capture nothing. Entries are in call
	// order, so a test can compare the whole sequence at once.
	std::vector<UWorld*> SeenWorlds;
	APlayerController* InnerPlayer = nullptr;

	class ValueProviderPlayerSwap : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Globals outlive a test, so worlds and the player from an earlier host must be
			// dropped before the next one runs.
			SeenWorlds.clear();
			InnerPlayer = nullptr;
		}
		void TearDown() override
		{
			// Both tests register a class under the name FailingValues, so the class is removed
			// after each of them.
			FAngelscriptClassGenerator::RemoveAllClasses();
			CollectGarbage();
		}

		static FQel_ConsoleValueContext QueryFor(APlayerController* Player, const TCHAR* Input)
		{
			FQel_ConsoleValueContext Query;
			Query.Player = Player;
			Query.Input = Input;
			return Query;
		}

		// "throw" fails inside the provider; "nest" first runs an inner query for InnerPlayer that fails.
		static UQel_ConsoleValueProvider* MakeFailingProvider()
		{
			FAngelscriptClassBuilder Builder(TEXT("FailingValues"), UQel_ConsoleValueProvider::StaticClass());
			Builder.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
				{
					SeenWorlds.push_back(Self->GetWorld());
					if (Query.Input == TEXT("nest"))
					{
						try
						{
							// Self arrives const, hence the cast. The same provider object is
							// re-entered, which puts two players' queries in progress on it at
							// once.
							const_cast<UQel_ConsoleValueProvider*>(Self)->QueryOptions(QueryFor(InnerPlayer, TEXT("throw")));
						}
						catch (const std::runtime_error&)
						{
							// Logged after the inner exception has left QueryOptions, so this
							// entry shows whether the outer player's world came back during
							// unwinding.
							SeenWorlds.push_back(Self->GetWorld());
						}
					}
					if (Query.Input == TEXT("throw"))
					{
						throw std::runtime_error("provider failed");
					}
					return TArray<FQel_ConsoleOption>();
				});
			Builder.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query, const FString& Value)
				{
					SeenWorlds.push_back(Self->GetWorld());
					if (Value == TEXT("throw"))
					{
						throw std::runtime_error("provider failed");
					}
					return FQel_ConsoleValueResult();
				});
			return NewObject<UQel_ConsoleValueProvider>(GetTransientPackage(), Builder.Register());
		}
	};
}

TEST_F(ValueProviderPlayerSwap, ThePreviousPlayerIsBackWhenAQueryUnwinds)
{
	FQelGameHost Host;
	FQelHostedGame& Outer = Host.StartStandalone();
	FQelHostedGame& Inner = Host.StartStandalone();
	InnerPlayer = Inner.GetPlayerController();
	UQel_ConsoleValueProvider* Provider = MakeFailingProvider();

	Provider->QueryOptions(QueryFor(Outer.GetPlayerController(), TEXT("nest")));
	// Outer on entry, Inner from the nested call that throws, then Outer again once the exception
	// is caught.
	EXPECT_EQ(SeenWorlds, std::vector<UWorld*>({Outer.GetWorld(), Inner.GetWorld(), Outer.GetWorld()}));
	EXPECT_EQ(Provider->GetWorld(), nullptr);

	SeenWorlds.clear();
	EXPECT_THROW(Provider->QueryOptions(QueryFor(Outer.GetPlayerController(), TEXT("throw"))), std::runtime_error);
	EXPECT_EQ(Provider->GetWorld(), nullptr);
	// ResolveValue decides by Value, not by Query.Input, so the word that triggers the throw is
	// passed as the second argument.
	EXPECT_THROW(Provider->QueryValue(QueryFor(Inner.GetPlayerController(), TEXT("")), TEXT("throw")), std::runtime_error);
	EXPECT_EQ(Provider->GetWorld(), nullptr);
	EXPECT_EQ(SeenWorlds, std::vector<UWorld*>({Outer.GetWorld(), Inner.GetWorld()}));
}

TEST_F(ValueProviderPlayerSwap, AQueryForAPlayerThatIsGoneHasNoWorld)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	UQel_ConsoleValueProvider* Provider = MakeFailingProvider();
	// The query takes the player pointer while the player is still valid, and is then used after
	// the player is marked as garbage.
	const FQel_ConsoleValueContext Query = QueryFor(Game.GetPlayerController(), TEXT(""));

	Game.GetPlayerController()->MarkAsGarbage();
	Provider->QueryOptions(Query);
	Provider->QueryValue(Query, TEXT("Sword"));
	// Two entries prove that both overrides still ran; the null in each is the world they saw.
	EXPECT_EQ(SeenWorlds, std::vector<UWorld*>({nullptr, nullptr}));
}
