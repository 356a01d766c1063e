/*
 * Uses the sample script classes directly: providers are found by class name, created and asked
 * for options, values and previews, and the last tests look at the console's registry after a
 * start and after a script reload. The script classes go away with the game that brought them, so
 * each test starts a game before it looks one up. Options and preview rows are flattened into
 * strings, which lets a whole list be compared at once and printed readably on failure.
 */
#include "GameTestSupport.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsolePreviewProvider.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"
#include "QelGameScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// The class is chosen by its script name at run time; T is only the native type through which
	// the caller uses the object, so it must be a base of that class. An unknown name records a
	// failure and gives null, which callers check before they go on.
	template <typename T = UQel_ConsoleValueProvider>
	T* MakeProvider(const TCHAR* ClassName)
	{
		UClass* Class = FAngelscriptClassGenerator::FindClass(ClassName);
		EXPECT_NE(Class, nullptr) << FString(ClassName).ToUtf8();
		return Class ? NewObject<T>(GetTransientPackage(), Class) : nullptr;
	}

	std::vector<std::string> Describe(const TArray<FQel_ConsoleOption>& Options)
	{
		std::vector<std::string> Lines;
		for (const FQel_ConsoleOption& Option : Options)
		{
			// The order is value, label, detail, identity: the first team becomes
			// "Red|Red|Attackers|Red".
			Lines.push_back(FString::Printf(TEXT("%s|%s|%s|%s"), *Option.Value, *Option.Label, *Option.Detail, *Option.Identity.ToString()).ToUtf8());
		}
		return Lines;
	}

	std::vector<std::string> Describe(const TArray<FQel_ConsolePreviewRow>& Rows)
	{
		std::vector<std::string> Lines;
		for (const FQel_ConsolePreviewRow& Row : Rows)
		{
			Lines.push_back((Row.Label + TEXT(": ") + Row.Detail).ToUtf8());
		}
		return Lines;
	}
}

TEST(SampleScripts, TheTeamProviderOffersItsListAndPassesATeamOnInItsOwnSpelling)
{
	FStartedSampleGame Game;
	UQel_ConsoleValueProvider* Teams = MakeProvider(TEXT("TeamValues"));
	ASSERT_NE(Teams, nullptr);
	EXPECT_EQ(Teams->TypeId, FName(TEXT("Team")));

	// No player is set, since the team provider answers without one.
	const FQel_ConsoleValueContext Query;
	EXPECT_EQ(Describe(Teams->QueryOptions(Query)), (std::vector<std::string>{
		"Red|Red|Attackers|Red", "Blue|Blue|Defenders|Blue", "Spectators|Spectators|Watch the match without playing|Spectators"}));

	const FQel_ConsoleValueResult Blue = Teams->QueryValue(Query, TEXT("bLUE"));
	EXPECT_TRUE(Blue.bValid);
	// Comparing with == ignores letter case and would accept "bLUE" unchanged. Equals is
	// case-sensitive by default, so it shows that the provider put its own spelling in place.
	EXPECT_TRUE(Blue.Value.Equals(TEXT("Blue")));
	const FQel_ConsoleValueResult Green = Teams->QueryValue(Query, TEXT("Green"));
	EXPECT_FALSE(Green.bValid);
	EXPECT_EQ(Green.Error, FString(TEXT("Unknown team \"Green\"; the teams are Red, Blue and Spectators.")));
}

TEST(SampleScripts, TheMapProviderListsTheGamesMapsFromTheAssetManager)
{
	FStartedSampleGame Game;
	UQel_ConsoleValueProvider* Maps = MakeProvider(TEXT("MapValues"));
	ASSERT_NE(Maps, nullptr);
	EXPECT_EQ(Maps->TypeId, FName(TEXT("Map")));
	EXPECT_EQ(Maps->RefreshSeconds, TOptional<float>(5.0f));

	const FQel_ConsoleValueContext Query;
	// Here detail and identity both hold the primary asset id, written as type and name:
	// "Map:Arena".
	EXPECT_EQ(Describe(Maps->QueryOptions(Query)), (std::vector<std::string>{
		"Arena|Arena|Map:Arena|Map:Arena", "Docks|Docks|Map:Docks|Map:Docks", "Foundry|Foundry|Map:Foundry|Map:Foundry"}));
	// A map can be given by its full id or by its bare name, in any letter case, and both come
	// back as the bare name: "map:docks" becomes "Docks".
	EXPECT_TRUE(Maps->QueryValue(Query, TEXT("map:docks")).Value.Equals(TEXT("Docks")));
	EXPECT_TRUE(Maps->QueryValue(Query, TEXT("FOUNDRY")).Value.Equals(TEXT("Foundry")));
	const FQel_ConsoleValueResult Unknown = Maps->QueryValue(Query, TEXT("Moon"));
	EXPECT_FALSE(Unknown.bValid);
	EXPECT_EQ(Unknown.Error, FString(TEXT("Unknown map \"Moon\".")));
}

