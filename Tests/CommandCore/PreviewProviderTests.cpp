/*
 * Checks the base class of argument previews: its idle state, its row and text limits, the world
 * it reports and which functions scripts may call or override. Tests build script subclasses with
 * FAngelscriptClassBuilder and create providers from them, reaching non-public members through
 * reflection. A preview goes from BeginPreview through BuildPreview to completion, and
 * ResetPreview brings it back to idle. Hooks record what they observe in static vectors, which are
 * cleared before use.
 */
#include "Qel_ConsolePreviewProvider.h"
#include "Qel_ConsoleView.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "EngineTypePrinters.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// What the provider's hooks saw, in order.
	std::vector<std::string> Seen;

	class PreviewProviders : public ::testing::Test
	{
	protected:
		void SetUp() override { Seen.clear(); }
		void TearDown() override
		{
			// Classes are removed before the collection, so that it can reclaim them together with
			// the providers made from them; later tests register names such as PlainPreview again.
			FAngelscriptClassGenerator::RemoveAllClasses();
			CollectGarbage();
		}

		static UQel_ConsolePreviewProvider* Make(const FAngelscriptClassBuilder& Builder)
		{
			// The transient package belongs to no game, so a world reported by the provider has to
			// come from its player and not from its outer.
			return NewObject<UQel_ConsolePreviewProvider>(GetTransientPackage(), Builder.Register());
		}
		static UQel_ConsolePreviewProvider* MakePlain()
		{
			return Make(FAngelscriptClassBuilder(TEXT("PlainPreview"), UQel_ConsolePreviewProvider::StaticClass()));
		}

		// Add is protected: a script subclass reaches it through reflection, as this does.
		static void Add(UQel_ConsolePreviewProvider* Provider, const FString& Label, const FString& Detail, int32 Depth = 0)
		{
			UFunction* Function = Provider->FindFunction(TEXT("Add"));
			ASSERT_NE(Function, nullptr);
			// Allocates and initialises a parameter block laid out for the function and destroys
			// it on leaving, strings included. The names looked up below must match the function's
			// parameters exactly.
			FStructOnScope Parms(Function);
			*FindFProperty<FStrProperty>(Function, TEXT("Label"))->ContainerPtrToValuePtr<FString>(Parms.GetStructMemory()) = Label;
			*FindFProperty<FStrProperty>(Function, TEXT("Detail"))->ContainerPtrToValuePtr<FString>(Parms.GetStructMemory()) = Detail;
			*FindFProperty<FIntProperty>(Function, TEXT("Depth"))->ContainerPtrToValuePtr<int32>(Parms.GetStructMemory()) = Depth;
			Provider->ProcessEvent(Function, Parms.GetStructMemory());
		}

		static bool IsLimited(const UQel_ConsolePreviewProvider* Provider)
		{
			return *FindFProperty<FBoolProperty>(Provider->GetClass(), TEXT("bLimited"))->ContainerPtrToValuePtr<bool>(Provider);
		}

		// The one definition of idle, used both for a fresh provider and after ResetPreview, so
		// the two states cannot drift apart.
		static void ExpectIdle(const UQel_ConsolePreviewProvider* Provider)
		{
			EXPECT_TRUE(Provider->Rows.IsEmpty());
			EXPECT_EQ(Provider->Status, FString(TEXT("Loading preview...")));
			EXPECT_FALSE(Provider->bComplete);
			EXPECT_FALSE(IsLimited(Provider));
		}

		static FQel_ConsoleValueContext QueryFor(APlayerController* Player)
		{
			FQel_ConsoleValueContext Query;
			Query.Player = Player;
			return Query;
		}
	};
}

TEST_F(PreviewProviders, AFreshProviderIsAnIdlePreviewUnderTheDefaultTitle)
{
	const UQel_ConsolePreviewProvider* Provider = MakePlain();
	ExpectIdle(Provider);
	EXPECT_EQ(Provider->Title, FString(TEXT("ARGUMENT PREVIEW")));
	EXPECT_FALSE(Provider->bUsesAsset);
	EXPECT_EQ(Provider->ThumbnailClass.Get(), nullptr);
	EXPECT_EQ(Provider->GetWorld(), nullptr);
}

