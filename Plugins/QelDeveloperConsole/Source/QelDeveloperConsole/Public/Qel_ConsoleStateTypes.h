// The vocabulary of the state summary: categories, kinds and scopes of declared states, the category
// switches of the settings with their mask, and the row that travels from the sampler to the screen.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "Qel_ConsoleTypes.h"

UENUM(BlueprintType)
enum class EQel_ConsoleStateCategory : uint8
{
	Gameplay,
	DebugTools UMETA(DisplayName = "Debug tools and visualization"),
	Rendering,
	Scalability UMETA(DisplayName = "Scalability and performance"),
	Audio,
	Networking,
	Other,
};

// The kind of a declared state, and of a reader's result (Unavailable: no result yet). A CVar state is a
// console variable and has no reader.
UENUM(BlueprintType)
enum class EQel_ConsoleStateKind : uint8
{
	Boolean,
	Number,
	Text,
	CVar,
	Unavailable,
};

// Where a declared state is read: Inherit follows the routing of the command that carries it.
UENUM(BlueprintType)
enum class EQel_ConsoleStateScope : uint8
{
	Inherit,
	Local,
	Server,
};

// One switch per EQel_ConsoleStateCategory, in its order.
USTRUCT(BlueprintType)
struct FQel_ConsoleStateCategories
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Gameplay = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, meta = (DisplayName = "Debug tools and visualization"))
	bool DebugTools = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Rendering = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, meta = (DisplayName = "Scalability and performance"))
	bool Scalability = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Audio = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Networking = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Other = false;

	static FQel_ConsoleStateCategories All();
	// Bit i is set when the switch of category i is on; bits 7 and above are zero.
	uint32 Mask() const;
};

// One row of the state summary. It holds text and enumerations only, so that it can cross the network.
USTRUCT(BlueprintType, meta = (ToolTip = "Bounded, text-only snapshot. Never transports UObject references or executable code."))
struct FQel_ConsoleStateEntry
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly)
	FString Id;
	UPROPERTY(BlueprintReadOnly)
	FString Label;
	UPROPERTY(BlueprintReadOnly)
	FString Value;
	UPROPERTY(BlueprintReadOnly)
	FString DefaultValue;
	UPROPERTY(BlueprintReadOnly)
	FString Detail;
	UPROPERTY(BlueprintReadOnly)
	EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal;
	UPROPERTY(BlueprintReadOnly)
	bool bServer = false;
	UPROPERTY(BlueprintReadOnly)
	bool bAvailable = true;

	// The five texts compare ignoring case; the change detection of the summary relies on it, and on
	// TArray's == comparing rows pair by pair in order.
	bool operator==(const FQel_ConsoleStateEntry& Other) const;
	bool operator!=(const FQel_ConsoleStateEntry& Other) const { return !(*this == Other); }
};

namespace QelConsole
{
	// The one category filter of the summary. Mask is 14 bits: the studio-authored categories in bits 0 to
	// 6, the engine's (and unknown origin's) in bits 7 to 13. A category value of 7 or more is never included.
	bool IncludesCategory(uint32 Mask, EQel_ConsoleOrigin Origin, EQel_ConsoleStateCategory Category);
}
