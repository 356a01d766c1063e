// GetTypeHash for the built-in types; containers find a key's hash through GetTypeHash.
#pragma once

#include "CoreTypes.h"

#include <cstring>
#include <type_traits>

// Argument order matters: HashCombine(0, 1) gives 0x9e3779ba, while HashCombine(1, 0) gives
// 0x9e3779f8.
inline uint32 HashCombine(uint32 A, uint32 B) { return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2)); }
inline uint32 HashCombineFast(uint32 A, uint32 B) { return HashCombine(A, B); }

template <typename T>
	requires(std::is_integral_v<T> || std::is_enum_v<T>)
uint32 GetTypeHash(T Value)
{
	const uint64 V = static_cast<uint64>(Value);
	// The high half is folded in first, so 64-bit values that differ only above bit 31 still hash
	// apart.
	return static_cast<uint32>(V ^ (V >> 32)) * 2654435761u;
}

inline uint32 GetTypeHash(const void* Pointer)
{
	const UPTRINT V = reinterpret_cast<UPTRINT>(Pointer);
	// The low four bits are dropped, so addresses within one 16-byte block hash alike.
	return static_cast<uint32>((V >> 4) ^ (V >> 36)) * 2654435761u;
}

inline uint32 GetTypeHash(float Value) { uint32 Bits; std::memcpy(&Bits, &Value, 4); return GetTypeHash(Bits); }
inline uint32 GetTypeHash(double Value) { uint64 Bits; std::memcpy(&Bits, &Value, 8); return GetTypeHash(Bits); }
