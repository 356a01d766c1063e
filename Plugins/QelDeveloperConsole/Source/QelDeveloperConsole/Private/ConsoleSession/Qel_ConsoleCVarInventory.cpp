/*
 * Collects the console manager's variables in one walk and works out, per variable, its origin,
 * category, configured value and declared state. Get builds the list and caches it with its
 * registry in two statics, which Invalidate clears together. Resolve completes one entry later, so
 * declarations and configuration are searched for its Meta only when somebody asks. Get's ordering
 * and Resolve's Meta.Origin come from the same VariableOrigin rule.
 */
#include "Qel_ConsoleCVarInventory.h"

#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "Qel_ConsoleOrigin.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleStateBuilder.h"

#include <utility>

TSharedPtr<TArray<FQel_ConsoleVariableEntry>> FQel_ConsoleCVarInventory::Inventory;
TWeakObjectPtr<UQel_ConsoleRegistry> FQel_ConsoleCVarInventory::InventoryKey;

namespace
{
	struct FPrefixCategory
	{
		const TCHAR* Prefix;
		EQel_ConsoleStateCategory Category;
	};

	// The first match wins: each specific prefix ("p.Net", "pw.Debug", ...) comes before the general one
	// it starts with.
	const FPrefixCategory PrefixCategories[] = {
		{TEXT("sg."), EQel_ConsoleStateCategory::Scalability},
		{TEXT("t."), EQel_ConsoleStateCategory::Scalability},
		{TEXT("r."), EQel_ConsoleStateCategory::Rendering},
		{TEXT("ShowFlag."), EQel_ConsoleStateCategory::Rendering},
		{TEXT("au."), EQel_ConsoleStateCategory::Audio},
		{TEXT("Audio."), EQel_ConsoleStateCategory::Audio},
		{TEXT("net."), EQel_ConsoleStateCategory::Networking},
		{TEXT("p.Net"), EQel_ConsoleStateCategory::Networking},
		{TEXT("gc."), EQel_ConsoleStateCategory::Scalability},
		{TEXT("s."), EQel_ConsoleStateCategory::Scalability},
		{TEXT("Slate."), EQel_ConsoleStateCategory::DebugTools},
		{TEXT("Gizmos."), EQel_ConsoleStateCategory::DebugTools},
		{TEXT("ld."), EQel_ConsoleStateCategory::Rendering},
		{TEXT("pw.Material"), EQel_ConsoleStateCategory::Rendering},
		{TEXT("pw.Render"), EQel_ConsoleStateCategory::Rendering},
		{TEXT("pw.Audio"), EQel_ConsoleStateCategory::Audio},
		{TEXT("pw.Net"), EQel_ConsoleStateCategory::Networking},
		{TEXT("pw.Debug"), EQel_ConsoleStateCategory::DebugTools},
		{TEXT("pw."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("Drone."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("Locations."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("Qel.FogOfWar."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("Qel.Campsite."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("ai."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("p."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("AbilitySystem."), EQel_ConsoleStateCategory::Gameplay},
		{TEXT("Gameplay."), EQel_ConsoleStateCategory::Gameplay},
	};

	// The set-by byte of a variable's flags is zero while only its constructor has set it.
	constexpr uint32 FirstSetByFlag = 0x1000000;

	UQel_ConsoleCommandBuilder* FindDeclaration(const UQel_ConsoleRegistry* Registry, const FString& Name)
	{
		return IsValid(Registry) ? Registry->Find(Name) : nullptr;
	}

	// An origin set on the declaration wins; the name decides only when there is no declaration or
	// it leaves the origin unset.
	EQel_ConsoleOrigin VariableOrigin(const UQel_ConsoleCommandBuilder* Builder, const FString& Name)
	{
		if (Builder && Builder->CommandOrigin.IsSet())
		{
			return Builder->CommandOrigin.GetValue();
		}
		return QelConsole::RegisteredByProject(Name) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal;
	}
}

TSharedRef<TArray<FQel_ConsoleVariableEntry>> FQel_ConsoleCVarInventory::Get(UQel_ConsoleRegistry* Registry)
{
	check(IsInGameThread());
	// A registry that is gone and a null one are the same key: neither can declare anything.
	UQel_ConsoleRegistry* const Live = IsValid(Registry) ? Registry : nullptr;
	// Inventory is tested as well as the key: before the first build the empty key gives null,
	// which would match a null registry.
	if (Inventory && InventoryKey.Get() == Live)
	{
		return Inventory.ToSharedRef();
	}

	TRACE_CPUPROFILER_EVENT_SCOPE(DeveloperConsoleStateInventory);
	TSharedRef<TArray<FQel_ConsoleVariableEntry>> Entries = MakeShared<TArray<FQel_ConsoleVariableEntry>>();
	IConsoleManager::Get().ForEachConsoleObjectThatStartsWith([&Entries](const TCHAR* Name, IConsoleObject* Object)
		{
			// Commands are walked too; AsVariable gives null for them and they are left out.
			IConsoleVariable* Variable = Object ? Object->AsVariable() : nullptr;
			const uint32 Flags = Variable ? static_cast<uint32>(Variable->GetFlags()) : 0;
			if (!Variable || (Flags & ECVF_Unregistered) != 0)
			{
				return;
			}
			FQel_ConsoleVariableEntry& Entry = Entries->AddDefaulted_GetRef();
			Entry.Name = Name;
			Entry.Flags = Flags;
			// The set-by value sits in the top byte, so one unsigned comparison tests it whatever
			// the lower flags are: 0x00000005 is below 0x1000000 and the value is recorded,
			// 0x01000005 is not and ConstructorValue stays unset.
			if (Variable->IsVariableFloat() && Flags < FirstSetByFlag)
			{
				Entry.ConstructorValue = Variable->GetFloat();
			}
		},
		TEXT(""));

	// Partition does not keep the relative order, so only the split between project and other
	// entries may be relied on, not the order within either group.
	Algo::Partition(*Entries, [Live](const FQel_ConsoleVariableEntry& Entry)
		{
			return VariableOrigin(FindDeclaration(Live, Entry.Name), Entry.Name) == EQel_ConsoleOrigin::Project;
		});

	// The cache and the caller share this one array, so what Resolve stores in an entry is there
	// for later callers of Get.
	Inventory = Entries;
	InventoryKey = Live;
	return Entries;
}

void FQel_ConsoleCVarInventory::Invalidate()
{
	check(IsInGameThread());
	Inventory.Reset();
	InventoryKey.Reset();
}

// The reference points into Entry itself: it is good only while the entry stays where it is, so
// don't keep it across a change that moves or removes array elements.
const FQel_ConsoleVariableMeta& FQel_ConsoleCVarInventory::Resolve(FQel_ConsoleVariableEntry& Entry, UQel_ConsoleRegistry* Registry)
{
	check(IsInGameThread());
	if (Entry.Meta.IsSet())
	{
		return Entry.Meta.GetValue();
	}

	FQel_ConsoleVariableMeta Meta;
	const UQel_ConsoleCommandBuilder* Builder = FindDeclaration(Registry, Entry.Name);
	Meta.Origin = VariableOrigin(Builder, Entry.Name);
	const EQel_ConsoleStateCategory NameCategory = QelConsole::StateCategoryForName(Entry.Name, Entry.Flags);
	Meta.Category = NameCategory;
	// An invalid declaration gives no state or category, but its CommandOrigin has already counted
	// above.
	if (Builder && !Builder->bInvalid)
	{
		// Several CVar states on one command: the last valid one is the variable's.
		for (const TObjectPtr<UQel_ConsoleStateBuilder>& State : Builder->States)
		{
			if (State && State->bValid && State->Kind == EQel_ConsoleStateKind::CVar)
			{
				Meta.State = State.Get();
				// Category follows the same state as Meta.State: if the first state says Audio and
				// a later valid one says nothing, an unflagged "r.Example" ends as Rendering, from
				// its name, not as Audio.
				Meta.Category = State->StateCategory.IsSet() ? State->StateCategory.GetValue() : NameCategory;
			}
		}
	}
	if (GConfig)
	{
		FString Value;
		if (GConfig->GetString(TEXT("ConsoleVariables"), *Entry.Name, Value, GEngineIni))
		{
			Meta.ConfigDefault = Value;
		}
	}
	Entry.Meta = std::move(Meta);
	return Entry.Meta.GetValue();
}

namespace QelConsole
{
	// Flags are tested before names, so "r.Example" with ECVF_Scalability is Scalability although
	// its prefix row says Rendering. Without either flag the table is read from the top:
	// "PW.NetRate" stops at "pw.Net" and is Networking, never reaching "pw." and Gameplay.
	EQel_ConsoleStateCategory StateCategoryForName(const FString& Name, uint32 Flags)
	{
		if ((Flags & (ECVF_Scalability | ECVF_ScalabilityGroup)) != 0)
		{
			return EQel_ConsoleStateCategory::Scalability;
		}
		for (const FPrefixCategory& Row : PrefixCategories)
		{
			// Compared in place: the sampler meets thousands of names and a prefix text per row would allocate.
			if (FCString::Strnicmp(*Name, Row.Prefix, static_cast<SIZE_T>(FCString::Strlen(Row.Prefix))) == 0)
			{
				return Row.Category;
			}
		}
		return EQel_ConsoleStateCategory::Other;
	}
}
