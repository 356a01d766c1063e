/*
 * Registers the enums and structs of the state summary for reflection and packs category choices
 * into a bit mask. A set of seven switches becomes seven bits through Mask(), and
 * IncludesCategory() tests a mask for one origin and category. The two are tied by order alone: a
 * category's number is its bit. Row equality lives here too, and
 * UQel_ConsoleSubsystem::PublishStates relies on it to leave the revision alone when nothing
 * visible changed.
 */
#include "Qel_ConsoleStateTypes.h"

#include "UObject/ReflectionRegistration.h"

#include <iterator>

IMPLEMENT_ENUM(EQel_ConsoleStateCategory)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Gameplay"), ThisEnum::Gameplay);
	Enum.Value(TEXT("DebugTools"), ThisEnum::DebugTools).DisplayName(TEXT("Debug tools and visualization"));
	Enum.Value(TEXT("Rendering"), ThisEnum::Rendering);
	Enum.Value(TEXT("Scalability"), ThisEnum::Scalability).DisplayName(TEXT("Scalability and performance"));
	Enum.Value(TEXT("Audio"), ThisEnum::Audio);
	Enum.Value(TEXT("Networking"), ThisEnum::Networking);
	Enum.Value(TEXT("Other"), ThisEnum::Other);
}

IMPLEMENT_ENUM(EQel_ConsoleStateKind)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Boolean"), ThisEnum::Boolean);
	Enum.Value(TEXT("Number"), ThisEnum::Number);
	Enum.Value(TEXT("Text"), ThisEnum::Text);
	Enum.Value(TEXT("CVar"), ThisEnum::CVar);
	Enum.Value(TEXT("Unavailable"), ThisEnum::Unavailable);
}

IMPLEMENT_ENUM(EQel_ConsoleStateScope)
{
	Enum.Meta(TEXT("BlueprintType"), TEXT("true"));
	Enum.Value(TEXT("Inherit"), ThisEnum::Inherit);
	Enum.Value(TEXT("Local"), ThisEnum::Local);
	Enum.Value(TEXT("Server"), ThisEnum::Server);
}

IMPLEMENT_STRUCT(FQel_ConsoleStateCategories)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
	Struct.Property(TEXT("Gameplay"), &ThisStruct::Gameplay, Flags);
	Struct.Property(TEXT("DebugTools"), &ThisStruct::DebugTools, Flags).Meta(TEXT("DisplayName"), TEXT("Debug tools and visualization"));
	Struct.Property(TEXT("Rendering"), &ThisStruct::Rendering, Flags);
	Struct.Property(TEXT("Scalability"), &ThisStruct::Scalability, Flags).Meta(TEXT("DisplayName"), TEXT("Scalability and performance"));
	Struct.Property(TEXT("Audio"), &ThisStruct::Audio, Flags);
	Struct.Property(TEXT("Networking"), &ThisStruct::Networking, Flags);
	Struct.Property(TEXT("Other"), &ThisStruct::Other, Flags);
}

IMPLEMENT_STRUCT(FQel_ConsoleStateEntry)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Meta(TEXT("ToolTip"), TEXT("Bounded, text-only snapshot. Never transports UObject references or executable code."));
	constexpr EPropertyFlags Flags = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	Struct.Property(TEXT("Id"), &ThisStruct::Id, Flags);
	Struct.Property(TEXT("Label"), &ThisStruct::Label, Flags);
	Struct.Property(TEXT("Value"), &ThisStruct::Value, Flags);
	Struct.Property(TEXT("DefaultValue"), &ThisStruct::DefaultValue, Flags);
	Struct.Property(TEXT("Detail"), &ThisStruct::Detail, Flags);
	Struct.Property(TEXT("Origin"), &ThisStruct::Origin, Flags);
	Struct.Property(TEXT("bServer"), &ThisStruct::bServer, Flags);
	Struct.Property(TEXT("bAvailable"), &ThisStruct::bAvailable, Flags);
}

FQel_ConsoleStateCategories FQel_ConsoleStateCategories::All()
{
	FQel_ConsoleStateCategories Result;
	Result.Gameplay = true;
	Result.DebugTools = true;
	Result.Rendering = true;
	Result.Scalability = true;
	Result.Audio = true;
	Result.Networking = true;
	Result.Other = true;
	return Result;
}

// The position in the array is the bit: Gameplay and Rendering alone give bits 0 and 2, so 5, and
// All() gives 127. The order has to follow the values of EQel_ConsoleStateCategory, because
// IncludesCategory() uses the enum value as the bit index.
uint32 FQel_ConsoleStateCategories::Mask() const
{
	const bool Switches[] = { Gameplay, DebugTools, Rendering, Scalability, Audio, Networking, Other };
	uint32 Result = 0;
	for (uint32 Bit = 0; Bit < std::size(Switches); ++Bit)
	{
		Result |= Switches[Bit] ? (1u << Bit) : 0u;
	}
	return Result;
}

// Texts compare without regard to case, so a value going from "true" to "True" is no change. A new
// field of the row must be added here, or a change in it alone would never be published.
bool FQel_ConsoleStateEntry::operator==(const FQel_ConsoleStateEntry& Other) const
{
	return Id.Equals(Other.Id, ESearchCase::IgnoreCase)
		&& Label.Equals(Other.Label, ESearchCase::IgnoreCase)
		&& Value.Equals(Other.Value, ESearchCase::IgnoreCase)
		&& DefaultValue.Equals(Other.DefaultValue, ESearchCase::IgnoreCase)
		&& Detail.Equals(Other.Detail, ESearchCase::IgnoreCase)
		&& Origin == Other.Origin
		&& bServer == Other.bServer
		&& bAvailable == Other.bAvailable;
}

namespace QelConsole
{
	bool IncludesCategory(uint32 Mask, EQel_ConsoleOrigin Origin, EQel_ConsoleStateCategory Category)
	{
		constexpr uint32 CategoryCount = 7;
		const uint32 Index = static_cast<uint32>(Category);
		// An out-of-range category must stop here: with a Project origin, index 7 would otherwise
		// read the first bit of the other group.
		if (Index >= CategoryCount)
		{
			return false;
		}
		// The mask holds two groups of seven: bits 0 to 6 for Project, bits 7 to 13 for every
		// other origin. Category 2 of a non-Project origin is bit 9, mask 0x200.
		const uint32 Bit = Index + (Origin == EQel_ConsoleOrigin::Project ? 0 : CategoryCount);
		return (Mask & (1u << Bit)) != 0;
	}
}
