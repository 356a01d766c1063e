// The state sampler tests' declarations and fixture: a registry of a test's own declarations whose readers
// run what the test gives them, a standalone game, a sampler for its player, and the manual clock, which
// stands still unless a test or a reader moves it, so every budget is crossed exactly where a test says.
#pragma once

#include "RegistryTestSupport.h"

#include "AngelscriptManager.h"
#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"
#include "Qel_ConsoleStateSampler.h"
#include "ScopedConfigSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace SamplerTest
{
	using namespace RegistryTest;

	const TCHAR* const ReaderDetail = TEXT("Current state from a read-only cheat reader.");
	const TCHAR* const NothingReported = TEXT("No state was returned by the reader.");
	const TCHAR* const ActorsFailed = TEXT("Some actors could not be sampled.");
	const TCHAR* const StoredDetail = TEXT("Stored command argument; not the effective live state.");
	const TCHAR* const CVarDetail = TEXT("Process-wide CVar. Compared with its authored/project-config/constructor default; shared by single-process PIE worlds.");

	// Bits of the category mask: studio-authored categories at 0 to 6, engine ones at 7 to 13.
	constexpr uint32 ProjectGameplay = 1u << 0;
	constexpr uint32 ProjectDebugTools = 1u << 1;
	constexpr uint32 ProjectOther = 1u << 6;
	constexpr uint32 EngineGameplay = 1u << 7;
	constexpr uint32 EngineOther = 1u << 13;

	using FReader = std::function<void(const UObject* Self, UQel_ConsoleStateContext* Context)>;

	inline FReader ReportsBoolean(bool bValue)
	{
		return [bValue](const UObject*, UQel_ConsoleStateContext* Context) { Context->Boolean(bValue); };
	}

	inline FReader ReportsNumber(double Value)
	{
		return [Value](const UObject*, UQel_ConsoleStateContext* Context) { Context->Number(Value); };
	}

	inline FReader ReportsText(const FString& Value)
	{
		return [Value](const UObject*, UQel_ConsoleStateContext* Context) { Context->Text(Value); };
	}

	// One row as text, every field in order, so that a failure shows the whole row.
	inline std::string Describe(const FQel_ConsoleStateEntry& Row)
	{
		return (FString::Printf(TEXT("%s | %s | %s | %s | %s | "), *Row.Id, *Row.Label, *Row.Value, *Row.DefaultValue, *Row.Detail)
			+ (Row.Origin == EQel_ConsoleOrigin::Project ? TEXT("Project") : TEXT("Unreal"))
			+ (Row.bServer ? TEXT(" | server") : TEXT(""))
			+ (Row.bAvailable ? TEXT("") : TEXT(" | unavailable"))).ToUtf8();
	}

	// The row a test expects, in the form Describe gives.
	struct FRow
	{
		FString Id;
		FString Label;
		FString Value;
		FString DefaultValue;
		FString Detail;
		EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Project;
		bool bServer = false;
		bool bAvailable = true;

		std::string Text() const
		{
			FQel_ConsoleStateEntry Row;
			Row.Id = Id;
			Row.Label = Label;
			Row.Value = Value;
			Row.DefaultValue = DefaultValue;
			Row.Detail = Detail;
			Row.Origin = Origin;
			Row.bServer = bServer;
			Row.bAvailable = bAvailable;
			return Describe(Row);
		}
	};

	// A registry of the test's own declarations, a standalone game and a sampler for its player. The
	// readers of the declarations run what Reports gave for their name and count their calls.
	class StateSampler : public FRegistryTest
	{
	protected:
		void SetUp() override
		{
			FRegistryTest::SetUp();
			FQel_ConsoleCVarInventory::Invalidate();
			Host = MakeUnique<FQelGameHost>();
		}

		void TearDown() override
		{
			Sampler.Reset();
			Host.Reset();
			FQel_ConsoleCVarInventory::Invalidate();
			FRegistryTest::TearDown();
		}

		APlayerController* StartPlayer()
		{
			Game = &Host->StartStandalone();
			Player = Game->GetPlayerController();
			EXPECT_NE(Player, nullptr);
			return Player;
		}

		// The reader function named Name on Builder's class.
		void AddReader(FAngelscriptClassBuilder& Builder, const TCHAR* Name)
		{
			const std::string Key = FString(Name).ToUtf8();
			Builder.Method(Name, [Readers = Readers, Calls = Calls, Key](const UObject* Self, UQel_ConsoleStateContext* Context)
				{
					++(*Calls)[Key];
					const auto Found = Readers->find(Key);
					if (Found != Readers->end() && Found->second)
					{
						Found->second(Self, Context);
					}
				}, TEXT("Context")).Flags(FUNC_Const);
		}

		// A script cheat class with one local command Command; Declare attaches its states. The class has a
		// reader function for each name in ReaderNames.
		UASClass* StateCheat(const TCHAR* ClassName, const TCHAR* CommandName, std::vector<const TCHAR*> ReaderNames,
			std::function<void(UQel_ConsoleCommandBuilder*)> Declare, bool bServerRoute = false)
		{
			const FString Name = CommandName;
			FAngelscriptClassBuilder Builder = CheatBuilder(ClassName, [Name, Declare, bServerRoute](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(Name);
					if (bServerRoute)
					{
						Command->OnServer();
					}
					else
					{
						Command->Local();
					}
					Command->ExecuteByName(TEXT("Run"));
					Declare(Command);
				});
			for (const TCHAR* Reader : ReaderNames)
			{
				AddReader(Builder, Reader);
			}
			return Builder.Register();
		}

		void Reports(const TCHAR* ReaderName, FReader Reader)
		{
			(*Readers)[FString(ReaderName).ToUtf8()] = std::move(Reader);
		}

		int32 CallsOf(const TCHAR* ReaderName) const
		{
			const auto Found = Calls->find(FString(ReaderName).ToUtf8());
			return Found == Calls->end() ? 0 : Found->second;
		}

		int32 TotalCalls() const
		{
			int32 Total = 0;
			for (const auto& [Name, Count] : *Calls)
			{
				Total += Count;
			}
			return Total;
		}

		void ForgetCalls() { Calls->clear(); }

		UQel_ConsoleRegistry* Discover()
		{
			UQel_ConsoleRegistry* Registry = Rediscover();
			EXPECT_TRUE(Errors(Registry).empty()) << (Errors(Registry).empty() ? std::string() : Errors(Registry).front().ToUtf8());
			return Registry;
		}

		bool Sample(uint32 Mask, APlayerController* For = nullptr, bool bServer = false)
		{
			return Sampler->Sample(For ? For : Player, Mask, bServer);
		}

		// Samples until the pass is prepared and every read has been visited once; true when a call changed
		// the entries.
		bool SamplePass(uint32 Mask, APlayerController* For = nullptr, bool bServer = false)
		{
			bool bChanged = false;
			for (int32 Call = 0; Call < 1000; ++Call)
			{
				bChanged |= Sample(Mask, For, bServer);
				if (!Sampler->bBuilding && Sampler->PendingReads == 0)
				{
					return bChanged;
				}
			}
			ADD_FAILURE() << "the pass never completed";
			return bChanged;
		}

		const FQel_ConsoleStateEntry* Row(const FString& Id) const
		{
			return Sampler->Entries.FindByPredicate([&Id](const FQel_ConsoleStateEntry& Each) { return Each.Id.Equals(Id, ESearchCase::CaseSensitive); });
		}

		std::vector<std::string> EntryIds() const
		{
			std::vector<std::string> Ids;
			for (const FQel_ConsoleStateEntry& Each : Sampler->Entries)
			{
				Ids.push_back(Each.Id.ToUtf8());
			}
			return Ids;
		}

		std::vector<std::string> ReadIds() const
		{
			std::vector<std::string> Ids;
			for (const FQel_ConsoleStateSampler::FStateRead& Read : Sampler->Reads)
			{
				Ids.push_back(Read.Id.ToUtf8());
			}
			return Ids;
		}

		QelTime::FManualClockScope Clock{100.0};
		TUniquePtr<FQelGameHost> Host;
		FQelHostedGame* Game = nullptr;
		APlayerController* Player = nullptr;
		TSharedPtr<FQel_ConsoleStateSampler> Sampler = MakeShared<FQel_ConsoleStateSampler>();
		std::shared_ptr<std::map<std::string, FReader>> Readers = std::make_shared<std::map<std::string, FReader>>();
		std::shared_ptr<std::map<std::string, int32>> Calls = std::make_shared<std::map<std::string, int32>>();
	};

	inline UQel_ConsoleStateBuilder* Attach(UQel_ConsoleCommandBuilder* Command, UQel_ConsoleStateBuilder* State)
	{
		Command->State(State);
		return Command->States.Last().Get();
	}
}