TEST(SampleScripts, TheWeaponProviderPreviewsAWeaponsStats)
{
	FStartedSampleGame Game;
	UQel_ConsolePreviewProvider* Weapons = MakeProvider<UQel_ConsolePreviewProvider>(TEXT("WeaponValues"));
	ASSERT_NE(Weapons, nullptr);
	EXPECT_EQ(Weapons->Title, FString(TEXT("WEAPON")));

	FQel_ConsoleValueContext Query;
	// The preview takes its world from this player, which is why GetWorld below has to give the
	// client's world and not the server's.
	Query.Player = Game->GetClientPlayer();
	const TArray<FQel_ConsoleOption> Options = Weapons->QueryOptions(Query);
	ASSERT_EQ(Options.Num(), 3);
	EXPECT_EQ(Weapons->CompactDetail(Options[0]), FString(TEXT("34 damage, 600 rpm")));

	Weapons->ResetPreview();
	// The preview completes within this call, so status and rows can be read at once without
	// stepping the game.
	Weapons->BeginPreview(Query, Options[0], nullptr);
	EXPECT_TRUE(Weapons->bComplete);
	EXPECT_EQ(Weapons->Status, FString(TEXT("Rifle")));
	EXPECT_EQ(Describe(Weapons->Rows), (std::vector<std::string>{"Damage: 34", "Rate of fire: 600 rounds per minute", "Magazine: 30 rounds"}));
	EXPECT_EQ(Weapons->GetWorld(), Game->GetClient()->GetWorld());

	// A weapon the provider has no stats for, built by hand because its own options would not
	// contain it. The preview still completes, with a status and no rows, and the compact text
	// falls back to the option's own detail.
	FQel_ConsoleOption Axe;
	Axe.Value = TEXT("Axe");
	Axe.Detail = TEXT("Weapon:Axe");
	// Starts the second preview from a clean state, so that the empty Rows below is not measured
	// against the rifle's three rows.
	Weapons->ResetPreview();
	Weapons->BeginPreview(Query, Axe, nullptr);
	EXPECT_TRUE(Weapons->bComplete);
	EXPECT_EQ(Weapons->Status, FString(TEXT("No stats for Axe.")));
	EXPECT_TRUE(Weapons->Rows.IsEmpty());
	EXPECT_EQ(Weapons->CompactDetail(Axe), FString(TEXT("Weapon:Axe")));
}

TEST(SampleScripts, TheConsoleAcceptsEverySampleDeclarationAndProvider)
{
	FStartedSampleGame Game;
	UQel_ConsoleRegistry* Registry = QelConsole::DefinitionRegistry();
	ASSERT_NE(Registry, nullptr);
	EXPECT_EQ(Registry->GetValidationErrors(), TArray<FString>());
	// The names cover both commands and console variables, since the registry keeps declarations
	// for either under one lookup.
	for (const TCHAR* Name : {TEXT("JoinTeam"), TEXT("GiveWeapon"), TEXT("pw.Match.RoundSeconds"), TEXT("pw.Player.MoveSpeed"), TEXT("RestartMatch")})
	{
		EXPECT_NE(Registry->Find(Name), nullptr) << FString(Name).ToUtf8();
	}
	for (const TCHAR* TypeId : {TEXT("Team"), TEXT("Map"), TEXT("Weapon")})
	{
		EXPECT_NE(Registry->ValueType(FName(TypeId)).Get(), nullptr) << FString(TypeId).ToUtf8();
	}
}

TEST(SampleScripts, AReloadReplacesEverySampleClassAndTheConsoleStillAcceptsThem)
{
	FStartedSampleGame Game;
	UClass* Before = FAngelscriptClassGenerator::FindClass(TEXT("GiveWeaponCheat"));
	ASSERT_NE(Before, nullptr);

	// After the reload each class is a new object under the same name, so a pointer taken earlier
	// leads to the replaced class and has to be looked up again.
	QelGame::ReloadScripts(true);
	UClass* After = FAngelscriptClassGenerator::FindClass(TEXT("GiveWeaponCheat"));
	ASSERT_NE(After, nullptr);
	EXPECT_NE(After, Before);
	EXPECT_TRUE(Before->HasAnyClassFlags(CLASS_NewerVersionExists));

	UQel_ConsoleRegistry* Registry = QelConsole::DefinitionRegistry();
	ASSERT_NE(Registry, nullptr);
	EXPECT_EQ(Registry->GetValidationErrors(), TArray<FString>());
	UQel_ConsoleCommandBuilder* GiveWeapon = Registry->Find(TEXT("GiveWeapon"));
	ASSERT_NE(GiveWeapon, nullptr);
	// Finding GiveWeapon is not enough: a definition kept from before the reload would also be
	// found but would still refer to the old class.
	EXPECT_EQ(GiveWeapon->DefinitionClass.Get(), After);
}
