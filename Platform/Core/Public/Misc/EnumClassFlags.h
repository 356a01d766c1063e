// ENUM_CLASS_FLAGS(E): the bitwise operators for a flag enumeration (scoped or not), so that combining
// flags keeps the enumeration's type; EnumHasAnyFlags/EnumHasAllFlags/EnumAddFlags/EnumRemoveFlags.
#pragma once

#include <type_traits>

// Generates free operators that cast to the enumeration's underlying type, combine the bits and
// cast back, so the macro belongs in the enumeration's own namespace, where argument lookup finds
// them. The function templates below do their own casts and work without the macro. Operator ~
// flips every bit of the underlying type, including those no enumerator names, so its result is
// meant for masking with &.
#define ENUM_CLASS_FLAGS(Enum) \
	inline constexpr Enum& operator|=(Enum& Lhs, Enum Rhs) { return Lhs = static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(Lhs) | static_cast<std::underlying_type_t<Enum>>(Rhs)); } \
	inline constexpr Enum& operator&=(Enum& Lhs, Enum Rhs) { return Lhs = static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(Lhs) & static_cast<std::underlying_type_t<Enum>>(Rhs)); } \
	inline constexpr Enum& operator^=(Enum& Lhs, Enum Rhs) { return Lhs = static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(Lhs) ^ static_cast<std::underlying_type_t<Enum>>(Rhs)); } \
	inline constexpr Enum operator|(Enum Lhs, Enum Rhs) { return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(Lhs) | static_cast<std::underlying_type_t<Enum>>(Rhs)); } \
	inline constexpr Enum operator&(Enum Lhs, Enum Rhs) { return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(Lhs) & static_cast<std::underlying_type_t<Enum>>(Rhs)); } \
	inline constexpr Enum operator^(Enum Lhs, Enum Rhs) { return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(Lhs) ^ static_cast<std::underlying_type_t<Enum>>(Rhs)); } \
	inline constexpr bool operator!(Enum E) { return !static_cast<std::underlying_type_t<Enum>>(E); } \
	inline constexpr Enum operator~(Enum E) { return static_cast<Enum>(~static_cast<std::underlying_type_t<Enum>>(E)); }

template <typename Enum>
constexpr bool EnumHasAllFlags(Enum Flags, Enum Contains)
{
	using U = std::underlying_type_t<Enum>;
	// Comparing with Contains demands every requested bit: flags 0101 against 0110 leave 0100,
	// which gives false. An empty Contains gives true.
	return (static_cast<U>(Flags) & static_cast<U>(Contains)) == static_cast<U>(Contains);
}

template <typename Enum>
constexpr bool EnumHasAnyFlags(Enum Flags, Enum Contains)
{
	using U = std::underlying_type_t<Enum>;
	// One shared bit is enough: 0101 against 0110 gives true. An empty Contains gives false, the
	// opposite of EnumHasAllFlags.
	return (static_cast<U>(Flags) & static_cast<U>(Contains)) != 0;
}

template <typename Enum>
constexpr void EnumAddFlags(Enum& Flags, Enum FlagsToAdd)
{
	using U = std::underlying_type_t<Enum>;
	Flags = static_cast<Enum>(static_cast<U>(Flags) | static_cast<U>(FlagsToAdd));
}

template <typename Enum>
constexpr void EnumRemoveFlags(Enum& Flags, Enum FlagsToRemove)
{
	using U = std::underlying_type_t<Enum>;
	// Clears bits rather than toggling them, so removing a flag that is not set changes nothing:
	// 0011 without 0110 leaves 0001.
	Flags = static_cast<Enum>(static_cast<U>(Flags) & ~static_cast<U>(FlagsToRemove));
}
