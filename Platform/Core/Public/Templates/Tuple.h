/*
 * Offers a key/value pair whose equality covers both members, and a variadic tuple that is
 * std::tuple under another name.
 */
#pragma once

#include "Templates/TypeHash.h"

#include <tuple>
#include <utility>

template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	TPair() = default;
	TPair(const KeyType& InKey, const ValueType& InValue) : Key(InKey), Value(InValue) {}
	TPair(KeyType&& InKey, ValueType&& InValue) : Key(std::move(InKey)), Value(std::move(InValue)) {}
	bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
};

template <typename... Types>
using TTuple = std::tuple<Types...>;

/* Arguments are decayed, so the tuple stores values, not references, unless one comes wrapped in
   std::ref. */
template <typename... Types>
auto MakeTuple(Types&&... Args) { return std::make_tuple(std::forward<Types>(Args)...); }
