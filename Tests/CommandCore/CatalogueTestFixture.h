// The fixture of the catalogue tests: a standalone game of the catalogue test receivers (CatalogueTestTypes.h)
// whose engine auto-complete sources are put back as they were when a test ends, and the comparison of two
// entries field by field.
#pragma once

#include "CatalogueTestTypes.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "ConsoleSettings.h"
#include "Engine/Console.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "ShowFlags.h"
#include "Stats/Stats2.h"

#include <gtest/gtest.h>

#include <string>

// A standalone game of the catalogue test receivers; every engine auto-complete source is put back as
// it was when the test ends.
class CommandCatalogue : public ::testing::Test
{
protected:
	void SetUp() override
	{
		QelConsole::ResetDefinitions();
		ManualList = GetDefault<UConsoleSettings>()->ManualAutoCompleteList;
		Host = MakeUnique<FQelGameHost>(CatalogueTestOptions());
		Game = &Host->StartStandalone();
		Player = Game->GetPlayerController();
		ASSERT_NE(Player, nullptr);
	}
	void TearDown() override
	{
		if (ListenerHandle.IsValid())
		{
			UConsole::RegisterConsoleAutoCompleteEntries.Remove(ListenerHandle);
		}
		GetMutableDefault<UConsoleSettings>()->ManualAutoCompleteList = ManualList;
		FStatGroupGameThreadNotifier::Get().ResetStatGroupNames();
		FEngineShowFlags::ResetShowFlagNames();
		Host.Reset();
		FAngelscriptClassGenerator::RemoveAllClasses();
		QelConsole::ResetDefinitions();
		CollectGarbage();
	}

	TArray<FQel_ConsoleCommand> Build() const
	{
		TArray<FQel_ConsoleCommand> Catalogue;
		QelConsole::BuildCatalogue(Player, Catalogue);
		return Catalogue;
	}

	static TArray<const FQel_ConsoleCommand*> Named(const TArray<FQel_ConsoleCommand>& Catalogue, const TCHAR* Name)
	{
		TArray<const FQel_ConsoleCommand*> Found;
		for (const FQel_ConsoleCommand& Entry : Catalogue)
		{
			if (Entry.Name.Equals(Name, ESearchCase::IgnoreCase))
			{
				Found.Add(&Entry);
			}
		}
		return Found;
	}

	// The one entry of that name that is matched by name.
	static const FQel_ConsoleCommand* Visible(const TArray<FQel_ConsoleCommand>& Catalogue, const TCHAR* Name)
	{
		for (const FQel_ConsoleCommand& Entry : Catalogue)
		{
			if (!Entry.bShadowed && Entry.Name.Equals(Name, ESearchCase::IgnoreCase))
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	static int32 IndexOf(const TArray<FQel_ConsoleCommand>& Catalogue, const FQel_ConsoleCommand* Entry)
	{
		return Entry ? static_cast<int32>(Entry - Catalogue.GetData()) : INDEX_NONE;
	}

	static FAutoCompleteCommand Record(const TCHAR* Command, const TCHAR* Desc = TEXT(""))
	{
		FAutoCompleteCommand Result;
		Result.Command = Command;
		Result.Desc = Desc;
		return Result;
	}

	TUniquePtr<FQelGameHost> Host;
	FQelHostedGame* Game = nullptr;
	APlayerController* Player = nullptr;
	TArray<FAutoCompleteCommand> ManualList;
	FDelegateHandle ListenerHandle;
};

namespace CatalogueTest
{
	// Every field of the entry and of its parameters, as a failure per field that differs.
	void ExpectSameEntry(const FQel_ConsoleCommand& Actual, const FQel_ConsoleCommand& Expected);
}
