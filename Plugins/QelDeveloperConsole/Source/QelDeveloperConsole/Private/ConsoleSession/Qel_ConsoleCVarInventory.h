// The process-wide inventory of the engine's registered console variables, built once per command registry,
// and the facts about each variable that the state summary needs, resolved on first use. Walking the console
// manager is slow and its objects rarely change, so variables registered after a build appear only in the
// next one (a new registry, or after Invalidate). Game thread only; there is no lock.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleStateTypes.h"
#include "Qel_ConsoleTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UQel_ConsoleRegistry;
class UQel_ConsoleStateBuilder;

struct FQel_ConsoleVariableMeta
{
	// Project when studio-authored, else Unreal.
	EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal;
	EQel_ConsoleStateCategory Category = EQel_ConsoleStateCategory::Other;
	// The value written for the variable in the section "ConsoleVariables" of the engine configuration.
	TOptional<FString> ConfigDefault;
	// The CVar state declared on a command over this variable, if any.
	TWeakObjectPtr<UQel_ConsoleStateBuilder> State;
};

struct FQel_ConsoleVariableEntry
{
	// As the console manager reports it.
	FString Name;
	// The console-object flags when the inventory was built.
	uint32 Flags = 0;
	// The float value at build time, only for a float variable that nothing but its constructor had set.
	TOptional<float> ConstructorValue;
	// Unset until FQel_ConsoleCVarInventory::Resolve.
	TOptional<FQel_ConsoleVariableMeta> Meta;
};

class FQel_ConsoleCVarInventory
{
public:
	// The inventory for Registry, built when the cached one belongs to another registry (or none is
	// cached): every registered console variable, the studio-authored ones first. A replaced inventory stays
	// alive for as long as a caller holds it.
	static TSharedRef<TArray<FQel_ConsoleVariableEntry>> Get(UQel_ConsoleRegistry* Registry);

	// Drops the cached inventory, so that the next Get rebuilds it.
	static void Invalidate();

	// The entry's Meta, resolved first when unset. Once resolved it stays as it is, even when the
	// declarations change: only a rebuilt inventory resolves again.
	static const FQel_ConsoleVariableMeta& Resolve(FQel_ConsoleVariableEntry& Entry, UQel_ConsoleRegistry* Registry);

private:
	static TSharedPtr<TArray<FQel_ConsoleVariableEntry>> Inventory;
	// The registry the inventory was built for.
	static TWeakObjectPtr<UQel_ConsoleRegistry> InventoryKey;
};

namespace QelConsole
{
	// The state-summary category of a console variable: Scalability for a variable flagged ECVF_Scalability
	// or ECVF_ScalabilityGroup, else by the first matching name prefix (ignoring case), else Other.
	EQel_ConsoleStateCategory StateCategoryForName(const FString& Name, uint32 Flags);
}