TEST_F(PreviewProviders, WithoutItsOwnBuildPreviewAPreviewIsCompleteAtOnceWithNoRows)
{
	UQel_ConsolePreviewProvider* Provider = MakePlain();
	FQel_ConsoleOption Option;
	Option.Detail = TEXT("34 damage");
	Provider->BeginPreview(FQel_ConsoleValueContext(), Option, nullptr);

	EXPECT_TRUE(Provider->bComplete);
	EXPECT_TRUE(Provider->Rows.IsEmpty());
	// Completing does not touch Status: the loading text stays until a provider sets its own.
	EXPECT_EQ(Provider->Status, FString(TEXT("Loading preview...")));
	EXPECT_EQ(Provider->CompactDetail(Option), FString(TEXT("34 damage")));
	// An update after completion must change nothing.
	Provider->Update(0.5f);
	EXPECT_TRUE(Provider->bComplete);
	EXPECT_TRUE(Provider->Rows.IsEmpty());
}

TEST_F(PreviewProviders, RowsStopAtTheLimitAndResetPreviewClearsEverythingBeforeTheProvidersOwnReset)
{
	FAngelscriptClassBuilder Builder(TEXT("ResettingPreview"), UQel_ConsolePreviewProvider::StaticClass());
	Builder.Override(TEXT("Reset"), [](UQel_ConsolePreviewProvider* Self)
		{
			// Records the state at the moment the hook runs. Zero rows and the default status
			// prove that the base has cleared everything before calling it.
			Seen.push_back(FString::Printf(TEXT("Reset: %d rows, %s, complete %d"), Self->Rows.Num(), *Self->Status, Self->bComplete ? 1 : 0).ToUtf8());
		});
	UQel_ConsolePreviewProvider* Provider = Make(Builder);
	// One more than the limit: rows 0 to 159 are kept, and the add with index 160 is dropped and
	// sets bLimited.
	for (int32 Index = 0; Index < 161; ++Index)
	{
		Add(Provider, FString::Printf(TEXT("Row %d"), Index), TEXT("detail"));
	}
	// Moves the status and the completion flag away from their defaults, so the reset has
	// something to clear besides the rows.
	Provider->Status = TEXT("Rifle");
	Provider->bComplete = true;

	ASSERT_EQ(Provider->Rows.Num(), 160);
	EXPECT_EQ(Provider->Rows.Last().Label, FString(TEXT("Row 159")));
	EXPECT_TRUE(IsLimited(Provider));

	Provider->ResetPreview();
	ExpectIdle(Provider);
	EXPECT_EQ(Seen, std::vector<std::string>({"Reset: 0 rows, Loading preview..., complete 0"}));
}

TEST_F(PreviewProviders, ARowKeepsItsDepthAndTheFirst4096UnitsOfItsLabelAndDetail)
{
	UQel_ConsolePreviewProvider* Provider = MakePlain();
	const FString Long = FString::ChrN(5000, TEXT('a'));
	// A pair whose high half is unit 4096 would be cut in two: the whole pair goes instead.
	const FString Split = FString::ChrN(4095, TEXT('b')) + FString(TEXT("\U0001F600")) + TEXT("tail");
	// Exactly at the limit, so it must come through whole.
	const FString Exact = FString::ChrN(4096, TEXT('c'));
	Add(Provider, Long, Split, 2);
	Add(Provider, Exact, TEXT(""), 0);

	ASSERT_EQ(Provider->Rows.Num(), 2);
	EXPECT_EQ(Provider->Rows[0].Label, FString::ChrN(4096, TEXT('a')));
	// 4095 units and not 4096: the pair would fill units 4096 and 4097, so it is dropped along
	// with the tail.
	EXPECT_EQ(Provider->Rows[0].Detail, FString::ChrN(4095, TEXT('b')));
	EXPECT_EQ(Provider->Rows[0].Depth, 2);
	EXPECT_TRUE(Provider->Rows[0].Icon.IsNull());
	EXPECT_EQ(Provider->Rows[1].Label, Exact);
	EXPECT_TRUE(Provider->Rows[1].Detail.IsEmpty());
	// Shortened text does not count as limited; the flag is about refused rows.
	EXPECT_FALSE(IsLimited(Provider));
}

