/*
 * Builds the console's catalogue in a game with the full engine table, once for the client's
 * player and once for the server's, and checks that nothing expected is absent or listed twice.
 * The visible entries are indexed by name, and that index is then searched for engine objects,
 * project objects, declared names and aliases, and the values offered by Show and Stat. The index
 * holds pointers into the catalogue array, so the array must outlive it and must not change in the
 * meantime.
 */
#include "RealScaleGame.h"

#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "QelGameConsoleObjects.h"
#include "ShowFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	std::string U8(const FString& Text)
	{
		return Text.ToUtf8();
	}

	// The entries matched by name, by lower-case name; a name listed twice is reported.
	TMap<FString, const FQel_ConsoleCommand*> IndexVisible(const TArray<FQel_ConsoleCommand>& Catalogue, std::vector<std::string>& OutRepeated)
	{
		TMap<FString, const FQel_ConsoleCommand*> Index;
		for (const FQel_ConsoleCommand& Entry : Catalogue)
		{
			// Shadowed entries are dropped before the duplicate check, so a name they share with a
			// visible entry is not reported as repeated.
			if (Entry.bShadowed)
			{
				continue;
			}
			if (Index.Contains(Entry.Name))
			{
				OutRepeated.push_back(U8(Entry.Name));
				continue;
			}
			Index.Add(Entry.Name, &Entry);
		}
		return Index;
	}

	// Gives an empty list unless the entry has exactly one parameter, so a command of another
	// shape fails the comparison instead of being indexed out of range.
	std::vector<std::string> Values(const FQel_ConsoleCommand& Entry)
	{
		std::vector<std::string> Result;
		if (Entry.Parameters.Num() == 1)
		{
			for (const FQel_ConsoleOption& Option : Entry.Parameters[0].Options)
			{
				Result.push_back(U8(Option.Value));
			}
		}
		return Result;
	}
}

TEST(RealScaleCatalogue, ListsEveryEngineAndGameObjectEveryDeclaredNameAndTheEngineCatalogues)
{
	FRealScaleGame Game;
	ASSERT_TRUE(Game.IsStarted()) << U8(Game.GetError());
	const UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
	ASSERT_NE(Registry, nullptr);
	ASSERT_FALSE(Registry->HasValidationErrors()) << U8(FString::Join(Registry->GetValidationErrors(), TEXT("\n")));
	const TArray<FString> EngineObjects = Game.GetGame().GetEngineConsoleObjects().GetNames();
	// Checked first, because the search below would also succeed on a list that was too short.
	ASSERT_EQ(EngineObjects.Num(), 7208);

	for (APlayerController* Player : {Game.GetGame().GetClientPlayer(), Game.GetGame().GetServerPlayer()})
	{
		ASSERT_NE(Player, nullptr);
		SCOPED_TRACE(Player->HasAuthority() ? "server player" : "client player");
		TArray<FQel_ConsoleCommand> Catalogue;
		QelConsole::BuildCatalogue(Player, Catalogue);

		std::vector<std::string> Repeated;
		const TMap<FString, const FQel_ConsoleCommand*> Visible = IndexVisible(Catalogue, Repeated);
		EXPECT_EQ(Repeated, std::vector<std::string>());

		std::vector<std::string> Missing;
		for (const FString& Name : EngineObjects)
		{
			const FQel_ConsoleCommand* const* Entry = Visible.Find(Name);
			// An engine object also counts as missing when its name leads to an entry with another
			// owner or another target, so a command that took over an engine name shows up here.
			if (!Entry || !(*Entry)->Owner.Equals(TEXT("Console manager"), ESearchCase::CaseSensitive) || !(*Entry)->Target.Equals(Name, ESearchCase::IgnoreCase))
			{
				Missing.push_back(U8(Name));
			}
		}
		EXPECT_EQ(Missing, std::vector<std::string>());

		for (const FString& Name : Game.GetGame().GetProjectConsoleObjects().GetNames())
		{
			const FQel_ConsoleCommand* const* Entry = Visible.Find(Name);
			ASSERT_NE(Entry, nullptr) << U8(Name);
			EXPECT_EQ((*Entry)->Origin, EQel_ConsoleOrigin::Project) << U8(Name);
		}

		for (const UQel_ConsoleCommandBuilder* Builder : Registry->Commands)
		{
			TArray<FString> Names = Builder->Aliases;
			// A declaration without a handler whose name equals its target, letter case aside,
			// only describes an existing object, so its own name is not checked here. Its aliases
			// are checked in either case.
			if (Builder->HandlerClass || !Builder->CommandName.Equals(Builder->TargetName, ESearchCase::IgnoreCase))
			{
				Names.Add(Builder->CommandName);
			}
			for (const FString& Name : Names)
			{
				const FQel_ConsoleCommand* const* Entry = Visible.Find(Name);
				ASSERT_NE(Entry, nullptr) << U8(Name);
				EXPECT_EQ((*Entry)->Definition.Get(), Builder) << U8(Name);
				// The lookup ignores letter case, so the spelling is compared separately: the
				// entry has to show the name as it was declared.
				EXPECT_TRUE((*Entry)->Name.Equals(Name, ESearchCase::CaseSensitive)) << U8(Name);
			}
		}

		const FQel_ConsoleCommand* const* Show = Visible.Find(TEXT("Show"));
		ASSERT_NE(Show, nullptr);
		std::vector<std::string> Flags;
		for (const FString& Flag : FEngineShowFlags::GetShowFlagNames())
		{
			Flags.push_back(U8(Flag));
		}
		EXPECT_EQ(Flags.size(), 215u);
		// Vectors compare in order, so Show has to offer the flags in the same sequence as the
		// engine's list.
		EXPECT_EQ(Values(**Show), Flags);

		const FQel_ConsoleCommand* const* Stat = Visible.Find(TEXT("Stat"));
		ASSERT_NE(Stat, nullptr);
		std::vector<std::string> Groups;
		for (const FName& Group : QelGame::SampleStatGroups())
		{
			// Drops the ten characters of "STATGROUP_", so STATGROUP_Game is expected as Game.
			Groups.push_back(U8(Group.ToString().RightChop(10)));
		}
		EXPECT_EQ(Values(**Stat), Groups);

		EXPECT_NE(Visible.Find(TEXT("Fly")), nullptr);
	}
}