TEST_F(PreviewProviders, ThePreviewedPlayerStaysTheWorldContextUntilResetUnlessAQueryRuns)
{
	FQelGameHost Host;
	FQelHostedGame& Previewed = Host.StartStandalone();
	FQelHostedGame& Querying = Host.StartStandalone();
	APlayerController* PreviewedPlayer = Previewed.GetPlayerController();
	APlayerController* QueryingPlayer = Querying.GetPlayerController();
	ASSERT_NE(PreviewedPlayer, nullptr);
	ASSERT_NE(QueryingPlayer, nullptr);

	// Static, so the hooks below can reach it without capturing anything. It outlives the test,
	// hence the clear.
	static std::vector<UWorld*> Worlds;
	Worlds.clear();
	FAngelscriptClassBuilder Builder(TEXT("WorldlyPreview"), UQel_ConsolePreviewProvider::StaticClass());
	Builder.Override(TEXT("BuildPreview"), [](UQel_ConsolePreviewProvider* Self, const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset)
		{
			Worlds.push_back(Self->GetWorld());
		});
	Builder.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
		{
			Worlds.push_back(Self->GetWorld());
			return TArray<FQel_ConsoleOption>();
		});
	UQel_ConsolePreviewProvider* Provider = Make(Builder);

	Provider->BeginPreview(QueryFor(PreviewedPlayer), FQel_ConsoleOption(), nullptr);
	// The override never sets bComplete. Only the base BuildPreview completes at once, so a
	// provider with its own has to report completion itself.
	EXPECT_FALSE(Provider->bComplete);
	Provider->QueryOptions(QueryFor(QueryingPlayer));
	// BuildPreview ran in the previewed player's world and Complete in the querying player's, in
	// that order.
	EXPECT_EQ(Worlds, std::vector<UWorld*>({Previewed.GetWorld(), Querying.GetWorld()}));
	// The query's world applies only while the query runs; afterwards the previewed player's world
	// is back.
	EXPECT_EQ(Provider->GetWorld(), Previewed.GetWorld());

	Provider->ResetPreview();
	EXPECT_EQ(Provider->GetWorld(), nullptr);
}

TEST_F(PreviewProviders, APreviewedPlayerThatIsGoneGivesNoWorld)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	UQel_ConsolePreviewProvider* Provider = MakePlain();
	Provider->BeginPreview(QueryFor(Game.GetPlayerController()), FQel_ConsoleOption(), nullptr);
	ASSERT_EQ(Provider->GetWorld(), Game.GetWorld());

	// The controller becomes invalid while its game and world live on, so the null below is due to
	// the player alone.
	Game.GetPlayerController()->MarkAsGarbage();
	EXPECT_EQ(Provider->GetWorld(), nullptr);
}

TEST_F(PreviewProviders, ThePanelsScriptSideMayCallEveryPreviewOperationButTheProvidersResetHook)
{
	struct FCase
	{
		const TCHAR* Function;
		bool bCallable;
		bool bOverridable;
	};
	// BeginPreview and ResetPreview can be called but not overridden, which keeps their fixed
	// steps in place. Reset is the reverse: a subclass fills it in, and callers go through
	// ResetPreview, which clears the base state first.
	const FCase Cases[] = {
		{TEXT("BeginPreview"), true, false},
		{TEXT("BuildPreview"), true, true},
		{TEXT("Update"), true, true},
		{TEXT("CompactDetail"), true, true},
		{TEXT("ResetPreview"), true, false},
		{TEXT("Add"), true, false},
		{TEXT("Reset"), false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Function).ToUtf8());
		const UFunction* Function = UQel_ConsolePreviewProvider::StaticClass()->FindFunctionByName(Case.Function);
		ASSERT_NE(Function, nullptr);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable), Case.bCallable);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintEvent), Case.bOverridable);
	}
}
